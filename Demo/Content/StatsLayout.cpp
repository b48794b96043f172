// Statistics overlay tables and pie chart sectors.
#include "StatsLayout.h"

namespace {

// Full turn in radians; each sector's angle is its share of it.
const float kTwoPi = 6.2831853f;

} // namespace

int StatsTextSize(int viewportHeight)
{
    switch (viewportHeight) {
    case 480: return 8;
    case 600: return 10;
    case 768: return 12;
    case 1024: return 14;
    case 1200: return 18;
    default: return 16;
    }
}

int RateTextSize(int viewportHeight)
{
    switch (viewportHeight) {
    case 480: return 6;
    case 600: return 7;
    case 1024: return 9;
    case 1200: return 10;
    default: return 8;
    }
}

std::string LogoFile(int screenWidth)
{
    switch (screenWidth) {
    case 640: return "..\\data\\FrondelLogo_640.png";
    case 800: return "..\\data\\FrondelLogo_800.png";
    case 1024: return "..\\data\\FrondelLogo_1024.png";
    case 1280: return "..\\data\\FrondelLogo_1280.png";
    default: return "..\\data\\FrondelLogo_1600.png";
    }
}

SLogoPlacement LogoPlacement(float aspect)
{
    if (aspect == 2.35f)
        return {2, 3, 0.5f, 0.21f};
    if (aspect == 1.77f)
        return {2, 3, 0.5f, 0.12f};
    if (aspect == 1.83f)
        return {2, 3, 0.5f, 0.13f};
    return {1, 4, 0.98f, 0.02f};
}

std::vector<SPieSector> PieSectors(int drawn, int frustum, int occluded)
{
    std::vector<SPieSector> sectors;
    // The sum is taken in double, so three large int counts cannot overflow before the division.
    const double total = static_cast<double>(drawn) + frustum + occluded;
    // The negated test also rejects a NaN total, and an all-zero total returns no sectors instead
    // of dividing by zero.
    if (!(total > 0.0) || drawn < 0 || frustum < 0 || occluded < 0)
        return sectors;
    const int counts[3] = {drawn, frustum, occluded};
    const float colours[3][3] = {{0.76842105f, 0.21754386f, 0.7894737f},
                                 {0.01754386f, 0.6245614f, 0.645614f},
                                 {0.4280702f, 0.47368422f, 0.67368424f}};
    float start = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float angle = static_cast<float>(kTwoPi * (counts[i] / total));
        // One segment per 2 pi / 30 (12 degrees), truncated: drawn 50 of a total of 100 gives an
        // angle of pi and 15 segments.
        int segments = static_cast<int>(angle / (kTwoPi / 30.0f));
        // A drawn share under 12 degrees still gets one segment, so it is never left out.
        if (i == 0 && segments < 1)
            segments = 1;
        // A frustum share too small for a segment is left out; the next
        // sector starts where the drawn one ends, so no wedge stays empty.
        if (i == 1 && segments < 1)
            continue;
        // Only the occluded sector, the last of the three, is marked as closing the disc.
        SPieSector sector = {{colours[i][0], colours[i][1], colours[i][2]}, start, angle, segments, i == 2};
        sectors.push_back(sector);
        // Sectors follow each other round the disc, each starting where the previous kept one
        // ends.
        start += angle;
    }
    return sectors;
}
