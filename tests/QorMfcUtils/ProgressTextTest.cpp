// The progress window's numbers and texts.
#include "ProgressText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Checks the pure helpers behind the progress window with hand-worked cases: clamping a position
// into its range, turning it into a whole percentage even where (pos - lower) * 100 overflows 32
// bits, mapping a percentage back to a position, building the status line and the remaining-time
// text, counting lines, and formatting into a bounded buffer.
TEST(ProgressText, PositionsAndPercentages)
{
    struct SCase {
        int m_iPos, m_iLower, m_iUpper, m_iClamped, m_iPercent;
    };
    // {75, 50, 150} gives 25 * 100 / 100 = 25; the empty range {5, 10, 10} must clamp to 10 and
    // report 0 rather than divide by zero.
    const SCase cases[] = {
        {150, 50, 150, 150, 100},
        {200, 50, 150, 150, 100},
        {0, 50, 150, 50, 0},
        {75, 50, 150, 75, 25},
        {5, 10, 10, 10, 0},
        // Wide ranges: (pos - lower) * 100 overflows 32 bits.
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX, 100},
        {0, INT_MIN, INT_MAX, 0, 50},
        {30000000, 0, 40000000, 30000000, 75},
    };
    for (const SCase& c : cases) {
        int pos = QorProgressClamp(c.m_iPos, c.m_iLower, c.m_iUpper);
        EXPECT_EQ(pos, c.m_iClamped) << c.m_iPos;
        EXPECT_EQ(QorProgressPercent(pos, c.m_iLower, c.m_iUpper), c.m_iPercent) << c.m_iPos;
    }
}

TEST(ProgressText, PercentToPosition)
{
    EXPECT_EQ(QorProgressPosOfPercent(25.0f, 0, 200), 50);
    EXPECT_EQ(QorProgressPosOfPercent(150.0f, 0, 200), 200);
    EXPECT_EQ(QorProgressPosOfPercent(-5.0f, 10, 20), 10);
    // Cut towards zero.
    EXPECT_EQ(QorProgressPosOfPercent(33.0f, 0, 10), 3);
    // -9 + 0.5 * 9 = -4.5, cut towards zero to -4.
    EXPECT_EQ(QorProgressPosOfPercent(50.0f, -9, 0), -4);
    EXPECT_EQ(QorProgressPosOfPercent(100.0f, INT_MIN, INT_MAX), INT_MAX);
}

TEST(ProgressText, LineHasOnePercentSign)
{
    EXPECT_EQ(QorProgressLine(25, "Time Remaining = ?.?s", 3.25),
              "\n\nProgress = 25%\tTime Remaining = ?.?s\tTotal Time =       3.2s");
    std::string longRemaining(600, 'r');
    std::string line = QorProgressLine(100, longRemaining, 0.0);
    EXPECT_NE(line.find(longRemaining + "\tTotal Time ="), std::string::npos);
}

TEST(ProgressText, TimeRemaining)
{
    // 500 ms for 10 steps, 40 steps to go: 2 seconds.
    EXPECT_EQ(QorTimeRemainingText(500.0, 100, 60, 50), "Time Remaining =       2.0s");
    // With no steps since the last estimate, or with a position that went back, the text is empty.
    EXPECT_EQ(QorTimeRemainingText(500.0, 100, 50, 50), "");
    EXPECT_EQ(QorTimeRemainingText(500.0, 100, 40, 50), "");
}

TEST(ProgressText, LinesAndBoundedText)
{
    EXPECT_EQ(QorCountLines("one"), 1);
    EXPECT_EQ(QorCountLines("a\nb\nc" + QorProgressLine(1, "", 0)), 5);
    std::string text = QorFormatBounded(512, "%s-%d", std::string(1000, 'x').c_str(), 5);
    EXPECT_EQ(text.size(), 511u);
    EXPECT_EQ(QorFormatBounded(512, "%d%%", 7), "7%");
}

} // namespace
