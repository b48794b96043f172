// Where the lens flares go: the eight elements along the line from the sun
// through the window centre (position -1 is the sun, 0 the centre, 1 the sun
// mirrored through the centre), their sizes and colours, and the glare
// strength the sun's place and its occlusion give.
#ifndef QOR_FLARE_LAYOUT_H
#define QOR_FLARE_LAYOUT_H

struct SFlareElement {
    const char* m_pFile;
    float m_fPosition;
    float m_fHalfSize; // pixels
    float m_fColour[4];
};

struct SFlareQuad {
    int m_nLeft, m_nBottom, m_nRight, m_nTop;
};

class CFlareLayout {
public:
    static constexpr int kElements = 8;
    // In drawing order; the list ends with an empty name.
    static const SFlareElement kTable[kElements + 1];

    // Centre C = S - (p + 1) x M with S the sun's pixel position (truncated
    // to integers) and M = S - (width / 2, height / 2); the corners of the
    // element's square, each truncated to an integer.
    static SFlareQuad Place(const SFlareElement& element, float sunX, float sunY, int width, int height);
    // The flares and the glare show only while the sun is visible and the
    // glare strength is not 0.
    static bool Shows(bool sunVisible, float glare) { return sunVisible && glare != 0.0f; }
    // 1 - the distance of the sun's window fractions from (0.5, 0.8),
    // clamped to [0, 1], a tenth of it at night.
    static float GlareFromPosition(float fractionX, float fractionY, bool night);
    // The glare scaled by the unoccluded share of the sun's square, x 0.75;
    // no share (no count) gives 0.
    static float GlareAfterOcclusion(float glare, int visiblePixels, int fullCount);
};

#endif
