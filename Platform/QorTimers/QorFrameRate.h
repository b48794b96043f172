// Frame statistics fed by three notices per frame: drawing starts, drawing
// ends, the buffer swap is called. Keeps the recent draw times (milliseconds)
// and swap intervals (seconds per frame), oldest first, and the frame rate.
#ifndef QOR_FRAME_RATE_H
#define QOR_FRAME_RATE_H

#include "QorTimeValue.h"

#include <cstddef>
#include <deque>
#include <vector>

class CQorFrameRate {
public:
    // historyLength: how many recent values each history keeps (at least 1).
    explicit CQorFrameRate(size_t historyLength = 100);
    virtual ~CQorFrameRate() = default;

    void FrameDrawStartNotice();
    // Adds the time since the draw-start notice to the draw history; without
    // a start notice since the last end notice it records nothing.
    void FrameDrawEndNotice();
    // Adds the time since the previous swap notice to the swap history; the
    // first notice only marks the time.
    void SwapCallNotice();

    // Frames per second over the swap history; 0 until two swaps were seen.
    double GetFrameRate() const;
    // Draw times in milliseconds, oldest first.
    std::vector<double> GetDrawHistory() const;
    // Swap intervals in seconds, oldest first.
    std::vector<double> GetSwapHistory() const;
    size_t GetHistoryLength() const { return m_nHistoryLength; }

protected:
    // The clock reading; tests replace it to drive the counter by hand.
    virtual CQorTimeValue GetClock() const;

private:
    void Push(std::deque<double>& history, double value);

    size_t m_nHistoryLength;
    std::deque<double> m_DrawHistory;
    std::deque<double> m_SwapHistory;
    CQorTimeValue m_tvDrawStart;
    CQorTimeValue m_tvLastSwap;
    bool m_bDrawing;
    bool m_bSwapSeen;
};

#endif
