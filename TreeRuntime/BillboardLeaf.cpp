// Leaf colour packing and the per-leaf light step.
#include "BillboardLeaf.h"

#include <QorGlobals_v3.0.h>

#include <cmath>

#include "QorVector.h"
#include "TreeMath.h"

// The colour keeps its white opaque default, and the normal and texture index stay zero. The
// brightness is narrowed to int16_t, so SetColor expects it within 0..255. The position and the
// kept source both start as the same copy of the stem's tip.
CBillboardLeaf::CBillboardLeaf(const float source[3], int brightness, float positionOnParent,
                               int rockIndex, float windWeight, int windIndex)
    : m_nRockIndex(rockIndex),
      m_nBrightness(int16_t(brightness)),
      m_fWindWeight(windWeight),
      m_nWindIndex(windIndex),
      m_fPositionOnParent(positionOnParent)
{
    for (int i = 0; i < 3; ++i) {
        m_fSource[i] = source[i];
        m_fPosition[i] = source[i];
    }
}

// m_fPosition lives in the base, so the base assignment carries it along with the distance, and
// only the source has to be copied in the loop.
CBillboardLeaf& CBillboardLeaf::operator=(const CBillboardLeaf& other)
{
    if (this != &other) {
        CQorTransparent::operator=(other);
        m_nColor = other.m_nColor;
        m_nRockIndex = other.m_nRockIndex;
        m_nBrightness = other.m_nBrightness;
        for (int i = 0; i < 3; ++i) {
            m_fNormal[i] = other.m_fNormal[i];
            m_fSource[i] = other.m_fSource[i];
        }
        m_nTextureIndex = other.m_nTextureIndex;
        m_fWindWeight = other.m_fWindWeight;
        m_nWindIndex = other.m_nWindIndex;
        m_fPositionOnParent = other.m_fPositionOnParent;
    }
    return *this;
}

// When other is really a leaf, the whole leaf is copied. Otherwise only the base part is assigned
// and every leaf field keeps its value.
CQorTransparent& CBillboardLeaf::operator=(const CQorTransparent& other)
{
    if (const CBillboardLeaf* leaf = dynamic_cast<const CBillboardLeaf*>(&other))
        return *this = *leaf;
    return CQorTransparent::operator=(other);
}

// Byte i becomes component i. For example, a byte 0 of 0x80 gives red 128 / 255, about 0.502. The
// alpha byte is not read.
void CBillboardLeaf::GetColor(float rgb[3]) const
{
    for (int i = 0; i < 3; ++i)
        rgb[i] = float((m_nColor >> (8 * i)) & 0xFFu) / 255.0f;
}

// Measures the cosine of the angle at the centre between the leaf and the light. For example, with
// ambient 0.2: facing the light gives c = 1 and factor 1; pointing away gives c = -1 and factor
// 0.2; at a right angle f = 0.5, so factor = 0.8 * 0.5 + 0.2 = 0.6.
float CBillboardLeaf::LightStep(const float centre[3], const float light[3], float ambient)
{
    float a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = m_fPosition[i] - centre[i];
        b[i] = light[i] - centre[i];
    }
    const float lengthA = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const float lengthB = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    float factor = ambient;
    // A leaf or light at the centre has no direction: it gets the ambient level.
    if (lengthA > 0.0f && lengthB > 0.0f && std::isfinite(lengthA) && std::isfinite(lengthB)) {
        float c = 0.0f;
        for (int i = 0; i < 3; ++i)
            c += (a[i] / lengthA) * (b[i] / lengthB);
        // Rounding can push the normalised dot product just past ±1, and acos of such a value is
        // NaN.
        if (c > 1.0f)
            c = 1.0f;
        if (c < -1.0f)
            c = -1.0f;
        const float angle = std::acos(c);
        // Taking the table cosine of acos(c) gives back roughly c, which is then mapped from [-1,
        // 1] onto [0, 1].
        const float f = (FastCos(angle, QorTableStepsPerRadian) + 1.0f) * 0.5f;
        factor = (1.0f - ambient) * f + ambient;
    }
    float rgb[3];
    GetColor(rgb);
    // SetColor scales by brightness / 255 again, so each call multiplies the stored colour once
    // more instead of starting from a base colour.
    SetColor(rgb[0] * factor, rgb[1] * factor, rgb[2] * factor);
    return factor;
}
