// Stopwatches and frame statistics, driven by a hand-set clock where exact
// values matter; the real clock is only checked for moving forward.
#include <QorTimers.h>
#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timer whose clock the test sets.
class CManualTimer : public CQorWallTimer {
public:
    // Clock reading in seconds that GetClock hands back. Each test sets it before a Start, Stop or
    // Elapsed call, so every span is an exact difference of chosen values.
    double m_dNow = 0.0;

protected:
    // Replaces the timer's time source. The double converts to CQorTimeValue on return.
    CQorTimeValue GetClock() const override { return m_dNow; }
};

// Same hand-set clock for the frame statistics. The inherited constructors let a history length,
// as in rate(3), pass through to CQorFrameRate.
class CManualFrameRate : public CQorFrameRate {
public:
    using CQorFrameRate::CQorFrameRate;
    double m_dNow = 0.0;

protected:
    CQorTimeValue GetClock() const override { return m_dNow; }
};

// Compares the two vectors element by element within 1e-9. The size assertion returns from this
// helper before the loop could index past the shorter vector.
void ExpectHistory(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

} // namespace

TEST(Timer, AccumulatesSpansBetweenStartAndStop)
{
    CManualTimer timer;
    EXPECT_FALSE(timer.IsRunning());
    // The checks below read precision 2 as seconds and precision 1 as milliseconds. For example, a
    // 2.5 s span reads 2500 at precision 1.
    EXPECT_EQ(timer.Elapsed(2), 0.0);

    timer.m_dNow = 10.0;
    timer.Start();
    timer.m_dNow = 12.5;
    EXPECT_DOUBLE_EQ(timer.Elapsed(2), 2.5) << "a running timer reads its running span";
    timer.Stop();
    timer.m_dNow = 100.0;
    EXPECT_DOUBLE_EQ(timer.Elapsed(1), 2500.0) << "a stopped timer keeps its value";
    // A second Stop must leave the stored 2.5 s unchanged.
    timer.Stop();
    EXPECT_DOUBLE_EQ(timer.Elapsed(2), 2.5);

    timer.Start();
    timer.m_dNow = 101.0;
    // The restart at 100 is kept and this Start is ignored. So at 102 the timer reads the stored
    // 2.5 plus 102 - 100 = 2, giving 4.5.
    timer.Start(); // already running: no effect
    timer.m_dNow = 102.0;
    EXPECT_DOUBLE_EQ(timer.Elapsed(2), 4.5);
}

TEST(Timer, ResetBySettingTheValueToZeroAndStarting)
{
    CManualTimer timer;
    timer.m_dNow = 5.0;
    timer.Start();
    timer.m_dNow = 9.0;
    // Running: the value becomes the time so far and counting goes on. The
    // assignment as callers write it, on the wall timer itself.
    CQorWallTimer& wall = timer;
    // Assigning through the base reference exercises CQorWallTimer's own assignment. After the
    // Start at 9.0 the timer reads 0, and at 9.25 it reads 0.25 s, which is 250 at precision 1.
    wall = 0.0;
    timer.Start();
    EXPECT_EQ(timer.Elapsed(2), 0.0);
    timer.m_dNow = 9.25;
    EXPECT_DOUBLE_EQ(timer.Elapsed(1), 250.0);

    // Stopped: the value is just replaced.
    timer.Stop();
    // While stopped, the set value holds even as the clock jumps to 50. Starting at 50 and reading
    // at 51 gives 3 + 1 = 4 s.
    timer.SetTimeValue(CQorTimeValue(3.0));
    timer.m_dNow = 50.0;
    EXPECT_DOUBLE_EQ(timer.Elapsed(2), 3.0);
    timer.Start();
    timer.m_dNow = 51.0;
    EXPECT_DOUBLE_EQ(timer.GetTimeValue().GetSeconds(), 4.0);
}

TEST(Timer, UnknownPrecisionThrows)
{
    CQorWallTimer timer;
    // Only precisions 1 and 2 are accepted; every other value must throw QorBadArgumentError.
    for (int precision : {0, 3, -1})
        EXPECT_THROW(timer.Elapsed(precision), QorBadArgumentError) << precision;
}

TEST(Timer, RealClockNeverRunsBackwards)
{
    CQorWallTimer wall;
    CQorTimer timer;
    wall.Start();
    timer.Start();
    double lastWall = 0.0;
    double lastTimer = 0.0;
    CQorTimeValue lastNow = CQorTimeValue::Now();
    // Ten thousand back-to-back reads of the real clock. Each must be no smaller than the one
    // before it.
    for (int i = 0; i < 10000; ++i) {
        double w = wall.Elapsed(1);
        double t = timer.Elapsed(2);
        CQorTimeValue now = CQorTimeValue::Now();
        ASSERT_GE(w, lastWall);
        ASSERT_GE(t, lastTimer);
        ASSERT_GE(now.GetSeconds(), lastNow.GetSeconds());
        lastWall = w;
        lastTimer = t;
        lastNow = now;
    }
    wall.Stop();
    double stopped = wall.Elapsed(2);
    EXPECT_GE(stopped, 0.0);
    // Once stopped, repeated reads match exactly, and the millisecond reading is the second
    // reading times 1000.
    EXPECT_EQ(wall.Elapsed(2), stopped);
    EXPECT_DOUBLE_EQ(wall.Elapsed(1), stopped * 1000.0);
}

TEST(FrameRate, NoticesFillTheHistories)
{
    CManualFrameRate rate;
    // With no swaps yet, the rate reads 0.
    EXPECT_EQ(rate.GetFrameRate(), 0.0);

    // Three frames: draws of 5, 8 and 4 ms; swaps at 0.02, 0.06 and 0.08 s.
    const double starts[3] = {0.010, 0.050, 0.070};
    const double ends[3] = {0.015, 0.058, 0.074};
    const double swaps[3] = {0.020, 0.060, 0.080};
    // Draw spans are end minus start in milliseconds: 5, 8 and 4. Swap history holds the gaps
    // between swaps in seconds: 0.04 and 0.02.
    for (int i = 0; i < 3; ++i) {
        rate.m_dNow = starts[i];
        rate.FrameDrawStartNotice();
        rate.m_dNow = ends[i];
        rate.FrameDrawEndNotice();
        rate.m_dNow = swaps[i];
        rate.SwapCallNotice();
        if (i == 0) {
            EXPECT_EQ(rate.GetFrameRate(), 0.0) << "one swap gives no interval yet";
        }
    }
    ExpectHistory(rate.GetDrawHistory(), {5.0, 8.0, 4.0});
    ExpectHistory(rate.GetSwapHistory(), {0.04, 0.02});
    // Two frames in 0.06 s.
    EXPECT_NEAR(rate.GetFrameRate(), 2.0 / 0.06, 1e-9);
}

TEST(FrameRate, EndWithoutStartRecordsNothing)
{
    CManualFrameRate rate;
    rate.m_dNow = 1.0;
    // An end with no pending start adds nothing. Below, a repeated end after one start adds only
    // the one 2 ms span.
    rate.FrameDrawEndNotice();
    EXPECT_TRUE(rate.GetDrawHistory().empty());
    rate.FrameDrawStartNotice();
    rate.m_dNow = 1.002;
    rate.FrameDrawEndNotice();
    rate.FrameDrawEndNotice(); // a second end for the same start
    ExpectHistory(rate.GetDrawHistory(), {2.0});
}

TEST(FrameRate, HistoriesKeepTheNewestValues)
{
    CManualFrameRate rate(3);
    EXPECT_EQ(rate.GetHistoryLength(), 3u);
    // Swaps land at i*i*0.01 for i = 0..5, which is 0, 0.01, 0.04, 0.09, 0.16 and 0.25 s. Draws
    // last i+1 ms. Only the newest three of each history survive: 4, 5, 6 ms and 0.05, 0.07, 0.09
    // s. The rate is 3 / 0.21.
    for (int i = 0; i <= 5; ++i) {
        rate.m_dNow = i * i * 0.01; // intervals 0.01, 0.03, 0.05, 0.07, 0.09
        rate.FrameDrawStartNotice();
        rate.m_dNow += 0.001 * (i + 1);
        rate.FrameDrawEndNotice();
        // Moves the clock back to the frame's start so each swap time follows the squares, not the
        // draw end.
        rate.m_dNow = i * i * 0.01;
        rate.SwapCallNotice();
    }
    ExpectHistory(rate.GetDrawHistory(), {4.0, 5.0, 6.0});
    ExpectHistory(rate.GetSwapHistory(), {0.05, 0.07, 0.09});
    EXPECT_NEAR(rate.GetFrameRate(), 3.0 / 0.21, 1e-9);

    // A requested length of 0 is raised to 1.
    EXPECT_EQ(CManualFrameRate(0).GetHistoryLength(), 1u) << "a history holds at least one";
}
