// The stopwatch for real elapsed time (the monotonic clock, not process CPU
// time); progress texts, frame times and load times read it.
#ifndef QOR_WALL_TIMER_H
#define QOR_WALL_TIMER_H

#include "QorTimer.h"

class CQorWallTimer : public CQorTimer {
public:
    CQorWallTimer() = default;
    using CQorTimer::operator=;
};

#endif
