// Statistics counter drawing, nothing yet.
#include "RKStatistics.h"

void CRKStatistics::Draw(int) {}
