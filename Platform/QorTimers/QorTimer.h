// A stopwatch on the monotonic clock. Its time value accumulates the spans
// between Start and Stop; a reading while it runs includes the running span.
// Restart it by setting the time value to 0.0 and starting it.
#ifndef QOR_TIMER_H
#define QOR_TIMER_H

#include "QorTimeValue.h"

class CQorTimer {
public:
    enum EPrecision { Milliseconds = 1, Seconds = 2 };

    // Stopped, with the time value 0.
    CQorTimer();
    virtual ~CQorTimer() = default;

    // Runs from now; starting a running timer changes nothing.
    void Start();
    // Adds the running span to the time value; stopping a stopped timer
    // changes nothing.
    void Stop();
    bool IsRunning() const { return m_bRunning; }

    // The time so far: 1 in milliseconds, 2 in seconds; any other precision
    // throws QorBadArgumentError.
    double Elapsed(int precision) const;

    // The time so far (the running span included).
    CQorTimeValue GetTimeValue() const;
    // Makes the time so far equal the value; a running timer goes on from it.
    void SetTimeValue(const CQorTimeValue& value);
    CQorTimer& operator=(const CQorTimeValue& value)
    {
        SetTimeValue(value);
        return *this;
    }

protected:
    // The clock reading; tests replace it to drive the timer by hand.
    virtual CQorTimeValue GetClock() const;

private:
    CQorTimeValue m_tvAccumulated;
    CQorTimeValue m_tvStarted;
    bool m_bRunning;
};

#endif
