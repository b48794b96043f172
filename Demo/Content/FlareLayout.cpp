// Lens flare placement and glare strength.
#include "FlareLayout.h"

#include <cmath>

// Each row holds image file, position along the flare line, half size in pixels and RGBA colour;
// the row with the empty name ends the list.
const SFlareElement CFlareLayout::kTable[kElements + 1] = {
    {"flare2.tga", -0.55f, 20.0f, {1.0f, 1.0f, 0.0f, 1.0f}},
    {"flare1.tga", -0.5f, 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"flare2.tga", -0.45f, 20.0f, {0.0f, 1.0f, 0.0f, 0.8f}},
    {"flare1.tga", 0.2f, 32.0f, {0.3f, 0.5f, 1.0f, 0.9f}},
    {"flare6.tga", 0.3f, 100.0f, {0.3f, 0.5f, 1.0f, 0.6f}},
    {"flare4.tga", 0.95f, 32.0f, {1.0f, 0.6f, 0.9f, 0.4f}},
    {"flare2.tga", 0.9f, 20.0f, {1.0f, 0.0f, 0.0f, 0.5f}},
    {"flare3.tga", 1.0f, 250.0f, {1.0f, 0.6f, 0.3f, 0.4f}},
    {"", 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
};

namespace {

// Clamping to about one billion either way keeps the float-to-int conversion defined; a value that
// is no number gives the lower bound.
int Truncated(float value)
{
    // Far off-screen suns stay plain integers.
    return !(value > -1e9f) ? -1000000000 : value > 1e9f ? 1000000000 : static_cast<int>(value);
}

} // namespace

SFlareQuad CFlareLayout::Place(const SFlareElement& element, float sunX, float sunY, int width, int height)
{
    const float sx = static_cast<float>(Truncated(sunX));
    const float sy = static_cast<float>(Truncated(sunY));
    const float mx = sx - static_cast<float>(width) / 2.0f;
    const float my = sy - static_cast<float>(height) / 2.0f;
    // Window 800 x 600 and sun (600, 400) give M = (200, 100); at p = -0.5 the centre is (500,
    // 350), and a half size of 32 gives corners (468, 318, 532, 382); at p = 1 the centre is (200,
    // 200), the mirrored sun.
    const float cx = sx - (element.m_fPosition + 1.0f) * mx;
    const float cy = sy - (element.m_fPosition + 1.0f) * my;
    const float r = element.m_fHalfSize;
    return {Truncated(cx - r), Truncated(cy - r), Truncated(cx + r), Truncated(cy + r)};
}

float CFlareLayout::GlareFromPosition(float fractionX, float fractionY, bool night)
{
    // A sun at fractions (0.5, 0.5) is 0.3 away, giving glare 0.7, or 0.07 at night.
    const float dx = fractionX - 0.5f;
    const float dy = fractionY - 0.8f;
    float glare = 1.0f - std::sqrt(dx * dx + dy * dy);
    glare = !(glare > 0.0f) ? 0.0f : glare > 1.0f ? 1.0f : glare;
    return night ? glare * 0.1f : glare;
}

float CFlareLayout::GlareAfterOcclusion(float glare, int visiblePixels, int fullCount)
{
    // Zero or negative counts give 0, which also keeps the division below from dividing by zero.
    if (fullCount <= 0 || visiblePixels <= 0)
        return 0.0f;
    // 50 visible pixels of 100 with glare 0.8 give 0.5 x 0.8 x 0.75 = 0.3.
    return static_cast<float>(visiblePixels) / static_cast<float>(fullCount) * glare * 0.75f;
}
