// The OpenGLMat window under the virtual X server: the first paint's order
// with its own context current only inside the callbacks, the left button
// taking the mouse and the right one not, and the window class.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "OpenGLControlWnd.h"

#include <string>
#include <vector>

namespace {

// CProbe turns each callback of the control into text in call order: paint-path calls go to
// m_Calls and button events to m_Mouse. What holds during a callback (the current context, the
// mouse capture) is saved in fields, because it may be gone by the time the test looks.
class CProbe : public COpenGLControlWnd {
public:
    std::vector<std::string> m_Calls;
    std::vector<std::string> m_Mouse;
    bool m_bOwnContextInDraw = false;
    HWND m_hCaptureAtPress = nullptr;

protected:
    void vWindowResized(int width, int height) override
    {
        m_Calls.push_back("resized " + std::to_string(width) + "x" + std::to_string(height));
    }
    void vWindowInitialExposure() override { m_Calls.push_back("initial"); }
    void vWindowDraw() override
    {
        m_Calls.push_back("draw");
        m_bOwnContextInDraw = GetRenderingContext() && wglGetCurrentContext() == GetRenderingContext();
    }
    void vWindowPostSwap() override { m_Calls.push_back("swapped"); }
    void vWindowMouseButtonPress(CMouseState& mouse) override
    {
        m_Mouse.push_back("press " + std::to_string(static_cast<int>(mouse.GetEventButton())));
        m_hCaptureAtPress = ::GetCapture();
    }
    void vWindowMouseButtonRelease(CMouseState& mouse) override
    {
        m_Mouse.push_back("release " + std::to_string(static_cast<int>(mouse.GetEventButton())));
    }
};

TEST(OpenGLControlWndGui, PaintOrderContextAndCapture)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 300, 300, 200, 150, nullptr, nullptr))
        << "a display is needed";
    CProbe probe;
    // A rectangle from 10,10 to 110,70 gives a 100 by 60 client area, which is where the expected
    // "resized 100x60" comes from.
    RECT area{10, 10, 110, 70};
    ASSERT_TRUE(probe.Create("OpenGLMat", "probe", WS_CHILD | WS_VISIBLE, area, &frame, 3));
    char name[32] = {};
    ::GetClassNameA(probe.GetSafeHwnd(), name, sizeof(name));
    // Confirms the window was really registered under the class name passed to Create.
    EXPECT_STREQ(name, "OpenGLMat");
    // Waits for the first four callbacks only. Later paints may add more, so only those four are
    // compared.
    ASSERT_TRUE(PumpUntil([&] { return probe.m_Calls.size() >= 4; }));
    const std::vector<std::string> first(probe.m_Calls.begin(), probe.m_Calls.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"resized 100x60", "initial", "draw", "swapped"}));
    EXPECT_TRUE(probe.IsInitialised());
    EXPECT_TRUE(probe.m_bOwnContextInDraw);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // 50,30 is the centre of the 100 by 60 client area. It is turned into screen coordinates
    // because xdotool moves the pointer on the screen.
    POINT centre{50, 30};
    ::ClientToScreen(probe.GetSafeHwnd(), &centre);
    const std::string at = std::to_string(centre.x) + " " + std::to_string(centre.y);
    XdoTool("mousemove " + at + " mousedown 3");
    ASSERT_TRUE(PumpUntil([&] { return !probe.m_Mouse.empty(); }));
    EXPECT_NE(probe.m_hCaptureAtPress, probe.GetSafeHwnd());
    XdoTool("mouseup 3");
    ASSERT_TRUE(PumpUntil([&] { return probe.m_Mouse.size() >= 2; }));
    XdoTool("mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return probe.m_Mouse.size() >= 3; }));
    EXPECT_EQ(probe.m_hCaptureAtPress, probe.GetSafeHwnd());
    XdoTool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return probe.m_Mouse.size() >= 4; }));
    EXPECT_EQ(probe.m_Mouse, (std::vector<std::string>{"press 2", "release 2", "press 0", "release 0"}));
    // Once the left button is released, no window holds the capture.
    EXPECT_EQ(::GetCapture(), nullptr);
    probe.DestroyWindow();
    // Destroying the window also gives up its rendering context.
    EXPECT_EQ(probe.GetRenderingContext(), nullptr);
    frame.DestroyWindow();
    // Lets the messages caused by destruction drain before the process moves on.
    PumpFor(100);
}

} // namespace
