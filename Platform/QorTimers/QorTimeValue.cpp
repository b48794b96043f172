// The monotonic clock reading behind every timer.
#include "QorTimeValue.h"

#include <chrono>

CQorTimeValue CQorTimeValue::Now()
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> since = Clock::now().time_since_epoch();
    return CQorTimeValue(since.count());
}
