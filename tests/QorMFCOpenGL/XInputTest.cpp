// Real pointer and keys on the window base under the virtual X server
// (xdotool): a press captures the mouse and reports y from the bottom,
// motion outside while held still arrives, the release frees the capture,
// the wheel reports its point and delta, keys reach the keyboard callback
// (also those typed before the program has handled the click that gave the
// window the focus) and the lock keys never do.
#include <gtest/gtest.h>

#include "../QorMfc/MfcServerWindow.h"
#include "QorOpenGLWnd.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct SEvent {
    std::string m_sWhat;
    int m_nX, m_nY, m_nValue;
};

class CInputWnd : public CQorOpenGLWnd {
public:
    std::vector<SEvent> m_Events;
    bool m_bCaptured = false;

protected:
    void vWindowMouseButtonPress(CMouseState& mouse) override
    {
        Add("press", mouse, mouse.GetEventButton());
        m_bCaptured = ::GetCapture() == m_hWnd;
    }
    void vWindowMouseButtonRelease(CMouseState& mouse) override { Add("release", mouse, mouse.GetEventButton()); }
    void vWindowMouseMotion(CMouseState& mouse, CPoint&) override { Add("motion", mouse, 0); }
    void vWindowMouseWheelMotion(CMouseState& mouse, short delta) override { Add("wheel", mouse, delta); }
    void vWindowKeyboardHandler(CKeyState& key) override
    {
        m_Events.push_back(SEvent{"key", 0, 0, key.GetKeyAsCode()});
    }

private:
    void Add(const char* what, CMouseState& mouse, int value)
    {
        m_Events.push_back(SEvent{what, mouse.GetX(), mouse.GetY(), value});
    }
};

bool Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

class CXInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr))
            << "a display is needed";
        RECT rect{0, 0, 100, 80};
        ASSERT_TRUE(m_Window.Create("OpenGL", "input", WS_CHILD | WS_VISIBLE, rect, &m_Frame, 9));
        ASSERT_TRUE(PumpUntil([&] { return m_Window.IsInitialised(); }));
        // The pointer's input goes where the server shows windows: only
        // once it shows this one.
        ASSERT_TRUE(PumpUntil([&] { return ServerShowsAt(m_Window.GetSafeHwnd(), 50, 40); }))
            << "the X server never showed the window";
        POINT origin{0, 0};
        ::ClientToScreen(m_Window.GetSafeHwnd(), &origin);
        m_Origin = origin;
        m_Window.m_Events.clear();
    }
    void TearDown() override
    {
        Xdotool("mouseup 1");
        m_Window.DestroyWindow();
        m_Frame.DestroyWindow();
        PumpFor(10);
    }
    std::string At(int x, int y) const
    {
        return "mousemove " + std::to_string(m_Origin.x + x) + " " + std::to_string(m_Origin.y + y);
    }
    size_t Count(const char* what) const
    {
        size_t count = 0;
        for (const SEvent& e : m_Window.m_Events)
            count += e.m_sWhat == what;
        return count;
    }
    // A wheel turn under the pointer, handled: what was sent before it has
    // been handled too, so a check that nothing more came is not early.
    void Handled()
    {
        const size_t wheels = Count("wheel");
        ASSERT_TRUE(Xdotool("click 5"));
        ASSERT_TRUE(PumpUntil([&] { return Count("wheel") > wheels; })) << "the wheel turn never arrived";
    }
    const SEvent* First(const char* what) const
    {
        for (const SEvent& e : m_Window.m_Events)
            if (e.m_sWhat == what)
                return &e;
        return nullptr;
    }
    CWnd m_Frame;
    CInputWnd m_Window;
    POINT m_Origin{0, 0};
};

TEST_F(CXInputTest, APressCapturesAndTheReleaseFreesTheMouse)
{
    ASSERT_TRUE(Xdotool(At(20, 30)));
    PumpFor(50);
    ASSERT_TRUE(Xdotool("mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return Count("press") == 1; }));
    const SEvent* press = First("press");
    EXPECT_EQ(press->m_nX, 20);
    EXPECT_EQ(press->m_nY, 80 - 30);
    EXPECT_EQ(press->m_nValue, CMouseState::LEFT);
    EXPECT_TRUE(m_Window.m_bCaptured);
    EXPECT_TRUE(m_Window.IsButtonHeld());
    // Dragged beyond the window, the motion still arrives.
    ASSERT_TRUE(Xdotool(At(150, 30)));
    ASSERT_TRUE(PumpUntil([&] { return Count("motion") >= 1; }));
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return Count("release") == 1; }));
    EXPECT_FALSE(m_Window.IsButtonHeld());
    EXPECT_NE(::GetCapture(), m_Window.GetSafeHwnd());
    // No button, no tracking: motion reaches no callback.
    size_t motions = Count("motion");
    ASSERT_TRUE(Xdotool(At(25, 35)));
    ASSERT_NO_FATAL_FAILURE(Handled());
    EXPECT_EQ(Count("motion"), motions);
}

TEST_F(CXInputTest, TheWheelReportsItsPointAndDelta)
{
    ASSERT_TRUE(Xdotool(At(10, 70)));
    PumpFor(50);
    ASSERT_TRUE(Xdotool("click 4"));
    ASSERT_TRUE(PumpUntil([&] { return Count("wheel") >= 1; }));
    const SEvent* wheel = First("wheel");
    EXPECT_EQ(wheel->m_nX, 10);
    EXPECT_EQ(wheel->m_nY, 80 - 70);
    EXPECT_EQ(wheel->m_nValue, WHEEL_DELTA);
}

TEST_F(CXInputTest, KeysReachTheCallbackAndLockKeysNever)
{
    // A click gives the window the focus; keys sent before it has taken it
    // would go to the frame.
    ASSERT_TRUE(Xdotool(At(50, 40)));
    ASSERT_TRUE(Xdotool("click 1"));
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == m_Window.GetSafeHwnd() && Count("release") == 1; }))
        << "the click gave the window no focus";
    m_Window.m_Events.clear();
    ASSERT_TRUE(Xdotool("key Caps_Lock"));
    ASSERT_TRUE(Xdotool("key Caps_Lock"));
    ASSERT_TRUE(Xdotool("key b"));
    ASSERT_TRUE(Xdotool("key Escape"));
    ASSERT_TRUE(PumpUntil([&] { return Count("key") >= 2; }));
    ASSERT_NO_FATAL_FAILURE(Handled());
    std::vector<int> keys;
    for (const SEvent& e : m_Window.m_Events)
        if (e.m_sWhat == "key")
            keys.push_back(e.m_nValue);
    EXPECT_EQ(keys, (std::vector<int>{'b', 150}));
}

// A key typed right after a click, before the program has handled the
// click, goes where the click put the focus, as it would on a program that
// is slow to read its input.
TEST_F(CXInputTest, AKeyTypedBeforeTheClickIsHandledReachesTheClickedWindow)
{
    ::SetFocus(m_Frame.GetSafeHwnd());
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == m_Frame.GetSafeHwnd(); })) << "the frame took no focus";
    ASSERT_TRUE(Xdotool(At(50, 40)));
    // Nothing is read between the click and the key.
    ASSERT_TRUE(Xdotool("click 1 key b"));
    ASSERT_TRUE(PumpUntil([&] { return Count("key") >= 1; }))
        << "the key did not reach the clicked window; the focus is on "
        << (::GetFocus() == m_Window.GetSafeHwnd() ? "it" : "another window");
    EXPECT_EQ(First("key")->m_nValue, 'b');
}

} // namespace
