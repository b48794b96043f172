// The state every device context carries (colours, modes, objects, origins,
// clip, current position) and the locked drawing target a GDI call works on:
// one 32-bit pixel view of whatever the DC draws into, converted from and
// back to the bitmap's own depth when that is not 32 bits. Internal to the
// GDI calls.
#ifndef QOR_GDI_STATE_H
#define QOR_GDI_STATE_H

#include "QorGdi.h"
#include "QorGdiSurface.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CQorGdiFont;

struct SQorDCState {
    HPEN m_hPen = nullptr;     // null: the stock black pen
    HBRUSH m_hBrush = nullptr; // null: the stock white brush
    HFONT m_hFont = nullptr;   // surface DCs only; memory DCs keep theirs in their own table
    COLORREF m_crText = 0;
    COLORREF m_crBk = 0xFFFFFFu;
    COLORREF m_crDCBrush = 0xFFFFFFu;
    COLORREF m_crDCPen = 0;
    int m_nBkMode = OPAQUE;
    int m_nRop2 = R2_COPYPEN;
    UINT m_nTextAlign = TA_LEFT | TA_TOP;
    int m_nPolyFill = ALTERNATE;
    int m_nStretchMode = BLACKONWHITE;
    POINT m_Position{0, 0};
    POINT m_ViewportOrg{0, 0};
    POINT m_WindowOrg{0, 0};
    POINT m_BrushOrg{0, 0};
    bool m_bClip = false;
    RECT m_Clip{0, 0, 0, 0}; // device pixels
};

// A 32-bit view of pixels (0x00RRGGBB); rows may run either way.
class CQorPixelView {
public:
    int m_nWidth = 0;
    int m_nHeight = 0;
    uint8_t* m_pBits = nullptr;
    size_t m_uStride = 0;
    bool m_bTopDown = true;
    bool m_bMono = false; // stands for a one-bit bitmap

    uint32_t* Row(int y)
    {
        size_t row = static_cast<size_t>(m_bTopDown ? y : m_nHeight - 1 - y);
        return reinterpret_cast<uint32_t*>(m_pBits + row * m_uStride);
    }
    bool Valid() const { return m_pBits != nullptr && m_nWidth > 0 && m_nHeight > 0; }
};

// Converts a bitmap of any depth into a 32-bit copy and back.
class CQorPixelCopy {
public:
    // A view of the bits: direct for 32-bit pixels, else a converted copy.
    bool Open(const SQorBitmapBits& bits, CQorPixelView& view);
    // Writes a converted copy back into the bitmap's own depth.
    void WriteBack();

private:
    SQorBitmapBits m_Source;
    std::vector<uint32_t> m_Copy;
    bool m_bCopied = false;
};

inline uint32_t QorPixelFromColor(COLORREF color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

inline COLORREF QorColorFromPixel(uint32_t pixel)
{
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// The lock every GDI call holds while it reads or changes state or pixels.
std::recursive_mutex& QorGdiMutex();

// The state of a DC of any kind, made on first use; null when the handle is
// no device context of the layers. Hold the GDI lock while using it.
SQorDCState* QorGdiStateOf(HDC dc);
// Drops the state (and the saved states) of a deleted DC.
void QorGdiForgetState(HDC dc);
void QorGdiForgetSavedStates(HDC dc);
// A deleted font falls back to the default in every DC state holding it.
void QorGdiForgetFont(const void* font);
// The font text on the DC uses (its selected one or the default).
CQorGdiFont* QorGdiFontOf(HDC dc);

// A DC's pixels locked for one call: the view, the clip in device pixels,
// and the state. Changed pixels are written back and reported when the
// target ends.
class CQorGdiTarget {
public:
    explicit CQorGdiTarget(HDC dc);
    ~CQorGdiTarget();
    CQorGdiTarget(const CQorGdiTarget&) = delete;
    CQorGdiTarget& operator=(const CQorGdiTarget&) = delete;

    // A known DC (its state exists), with or without pixels.
    bool IsDC() const { return m_pState != nullptr; }
    // Pixels to draw on.
    bool HasPixels() const { return m_View.Valid(); }
    SQorDCState& State() { return *m_pState; }
    CQorPixelView& View() { return m_View; }
    const RECT& Clip() const { return m_Clip; }
    // Logical coordinates to pixels of the view (device point plus the
    // surface origin of a window DC).
    int DeviceX(int x) const { return x - m_pState->m_WindowOrg.x + m_pState->m_ViewportOrg.x + m_Origin.x; }
    int DeviceY(int y) const { return y - m_pState->m_WindowOrg.y + m_pState->m_ViewportOrg.y + m_Origin.y; }
    const POINT& Origin() const { return m_Origin; }
    // Limits drawing of this call to a device rectangle.
    void NarrowClip(const RECT& rect);
    // Marks a device rectangle as changed (clipped on report).
    void Touch(const RECT& rect);
    void Touch(int left, int top, int right, int bottom) { RECT r{left, top, right, bottom}; Touch(r); }

private:
    std::unique_lock<std::recursive_mutex> m_Lock;
    HDC m_hDC;
    SQorDCState* m_pState = nullptr;
    IQorGdiSurface* m_pSurface = nullptr;
    CQorPixelView m_View;
    CQorPixelCopy m_Copy;
    RECT m_Clip{0, 0, 0, 0};
    POINT m_Origin{0, 0};
    RECT m_Changed{0, 0, 0, 0};
    bool m_bChanged = false;
};

#endif
