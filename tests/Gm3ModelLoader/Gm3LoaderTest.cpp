// The loader's public face without OpenGL: load results, triangle counts,
// kept geometry and its flattening, texture listings, copies.
#include "Gm3ModelLoader.h"
#include "Gm3Writer.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One group: a strip of four vertices with layer-0 texture coordinates on
// all of them, and a strip of three with one corner left untextured.
std::string StripText()
{
    // The coordinate list splits at each -1 into strips of four and three vertices, which give 2 +
    // 1 = 3 triangles. In the texture list, the -2 leaves vertex 4, the middle of the second
    // strip, without layer-0 coordinates. The second texture block's empty file name keeps that
    // layer out of the texture listing.
    return "group {\n"
           " texture { file \"base.png\" env decal rot 30 }\n"
           " texture { file \"\" }\n"
           " texture { file \"third.tga\" }\n"
           " coord_table { 0 0 0  1 0 0  0 1 0  1 1 0  2 0 0 }\n"
           " normal_table { 0 0 1  0 1 0 }\n"
           " texture_table { 0 0  1 0  0 1  1 1 }\n"
           " coords { 0 1 2 3 -1 1 4 3 -1 }\n"
           " normals { 0 0 0 1 -1 1 1 1 -1 }\n"
           " texture { 0 1 2 3 -1 1 -2 3 -1 }\n"
           "}\n";
}

// Only x and y are compared, since every coordinate in StripText has a z of 0.
void ExpectCorner(const CGm3Poly& poly, int corner, float x, float y)
{
    EXPECT_EQ(poly.m_vPositions[corner].x, x);
    EXPECT_EQ(poly.m_vPositions[corner].y, y);
}

TEST(Gm3LoaderTest, MissingFileLoadsAsAnEmptyModel)
{
    CGm3ModelLoader loader;
    // A missing file is not a failure for Load: it returns 0 and leaves the count, geometry,
    // textures and extents empty, while damaged files return -1.
    EXPECT_EQ(loader.Load("/nonexistent/folder/model.gm3", true), 0);
    EXPECT_EQ(loader.GetTriangleCount(), 0);
    EXPECT_TRUE(loader.GetGeometry().empty());
    EXPECT_TRUE(loader.GetTextures().empty());
    EXPECT_TRUE(loader.GetExtents().IsEmpty());
}

TEST(Gm3LoaderTest, LoadCountsTrianglesLoadBufferDoesNot)
{
    CTestTempDir dir;
    std::string path = dir.Write("strips.gm3", StripText());
    CGm3ModelLoader loader;
    // With false the triangles are still counted but no groups are kept: the strips of four and
    // three vertices give 2 + 1 = 3.
    ASSERT_EQ(loader.Load(path, false), 0);
    EXPECT_EQ(loader.GetTriangleCount(), 3);
    EXPECT_TRUE(loader.GetGeometry().empty());
    EXPECT_TRUE(loader.GetExtents().IsEmpty()); // only a compiled list sets them

    std::string text = StripText();
    CGm3ModelLoader fromText;
    // The same text through LoadBuffer returns 0 but leaves the triangle count at 0.
    ASSERT_EQ(fromText.LoadBuffer(text, false), 0);
    EXPECT_EQ(fromText.GetTriangleCount(), 0);
}

TEST(Gm3LoaderTest, FlatteningKeepsTheStripWinding)
{
    std::string text = StripText();
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, true), 0);
    std::vector<CGm3Group> groups = loader.GetGeometry();
    ASSERT_EQ(groups.size(), 1u);
    const CGm3Group& group = groups[0];
    ASSERT_EQ(group.GetPolyCount(), 3);

    // The corners are coord_table entries 0, 1 and 2, that is (0,0), (1,0) and (0,1).
    CGm3Poly first = group.GetPoly(0); // vertices 0 1 2
    ExpectCorner(first, 0, 0, 0);
    ExpectCorner(first, 1, 1, 0);
    ExpectCorner(first, 2, 0, 1);
    EXPECT_TRUE(first.m_bHasTexCoords);
    EXPECT_EQ(first.m_vTexCoords[1].x, 1.0f);
    EXPECT_EQ(first.m_vNormals[0].z, 1.0f);

    CGm3Poly second = group.GetPoly(1); // odd step: vertices 3 2 1
    ExpectCorner(second, 0, 1, 1);
    ExpectCorner(second, 1, 0, 1);
    ExpectCorner(second, 2, 1, 0);
    EXPECT_EQ(second.m_vNormals[0].y, 1.0f); // vertex 3 takes normal 1
    // Corner 2 is vertex 1, whose normal index 0 is the +z normal.
    EXPECT_EQ(second.m_vNormals[2].z, 1.0f);

    CGm3Poly third = group.GetPoly(2); // one corner without texture coordinates
    EXPECT_FALSE(third.m_bHasTexCoords);
    // Corner 0 here is vertex 1, whose own texture coordinates are (1, 0), yet it reads 0: an
    // untextured corner leaves the triangle's coordinates zero.
    EXPECT_EQ(third.m_vTexCoords[0].x, 0.0f);

    // Valid indices run from 0 to GetPolyCount() - 1, here 0 to 2, and either side beyond throws.
    EXPECT_THROW(group.GetPoly(3), QorBadArgumentError);
    EXPECT_THROW(group.GetPoly(-1), QorBadArgumentError);

    CGm3Texture texture = group.GetTexture();
    EXPECT_EQ(std::string(Gm3TextureFile(texture.m_Texture)), "base.png");
    // env decal is stored as 1, and rot keeps the 30 as written.
    EXPECT_EQ(texture.m_nEnv, 1);
    EXPECT_EQ(texture.m_fRot, 30.0f);
    CGm3Material material = group.GetMaterial();
    // With no mat line the group carries the default shininess of 25.6, compared within a few
    // float ULPs.
    EXPECT_FLOAT_EQ(material.m_fShininess, 25.6f);
}

TEST(Gm3LoaderTest, FlatteningCopiesMaterialLayerAndPropertiesButNotPlanarAxes)
{
    std::string text = "group {\n"
                       " properties { lit 0 twosided 1 receives_shadows 0 }\n"
                       " mat a 0.1 0.2 0.3 0.4 d 0.5 0.6 0.7 0.8 e 0 0 0.25 1 sp 1 1 1 1 sh 7.5\n"
                       " texture { file \"layer.tga\" alpha 0 level 0.5 edge_x clamp env replace\n"
                       "           planar_parms 2 5 mipmap 0 reduced 1 rot 45 scale 2 3 trans 0.25 0.75 }\n"
                       " coord_table { 0 0 0  1 0 0  0 1 0 }\n"
                       " normal_table { 0 0 1 }\n"
                       " coords { 0 1 2 -1 }\n"
                       "}\n";
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, true), 0);
    std::vector<CGm3Group> groups = loader.GetGeometry();
    ASSERT_EQ(groups.size(), 1u);

    CGm3Material material = groups[0].GetMaterial();
    EXPECT_EQ(material.m_vAmbient, CVec(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.m_vDiffuse, CVec(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(material.m_vEmission, CVec(0.0f, 0.0f, 0.25f, 1.0f));
    EXPECT_EQ(material.m_vSpecular, CVec(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(material.m_fShininess, 7.5f);

    CGm3Texture layer = groups[0].GetTexture();
    EXPECT_EQ(std::string(Gm3TextureFile(layer.m_Texture)), "layer.tga");
    EXPECT_FALSE(layer.m_bAlpha);
    EXPECT_EQ(layer.m_fLevel, 0.5f);
    // edge_x clamp becomes 0, the unset edge_y keeps its default 2, and env replace becomes 3.
    EXPECT_EQ(layer.m_nEdgeX, 0);
    EXPECT_EQ(layer.m_nEdgeY, 2);
    EXPECT_EQ(layer.m_nEnv, 3);
    EXPECT_FALSE(layer.m_bMipmap);
    EXPECT_TRUE(layer.m_bReduced);
    EXPECT_EQ(layer.m_fRot, 45.0f);
    EXPECT_EQ(layer.m_fScale[0], 2.0f);
    EXPECT_EQ(layer.m_fScale[1], 3.0f);
    EXPECT_EQ(layer.m_vTrans.x, 0.25f);
    EXPECT_EQ(layer.m_vTrans.y, 0.75f);
    // The file's axes (+z, -z) stay with the reader; the group keeps +x, +y.
    EXPECT_EQ(layer.m_vPlanarAxis1.x, 1.0f);
    EXPECT_EQ(layer.m_vPlanarAxis1.z, 0.0f);
    EXPECT_EQ(layer.m_vPlanarAxis2.y, 1.0f);
    EXPECT_EQ(layer.m_vPlanarAxis2.z, 0.0f);

    // backfaced and casts_shadows are not in the file, so they keep their default of true.
    CGm3Properties& properties = groups[0].GetProperties();
    EXPECT_FALSE(properties.m_bLit);
    EXPECT_TRUE(properties.m_bTwosided);
    EXPECT_TRUE(properties.m_bBackfaced);
    EXPECT_FALSE(properties.m_bReceivesShadows);
    EXPECT_TRUE(properties.m_bCastsShadows);
}

TEST(Gm3LoaderTest, KeptGeometryAccumulatesOverLoads)
{
    // Each grid cell gives two triangles, so 1 by 1 gives 2, and 2 by 1 and 1 by 2 give 4 each.
    // Loading twice with true appends, so the one group of the first load and the two of the
    // second make three.
    std::string one = CGm3Writer::WriteText({CGm3Writer::MakeGrid(1, 1, 1.0f)});
    std::string two = CGm3Writer::WriteText({CGm3Writer::MakeGrid(2, 1, 1.0f), CGm3Writer::MakeGrid(1, 2, 1.0f)});
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(one, true), 0);
    ASSERT_EQ(loader.LoadBuffer(two, true), 0);
    std::vector<CGm3Group> groups = loader.GetGeometry();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].GetPolyCount(), 2);
    EXPECT_EQ(groups[1].GetPolyCount(), 4);
    EXPECT_EQ(groups[2].GetPolyCount(), 4);
}

TEST(Gm3LoaderTest, TextureListingNamesEveryLayerWithAFile)
{
    std::string text = StripText();
    CGm3ModelLoader loader;
    // Geometry is not kept here, yet the texture listing is still filled.
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    std::vector<SGm3TextureInfo> textures = loader.GetTextures();
    // Three layers are declared, but the second has an empty file name, so only two entries
    // appear; the third keeps its own layer number 2, not its position in the listing.
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].m_strFile, "base.png");
    EXPECT_EQ(textures[0].m_nLayer, 0);
    EXPECT_EQ(textures[0].m_nTexture, 0u);
    EXPECT_EQ(textures[1].m_strFile, "third.tga");
    EXPECT_EQ(textures[1].m_nLayer, 2);
}

TEST(Gm3LoaderTest, CopiesShareTheModelBeyondTheOriginal)
{
    std::string text = StripText();
    // The original is deleted before either copy is queried, so both must hold the model without
    // depending on the original's lifetime.
    CGm3ModelLoader* original = new CGm3ModelLoader;
    ASSERT_EQ(original->LoadBuffer(text, true), 0);
    CGm3ModelLoader copy(*original);
    CGm3ModelLoader assigned;
    assigned = *original;
    delete original;
    EXPECT_EQ(copy.GetTextures().size(), 2u);
    EXPECT_EQ(assigned.GetGeometry().size(), 1u);
}

TEST(Gm3VertexTest, IndicesUnsetUntilCopied)
{
    CGm3Vertex vertex;
    // A new vertex starts with every index at -2, the value the reader also leaves in unset
    // attribute slots.
    for (int index : vertex.m_nIndex)
        EXPECT_EQ(index, -2);
    vertex.m_nIndex[3] = 7;
    CGm3Vertex copy;
    // Assignment carries the set index 3 over instead of leaving a fresh -2.
    copy = vertex;
    EXPECT_EQ(copy.m_nIndex[3], 7);
    CGm3Group group;
    std::vector<CGm3Vertex> strip(3, vertex);
    group.AddTriStrip(strip);
    EXPECT_EQ(group.GetPolyCount(), 0); // strips are kept apart from the triangles
}

} // namespace
