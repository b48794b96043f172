// The smaller emulated extensions on the headless context: how they are
// reported, vertex array range against plain arrays, fences, occlusion
// queries, vertex weights and the older shadow names.
#include "QorOpenGLExtensions.h"

#include <EGL/egl.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "EmuTestSupport.h"
#include "TestGLContext.h"

namespace {

// Each test runs on its own 64 x 64 context, created by the member below, with the emulated
// extensions loaded in SetUp.
class VendorExtensionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        // Errors left over from making the context or loading the extensions are drained, so each
        // test's first glGetError sees only its own errors.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // The buffer holds width * height * 4 RGBA bytes, 64 * 64 * 4 = 16384 here; the casts to
    // size_t come before the multiply.
    std::vector<GLubyte> ReadFrame()
    {
        std::vector<GLubyte> pixels(size_t(m_ctx.GetWidth()) * size_t(m_ctx.GetHeight()) * 4);
        glReadPixels(0, 0, m_ctx.GetWidth(), m_ctx.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Being a member, the context exists before SetUp runs; tests that make another context
    // current make this one current again before they return.
    CTestGLContext m_ctx{64, 64};
};

// Padding both the list and the name with spaces makes only whole names match. For "GL_NV_fence"
// in "GL_NV_fence_x GL_A" the padded list " GL_NV_fence_x GL_A " holds no " GL_NV_fence ", so the
// result is false; the first and last names still match.
bool ListHas(const char* list, const char* name)
{
    std::string padded = std::string(" ") + list + " ";
    return padded.find(std::string(" ") + name + " ") != std::string::npos;
}

TEST_F(VendorExtensionsTest, EmulatedNamesAreReportedWhereProgramsLook)
{
    const char* names[] = {"GL_NV_vertex_program", "GL_NV_vertex_array_range", "GL_NV_vertex_array_range2",
                           "GL_NV_fence", "GL_NV_occlusion_query", "GL_EXT_vertex_weighting",
                           "GL_SGIX_shadow", "GL_SGIX_depth_texture"};
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(list, nullptr);
    for (const char* name : names) {
        EXPECT_TRUE(ListHas(list, name)) << name;
        // Each emulated name must be reported in three places: the GL_EXTENSIONS string,
        // QorUCheckExtension, and the list from QorUProvidedExtensionString.
        EXPECT_TRUE(QorUCheckExtension(name)) << name;
        EXPECT_TRUE(ListHas(QorUProvidedExtensionString(), name)) << name;
    }
    // The driver's own names are still there, once.
    EXPECT_TRUE(ListHas(list, "GL_ARB_multitexture"));
    // find and rfind return the same position only when the name occurs once; the line above has
    // already shown that it occurs.
    EXPECT_EQ(std::string(list).find("GL_ARB_multitexture"), std::string(list).rfind("GL_ARB_multitexture"));
}

TEST_F(VendorExtensionsTest, LoadersFillEntryPointsOnlyWhileAContextIsCurrent)
{
    struct {
        const char* what;
        bool (*load)();
        // The address of the loader's function pointer variable, read through void* const* to see
        // its current value.
        const void* entry;
    } cases[] = {
        {"vertex program", QorULoadNVVertexProgram, &glLoadProgramNV},
        {"array range", QorULoadNVVertexArrayRange, &glVertexArrayRangeNV},
        {"fence", QorULoadNVFence, &glSetFenceNV},
        {"occlusion", QorULoadNVOcclusionQuery, &glGetOcclusionQueryuivNV},
        {"weighting", QorULoadVertexWeightingExt, &glVertexWeightfEXT},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.load()) << c.what;
        EXPECT_NE(*static_cast<void* const*>(c.entry), nullptr) << c.what;
    }
    // With no context current, each loader must return false and reset its pointer to null, and
    // the provided extension list must be empty.
    m_ctx.ReleaseCurrent();
    for (const auto& c : cases) {
        EXPECT_FALSE(c.load()) << c.what;
        EXPECT_EQ(*static_cast<void* const*>(c.entry), nullptr) << c.what;
    }
    EXPECT_EQ(QorUProvidedExtensionString(), std::string());
    // The fixture's context is made current again for the rest of the run.
    ASSERT_TRUE(m_ctx.MakeCurrent());
}

// Emulated errors left unread in a destroyed context do not reach a new
// context made at the same place, and deleting the program's lists keeps the
// state.
TEST_F(VendorExtensionsTest, StateOfADestroyedContextDoesNotLeak)
{
    // Four lists are made, then names 1 to 1000 are deleted, which covers them; the emulated error
    // raised next must outlive that deletion.
    glGenLists(4);
    glDeleteLists(1, 1000);
    // Binding an NV program to the fragment program target raises the emulated GL_INVALID_ENUM.
    glBindProgramNV(GL_FRAGMENT_PROGRAM_ARB, 1); // an emulated error, kept
    {
        // The second context is current once constructed, so the fence call goes to it; GL_NONE as
        // a fence condition is refused with GL_INVALID_ENUM, as the fence test checks.
        CTestGLContext other(8, 8);
        ASSERT_TRUE(other.IsValid());
        glSetFenceNV(1, GL_NONE); // queued in the other context
    }
    ASSERT_TRUE(m_ctx.MakeCurrent());
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM)) << "the error of this context survives";
    // Exactly one error comes back: this context's own, and not the one queued in the destroyed
    // context.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A fresh context, possibly where the other one was: nothing queued.
    for (int i = 0; i < 3; ++i) {
        {
            // Each round loads the extensions on a short-lived context and queues an error there;
            // the context made right after it must report none.
            CTestGLContext gone(8, 8);
            ASSERT_TRUE(gone.IsValid());
            QorULoadAllExt(false);
            glSetFenceNV(1, GL_NONE);
        }
        CTestGLContext fresh(8, 8);
        ASSERT_TRUE(fresh.IsValid());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "round " << i;
    }
    ASSERT_TRUE(m_ctx.MakeCurrent());
}

// A context made where a destroyed one was starts with nothing queued,
// whether or not the destroyed one was ever checked by a loader, and even when
// the new one makes its own lists first. Where a new context lands is up to
// the driver: a round whose context lands elsewhere checks nothing new.
TEST_F(VendorExtensionsTest, ContextAtTheAddressOfADestroyedOneStartsFresh)
{
    struct {
        const char* what;
        bool loaded; // the destroyed context was checked by a loader
        bool ownList; // the new context makes a list before glGetError
    } cases[] = {
        {"never loaded", false, false},
        {"never loaded, own list", false, true},
        {"loaded", true, false},
        {"loaded, own list", true, true},
    };
    // Counts the cases in which the new context took the handle of the destroyed one; the break
    // after each such round caps it at four, one per case.
    int reused = 0;
    for (const auto& c : cases) {
        for (int round = 0; round < 8; ++round) {
            void* gone = nullptr;
            {
                CTestGLContext old(8, 8);
                ASSERT_TRUE(old.IsValid()) << c.what;
                // The handle of the context that the constructor made current.
                gone = eglGetCurrentContext();
                if (c.loaded)
                    QorULoadAllExt(false);
                glBindProgramNV(GL_FRAGMENT_PROGRAM_ARB, 1); // an emulated GL_INVALID_ENUM
            }
            CTestGLContext fresh(8, 8);
            ASSERT_TRUE(fresh.IsValid()) << c.what;
            // A new context with a different handle cannot show leaked state, so the round is
            // tried again, up to eight times.
            if (eglGetCurrentContext() != gone)
                continue;
            ++reused;
            // The list is made and ended before glGetError, so the list calls must not bring back
            // the destroyed context's error.
            if (c.ownList) {
                GLuint list = glGenLists(1);
                glNewList(list, GL_COMPILE);
                glEndList();
            }
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what << ", round " << round;
            break;
        }
    }
    ASSERT_TRUE(m_ctx.MakeCurrent());
    // A count of 0 in the report means no case met a reused handle, so nothing was checked.
    RecordProperty("roundsAtTheSameAddress", reused);
}

// Quads in the interleaved layout of the leaf sets: colour word, s, t, x, y, z.
struct SLeafVertex {
    // Four colour bytes and five floats make 24 bytes per vertex, used as the stride for all three
    // arrays.
    GLubyte colour[4];
    float s, t, x, y, z;
};

// The three pointers all point into the one interleaved array, each stepping sizeof(SLeafVertex);
// both draws below pass the same memory, so they read the same data.
void SetLeafArrays(const SLeafVertex* v)
{
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(SLeafVertex), v->colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(SLeafVertex), &v->s);
    glVertexPointer(3, GL_FLOAT, sizeof(SLeafVertex), &v->x);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

TEST_F(VendorExtensionsTest, ArrayRangeDrawsWhatPlainArraysDraw)
{
    std::vector<SLeafVertex> memory(8);
    const float corners[4][2] = {{-1, -1}, {0, -1}, {0, 0.5f}, {-1, 0.5f}};
    for (int k = 0; k < 8; ++k) {
        // Vertices 0 to 3 form a quad at x -1..0, y -1..0.5. Vertices 4 to 7 are moved right by
        // 0.8 and up by 0.2, to x -0.2..0.8, y -0.8..0.7, and are drawn over the first quad where
        // the two overlap. Red is 60 * (k % 4) (0, 60, 120, 180 at the corners); green is 200 for
        // the first quad and 40 for the second.
        float dx = k < 4 ? 0.0f : 0.8f;
        memory[size_t(k)] = {{GLubyte(60 * (k % 4)), GLubyte(k < 4 ? 200 : 40), 90, 255},
                             0, 0, corners[k % 4][0] + dx, corners[k % 4][1] + 0.2f * float(k / 4), 0};
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SetLeafArrays(memory.data());
    glDrawArrays(GL_QUADS, 0, 8);
    std::vector<GLubyte> plain = ReadFrame();

    glClear(GL_COLOR_BUFFER_BIT);
    // The range spans all eight vertices, 8 * 24 = 192 bytes, the same memory SetLeafArrays then
    // points into.
    glVertexArrayRangeNV(GLsizei(memory.size() * sizeof(SLeafVertex)), memory.data());
    glEnableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY_RANGE_NV));
    SetLeafArrays(memory.data());
    glDrawArrays(GL_QUADS, 0, 8);
    glFlushVertexArrayRangeNV();
    glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY_RANGE_NV));
    std::vector<GLubyte> ranged = ReadFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); // the vendor enum never reached the driver
    ASSERT_EQ(plain.size(), ranged.size());
    size_t lit = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Each byte may differ by at most 1 between the two frames.
        EXPECT_NEAR(int(plain[i]), int(ranged[i]), 1) << "byte " << i;
        // Green is 0 after the clear and 200 or 40 wherever a quad landed, so lit counts covered
        // pixels; the first quad alone covers 32 x 48 = 1536, and more than 100 shows that both
        // draws hit something.
        lit += plain[i] != 0 && i % 4 == 1;
    }
    EXPECT_GT(lit, 100u);
}

TEST_F(VendorExtensionsTest, FencesCompleteAndRefuseUnsetNames)
{
    GLuint fences[2] = {0, 0};
    glGenFencesNV(2, fences);
    EXPECT_NE(fences[0], fences[1]);
    // Names from glGenFencesNV are not yet fences until glSetFenceNV sets them.
    EXPECT_FALSE(glIsFenceNV(fences[0]));
    glTestFenceNV(fences[0]);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    glSetFenceNV(fences[0], GL_NONE);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));

    glClear(GL_COLOR_BUFFER_BIT);
    // The glClear before this gives the fence earlier work to wait on.
    glSetFenceNV(fences[0], GL_ALL_COMPLETED_NV);
    EXPECT_TRUE(glIsFenceNV(fences[0]));
    GLint condition = 0;
    glGetFenceivNV(fences[0], GL_FENCE_CONDITION_NV, &condition);
    EXPECT_EQ(condition, GL_ALL_COMPLETED_NV);
    int polls = 0;
    // Polling stops after 100000 tries, so a fence that never completes fails the test rather than
    // hanging it.
    while (!glTestFenceNV(fences[0]) && polls < 100000)
        ++polls;
    EXPECT_LT(polls, 100000);
    glSetFenceNV(fences[1], GL_ALL_COMPLETED_NV);
    // glFinishFenceNV waits for completion, so the status reads GL_TRUE without any polling.
    glFinishFenceNV(fences[1]);
    GLint status = 0;
    glGetFenceivNV(fences[1], GL_FENCE_STATUS_NV, &status);
    EXPECT_EQ(status, GL_TRUE);
    glDeleteFencesNV(2, fences);
    EXPECT_FALSE(glIsFenceNV(fences[1]));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VendorExtensionsTest, OcclusionQueriesCountVisiblePixels)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // On the 64 x 64 context this ortho projection maps one unit to one pixel.
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A nearer square (eye z 0.5 lies in front of 0 here) hides x below 20.
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 0.5f);
    glVertex3f(20, 0, 0.5f);
    glVertex3f(20, 64, 0.5f);
    glVertex3f(0, 64, 0.5f);
    glEnd();
    GLuint queries[2] = {0, 0};
    glGenOcclusionQueriesNV(2, queries);
    GLuint pixels = 99;
    // Reading a query that was never begun raises GL_INVALID_OPERATION and sets the count to 0,
    // overwriting the 99 placed there.
    glGetOcclusionQueryuivNV(queries[1], GL_PIXEL_COUNT_NV, &pixels);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)); // never begun
    EXPECT_EQ(pixels, 0u);
    struct {
        float left, right;
        GLuint expected;
    } cases[] = {{30, 40, 10 * 16}, {10, 30, 10 * 16}, {0, 20, 0}};
    for (const auto& c : cases) {
        glBeginOcclusionQueryNV(queries[0]);
        glBegin(GL_QUADS);
        glVertex3f(c.left, 8, 0);
        glVertex3f(c.right, 8, 0);
        glVertex3f(c.right, 24, 0);
        glVertex3f(c.left, 24, 0);
        glEnd();
        glEndOcclusionQueryNV();
        glGetOcclusionQueryuivNV(queries[0], GL_PIXEL_COUNT_NV, &pixels);
        EXPECT_EQ(pixels, c.expected) << c.left << " to " << c.right;
        GLint available = 0;
        glGetOcclusionQueryivNV(queries[0], GL_PIXEL_COUNT_AVAILABLE_NV, &available);
        EXPECT_EQ(available, GL_TRUE);
    }
    EXPECT_TRUE(glIsOcclusionQueryNV(queries[0]));
    glDeleteOcclusionQueriesNV(2, queries);
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VendorExtensionsTest, VertexWeightReachesTheWeightRegisterOfPrograms)
{
    // The program copies the weight register to the colour output; the header is followed directly
    // by the first instruction, with no whitespace.
    const char* text = "!!VP1.0MOV o[HPOS],v[OPOS];MOV o[COL0],v[WGHT];END";
    GLuint id = 0;
    glGenProgramsNV(1, &id);
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, id);
    glLoadProgramNV(GL_VERTEX_PROGRAM_NV, id, GLsizei(strlen(text)), reinterpret_cast<const GLubyte*>(text));
    GLfloat out[16];
    // GL_3D_COLOR feedback for one point is a token, x, y and z, then r, g, b and a, 8 floats in
    // all: out[4..7] hold the colour, and glRenderMode returns 8.
    glFeedbackBuffer(16, GL_3D_COLOR, out);
    glRenderMode(GL_FEEDBACK);
    glEnable(GL_VERTEX_PROGRAM_NV);
    glBegin(GL_POINTS);
    glVertexWeightfEXT(0.375f);
    glVertex2f(0, 0);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_NV);
    ASSERT_EQ(glRenderMode(GL_RENDER), 8);
    EXPECT_FLOAT_EQ(out[4], 0.375f); // (w, 0, 0, 1)
    EXPECT_FLOAT_EQ(out[5], 0.0f);
    EXPECT_FLOAT_EQ(out[7], 1.0f);
    // Enabling and disabling vertex weighting must work through glIsEnabled and raise no error.
    glEnable(GL_VERTEX_WEIGHTING_EXT);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_WEIGHTING_EXT));
    glDisable(GL_VERTEX_WEIGHTING_EXT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VendorExtensionsTest, OlderShadowNamesSetTheDepthComparison)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_SGIX, 4, 4, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // Turning the SGIX comparison on sets COMPARE_MODE to GL_COMPARE_R_TO_TEXTURE, and
    // GL_TEXTURE_GEQUAL_R_SGIX sets COMPARE_FUNC to GL_GEQUAL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_SGIX, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_OPERATOR_SGIX, GL_TEXTURE_GEQUAL_R_SGIX);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint mode = 0, func = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &func);
    EXPECT_EQ(mode, GL_COMPARE_R_TO_TEXTURE);
    EXPECT_EQ(func, GL_GEQUAL);
    // The float setter is covered too. The operator is changed while comparison is still on;
    // turning comparison off then sets the mode to GL_NONE, and the function stays GL_LEQUAL.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_OPERATOR_SGIX, GLfloat(GL_TEXTURE_LEQUAL_R_SGIX));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_SGIX, GL_FALSE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &func);
    EXPECT_EQ(mode, GL_NONE);
    EXPECT_EQ(func, GL_LEQUAL);
    // GL_LESS is not one of the two SGIX operators, so it raises GL_INVALID_ENUM.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_OPERATOR_SGIX, GL_LESS);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    glDeleteTextures(1, &texture);
}

} // namespace
