// The combiner emulation's programs found again from the state: texture
// switches come back to the program of their state, and a state seen before
// the program cache was emptied gets a program that still exists.
#include "QorOpenGLExtensions.h"

#include <array>
#include <gtest/gtest.h>

#include "TestGLContext.h"

namespace {

typedef std::array<GLubyte, 4> SBytes;

class CombinerProgramCache : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        ASSERT_NE(glFinalCombinerInputNV, nullptr);
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        const SBytes texel = {40, 200, 120, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Final colour: texture 0 plus constant 0 (D = texture 0 when the
        // constant is black); alpha one.
        glFinalCombinerInputNV(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        glFinalCombinerInputNV(GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        glFinalCombinerInputNV(GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        glFinalCombinerInputNV(GL_VARIABLE_D_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        glFinalCombinerInputNV(GL_VARIABLE_G_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_ALPHA);
        glEnable(GL_REGISTER_COMBINERS_NV);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        if (!m_ctx.IsValid())
            return;
        glDisable(GL_REGISTER_COMBINERS_NV);
        glDisable(GL_TEXTURE_2D);
        glDeleteTextures(1, &m_texture);
    }

    static void Constant(float red)
    {
        const GLfloat c[4] = {red, 0, 0, 1};
        glCombinerParameterfvNV(GL_CONSTANT_COLOR0_NV, c);
    }

    // The centre pixel of a quad over the whole view.
    static SBytes Draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0.5f, 0.5f);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        SBytes pixel;
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    CTestGLContext m_ctx{16, 16};
    GLuint m_texture = 0;
};

TEST_F(CombinerProgramCache, TextureSwitchesFindTheProgramOfTheirState)
{
    Constant(0);
    const SBytes textured = {40, 200, 120, 255}, plain = {0, 0, 0, 255};
    for (int round = 0; round < 3; ++round) {
        glEnable(GL_TEXTURE_2D);
        EXPECT_EQ(Draw(), textured) << round;
        glDisable(GL_TEXTURE_2D);
        EXPECT_EQ(Draw(), plain) << round;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CombinerProgramCache, StatesSeenBeforeTheCacheEmptiedStillDraw)
{
    glEnable(GL_TEXTURE_2D);
    // Each constant is a program of its own: more than the cache holds.
    for (int i = 0; i < 300; ++i) {
        Constant(float(i) / 299.0f);
        if (i % 50 == 0)
            Draw();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Constant(0);
    EXPECT_EQ(Draw(), (SBytes{40, 200, 120, 255}));
    Constant(1);
    EXPECT_EQ(Draw(), (SBytes{255, 200, 120, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
