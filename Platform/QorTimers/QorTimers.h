// The timer library: time values, stopwatches and frame statistics.
#ifndef QOR_TIMERS_H
#define QOR_TIMERS_H

#include "QorTimeValue.h"
#include "QorTimer.h"
#include "QorWallTimer.h"
#include "QorFrameRate.h"

#endif
