// The OpenGL control in a window host under the virtual X server: shared
// display lists between untyped controls, typed controls on one context,
// closing, deleting a control while registered, the debug render modes, and
// the no-redraw mode repainting from the saved region.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "GLHosts.h"
#include "GLManager.h"

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

// Clears to a colour and counts its frames.
class CColourHost : public CGLWnd {
public:
    float m_Colour[3] = {1, 1, 1};
    int m_nDraws = 0;
    int m_nExposures = 0;
    GLuint m_nList = 0;
    using CGLInterface::SetActiveControl;

    BOOL Make(CWnd* parent, int x, int y, int width, int height)
    {
        CGLWnd::RegisterOpenGLWindowClass();
        return CreateEx(0, "OpenGLWnd", "host", WS_CHILD | WS_VISIBLE, x, y, width, height, parent->GetSafeHwnd(),
                        nullptr);
    }

protected:
    void vWindowInitialExposure() override { ++m_nExposures; }
    void vWindowDraw() override
    {
        ++m_nDraws;
        int width = 0, height = 0;
        WindowGetSize(width, height);
        glViewport(0, 0, width, height);
        glClearColor(m_Colour[0], m_Colour[1], m_Colour[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// The screen's pixel at a point of a window, as the X server shows it.
unsigned long ScreenPixel(HWND window, int x, int y)
{
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0xFFFFFFFFul;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    unsigned long pixel = shot ? XGetPixel(shot, 0, 0) : 0xFFFFFFFFul;
    if (shot)
        XDestroyImage(shot);
    XCloseDisplay(display);
    return pixel & 0xFFFFFFul;
}

class CGLControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 10, 10, 320, 200, nullptr, nullptr))
            << "a display is needed";
        PumpFor(30);
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        PumpFor(10);
        GetGLManager()->SetNoRedrawWindowOnExpose(false);
        GetGLManager()->Reset();
    }
    static void ReadPixel(CGLControl* control, int x, int y, unsigned char out[4], GLenum buffer = GL_FRONT)
    {
        control->BeginOpenGLDrawing();
        glFinish();
        glReadBuffer(buffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
    }
    CWnd m_Frame;
};

TEST_F(CGLControlTest, UntypedControlsShareDisplayLists)
{
    CColourHost first, second;
    ASSERT_TRUE(first.Make(&m_Frame, 0, 0, 60, 40));
    ASSERT_TRUE(second.Make(&m_Frame, 70, 0, 60, 40));
    CGLControl* a = first.GetGLControl();
    CGLControl* b = second.GetGLControl();
    ASSERT_NE(a->GetRenderingContext(), nullptr);
    ASSERT_NE(b->GetRenderingContext(), nullptr);
    EXPECT_NE(a->GetRenderingContext(), b->GetRenderingContext());
    EXPECT_TRUE(first.WindowIsUp());
    EXPECT_EQ(first.m_nExposures, 1);
    // A list made in the first control's context is a list in the second's.
    a->BeginOpenGLDrawing();
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnd();
    glEndList();
    b->BeginOpenGLDrawing();
    EXPECT_EQ(glIsList(list), GL_TRUE);
    second.DestroyWindow();
    first.DestroyWindow();
}

TEST_F(CGLControlTest, ControlsOfOneTypeDrawWithTheFirstOnesContext)
{
    CColourHost first, second;
    first.GetGLControl()->SetWindowType(5);
    second.GetGLControl()->SetWindowType(5);
    ASSERT_TRUE(first.Make(&m_Frame, 0, 0, 60, 40));
    ASSERT_TRUE(second.Make(&m_Frame, 70, 0, 60, 40));
    HGLRC context = first.GetGLControl()->GetRenderingContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(second.GetGLControl()->GetRenderingContext(), context);
    EXPECT_EQ(second.GetGLControl()->GetPixelFormatIndex(), first.GetGLControl()->GetPixelFormatIndex());
    // Closing the first keeps the context for the second.
    first.GetGLControl()->UninitializeOpenGLWindow();
    second.GetGLControl()->BeginOpenGLDrawing();
    EXPECT_EQ(wglGetCurrentContext(), context);
    second.m_Colour[0] = 0;
    second.GetGLControl()->ForceUpdate(true);
    EXPECT_GE(second.m_nDraws, 1);
    second.DestroyWindow();
    first.DestroyWindow();
    // Both typed records and the one context go once.
    testing::internal::CaptureStderr();
    GetGLManager()->Reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CGLControlTest, AControlDeletedWhileRegisteredLeavesNothingToCall)
{
    CGLManager* manager = GetGLManager();
    manager->UseIdleProcessing();
    {
        CColourHost host;
        ASSERT_TRUE(host.Make(&m_Frame, 0, 0, 40, 40));
        host.WindowStartAnimation(false);
        EXPECT_TRUE(manager->IdleProcess());
        host.DestroyWindow();
    }
    // The host and its control are gone: idle time calls nobody.
    EXPECT_FALSE(manager->IdleProcess());
    manager->UseTimers();
}

TEST_F(CGLControlTest, LuminanceOfWhiteIsWhite)
{
    CColourHost host;
    ASSERT_TRUE(host.Make(&m_Frame, 0, 0, 40, 30));
    CGLControl* control = host.GetGLControl();
    // Queued swaps leave the frame in the back buffer to be read.
    GetGLManager()->SetSwapMultiple(true);
    control->BeginOpenGLDrawing();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 40, 0, 30, -1, 1);
    struct SCase {
        CGLControl::ERenderMode m_eMode;
        float m_Colour[3];
        int m_nGrey;
    };
    // Luminance is (222 r + 707 g + 71 b) / 1000, truncated.
    const SCase cases[] = {
        {CGLControl::ERM_LUMINANCE, {1, 1, 1}, 255},
        {CGLControl::ERM_LUMINANCE, {0, 1, 0}, 180},
        {CGLControl::ERM_RED, {1, 0, 0}, 255},
        {CGLControl::ERM_GREEN, {1, 0, 0}, 0},
        {CGLControl::ERM_BLUE, {0, 0, 1}, 255},
    };
    for (const SCase& c : cases) {
        std::copy(c.m_Colour, c.m_Colour + 3, host.m_Colour);
        host.WindowSetRenderMode(c.m_eMode);
        control->ForceUpdate(true);
        unsigned char pixel[4];
        ReadPixel(control, 20, 15, pixel, GL_BACK);
        GetGLManager()->Swap();
        EXPECT_NEAR(pixel[0], c.m_nGrey, 1) << c.m_eMode;
        EXPECT_NEAR(pixel[1], c.m_nGrey, 1) << c.m_eMode;
        EXPECT_NEAR(pixel[2], c.m_nGrey, 1) << c.m_eMode;
    }
    host.WindowSetRenderMode(CGLControl::ERM_NORMAL);
    GetGLManager()->SetSwapMultiple(false);
    host.DestroyWindow();
}

TEST_F(CGLControlTest, NoRedrawModeRestoresTheSavedFrame)
{
    CGLManager* manager = GetGLManager();
    ASSERT_TRUE(manager->IsNoRedrawWindowOnExposeSupported());
    manager->SetNoRedrawWindowOnExpose(true);
    CColourHost host;
    host.m_Colour[1] = 0;
    ASSERT_TRUE(host.Make(&m_Frame, 0, 0, 40, 30));
    CGLControl* control = host.GetGLControl();
    control->ForceUpdate(true);
    ASSERT_NE(control->GetBufferRegion(), nullptr);
    EXPECT_FALSE(control->NeedsFullRedraw());
    const HWND window = control->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(window, 10, 10) == 0xFF00FFul; })) << "the frame never showed";
    // Black goes on screen past the control (the saved frame stays magenta),
    // so that only a restore brings magenta back. Drawn again until it shows:
    // an exposure still on its way restores magenta once more.
    ASSERT_TRUE(PumpUntil([&] {
        control->BeginOpenGLDrawing();
        glViewport(0, 0, 40, 30);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(control->GetDeviceContext());
        glFinish();
        return ScreenPixel(window, 10, 10) == 0;
    })) << "black never showed";
    const int draws = host.m_nDraws;
    // A paint without a change restores and does not draw.
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(host.m_nDraws, draws);
    // What the screen shows is the saved magenta frame, restored by this
    // paint or an exposure's, neither drawing.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(window, 10, 10) == 0xFF00FFul; }))
        << "the screen shows " << std::hex << ScreenPixel(window, 10, 10);
    EXPECT_EQ(host.m_nDraws, draws);

    // A size change draws again and drops the region.
    control->MoveWindow(0, 0, 50, 30);
    EXPECT_EQ(control->GetBufferRegion(), nullptr);
    EXPECT_TRUE(control->NeedsFullRedraw());
    PumpFor(20);
    control->ForceUpdate(true);
    EXPECT_GT(host.m_nDraws, draws);
    host.DestroyWindow();
}

TEST_F(CGLControlTest, TheSwapIntervalZeroCanBeHad)
{
    CColourHost host;
    ASSERT_TRUE(host.Make(&m_Frame, 0, 0, 40, 30));
    // The software renderer never waits for the retrace: interval 0 is listed.
    host.WindowSetSwapInterval(0);
    EXPECT_EQ(host.WindowGetSwapInterval(), 0);
    host.DestroyWindow();
}

class CColourOleControl : public CGLOleControl {
public:
    int m_nDraws = 0;

protected:
    void vWindowDraw() override { ++m_nDraws; }
};

TEST_F(CGLControlTest, TheControlHostIsAPlainChildWindow)
{
    CColourOleControl host;
    RECT rect{0, 0, 50, 40};
    ASSERT_TRUE(host.Create(nullptr, "ole", WS_CHILD | WS_VISIBLE, rect, &m_Frame, 12));
    CGLControl* control = host.GetGLControl();
    ASSERT_NE(control->GetSafeHwnd(), nullptr);
    EXPECT_NE(control->GetRenderingContext(), nullptr);
    EXPECT_EQ(control->GetWidth(), 50);
    host.MoveWindow(0, 0, 70, 30);
    PumpFor(20);
    EXPECT_EQ(control->GetWidth(), 70);
    EXPECT_EQ(control->GetHeight(), 30);
    control->ForceUpdate(true);
    EXPECT_GE(host.m_nDraws, 1);
    host.DestroyWindow();
}

TEST_F(CGLControlTest, HostsWithoutControlsAnswerTheirDefaults)
{
    CGLInterface bare;
    EXPECT_FLOAT_EQ(bare.WindowGetAspectRatio(), 1.0f);
    EXPECT_FALSE(bare.WindowIsButtonDown(CMouseState::LEFT));
    EXPECT_FALSE(bare.WindowIsAnimating());
    EXPECT_EQ(bare.WindowGetSwapInterval(), 0);
    EXPECT_EQ(bare.WindowSaveBuffer(10, 10, 4, false), nullptr);
    int width = 3, height = 4;
    bare.WindowGetSize(width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 4);
}

} // namespace
