// A point in time with local calendar accessors.
#include "QorCTime.h"

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

std::tm CTime::Local() const
{
    std::tm parts{};
    // localtime_r writes into this call's own tm; if it fails, the zeroed tm gives year 1900,
    // month 1 and day 0.
    localtime_r(&m_time, &parts);
    return parts;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
// tm_wday counts Sunday as 0, so Sunday becomes 1.
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }
