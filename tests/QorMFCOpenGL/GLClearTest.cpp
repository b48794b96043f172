// The gradient clear on the headless context: the first clear draws the
// gradient and keeps it, a clear of the same size restores it, a new size
// draws again, and copies share one state freed once.
#include <gtest/gtest.h>

#include "GLClear.h"
#include "TestGLContext.h"

#include <GL/gl.h>

namespace {

void Pixel(int x, int y, unsigned char out[4])
{
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

TEST(GLClear, DrawsTheGradientThenRestoresIt)
{
    CTestGLContext context(32, 32);
    QOR_REQUIRE_GL_CONTEXT(context);
    glViewport(0, 0, 32, 32);
    CGLClear clear;
    clear.Draw(32, 32);
    ASSERT_TRUE(clear.UsesBufferRegions());
    unsigned char top[4], bottom[4];
    Pixel(16, 31, top);
    Pixel(16, 0, bottom);
    // Top edge (0.1294, 0.0667, 0.04), bottom edge (0.54, 0.4745, 0.298):
    // within 8 of the interpolated end values over 32 rows.
    EXPECT_NEAR(top[0], 33, 8);
    EXPECT_NEAR(bottom[0], 138, 8);
    EXPECT_NEAR(bottom[1], 121, 8);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    clear.Draw(32, 32);
    unsigned char restored[4];
    Pixel(16, 0, restored);
    EXPECT_EQ(restored[0], bottom[0]);
    EXPECT_EQ(restored[2], bottom[2]);
    int width = 0, height = 0;
    clear.GetRegionSize(width, height);
    EXPECT_EQ(width, 32);
    clear.Draw(16, 16);
    clear.GetRegionSize(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
}

TEST(GLClear, CopiesShareOneStateFreedWithTheLast)
{
    CTestGLContext context(16, 16);
    QOR_REQUIRE_GL_CONTEXT(context);
    auto* first = new CGLClear();
    first->Draw(16, 16);
    CGLClear second(*first);
    CGLClear third;
    third = second;
    delete first;
    // The state lives on in the copies (the sanitizer would see a freed one).
    int width = 0, height = 0;
    third.GetRegionSize(width, height);
    EXPECT_EQ(width, 16);
    third = third;
    second.Draw(16, 16);
}

} // namespace
