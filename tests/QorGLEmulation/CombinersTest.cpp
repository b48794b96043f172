// Register combiners and nvparse on the headless context: the fourteen
// system lists compile, inside display lists too; each gives the colours the
// processor evaluation of its combiner equations gives; shadow lookups give
// hand-worked colours; a list called later draws what direct state draws.
#include "QorOpenGLExtensions.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "CombinerCpu.h"
#include "EmuTestSupport.h"
#include "NvParse.h"
#include "QorEmuHooks.h"
#include "TestGLContext.h"
#include "VertexProgramCpu.h"

namespace {

// One pixel or texel as RGBA bytes, the layout glReadPixels and glTexImage2D use here.
typedef std::array<GLubyte, 4> SBytes;

// Bytes to 0..1 floats, the form EvaluateCombiners takes: 128 becomes about 0.502.
SColour ToColour(const SBytes& b)
{
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

// What a draw needs: one 1x1 texel for each of units 0 to 3, the primary and secondary colours,
// and the fog settings. cubeOnUnit2 puts unit 2's texel on a cube map instead of the 2D texture.
struct SScene {
    SBytes textures[4];
    SBytes primary;
    SBytes secondary;
    bool fog = false;
    SBytes fogColour = {0, 0, 0, 255};
    float fogCoordinate = 0.0f; // linear fog from 0 to 10
    bool cubeOnUnit2 = false;
};

// Each test draws into a 16x16 context. There are five texture names: one 2D texture for each unit
// at indices 0 to 3, and the cube map at index 4.
class CombinersTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        // The combiner entry points must have loaded, or every later call would go through a null
        // pointer.
        ASSERT_NE(glCombinerInputNV, nullptr);
        ASSERT_NE(glCombinerStageParameterfvNV, nullptr);
        glGenTextures(5, m_textures);
        // Pending errors are drained, so each later glGetError check sees only what the test
        // itself caused.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        // Textures are deleted only when the context is valid, since TearDown also runs when SetUp
        // stopped early.
        if (m_ctx.IsValid())
            glDeleteTextures(5, m_textures);
    }

    // Each unit first gets its cube map disabled and 2D enabled. This way a cube map left on unit
    // 2 by an earlier scene does not carry over into this one.
    void Prepare(const SScene& scene)
    {
        for (int u = 0; u < 4; ++u) {
            glActiveTextureARB(GL_TEXTURE0_ARB + GLenum(u));
            glDisable(GL_TEXTURE_CUBE_MAP);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, m_textures[u]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, scene.textures[u].data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        if (scene.cubeOnUnit2) {
            glActiveTextureARB(GL_TEXTURE2_ARB);
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_TEXTURE_CUBE_MAP);
            glBindTexture(GL_TEXTURE_CUBE_MAP, m_textures[4]);
            // All six faces hold unit 2's texel, so the lookup direction cannot change the colour
            // sampled.
            for (GLenum face = 0; face < 6; ++face)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             scene.textures[2].data());
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        }
        // Unit 0 is left active, which the rest of the fixture assumes when it sets texture state.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        if (scene.fog) {
            SColour fog = ToColour(scene.fogColour);
            LinearFog(fog.data());
        } else {
            glDisable(GL_FOG);
        }
    }

    // Linear fog from the fog coordinate 0 to 10, switched on.
    static void LinearFog(const GLfloat colour[4])
    {
        // With GL_FOG_COORD as the source, the factor is (10 - coordinate) / 10 for the coordinate
        // given by FogCoordf. A coordinate of 4 gives 0.6, the same formula Inputs uses.
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 0);
        glFogf(GL_FOG_END, 10);
        glFogfv(GL_FOG_COLOR, colour);
        glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
        glEnable(GL_FOG);
    }

    // Unit 3 holds one texel of the given depth, compared with r through the
    // older shadow names: r at or in front of it is lit.
    static void DepthOnUnit3(float depth)
    {
        // Unit 3's colour texel is replaced by a depth texel. GL_TEXTURE_LEQUAL_R_SGIX lights a
        // fragment when r <= depth: with depth 0.5, r 0.3 is lit and r 0.7 is shadowed.
        glActiveTextureARB(GL_TEXTURE3_ARB);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_SGIX, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_SGIX, GL_TRUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_OPERATOR_SGIX, GL_TEXTURE_LEQUAL_R_SGIX);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }

    // A quad over the whole view in the given colour (perVertex runs inside
    // glBegin, before the corners); the pixel drawn at the centre.
    static SBytes DrawQuad(const SBytes& primary, const std::function<void()>& perVertex = {})
    {
        // With identity matrices the quad covers the whole view, and (8, 8) is the centre of the
        // 16x16 target.
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4ubv(primary.data());
        glBegin(GL_QUADS);
        // perVertex runs before the first corner, so the state it sets holds for all four corners.
        if (perVertex)
            perVertex();
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        SBytes pixel;
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    SBytes Draw(const SScene& scene)
    {
        // The secondary colour and fog coordinate are set before glBegin, so every vertex picks up
        // these current values.
        TestArb().SecondaryColor3f(scene.secondary[0] / 255.0f, scene.secondary[1] / 255.0f,
                                   scene.secondary[2] / 255.0f);
        TestArb().FogCoordf(scene.fogCoordinate);
        // Unit 2 gets a three-component coordinate, which serves as the lookup direction when unit
        // 2 holds a cube map. A 1x1 2D texture gives its one texel for any coordinate.
        return DrawQuad(scene.primary, [] { glMultiTexCoord3fARB(GL_TEXTURE2_ARB, 0.3f, 0.5f, 1.0f); });
    }

    // The same scene in the form EvaluateCombiners reads, so the card and the processor see the
    // same inputs.
    static SCombinerInputs Inputs(const SScene& scene)
    {
        SCombinerInputs in;
        for (int u = 0; u < 4; ++u)
            in.textures[u] = ToColour(scene.textures[u]);
        in.primary = ToColour(scene.primary);
        in.secondary = ToColour(scene.secondary);
        in.secondary[3] = 0; // the secondary colour has no alpha
        in.fogColour = ToColour(scene.fogColour);
        // No fog gives a factor of 1. Fog at coordinate 4 gives (10 - 4) / 10 = 0.6, matching
        // LinearFog's range.
        in.fogFactor = scene.fog ? (10.0f - scene.fogCoordinate) / 10.0f : 1.0f;
        return in;
    }

    // One step of 8-bit colour: the inputs arrive as bytes and the result is
    // rounded to a byte once more.
    static void ExpectNear(const SBytes& got, const SColour& expected, const std::string& what)
    {
        // The expected value is rounded to the nearest byte, and the result may be off by one from
        // it.
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(int(got[c]), int(expected[c] * 255.0f + 0.5f), 1) << what << " channel " << c;
    }
    static void ExpectNear(const SBytes& got, const SBytes& expected, const std::string& what)
    {
        ExpectNear(got, ToColour(expected), what);
    }

    CTestGLContext m_ctx{16, 16};
    GLuint m_textures[5] = {};
};

// The two digits before ".rc" pick the list's constant: "rc/list10.rc" gives "10", so 0.5. Lists
// up to 9 get 0.25, lists 10 and 11 get 0.5, and the others get 0.3.
float ListConstant(const std::string& name)
{
    int list = std::stoi(name.substr(name.size() - 5, 2));
    return list <= 9 ? 0.25f : list <= 11 ? 0.5f : 0.3f;
}

TEST_F(CombinersTest, EverySystemListCompilesIntoADisplayList)
{
    for (const std::string& name : ListEmuData("rc")) {
        std::string text = FormatCombinerText(ReadEmuData(name), ListConstant(name));
        GLuint list = glGenLists(1);
        // With GL_COMPILE, nvparse's combiner calls and the enable are recorded into the list, not
        // executed.
        glNewList(list, GL_COMPILE);
        nvparse(text.c_str());
        EXPECT_EQ(nvparse_errors()[0], nullptr) << name << ": " << nvparse_errors()[0];
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEndList();
        // The enable must not have taken effect during compiling; only glCallList may apply it.
        EXPECT_FALSE(glIsEnabled(GL_REGISTER_COMBINERS_NV)) << name << ": compiled, not executed";
        glCallList(list);
        EXPECT_TRUE(glIsEnabled(GL_REGISTER_COMBINERS_NV)) << name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
        // Disabled again so the next list starts with combiners off.
        glDisable(GL_REGISTER_COMBINERS_NV);
        glDeleteLists(list, 1);
    }
}

TEST_F(CombinersTest, EveryListGivesTheProcessorsColours)
{
    // Scene 0 is plain. Scene 1 puts unit 3 in shadow and fogs at coordinate 4 (factor 0.6). Scene
    // 2 adds texture 0 alpha 90, a partly lit unit 3 and a cube map on unit 2.
    SScene scenes[3];
    scenes[0] = {{{{200, 100, 50, 255}}, {{30, 160, 240, 128}}, {{90, 90, 200, 60}}, {{255, 255, 255, 255}}},
                 {{220, 180, 140, 200}}, {{40, 80, 120, 255}}};
    scenes[1] = scenes[0];
    scenes[1].textures[3] = {0, 0, 0, 255}; // in shadow
    scenes[1].fog = true;
    scenes[1].fogColour = {100, 150, 200, 255};
    scenes[1].fogCoordinate = 4.0f;
    scenes[2] = scenes[1];
    scenes[2].textures[0] = {255, 255, 255, 90};
    scenes[2].textures[3] = {128, 64, 32, 255};
    scenes[2].cubeOnUnit2 = true;
    for (const std::string& name : ListEmuData("rc")) {
        std::string text = FormatCombinerText(ReadEmuData(name), ListConstant(name));
        nvparse(text.c_str());
        ASSERT_EQ(nvparse_errors()[0], nullptr) << name;
        for (int k = 0; k < 3; ++k) {
            Prepare(scenes[k]);
            glEnable(GL_REGISTER_COMBINERS_NV);
            SBytes got = Draw(scenes[k]);
            glDisable(GL_REGISTER_COMBINERS_NV);
            // The reference is EvaluateCombiners run on the emulation's current combiner state, so
            // the drawn pixel is checked against the processor's result for the very state nvparse
            // produced.
            ExpectNear(got, EvaluateCombiners(*QorEmuCombinerState(), Inputs(scenes[k])),
                       name + " scene " + std::to_string(k));
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Equations the text does not use, on the processor and the card alike:
// dot products, mux, expand and half-bias mappings, scales and per-stage
// constants.
TEST_F(CombinersTest, OtherEquationsGiveTheProcessorsColours)
{
    const char* texts[] = {
        "!!RC1.0{ rgb { spare0 = expand(tex0) . expand(tex1); scale_by_one_half(); } }out.rgb = unsigned(spare0);"
        "out.a = col0.a;",
        "!!RC1.0{ rgb { spare0 = tex0 * tex1; spare1 = half_bias(col0) * -col1; } alpha { spare0 = tex2.b; } }"
        "{ rgb { discard = spare0; discard = spare1; col0 = mux(); scale_by_two(); } }"
        "out.rgb = col0 + spare1; out.a = spare0;",
        "!!RC1.0{ const0 = (0.2, 0.4, 0.6, 0.8); rgb { spare0 = const0 * tex0; } }"
        "{ const0 = (1, 0.5, 0, 1); rgb { spare1 = const0; discard = -expand(spare0); spare0 = sum(); "
        "bias_by_negative_one_half_scale_by_two(); } }"
        "final_product = spare0 * spare1; out.rgb = lerp(col0.a, final_product, unsigned_invert(tex3));"
        "out.a = unsigned_invert(tex1.b);",
    };
    // Primary alpha 90 and a non-white texture 3 give the lerp and the unsigned_invert in the
    // third text values between 0 and 1.
    SScene scene = {{{{200, 100, 50, 255}}, {{30, 160, 240, 128}}, {{90, 90, 200, 60}}, {{10, 60, 250, 255}}},
                    {{220, 180, 140, 90}}, {{40, 80, 120, 255}}};
    for (const char* text : texts) {
        nvparse(text);
        ASSERT_EQ(nvparse_errors()[0], nullptr) << text << ": " << nvparse_errors()[0];
        Prepare(scene);
        glEnable(GL_REGISTER_COMBINERS_NV);
        SBytes got = Draw(scene);
        glDisable(GL_REGISTER_COMBINERS_NV);
        ExpectNear(got, EvaluateCombiners(*QorEmuCombinerState(), Inputs(scene)), text);
    }
}

// List 1 with shadow darkness 0.25 on a real depth comparison: lit texels
// keep the texture times the colour, shadowed ones a quarter of it.
TEST_F(CombinersTest, ShadowComparisonGivesHandWorkedColours)
{
    // Lit, the result is texture 0 times primary: 204, 102 * 128 / 255 ≈ 51 and 51 * 128 / 255 ≈
    // 26. Shadowed, a quarter of that is about 51, 13 and 6.
    SScene scene = {{{{204, 102, 51, 255}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}},
                    {{255, 128, 128, 255}}, {{0, 0, 0, 0}}};
    Prepare(scene);
    // Depth 0.5 lies between the two r values tried below.
    DepthOnUnit3(0.5f);
    nvparse(FormatCombinerText(ReadEmuData("rc/list01.rc"), 0.25f).c_str());
    ASSERT_EQ(nvparse_errors()[0], nullptr);
    glEnable(GL_REGISTER_COMBINERS_NV);
    struct {
        float r;
        SBytes expected;
    } cases[] = {
        {0.3f, {{204, 51, 26, 255}}}, // in front of the stored depth: lit (spare0 clamps at 1)
        {0.7f, {{51, 13, 6, 255}}},   // behind it: shadowed, a quarter remains
    };
    for (const auto& c : cases) {
        float r = c.r;
        // r goes into unit 3's third coordinate with q = 1, the value compared against the stored
        // depth.
        SBytes got = DrawQuad(scene.primary, [r] { glMultiTexCoord4fARB(GL_TEXTURE3_ARB, 0.5f, 0.5f, r, 1.0f); });
        ExpectNear(got, c.expected, "r " + std::to_string(r));
    }
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CombinersTest, ListCalledLaterDrawsWhatDirectStateDraws)
{
    SScene scene = {{{{200, 100, 50, 255}}, {{30, 160, 240, 128}}, {{90, 90, 200, 60}}, {{255, 255, 255, 255}}},
                    {{220, 180, 140, 200}}, {{40, 80, 120, 255}}};
    Prepare(scene);
    const std::string water = ReadEmuData("rc/list10.rc");
    nvparse(FormatCombinerText(water, 0.5f).c_str());
    glEnable(GL_REGISTER_COMBINERS_NV);
    // Drawn from state set directly: this is what the called list must reproduce.
    SBytes direct = Draw(scene);
    glDisable(GL_REGISTER_COMBINERS_NV);

    // Two lists with the same text but different constants: 0.5 for the first and 0.0 for the
    // second.
    GLuint lists = glGenLists(2);
    for (GLuint i = 0; i < 2; ++i) {
        glNewList(lists + i, GL_COMPILE);
        nvparse(FormatCombinerText(water, i == 0 ? 0.5f : 0.0f).c_str());
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEndList();
    }
    // Other state in between, which the list must replace.
    nvparse(FormatCombinerText(ReadEmuData("rc/list09.rc"), 1.0f).c_str());
    // Drawn with list 9's state, which calling the first list must replace.
    SBytes other = Draw(scene);
    glCallList(lists);
    SBytes called = Draw(scene);
    ExpectNear(called, direct, "called list");
    // If list 9 drew the same pixel, the check before this one would prove nothing.
    EXPECT_NE(other, called);

    // glCallLists reaches the recorded state too; the second list has a
    // different constant, so it draws differently.
    GLubyte offsets[1] = {1};
    // Base plus offset 1 calls lists + 1. The base goes back to 0 so later glCallLists calls are
    // not shifted.
    glListBase(lists);
    glCallLists(1, GL_UNSIGNED_BYTE, offsets);
    glListBase(0);
    SBytes second = Draw(scene);
    EXPECT_NE(second, called);

    // A rebuilt list carries the new state; a deleted one no longer sets any.
    glDeleteLists(lists, 2);
    // The same list name is compiled again after its deletion and must carry the new state.
    glNewList(lists, GL_COMPILE);
    nvparse(FormatCombinerText(water, 0.5f).c_str());
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    glCallList(lists);
    SBytes rebuilt = Draw(scene);
    EXPECT_EQ(rebuilt, called);
    glDeleteLists(lists, 1);
    // Combiners are disabled first, so calling the deleted list shows whether it still enables
    // them.
    glDisable(GL_REGISTER_COMBINERS_NV);
    glCallList(lists);
    EXPECT_FALSE(glIsEnabled(GL_REGISTER_COMBINERS_NV));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Texture targets and fog enabled after the combiners are read from then on.
TEST_F(CombinersTest, LaterTargetAndFogChangesReachTheCombiners)
{
    // Unit 2 holds a red-brown 2D texel and the primary is white, so the texture result shows
    // unchanged.
    SScene scene = {{{{0, 0, 0, 255}}, {{0, 0, 0, 0}}, {{200, 100, 50, 255}}, {{0, 0, 0, 0}}},
                    {{255, 255, 255, 255}}, {{0, 0, 0, 0}}};
    Prepare(scene);
    // The cube map is bound and filled but not enabled, so unit 2 still samples its 2D texture in
    // the first case.
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_textures[4]);
    const GLubyte cube[4] = {20, 220, 120, 255};
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, cube);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    // With fog off the result is tex2 itself, as the first case expects; with fog on it mixes tex2
    // with the fog colour by the fog factor.
    nvparse("!!RC1.0 out.rgb = lerp(fog.a, tex2, fog); out.a = col0.a;");
    ASSERT_EQ(nvparse_errors()[0], nullptr);
    glEnable(GL_REGISTER_COMBINERS_NV);
    SScene fogged = scene;
    fogged.fog = true;
    fogged.fogColour = {0, 0, 255, 255};
    fogged.fogCoordinate = 5.0f;
    struct {
        const char* what;
        void (*change)();
        const SScene* scene;
        SBytes expected;
    } cases[] = {
        {"2D texture", [] {}, &scene, {{200, 100, 50, 255}}},
        {"cube map enabled later", [] {
             glActiveTextureARB(GL_TEXTURE2_ARB);
             glEnable(GL_TEXTURE_CUBE_MAP);
             glActiveTextureARB(GL_TEXTURE0_ARB);
         }, &scene, {{20, 220, 120, 255}}},
        {"unit switched off", [] {
             glActiveTextureARB(GL_TEXTURE2_ARB);
             glDisable(GL_TEXTURE_CUBE_MAP);
             glDisable(GL_TEXTURE_2D);
             glActiveTextureARB(GL_TEXTURE0_ARB);
         }, &scene, {{0, 0, 0, 255}}},
        {"fog enabled later: half of the way to blue", [] {
             const GLfloat blue[4] = {0, 0, 1, 1};
             // At coordinate 5 the factor is 0.5. Unit 2 is still off, so tex2 is black: 0.5 * 0 +
             // 0.5 * 255 ≈ 128 blue.
             LinearFog(blue);
         }, &fogged, {{0, 0, 128, 255}}},
    };
    // The changes build on one another in order, so the fog case still has unit 2 switched off.
    for (const auto& c : cases) {
        c.change();
        ExpectNear(Draw(*c.scene), c.expected, c.what);
    }
    glDisable(GL_FOG);
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The demonstration's pairing: the fog vertex program feeds the fog
// coordinate and the shadow coordinates, a combiner list called from a
// display list mixes texture, colour, shadow comparison and fog.
TEST_F(CombinersTest, FogProgramAndShadowListWorkTogether)
{
    SScene scene = {{{{200, 150, 100, 255}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}},
                    {{255, 200, 100, 255}}, {{0, 0, 0, 0}}};
    Prepare(scene);
    const float depth = 0.5f;
    DepthOnUnit3(depth);
    const GLfloat fogColour[4] = {0.2f, 0.4f, 0.8f, 1};
    LinearFog(fogColour);

    // The extra nvparse arguments load the vertex program text into the bound program id.
    std::string text = ReadEmuData("vp/scene_fog.vp");
    GLuint program = 0;
    glGenProgramsNV(1, &program);
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, program);
    nvparse(text.c_str(), 1, int(program));
    ASSERT_EQ(nvparse_errors()[0], nullptr);
    // Modelview is tracked into program constants 0 to 3 and projection into 4 to 7.
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.2, 0.2, -0.2, 0.2, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The quad sits 5 units in front of the eye, inside the frustum from 1 to 100.
    glTranslatef(0, 0, -5);

    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    nvparse(FormatCombinerText(ReadEmuData("rc/list02.rc"), 0.25f).c_str());
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();

    // The same program text runs on the processor to give the fog coordinate the card should have
    // used.
    CQorVertexProgramNV reference;
    ASSERT_TRUE(reference.Parse(text.c_str(), text.size()));
    SVertexProgramIO corner;
    float m[16];
    // GL matrices are column-major, so constant r gets row r of the modelview: m[r], m[4 + r], m[8
    // + r], m[12 + r].
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int r = 0; r < 4; ++r)
        corner.constants[r] = {m[r], m[4 + r], m[8 + r], m[12 + r]};
    // One corner of the quad. After the translation it lies at (1, 1, -5) in the eye.
    corner.attributes[0] = {1, 1, 0, 1};
    for (const float r : {0.3f, 0.7f}) {
        // Shadow coordinates (0.5, 0.5, r, 1) for every vertex.
        const float rows[4][4] = {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, r}, {0, 0, 0, 1}};
        for (int k = 0; k < 4; ++k) {
            // Constants 90 to 93 go both to the card and to the reference run.
            glProgramParameter4fvNV(GL_VERTEX_PROGRAM_NV, GLuint(90 + k), rows[k]);
            corner.constants[90 + k] = {rows[k][0], rows[k][1], rows[k][2], rows[k][3]};
        }
        SVertexProgramIO io = corner;
        RunVertexProgram(reference, io);
        // The list sets the combiner state and enables it before the vertex program is switched on
        // for the draw.
        glCallList(list);
        glEnable(GL_VERTEX_PROGRAM_NV);
        SBytes got = DrawQuad(scene.primary);
        glDisable(GL_VERTEX_PROGRAM_NV);

        SCombinerInputs in = Inputs(scene);
        // Lit by the same rule as GL_TEXTURE_LEQUAL_R_SGIX, r <= depth.
        float lit = r <= depth ? 1.0f : 0.0f;
        in.textures[3] = {lit, lit, lit, 1};
        in.fogColour = {fogColour[0], fogColour[1], fogColour[2], 1};
        // Every corner lies at the same distance, so the fog coordinate is flat.
        in.fogFactor = (10.0f - io.outputs[CQorVertexProgramNV::FOGC][0]) / 10.0f;
        // The corner's distance is sqrt(1 + 1 + 25) = sqrt(27) ≈ 5.196, so the factor is about
        // 0.480.
        ASSERT_NEAR(in.fogFactor, 1.0f - std::sqrt(27.0f) / 10.0f, 1e-5);
        ExpectNear(got, EvaluateCombiners(*QorEmuCombinerState(), in), "shadow r " + std::to_string(r));
    }
    glDisable(GL_REGISTER_COMBINERS_NV);
    glDisable(GL_FOG);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A list recompiled to call itself (or lists that call each other) nests
// only as deep as the driver would go, instead of replaying for ever.
TEST_F(CombinersTest, ListThatCallsItselfStopsAtTheNestingLimit)
{
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    // Compiled a second time, the list now disables combiners and then records a call to itself.
    glNewList(list, GL_COMPILE);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    glEndList();
    glEnable(GL_REGISTER_COMBINERS_NV);
    // Each nested call disables again, so the result is disabled, with no error, once nesting
    // stops.
    glCallList(list);
    EXPECT_FALSE(glIsEnabled(GL_REGISTER_COMBINERS_NV));
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CombinersTest, EntryPointsRefuseWhatTheRulesForbid)
{
    struct {
        const char* what;
        void (*call)();
        GLenum error;
    } cases[] = {
        {"stage 8", [] { glCombinerInputNV(GL_COMBINER0_NV + 8, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_ENUM},
        {"variable E in a stage", [] { glCombinerInputNV(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_E_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_ENUM},
        {"blue in rgb", [] { glCombinerInputNV(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_BLUE); }, GL_INVALID_OPERATION},
        {"rgb in alpha", [] { glCombinerInputNV(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_OPERATION},
        {"dot in alpha", [] { glCombinerOutputNV(GL_COMBINER0_NV, GL_ALPHA, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_TRUE, GL_FALSE, GL_FALSE); }, GL_INVALID_VALUE},
        {"same output twice", [] { glCombinerOutputNV(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_SPARE0_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE); }, GL_INVALID_OPERATION},
        {"bias with scale four", [] { glCombinerOutputNV(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_SCALE_BY_FOUR_NV, GL_BIAS_BY_NEGATIVE_ONE_HALF_NV, GL_FALSE, GL_FALSE, GL_FALSE); }, GL_INVALID_OPERATION},
        {"signed final input", [] { glFinalCombinerInputNV(GL_VARIABLE_A_NV, GL_ZERO, GL_SIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_ENUM},
        {"rgb for G", [] { glFinalCombinerInputNV(GL_VARIABLE_G_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_OPERATION},
        {"product into E", [] { glFinalCombinerInputNV(GL_VARIABLE_E_NV, GL_E_TIMES_F_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB); }, GL_INVALID_OPERATION},
        {"nine stages", [] { glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, 9); }, GL_INVALID_VALUE},
        {"unknown parameter", [] { glCombinerParameteriNV(GL_FOG, 1); }, GL_INVALID_ENUM},
    };
    // Each refused call must raise exactly its error, and the second glGetError must find nothing
    // left.
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(glGetError(), c.error) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
    // Three stages make combiner 2 valid for the read-backs below.
    glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, 3);
    glCombinerInputNV(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_SPARE1_NV, GL_EXPAND_NEGATE_NV, GL_BLUE);
    GLint value = 0;
    glGetCombinerInputParameterivNV(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_COMBINER_MAPPING_NV, &value);
    EXPECT_EQ(value, GL_EXPAND_NEGATE_NV);
    glGetCombinerInputParameterivNV(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_COMBINER_COMPONENT_USAGE_NV, &value);
    EXPECT_EQ(value, GL_BLUE);
    GLfloat mapping = 0;
    glGetCombinerInputParameterfvNV(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_COMBINER_MAPPING_NV, &mapping);
    // The float query gives the enum's value as a float.
    EXPECT_EQ(mapping, GLfloat(GL_EXPAND_NEGATE_NV));
    // A refused query leaves the caller's value alone, in either number type.
    struct {
        const char* what;
        void (*query)(GLfloat*);
    } refused[] = {
        {"input", [](GLfloat* v) { glGetCombinerInputParameterfvNV(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_FOG, v); }},
        {"input of stage 8", [](GLfloat* v) { glGetCombinerInputParameterfvNV(GL_COMBINER0_NV + 8, GL_RGB, GL_VARIABLE_A_NV, GL_COMBINER_INPUT_NV, v); }},
        {"output", [](GLfloat* v) { glGetCombinerOutputParameterfvNV(GL_COMBINER0_NV, GL_RGB, GL_FOG, v); }},
        {"final input", [](GLfloat* v) { glGetFinalCombinerInputParameterfvNV(GL_VARIABLE_A_NV, GL_FOG, v); }},
    };
    for (const auto& r : refused) {
        // 99 is a value the refused query must not overwrite.
        GLfloat kept = 99;
        r.query(&kept);
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM)) << r.what;
        EXPECT_EQ(kept, 99.0f) << r.what;
    }
    // The vendor enables never reach the driver.
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    // The enable is kept by the emulation, so querying it reports it set.
    EXPECT_TRUE(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV));
    glDisable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CombinersTest, NvparseReportsBadTextsAndLoadsVertexPrograms)
{
    nvparse("!!RC1.0 { rgb { spare0 = tex9; } }");
    ASSERT_NE(nvparse_errors()[0], nullptr);
    EXPECT_EQ(std::string(nvparse_errors()[0]).rfind("line 1: ", 0), 0u) << nvparse_errors()[0];
    nvparse("!!XX1.0");
    EXPECT_NE(nvparse_errors()[0], nullptr);
    // A null text is reported as an error too.
    nvparse(nullptr);
    EXPECT_NE(nvparse_errors()[0], nullptr);

    GLuint id = 0;
    glGenProgramsNV(1, &id);
    std::string vp = ReadEmuData("vp/branch0.vp");
    // With the extra arguments, a vertex program text loads into program id, which then exists.
    nvparse(vp.c_str(), 1, int(id));
    EXPECT_EQ(nvparse_errors()[0], nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(glIsProgramNV(id));
    nvparse("!!VP1.0\nMOV R0, v[0];\nEND", 1, int(id));
    ASSERT_NE(nvparse_errors()[0], nullptr);
    EXPECT_EQ(std::string(nvparse_errors()[0]).rfind("line 3: ", 0), 0u) << nvparse_errors()[0];
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
}

} // namespace
