// The window base's input without a window: derived controls hand its
// protected handlers a client size and mouse and key messages; the
// callbacks see y counted from the bottom, the capture flag follows the
// buttons, and motion and keys reach the callbacks by the window's rules.
#include <gtest/gtest.h>

#include "QorOpenGLWnd.h"

#include <string>
#include <vector>

namespace {

// The using-declarations make the protected message handlers public, so each test calls them
// directly with no window or message loop; the overrides record the callbacks' names, the last
// point and delta, and the key codes.
class CRecordingWnd : public CQorOpenGLWnd {
public:
    using CQorOpenGLWnd::OnKeyDown;
    using CQorOpenGLWnd::OnKeyUp;
    using CQorOpenGLWnd::OnLButtonDblClk;
    using CQorOpenGLWnd::OnLButtonDown;
    using CQorOpenGLWnd::OnLButtonUp;
    using CQorOpenGLWnd::OnMouseMove;
    using CQorOpenGLWnd::OnRButtonDown;
    using CQorOpenGLWnd::OnRButtonUp;
    using CQorOpenGLWnd::OnSize;
    using CQorOpenGLWnd::OnSysKeyDown;
    using CQorOpenGLWnd::ReleaseMouseCapture;

    std::vector<std::string> m_Calls;
    CPoint m_LastPoint;
    CPoint m_LastDelta;
    std::vector<int> m_Keys;

protected:
    void vWindowMouseButtonPress(CMouseState& mouse) override { Record("press", mouse); }
    void vWindowMouseButtonRelease(CMouseState& mouse) override { Record("release", mouse); }
    void vWindowMouseButtonDoublePress(CMouseState& mouse) override { Record("double", mouse); }
    void vWindowMouseMotion(CMouseState& mouse, CPoint& delta) override
    {
        Record("motion", mouse);
        m_LastDelta = delta;
    }
    void vWindowResized(int width, int height) override
    {
        m_Calls.push_back("resized " + std::to_string(width) + "x" + std::to_string(height));
    }
    void vWindowKeyboardHandler(CKeyState& key) override { m_Keys.push_back(key.GetKeyAsCode()); }

private:
    void Record(const char* what, CMouseState& mouse)
    {
        m_Calls.push_back(what);
        m_LastPoint = mouse.GetCoords();
    }
};

TEST(OpenGLWndInput, ASizeBeforeTheFirstPaintIsOnlyRecorded)
{
    CRecordingWnd window;
    // Before the window is initialised, a size is stored and sets the aspect ratio, 320 / 200 =
    // 1.6, but it calls no resize callback.
    window.OnSize(SIZE_RESTORED, 320, 200);
    EXPECT_EQ(window.GetWidth(), 320);
    EXPECT_EQ(window.GetHeight(), 200);
    EXPECT_FLOAT_EQ(window.GetAspectRatio(), 1.6f);
    EXPECT_TRUE(window.m_Calls.empty());
    EXPECT_FALSE(window.IsInitialised());
}

TEST(OpenGLWndInput, AWindowWithoutHeightIsSquare)
{
    CRecordingWnd window;
    EXPECT_FLOAT_EQ(window.GetAspectRatio(), 1.0f);
    // A zero height leaves the aspect ratio at 1, as it is before any size arrives.
    window.OnSize(SIZE_RESTORED, 50, 0);
    EXPECT_FLOAT_EQ(window.GetAspectRatio(), 1.0f);
}

TEST(OpenGLWndInput, PositionsCountUpFromTheBottomByTheHeight)
{
    CRecordingWnd window;
    window.OnSize(SIZE_RESTORED, 100, 80);
    // Each row is the client x, the client y and the expected y; the y is counted from the bottom
    // of the 80-pixel height: 80 - 0 = 80, 80 - 79 = 1, 80 - 40 = 40.
    const int cases[][3] = {{10, 0, 80}, {10, 79, 1}, {99, 40, 40}};
    for (const auto& c : cases) {
        window.OnLButtonDown(MK_LBUTTON, CPoint(c[0], c[1]));
        EXPECT_EQ(window.m_LastPoint.x, c[0]);
        EXPECT_EQ(window.m_LastPoint.y, c[2]) << "client y " << c[1];
        // Each press is released so the next row starts with no button held.
        window.OnLButtonUp(0, CPoint(c[0], c[1]));
    }
}

// The hold lasts while any button is down, and every press and release still reaches a callback.
TEST(OpenGLWndInput, TheLastButtonReleasedEndsTheHold)
{
    CRecordingWnd window;
    window.OnSize(SIZE_RESTORED, 100, 100);
    window.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    window.OnRButtonDown(MK_LBUTTON | MK_RBUTTON, CPoint(6, 6));
    EXPECT_TRUE(window.IsButtonHeld());
    // Left released while right is held: still held, release reported.
    window.OnLButtonUp(MK_RBUTTON, CPoint(7, 7));
    EXPECT_TRUE(window.IsButtonHeld());
    window.OnRButtonUp(0, CPoint(8, 8));
    EXPECT_FALSE(window.IsButtonHeld());
    const std::vector<std::string> expected = {"press", "press", "release", "release"};
    EXPECT_EQ(window.m_Calls, expected);
}

// Motion reaches the callback only while a button is held or after SetTrackMouse(true); otherwise
// it is dropped, as the unchanged call count shows.
TEST(OpenGLWndInput, MotionNeedsAHoldOrTracking)
{
    CRecordingWnd window;
    window.OnSize(SIZE_RESTORED, 100, 100);
    window.OnMouseMove(0, CPoint(10, 10));
    EXPECT_TRUE(window.m_Calls.empty());
    window.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
    window.OnMouseMove(MK_LBUTTON, CPoint(15, 30));
    ASSERT_EQ(window.m_Calls.back(), "motion");
    // Delta in flipped coordinates: down on screen is negative.
    EXPECT_EQ(window.m_LastDelta.x, 5);
    // From (10, 10) to (15, 30) the delta is 5 across, and 20 down on screen, which is -20 with y
    // counted from the bottom.
    EXPECT_EQ(window.m_LastDelta.y, -20);
    window.OnLButtonUp(0, CPoint(15, 30));
    size_t before = window.m_Calls.size();
    window.OnMouseMove(0, CPoint(20, 30));
    EXPECT_EQ(window.m_Calls.size(), before);
    window.SetTrackMouse(true);
    window.OnMouseMove(0, CPoint(25, 30));
    window.OnMouseMove(0, CPoint(26, 30));
    EXPECT_EQ(window.m_Calls.size(), before + 2);
}

// ReleaseMouseCapture ends the hold, so the later button-up finds no hold and is not reported.
TEST(OpenGLWndInput, ModalUiTakesTheHoldAway)
{
    CRecordingWnd window;
    window.OnSize(SIZE_RESTORED, 100, 100);
    window.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    window.ReleaseMouseCapture();
    EXPECT_FALSE(window.IsButtonHeld());
    // The button's release after the dialog reaches no callback.
    window.OnLButtonUp(0, CPoint(5, 5));
    EXPECT_EQ(window.m_Calls.back(), "press");
}

TEST(OpenGLWndInput, RepeatsWithACharacterCallLockKeysNever)
{
    CRecordingWnd window;
    window.OnKeyDown('A', 1, 0);
    window.OnKeyDown('A', 1, 0); // auto-repeat of a held key
    window.OnKeyDown(20, 1, 0);  // Caps Lock
    window.OnKeyDown(144, 1, 0); // Num Lock
    window.OnKeyDown(145, 1, 0); // Scroll Lock
    window.OnKeyUp('A', 1, 0);
    window.OnSysKeyDown(27, 1, 0); // Escape
    // Both presses of 'A' arrive as 'a', the three lock keys and the key-up give nothing, and
    // Escape through OnSysKeyDown gives 150.
    const std::vector<int> expected = {'a', 'a', 150};
    EXPECT_EQ(window.m_Keys, expected);
}

} // namespace
