// Saturating conversions between the material's floats and the chooser's
// integer controls.
#include "MaterialControlValues.h"

#include <cmath>

// A test written as "not at least low" so that NaN, which fails every comparison, returns low
// instead of passing both bound checks.
int QorSaturateToInt(double value, int low, int high)
{
    if (!(value >= static_cast<double>(low)))
        return low;
    if (value >= static_cast<double>(high))
        return high;
    // Reached only when low <= value < high, so the truncated result always fits in int; for
    // example, 99.9 gives 99 and -0.5 with low -1 gives 0.
    return static_cast<int>(std::trunc(value));
}

int QorShineSliderPosition(float shininess)
{
    // A shininess of 64 gives slider position 50, and the preset 1470.36 gives about 1148.7, which
    // is clamped to 100.
    return QorSaturateToInt(static_cast<double>(shininess * 0.78125f), 0, 100);
}

int QorOpacitySliderPosition(float transparency)
{
    return QorSaturateToInt(static_cast<double>(transparency * 100.0f), 0, 100);
}

unsigned char QorColourByte(float component)
{
    return static_cast<unsigned char>(QorSaturateToInt(static_cast<double>(component * 255.0f), 0, 255));
}

float QorShininessFromSlider(int position)
{
    return static_cast<float>(position) * 1.28f;
}

float QorTransparencyFromSlider(int position)
{
    return static_cast<float>(position) * 0.01f;
}

float QorColourFromByte(unsigned char value)
{
    return static_cast<float>(value) * 0.003921569f;
}
