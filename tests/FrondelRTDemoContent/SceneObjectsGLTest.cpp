// The demonstration's scene objects on the headless context: the shadow
// maps darken what lies behind a caster (fixed pipeline and vertex program
// alike) and are redrawn on their schedule; cube faces land in their order;
// the rings stand at the two distances; the water's grid moves with its
// waves by weight; flares and glare add up as blended; models load, empty or
// not, with their low-detail lists; an underbrush cell stops at 8500 units.
#include "AnimatedModel.h"
#include "BrushCell.h"
#include "BrushField.h"
#include "CubeMapLoader.h"
#include "DistanceRings.h"
#include "FlareLayout.h"
#include "LensFlare.h"
#include "ShadowMapWindow.h"
#include "WaterSurface.h"

#include "Gm3Writer.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <QorImage.h>
#include <QorOpenGLExtensions.h>

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kSize = 128;
// The loaders' face order.
const GLenum kCubeFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB,
                              GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB,
                              GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB};

CTestGLContext& Context()
{
    static CTestGLContext s_Context(kSize, kSize);
    static bool s_bLoaded = false;
    s_Context.MakeCurrent();
    if (!s_bLoaded && s_Context.IsValid()) {
        QorULoadAllExt(false);
        s_bLoaded = true;
    }
    return s_Context;
}

// Leaves the fixed pipeline as a fresh context has it, 2-D ortho over the
// viewport.
void ResetState()
{
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLenum cap : {GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_FOG})
        glDisable(cap);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
}

std::vector<unsigned char> ReadRgb()
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kSize) * kSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

const unsigned char* Pixel(const std::vector<unsigned char>& pixels, int x, int y)
{
    return &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 3];
}

// A solid image file of one colour.
void WriteSolid(const std::string& path, int size, unsigned char r, unsigned char g, unsigned char b)
{
    unsigned char* pixels = new unsigned char[static_cast<size_t>(size) * size * 3];
    for (int i = 0; i < size * size; ++i) {
        pixels[3 * i] = r;
        pixels[3 * i + 1] = g;
        pixels[3 * i + 2] = b;
    }
    CQorImage image(size, size, 3, pixels);
    image.SaveFile(path);
}

// The cube map of six files in the loaders' order, bound, with a pack
// alignment of 1 for reading its faces back.
unsigned LoadBoundCube(const std::string (&names)[6])
{
    CCubeMapLoader loader;
    const unsigned texture = loader.LoadFiles(names[0], names[1], names[2], names[3], names[4], names[5]);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return texture;
}

// A shadow-map window whose map 0 sees a caster over the left half of a
// receiver square from straight above; counts the maps it is asked for.
class CTestShadowWindow : public CShadowMapWindow {
public:
    void RenderShadowCasters0(bool) override
    {
        ++m_nCasters[0];
        glBegin(GL_QUADS);
        glVertex3f(-1.0f, -1.0f, 1.0f);
        glVertex3f(0.0f, -1.0f, 1.0f);
        glVertex3f(0.0f, 1.0f, 1.0f);
        glVertex3f(-1.0f, 1.0f, 1.0f);
        glEnd();
    }
    void RenderShadowCasters1() override { ++m_nCasters[1]; }
    void SetShadowView0() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
        glGetDoublev(GL_PROJECTION_MATRIX, m_dLightProjection0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        glGetDoublev(GL_MODELVIEW_MATRIX, m_dLightView0);
    }
    void SetShadowView1() override {}
    CVec3 GetLightPosition() override { return CVec3(); }

    int m_nCasters[2] = {0, 0};
};

class SceneObjectsGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(Context());
        ResetState();
    }
    // Nothing may be left to draw when the shared context is torn down at
    // exit: the driver's shader compiler has destroyed its statics by then.
    void TearDown() override { glFinish(); }
};

// The receiver square at z = 0, seen as the light sees it, white, with map
// 0 applied through list 2 (the trees' and underbrush's list).
std::vector<unsigned char> DrawReceiver(CTestShadowWindow& window, unsigned fogProgram)
{
    ResetState();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(window.m_dLightProjection0);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(window.m_dLightView0);
    static GLuint s_nWhite = 0;
    if (s_nWhite == 0) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &s_nWhite);
        glBindTexture(GL_TEXTURE_2D, s_nWhite);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s_nWhite);
    window.ApplyShadowMap(0, 2, 0);
    if (fogProgram != 0) {
        glBindProgramNV(GL_VERTEX_PROGRAM_NV, fogProgram);
        glEnable(GL_VERTEX_PROGRAM_NV);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1, 0);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1, 1);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0, 1);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    if (fogProgram != 0)
        glDisable(GL_VERTEX_PROGRAM_NV);
    window.DisableShadowTexturing();
    return ReadRgb();
}

// The scene's fog program: eye-space position, fog distance and the shadow
// coordinates from c[90] to c[93].
const char* const kFogProgram =
    "!!VP1.0DP4 R1.x,v[OPOS],c[0];DP4 R1.y,v[OPOS],c[1];DP4 R1.z,v[OPOS],c[2];DP4 R1.w,v[OPOS],c[3];"
    "MUL R2,R1,R1;ADD R3,R2.xxxx,R2.yyyy;ADD R4,R3,R2.zzzz;RSQ R5,R4.x;RCP R2,R5.x;MOV o[FOGC], R2.xxxx;"
    "DP4 o[HPOS].x,R1,c[4];DP4 o[HPOS].y,R1,c[5];DP4 o[HPOS].z,R1,c[6];DP4 o[HPOS].w,R1,c[7];"
    "MOV o[TEX0],v[TEX0];MOV o[TEX1],v[TEX1];MOV o[COL0],v[COL0];DP4 R4.x,v[OPOS],c[80];"
    "DP4 R4.y,v[OPOS],c[81];DP4 R4.z,v[OPOS],c[82];DP4 R4.w,v[OPOS],c[83];MOV o[TEX2],-R4;"
    "DP4 o[TEX3].x,R1,c[90];DP4 o[TEX3].y,R1,c[91];DP4 o[TEX3].z,R1,c[92];DP4 o[TEX3].w,R1,c[93];END";

TEST_F(SceneObjectsGLTest, ShadowMapDarkensWhatTheCasterHides)
{
    CTestShadowWindow window;
    window.HandleSize(kSize, kSize);
    window.SetShadowMapSizes(kSize, 0);
    window.m_fShadowDarkness = 0.25f;
    testing::internal::CaptureStdout();
    window.InitShadowMaps(false);
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("NVPARSE"));
    for (GLuint list : window.m_nCombinerLists)
        EXPECT_TRUE(glIsList(list));
    window.RenderShadowMap(true);
    ASSERT_EQ(1, window.m_nCasters[0]);

    GLuint program = 0;
    glGenProgramsNV(1, &program);
    glLoadProgramNV(GL_VERTEX_PROGRAM_NV, program, static_cast<GLsizei>(std::strlen(kFogProgram)),
                    reinterpret_cast<const GLubyte*>(kFogProgram));
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
    // The fixed pipeline's generated coordinates, then the program's from
    // the planes loaded into its constants: the same shadow.
    for (unsigned fog : {0u, program}) {
        const std::vector<unsigned char> pixels = DrawReceiver(window, fog);
        // Lit keeps the texel; in shadow a quarter of it remains (darkness
        // 0.25); 8 levels for the depth comparison's filtering.
        for (int y : {16, 64, 112}) {
            EXPECT_NEAR(64, Pixel(pixels, 24, y)[0], 8) << "shadowed, program " << fog << ", row " << y;
            EXPECT_NEAR(255, Pixel(pixels, 104, y)[0], 8) << "lit, program " << fog << ", row " << y;
        }
    }
    glDeleteProgramsNV(1, &program);
    EXPECT_FALSE(glIsEnabled(GL_REGISTER_COMBINERS_NV));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(SceneObjectsGLTest, ShadowMapsFollowTheirSchedule)
{
    // Maps drawn over six frames after start-up, and after a list rebuild.
    const struct {
        const char* m_pName;
        bool m_bNight;
        bool m_bChurchAnimated;
        int m_nSize0;
        int m_nMap0, m_nMap1, m_nMap1AfterRebuild;
    } cases[] = {
        {"day, static church", false, false, 64, 4, 1, 2},
        {"day, animated church", false, true, 64, 4, 3, 4},
        {"night", true, false, 64, 6, 0, 0},
        {"no machine map", false, false, 0, 0, 1, 2},
    };
    for (const auto& c : cases) {
        CTestShadowWindow window;
        window.HandleSize(kSize, kSize);
        window.SetShadowMapSizes(c.m_nSize0, 64);
        window.InitShadowMaps(c.m_bChurchAnimated);
        for (int frame = 0; frame < 6; ++frame)
            window.RenderShadowMap(!c.m_bNight);
        EXPECT_EQ(c.m_nMap0, window.m_nCasters[0]) << c.m_pName;
        EXPECT_EQ(c.m_nMap1, window.m_nCasters[1]) << c.m_pName;
        // A season change builds the lists again: the church is taken anew.
        window.RebuildCombinerLists();
        window.RenderShadowMap(!c.m_bNight);
        EXPECT_EQ(c.m_nMap1AfterRebuild, window.m_nCasters[1]) << c.m_pName;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(kSize, viewport[2]) << c.m_pName;
        GLboolean colourWrites[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
        glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
        EXPECT_TRUE(colourWrites[0]) << c.m_pName;
    }
}

TEST_F(SceneObjectsGLTest, CubeFacesComeInTheirOrder)
{
    CTestTempDir dir;
    const unsigned char colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                         {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    std::string names[6];
    for (int k = 0; k < 6; ++k) {
        names[k] = dir / ("face" + std::to_string(k) + ".tga");
        WriteSolid(names[k], 4, colours[k][0], colours[k][1], colours[k][2]);
    }
    const unsigned texture = LoadBoundCube(names);
    ASSERT_NE(0u, texture);
    for (int k = 0; k < 6; ++k) {
        unsigned char texels[4 * 4 * 3] = {};
        glGetTexImage(kCubeFaces[k], 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(colours[k][c], texels[5 * 3 + c]) << "face " << k << " channel " << c;
        // The driver made the smaller levels.
        GLint width = 0;
        glGetTexLevelParameteriv(kCubeFaces[k], 2, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(1, width) << "face " << k;
    }
    glDeleteTextures(1, &texture);

    // A face whose file is missing stays empty; the others load.
    names[4] = dir / "missing.tga";
    testing::internal::CaptureStderr();
    const unsigned partial = LoadBoundCube(names);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("missing.tga"));
    GLint width = -1;
    glGetTexLevelParameteriv(kCubeFaces[4], 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(0, width);
    glGetTexLevelParameteriv(kCubeFaces[5], 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(4, width);
    glDeleteTextures(1, &partial);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(SceneObjectsGLTest, CubeFacesOfMixedFilesShareOneFormatAndSize)
{
    CTestTempDir dir;
    // Grey, RGB and RGBA files of different sides, one of them not square.
    const struct {
        int m_nWidth, m_nHeight, m_nDepth;
        unsigned char m_Texel[4];
    } files[6] = {
        {4, 4, 3, {255, 0, 0, 255}},     {4, 4, 4, {0, 255, 0, 128}},  {8, 8, 1, {200, 200, 200, 255}},
        {2, 2, 3, {0, 0, 255, 255}},     {8, 4, 3, {255, 255, 0, 255}}, {8, 8, 4, {255, 0, 255, 64}},
    };
    std::string names[6];
    for (int k = 0; k < 6; ++k) {
        names[k] = dir / ("mixed" + std::to_string(k) + ".tga");
        const size_t count = static_cast<size_t>(files[k].m_nWidth) * static_cast<size_t>(files[k].m_nHeight);
        const int depth = files[k].m_nDepth;
        unsigned char* pixels = new unsigned char[count * static_cast<size_t>(depth)];
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < depth; ++c)
                pixels[i * static_cast<size_t>(depth) + static_cast<size_t>(c)] = files[k].m_Texel[c];
        CQorImage(files[k].m_nWidth, files[k].m_nHeight, depth, pixels).SaveFile(names[k]);
    }
    const unsigned texture = LoadBoundCube(names);
    ASSERT_NE(0u, texture);
    for (int k = 0; k < 6; ++k) {
        GLint format = 0;
        GLint width = 0;
        GLint height = 0;
        GLint smallest = 0;
        glGetTexLevelParameteriv(kCubeFaces[k], 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(kCubeFaces[k], 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(kCubeFaces[k], 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(kCubeFaces[k], 3, GL_TEXTURE_WIDTH, &smallest);
        // The widest format (alpha is in some files) and the largest side.
        EXPECT_EQ(GL_RGBA, format) << "face " << k;
        EXPECT_EQ(8, width) << "face " << k;
        EXPECT_EQ(8, height) << "face " << k;
        EXPECT_EQ(1, smallest) << "face " << k;
        unsigned char texels[8 * 8 * 4] = {};
        glGetTexImage(kCubeFaces[k], 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(files[k].m_Texel[c], texels[(3 * 8 + 3) * 4 + c]) << "face " << k << " channel " << c;
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(SceneObjectsGLTest, RingsStandAtTheTwoDistances)
{
    CDistanceRings rings;
    testing::internal::CaptureStderr();
    rings.Init();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(0u, rings.m_nDisplayList);

    glMatrixMode(GL_PROJECTION);
    glOrtho(-300.0, 300.0, -300.0, 300.0, -3000.0, 3000.0);
    glMatrixMode(GL_MODELVIEW);
    // Seen from above, x to the right: window pixels back to world units.
    const float scale = 600.0f / kSize;
    std::vector<GLfloat> feedback(20000);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
    glRenderMode(GL_FEEDBACK);
    rings.Draw(10.0f, -20.0f, 0.0f, 100.0f, 200.0f);
    const GLint values = glRenderMode(GL_RENDER);
    ASSERT_GT(values, 0);

    int nearVertices = 0;
    int farVertices = 0;
    int below = 0;
    int above = 0;
    for (GLint i = 0; i < values;) {
        const GLint token = static_cast<GLint>(feedback[static_cast<size_t>(i)]);
        ASSERT_EQ(GL_POLYGON_TOKEN, token);
        const int count = static_cast<int>(feedback[static_cast<size_t>(i) + 1]);
        i += 2;
        for (int v = 0; v < count; ++v, i += 11) {
            const GLfloat* f = &feedback[static_cast<size_t>(i)];
            const float x = f[0] * scale - 300.0f - 10.0f;
            const float y = f[1] * scale - 300.0f + 20.0f;
            const float radius = std::sqrt(x * x + y * y);
            // Half the corners at the top, half at the bottom of the depth
            // range the ortho gives the rings' 2000 units up and down.
            (f[2] < 0.5f ? below : above) += 1;
            if (std::fabs(radius - 100.0f) < 3.0f) {
                ++nearVertices;
                EXPECT_NEAR(0.2f, f[3], 0.01f);
                EXPECT_NEAR(0.4f, f[6], 0.01f);
            } else if (std::fabs(radius - 200.0f) < 3.0f) {
                ++farVertices;
                EXPECT_NEAR(0.8f, f[3], 0.01f);
                EXPECT_NEAR(1.0f, f[6], 0.01f);
            } else {
                ADD_FAILURE() << "vertex at radius " << radius;
            }
        }
    }
    // Each ring: two strips of 21 steps, 40 triangles each (the feedback
    // may split a triangle's polygon further).
    EXPECT_GE(nearVertices, 2 * 40 * 3);
    EXPECT_EQ(nearVertices, farVertices);
    EXPECT_EQ(below, above);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_MODELVIEW, mode);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The water grid of a small data file: two rows of eight columns round the
// origin, every vertex wet, wave 0 at one weight.
std::string WaterData(float weight)
{
    const int32_t rows = 2;
    const int32_t columns = 8;
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &rows, 4);
    std::memcpy(&bytes[4], &columns, 4);
    auto put = [&bytes](float value) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            put(-7.0f + 2.0f * static_cast<float>(c));
            put(-1.0f + 2.0f * static_cast<float>(r));
        }
    for (int i = 0; i < rows * columns * 2; ++i)
        put(0.0f);
    for (int i = 0; i < rows * columns; ++i) {
        put(0.0f);
        put(0.0f);
        put(weight);
    }
    bytes.append(static_cast<size_t>(rows * columns), '\1');
    return bytes;
}

// Centre of the lit pixels, in world units of the test's view.
bool LitCentre(const std::vector<unsigned char>& pixels, float& x, float& y)
{
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px)
            if (Pixel(pixels, px, py)[0] > 20) {
                sx += px + 0.5;
                sy += py + 0.5;
                ++n;
            }
    if (n == 0)
        return false;
    x = static_cast<float>(sx / n / kSize * 20.0 - 10.0);
    y = static_cast<float>(sy / n / kSize * 20.0 - 10.0);
    return true;
}

TEST_F(SceneObjectsGLTest, WaterGridMovesWithItsWavesByWeight)
{
    CTestTempDir dir;
    dir.MakeDir("Exe");
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(0, chdir((dir / "Exe").c_str()));
    for (float weight : {0.0f, 1.0f}) {
        dir.Write("data/water/data.dat", WaterData(weight));
        CWaterSurface water;
        testing::internal::CaptureStdout();
        water.Init();
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, said.find("Successfully loaded the water vertex program\n")) << said;
        // The far plane and one strip: columns 0 to 6 (it ends with the
        // second last column).
        EXPECT_EQ(2 + 2 * 6, water.m_nPrimitives);
        const unsigned list = water.m_nDisplayList;
        water.Init();
        EXPECT_EQ(list, water.m_nDisplayList) << "a second Init made a new list";
        water.m_bShadowProgram = false;

        for (float time : {0.0f, 3.7f, 11.2f}) {
            ResetState();
            // From above, only the band round the water level: the far plane
            // 4 units below it is left out.
            glMatrixMode(GL_PROJECTION);
            glOrtho(-10.0, 10.0, -10.0, 10.0, 38.0, 45.5);
            glMatrixMode(GL_MODELVIEW);
            water.SetTime(time);
            water.Draw();
            float x = 0.0f, y = 0.0f;
            ASSERT_TRUE(LitCentre(ReadRgb(), x, y)) << "weight " << weight << " at " << time;
            float displacement[CWaterWaves::kWaves][4];
            float normal[CWaterWaves::kWaves][4];
            water.m_Waves.Constants(time, water.m_fAmplitudeZ, water.m_fAlphaAmplitude, displacement, normal);
            // Half a pixel of the 128 over 20 units, plus the strip's edges.
            const float tolerance = 0.2f;
            // The strip spans x from -7 to 5 at rest.
            EXPECT_NEAR(-1.0f + weight * displacement[0][0], x, tolerance) << "weight " << weight << " at " << time;
            EXPECT_NEAR(weight * displacement[0][1], y, tolerance) << "weight " << weight << " at " << time;
        }
    }
    EXPECT_EQ(0, chdir(previous));
    std::free(previous);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(SceneObjectsGLTest, FlaresAndGlareAddUpAsBlended)
{
    CTestTempDir dir;
    for (const char* name : {"flare1.tga", "flare2.tga", "flare3.tga", "flare4.tga", "flare6.tga"})
        WriteSolid(dir / name, 4, 255, 255, 255);
    WriteSolid(dir / "sun.tga", 4, 255, 255, 255);
    WriteSolid(dir / "moon.tga", 4, 128, 128, 128);
    CLensFlare flares;
    flares.LoadSunSprites(dir / "sun.tga", 0.15f, dir / "moon.tga", 0.075f);
    flares.LoadTextures(dir.Path() + "/");
    ASSERT_EQ(8u, flares.m_vFlares.size());

    SFlareState& state = CLensFlare::State();
    state.m_nWidth = kSize;
    state.m_nHeight = kSize;
    state.m_vSunPixels = CVec(32.0f, 96.0f);
    state.m_vSunFractions = CVec(0.25f, 0.75f);

    // No glare, or a sun out of view: nothing at all.
    for (const auto& quiet : {std::make_pair(true, 0.0f), std::make_pair(false, 0.5f)}) {
        ResetState();
        state.m_bSunVisible = quiet.first;
        state.m_fGlare = quiet.second;
        flares.Draw();
        for (unsigned char value : ReadRgb())
            ASSERT_EQ(0, value);
    }

    ResetState();
    state.m_bSunVisible = true;
    state.m_fGlare = 0.5f;
    flares.Draw();
    const std::vector<unsigned char> pixels = ReadRgb();
    // The CPU's sum: the glare's half white, then each flare covering the
    // pixel adds its colour times its alpha times the glare.
    for (const auto& at : {std::make_pair(5, 5), std::make_pair(32, 96), std::make_pair(96, 32),
                           std::make_pair(120, 64)}) {
        float expected[3] = {0.5f, 0.5f, 0.5f};
        for (const SFlareElement* e = CFlareLayout::kTable; e->m_pFile[0] != '\0'; ++e) {
            const SFlareQuad q = CFlareLayout::Place(*e, 32.0f, 96.0f, kSize, kSize);
            if (at.first >= q.m_nLeft && at.first < q.m_nRight && at.second >= q.m_nBottom && at.second < q.m_nTop)
                for (int c = 0; c < 3; ++c)
                    expected[c] += e->m_fColour[c] * e->m_fColour[3] * 0.5f;
        }
        for (int c = 0; c < 3; ++c) {
            const float value = std::min(1.0f, expected[c]) * 255.0f;
            // A level of rounding for each blended layer.
            EXPECT_NEAR(value, Pixel(pixels, at.first, at.second)[c], 5.0f)
                << "pixel " << at.first << ", " << at.second << " channel " << c;
        }
    }

    // The sun sprite at its window place, the moon's darker and smaller.
    for (bool sun : {true, false}) {
        ResetState();
        flares.m_bSun = sun;
        flares.DrawSun();
        const std::vector<unsigned char> sprite = ReadRgb();
        // The moon's grey may pass through a texture compression's 565.
        EXPECT_NEAR(sun ? 255 : 128, Pixel(sprite, 32, 96)[0], 5);
        EXPECT_EQ(sun ? 255 : 0, Pixel(sprite, 32 + 14, 96)[0]);
        EXPECT_EQ(0, Pixel(sprite, 96, 32)[0]);
    }
}

TEST_F(SceneObjectsGLTest, ModelsLoadEmptyOrWithTheirLowDetail)
{
    CTestTempDir dir;
    CGm3Writer::WriteFile(dir / "full.gm3", CGm3Writer::WriteText({CGm3Writer::MakeGrid(4, 2, 10.0f)}));
    CGm3Writer::WriteFile(dir / "low.gm3", CGm3Writer::WriteText({CGm3Writer::MakeGrid(1, 1, 10.0f)}));
    const struct {
        const char* m_pFile;
        const char* m_pSaid;
        int m_nTriangles;
        float m_fMaxX;
    } cases[] = {
        {"full.gm3", "full.gm3, triangle count: 16\n", 16, 40.0f},
        {"missing.gm3", "missing.gm3, triangle count: 0\n", 0, 0.0f},
    };
    for (const auto& c : cases) {
        CAnimatedModel model("test");
        testing::internal::CaptureStderr();
        EXPECT_TRUE(model.Load(dir / c.m_pFile, false, 0)) << c.m_pFile;
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find(c.m_pSaid)) << c.m_pFile;
        EXPECT_NE(0u, model.m_nDisplayList) << c.m_pFile;
        EXPECT_EQ(c.m_nTriangles, model.m_nTriangleCount) << c.m_pFile;
        EXPECT_FLOAT_EQ(c.m_fMaxX, model.m_fMax[0]) << c.m_pFile;
    }

    // The low-detail file leaves the full model's count and bounds; the
    // switch picks the list a moving part draws.
    CAnimatedModel part("part");
    testing::internal::CaptureStderr();
    part.Load(dir / "full.gm3", false, 0);
    EXPECT_TRUE(part.Load(dir / "low.gm3", true, 0));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(0u, part.m_nLowDetailList);
    EXPECT_EQ(16, part.m_nTriangleCount);
    EXPECT_FLOAT_EQ(40.0f, part.m_fMax[0]);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    part.SetTrack(identity, 1);
    double lit[2] = {0.0, 0.0};
    for (int low = 0; low < 2; ++low) {
        ResetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0.0, 64.0, 0.0, 64.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        CAnimatedModel::s_bLowDetail = low == 1;
        part.Draw();
        for (unsigned char value : ReadRgb())
            lit[low] += value > 0 ? 1.0 : 0.0;
    }
    CAnimatedModel::s_bLowDetail = false;
    // 40 x 20 units against 10 x 10 of the same 64-unit view.
    EXPECT_NEAR(8.0, lit[0] / lit[1], 1.0);
    EXPECT_EQ(16, part.m_nDrawnTriangles);
}

TEST_F(SceneObjectsGLTest, UnderbrushCellStopsAt8500Units)
{
    CBrushField::Types().clear();
    CBrushField field;
    field.BuildBrushTypes();
    field.AddBrush(0.0f, 0.0f, 0.0f);
    field.BuildCells();
    CBrushCell* cell = nullptr;
    for (CBrushCell* c : field.m_vCells)
        if (!c->m_vBrushes.empty())
            cell = c;
    ASSERT_NE(nullptr, cell);
    for (const auto& c : {std::make_pair(8500.0f, 2), std::make_pair(8500.5f, 0)}) {
        cell->m_nDrawnTriangles = 0;
        cell->m_fDistance = c.first;
        cell->Draw();
        EXPECT_EQ(c.second, cell->m_nDrawnTriangles) << c.first;
    }
    CBrushField::Types().clear();
}

} // namespace
