// Drawing Gm3 models on the headless context: display lists that draw what
// the geometry predicts, materials, properties and texture layers read back
// from OpenGL state, and balanced state after every pass.
#include "Gm3ModelLoader.h"
#include "Gm3iModel.h"
#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <string>

namespace {

// Flat colours on a software rasteriser come out exact; 2 of 255 absorbs
// any rounding of the colour conversion.
const int kColourTolerance = 2;

// Alpha is left out because every check compares colour only.
struct SPixel {
    int r, g, b;
};

SPixel ReadPixel(int x, int y)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    // Window coordinates start at the lower left, so y = 32 is mid-height of the 64-pixel view.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return SPixel{rgba[0], rgba[1], rgba[2]};
}

void ExpectPixel(int x, int y, int r, int g, int b)
{
    SPixel p = ReadPixel(x, y);
    EXPECT_NEAR(p.r, r, kColourTolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, g, kColourTolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, b, kColourTolerance) << "at " << x << "," << y;
}

GLint GetInt(GLenum name)
{
    // Starting at -1 means a query that writes nothing cannot pass as 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The left half of the viewport as one strip, unlit and not culled.
const char* kLeftHalf = "group {\n properties { lit 0 backfaced 0 }\n"
                        " mat a 0.1 0.2 0.3 1 d 0 0 1 1 e 0.05 0 0 1 sp 0.5 0.5 0.5 1 sh 12\n"
                        " coord_table { -1 -1 0  0 -1 0  -1 1 0  0 1 0 }\n normal_table { 0 0 1 }\n"
                        " coords { 0 1 2 3 -1 }\n normals { same 0 }\n}\n";

// Each test gets its own 64 x 64 context as a member, built before SetUp and destroyed after
// TearDown.
class Gm3DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError();
        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The tests switch units themselves, before any loader has run.
        ASSERT_TRUE(QorULoadMultiTextureExt());
        // Resetting here and in TearDown keeps a setting forced by one test, as in the
        // no-multitexture case, from reaching the next.
        CGm3iGroup::ResetMultitextureQuery(false);
    }
    void TearDown() override { CGm3iGroup::ResetMultitextureQuery(false); }

    CTestGLContext m_Context{64, 64};
};

TEST_F(Gm3DrawTest, DisplayListDrawsTheGeometryWithBalancedState)
{
    std::string text = kLeftHalf;
    CGm3ModelLoader loader;
    // LoadBuffer returns 0 on success; the partial load further down returns -1.
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    glColor3f(1, 0, 0);
    GLuint list = loader.MakeDisplayList(Gm3RenderTextured);
    ASSERT_NE(list, 0u);
    // A depth of 0 after building shows every attribute push while compiling was popped.
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glClear(GL_COLOR_BUFFER_BIT);
    // The strip is unlit, so it takes the current red rather than the material colours; the left
    // half reads red and the right half keeps the black clear colour.
    glColor3f(1, 0, 0);
    glCallList(list);
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // x = 16 lies in the left half (GL x -1..0) and x = 48 in the right.
    ExpectPixel(16, 32, 255, 0, 0);
    ExpectPixel(48, 32, 0, 0, 0);

    // Extents come from the coordinate table: x from -1 to 0 and y from -1 to 1.
    CRegion extents = loader.GetExtents();
    EXPECT_EQ(extents.m_vMin.x, -1.0f);
    EXPECT_EQ(extents.m_vMin.y, -1.0f);
    EXPECT_EQ(extents.m_vMax.x, 0.0f);
    EXPECT_EQ(extents.m_vMax.y, 1.0f);
    glDeleteLists(list, 1);
}

TEST_F(Gm3DrawTest, RenderStylesChooseFillOrEdges)
{
    std::string text = "group {\n properties { lit 0 backfaced 0 }\n"
                       " mat a 0 0 0 1 d 0 0 1 1 e 0 0 0 1 sp 0 0 0 1 sh 1\n"
                       " coord_table { -0.75 -0.75 0  0.75 -0.75 0  -0.75 0.75 0 }\n normal_table { }\n"
                       " coords { 0 1 2 -1 }\n}\n";
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    CVec3 green(0, 1, 0);
    // The wireframe style draws edges in this green.
    loader.SetWireframeColor(green);

    struct SStyleCase {
        int style;
        SPixel inside;  // well inside the triangle
        SPixel edge;    // on its left edge, x = -0.75
    };
    // Style 7 has no name yet fills like the textured style, and the material wireframe draws
    // edges in the diffuse blue (0 0 1).
    const SStyleCase cases[] = {
        {Gm3RenderTextured, {255, 255, 255}, {255, 255, 255}},
        {7, {255, 255, 255}, {255, 255, 255}},
        {Gm3RenderWireframe, {0, 0, 0}, {0, 255, 0}},
        {Gm3RenderMaterialWireframe, {0, 0, 0}, {0, 0, 255}},
    };
    for (const SStyleCase& c : cases) {
        glColor3f(1, 1, 1);
        GLuint list = loader.MakeDisplayList(static_cast<EGm3RenderStyle>(c.style));
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glCallList(list);
        SCOPED_TRACE("style " + std::to_string(c.style));
        // Pixel (20, 20) is at GL (-0.375, -0.375), well inside the triangle whose long edge is x
        // + y = 0.
        ExpectPixel(20, 20, c.inside.r, c.inside.g, c.inside.b);
        // The left edge runs along pixel column 8 (x = -0.75).
        bool found = false;
        // x = -0.75 maps to pixel column (−0.75 + 1) * 32 = 8; columns 7 to 9 allow the line to
        // fall on either side.
        for (int x = 7; x <= 9 && !found; ++x) {
            SPixel p = ReadPixel(x, 30);
            found = std::abs(p.r - c.edge.r) <= kColourTolerance && std::abs(p.g - c.edge.g) <= kColourTolerance &&
                    std::abs(p.b - c.edge.b) <= kColourTolerance;
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
        glDeleteLists(list, 1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gm3DrawTest, MaterialIsSentOnlyWhenItChanges)
{
    CGm3iMaterial material;
    material.m_vDiffuse = CVec(0.1f, 0.2f, 0.3f, 1.0f);
    // Clearing the record of the last material sent makes the next Apply send every value.
    CGm3iMaterial::ResetAppliedState();
    material.Apply();
    GLfloat value[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.2f);
    glGetMaterialfv(GL_BACK, GL_AMBIENT, value);
    // Apply sets back faces as well as front, as the back ambient read here shows.
    EXPECT_FLOAT_EQ(value[0], 0.2f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_FLOAT_EQ(value[0], 25.6f);

    // Someone else changes the material; the same values are not sent again.
    const GLfloat other[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, other);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);
    // Apply compares against its own record of what it last sent, not against OpenGL, so the
    // outside change survives.
    material.Apply();
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.9f);

    // A different material sends only what differs from the last one sent.
    CGm3iMaterial shinier = material;
    shinier.m_fShininess = 50.0f;
    // Only the shininess differs from the last material sent, so only it is sent and the outside
    // diffuse of 0.9 stays.
    shinier.Apply();
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.9f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_FLOAT_EQ(value[0], 50.0f);

    CGm3iMaterial::ResetAppliedState();
    // After the reset every value goes out again, so the diffuse returns to 0.2.
    material.Apply();
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.2f);
}

TEST_F(Gm3DrawTest, ModelMaterialReachesOpenGL)
{
    std::string text = kLeftHalf;
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    GLuint list = loader.MakeDisplayList(Gm3RenderTextured);
    const GLfloat neutral[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    // A neutral ambient set beforehand makes the read-back show the list's value rather than a
    // leftover.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, neutral);
    glCallList(list);
    struct SMaterialCase {
        GLenum name;
        GLfloat expected[4];
    };
    // The expected colours are the a, d, e and sp values of kLeftHalf's mat line; shininess 12 is
    // its sh.
    const SMaterialCase cases[] = {{GL_AMBIENT, {0.1f, 0.2f, 0.3f, 1}},
                                   {GL_DIFFUSE, {0, 0, 1, 1}},
                                   {GL_EMISSION, {0.05f, 0, 0, 1}},
                                   {GL_SPECULAR, {0.5f, 0.5f, 0.5f, 1}}};
    for (const SMaterialCase& c : cases) {
        GLfloat value[4];
        // Colours are read from back faces, so both faces must have been set.
        glGetMaterialfv(GL_BACK, c.name, value);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(value[i], c.expected[i]) << "material " << c.name << " component " << i;
    }
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(shininess, 12.0f);
    glDeleteLists(list, 1);
}

TEST_F(Gm3DrawTest, PropertiesSetOnlyWhatDiffersFromTheBaseline)
{
    CGm3iProperties baseline;
    baseline.Apply(); // the process's first call, if it is one, sets all four

    CGm3iProperties odd;
    odd.m_bLit = false;
    odd.m_bTwosided = true;
    odd.m_bBackfaced = false;
    odd.m_bZbufwrites = false;
    // Lighting and culling are switched on outside, so odd.Apply must switch them off itself.
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    odd.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), 1);
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);

    // The baseline values are never sent after the first call.
    baseline.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);
    glDepthMask(GL_TRUE);
}

TEST_F(Gm3DrawTest, GroupStateIsRestoredButDepthWritesStayOff)
{
    // The first group is unlit, without depth writes and without culling; the second keeps the
    // defaults.
    std::string text = "group {\n properties { lit 0 zbufwrites 0 backfaced 0 }\n"
                       " coord_table { 0 0 0 } normal_table { } coords { 0 }\n}\n"
                       "group {\n coord_table { 0 0 0 } normal_table { } coords { 0 }\n}\n";
    CGm3iModel model;
    model.ReadBuffer(text);
    // Applying the default properties first uses up the process's first call, which would
    // otherwise send all four values.
    CGm3iProperties().Apply();
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // After drawing, lighting and culling are back on, but the first group's depth writes stay
    // off.
    model.Draw(0, CVec3());
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInt(GL_DEPTH_WRITEMASK), 0);
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
    // Depth writes are switched back on before leaving.
    glDepthMask(GL_TRUE);
}

struct SEnvCase {
    int env;
    GLint mode;
};

TEST_F(Gm3DrawTest, LayerEnvironmentWrapAndFilters)
{
    // Env 0 to 3 give blend, decal, modulate and replace; the out-of-range 7 falls back to
    // modulate.
    const SEnvCase cases[] = {{0, GL_BLEND}, {1, GL_DECAL}, {2, GL_MODULATE}, {3, GL_REPLACE}, {7, GL_MODULATE}};
    for (const SEnvCase& c : cases) {
        CGm3iTexture layer;
        layer.m_Texture.SetFilename(CQorFilename("Buffer"));
        layer.m_nEnv = c.env;
        layer.m_nEdgeX = 1; // clamp_edge draws as clamp
        // Edge value 2 gives repeat, while edge value 1 gives clamp.
        layer.m_nEdgeY = 2;
        layer.Setup(0, CGm3iGroup::HasMultitexture());
        GLint mode = 0, wrapS = 0, wrapT = 0, mag = 0, min = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        EXPECT_EQ(mode, c.mode) << "env " << c.env;
        EXPECT_EQ(wrapS, GL_CLAMP);
        EXPECT_EQ(wrapT, GL_REPEAT);
        EXPECT_EQ(mag, GL_LINEAR);
        // Whatever the env and edges, filtering is linear, with trilinear minification.
        EXPECT_EQ(min, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gm3DrawTest, LayersReachTheirUnitsAndAreSwitchedOffAfter)
{
    ASSERT_TRUE(CGm3iGroup::HasMultitexture());
    ASSERT_GE(CGm3iGroup::QueryTextureUnits(), 2);
    std::string text = "group {\n"
                       " texture { file \"Buffer\" env blend map environment }\n"
                       " texture { file \"Manual\" env replace }\n"
                       " coord_table { 0 0 0 } normal_table { } coords { 0 }\n}\n";
    CGm3iModel model;
    model.ReadBuffer(text);
    CGm3iGroup& group = *model.m_vGroups[0];
    // Unit 1 is preset to GL_ADD, so the read-back shows whether setting up the layers changed it.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glActiveTextureARB(GL_TEXTURE0_ARB);

    group.SetupTextures(CGm3iGroup::QueryTextureUnits(), true);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    GLint value = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &value);
    // "map environment" turns on sphere-map generation for S and T.
    EXPECT_EQ(value, GL_SPHERE_MAP);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_BLEND);
    // "Manual" only switches texturing on.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_ADD);

    // Disabling switches 2D texturing off on both units and leaves unit 0 active.
    group.DisableTextures(CGm3iGroup::QueryTextureUnits(), true);
    EXPECT_EQ(GetInt(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gm3DrawTest, WithoutMultitextureOnlyTheFirstLayerIsSetUp)
{
    // Forcing multitexture off leaves only the first layer to be set up.
    CGm3iGroup::ResetMultitextureQuery(true);
    std::string text = "group {\n properties { lit 0 }\n"
                       " texture { file \"Buffer\" env decal }\n"
                       " texture { file \"Buffer\" env blend }\n"
                       " coord_table { 0 0 0 } normal_table { } coords { 0 }\n}\n";
    CGm3iModel model;
    model.ReadBuffer(text);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    model.Draw(0, CVec3());
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    // The first layer's decal reached unit 0, texturing is off again after the draw, and unit 1
    // keeps its ADD.
    EXPECT_EQ(value, GL_DECAL);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_ADD);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

TEST_F(Gm3DrawTest, TextureCoordinatesReachTheUnit)
{
    // A 2 x 1 texture, red then blue, with its 1 x 1 level so the layer's
    // mipmapped filter finds it complete.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Level 0 holds two RGBA texels, red then blue; level 1 holds a single purple texel.
    const unsigned char level0[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const unsigned char level1[] = {128, 0, 128, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, level1);

    // Left half samples texel 0's centre, right half texel 1's: exact colours.
    std::string text = "group {\n properties { lit 0 backfaced 0 }\n"
                       " texture { file \"Buffer\" env replace }\n"
                       " coord_table { -1 -1 0  0 -1 0  -1 1 0  0 1 0  1 -1 0  1 1 0 }\n normal_table { }\n"
                       " texture_table { 0.25 0.5  0.75 0.5 }\n"
                       " coords { 0 1 2 3 -1 1 4 3 5 -1 }\n"
                       " texture { 0 0 0 0 -1 1 1 1 1 -1 }\n}\n";
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    GLuint list = loader.MakeDisplayList(Gm3RenderTextured);
    glClear(GL_COLOR_BUFFER_BIT);
    // The texture is bound right before the call so the list draws with it.
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1, 1, 1);
    glCallList(list);
    ExpectPixel(16, 32, 255, 0, 0);
    ExpectPixel(48, 32, 0, 0, 255);
    // Texturing is off again once the list has run.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteLists(list, 1);
    glDeleteTextures(1, &texture);
}

TEST_F(Gm3DrawTest, ListsWithoutAndAfterFailedLoads)
{
    CGm3ModelLoader none;
    // Nothing loaded gives no list at all.
    EXPECT_EQ(none.MakeDisplayList(Gm3RenderTextured), 0u);

    CGm3ModelLoader missing;
    // A missing file still loads as 0 and gives a real list name with empty extents.
    ASSERT_EQ(missing.Load("/nonexistent/model.gm3", false), 0);
    GLuint empty = missing.MakeDisplayList(Gm3RenderTextured);
    EXPECT_NE(empty, 0u);
    EXPECT_TRUE(missing.GetExtents().IsEmpty());

    // The group read before the error still draws; nothing else is touched.
    std::string text = std::string(kLeftHalf) + "group { coord_table { 0 0 0 } normal_table { } coords { 3 } }";
    CGm3ModelLoader partial;
    EXPECT_EQ(partial.LoadBuffer(text, false), -1);
    glColor3f(0, 1, 0);
    GLuint list = partial.MakeDisplayList(Gm3RenderTextured);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    glCallList(list);
    ExpectPixel(16, 32, 0, 255, 0);
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteLists(empty, 1);
    glDeleteLists(list, 1);
}

// A 2 x 2 uncompressed true-colour Targa of one colour (blue, green, red bytes).
std::string SolidTarga(unsigned char r, unsigned char g, unsigned char b)
{
    // An 18-byte header with image type 2 at byte 2, width and height low bytes at 12 and 14, and
    // 24 bits per pixel at byte 16; pixels follow as blue, green, red.
    std::string file(18, '\0');
    file[2] = 2;  // true colour, uncompressed
    file[12] = 2; // width
    file[14] = 2; // height
    file[16] = 24;
    for (int i = 0; i < 4; ++i) {
        file += static_cast<char>(b);
        file += static_cast<char>(g);
        file += static_cast<char>(r);
    }
    return file;
}

TEST_F(Gm3DrawTest, LayerTexturesLoadOnTheFirstDirectPass)
{
    CTestTempDir dir;
    std::string image = dir.Write("solid.tga", SolidTarga(200, 40, 10));
    std::string text = "group {\n properties { lit 0 backfaced 0 }\n"
                       " texture { file \"" + image + "\" env replace }\n"
                       " coord_table { -1 -1 0  1 -1 0  -1 1 0  1 1 0 }\n normal_table { }\n"
                       " texture_table { 0.5 0.5 }\n coords { 0 1 2 3 -1 }\n texture { same 0 }\n}\n";
    CGm3ModelLoader loader;
    ASSERT_EQ(loader.LoadBuffer(text, false), 0);
    ASSERT_EQ(loader.GetTextures().size(), 1u);
    // Right after loading, the layer has no texture name yet.
    EXPECT_EQ(loader.GetTextures()[0].m_nTexture, 0u);
    GLuint list = loader.MakeDisplayList(Gm3RenderTextured);
    // The name is read again after building the list, which is the first direct pass.
    unsigned name = loader.GetTextures()[0].m_nTexture;
#if defined(QOR_GM3_TEXTURE_ENGINE)
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glCallList(list);
    // The image library may compress the texture; 8 of 255 covers that.
    SPixel p = ReadPixel(32, 32);
    // Reading the centre pixel with white colour and replace shows the image's own colour.
    EXPECT_NEAR(p.r, 200, 8);
    EXPECT_NEAR(p.g, 40, 8);
    EXPECT_NEAR(p.b, 10, 8);
#else
    // Without the texture engine a layer keeps its name and binds nothing.
    EXPECT_EQ(name, 0u);
#endif
    // The attribute stack is balanced whether or not the texture engine is built in.
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
    glDeleteLists(list, 1);
}

} // namespace
