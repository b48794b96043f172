// A point in time as whole seconds since 1970-01-01 UTC; the calendar
// accessors give local time.
#ifndef QOR_CTIME_H
#define QOR_CTIME_H

#include <ctime>

class CTime {
public:
    CTime() : m_time(0) {}
    explicit CTime(time_t time) : m_time(time) {}

    static CTime GetCurrentTime();

    time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;     // 1 to 12
    int GetDay() const;       // 1 to 31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday to 7 = Saturday

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
    bool operator<(const CTime& other) const { return m_time < other.m_time; }
    bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
    bool operator>(const CTime& other) const { return m_time > other.m_time; }
    bool operator>=(const CTime& other) const { return m_time >= other.m_time; }

private:
    std::tm Local() const;

    time_t m_time;
};

#endif
