// The small computations of the demonstration.
#include "DemoRules.h"

#include <cmath>

// Example: 640 x 480 at aspect 2.35 gives a picture 640 / 2.35 = 272 rows high (truncated), placed
// at y = (480 - 272) / 2 = 104. An aspect of exactly 1.33, zero, negative, infinite or NaN keeps
// the full height.
SViewportRect QorLetterbox(int width, int height, float aspect)
{
    int pictureHeight = height;
    if (aspect != 1.33f && aspect > 0.0f && std::isfinite(aspect))
        pictureHeight = static_cast<int>(static_cast<float>(width) / aspect);
    return SViewportRect{0, (height - pictureHeight) / 2, width, pictureHeight};
}

// Alpha is 1 at time 0 and 0.5 at 1 s, nears 0 just before 2 s, and is -1 from 2 s on.
float QorFadeInAlpha(double pathTime)
{
    if (pathTime < 2.0)
        return static_cast<float>(1.0 - pathTime * 0.5);
    return -1.0f;
}

// Example: with duration 10 the fade starts at 9.7; at 9.85 alpha is 0.15 x 3.3333332 = 0.5, and
// it reaches 1 at 10.
float QorFadeOutAlpha(double pathTime, float duration)
{
    const double start = static_cast<double>(duration - 0.3f);
    if (start < pathTime)
        return static_cast<float>((pathTime - start) * 3.3333332);
    return -1.0f;
}

// The strongest fade over all cuts wins. Example: a cut at 0.5 with fraction 0.508 is 0.008 away,
// so f = 1 - (0.508 - 0.501) / 0.014 = 0.5 and alpha is 0.25. Before a cut, only the 0.001 band
// counts.
float QorCutFadeAlpha(const std::vector<float>& cuts, float pathFraction)
{
    float alpha = -1.0f;
    for (float c : cuts) {
        const float distance = std::fabs(pathFraction - c);
        if (distance < 0.001f) {
            alpha = 1.0f;
        } else if (distance < 0.015f && pathFraction > c) {
            const float f = 1.0f - (pathFraction - (c + 0.001f)) / 0.014f;
            if (f * f > alpha)
                alpha = f * f;
        }
    }
    return alpha;
}

void QorStepLodDistances(bool nearSide, float direction, float& nearDistance, float& farDistance)
{
    // -999 is a reset marker, not a direction.
    if (direction == -999.0f) {
        nearDistance = 3500.0f;
        farDistance = 12500.0f;
        return;
    }
    const float step = direction > 0.0f ? 37.5f : -37.5f;
    // Each press moves one distance by 37.5. A near distance that would pass the far one is set
    // 100 below it, a far one that would fall below the near one is set 100 above it, and neither
    // goes under 100.
    if (nearSide) {
        nearDistance += step;
        if (nearDistance > farDistance)
            nearDistance = farDistance - 100.0f;
        if (nearDistance < 100.0f)
            nearDistance = 100.0f;
    } else {
        farDistance += step;
        if (farDistance < nearDistance)
            farDistance = nearDistance + 100.0f;
        if (farDistance < 100.0f)
            farDistance = 100.0f;
    }
}

float QorStepWindStrength(float strength, float direction)
{
    strength += direction > 0.0f ? 0.01f : -0.01f;
    if (strength < 0.01f)
        strength = 0.01f;
    if (strength > 0.5f)
        strength = 0.5f;
    return strength;
}

// Example: a height of 300 halves 512 to 256, so code 2 gives 128. A height below 1 stops the loop
// at 1, where code 3 yields 0.
int QorShadowMapSize(int code, int clientHeight)
{
    int base = 512;
    while (base > clientHeight && base > 1)
        base /= 2;
    switch (code) {
    case 1: return base;
    case 2: return base / 2;
    case 3: return base / 4;
    default: return 0;
    }
}

float QorLoadingBarWidth(int loadedCount, bool allSeasons)
{
    return static_cast<float>(loadedCount) * 0.655f / (allSeasons ? 2417.0f : 728.0f);
}

// Any unlisted width, e.g. 1920, uses the 1600 image, "..\data\<stem>_1600.<ext>".
std::string QorScreenImageName(const char* stem, const char* extension, int windowWidth)
{
    int width = 1600;
    if (windowWidth == 640 || windowWidth == 800 || windowWidth == 1024 || windowWidth == 1280)
        width = windowWidth;
    return std::string("..\\data\\") + stem + "_" + std::to_string(width) + "." + extension;
}

// Only these exact heights have their own sizes; any other height gets 14.
int QorBenchmarkTextSize(int viewportHeight)
{
    switch (viewportHeight) {
    case 1200: return 16;
    case 1024: return 12;
    case 768: return 10;
    case 600: return 9;
    case 480: return 7;
    default: return 14;
    }
}

// Any out-of-range season also restarts at 0.
int QorNextSeason(int season)
{
    return season >= 3 || season < 0 ? 0 : season + 1;
}

// Spring and fall split the draw into thirds for cameras 0, 2 and 1; winter picks only camera 2 or
// 1; night and any other season always get camera 2.
int QorCameraForSeason(int season, double draw)
{
    switch (season) {
    case 0:
    case 1:
        if (draw < 333.0)
            return 0;
        return draw < 666.0 ? 2 : 1;
    case 2:
        return draw < 500.0 ? 2 : 1;
    default:
        return 2;
    }
}
