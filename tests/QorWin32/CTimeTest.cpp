// The time value and its calendar accessors, read in UTC for fixed answers.
#include "QorCTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class CTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The calendar accessors read local time, so UTC is forced and tzset applied, making the
        // expected fields independent of the machine's zone.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(CTimeTest, CalendarFieldsOfKnownTimes)
{
    struct SCase {
        time_t m_Time;
        int m_iYear, m_iMonth, m_iDay, m_iHour, m_iMinute, m_iSecond, m_iDayOfWeek;
    };
    // Day of week counts Sunday as 1: 1 January 1970 was a Thursday (5). 951782400 + 3723 is
    // 1:02:03 on 29 February 2000, a Tuesday (3). 2^31 seconds checks that the fields do not wrap
    // at 32 bits.
    const SCase cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 5},
        {951782400 + 3723, 2000, 2, 29, 1, 2, 3, 3},
        // Past 32-bit seconds.
        {static_cast<time_t>(2147483648LL), 2038, 1, 19, 3, 14, 8, 3},
    };
    for (const SCase& c : cases) {
        CTime t(c.m_Time);
        EXPECT_EQ(t.GetTime(), c.m_Time);
        EXPECT_EQ(t.GetYear(), c.m_iYear) << c.m_Time;
        EXPECT_EQ(t.GetMonth(), c.m_iMonth) << c.m_Time;
        EXPECT_EQ(t.GetDay(), c.m_iDay) << c.m_Time;
        EXPECT_EQ(t.GetHour(), c.m_iHour) << c.m_Time;
        EXPECT_EQ(t.GetMinute(), c.m_iMinute) << c.m_Time;
        EXPECT_EQ(t.GetSecond(), c.m_iSecond) << c.m_Time;
        EXPECT_EQ(t.GetDayOfWeek(), c.m_iDayOfWeek) << c.m_Time;
    }
}

TEST_F(CTimeTest, OrderAndCurrentTime)
{
    CTime early(100), late(200);
    EXPECT_TRUE(early < late && early <= late && late > early && late >= early);
    EXPECT_TRUE(early != late && !(early == late));
    // A default time equals time 0.
    EXPECT_EQ(CTime(), CTime(0));

    // The current time is bracketed between two std::time calls, so only a value from that
    // interval passes.
    time_t before = std::time(nullptr);
    CTime now = CTime::GetCurrentTime();
    time_t after = std::time(nullptr);
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), after);
}

} // namespace
