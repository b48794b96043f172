// One leaf: a camera-facing textured quad hung at the tip of a leaf stem. Its
// corners come from the leaf set's corner records (texture variant, rocking
// variant, level-of-detail row); the leaf keeps colour, normal and wind data.
#ifndef FRONDEL_BILLBOARD_LEAF_H
#define FRONDEL_BILLBOARD_LEAF_H

#include <cstdint>

#include "QorTransparent.h"

class CBillboardLeaf : public CQorTransparent {
public:
    // Zero normal, white opaque colour, everything else zero.
    CBillboardLeaf() = default;
    // The position starts at the source point (the stem's tip).
    CBillboardLeaf(const float source[3], int brightness, float positionOnParent, int rockIndex,
                   float windWeight, int windIndex);
    CBillboardLeaf(const CBillboardLeaf& other) = default;
    ~CBillboardLeaf() override = default;

    // Every field, the base's position and distance included.
    CBillboardLeaf& operator=(const CBillboardLeaf& other);
    CQorTransparent& operator=(const CQorTransparent& other) override;
    CBillboardLeaf* Clone() const { return new CBillboardLeaf(*this); }

    // Each component times brightness / 255, clamped to [0, 1], packed as
    // bytes red, green, blue and an opaque alpha.
    void SetColor(float red, float green, float blue)
    {
        const float scale = float(m_nBrightness) / 255.0f;
        const float rgb[3] = {red, green, blue};
        uint32_t bytes[3];
        for (int i = 0; i < 3; ++i) {
            float c = rgb[i] * scale;
            // NaN fails both tests and ends as 0.
            if (!(c > 0.0f))
                c = 0.0f;
            if (c > 1.0f)
                c = 1.0f;
            bytes[i] = uint32_t(c * 255.0f);
        }
        m_nColor = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (255u << 24);
    }
    void GetColor(float rgb[3]) const;

    // Distance to the shared camera measured at the source point.
    void UpdateDistance() { ComputeDistance(m_fSource); }
    // The position again from the source point.
    void RefreshPosition() { SetPosition(m_fSource); }

    // Scales the colour by how much the leaf faces the light as seen from the
    // centre; returns the factor, in [ambient, 1] for ambient in [0, 1].
    float LightStep(const float centre[3], const float light[3], float ambient);

    uint32_t m_nColor = 0xFFFFFFFFu; // byte 0 red .. byte 3 alpha
    int m_nRockIndex = 0;
    int16_t m_nBrightness = 0;       // 0..255
    float m_fNormal[3] = {0.0f, 0.0f, 0.0f};
    int m_nTextureIndex = 0;         // 2 * leaf texture + mirror bit
    float m_fWindWeight = 0.0f;
    int m_nWindIndex = 0;
    float m_fPositionOnParent = 0.0f;
    // The stem's tip, kept by value: the stems go away before the leaves do.
    float m_fSource[3] = {0.0f, 0.0f, 0.0f};
};

#endif
