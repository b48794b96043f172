// The thumb wheel's mapping apart from its window: the initial angle, wheel
// notches and their clamps, the fine factor keys, drags in range and unlimited
// mode, the reset zone, the draw layout, and degenerate ranges.
#include "ThumbWheelMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Short alias for the motion type under test, also used to reach its nested SOutcome, SViewport
// and repaint values.
typedef CQorThumbWheelMotion W;

// Angles come from float arithmetic over a range of a few hundred degrees.
const float kAngleTolerance = 1e-3f;
// Tolerance for values recomputed from an angle with the default mapping, range 0.1 to 99.9 over
// 360 degrees.
const float kValueTolerance = 1e-4f;

// Expected angle for a value: its offset from the minimum as a share of the range, times the full
// angle. For 75 in 0.1 to 99.9 over 360 degrees that is 74.9 * 360 / 99.8 = 270.18.
float AngleOf(float value, float minimum, float maximum, double full)
{
    return static_cast<float>((value - minimum) * full / (maximum - minimum));
}

} // namespace

TEST(ThumbWheelMotionTest, NewWheelShows75AtItsAngle)
{
    W wheel;
    EXPECT_EQ(wheel.GetValue(), 75.0f);
    // 270.18036 is AngleOf(75, 0.1, 99.9, 360), so a new wheel maps the range 0.1 to 99.9 onto one
    // turn.
    EXPECT_NEAR(wheel.GetAngle(), 270.18036f, kAngleTolerance);
    EXPECT_EQ(wheel.GetFullAngle(), 360);
    // The initial angle is the one the mapping gives 75.
    float initial = wheel.GetAngle();
    wheel.SetValue(75.0f);
    EXPECT_NEAR(wheel.GetAngle(), initial, kAngleTolerance);
}

TEST(ThumbWheelMotionTest, SetValueMapsWithoutClampingOrNotifying)
{
    struct SCase {
        float m_fValue, m_fAngle;
    };
    // The ends map to 0 and 360 degrees. 200 lies past the top and maps to 199.9 * 360 / 99.8,
    // about 721 degrees. -10 lies below the bottom and maps to about -36.4 degrees. In every case
    // the value is kept as given.
    const SCase cases[] = {{0.1f, 0.0f}, {99.9f, 360.0f}, {50.0f, AngleOf(50.0f, 0.1f, 99.9f, 360)},
                           {200.0f, AngleOf(200.0f, 0.1f, 99.9f, 360)}, {-10.0f, AngleOf(-10.0f, 0.1f, 99.9f, 360)}};
    for (const SCase& c : cases) {
        W wheel;
        wheel.SetValue(c.m_fValue);
        EXPECT_EQ(wheel.GetValue(), c.m_fValue);
        EXPECT_NEAR(wheel.GetAngle(), c.m_fAngle, kAngleTolerance) << c.m_fValue;
    }
}

TEST(ThumbWheelMotionTest, NotchTurnsTwelveDegreesAndStopsAtTheEnds)
{
    W wheel;
    // Marks the current angle as drawn, so the repaint choice of the next notch is made against
    // this angle.
    wheel.TakeDrawAngle();
    float before = wheel.GetAngle();
    // One notch of 120 turns the wheel 12 degrees, well over the redraw step, so the outcome both
    // notifies and invalidates.
    W::SOutcome outcome = wheel.WheelMotion(120, 5, 5);
    EXPECT_TRUE(outcome.m_bNotify);
    EXPECT_EQ(outcome.m_eRepaint, W::Invalidate);
    EXPECT_NEAR(wheel.GetAngle(), before + 12.0f, kAngleTolerance);
    // The value is read back from the angle: range width 99.8 times the share of 360, plus the
    // minimum 0.1.
    EXPECT_NEAR(wheel.GetValue(), 99.8f * wheel.GetAngle() / 360.0f + 0.1f, kValueTolerance);

    // From about 282 degrees, ten more notches would reach about 402. The angle therefore stops at
    // 360, and the value at exactly 99.9.
    for (int i = 0; i < 10; ++i)
        wheel.WheelMotion(120, 5, 5);
    EXPECT_EQ(wheel.GetAngle(), 360.0f);
    EXPECT_EQ(wheel.GetValue(), 99.9f);
    // Forty notches back cover 480 degrees, more than the whole turn, so the angle clamps at 0 and
    // the value at 0.1.
    for (int i = 0; i < 40; ++i)
        wheel.WheelMotion(-120, 5, 5);
    EXPECT_EQ(wheel.GetAngle(), 0.0f);
    EXPECT_EQ(wheel.GetValue(), 0.1f);
}

TEST(ThumbWheelMotionTest, SubDegreeStepNotifiesWithoutRedraw)
{
    W wheel;
    wheel.TakeDrawAngle();
    // A delta of 5 is half a degree. The value changes and the outcome asks to notify, but the
    // step is too small to redraw.
    W::SOutcome outcome = wheel.WheelMotion(5, 0, 0);
    EXPECT_TRUE(outcome.m_bNotify);
    EXPECT_EQ(outcome.m_eRepaint, W::NoRepaint);
    // Steps add up against the angle last drawn.
    for (int i = 0; i < 2; ++i)
        outcome = wheel.WheelMotion(5, 0, 0);
    // Three steps of 0.5 add up to 1.5 degrees from the angle taken by TakeDrawAngle above, which
    // is enough for Invalidate.
    EXPECT_EQ(outcome.m_eRepaint, W::Invalidate);
    EXPECT_NEAR(wheel.TakeDrawAngle() - wheel.GetDrawnAngle(), 0.0f, 0.0f);
}

TEST(ThumbWheelMotionTest, FineFactorKeysKeepValueAndScaleTheAngle)
{
    W wheel;
    // AngleOf(50) is 49.9 * 360 / 99.8 = 180 degrees, so half holds exactly half a turn at factor
    // 1.
    wheel.SetValue(50.0f);
    float half = wheel.GetAngle();
    struct SCase {
        int m_nCode, m_nFactor;
    };
    // Codes 132 to 135 select factors 64, 32, 16 and 1. The final 132 checks that a coarse factor
    // can be left and chosen again. Each factor multiplies the full angle and the angle alike, so
    // the value stays 50.
    const SCase cases[] = {{132, 64}, {133, 32}, {134, 16}, {135, 1}, {132, 64}};
    for (const SCase& c : cases) {
        W::SOutcome outcome = wheel.Key(c.m_nCode);
        // A factor change alters only how the wheel turns, so the outcome asks for a redraw but
        // not for a notification.
        EXPECT_FALSE(outcome.m_bNotify);
        EXPECT_EQ(outcome.m_eRepaint, W::Invalidate);
        EXPECT_EQ(wheel.GetFineFactor(), c.m_nFactor);
        EXPECT_EQ(wheel.GetFullAngle(), 360 * c.m_nFactor);
        EXPECT_NEAR(wheel.GetAngle(), half * c.m_nFactor, kAngleTolerance * c.m_nFactor);
        EXPECT_EQ(wheel.GetValue(), 50.0f);
    }
    // With F5 a notch moves the value 64 times less.
    wheel.WheelMotion(120, 0, 0);
    // At factor 64 the full angle is 23040 degrees, so 12 degrees move the value by 12 * 99.8 /
    // 23040, about 0.052.
    EXPECT_NEAR(wheel.GetValue(), 50.0f + 12.0f * 99.8f / (360.0f * 64.0f), kValueTolerance);
    wheel.Key(135);
    // Back at factor 1, the angle is again the one the plain mapping gives the moved value.
    EXPECT_NEAR(wheel.GetAngle(), AngleOf(wheel.GetValue(), 0.1f, 99.9f, 360), kAngleTolerance);

    W other;
    float angle = other.GetAngle();
    // A key that is not a factor key still asks for a redraw, but it leaves the factor at 1 and
    // the angle as it was.
    W::SOutcome outcome = other.Key('a');
    EXPECT_EQ(outcome.m_eRepaint, W::Invalidate);
    EXPECT_EQ(other.GetFineFactor(), 1);
    EXPECT_EQ(other.GetAngle(), angle);
}

TEST(ThumbWheelMotionTest, SetRangeLeavesAngleUntilTheValueIsSet)
{
    W wheel;
    float angle = wheel.GetAngle();
    // Two turns double the full angle to 720, but the stored angle and value wait for the next
    // SetValue.
    wheel.SetRange(0.0f, 10.0f, 2);
    EXPECT_EQ(wheel.GetAngle(), angle);
    EXPECT_EQ(wheel.GetValue(), 75.0f);
    EXPECT_EQ(wheel.GetFullAngle(), 720);
    wheel.SetValue(5.0f);
    // 5 is halfway through 0 to 10, so its angle is 5 * 720 / 10 = 360 degrees.
    EXPECT_NEAR(wheel.GetAngle(), 360.0f, kAngleTolerance);
}

TEST(ThumbWheelMotionTest, DragAcrossTheWholeWidthTurns55Degrees)
{
    struct SCase {
        bool m_bVertical;
        int m_nDx, m_nDy;
    };
    // A drag across the full 200-pixel width of a horizontal wheel and one across the full
    // 80-pixel height of a vertical wheel each turn 55 degrees, so the turn follows the share of
    // the extent rather than the pixel count.
    const SCase cases[] = {{false, 200, 0}, {true, 0, 80}};
    for (const SCase& c : cases) {
        W wheel;
        wheel.SetVertical(c.m_bVertical);
        wheel.SetValue(10.0f);
        float before = wheel.GetAngle();
        wheel.Press(0, 0, 200, 80);
        // Drag takes the position, then the delta, then the client width and height. In range mode
        // it asks for an immediate repaint.
        W::SOutcome outcome = wheel.Drag(c.m_nDx, c.m_nDy, c.m_nDx, c.m_nDy, 200, 80);
        EXPECT_TRUE(outcome.m_bNotify);
        EXPECT_EQ(outcome.m_eRepaint, W::RepaintNow);
        EXPECT_NEAR(wheel.GetAngle(), before + 55.0f, kAngleTolerance) << c.m_bVertical;
        EXPECT_NEAR(wheel.GetValue(), 99.8f * wheel.GetAngle() / 360.0f + 0.1f, kValueTolerance);
        // Movement across the wheel's axis does nothing.
        float angle = wheel.GetAngle();
        // dx and dy swap places, which puts the movement on the other axis.
        wheel.Drag(0, 0, c.m_nDy, c.m_nDx, 200, 80);
        EXPECT_EQ(wheel.GetAngle(), angle);
    }
}

TEST(ThumbWheelMotionTest, RangeDragsClampAtTheEnds)
{
    W wheel;
    // Each drag crosses the whole 100-pixel width, or 55 degrees, so twenty would come to 1100
    // degrees. No Press comes first, and the angle still stops at 360.
    for (int i = 0; i < 20; ++i)
        wheel.Drag(0, 0, 100, 0, 100, 20);
    EXPECT_EQ(wheel.GetAngle(), 360.0f);
    EXPECT_EQ(wheel.GetValue(), 99.9f);
    for (int i = 0; i < 20; ++i)
        wheel.Drag(0, 0, -100, 0, 100, 20);
    EXPECT_EQ(wheel.GetAngle(), 0.0f);
    EXPECT_EQ(wheel.GetValue(), 0.1f);
}

TEST(ThumbWheelMotionTest, UnlimitedDragsPassTheEndsAndANotchSnapsBack)
{
    W wheel;
    wheel.SetNoLimits(true);
    // In unlimited mode, one 360-degree turn moves the value by this delta.
    wheel.SetDeltaPerRev(36.0f);
    wheel.Press(10, 5, 100, 20);
    // The movement is measured from the last saved position, not the one passed in.
    W::SOutcome outcome = wheel.Drag(110, 5, 1, 0, 100, 20);
    EXPECT_TRUE(outcome.m_bNotify);
    EXPECT_EQ(outcome.m_eRepaint, W::NoRepaint);
    EXPECT_NEAR(wheel.GetValue(), 75.0f + 55.0f * 36.0f / 360.0f, kValueTolerance);
    // Nine more steps of 100 pixels, from 210 to 1010, make ten full widths in all: 10 * 5.5 = 55.
    // That takes the value to 130, past the range's top with no clamp.
    for (int x = 210; x <= 1010; x += 100)
        outcome = wheel.Drag(x, 5, 100, 0, 100, 20);
    EXPECT_EQ(outcome.m_eRepaint, W::RepaintNow);
    EXPECT_NEAR(wheel.GetValue(), 75.0f + 10 * 5.5f, kValueTolerance);
    EXPECT_GT(wheel.GetValue(), 99.9f);
    EXPECT_GT(wheel.GetAngle(), 360.0f);

    // The notch works in range mode: the angle clamps to the full turn.
    wheel.WheelMotion(-120, 0, 0);
    EXPECT_EQ(wheel.GetAngle(), 360.0f);
    EXPECT_EQ(wheel.GetValue(), 99.9f);
}

TEST(ThumbWheelMotionTest, ResetZoneIsTheLastTenPixels)
{
    struct SCase {
        bool m_bVertical;
        int m_nX, m_nY;
        bool m_bResets;
    };
    // 100 x 40 or 10 x 40 client; the strip is 12 pixels, the zone its outer
    // 10. x counts from 0, the flipped y from 1 (the top row is y = 40).
    const SCase cases[] = {
        {false, 99, 5, true},  {false, 90, 5, true},  {false, 89, 5, false}, {false, 88, 5, false},
        {false, 20, 5, false}, {true, 5, 40, true},   {true, 5, 31, true},   {true, 5, 30, false},
        {true, 5, 29, false},  {true, 5, 28, false},  {true, 95, 5, false},
    };
    for (const SCase& c : cases) {
        W wheel;
        wheel.SetVertical(c.m_bVertical);
        wheel.SetDrawReset(true);
        wheel.SetResetValue(10.0f);
        // The client is 10 wide for the vertical wheel and 100 wide for the horizontal one, 40
        // high in both.
        W::SOutcome outcome = wheel.Press(c.m_nX, c.m_nY, c.m_bVertical ? 10 : 100, 40);
        // Only a press in the zone changes the value, so only then does the outcome notify.
        EXPECT_EQ(outcome.m_bNotify, c.m_bResets) << c.m_bVertical << " " << c.m_nX << "," << c.m_nY;
        EXPECT_EQ(wheel.IsResetPressed(), c.m_bResets);
        EXPECT_EQ(wheel.GetValue(), c.m_bResets ? 10.0f : 75.0f);
        if (c.m_bResets) {
            EXPECT_EQ(outcome.m_eRepaint, W::RepaintNow);
            // The reset sets the angle from the reset value as SetValue would: 9.9 * 360 / 99.8,
            // about 35.7 degrees.
            EXPECT_NEAR(wheel.GetAngle(), AngleOf(10.0f, 0.1f, 99.9f, 360), kAngleTolerance);
            EXPECT_TRUE(wheel.IsAtResetValue());
        }
    }
    // Without the button the end of the wheel is wheel.
    W plain;
    plain.SetResetValue(10.0f);
    // SetDrawReset was never called, so a press at x 99 of a 100-wide client is an ordinary press.
    EXPECT_FALSE(plain.Press(99, 5, 100, 20).m_bNotify);
    EXPECT_EQ(plain.GetValue(), 75.0f);
}

TEST(ThumbWheelMotionTest, DragFromTheResetZoneWaitsForRelease)
{
    W wheel;
    wheel.SetDrawReset(true);
    wheel.SetResetValue(10.0f);
    // x 95 of a 100-wide client lies in the reset zone, so this press sets the value to 10.
    wheel.Press(95, 5, 100, 20);
    float angle = wheel.GetAngle();
    // While the press that reset is held, drags neither notify nor turn the wheel.
    W::SOutcome outcome = wheel.Drag(40, 5, -55, 0, 100, 20);
    EXPECT_FALSE(outcome.m_bNotify);
    EXPECT_EQ(wheel.GetAngle(), angle);
    EXPECT_EQ(wheel.GetValue(), 10.0f);
    wheel.Release();
    // After Release, a drag notifies again and raises the value above the reset value.
    EXPECT_TRUE(wheel.Drag(60, 5, 20, 0, 100, 20).m_bNotify);
    EXPECT_GT(wheel.GetValue(), 10.0f);
}

TEST(ThumbWheelMotionTest, DragsOnAnEmptyClientAreIgnored)
{
    // Zero width, zero height, both, and a negative width; each is tried in range mode and in
    // unlimited mode.
    const int sizes[][2] = {{0, 20}, {100, 0}, {0, 0}, {-5, 20}};
    for (bool noLimits : {false, true}) {
        for (const auto& size : sizes) {
            W wheel;
            wheel.SetNoLimits(noLimits);
            wheel.Press(0, 0, size[0], size[1]);
            W::SOutcome outcome = wheel.Drag(50, 50, 50, 50, size[0], size[1]);
            EXPECT_FALSE(outcome.m_bNotify);
            // Both angle and value stay at a new wheel's 270.18 degrees and 75.
            EXPECT_NEAR(wheel.GetAngle(), 270.18036f, kAngleTolerance);
            EXPECT_EQ(wheel.GetValue(), 75.0f);
        }
    }
}

TEST(ThumbWheelMotionTest, DrawLayoutLeavesTheStripToTheResetButton)
{
    struct SCase {
        bool m_bReset, m_bVertical;
        int m_nWidth, m_nHeight;
        bool m_bWheel;
        W::SViewport m_Wheel;
        bool m_bButton;
        W::SViewport m_Button;
    };
    // With the reset button, the 12-pixel strip at the end of the long axis goes to the button and
    // the wheel keeps the rest: 100 - 12 = 88. At 20 wide the wheel keeps 8 pixels, but no button
    // viewport is given. At 12 wide or 5 high nothing is left for the wheel. A zero-width client
    // gives neither viewport.
    const SCase cases[] = {
        {false, false, 100, 20, true, {0, 0, 100, 20}, false, {}},
        {true, false, 100, 20, true, {0, 0, 88, 20}, true, {88, 0, 12, 20}},
        {true, true, 20, 100, true, {0, 0, 20, 88}, true, {0, 88, 20, 12}},
        {true, false, 20, 20, true, {0, 0, 8, 20}, false, {}},
        {true, false, 12, 20, false, {}, false, {}},
        {true, true, 20, 5, false, {}, false, {}},
        {false, false, 0, 20, false, {}, false, {}},
    };
    for (const SCase& c : cases) {
        W wheel;
        wheel.SetDrawReset(c.m_bReset);
        wheel.SetVertical(c.m_bVertical);
        W::SViewport v;
        // The assertion ends the test at the first wrong answer, so viewports are compared only
        // when both sides agree that one exists.
        ASSERT_EQ(wheel.GetWheelViewport(c.m_nWidth, c.m_nHeight, v), c.m_bWheel) << c.m_nWidth << "x" << c.m_nHeight;
        if (c.m_bWheel) {
            EXPECT_EQ((std::vector<int>{v.m_nX, v.m_nY, v.m_nWidth, v.m_nHeight}),
                      (std::vector<int>{c.m_Wheel.m_nX, c.m_Wheel.m_nY, c.m_Wheel.m_nWidth, c.m_Wheel.m_nHeight}));
        }
        ASSERT_EQ(wheel.GetResetViewport(c.m_nWidth, c.m_nHeight, v), c.m_bButton) << c.m_nWidth << "x" << c.m_nHeight;
        if (c.m_bButton) {
            EXPECT_EQ((std::vector<int>{v.m_nX, v.m_nY, v.m_nWidth, v.m_nHeight}),
                      (std::vector<int>{c.m_Button.m_nX, c.m_Button.m_nY, c.m_Button.m_nWidth,
                                        c.m_Button.m_nHeight}));
        }
    }
}

// Every way the caller can break the range still leaves finite numbers.
TEST(ThumbWheelMotionTest, DegenerateRangesStayFinite)
{
    // Sets a value, turns notches both ways, presses and drags, and picks the finest factor on the
    // given wheel, then checks that the angle and value are still finite.
    auto exercise = [](W& wheel) {
        wheel.SetValue(7.0f);
        EXPECT_TRUE(std::isfinite(wheel.GetAngle()));
        wheel.WheelMotion(120, 0, 0);
        wheel.Press(0, 0, 100, 20);
        wheel.Drag(30, 0, 30, 0, 100, 20);
        wheel.Key(132);
        wheel.WheelMotion(-360, 0, 0);
        EXPECT_TRUE(std::isfinite(wheel.GetAngle()));
        EXPECT_TRUE(std::isfinite(wheel.GetValue()));
    };

    W empty;
    empty.SetRange(5.0f, 5.0f, 1);
    empty.SetValue(7.0f);
    // An empty range has no span to divide by: the angle is 0, and a notch clamps the value to the
    // single bound 5.
    EXPECT_EQ(empty.GetAngle(), 0.0f);
    empty.WheelMotion(120, 0, 0);
    EXPECT_EQ(empty.GetValue(), 5.0f);
    exercise(empty);

    // A reversed range turns the other way and clamps between its bounds.
    W reversed;
    reversed.SetRange(10.0f, 0.0f, 1);
    reversed.SetValue(2.5f);
    // (2.5 - 10) * 360 / (0 - 10) = 270 degrees, the same formula with both signs flipped.
    EXPECT_NEAR(reversed.GetAngle(), 270.0f, kAngleTolerance);
    for (int i = 0; i < 40; ++i)
        reversed.WheelMotion(120, 0, 0);
    // Positive notches carry the reversed wheel to its second bound, 0, and negative notches carry
    // it back to 10.
    EXPECT_EQ(reversed.GetValue(), 0.0f);
    for (int i = 0; i < 40; ++i)
        reversed.WheelMotion(-120, 0, 0);
    EXPECT_EQ(reversed.GetValue(), 10.0f);
    exercise(reversed);

    for (int turns : {0, -3}) {
        W few;
        few.SetRange(0.0f, 1.0f, turns);
        // Zero or negative turns give one full turn of 360 degrees.
        EXPECT_EQ(few.GetFullAngle(), 360);
        exercise(few);
    }

    // turns x 64 x 360 is far beyond an int.
    W many;
    many.SetRange(0.0f, 1.0f, std::numeric_limits<int>::max());
    many.Key(132);
    // The full angle is compared as a 64-bit product of the turns, 64 and 360.
    EXPECT_EQ(many.GetFullAngle(), int64_t(std::numeric_limits<int>::max()) * 64 * 360);
    many.SetValue(0.5f);
    // Half the range over that many degrees is still a positive angle.
    EXPECT_GT(many.GetAngle(), 0.0f);
    exercise(many);

    W tiny;
    tiny.SetRange(0.0f, 1e-38f, 1);
    tiny.SetValue(1e30f);
    // 1e30 over a span of 1e-38 overflows float, and the angle saturates at the largest finite
    // float instead of becoming infinite.
    EXPECT_EQ(tiny.GetAngle(), std::numeric_limits<float>::max());
    exercise(tiny);

    W notANumber;
    notANumber.SetValue(std::numeric_limits<float>::quiet_NaN());
    // A NaN value maps to angle 0, and a notch from there lands at 12 degrees with a finite value.
    EXPECT_EQ(notANumber.GetAngle(), 0.0f);
    notANumber.WheelMotion(120, 0, 0);
    EXPECT_NEAR(notANumber.GetAngle(), 12.0f, kAngleTolerance);
    EXPECT_TRUE(std::isfinite(notANumber.GetValue()));
}
