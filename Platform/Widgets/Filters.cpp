// Resampling filters; see Filters.h.
#include "Filters.h"

#include <cmath>

CGenericFilter::~CGenericFilter() {}

double CBilinearFilter::Filter(double distance) const
{
    double d = std::fabs(distance);
    // A width of 0 or less gives 0 everywhere, and a distance whose size equals the width is
    // already outside.
    if (m_dWidth <= 0.0 || d >= m_dWidth)
        return 0.0;
    return 1.0 - d / m_dWidth;
}
