// One image drawn as a screen-aligned quad from a rectangle texture, in the
// 0 to 1 units of the 2-D overlay state, placed by an anchor point and an
// alignment, sized against the screen or against a 1600 x 1200 reference.
#ifndef QOR_OVERLAY_H
#define QOR_OVERLAY_H

#include <Vec.h>

#include <string>

struct SOverlayQuad {
    float m_fLeft, m_fBottom, m_fRight, m_fTop;
};

class COverlay {
public:
    enum EAlign { AlignLeftEdge = 0, AlignRightEdge = 1, AlignCentre = 2, AlignTopEdge = 3, AlignBottomEdge = 4 };

    COverlay() = default;

    // Reads the image into a new rectangle texture (needs a context); any
    // failure prints "COverlay: " and its text and leaves texture 0.
    void Load(const std::string& file);
    // Horizontal 0: x is the left edge, 1 the right edge, else centred;
    // vertical 3: y is the top edge, 4 the bottom edge, else centred.
    void SetPlacement(int screenWidth, int screenHeight, int horizontal, int vertical, float x, float y, float z);
    // The quad for the image size and placement. Sized against the screen,
    // the height follows the screen width's value for the known widths.
    SOverlayQuad ComputeQuad();
    // Blended, modulated by the colour; nothing without a texture.
    void Draw();

    bool m_bReferenceSize = false;
    CVec m_vColour{1.0f, 1.0f, 1.0f, 1.0f};
    int m_nHorzAlign = AlignCentre;
    int m_nVertAlign = AlignCentre;
    unsigned m_nTexture = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    float m_fWidth = -1.0f;
    float m_fHeight = -1.0f;
    float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
};

#endif
