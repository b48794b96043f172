// Underbrush quads: one placed brush (SBrush), the eight kinds of quad
// (SBrushType, built in a fixed order), and the per-frame turn and sway of
// the kinds' corners; every brush of a kind shares its turned corners.
#ifndef QOR_BRUSH_TYPES_H
#define QOR_BRUSH_TYPES_H

#include <cstdint>
#include <vector>

struct SBrush {
    float m_fX, m_fY, m_fZ;
    float m_fR, m_fG, m_fB; // 0 to 1, from the season's colour map
    uint8_t m_Packed[4];    // R, G, B, A = 255 in memory order
    int m_nType;
};

struct SBrushType {
    float m_fCorners[4][3];
    float m_fTurned[4][3];
    float m_fS0, m_fT0, m_fS1, m_fT1;
    float m_fSwayPhase;
    float m_fSwayFrequency;
};

// Sway speed and amplitude: 1.5 and 0.2, or 1.25 and 0.1 with "-lowind".
struct SBrushSway {
    float m_fSpeed = 1.5f;
    float m_fAmplitude = 0.2f;
    static SBrushSway ForLowWind(bool lowWind);
};

// Appends the eight kinds (scales 1, 1.5, 1.25, 0.85, first on the left half
// of the image, then on the right half).
void BuildBrushTypes(std::vector<SBrushType>& types);

// Turns every kind by the heading (degrees) about z; the top edge first
// sways by (dx, dy) = amplitude x 155 x (cos a, sin a), with
// a = time x speed x frequency + phase.
void SwayBrushTypes(std::vector<SBrushType>& types, float headingDegrees, float time, const SBrushSway& sway);

// Colour and packed colour from a colour (r, g, b in 0..1): each byte the
// integer part of 255 x the component, clamped to 0..255.
void SetBrushColour(SBrush& brush, float r, float g, float b);

// Where a brush takes its colour in the season's colour map, which spans x
// from -9000 to 9000 and y from -23863.342 upwards.
void BrushColourMapCoords(float x, float y, float& u, float& v);

#endif
