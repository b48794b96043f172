// Numbers of the statistics overlay: digit groups and the frame-rate
// graph's tick spacing.
#include "FormatWithCommas.h"
#include "TickSpacing.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(FormatWithCommasTest, GroupsOfThree)
{
    struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {1234567, "1,234,567"},
        {1000005, "1,000,005"},
        {100000000, "100,000,000"},
        {2000000000, "2,000,000,000"},
        {INT_MAX, "2,147,483,647"},
        {-1234, "-1,234"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithCommas(c.value), c.text) << c.value;
}

// Hand-worked from the printed texts: the first differing digit gives the
// base, its multiples or fractions give two candidates, the count nearer
// four wins (the first on a tie).
void ExpectRoundStepsNearFourTicks()
{
    struct {
        double minimum, maximum;
        double spacing, first;
    } cases[] = {
        {0, 60, 20, 0},      // base 10: 6 or 3 ticks
        {0, 100, 20, 0},     // base 100 over a range of 100: 50 or 20
        {0, 1000, 200, 0},   // base 1000: 500 or 200
        {0, 0.5, 0.1, 0},    // base 0.1: 5 or 2.5 ticks
        {0, 250, 50, 0},     // base 100: 100 (2.5 ticks) or 50 (5)
        {0, 9, 2, 0},        // base 1: 9 ticks, so 2 (4.5) or 5 (1.8)
        {0, 45, 10, 0},      // base 10: 4.5 ticks or 2.25
        {12, 57, 10, 10},    // the first tick is a whole number of steps
        {0, 4000, 1000, 0},  // base 1000: r / b is 4, not above it
        {30, 31, 0.2, 30},   // texts differ in the units: base 1, 0.5 or 0.2
    };
    for (const auto& c : cases) {
        STickSpacing ticks;
        ASSERT_TRUE(ComputeTickSpacing(c.minimum, c.maximum, ticks)) << c.maximum;
        EXPECT_NEAR(ticks.m_dSpacing, c.spacing, c.spacing * 1e-9) << c.minimum << " to " << c.maximum;
        EXPECT_NEAR(ticks.m_dFirst, c.first, 1e-9) << c.minimum << " to " << c.maximum;
    }
}

TEST(TickSpacingTest, RoundStepsNearFourTicks)
{
    ExpectRoundStepsNearFourTicks();
}

// The printed texts are the program's own: a host's decimal comma must not
// move the point they are lined up on.
TEST(TickSpacingTest, RoundStepsNearFourTicksInACommaLocale)
{
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    ExpectRoundStepsNearFourTicks();
}

TEST(TickSpacingTest, EveryRangeGivesAFewTicks)
{
    // Whatever the range, the grid loop runs a handful of times.
    for (double maximum : {1e-7, 0.003, 0.75, 1.0, 17.0, 59.94, 144.0, 999.0, 1e6, 3.4e38, 1e300}) {
        STickSpacing ticks;
        ASSERT_TRUE(ComputeTickSpacing(0.0, maximum, ticks)) << maximum;
        ASSERT_GT(ticks.m_dSpacing, 0.0) << maximum;
        const double count = maximum / ticks.m_dSpacing;
        EXPECT_LE(count, 20.0) << maximum;
    }
}

TEST(TickSpacingTest, NoRangeNoGrid)
{
    const double nan = std::nan("");
    struct {
        double minimum, maximum;
    } cases[] = {{0, 0}, {0, -5}, {5, 5}, {0, nan}, {nan, 1}, {0, INFINITY}, {-INFINITY, 0}, {-1.7e308, 1.7e308}};
    for (const auto& c : cases) {
        STickSpacing ticks;
        EXPECT_FALSE(ComputeTickSpacing(c.minimum, c.maximum, ticks)) << c.minimum << " " << c.maximum;
        EXPECT_EQ(ticks.m_dSpacing, 0.0);
    }
}

} // namespace
