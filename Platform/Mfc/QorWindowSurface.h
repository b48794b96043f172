// The pixels of a window of our own drawing: the whole window (frame and
// client), kept between paints, drawn on by the GDI calls through window
// DCs and shown by the toolkit window's paint. Internal to the window layer.
#ifndef QOR_WINDOW_SURFACE_H
#define QOR_WINDOW_SURFACE_H

#include "QorGdiSurface.h"
#include "QorWinWindows.h"

#include <vector>

class wxDC;

class CQorWindowSurface : public IQorGdiSurface {
public:
    explicit CQorWindowSurface(HWND window) : m_hWnd(window) {}
    ~CQorWindowSurface() override;

    // Keeps the pixels that still fit; new ones take the colour.
    void Resize(int width, int height, COLORREF fill);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Shows the pixels of the rectangle (window pixels) on the toolkit DC.
    void Present(wxDC& dc, const RECT& area);

    bool GetPixels(SQorBitmapBits& out) override;
    void PixelsChanged(const RECT& rect) override;
    IQorGLWindow* GetGLWindow() override;

private:
    HWND m_hWnd;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_Pixels;
};

#endif
