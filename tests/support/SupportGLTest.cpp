// Proves the headless context: a clear reads back as the clear colour.
#include "TestGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HeadlessGL, ClearReadsBack)
{
    CTestGLContext ctx(32, 16);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;

    glViewport(0, 0, 32, 16);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> pixels(32 * 16 * 4, 0);
    glReadPixels(0, 0, 32, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // 0.5 lands on 127 or 128 depending on the renderer's rounding.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i], 255);
        EXPECT_NEAR(pixels[i + 1], 128, 1);
        EXPECT_EQ(pixels[i + 2], 0);
        EXPECT_EQ(pixels[i + 3], 255);
    }
}
