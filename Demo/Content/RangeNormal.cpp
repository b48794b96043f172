// Normal draws clamped to a range.
#include "RangeNormal.h"

#include "QorRandom.h"

#include <algorithm>

// Bounds 4 and 1 give mean 2.5 and deviation 0.5, so a draw of 4.2 becomes 4. Equal bounds give
// deviation 0.
double GetNormalInRange(CQorRandom& random, double first, double second)
{
    const double low = std::min(first, second);
    const double high = std::max(first, second);
    const double value = random.GetNormal((low + high) * 0.5, (high - low) / 6.0);
    return std::min(high, std::max(low, value));
}
