// Reading Gm3 text: every keyword and name value, defaults, the order rules
// of the group block, strips and index lists, extents and triangle counts,
// and the compressed form against the plain one.
#include "Gm3Writer.h"
#include "Gm3iModel.h"
#include "QorErrorLog.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tolerance of 0 in EXPECT_NEAR demands that the parsed float equal the float literal exactly.
const float kExact = 0.0f; // values that are written and read as decimal text

// Any QorFileError from ReadBuffer passes out of Read, so tests can wrap it in EXPECT_THROW.
CGm3iModel Read(std::string text)
{
    CGm3iModel model;
    model.ReadBuffer(text);
    return model;
}

// A group block around the given parts, with a small valid geometry.
std::string Group(const std::string& head, const std::string& tail = "")
{
    // head goes before the tables, where properties, mat and texture blocks belong, and tail goes
    // after coords, where attribute lists belong; the geometry is one strip of four vertices.
    return "group {\n" + head +
           "\ncoord_table { 0 0 0  1 0 0  0 1 0  1 1 0 }\n"
           "normal_table { 0 0 1 }\n"
           "coords { 0 1 2 3 -1 }\n" +
           tail + "\n}\n";
}

void ExpectVec(const CVec& v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v.x, x, kExact);
    EXPECT_NEAR(v.y, y, kExact);
    EXPECT_NEAR(v.z, z, kExact);
    EXPECT_NEAR(v.w, w, kExact);
}

void ExpectVec3(const CVec3& v, float x, float y, float z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// The text starts with a // comment line and includes a materials block whose contents have no
// effect on what is checked.
TEST(Gm3ReaderTest, EveryKeywordOfAFullGroup)
{
    const std::string text =
        "// a model with everything\n"
        "group {\n"
        " properties { lit 0 zbufwrites 0 backfaced 0 twosided 1 casts_shadows 0\n"
        "              receives_shadows 0 included_in_output 0 }\n"
        " mat a 0.1 0.2 0.3 0.4 d 0.5 0.6 0.7 0.8 e 0.01 0.02 0.03 0.04 sp 0.9 0.8 0.7 0.6 sh 64\n"
        " texture { file \"bark.png\" alpha 0 level 0.5 edge_x clamp edge_y clamp_edge env decal\n"
        "           map environment planar_parms 2 5 mipmap 0 reduced 1 rot 45 scale 2 3 trans 0.25 -0.5 }\n"
        " texture { file \"Data\\detail.tga\" edge_x 0 edge_y 1 env 3 map 7 }\n"
        " coord_table { 0 0 0  1 0 0  0 1 0  1 1 -2.5 }\n"
        " normal_table { 0 0 1  0 0 -1 }\n"
        " texture_table { 0 0  1 0  0 1  1 1 }\n"
        " texture_table { 0.5 0.5 }\n"
        " coords { 0 1 2 3 -1 }\n"
        " normals { 1 0 1 0 -1 }\n"
        " materials { anything \"goes\" 12 here }\n"
        " texture 0 { 3 2 1 0 -1 }\n"
        " texture { same 0 }\n"
        "}\n";
    CGm3iModel model = Read(text);
    ASSERT_EQ(model.m_vGroups.size(), 1u);
    const CGm3iGroup& g = *model.m_vGroups[0];

    const CGm3iProperties& p = g.m_Properties;
    EXPECT_FALSE(p.m_bLit);
    EXPECT_FALSE(p.m_bZbufwrites);
    EXPECT_FALSE(p.m_bBackfaced);
    EXPECT_TRUE(p.m_bTwosided);
    EXPECT_FALSE(p.m_bCastsShadows);
    EXPECT_FALSE(p.m_bReceivesShadows);
    EXPECT_FALSE(p.m_bIncludedInOutput);

    ExpectVec(g.m_Material.m_vAmbient, 0.1f, 0.2f, 0.3f, 0.4f);
    ExpectVec(g.m_Material.m_vDiffuse, 0.5f, 0.6f, 0.7f, 0.8f);
    ExpectVec(g.m_Material.m_vEmission, 0.01f, 0.02f, 0.03f, 0.04f);
    ExpectVec(g.m_Material.m_vSpecular, 0.9f, 0.8f, 0.7f, 0.6f);
    EXPECT_EQ(g.m_Material.m_fShininess, 64.0f);
    // With no name in the mat line, the name stays "Unknown".
    EXPECT_EQ(g.m_Material.m_strName, "Unknown");

    ASSERT_EQ(g.m_nLayerCount, 2);
    const CGm3iTexture& t0 = g.m_Textures[0];
    EXPECT_EQ(std::string(Gm3TextureFile(t0.m_Texture)), "bark.png");
    EXPECT_FALSE(t0.m_bAlpha);
    EXPECT_EQ(t0.m_fLevel, 0.5f);
    // Names become numbers: edge_x clamp is 0, edge_y clamp_edge is 1, env decal is 1 and map
    // environment is 6.
    EXPECT_EQ(t0.m_nEdgeX, 0);
    EXPECT_EQ(t0.m_nEdgeY, 1);
    EXPECT_EQ(t0.m_nEnv, 1);
    EXPECT_EQ(t0.m_nMap, 6);
    // planar_parms 2 5 picks AxisVector codes 2 (+z) and 5 (-z).
    ExpectVec3(t0.m_vPlanarAxis1, 0, 0, 1);
    ExpectVec3(t0.m_vPlanarAxis2, 0, 0, -1);
    EXPECT_FALSE(t0.m_bMipmap);
    EXPECT_TRUE(t0.m_bReduced);
    EXPECT_EQ(t0.m_fRot, 45.0f);
    EXPECT_EQ(t0.m_fScale[0], 2.0f);
    EXPECT_EQ(t0.m_fScale[1], 3.0f);
    ExpectVec3(t0.m_vTrans, 0.25f, -0.5f, 0.0f);
    const CGm3iTexture& t1 = g.m_Textures[1];
    // The backslash in the file name is kept as written.
    EXPECT_EQ(std::string(Gm3TextureFile(t1.m_Texture)), "Data\\detail.tga");
    EXPECT_EQ(t1.m_nEdgeX, 0);
    EXPECT_EQ(t1.m_nEdgeY, 1);
    EXPECT_EQ(t1.m_nEnv, 3);
    EXPECT_EQ(t1.m_nMap, 7);
    // The second block sets neither alpha nor level, so they keep their defaults of true and 1.
    EXPECT_TRUE(t1.m_bAlpha);
    EXPECT_EQ(t1.m_fLevel, 1.0f);

    ASSERT_EQ(g.m_Coords.GetSize(), 4u);
    EXPECT_EQ(g.m_Coords.Entry(3)[2], -2.5f);
    ASSERT_EQ(g.m_Normals.GetSize(), 2u);
    ASSERT_EQ(g.m_TexCoords[0].GetSize(), 4u);
    EXPECT_EQ(g.m_TexCoords[0].Entry(1)[0], 1.0f);
    EXPECT_EQ(g.m_TexCoords[0].Entry(1)[2], 0.0f); // two values an entry, the third stays 0
    // The second texture_table block becomes layer 1's table, with its one entry.
    ASSERT_EQ(g.m_TexCoords[1].GetSize(), 1u);

    ASSERT_EQ(g.m_vStrips.size(), 1u);
    const std::vector<CGm3iVertex>& v = g.m_vStrips[0].m_vVertices;
    ASSERT_EQ(v.size(), 4u);
    // Each row holds the coordinate index, the normal index, then texture layers 0 to 3. Normals
    // "1 0 1 0" alternate, layer 0 lists 3 2 1 0, "same 0" fills layer 1, and layers 2 and 3 stay
    // -2.
    const int expected[4][6] = {{0, 1, 3, 0, -2, -2}, {1, 0, 2, 0, -2, -2}, {2, 1, 1, 0, -2, -2}, {3, 0, 0, 0, -2, -2}};
    for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(v[i].m_nIndex[k], expected[i][k]) << "vertex " << i << " index " << k;

    // Entry 3 (1, 1, -2.5) gives the minimum z and the maximum x and y; w is not compared.
    ExpectVec(model.m_Extents.m_vMin, 0, 0, -2.5f, model.m_Extents.m_vMin.w);
    ExpectVec(model.m_Extents.m_vMax, 1, 1, 0, model.m_Extents.m_vMax.w);
}

TEST(Gm3ReaderTest, DefaultsOfAPlainGroup)
{
    CGm3iModel model = Read(Group(""));
    ASSERT_EQ(model.m_vGroups.size(), 1u);
    const CGm3iGroup& g = *model.m_vGroups[0];
    EXPECT_EQ(g.m_nLayerCount, 0);
    ExpectVec(g.m_Material.m_vAmbient, 0.2f, 0.2f, 0.2f, 1);
    ExpectVec(g.m_Material.m_vDiffuse, 0.8f, 0.8f, 0.8f, 1);
    ExpectVec(g.m_Material.m_vEmission, 0, 0, 0, 1);
    ExpectVec(g.m_Material.m_vSpecular, 0, 0, 0, 1);
    // The default shininess of 25.6 is compared within a few float ULPs.
    EXPECT_FLOAT_EQ(g.m_Material.m_fShininess, 25.6f);
    const CGm3iProperties& p = g.m_Properties;
    EXPECT_TRUE(p.m_bLit && !p.m_bTwosided && p.m_bBackfaced && p.m_bZbufwrites && p.m_bCastsShadows &&
                p.m_bIncludedInOutput && p.m_bReceivesShadows);
    // Without any texture block, slot 0 still holds the defaults: no file, env 2 as for modulate,
    // edges 2 as the 'Repeat' fallback, and axes +x and +y.
    const CGm3iTexture& t = g.m_Textures[0];
    EXPECT_FALSE(t.HasFile());
    EXPECT_TRUE(t.m_bAlpha && t.m_bMipmap && !t.m_bReduced);
    EXPECT_EQ(t.m_nEnv, 2);
    EXPECT_EQ(t.m_nMap, 0);
    EXPECT_EQ(t.m_nEdgeX, 2);
    EXPECT_EQ(t.m_nEdgeY, 2);
    ExpectVec3(t.m_vPlanarAxis1, 1, 0, 0);
    ExpectVec3(t.m_vPlanarAxis2, 0, 1, 0);
    // Slot 0 is set from coords; with no attribute list, every other slot stays -2.
    for (const CGm3iVertex& vertex : g.m_vStrips[0].m_vVertices)
        for (int k = 1; k < CGm3iVertex::IndexCount; ++k)
            EXPECT_EQ(vertex.m_nIndex[k], -2);
}

TEST(Gm3ReaderTest, EmptyTextAndCommentsGiveNoGroups)
{
    // Empty text and comments of either style read without error as no groups.
    EXPECT_TRUE(Read("").m_vGroups.empty());
    EXPECT_TRUE(Read("// nothing here\n/* or here */\n").m_vGroups.empty());
    // A comment between two groups does not end the model.
    CGm3iModel two = Read(Group("") + "// between\n" + Group(""));
    EXPECT_EQ(two.m_vGroups.size(), 2u);
}

TEST(Gm3ReaderTest, LastMatBlockWinsAndStartsFromScratch)
{
    // The second mat line replaces all of the first, down to the ambient alpha of 0, rather than
    // merging with it.
    CGm3iModel model = Read(Group("mat a 1 1 1 1 d 1 1 1 1 e 1 1 1 1 sp 1 1 1 1 sh 1\n"
                                  "mat a 0 0 0 0 d 0.5 0.5 0.5 1 e 0 0 0 1 sp 0 0 0 1 sh 2"));
    const CGm3iMaterial& m = model.m_vGroups[0]->m_Material;
    ExpectVec(m.m_vAmbient, 0, 0, 0, 0);
    ExpectVec(m.m_vDiffuse, 0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(m.m_fShininess, 2.0f);
}

TEST(Gm3ReaderTest, MatColourValuesAcceptAnyToken)
{
    // Colour values take any token and read it as a number; a name gives 0.
    CGm3iModel model = Read(Group("mat a red 1 1 1 d 1 1 1 1 e 1 1 1 1 sp 1 1 1 1 sh 3"));
    // "red" reads as 0, while the 1s after it read normally.
    EXPECT_EQ(model.m_vGroups[0]->m_Material.m_vAmbient.x, 0.0f);
    // sh takes only a number, so a name there throws.
    EXPECT_THROW(Read(Group("mat a 1 1 1 1 d 1 1 1 1 e 1 1 1 1 sp 1 1 1 1 sh bright")), QorFileError);
}

TEST(Gm3ReaderTest, LayersBeyondFourAreReadAndDropped)
{
    std::string head, tail, tables;
    // Five texture blocks, five tables and five "same 0" lists: one more of each than the layers
    // kept.
    for (int i = 0; i < 5; ++i) {
        head += "texture { file \"t" + std::to_string(i) + ".png\" }\n";
        tables += "texture_table { " + std::to_string(i) + " 0 }\n";
        tail += "texture { same 0 }\n";
    }
    std::string text = "group {\n" + head +
                       "coord_table { 0 0 0 1 0 0 0 1 0 }\nnormal_table { 0 0 1 }\n" + tables +
                       "coords { 0 1 2 -1 }\n" + tail + "}\n";
    CGm3iModel model = Read(text);
    const CGm3iGroup& g = *model.m_vGroups[0];
    // Only the first four layers are kept; the fifth block, table and list are read without error.
    EXPECT_EQ(g.m_nLayerCount, 4);
    EXPECT_EQ(std::string(Gm3TextureFile(g.m_Textures[3].m_Texture)), "t3.png");
    // Layer 3's table is "3 0", so its first u is 3.
    EXPECT_EQ(g.m_TexCoords[3].Entry(0)[0], 3.0f);
    for (const CGm3iVertex& v : g.m_vStrips[0].m_vVertices)
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ(v.m_nIndex[CGm3iVertex::Texture0 + layer], 0);
}

TEST(Gm3ReaderTest, TextureListNumberDoesNotChooseTheLayer)
{
    std::string text = "group {\ncoord_table { 0 0 0 1 0 0 0 1 0 }\nnormal_table { 0 0 1 }\n"
                       "texture_table { 0 0 }\ncoords { 0 1 2 -1 }\ntexture 3 { same 0 }\n}\n";
    CGm3iModel read = Read(text);
    const CGm3iVertex& v = read.m_vGroups[0]->m_vStrips[0].m_vVertices[0];
    // The list after "texture 3" still fills layer 0, since lists take layers in the order they
    // come, and slot Texture0 + 3 stays -2.
    EXPECT_EQ(v.m_nIndex[CGm3iVertex::Texture0], 0);
    EXPECT_EQ(v.m_nIndex[CGm3iVertex::Texture0 + 3], -2);
}

struct SStripCase {
    const char* list;
    std::vector<size_t> sizes;
};

TEST(Gm3ReaderTest, CoordinateListsSplitIntoStrips)
{
    // -1 closes a strip. A trailing -1 opens no empty strip, but "-1 -1" leaves one between. An
    // empty list still gives one empty strip, and a missing final -1 closes the last strip anyway.
    const SStripCase cases[] = {
        {"0 1 2 -1 2 1 3 -1", {3, 3}},
        {"", {0}},
        {"0 1 2 -1 -1 3", {3, 0, 1}},
        {"0 1 2 -1", {3}},
        {"0 1 2", {3}},
        {"-1 0", {0, 1}},
    };
    for (const SStripCase& c : cases) {
        std::string text = std::string("group {\ncoord_table { 0 0 0 1 0 0 0 1 0 1 1 0 }\nnormal_table { }\ncoords { ") +
                           c.list + " }\n}\n";
        CGm3iModel model = Read(text);
        std::vector<size_t> sizes;
        for (const CGm3iStrip& strip : model.m_vGroups[0]->m_vStrips)
            sizes.push_back(strip.m_vVertices.size());
        EXPECT_EQ(sizes, c.sizes) << c.list;
    }
}

TEST(Gm3ReaderTest, SameSetsEveryVertexOfEveryStrip)
{
    // "same 1" sets the normal of every vertex in both strips, not just the first.
    std::string text = "group {\ncoord_table { 0 0 0 1 0 0 0 1 0 1 1 0 }\nnormal_table { 0 0 1 0 1 0 }\n"
                       "coords { 0 1 2 -1 1 2 3 -1 }\nnormals { same 1 }\n}\n";
    CGm3iModel model = Read(text);
    for (const CGm3iStrip& strip : model.m_vGroups[0]->m_vStrips)
        for (const CGm3iVertex& v : strip.m_vVertices)
            EXPECT_EQ(v.m_nIndex[CGm3iVertex::Normal], 1);
}

struct SNameCase {
    const char* entry;
    int env, map, edgeX;
    const char* warning; // expected newest warning, or null for none
};

TEST(Gm3ReaderTest, NameValuesAndTheirWarnings)
{
    // Unknown names warn and fall back, env to 2, map to 0 and edges to 2. Bare numbers such as
    // env 9 and edge_x 7 are kept unchanged and without a warning. A quoted "clamp" still reads as
    // the name.
    const SNameCase cases[] = {
        {"env blend", 0, 0, 2, nullptr},
        {"env modulate", 2, 0, 2, nullptr},
        {"env replace", 3, 0, 2, nullptr},
        {"env undefined", 2, 0, 2, "Unknown texture env type [undefined], changing to 'Best Guess'"},
        {"env 9", 9, 0, 2, nullptr},
        {"map cubical", 2, 1, 2, nullptr},
        {"map wallpaper", 2, 8, 2, nullptr},
        {"map Planar", 2, 0, 2, "Unknown texture map type [Planar], changing to 'Best Guess'"},
        {"edge_x clamp_edge", 2, 0, 1, nullptr},
        {"edge_x best_guess", 2, 0, 2, "Unknown texture map edge type [best_guess], changing to 'Repeat'"},
        {"edge_x 7", 2, 0, 7, nullptr},
        {"edge_x \"clamp\"", 2, 0, 0, nullptr},
    };
    for (const SNameCase& c : cases) {
        // Messages are cleared before each case, so GetLastMessage reports only that case's
        // warning; type 0 means none and 2 a warning.
        QorRemoveAllMessages();
        CGm3iModel model = Read(Group(std::string("texture { file \"x.png\" ") + c.entry + " }"));
        const CGm3iTexture& t = model.m_vGroups[0]->m_Textures[0];
        EXPECT_EQ(t.m_nEnv, c.env) << c.entry;
        EXPECT_EQ(t.m_nMap, c.map) << c.entry;
        EXPECT_EQ(t.m_nEdgeX, c.edgeX) << c.entry;
        std::string message;
        int type = CErrorManager::GetManager().GetLastMessage(message);
        if (c.warning == nullptr) {
            EXPECT_EQ(type, 0) << c.entry << ": " << message;
        } else {
            EXPECT_EQ(type, 2) << c.entry;
            EXPECT_EQ(message, c.warning);
        }
    }
    // Messages are cleared again so later tests start without this test's warnings.
    QorRemoveAllMessages();
}

TEST(Gm3ReaderTest, PlanarAxisCodes)
{
    // Codes 0 to 5 are +x, +y, +z, -x, -y and -z; code 6 here and 9 below give the zero vector.
    const CVec3 expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 0}};
    for (int code = 0; code < 7; ++code) {
        CVec3 axis = CGm3iTexture::AxisVector(code);
        EXPECT_EQ(axis.x, expected[code].x);
        EXPECT_EQ(axis.y, expected[code].y);
        EXPECT_EQ(axis.z, expected[code].z);
    }
    CGm3iModel model = Read(Group("texture { file \"x.png\" planar_parms 4 9 }"));
    ExpectVec3(model.m_vGroups[0]->m_Textures[0].m_vPlanarAxis1, 0, -1, 0);
    ExpectVec3(model.m_vGroups[0]->m_Textures[0].m_vPlanarAxis2, 0, 0, 0);
}

TEST(Gm3ReaderTest, PropertyValuesAndUnknownProperties)
{
    // Any nonzero value reads as true, and a later entry overrides an earlier one, so twosided 2
    // is true and lit 0 followed by lit 5 ends true.
    CGm3iModel model = Read(Group("properties { twosided 2 lit 0 lit 5 }"));
    EXPECT_TRUE(model.m_vGroups[0]->m_Properties.m_bTwosided);
    EXPECT_TRUE(model.m_vGroups[0]->m_Properties.m_bLit);
    try {
        Read(Group("properties { lit 1 bright 1 }"));
        FAIL() << "an unknown property was accepted";
    } catch (const QorFileError& e) {
        // The unknown property is named in the error text.
        EXPECT_NE(std::string(e.what()).find("Unexpected property [bright]"), std::string::npos) << e.what();
    }
}

TEST(Gm3ReaderTest, TextureEntriesOnlyInTheirOrder)
{
    // Every entry appears in the one accepted order; the cases below break that by order,
    // repetition, an unknown entry, an entry before file, or an unquoted file name.
    EXPECT_NO_THROW(Read(Group("texture { file \"x\" alpha 1 level 2 edge_x 0 edge_y 0 env 0 map 0 planar_parms 0 1 "
                               "mipmap 1 reduced 0 rot 1 scale 1 1 trans 0 0 }")));
    const char* outOfOrder[] = {
        "texture { file \"x\" env 0 alpha 1 }",
        "texture { file \"x\" trans 0 0 scale 1 1 }",
        "texture { file \"x\" alpha 1 alpha 0 }",
        "texture { file \"x\" center 1 }",
        "texture { alpha 1 file \"x\" }",
        "texture { file x }",
    };
    for (const char* entry : outOfOrder)
        EXPECT_THROW(Read(Group(entry)), QorFileError) << entry;
}

TEST(Gm3ReaderTest, ExtentsCountOnlyUsedCoordinates)
{
    // The first group's entry 3 (100, 100, 100) is in the table but never referenced, so it stays
    // out of the extents.
    std::string text = "group {\ncoord_table { 0 0 0 1 0 0 0 2 0 100 100 100 }\nnormal_table { }\ncoords { 0 1 2 -1 }\n}\n"
                       "group {\ncoord_table { -3 0 0 0 0 5 }\nnormal_table { }\ncoords { 0 1 -1 }\n}\n";
    CGm3iModel model = Read(text);
    const CRegion& first = model.m_vGroups[0]->m_Extents;
    ExpectVec3(CVec3(first.m_vMax.x, first.m_vMax.y, first.m_vMax.z), 1, 2, 0);
    const CRegion& all = model.m_Extents;
    // The model's extents join both groups: min x -3 and max z 5 come from the second group, max y
    // 2 from the first.
    ExpectVec3(CVec3(all.m_vMin.x, all.m_vMin.y, all.m_vMin.z), -3, 0, 0);
    ExpectVec3(CVec3(all.m_vMax.x, all.m_vMax.y, all.m_vMax.z), 1, 2, 5);
}

struct STriangleCase {
    std::vector<int> coords;
    int triangles;
};

TEST(Gm3ReaderTest, TriangleCountSkipsDegenerateSteps)
{
    // A step counts only when its three indices differ, so {0, 1, 2, 1, 2} has steps (0,1,2),
    // (1,2,1) and (2,1,2) and counts 1; fewer than three vertices count 0.
    const STriangleCase cases[] = {
        {{0, 1, 2, 0}, 2}, {{0, 1, 0}, 0}, {{0}, 0}, {{0, 1}, 0}, {{0, 1, 2, 3, 4}, 3}, {{0, 1, 2, 1, 2}, 1}};
    for (const STriangleCase& c : cases) {
        // Each vertex is built from its coordinate index alone.
        CGm3iStrip strip;
        for (int index : c.coords)
            strip.m_vVertices.emplace_back(index);
        EXPECT_EQ(strip.CountTriangles(), c.triangles);
    }
}

void ExpectSameModel(const CGm3iModel& a, const CGm3iModel& b)
{
    // A failed ASSERT here returns from this helper only, so the calling test goes on.
    ASSERT_EQ(a.m_vGroups.size(), b.m_vGroups.size());
    for (size_t g = 0; g < a.m_vGroups.size(); ++g) {
        const CGm3iGroup& x = *a.m_vGroups[g];
        const CGm3iGroup& y = *b.m_vGroups[g];
        ASSERT_EQ(x.m_Coords.GetSize(), y.m_Coords.GetSize());
        for (size_t i = 0; i < x.m_Coords.GetSize(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(x.m_Coords.Entry(static_cast<int>(i))[k], y.m_Coords.Entry(static_cast<int>(i))[k]);
        ASSERT_EQ(x.m_vStrips.size(), y.m_vStrips.size());
        for (size_t s = 0; s < x.m_vStrips.size(); ++s) {
            ASSERT_EQ(x.m_vStrips[s].m_vVertices.size(), y.m_vStrips[s].m_vVertices.size());
            for (size_t v = 0; v < x.m_vStrips[s].m_vVertices.size(); ++v)
                for (int k = 0; k < CGm3iVertex::IndexCount; ++k)
                    EXPECT_EQ(x.m_vStrips[s].m_vVertices[v].m_nIndex[k], y.m_vStrips[s].m_vVertices[v].m_nIndex[k]);
        }
        EXPECT_EQ(x.m_nLayerCount, y.m_nLayerCount);
        // Of the material, only the diffuse colour is compared.
        EXPECT_TRUE(x.m_Material.m_vDiffuse == y.m_Material.m_vDiffuse);
    }
}

TEST(Gm3ReaderTest, CompressedAndPlainFilesGiveTheSameModel)
{
    CTestTempDir dir;
    SGm3WriterGroup grid = CGm3Writer::MakeGrid(5, 3, 0.5f);
    grid.m_bMaterial = true;
    grid.m_fDiffuse[0] = 0.25f;
    // A layer with a file and an env entry, so both the plain and compressed texts carry a texture
    // block.
    grid.m_vLayers.push_back(SGm3WriterLayer{"grid.png", "env replace"});
    std::string text = CGm3Writer::WriteText({grid, CGm3Writer::MakeGrid(1, 1, 2.0f)});
    std::string plain = dir.Write("plain.gm3", text);
    std::string packed = dir.Write("packed.gm3", CGm3Writer::Compress(text));
    // The text ends at the first NUL of the decompressed data.
    std::string cut = dir.Write("cut.gm3", CGm3Writer::Compress(text + std::string(1, '\0') + "group { garbage"));

    CGm3iModel fromPlain, fromPacked, fromCut;
    fromPlain.ReadFile(plain);
    fromPacked.ReadFile(packed);
    fromCut.ReadFile(cut);
    ASSERT_EQ(fromPlain.m_vGroups.size(), 2u);
    // The 5 by 3 grid gives two triangles a cell, 30, and the 1 by 1 grid adds 2.
    EXPECT_EQ(fromPlain.CountTriangles(), 5 * 3 * 2 + 2);
    ExpectSameModel(fromPlain, fromPacked);
    ExpectSameModel(fromPlain, fromCut);

    // Compressed reads one after another, a failed one among them, each
    // give their own text: a shorter one after a longer, and the first again.
    std::string small = dir.Write("small.gm3", CGm3Writer::Compress(Group("")));
    // Forty bytes cut the stream short, so reading it throws.
    std::string damaged = dir.Write("damaged.gm3", CGm3Writer::Compress(text).substr(0, 40));
    CGm3iModel fromSmall, fromDamaged, again;
    fromSmall.ReadFile(small);
    EXPECT_THROW(fromDamaged.ReadFile(damaged), QorFileError);
    again.ReadFile(packed);
    CGm3iModel plainSmall;
    std::string smallText = Group("");
    plainSmall.ReadBuffer(smallText);
    ExpectSameModel(plainSmall, fromSmall);
    ExpectSameModel(fromPlain, again);
}

TEST(Gm3ReaderTest, FileNamesGoThroughThePathResolver)
{
    CTestTempDir dir;
    dir.Write("Models/Tree.gm3", Group(""));
    CGm3iModel model;
    // The file was written as Models/Tree.gm3 but is still found through backslashes and different
    // letter case.
    model.ReadFile(dir.Path() + "\\models\\TREE.GM3");
    EXPECT_EQ(model.m_vGroups.size(), 1u);
}

} // namespace
