// The OpenGLMat window's input handling without a window: which messages
// reach which callbacks, positions stored bottom-up, the right button's
// release only after a press it saw, motion without a button calling
// nothing yet moving the stored position, keys through the key map.
#include <gtest/gtest.h>

#include "OpenGLControlWnd.h"

#include <string>
#include <vector>

namespace {

class CRecordingControl : public COpenGLControlWnd {
public:
    std::vector<std::string> m_Calls;
    std::vector<CPoint> m_Points;
    std::vector<CPoint> m_Deltas;
    std::vector<int> m_Keys;

    using COpenGLControlWnd::OnKeyDown;
    using COpenGLControlWnd::OnKeyUp;
    using COpenGLControlWnd::OnLButtonDblClk;
    using COpenGLControlWnd::OnLButtonDown;
    using COpenGLControlWnd::OnLButtonUp;
    using COpenGLControlWnd::OnMButtonDblClk;
    using COpenGLControlWnd::OnMouseMove;
    using COpenGLControlWnd::OnMouseWheel;
    using COpenGLControlWnd::OnRButtonDown;
    using COpenGLControlWnd::OnRButtonUp;
    using COpenGLControlWnd::OnSize;

protected:
    void Record(const std::string& call, CMouseState& mouse)
    {
        m_Calls.push_back(call + " " + std::to_string(static_cast<int>(mouse.GetEventButton())));
        m_Points.push_back(mouse.GetCoords());
    }
    void vWindowMouseButtonPress(CMouseState& mouse) override { Record("press", mouse); }
    void vWindowMouseButtonRelease(CMouseState& mouse) override { Record("release", mouse); }
    void vWindowMouseButtonDoublePress(CMouseState& mouse) override { Record("double", mouse); }
    void vWindowMouseWheelMotion(CMouseState& mouse, short delta) override
    {
        Record("wheel " + std::to_string(delta), mouse);
    }
    void vWindowMouseMotion(CMouseState& mouse, CPoint& delta) override
    {
        Record("motion", mouse);
        m_Deltas.push_back(delta);
    }
    void vWindowKeyboardHandler(CKeyState& key) override
    {
        m_Calls.push_back("key");
        m_Keys.push_back(key.GetKeyAsCode());
    }
};

class COpenGLControlWndInput : public ::testing::Test {
protected:
    void SetUp() override { m_Control.OnSize(0, 100, 50); }
    CRecordingControl m_Control;
};

TEST_F(COpenGLControlWndInput, PositionsAreStoredFromTheBottom)
{
    m_Control.OnLButtonDown(MK_LBUTTON, CPoint(10, 5));
    m_Control.OnLButtonUp(0, CPoint(12, 50));
    ASSERT_EQ(m_Control.m_Calls, (std::vector<std::string>{"press 0", "release 0"}));
    EXPECT_EQ(m_Control.m_Points[0], CPoint(10, 45));
    EXPECT_EQ(m_Control.m_Points[1], CPoint(12, 0));
    EXPECT_FALSE(m_Control.IsPressed());
}

TEST_F(COpenGLControlWndInput, TheRightReleaseNeedsAPressTheWindowSaw)
{
    m_Control.OnRButtonUp(0, CPoint(1, 1));
    EXPECT_TRUE(m_Control.m_Calls.empty());
    m_Control.OnRButtonDown(MK_RBUTTON, CPoint(1, 1));
    EXPECT_TRUE(m_Control.IsPressed());
    m_Control.OnRButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(m_Control.m_Calls, (std::vector<std::string>{"press 2", "release 2"}));
    // The left release is reported whoever saw the press (the grid's picks
    // begin with a press on the preview button).
    m_Control.m_Calls.clear();
    m_Control.OnLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(m_Control.m_Calls, (std::vector<std::string>{"release 0"}));
}

TEST_F(COpenGLControlWndInput, MotionWithoutButtonsCallsNothingButMovesTheStoredPoint)
{
    m_Control.OnMouseMove(0, CPoint(10, 10));
    m_Control.OnMouseMove(0, CPoint(30, 20));
    EXPECT_TRUE(m_Control.m_Calls.empty());
    // The delta of the next reported motion starts at the last stored point.
    m_Control.OnMouseMove(MK_LBUTTON, CPoint(35, 18));
    ASSERT_EQ(m_Control.m_Calls, (std::vector<std::string>{"motion 4"}));
    EXPECT_EQ(m_Control.m_Deltas[0], CPoint(5, 2));
    EXPECT_EQ(m_Control.m_Points[0], CPoint(35, 32));
}

TEST_F(COpenGLControlWndInput, DoubleClicksAndTheWheel)
{
    m_Control.OnLButtonDblClk(0, CPoint(3, 4));
    m_Control.OnMButtonDblClk(0, CPoint(3, 4)); // no callback
    m_Control.OnMouseWheel(0, -120, CPoint(0, 0));
    ASSERT_EQ(m_Control.m_Calls, (std::vector<std::string>{"double 0", "wheel -120 1"}));
    // The wheel keeps the point of the last mouse message.
    EXPECT_EQ(m_Control.m_Points[1], CPoint(3, 46));
}

TEST_F(COpenGLControlWndInput, KeysGoThroughTheKeyMap)
{
    const struct {
        UINT m_nKey;
        int m_nCode; // -1: no callback
    } cases[] = {
        {VK_ESCAPE, 150},
        {VK_RETURN, 153},
        {'A', 'a'},
        {VK_CAPITAL, -1}, // a lock key gives 255 and nothing more
    };
    for (const auto& row : cases) {
        m_Control.m_Keys.clear();
        m_Control.OnKeyDown(row.m_nKey, 1, 0);
        if (row.m_nCode < 0)
            EXPECT_TRUE(m_Control.m_Keys.empty()) << row.m_nKey;
        else
            EXPECT_EQ(m_Control.m_Keys, (std::vector<int>{row.m_nCode})) << row.m_nKey;
        m_Control.OnKeyUp(row.m_nKey, 1, 0);
    }
    // A key release only changes the key map: no callback.
    const size_t before = m_Control.m_Calls.size();
    m_Control.OnKeyUp('B', 1, 0);
    EXPECT_EQ(m_Control.m_Calls.size(), before);
}

} // namespace
