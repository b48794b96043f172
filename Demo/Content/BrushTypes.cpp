// The eight underbrush kinds, their sway, and brush colours.
#include "BrushTypes.h"

#include <cmath>

// The defaults 1.5 and 0.2 stay unless low wind is asked for.
SBrushSway SBrushSway::ForLowWind(bool lowWind)
{
    SBrushSway sway;
    if (lowWind) {
        sway.m_fSpeed = 1.25f;
        sway.m_fAmplitude = 0.1f;
    }
    return sway;
}

void BuildBrushTypes(std::vector<SBrushType>& types)
{
    const float scales[4] = {1.0f, 1.5f, 1.25f, 0.85f};
    const float frequencies[4] = {1.0f, 1.25f, 0.85f, 0.75f};
    // Kinds 0 to 3 use the left half of the image and 4 to 7 the right half, with the same four
    // scales.
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k < 4; ++k) {
            SBrushType type = {};
            // Scale 1.5 gives w 232.5 and h 82.5, the widest and tallest quads
            // CBrushGrid::kQuadMargin allows for.
            const float w = 155.0f * scales[k];
            const float h = 55.0f * scales[k];
            // Corners 0 and 1 form the base at z = 0 and corners 2 and 3 the top; m_fTurned starts
            // equal to them, so kinds draw unturned before the first sway.
            const float corners[4][3] = {{0, -w / 2, 0}, {0, w / 2, 0}, {0, w / 2, h}, {0, -w / 2, h}};
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < 3; ++i)
                    type.m_fCorners[c][i] = type.m_fTurned[c][i] = corners[c][i];
            type.m_fS0 = half == 0 ? 0.0f : 0.5f;
            type.m_fS1 = half == 0 ? 0.5f : 1.0f;
            type.m_fT0 = 0.0f;
            type.m_fT1 = 0.98f;
            // Phases differ by one radian between kinds so their tops do not move in step.
            type.m_fSwayPhase = 60.0f + static_cast<float>(k);
            type.m_fSwayFrequency = frequencies[k];
            types.push_back(type);
        }
    }
}

void SwayBrushTypes(std::vector<SBrushType>& types, float headingDegrees, float time, const SBrushSway& sway)
{
    const double radians = static_cast<double>(headingDegrees) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    for (SBrushType& type : types) {
        // Time 2, speed 1.5, frequency 1.25 and phase 61 give a = 3.75 + 61 = 64.75.
        const float a = time * sway.m_fSpeed * type.m_fSwayFrequency + type.m_fSwayPhase;
        // The sway uses 155 whatever the scale, so every kind's top moves by the same distance: up
        // to 31 units at amplitude 0.2.
        const float dx = sway.m_fAmplitude * 155.0f * std::cos(a);
        const float dy = sway.m_fAmplitude * 155.0f * std::sin(a);
        for (int k = 0; k < 4; ++k) {
            float x = type.m_fCorners[k][0];
            float y = type.m_fCorners[k][1];
            // Only the top corners sway; the base stays on the ground before the turn.
            if (k >= 2) {
                x += dx;
                y += dy;
            }
            type.m_fTurned[k][0] = c * x - s * y;
            type.m_fTurned[k][1] = s * x + c * y;
            type.m_fTurned[k][2] = type.m_fCorners[k][2];
        }
    }
}

void SetBrushColour(SBrush& brush, float r, float g, float b)
{
    brush.m_fR = r;
    brush.m_fG = g;
    brush.m_fB = b;
    const float components[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        const float scaled = 255.0f * components[i];
        // Negative and NaN components give 0 and values of 1 or more give 255; 0.5 gives 127.5,
        // truncated to 127.
        brush.m_Packed[i] = !(scaled > 0.0f) ? 0 : scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
    }
    brush.m_Packed[3] = 255;
}

void BrushColourMapCoords(float x, float y, float& u, float& v)
{
    // u = (x + 9000) / 18000, so x = -9000 gives 0 and x = 9000 gives 1.
    u = (x + 9000.0f) * 0.000055555556f;
    // v is 0 at y = -23863.342 and grows with y.
    v = (y + 23863.342f) * 0.00002755368f;
}
