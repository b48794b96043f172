// Texture targets and fog switched inside a display list reach the emulated
// combiners where the list switches them: the scenery's model lists turn
// their units on after the ground's combiner list has been called.
#include "QorOpenGLExtensions.h"

#include <array>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "EmuTestSupport.h"
#include "NvParse.h"
#include "TestGLContext.h"

namespace {

typedef std::array<GLubyte, 4> SBytes;

// Unit 0 grey, unit 1 orange; combiner list 3 with const0 0.25 gives
// tex1 * min(1, tex0 + 0.25) * col0, so each unit shows in the result.
const SBytes kUnit0 = {128, 128, 128, 255};
const SBytes kUnit1 = {255, 200, 100, 255};
const float kConst0 = 0.25f;

class CombinerListSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        ASSERT_NE(glCombinerInputNV, nullptr);
        glGenTextures(2, m_textures);
        const SBytes* texels[2] = {&kUnit0, &kUnit1};
        for (int u = 0; u < 2; ++u) {
            glActiveTextureARB(GL_TEXTURE0_ARB + GLenum(u));
            glBindTexture(GL_TEXTURE_2D, m_textures[u]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels[u]->data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glDisable(GL_TEXTURE_2D);
        }
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glDisable(GL_FOG);
        m_combinerList = glGenLists(1);
        glNewList(m_combinerList, GL_COMPILE);
        nvparse(FormatCombinerText(ReadEmuData("rc/list03.rc"), kConst0).c_str());
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEndList();
        ASSERT_EQ(nvparse_errors()[0], nullptr);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        if (!m_ctx.IsValid())
            return;
        glDisable(GL_REGISTER_COMBINERS_NV);
        glDeleteLists(m_combinerList, 1);
        glDeleteTextures(2, m_textures);
    }

    static void SetUnit(GLenum unit, GLenum cap, bool on)
    {
        glActiveTextureARB(unit);
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }

    // A white quad over the whole view; the pixel at the centre.
    static void Quad()
    {
        glColor4ub(255, 255, 255, 255);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }
    static SBytes Centre()
    {
        SBytes pixel;
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // Compiles body into a list (draws inside it when it says so).
    GLuint Compile(const std::function<void()>& body, GLenum mode = GL_COMPILE)
    {
        GLuint list = glGenLists(1);
        glNewList(list, mode);
        body();
        glEndList();
        return list;
    }

    static void ExpectRgbNear(const SBytes& got, const SBytes& expected, const std::string& what)
    {
        // One byte of rounding in each of the two products.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int(got[c]), int(expected[c]), 2) << what << " channel " << c;
    }

    CTestGLContext m_ctx{16, 16};
    GLuint m_textures[2] = {};
    GLuint m_combinerList = 0;
};

// tex1 * min(1, tex0 + 0.25) with white vertex colour, in bytes.
SBytes Mixed(bool unit0, bool unit1)
{
    float grey = (unit0 ? kUnit0[0] / 255.0f : 0.0f) + kConst0;
    SBytes out = {0, 0, 0, 255};
    for (int c = 0; c < 3; ++c)
        out[c] = unit1 ? GLubyte(kUnit1[c] * grey + 0.5f) : 0;
    return out;
}

TEST_F(CombinerListSwitchTest, UnitsSwitchedInsideAListAreSeenWhereTheListDraws)
{
    struct SCase {
        const char* what;
        bool drawInList;
        GLenum mode;
        SBytes expected;
    };
    const SCase cases[] = {
        {"list switches units 0 and 1 and draws", true, GL_COMPILE, Mixed(true, true)},
        {"list switches units 0 and 1, caller draws", false, GL_COMPILE, Mixed(true, true)},
        {"compiled and executed at once", true, GL_COMPILE_AND_EXECUTE, Mixed(true, true)},
    };
    for (const SCase& c : cases) {
        SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, false);
        SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, false);
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(m_combinerList);
        GLuint list = Compile([&] {
            SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, true);
            SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, true);
            if (c.drawInList)
                Quad();
        }, c.mode);
        if (c.mode == GL_COMPILE_AND_EXECUTE)
            ExpectRgbNear(Centre(), c.expected, std::string(c.what) + " (while compiling)");
        // Units off again, combiners on, then the list replayed.
        SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, false);
        SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, false);
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(m_combinerList);
        glCallList(list);
        if (!c.drawInList)
            Quad();
        ExpectRgbNear(Centre(), c.expected, c.what);
        // The driver's own state follows the list too.
        glActiveTextureARB(GL_TEXTURE1_ARB);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glDeleteLists(list, 1);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Switches in order inside one list: each draw sees the units of its moment,
// and a list called from a list replays its switches as well.
TEST_F(CombinerListSwitchTest, EachDrawInsideAListSeesTheUnitsOfItsMoment)
{
    GLuint inner = Compile([] { SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, false); });
    glViewport(0, 0, 8, 16);
    GLuint list = Compile([&] {
        SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, true);
        SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, true);
        Quad(); // left half: both units
        glViewport(8, 0, 8, 16);
        glCallList(inner);
        Quad(); // right half: unit 1 alone
    });
    glViewport(0, 0, 16, 16);
    SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, false);
    SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, false);
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(m_combinerList);
    glViewport(0, 0, 8, 16);
    glCallList(list);
    SBytes left, right;
    glReadPixels(3, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left.data());
    glReadPixels(12, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right.data());
    glViewport(0, 0, 16, 16);
    ExpectRgbNear(left, Mixed(true, true), "both units");
    ExpectRgbNear(right, Mixed(false, true), "unit 0 switched off by the called list");

    // Switching unit 1 off inside a list leaves nothing for the final product.
    GLuint off = Compile([] { SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, false); });
    glCallList(off);
    glClear(GL_COLOR_BUFFER_BIT);
    Quad();
    ExpectRgbNear(Centre(), Mixed(false, false), "unit 1 switched off");
    glDeleteLists(off, 1);
    glDeleteLists(list, 1);
    glDeleteLists(inner, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Fog switched on inside a list reaches the combiners' lerp with fog.
TEST_F(CombinerListSwitchTest, FogSwitchedInsideAListIsSeen)
{
    const GLfloat blue[4] = {0, 0, 1, 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 10);
    glFogfv(GL_FOG_COLOR, blue);
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    TestArb().FogCoordf(5.0f);
    SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, true);
    SetUnit(GL_TEXTURE1_ARB, GL_TEXTURE_2D, true);
    glCallList(m_combinerList);
    GLuint list = Compile([] { glEnable(GL_FOG); });
    glCallList(list);
    glClear(GL_COLOR_BUFFER_BIT);
    Quad();
    // Half way from the mixed colour to blue.
    SBytes mixed = Mixed(true, true);
    SBytes expected = {GLubyte(mixed[0] / 2.0f + 0.5f), GLubyte(mixed[1] / 2.0f + 0.5f),
                       GLubyte((mixed[2] + 255) / 2.0f + 0.5f), 255};
    ExpectRgbNear(Centre(), expected, "fog from the list");
    glDisable(GL_FOG);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Without combiners a list's texture switches act as plain driver state.
TEST_F(CombinerListSwitchTest, ListSwitchesWithoutCombinersStayPlainTexturing)
{
    glDisable(GL_REGISTER_COMBINERS_NV);
    SetUnit(GL_TEXTURE0_ARB, GL_TEXTURE_2D, false);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    GLuint list = Compile([] { glEnable(GL_TEXTURE_2D); });
    glCallList(list);
    glClear(GL_COLOR_BUFFER_BIT);
    Quad();
    ExpectRgbNear(Centre(), kUnit0, "unit 0 replaces the colour");
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The context's marker list, numbered far above what glGenLists hands out;
// 0 when there is none.
GLuint FindMarkerList()
{
    for (GLuint n = 0xC0000000u; n < 0xC0010000u; ++n)
        if (glIsList(n))
            return n;
    return 0;
}

// glDeleteLists of the driver itself, unseen by the emulation.
void DriverDeleteLists(GLuint list, GLsizei range)
{
    typedef void (*PFNDELETELISTS)(GLuint, GLsizei);
    static PFNDELETELISTS driver = reinterpret_cast<PFNDELETELISTS>(dlsym(RTLD_DEFAULT, "glDeleteLists"));
    ASSERT_NE(driver, nullptr);
    driver(list, range);
}

// A context made at a destroyed one's address finds the old record, whose
// marker list this context does not have; the marker deleted behind the
// emulation's back stands for that. A list compiled from then on keeps the
// switches it records and everything after them.
TEST_F(CombinerListSwitchTest, ListBegunOverAStaleRecordKeepsItsSwitches)
{
    GLuint marker = FindMarkerList();
    ASSERT_NE(marker, 0u);
    DriverDeleteLists(marker, 1);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    GLuint list = Compile([] {
        glPushAttrib(GL_ENABLE_BIT);
        glEnable(GL_TEXTURE_2D); // recorded: the list is cut here
        glEnable(GL_BLEND);
        glPopAttrib();
        glEnable(GL_CULL_FACE);
    });
    glCallList(list);
    GLint depth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_CULL_FACE);
    // The context is marked again, so a later replacement is seen too.
    EXPECT_NE(FindMarkerList(), 0u);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
