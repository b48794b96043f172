// Start, stop and reading of the monotonic stopwatch.
#include "QorTimer.h"

#include <QorGlobals_v3.0.h>

CQorTimer::CQorTimer() : m_tvAccumulated(0.0), m_tvStarted(0.0), m_bRunning(false) {}

CQorTimeValue CQorTimer::GetClock() const
{
    return CQorTimeValue::Now();
}

void CQorTimer::Start()
{
    if (m_bRunning)
        return;
    m_tvStarted = GetClock();
    m_bRunning = true;
}

void CQorTimer::Stop()
{
    if (!m_bRunning)
        return;
    // Read before the flag clears, since GetTimeValue adds the running span only while m_bRunning
    // is set.
    m_tvAccumulated = GetTimeValue();
    m_bRunning = false;
}

CQorTimeValue CQorTimer::GetTimeValue() const
{
    if (!m_bRunning)
        return m_tvAccumulated;
    return m_tvAccumulated + (GetClock() - m_tvStarted);
}

void CQorTimer::SetTimeValue(const CQorTimeValue& value)
{
    m_tvAccumulated = value;
    // Restarting the span from now drops the time run before the call, so the reading goes on from
    // the given value.
    if (m_bRunning)
        m_tvStarted = GetClock();
}

double CQorTimer::Elapsed(int precision) const
{
    // Milliseconds (1) and Seconds (2) are the only accepted precisions; each takes one clock
    // reading through GetTimeValue.
    switch (precision) {
    case Milliseconds:
        return GetTimeValue().GetMilliseconds();
    case Seconds:
        return GetTimeValue().GetSeconds();
    default:
        throw QorBadArgumentError(
            FormatString("CQorTimer::Elapsed - unknown precision [%d]", precision));
    }
}
