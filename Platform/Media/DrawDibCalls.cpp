// DrawDib: nearest-sample stretching of a DIB into the bitmap selected in a
// memory DC. Every size is checked against the bitmaps' own, so a bad header
// gives FALSE rather than a read outside the pixels.
#include "QorVfw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace {

// Guards the live-handle set; DrawDibDraw holds it only while checking the handle, not while
// drawing, so two drawings can run at once.
std::mutex g_Mutex;

std::unordered_set<const void*>& LiveDrawings()
{
    // Allocated on first use and never deleted, so the set is still usable by calls made during
    // static destruction.
    static auto* live = new std::unordered_set<const void*>();
    return *live;
}

// A handle is the address of one of these objects; a handle counts only while that address is in
// the live set.
struct SQorDrawDib {
    int m_nUnused = 0;
};

struct SSource {
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bTopDown = false;
    int m_nBytes = 0; // a pixel: 1, 3 or 4
    size_t m_uStride = 0;
    const uint8_t* m_pBits = nullptr;
    const RGBQUAD* m_pColors = nullptr;
    size_t m_uColors = 0;

    // y counts from the top of the picture. A bottom-up DIB (positive biHeight) stores rows in
    // reverse, so with 10 rows, y 0 reads stored row 9.
    const uint8_t* Row(int y) const
    {
        const int stored = m_bTopDown ? y : m_nHeight - 1 - y;
        return m_pBits + static_cast<size_t>(stored) * m_uStride;
    }
};

bool ReadSource(const BITMAPINFOHEADER* header, const void* bits, SSource& out)
{
    // Only uncompressed single-plane headers are taken. Capping biSize at 1024 bounds how far past
    // the header the colour table and default bits are looked for.
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > 1024 ||
        header->biCompression != BI_RGB || header->biPlanes != 1)
        return false;
    const WORD bitCount = header->biBitCount;
    if (bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const int64_t height = header->biHeight;
    const int64_t rows = height < 0 ? -height : height;
    out.m_uStride = QorDibStride(header->biWidth, bitCount);
    // A stride of 0 from QorDibStride, no rows, or more than 32768 rows is refused before any
    // pixel is addressed.
    if (out.m_uStride == 0 || rows < 1 || rows > 32768)
        return false;
    out.m_nWidth = header->biWidth;
    out.m_nHeight = static_cast<int>(rows);
    out.m_bTopDown = height < 0;
    out.m_nBytes = bitCount / 8;
    const uint8_t* after = reinterpret_cast<const uint8_t*>(header) + header->biSize;
    if (bitCount == 8) {
        // biClrUsed 0, or 256 and above, means a full table of 256. With biClrUsed 16 the table
        // has 16 entries, and SourcePixel draws indexes 16 to 255 as black.
        out.m_uColors = header->biClrUsed && header->biClrUsed < 256 ? header->biClrUsed : 256;
        out.m_pColors = reinterpret_cast<const RGBQUAD*>(after);
        after += out.m_uColors * sizeof(RGBQUAD);
    } else if (header->biClrUsed > 256) {
        return false;
    } else {
        after += size_t(header->biClrUsed) * sizeof(RGBQUAD);
    }
    // With bits null, the pixels start right after the header and any table.
    out.m_pBits = bits ? static_cast<const uint8_t*>(bits) : after;
    return true;
}

// The source pixel in blue, green, red order.
void SourcePixel(const SSource& source, int x, int y, uint8_t* bgr)
{
    const uint8_t* pixel = source.Row(y) + static_cast<size_t>(x) * source.m_nBytes;
    if (source.m_nBytes == 1) {
        const RGBQUAD colour =
            *pixel < source.m_uColors ? source.m_pColors[*pixel] : RGBQUAD{0, 0, 0, 0};
        bgr[0] = colour.rgbBlue;
        bgr[1] = colour.rgbGreen;
        bgr[2] = colour.rgbRed;
        return;
    }
    // 24- and 32-bit pixels are already stored blue, green, red; the fourth byte of a 32-bit pixel
    // is ignored.
    bgr[0] = pixel[0];
    bgr[1] = pixel[1];
    bgr[2] = pixel[2];
}

} // namespace

HDRAWDIB DrawDibOpen()
{
    auto* made = new SQorDrawDib();
    std::lock_guard<std::mutex> lock(g_Mutex);
    LiveDrawings().insert(made);
    return reinterpret_cast<HDRAWDIB>(made);
}

BOOL DrawDibClose(HDRAWDIB drawing)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // erase gives 0 for a handle that was never opened or is already closed, so a second close
    // returns FALSE instead of deleting twice.
    if (!drawing || !LiveDrawings().erase(drawing))
        return FALSE;
    delete reinterpret_cast<SQorDrawDib*>(drawing);
    return TRUE;
}

BOOL DrawDibDraw(HDRAWDIB drawing, HDC dc, int xDst, int yDst, int dxDst, int dyDst,
                 const BITMAPINFOHEADER* header, const void* bits, int xSrc, int ySrc, int dxSrc,
                 int dySrc, UINT)
{
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (!drawing || !LiveDrawings().count(drawing))
            return FALSE;
    }
    SSource source;
    SQorBitmapBits target;
    if (!ReadSource(header, bits, source) || !QorGetSelectedBitmap(dc, target))
        return FALSE;
    if (target.m_nBitCount != 24 && target.m_nBitCount != 32)
        return FALSE;
    // -1 widens the source to the whole picture, and the destination then takes the source's size.
    if (dxSrc == -1)
        dxSrc = source.m_nWidth;
    if (dySrc == -1)
        dySrc = source.m_nHeight;
    if (dxDst == -1)
        dxDst = dxSrc;
    if (dyDst == -1)
        dyDst = dySrc;
    // Writing xSrc > width - dxSrc avoids the overflow that xSrc + dxSrc could reach. A
    // destination size of 0 passes, then draws nothing and returns TRUE.
    if (dxSrc < 1 || dySrc < 1 || dxDst < 0 || dyDst < 0 || xSrc < 0 || ySrc < 0 ||
        xSrc > source.m_nWidth - dxSrc || ySrc > source.m_nHeight - dySrc)
        return FALSE;

    const int targetBytes = target.m_nBitCount / 8;
    // Clip the destination to the bitmap; samples keep their unclipped place.
    const int64_t x0 = xDst < 0 ? 0 : xDst;
    const int64_t y0 = yDst < 0 ? 0 : yDst;
    const int64_t x1 = std::min<int64_t>(int64_t(xDst) + dxDst, target.m_nWidth);
    const int64_t y1 = std::min<int64_t>(int64_t(yDst) + dyDst, target.m_nHeight);
    for (int64_t y = y0; y < y1; ++y) {
        // The centre of destination row y maps to a source row. With dySrc 2 and dyDst 4, rows 0
        // to 3 give 2/8, 6/8, 10/8 and 14/8, which is 0, 0, 1 and 1. Because y - yDst < dyDst, sy
        // stays in ySrc .. ySrc + dySrc - 1.
        const int64_t sy = ySrc + ((2 * (y - yDst) + 1) * dySrc) / (2 * int64_t(dyDst));
        // Destination rows are flipped in the same way for a bottom-up target bitmap.
        const size_t stored = target.m_bTopDown ? size_t(y) : size_t(target.m_nHeight - 1 - y);
        uint8_t* row = target.m_pBits + stored * target.m_uStride;
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t sx = xSrc + ((2 * (x - xDst) + 1) * dxSrc) / (2 * int64_t(dxDst));
            uint8_t* out = row + size_t(x) * targetBytes;
            SourcePixel(source, static_cast<int>(sx), static_cast<int>(sy), out);
            // The fourth byte of a 32-bit target is cleared.
            if (targetBytes == 4)
                out[3] = 0;
        }
    }
    return TRUE;
}
