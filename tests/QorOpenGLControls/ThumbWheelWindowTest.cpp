// The thumb wheel window driven through its protected callbacks from a
// subclass, without a display: its run-time class, and each callback
// reaching the value mapping with the window's own client size (notches,
// fine-factor keys, drags across the width or height, the reset zone at the
// wheel's end and a drag that starts there).
#include "ThumbWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Values over a range of 99.8 from float arithmetic.
const float kValueTolerance = 1e-3f;
const float kAngleTolerance = 1e-3f;

// Reaches the wheel's protected window callbacks. Each helper builds a mouse or key state and
// calls the one callback a real event would, so the mapping sees the client size set by Size.
class CTestWheel : public CQorThumbWheel {
public:
    // Hands the size to OnSize as a resize would; drags and the reset zone measure against this
    // client size.
    void Size(int width, int height) { OnSize(0, width, height); }
    void Wheel(short delta, int x = 10, int y = 10)
    {
        CMouseState mouse = At(x, y);
        vWindowMouseWheelMotion(mouse, delta);
    }
    void Press(int x, int y)
    {
        CMouseState mouse = At(x, y);
        // Marks the left button down, so the callback treats the event as a press of that button.
        mouse.SetButtonDown(CMouseState::LEFT, true);
        vWindowMouseButtonPress(mouse);
    }
    void Drag(int x, int y, int dx, int dy)
    {
        CMouseState mouse = At(x, y);
        mouse.SetButtonDown(CMouseState::LEFT, true);
        // The delta travels apart from the position, as the motion callback receives it.
        CPoint delta(dx, dy);
        vWindowMouseMotion(mouse, delta);
    }
    void Release(int x, int y)
    {
        CMouseState mouse = At(x, y);
        // The state passed to the release callback has no button marked down.
        vWindowMouseButtonRelease(mouse);
    }
    void Key(int code)
    {
        CKeyState key;
        // The code travels as a character; the cast keeps codes up to 255, such as 132 to 135,
        // unsigned.
        key.SetKeyAsChar(static_cast<unsigned char>(code));
        vWindowKeyboardHandler(key);
    }
    float Angle() const { return GetMotion().GetAngle(); }

private:
    static CMouseState At(int x, int y)
    {
        CMouseState mouse;
        CPoint point(x, y);
        mouse.SetCoords(point);
        return mouse;
    }
};

// Inverse of the default mapping: range width 99.8 times the share of a 360-degree turn, plus the
// minimum 0.1.
float ValueOfAngle(float angle) { return 99.8f * angle / 360.0f + 0.1f; }

} // namespace

TEST(ThumbWheelWindowTest, RunTimeClassIsTheWheelsOnTheWindowBase)
{
    CTestWheel wheel;
    CRuntimeClass* runtime = wheel.GetRuntimeClass();
    ASSERT_NE(runtime, nullptr);
    // CTestWheel declares no run-time class of its own, so it reports the wheel's.
    EXPECT_STREQ(runtime->m_lpszClassName, "CQorThumbWheel");
    EXPECT_TRUE(wheel.IsKindOf(RUNTIME_CLASS(CQorOpenGLWnd)));
    EXPECT_EQ(wheel.GetValue(), 75.0f);
}

TEST(ThumbWheelWindowTest, NotchesTurnTwelveDegreesAndClampAtTheEnds)
{
    CTestWheel wheel;
    wheel.Size(200, 40);
    const float start = wheel.Angle();
    // On a 200 x 40 client, one notch of 120 turns 12 degrees, as it does in the motion alone.
    wheel.Wheel(120);
    EXPECT_NEAR(wheel.Angle(), start + 12.0f, kAngleTolerance);
    EXPECT_NEAR(wheel.GetValue(), ValueOfAngle(start + 12.0f), kValueTolerance);
    // From about 282 degrees, twenty notches pass 360, so the value stops at 99.9; forty notches
    // back pass 0.
    for (int i = 0; i < 20; ++i)
        wheel.Wheel(120);
    EXPECT_FLOAT_EQ(wheel.GetValue(), 99.9f);
    for (int i = 0; i < 40; ++i)
        wheel.Wheel(-120);
    EXPECT_FLOAT_EQ(wheel.GetValue(), 0.1f);
    EXPECT_EQ(wheel.Angle(), 0.0f);
}

TEST(ThumbWheelWindowTest, FunctionKeysChooseTheFineFactorKeepingTheValue)
{
    CTestWheel wheel;
    wheel.SetValue(50.0f);
    const float half = wheel.Angle();
    struct SCase {
        int m_nCode, m_nFactor;
    };
    // After 135 returns the factor to 1, code 65 is no factor key and leaves the angle at half.
    const SCase cases[] = {{132, 64}, {133, 32}, {134, 16}, {135, 1}, {65, 1}};
    for (const SCase& c : cases) {
        wheel.Key(c.m_nCode);
        EXPECT_NEAR(wheel.Angle(), half * c.m_nFactor, kAngleTolerance * c.m_nFactor) << c.m_nCode;
        EXPECT_EQ(wheel.GetValue(), 50.0f) << c.m_nCode;
    }
}

TEST(ThumbWheelWindowTest, DragsUseTheWindowsOwnWidthOrHeight)
{
    struct SCase {
        bool m_bVertical;
        int m_nWidth, m_nHeight, m_nDx, m_nDy;
        float m_fTurn; // degrees the angle grows
    };
    const SCase cases[] = {
        {false, 200, 40, 200, 0, 55.0f},   // the whole width to the right
        {false, 200, 40, -100, 0, -27.5f}, // half of it to the left
        {true, 40, 300, 0, 300, 55.0f},    // the whole height upward
        {true, 40, 300, 150, 0, 0.0f},     // sideways on a vertical wheel
    };
    for (const SCase& c : cases) {
        CTestWheel wheel;
        wheel.SetVertical(c.m_bVertical);
        // The turn follows the extent along the wheel. 200 wide gives 55 degrees per 200 pixels,
        // so -100 pixels is -27.5 degrees. 300 high gives 55 degrees for 300 pixels.
        wheel.Size(c.m_nWidth, c.m_nHeight);
        wheel.SetValue(50.0f);
        const float before = wheel.Angle();
        wheel.Drag(20, 20, c.m_nDx, c.m_nDy);
        EXPECT_NEAR(wheel.Angle(), before + c.m_fTurn, kAngleTolerance) << c.m_nDx << " " << c.m_nDy;
        EXPECT_NEAR(wheel.GetValue(), ValueOfAngle(before + c.m_fTurn), kValueTolerance);
    }
}

TEST(ThumbWheelWindowTest, ThePressOnTheResetZoneResetsAndHoldsDragsUntilRelease)
{
    struct SCase {
        bool m_bVertical;
        int m_nX, m_nY;
        bool m_bResets;
    };
    // A 200 x 40 horizontal or 40 x 200 vertical wheel: the strip is the
    // last 12 pixels, of which the outer 10 reset.
    const SCase cases[] = {
        {false, 199, 20, true}, {false, 190, 20, true}, {false, 189, 20, false}, {false, 188, 20, false},
        {false, 100, 20, false}, {true, 20, 200, true}, {true, 20, 191, true}, {true, 20, 190, false},
        {true, 20, 189, false},
    };
    for (const SCase& c : cases) {
        CTestWheel wheel;
        wheel.SetVertical(c.m_bVertical);
        wheel.Size(c.m_bVertical ? 40 : 200, c.m_bVertical ? 200 : 40);
        wheel.SetDrawReset(true);
        wheel.SetResetValue(10.0f);
        wheel.Press(c.m_nX, c.m_nY);
        // Only a press in the zone sets the reset value 10; other presses keep 75.
        EXPECT_EQ(wheel.GetValue() == 10.0f, c.m_bResets) << c.m_bVertical << " " << c.m_nX << "," << c.m_nY;
        const float value = wheel.GetValue();
        // With the button held, a drag from the zone leaves the value alone, while a drag from
        // anywhere else moves it.
        wheel.Drag(c.m_nX, c.m_nY, -50, -50);
        if (c.m_bResets)
            EXPECT_EQ(wheel.GetValue(), value) << "a drag from the reset zone waits for the release";
        else
            EXPECT_NE(wheel.GetValue(), value);
        wheel.Release(c.m_nX, c.m_nY);
        wheel.Drag(c.m_nX, c.m_nY, -50, -50);
        // In the reset case the value has left 10; in the others it differs from the value read
        // before the first drag.
        EXPECT_NE(wheel.GetValue(), c.m_bResets ? 10.0f : value) << "after the release drags turn the wheel";
    }
}

TEST(ThumbWheelWindowTest, WithoutTheResetButtonTheEndIsWheel)
{
    CTestWheel wheel;
    wheel.Size(200, 40);
    wheel.SetResetValue(10.0f);
    // x 199 of 200 is where the zone would be, but without SetDrawReset it is ordinary wheel.
    wheel.Press(199, 20);
    EXPECT_EQ(wheel.GetValue(), 75.0f);
}

TEST(ThumbWheelWindowTest, AnEmptyClientAreaIgnoresDragsAndDegenerateRangesStayFinite)
{
    CTestWheel wheel;
    // With a 0 x 0 client, the drag that follows leaves the value at 75.
    wheel.Size(0, 0);
    wheel.Drag(0, 0, 30, 30);
    EXPECT_EQ(wheel.GetValue(), 75.0f);
    wheel.Size(200, 40);
    // An empty range with zero turns: the notch and drag that follow leave the value at the only
    // one the range holds, 5.
    wheel.SetRange(5.0f, 5.0f, 0);
    wheel.SetValue(5.0f);
    wheel.Wheel(120);
    wheel.Drag(20, 20, 30, 0);
    EXPECT_TRUE(std::isfinite(wheel.GetValue()));
    EXPECT_TRUE(std::isfinite(wheel.Angle()));
    EXPECT_EQ(wheel.GetValue(), 5.0f);
}
