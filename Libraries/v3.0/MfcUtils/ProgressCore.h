// The progress window's state apart from the window: range, positions, the
// time estimate, total time and the refresh interval, and what a position
// update asks the window to show. The timer type is a parameter so tests
// can drive time by hand; the window uses wall timers.
#ifndef QOR_PROGRESS_CORE_H
#define QOR_PROGRESS_CORE_H

#include "ProgressText.h"

#include <limits>
#include <string>

template <class TTimer>
class CQorProgressCore {
public:
    // What the window does after an update.
    struct SRefresh {
        bool m_bRefresh = false; // bar, text and layout change (else only numbers did)
        int m_iPos = 0;
        std::string m_sDisplayed; // message text and progress line
        int m_iLines = 0;
    };

    CQorProgressCore() { m_TotalTimer.Start(); }

    void SetRange(int lower, int upper)
    {
        m_iLower = lower;
        m_iUpper = upper;
        m_iStep = 1;
    }
    int Lower() const { return m_iLower; }
    int Upper() const { return m_iUpper; }

    void SetText(const std::string& text) { m_sText = text; }
    const std::string& Text() const { return m_sText; }
    const std::string& Remaining() const { return m_sRemaining; }
    double TotalSeconds() const { return m_dTotalSeconds; }

    // n refreshes a second at most; 0 or less never refreshes again.
    void SetMaxRefreshPerSecond(int n)
    {
        m_dMinRefreshMs = n > 0 ? 1000.0 / n : std::numeric_limits<double>::infinity();
        m_dSinceRefreshMs = 0.0;
    }

    // Showing the window (and erasing its background) starts the refresh interval over.
    void RestartRefresh()
    {
        Restart(m_RefreshTimer);
        m_dSinceRefreshMs = 0.0;
    }

    int ClampPos(int pos) const { return QorProgressClamp(pos, m_iLower, m_iUpper); }
    int PosOfPercent(float percent) const { return QorProgressPosOfPercent(percent, m_iLower, m_iUpper); }

    // The position update for the new position pos (already clamped).
    SRefresh Update(int pos)
    {
        TTimer& interval = IntervalTimer();
        interval.Stop();
        if (pos > m_iPrevious) {
            // Before any update of the process the interval is the time since this window began.
            double ms = s_bIntervalStarted ? interval.Elapsed(1) : m_TotalTimer.Elapsed(1) + m_dTotalSeconds * 1000.0;
            m_sRemaining = QorTimeRemainingText(ms, m_iUpper, pos, m_iPrevious);
        }
        Restart(interval);
        s_bIntervalStarted = true;

        m_iPrevious = pos;
        int percent = QorProgressPercent(pos, m_iLower, m_iUpper);

        m_TotalTimer.Stop();
        m_dTotalSeconds += m_TotalTimer.Elapsed(1) * 0.001;
        Restart(m_TotalTimer);

        SRefresh out;
        out.m_iPos = pos;
        out.m_sDisplayed = m_sText + QorProgressLine(percent, m_sRemaining, m_dTotalSeconds);
        out.m_iLines = QorCountLines(out.m_sDisplayed);

        m_RefreshTimer.Stop();
        m_dSinceRefreshMs += m_RefreshTimer.Elapsed(1);
        Restart(m_RefreshTimer);
        if (m_dSinceRefreshMs > m_dMinRefreshMs) {
            out.m_bRefresh = true;
            m_dSinceRefreshMs = 0.0;
        }
        return out;
    }

private:
    static void Restart(TTimer& timer)
    {
        timer.Stop();
        timer.SetTimeValue(0.0);
        timer.Start();
    }

    // One interval timer for every window of the process.
    static TTimer& IntervalTimer()
    {
        static TTimer s_Timer;
        return s_Timer;
    }

    static bool s_bIntervalStarted;

    int m_iPrevious = 0;
    int m_iStep = 1;
    int m_iUpper = 100;
    int m_iLower = 0;
    double m_dSinceRefreshMs = 0.0;
    double m_dMinRefreshMs = 1000.0;
    TTimer m_TotalTimer;
    TTimer m_RefreshTimer;
    double m_dTotalSeconds = 0.0;
    std::string m_sText;
    std::string m_sRemaining = "Time Remaining = ?.?s";
};

template <class TTimer>
bool CQorProgressCore<TTimer>::s_bIntervalStarted = false;

#endif
