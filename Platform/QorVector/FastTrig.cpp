// The sine and cosine tables and their lookup.
#include "FastTrig.h"

#include <cmath>

namespace {

struct STrigTables {
    float sine[4096];
    float cosine[4096];

    STrigTables()
    {
        const double step = 6.283185307179586476925286766559 / 4096.0;
        for (int i = 0; i < 4096; ++i) {
            sine[i] = float(std::sin(step * i));
            cosine[i] = float(std::cos(step * i));
        }
    }
};

const STrigTables& Tables()
{
    static const STrigTables tables;
    return tables;
}

} // namespace

int QorFastTrigIndex(float angle, double scale)
{
    double steps = double(angle) * scale;
    if (!std::isfinite(steps))
        return 0;
    // fmod is exact and keeps the sign, so rounding afterwards picks the same
    // entry as rounding the full value; the result fits any integer type.
    double rounded = std::round(std::fmod(steps, 4096.0));
    int index = int(rounded) % 4096;
    return index < 0 ? index + 4096 : index;
}

float FastSin(float angle, double scale)
{
    return Tables().sine[QorFastTrigIndex(angle, scale)];
}

float FastCos(float angle, double scale)
{
    return Tables().cosine[QorFastTrigIndex(angle, scale)];
}
