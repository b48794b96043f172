// The progress window's state driven by hand-set clocks: refresh interval,
// time estimate, total time and the text shown.
#include "ProgressCore.h"

#include "QorTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

double g_dNow = 0.0; // seconds

// Overrides GetClock, so the timer reads the hand-set g_dNow.
class CHandTimer : public CQorTimer {
protected:
    CQorTimeValue GetClock() const override { return CQorTimeValue(g_dNow); }
};

typedef CQorProgressCore<CHandTimer> CCore;

class ProgressCoreTest : public ::testing::Test {
protected:
    // Every test starts at 100 s and moves the clock forward by hand.
    void SetUp() override { g_dNow = 100.0; }
};

// A refresh is due only once more than the default 1000 ms has passed since the last showing. The
// 1.1 s update refreshes and restarts the interval, so the update 0.5 s later does not refresh.
TEST_F(ProgressCoreTest, UpdatesInsideTheIntervalChangeOnlyNumbers)
{
    CCore core;
    core.SetRange(0, 100);
    core.RestartRefresh(); // shown at creation
    g_dNow += 0.4;
    EXPECT_FALSE(core.Update(10).m_bRefresh);
    g_dNow += 0.5;
    EXPECT_FALSE(core.Update(20).m_bRefresh);
    g_dNow += 0.2; // 1.1 s since showing: past the default 1000 ms
    CCore::SRefresh r = core.Update(30);
    EXPECT_TRUE(r.m_bRefresh);
    EXPECT_EQ(r.m_iPos, 30);
    g_dNow += 0.5;
    EXPECT_FALSE(core.Update(40).m_bRefresh);
}

// 600 per second gives an interval of 1.67 ms: 2 ms is past it, while a further 1 ms is not. A
// rate of 0 disables refreshing, even after an hour.
TEST_F(ProgressCoreTest, RefreshRateAndNever)
{
    CCore core;
    core.RestartRefresh();
    core.SetMaxRefreshPerSecond(600); // 1.67 ms
    g_dNow += 0.002;
    EXPECT_TRUE(core.Update(1).m_bRefresh);
    g_dNow += 0.001;
    EXPECT_FALSE(core.Update(2).m_bRefresh);
    core.SetMaxRefreshPerSecond(0);
    g_dNow += 3600.0;
    EXPECT_FALSE(core.Update(3).m_bRefresh);
}

// 10 steps took 2 s, or 0.2 s per step, so the 80 steps left give 16.0 s. The total time, 3.0 s,
// is counted from RestartRefresh. A position below the last one keeps the previous estimate.
TEST_F(ProgressCoreTest, EstimateAndTotalTime)
{
    CCore core;
    core.SetRange(0, 100);
    core.RestartRefresh();
    g_dNow += 1.0;
    core.Update(10);
    g_dNow += 2.0; // 2 s for 10 steps, 80 to go
    CCore::SRefresh r = core.Update(20);
    EXPECT_EQ(core.Remaining(), "Time Remaining =      16.0s");
    EXPECT_DOUBLE_EQ(core.TotalSeconds(), 3.0);
    EXPECT_EQ(r.m_sDisplayed, "\n\nProgress = 20%\tTime Remaining =      16.0s\tTotal Time =       3.0s");
    // Going back keeps the last estimate.
    g_dNow += 5.0;
    core.Update(15);
    EXPECT_EQ(core.Remaining(), "Time Remaining =      16.0s");
}

// The line count is the message's lines plus 2: one line gives 3 and three lines give 5.
TEST_F(ProgressCoreTest, MessageLinesCount)
{
    CCore core;
    core.SetText("one");
    EXPECT_EQ(core.Update(1).m_iLines, 3);
    core.SetText("one\ntwo\nthree");
    EXPECT_EQ(core.Update(2).m_iLines, 5);
}

// ClampPos holds positions inside the range. PosOfPercent maps 25 % of 0 to 200 to 50 and clamps
// 150 % to 200.
TEST_F(ProgressCoreTest, ClampAndPercentUseTheRange)
{
    CCore core;
    core.SetRange(50, 150);
    EXPECT_EQ(core.ClampPos(200), 150);
    EXPECT_EQ(core.ClampPos(-3), 50);
    CCore::SRefresh r = core.Update(core.ClampPos(150));
    EXPECT_NE(r.m_sDisplayed.find("Progress = 100%\t"), std::string::npos);
    core.SetRange(0, 200);
    EXPECT_EQ(core.PosOfPercent(25.0f), 50);
    EXPECT_EQ(core.PosOfPercent(150.0f), 200);
}

} // namespace
