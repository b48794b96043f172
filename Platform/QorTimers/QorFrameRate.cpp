// Draw-time and swap-interval histories and the frame rate from them.
#include "QorFrameRate.h"

#include <algorithm>

// The history length is raised to at least 1, so Push always keeps the newest value and a length
// of 0 never empties a history.
CQorFrameRate::CQorFrameRate(size_t historyLength)
    : m_nHistoryLength(std::max<size_t>(historyLength, 1)), m_bDrawing(false),
      m_bSwapSeen(false)
{
}

CQorTimeValue CQorFrameRate::GetClock() const
{
    return CQorTimeValue::Now();
}

// Appends, then drops from the front until the limit holds; with length 3 holding 1, 2, 3, pushing
// 4 leaves 2, 3, 4.
void CQorFrameRate::Push(std::deque<double>& history, double value)
{
    history.push_back(value);
    while (history.size() > m_nHistoryLength)
        history.pop_front();
}

void CQorFrameRate::FrameDrawStartNotice()
{
    // A second start notice before an end notice restarts the span from the later reading.
    m_tvDrawStart = GetClock();
    m_bDrawing = true;
}

void CQorFrameRate::FrameDrawEndNotice()
{
    if (!m_bDrawing)
        return;
    Push(m_DrawHistory, (GetClock() - m_tvDrawStart).GetMilliseconds());
    m_bDrawing = false;
}

void CQorFrameRate::SwapCallNotice()
{
    CQorTimeValue now = GetClock();
    if (m_bSwapSeen)
        Push(m_SwapHistory, (now - m_tvLastSwap).GetSeconds());
    m_tvLastSwap = now;
    m_bSwapSeen = true;
}

double CQorFrameRate::GetFrameRate() const
{
    double total = 0.0;
    for (double interval : m_SwapHistory)
        total += interval;
    // The negated test also returns 0 for an empty history and for a NaN sum.
    if (!(total > 0.0))
        return 0.0;
    // Swaps over summed seconds: four intervals of 0.02 s give 4 / 0.08 = 50 frames per second.
    return double(m_SwapHistory.size()) / total;
}

std::vector<double> CQorFrameRate::GetDrawHistory() const
{
    return std::vector<double>(m_DrawHistory.begin(), m_DrawHistory.end());
}

std::vector<double> CQorFrameRate::GetSwapHistory() const
{
    return std::vector<double>(m_SwapHistory.begin(), m_SwapHistory.end());
}
