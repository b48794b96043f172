// Tiled capture under the virtual X server: an image many times the window
// against the same scene drawn whole on an off-screen context, pixels known
// by hand in a ragged layout, refused sizes, a quit during the render, and
// the capture written through the image library.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "GLHosts.h"
#include "GLManager.h"
#include "QorImage.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TiledRender.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A scene of four coloured quadrants and a diagonal triangle, in the unit square.
void DrawScene(bool tiled)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (tiled)
        QorOrtho(0, 1, 0, 1, -1, 1);
    else
        glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2) * 0.5f, y = (i / 2) * 0.5f;
        glColor3fv(colours[i]);
        glVertex2f(x, y);
        glVertex2f(x + 0.5f, y);
        glVertex2f(x + 0.5f, y + 0.5f);
        glVertex2f(x, y + 0.5f);
    }
    glEnd();
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(0.1f, 0.1f);
    glVertex2f(0.9f, 0.2f);
    glVertex2f(0.4f, 0.8f);
    glEnd();
    glFinish();
}

class CSceneHost : public CGLWnd {
public:
    bool m_bEmptyViewport = false;
    BOOL Make(CWnd* parent, int width, int height)
    {
        CGLWnd::RegisterOpenGLWindowClass();
        return CreateEx(0, "OpenGLWnd", "scene", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent->GetSafeHwnd(),
                        nullptr);
    }
    std::vector<int> m_Resized;

protected:
    void vWindowResized(int width, int height) override
    {
        m_Resized.push_back(width);
        m_Resized.push_back(height);
    }
    // Drawing code takes part in a tiled render through the viewport
    // operation: the size it is given is the whole image's.
    void vWindowDraw() override
    {
        int width = 0, height = 0;
        WindowGetSize(width, height);
        WindowSetViewport(0, 0, m_bEmptyViewport ? 0 : width, m_bEmptyViewport ? 0 : height);
        DrawScene(true);
    }
};

class CTiledCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 10, 10, 200, 150, nullptr, nullptr))
            << "a display is needed";
        ASSERT_TRUE(m_Host.Make(&m_Frame, 64, 48));
        PumpFor(30);
    }
    void TearDown() override
    {
        m_Host.DestroyWindow();
        m_Frame.DestroyWindow();
        PumpFor(10);
        GetGLManager()->Reset();
    }
    CWnd m_Frame;
    CSceneHost m_Host;
};

TEST_F(CTiledCaptureTest, MatchesTheSceneDrawnWhole)
{
    const int width = 256, height = 192; // 4 x 4 tiles of the 64 x 48 window
    std::unique_ptr<unsigned char[]> tiled(m_Host.WindowSaveBuffer(width, height, 4, false));
    ASSERT_TRUE(tiled);
    EXPECT_FALSE(QorIsRendering());
    EXPECT_EQ(QorLastTileLayout().m_nTilesPerSide, 4);
    // The window's size is back after the render.
    EXPECT_EQ(m_Host.GetGLControl()->GetWidth(), 64);
    ASSERT_GE(m_Host.m_Resized.size(), 4u);
    EXPECT_EQ(m_Host.m_Resized[m_Host.m_Resized.size() - 2], 64);

    wglMakeCurrent(nullptr, nullptr);
    CTestGLContext whole(width, height);
    QOR_REQUIRE_GL_CONTEXT(whole);
    glViewport(0, 0, width, height);
    DrawScene(false);
    std::vector<unsigned char> reference(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, reference.data());
    whole.ReleaseCurrent();
    // Edges of the triangle may rasterise one pixel apart across tile
    // borders: allow a few pixels to differ, none by colour elsewhere.
    size_t differing = 0;
    for (size_t i = 0; i < reference.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(reference[i + c]) - int(tiled[i + c])) > 2) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, static_cast<size_t>(width + height)) << "pixels differing";
}

TEST_F(CTiledCaptureTest, RaggedLayoutsKeepEveryQuadrantInPlace)
{
    // 257 is prime: no common divisor fits, so cut tiles.
    const int width = 257, height = 131;
    std::unique_ptr<unsigned char[]> image(m_Host.WindowSaveBuffer(width, height, 3, false));
    ASSERT_TRUE(image);
    EXPECT_GT(QorLastTileLayout().m_nColumns * QorLastTileLayout().m_nTileWidth, width - 1);
    auto at = [&](int x, int y) { return &image[(static_cast<size_t>(y) * width + x) * 3]; };
    // Corners away from the white triangle: red, green, blue, yellow.
    const int probes[][5] = {{2, 2, 255, 0, 0}, {254, 2, 0, 255, 0}, {2, 128, 0, 0, 255}, {254, 128, 255, 255, 0}};
    for (const auto& p : probes) {
        unsigned char* pixel = at(p[0], p[1]);
        EXPECT_EQ(pixel[0], p[2]) << p[0] << "," << p[1];
        EXPECT_EQ(pixel[1], p[3]) << p[0] << "," << p[1];
        EXPECT_EQ(pixel[2], p[4]) << p[0] << "," << p[1];
    }
}

TEST_F(CTiledCaptureTest, AProgressWindowFollowsTheTiles)
{
    std::unique_ptr<unsigned char[]> image(m_Host.WindowSaveBuffer(128, 96, 4, true));
    ASSERT_TRUE(image);
    // Bottom-left red through the window's run as without it.
    EXPECT_EQ(image[0], 255);
    EXPECT_EQ(image[1], 0);
    EXPECT_FALSE(QorIsRendering());
}

TEST_F(CTiledCaptureTest, AnEmptyViewportScissorsEverything)
{
    // A black back buffer first: a viewport of no area lets nothing be drawn.
    CGLControl* control = m_Host.GetGLControl();
    control->BeginOpenGLDrawing();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Host.m_bEmptyViewport = true;
    std::unique_ptr<unsigned char[]> image(m_Host.WindowSaveBuffer(128, 96, 3, false));
    m_Host.m_bEmptyViewport = false;
    ASSERT_TRUE(image);
    size_t lit = 0;
    for (size_t i = 0; i < size_t(128) * 96 * 3; ++i)
        lit += image[i] == 255;
    EXPECT_EQ(lit, 0u);
}

TEST_F(CTiledCaptureTest, AFileThatCannotBeWrittenEndsTheCaptureQuietly)
{
    EXPECT_NO_THROW(m_Host.WindowSaveTGA("/nonexistent-folder/shot.tga", 64, 48, true, false, false));
    EXPECT_NO_THROW(m_Host.WindowSaveTGA("/tmp/shot.unknown-format", 64, 48, true, false, false));
    EXPECT_FALSE(QorIsRendering());
}

TEST_F(CTiledCaptureTest, RefusedSizesGiveNothing)
{
    const int cases[][3] = {{0, 100, 4}, {100, -1, 4}, {100, 100, 0}, {100, 100, 2}, {30000, 30000, 4}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        unsigned char* image = m_Host.WindowSaveBuffer(c[0], c[1], c[2], false);
        std::string text = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image, nullptr) << c[0] << " x " << c[1] << " x " << c[2];
        delete[] image;
        EXPECT_NE(text.find("SaveBuffer"), std::string::npos) << text;
    }
    EXPECT_FALSE(QorIsRendering());
}

TEST_F(CTiledCaptureTest, AQuitDuringTheRenderEndsItAndIsPostedAgain)
{
    PostQuitMessage(3);
    unsigned char* image = m_Host.WindowSaveBuffer(256, 192, 4, false);
    EXPECT_EQ(image, nullptr);
    EXPECT_FALSE(QorIsRendering());
    EXPECT_FALSE(m_Host.WindowIsRenderMode());
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(CTiledCaptureTest, TheCaptureIsWrittenAsTheNameSays)
{
    CTestTempDir dir;
    m_Host.WindowSaveTGA(dir / "shot.tga", 128, 96, true, false, false);
    CQorImage image(dir / "shot.tga");
    EXPECT_EQ(image.GetWidth(), 128u);
    EXPECT_EQ(image.GetHeight(), 96u);
    m_Host.WindowSaveTGA(dir / "shot.bmp", 128, 96, true, true, false);
    CQorImage bmp(dir / "shot.bmp");
    EXPECT_EQ(bmp.GetHeight(), 96u);
}

} // namespace
