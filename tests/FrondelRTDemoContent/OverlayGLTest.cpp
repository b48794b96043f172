// A screen overlay drawn on the headless context: the image lands pixel for
// pixel where its placement puts it, blended by its alpha; a missing image
// is reported and draws nothing.
#include "Overlay.h"

#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <array>

namespace {

typedef std::array<unsigned char, 4> SPixel;

class OverlayGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static SPixel At(int x, int y)
    {
        SPixel p;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    static const int kSize = 16;
    CTestGLContext m_ctx{kSize, kSize};
    CTestTempDir m_Dir;
};

TEST_F(OverlayGLTest, ImageLandsWhereItsPlacementSays)
{
    // 4 x 2 pixels, each its own colour, as a PPM file (rows from the top;
    // row y 0 is the bottom row of the picture).
    std::string ppm = "P6\n4 2\n255\n";
    for (int y = 1; y >= 0; --y)
        for (int x = 0; x < 4; ++x) {
            ppm += static_cast<char>(40 + 50 * x);
            ppm += static_cast<char>(60 + 120 * y);
            ppm += static_cast<char>(200);
        }
    const std::string file = m_Dir.Write("logo.ppm", ppm);

    COverlay overlay;
    overlay.Load(file);
    ASSERT_NE(overlay.m_nTexture, 0u);
    EXPECT_EQ(overlay.m_nImageWidth, 4);
    EXPECT_EQ(overlay.m_nImageHeight, 2);
    // Left edge at x 0.25 (pixel 4), bottom edge at y 0.5 (pixel 8): 4 x 2
    // screen pixels for 4 x 2 image pixels on a 16 x 16 screen.
    overlay.SetPlacement(kSize, kSize, COverlay::AlignLeftEdge, COverlay::AlignBottomEdge, 0.25f, 0.5f, 0.0f);
    overlay.Draw();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const SPixel got = At(4 + x, 8 + y);
            // Sampling at texel centres: exact but for one step of rounding.
            EXPECT_NEAR(got[0], 40 + 50 * x, 1) << x << ", " << y;
            EXPECT_NEAR(got[1], 60 + 120 * y, 1) << x << ", " << y;
            EXPECT_NEAR(got[2], 200, 1);
        }
    // Outside the quad the picture is untouched.
    EXPECT_EQ(At(3, 8)[0], 0);
    EXPECT_EQ(At(8, 8)[0], 0);
    EXPECT_EQ(At(4, 10)[0], 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OverlayGLTest, ColourAlphaBlendsTheImage)
{
    const std::string file = m_Dir.Write("white.ppm", "P6\n2 2\n255\n" + std::string(12, '\xFF'));
    COverlay overlay;
    overlay.Load(file);
    overlay.SetPlacement(kSize, kSize, COverlay::AlignCentre, COverlay::AlignCentre, 0.5f, 0.5f, 0.0f);
    overlay.m_vColour = CVec(1.0f, 0.0f, 0.0f, 0.5f);
    overlay.Draw();
    // Half red over black.
    const SPixel got = At(8, 8);
    EXPECT_NEAR(got[0], 128, 1);
    EXPECT_EQ(got[1], 0);
}

TEST_F(OverlayGLTest, MissingImageIsReportedAndDrawsNothing)
{
    COverlay overlay;
    testing::internal::CaptureStderr();
    overlay.Load(m_Dir / "HelpScreen_1600.png");
    const std::string errors = testing::internal::GetCapturedStderr();
    // The image library may add a line of its own before.
    EXPECT_NE(errors.find("COverlay: "), std::string::npos) << errors;
    EXPECT_EQ(overlay.m_nTexture, 0u);
    overlay.SetPlacement(kSize, kSize, 2, 2, 0.5f, 0.5f, 0.0f);
    overlay.Draw();
    EXPECT_EQ(At(8, 8)[0], 0);
}

} // namespace
