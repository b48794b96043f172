// One font object behind an HFONT: a FreeType face at the pixel size its
// description asks for, with the measures, bitmaps and outlines the GDI and
// WGL font calls hand out. Handles are checked against the live fonts.
#ifndef QOR_GDI_FONT_H
#define QOR_GDI_FONT_H

#include "QorFontMapper.h"
#include "QorWin32Gdi.h"

#include <cstdint>
#include <vector>

struct SQorGlyphBitmap {
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nLeft = 0;    // pen to the bitmap's left edge, pixels
    int m_nTop = 0;     // baseline to the bitmap's top row, pixels
    int m_nAdvance = 0; // cell advance, pixels
    std::vector<uint8_t> m_Bits; // one bit a pixel, rows bottom first, byte-aligned rows
};

struct SQorGlyphOutline {
    // Closed contours in em units; the last point does not repeat the first.
    std::vector<std::vector<double>> m_Contours; // x0, y0, x1, y1, ...
    bool m_bFillRight = true; // filled region lies right of each outer contour's travel
    double m_fMinX = 0, m_fMinY = 0, m_fMaxX = 0, m_fMaxY = 0;
    double m_fAdvance = 0;
};

struct SQorFontFaceData;

class CQorGdiFont {
public:
    // Null (and the last error set) when no font file can be opened.
    static CQorGdiFont* Create(const LOGFONTA& description);
    // The font behind a handle, or null when the handle is no live font.
    static CQorGdiFont* FromHandle(const void* handle);
    // Removes the font from the live set and frees it.
    static void Destroy(CQorGdiFont* font);

    const LOGFONTA& GetDescription() const { return m_Description; }
    const SQorFontFile& GetFile() const { return m_File; }
    int GetPixelSize() const { return m_nPixelSize; }
    int GetAscent() const { return m_nAscent; }
    int GetDescent() const { return m_nDescent; }
    int GetCellHeight() const { return m_nAscent + m_nDescent; }

    // Cell advance of one character code (Latin-1), pixels.
    int GetAdvance(unsigned char code);
    bool RenderBitmap(unsigned char code, SQorGlyphBitmap& out);
    // tolerance: largest distance between a curve and its chords, em units.
    bool LoadOutline(unsigned char code, double tolerance, SQorGlyphOutline& out);

    CQorGdiFont(const CQorGdiFont&) = delete;
    CQorGdiFont& operator=(const CQorGdiFont&) = delete;

private:
    CQorGdiFont() = default;
    ~CQorGdiFont();
    bool Open();
    bool LoadScaled(unsigned char code);

    LOGFONTA m_Description{};
    SQorFontFile m_File;
    SQorFontFaceData* m_pFace = nullptr;
    int m_nPixelSize = 16;
    int m_nAscent = 0;
    int m_nDescent = 0;
    int m_nAdvances[256] = {};
    bool m_bAdvanceKnown[256] = {};
};

#endif
