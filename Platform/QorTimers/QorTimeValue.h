// A span of time in seconds, held as a double; timers accumulate into one.
#ifndef QOR_TIME_VALUE_H
#define QOR_TIME_VALUE_H

class CQorTimeValue {
public:
    // Implicit, so a timer's value can be set with "= 0.0".
    CQorTimeValue(double seconds = 0.0) : m_dSeconds(seconds) {}

    double GetSeconds() const { return m_dSeconds; }
    double GetMilliseconds() const { return m_dSeconds * 1000.0; }

    CQorTimeValue& operator+=(const CQorTimeValue& other)
    {
        m_dSeconds += other.m_dSeconds;
        return *this;
    }
    CQorTimeValue operator+(const CQorTimeValue& other) const
    {
        return CQorTimeValue(m_dSeconds + other.m_dSeconds);
    }
    CQorTimeValue operator-(const CQorTimeValue& other) const
    {
        return CQorTimeValue(m_dSeconds - other.m_dSeconds);
    }

    // Seconds on the process's monotonic clock since an arbitrary origin.
    static CQorTimeValue Now();

private:
    double m_dSeconds;
};

#endif
