// A window's own pixels: resized with the window, shown in its paint, and
// refreshed on screen when drawing outside a paint changed them.
#include "QorWindowSurface.h"

#include "QorGLCanvasHost.h"
#include "QorWindowTable.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/window.h>

#include <algorithm>

// Tells the window layer that this surface is going, while the object still exists.
CQorWindowSurface::~CQorWindowSurface()
{
    QorSurfaceGone(this);
}

void CQorWindowSurface::Resize(int width, int height, COLORREF fill)
{
    // Negative sizes are taken as 0, which leaves an empty surface with no pixels.
    width = std::max(0, width);
    height = std::max(0, height);
    // At the same size nothing is refilled, so the drawing survives repeated resizes.
    if (width == m_nWidth && height == m_nHeight)
        return;
    // A COLORREF holds red in its low byte (0x00BBGGRR), and the surface stores 0x00RRGGBB, so red
    // and blue swap: RGB(255,0,0) = 0x0000FF becomes 0x00FF0000, which Present reads back as red.
    uint32_t pixel = ((fill & 0xFFu) << 16) | (fill & 0xFF00u) | ((fill >> 16) & 0xFFu);
    std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    // Only the overlap is kept, row by row, because the row length changes. Going from 100x50 to
    // 80x60 copies the first 80 pixels of rows 0 to 49, and rows 50 to 59 keep the fill.
    int keepWidth = std::min(width, m_nWidth), keepHeight = std::min(height, m_nHeight);
    for (int y = 0; y < keepHeight; ++y)
        std::copy(m_Pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_nWidth,
                  m_Pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_nWidth + keepWidth,
                  resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    m_Pixels.swap(resized);
    m_nWidth = width;
    m_nHeight = height;
}

void CQorWindowSurface::Present(wxDC& dc, const RECT& area)
{
    // The area is clipped to the surface: {-5,-5,200,200} on a 100x50 surface shows {0,0,100,50}.
    RECT shown{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, m_nWidth),
               std::min<LONG>(area.bottom, m_nHeight)};
    int width = shown.right - shown.left, height = shown.bottom - shown.top;
    if (width <= 0 || height <= 0)
        return;
    // The image is left uncleared, since the loop writes every byte.
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = m_Pixels.data() + static_cast<size_t>(shown.top + y) * static_cast<size_t>(m_nWidth) +
                              static_cast<size_t>(shown.left);
        for (int x = 0; x < width; ++x) {
            *rgb++ = static_cast<unsigned char>((row[x] >> 16) & 0xFFu);
            *rgb++ = static_cast<unsigned char>((row[x] >> 8) & 0xFFu);
            *rgb++ = static_cast<unsigned char>(row[x] & 0xFFu);
        }
    }
    dc.DrawBitmap(wxBitmap(image), shown.left, shown.top, false);
}

bool CQorWindowSurface::GetPixels(SQorBitmapBits& out)
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    out = SQorBitmapBits();
    out.m_nWidth = m_nWidth;
    out.m_nHeight = m_nHeight;
    out.m_bTopDown = true;
    out.m_nBitCount = 32;
    out.m_uStride = static_cast<size_t>(m_nWidth) * 4;
    // The caller gets the live buffer, not a copy, laid out as a top-down 32-bit image four bytes
    // a pixel wide. The next Resize swaps the buffer, so the pointer holds only until then.
    out.m_pBits = reinterpret_cast<uint8_t*>(m_Pixels.data());
    return true;
}

void CQorWindowSurface::PixelsChanged(const RECT& rect)
{
    SQorWindow* record = QorWindow(m_hWnd);
    // Inside a paint the paint shows the pixels itself.
    if (!record || record->m_bPainting || !record->m_pClient || record->m_bNative)
        return;
    // The rectangle is turned into x, y, width and height, and refreshed without erasing, so the
    // toolkit's next paint redraws just that part.
    record->m_pClient->RefreshRect(wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), false);
}

IQorGLWindow* CQorWindowSurface::GetGLWindow()
{
    return QorGLWindowOf(m_hWnd);
}
