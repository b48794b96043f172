// Block transfers with raster operations between any DCs of the layers,
// stretching, masks, transparent copies and DIB transfers, plus the bitmap
// calls that sit on the memory table (one-bit masks, DIB conversions).
#include "QorGdi.h"

#include "QorGdiRaster.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Reports whether the ternary code in bits 16 to 23 depends on the source. The truth table is
// indexed by pattern*4 + source*2 + destination, so a shift by 2 lines up each entry having source
// 0 against its partner having source 1, and the mask 0x33 keeps those pairs. For 0xF0, (0x3C ^
// 0xF0) & 0x33 = 0, so no source is used; for 0xCC the result is 0x33.
bool UsesSource(DWORD rop)
{
    unsigned code = (rop >> 16) & 0xFFu;
    return (((code >> 2) ^ code) & 0x33u) != 0;
}

// Same test for the pattern, pairing each entry having pattern 0 with the one four places higher
// that has pattern 1. For 0xCC, (0x0C ^ 0xCC) & 0x0F = 0, so Combine never builds a brush pixel
// for plain source copies; for 0xF0 the result is 0x0F.
bool UsesPattern(DWORD rop)
{
    unsigned code = (rop >> 16) & 0xFFu;
    return (((code >> 4) ^ code) & 0x0Fu) != 0;
}

// The ternary operation's truth table applied bit by bit.
uint32_t Rop3(unsigned code, uint32_t p, uint32_t s, uint32_t d)
{
    // Common codes return directly and give the same bits as the general loop would, e.g. 0x88
    // sets only terms 3 and 7, whose minterms reduce to s & d.
    switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xF0: return p;
    case 0xAA: return d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFu;
    default: break;
    }
    uint32_t result = 0;
    // Each set bit names one minterm: bit 5 (term 101) adds p & ~s & d. ORing the minterms
    // evaluates the table on all 24 colour bits at once.
    for (unsigned term = 0; term < 8; ++term) {
        if (!((code >> term) & 1u))
            continue;
        uint32_t bits = ((term & 4u) ? p : ~p) & ((term & 2u) ? s : ~s) & ((term & 1u) ? d : ~d);
        result |= bits;
    }
    // The complements set the top byte, so the general result is cut back to 24 bits.
    return result & 0xFFFFFFu;
}

// A rectangle of source pixels copied out, already in the destination's
// colour rules (one-bit to colour and back).
struct SSource {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_Pixels; // rows top first
    std::vector<uint8_t> m_Valid;   // 0 where the source had no pixel

    // No bounds check here; Combine tests x and y against m_nWidth and m_nHeight before calling.
    uint32_t At(int x, int y, bool& valid) const
    {
        size_t index = static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x);
        valid = m_Valid[index] != 0;
        return m_Pixels[index];
    }
};

// Copies source rectangle (device pixels of the view) applying the mono rules
// between the source DC and the destination DC.
void ReadSource(CQorPixelView& view, int x, int y, int width, int height, bool sourceMono, COLORREF sourceBk,
                bool destMono, COLORREF destText, COLORREF destBk, SSource& out)
{
    out.m_nWidth = width;
    out.m_nHeight = height;
    // Every entry starts invalid, so parts of the rectangle outside the view stay invalid and
    // Combine leaves the destination untouched there.
    out.m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    out.m_Valid.assign(out.m_Pixels.size(), 0);
    const uint32_t bkPixel = QorPixelFromColor(sourceBk);
    for (int row = 0; row < height; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= view.m_nHeight)
            continue;
        const uint32_t* line = view.Row(sy);
        for (int column = 0; column < width; ++column) {
            int sx = x + column;
            if (sx < 0 || sx >= view.m_nWidth)
                continue;
            uint32_t pixel = line[sx] & 0xFFFFFFu;
            // Colour to one-bit: a pixel equal to the source DC's background colour becomes white
            // and every other pixel black. One-bit to colour: white (nonzero) becomes the
            // destination's background colour and black its text colour.
            if (destMono && !sourceMono)
                pixel = pixel == bkPixel ? 0xFFFFFFu : 0;
            else if (!destMono && sourceMono)
                pixel = pixel ? QorPixelFromColor(destBk) : QorPixelFromColor(destText);
            size_t index = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
            out.m_Pixels[index] = pixel;
            out.m_Valid[index] = 1;
        }
    }
}

// Returns false only when the source is not a DC. A DC without pixels yields a rectangle with no
// valid pixel, so the transfer succeeds but writes nothing. Coordinates are logical and go through
// the source DC's DeviceX and DeviceY.
bool ReadDCSource(HDC source, int x, int y, int width, int height, CQorGdiTarget& dest, SSource& out)
{
    CQorGdiTarget from(source);
    if (!from.IsDC())
        return false;
    if (!from.HasPixels()) {
        out.m_nWidth = width;
        out.m_nHeight = height;
        out.m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        out.m_Valid.assign(out.m_Pixels.size(), 0);
        return true;
    }
    // The source is read with its own background colour and written in the destination's text and
    // background colours and mono flag.
    ReadSource(from.View(), from.DeviceX(x), from.DeviceY(y), width, height, from.View().m_bMono, from.State().m_crBk,
               dest.View().m_bMono, dest.State().m_crText, dest.State().m_crBk, out);
    return true;
}

// A one-bit mask's bits, 1 where its pixel is white.
struct SMask {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint8_t> m_Bits;
    // Positions outside the mask read as 0, so Combine applies the background code there.
    bool At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return false;
        return m_Bits[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)] != 0;
    }
};

// Loads the bitmap's bits, then holds the shared GDI mutex while the pixel copy is opened and
// read; any nonzero 24-bit colour counts as a set bit. Returns false if the handle yields no bits
// or the copy cannot be opened.
bool ReadMask(HBITMAP mask, SMask& out)
{
    SQorBitmapBits bits;
    if (!QorGetBitmapBits(mask, bits))
        return false;
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    CQorPixelCopy copy;
    CQorPixelView view;
    if (!copy.Open(bits, view))
        return false;
    out.m_nWidth = view.m_nWidth;
    out.m_nHeight = view.m_nHeight;
    out.m_Bits.assign(static_cast<size_t>(view.m_nWidth) * static_cast<size_t>(view.m_nHeight), 0);
    for (int y = 0; y < view.m_nHeight; ++y)
        for (int x = 0; x < view.m_nWidth; ++x)
            out.m_Bits[static_cast<size_t>(y) * static_cast<size_t>(view.m_nWidth) + static_cast<size_t>(x)] =
                (view.Row(y)[x] & 0xFFFFFFu) != 0;
    return true;
}

// Writes width x height destination pixels from a mapping of destination
// offsets to source offsets; mask and rop4 decide per pixel.
template <class MapX, class MapY>
void Combine(CQorGdiTarget& dest, int x, int y, int width, int height, const SSource* source, MapX mapX, MapY mapY,
             DWORD foreground, DWORD background, const SMask* mask, int xMask, int yMask)
{
    // A DC without pixels makes the whole call a no-op.
    if (!dest.HasPixels())
        return;
    CQorRaster raster(dest);
    SQorBrush& brush = raster.Brush();
    const RECT& clip = dest.Clip();
    // x and y are logical; left and top are device pixels, and clipping is tested per pixel
    // against the device-space clip rectangle.
    const int left = dest.DeviceX(x), top = dest.DeviceY(y);
    const unsigned foreCode = (foreground >> 16) & 0xFFu, backCode = (background >> 16) & 0xFFu;
    // The brush pixel is computed only when a code in use reads the pattern; the background code
    // counts only with a mask, since without one it is never selected.
    const bool anyPattern = UsesPattern(foreground) || (mask && UsesPattern(background));
    const SQorDCState& state = dest.State();
    for (int row = 0; row < height; ++row) {
        int dy = top + row;
        if (dy < clip.top || dy >= clip.bottom)
            continue;
        uint32_t* line = dest.View().Row(dy);
        // mapX and mapY take offsets within the destination rectangle and return offsets within
        // the source rectangle; mapY is evaluated once per row.
        int sy = mapY(row);
        for (int column = 0; column < width; ++column) {
            int dx = left + column;
            if (dx < clip.left || dx >= clip.right)
                continue;
            unsigned code = foreCode;
            // A mask bit of 1 selects the foreground code and 0 the background code; mask
            // coordinates are bitmap pixels offset by xMask and yMask, not device coordinates.
            if (mask && !mask->At(xMask + column, yMask + row))
                code = backCode;
            uint32_t s = 0;
            if (source) {
                int sx = mapX(column);
                // A mapped position outside the source, or on an invalid pixel, skips the
                // destination pixel whatever the code; this is how unreadable source areas and
                // TransparentBlt's key colour leave the destination as it was.
                if (sx < 0 || sy < 0 || sx >= source->m_nWidth || sy >= source->m_nHeight)
                    continue;
                bool valid = false;
                s = source->At(sx, sy, valid);
                if (!valid)
                    continue;
            }
            uint32_t p = 0;
            if (anyPattern) {
                if (brush.m_nStyle == BS_NULL) {
                    p = 0;
                } else if (brush.m_nStyle == BS_SOLID) {
                    p = QorPixelFromColor(brush.m_bDCBrush ? state.m_crDCBrush : brush.m_crColor);
                } else if (brush.m_nStyle == BS_PATTERN) {
                    // Pattern brushes tile every 8 by 8 device pixels from the DC's brush origin;
                    // the double modulo keeps the index in 0..7 for negative offsets, e.g. dx -
                    // org = -3 gives (-3 + 8) % 8 = 5.
                    int py = ((dy - state.m_BrushOrg.y) % 8 + 8) % 8, px = ((dx - state.m_BrushOrg.x) % 8 + 8) % 8;
                    p = brush.m_Pattern[py * 8 + px];
                } else {
                    // Styles other than null, solid and pattern fall back to the brush's colour.
                    p = QorPixelFromColor(brush.m_crColor);
                }
            }
            line[dx] = Rop3(code, p, s, line[dx] & 0xFFFFFFu);
        }
    }
    // The whole unclipped rectangle is reported as touched, whether or not any pixel in it was
    // written.
    dest.Touch(left, top, left + width, top + height);
}

// Mapping for transfers without scaling: the source offset equals the destination offset.
int Identity(int value) { return value; }

// A DIB the caller holds, described for reading.
bool DescribeDib(const void* bits, const BITMAPINFO* info, SQorBitmapBits& out)
{
    if (!bits || !info)
        return false;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Only uncompressed DIBs with a positive width, a nonzero height and at most 32768 rows are
    // accepted, and a zero stride from QorDibStride rejects the bit count. The description points
    // at the caller's bits and colour table, so it is usable only while those buffers are.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biWidth < 1 ||
        header.biHeight == 0)
        return false;
    size_t stride = QorDibStride(header.biWidth, header.biBitCount);
    if (stride == 0)
        return false;
    int64_t rows = header.biHeight < 0 ? -int64_t(header.biHeight) : int64_t(header.biHeight);
    if (rows > 32768)
        return false;
    out.m_nWidth = header.biWidth;
    out.m_nHeight = static_cast<int>(rows);
    out.m_bTopDown = header.biHeight < 0;
    out.m_nBitCount = header.biBitCount;
    out.m_uStride = stride;
    out.m_pBits = static_cast<uint8_t*>(const_cast<void*>(bits));
    // Palettized DIBs take their colour table from biSize bytes past the header's start; biClrUsed
    // counts only when nonzero and below 2^bitCount, e.g. 8 bits with biClrUsed 16 gives 16
    // entries, with 0 gives 256.
    if (header.biBitCount <= 8) {
        size_t full = size_t(1) << header.biBitCount;
        out.m_nColors = static_cast<int>(header.biClrUsed && header.biClrUsed < full ? header.biClrUsed : full);
        out.m_pColors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + header.biSize);
    }
    return true;
}

// Transfers a rectangle of a DIB (xSource, ySource from its bottom-left
// corner for bottom-up DIBs, top-left for top-down ones) stretched into the
// destination rectangle.
int DibTransfer(HDC dc, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                int heightSource, const void* bits, const BITMAPINFO* info, DWORD rop)
{
    // Returns |heightSource| on success and also when the destination has no pixels; 0 on a bad
    // DIB, a zero source size, a non-DC or a failed open.
    SQorBitmapBits dib;
    if (!DescribeDib(bits, info, dib) || widthSource == 0 || heightSource == 0)
        return 0;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return 0;
    if (!dest.HasPixels())
        return std::abs(heightSource);
    CQorPixelCopy copy;
    CQorPixelView view;
    if (!copy.Open(dib, view))
        return 0;
    // Converts a bottom-up origin to a row of the top-first view: a 100-row DIB with ySource 10
    // and 20 rows reads view rows 70 to 89.
    int top = dib.m_bTopDown ? ySource : dib.m_nHeight - ySource - std::abs(heightSource);
    SSource source;
    // The source background is passed as 0 since a DIB has no DC; x starts at the smaller end when
    // widthSource is negative.
    ReadSource(view, std::min(xSource, xSource + widthSource), top, std::abs(widthSource), std::abs(heightSource),
               view.m_bMono, 0, dest.View().m_bMono, dest.State().m_crText, dest.State().m_crBk, source);
    auto mapX = [&](int column) {
        // Floor scaling picks a source pixel per destination pixel: a destination width of 4 over
        // a source width of 2 maps columns 0, 1 to 0 and 2, 3 to 1; with opposite signs these
        // become 1 and 0.
        int sx = static_cast<int>(static_cast<int64_t>(column) * std::abs(widthSource) / std::abs(width));
        return (widthSource < 0) != (width < 0) ? std::abs(widthSource) - 1 - sx : sx;
    };
    auto mapY = [&](int row) {
        int sy = static_cast<int>(static_cast<int64_t>(row) * std::abs(heightSource) / std::abs(height));
        return (heightSource < 0) != (height < 0) ? std::abs(heightSource) - 1 - sy : sy;
    };
    // The destination rectangle is normalised to its top-left corner and a positive size;
    // mirroring is left to the mappings.
    Combine(dest, std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height), &source, mapX,
            mapY, rop, rop, nullptr, 0, 0);
    return std::abs(heightSource);
}

} // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    // Codes that read the source fail, since there is no source DC here.
    if (UsesSource(rop))
        return FALSE;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return FALSE;
    // Negative sizes count back from the given edge: x = 10 with width -4 covers 6 to 9.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    Combine(dest, x, y, width, height, nullptr, Identity, Identity, rop, rop, nullptr, 0, 0);
    return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    // Zero width or height succeeds with nothing drawn; negative sizes fail.
    if (width <= 0 || height <= 0)
        return width == 0 || height == 0 ? TRUE : FALSE;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return FALSE;
    // Without a source term the source DC is never examined, so it may be anything.
    if (!UsesSource(rop)) {
        Combine(dest, x, y, width, height, nullptr, Identity, Identity, rop, rop, nullptr, 0, 0);
        return TRUE;
    }
    SSource pixels;
    // The source rectangle has the destination's size, so the mappings are identities.
    if (!ReadDCSource(source, xSource, ySource, width, height, dest, pixels))
        return FALSE;
    Combine(dest, x, y, width, height, &pixels, Identity, Identity, rop, rop, nullptr, 0, 0);
    return TRUE;
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop)
{
    if (width == 0 || height == 0 || widthSource == 0 || heightSource == 0)
        return FALSE;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return FALSE;
    // Pattern-only codes go to PatBlt with the signed destination size, which PatBlt normalises.
    if (!UsesSource(rop))
        return PatBlt(dc, x, y, width, height, rop);
    SSource pixels;
    // The source rectangle is read normalised; the mappings below index into it and mirror when
    // signs differ.
    if (!ReadDCSource(source, std::min(xSource, xSource + widthSource), std::min(ySource, ySource + heightSource),
                      std::abs(widthSource), std::abs(heightSource), dest, pixels))
        return FALSE;
    // Nearest source pixel of each destination pixel; opposite signs mirror.
    auto mapX = [&](int column) {
        int sx = static_cast<int>(static_cast<int64_t>(column) * std::abs(widthSource) / std::abs(width));
        return (widthSource < 0) != (width < 0) ? std::abs(widthSource) - 1 - sx : sx;
    };
    auto mapY = [&](int row) {
        int sy = static_cast<int>(static_cast<int64_t>(row) * std::abs(heightSource) / std::abs(height));
        return (heightSource < 0) != (height < 0) ? std::abs(heightSource) - 1 - sy : sy;
    };
    Combine(dest, std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height), &pixels, mapX,
            mapY, rop, rop, nullptr, 0, 0);
    return TRUE;
}

BOOL MaskBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, HBITMAP mask,
             int xMask, int yMask, DWORD rop4)
{
    if (width <= 0 || height <= 0)
        return FALSE;
    // The low 24 bits form the foreground operation; the high byte of rop4 becomes the background
    // code, with 0xFFFF filling the low word. For 0xAACC0020 the foreground code is 0xCC and the
    // background 0xAA, so set mask bits copy the source and clear bits keep the destination.
    DWORD foreground = rop4 & 0x00FFFFFFu;
    DWORD background = ((rop4 >> 8) & 0x00FF0000u) | 0x0000FFFFu;
    // Without a mask only the foreground operation is applied, through BitBlt.
    if (!mask)
        return BitBlt(dc, x, y, width, height, source, xSource, ySource, foreground);
    SMask bits;
    if (!ReadMask(mask, bits))
        return FALSE;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return FALSE;
    SSource pixels;
    // The source is read only if either code needs it; otherwise Combine gets no source and the
    // source DC is not examined.
    bool needSource = UsesSource(foreground) || UsesSource(background);
    if (needSource && !ReadDCSource(source, xSource, ySource, width, height, dest, pixels))
        return FALSE;
    Combine(dest, x, y, width, height, needSource ? &pixels : nullptr, Identity, Identity, foreground, background,
            &bits, xMask, yMask);
    return TRUE;
}

BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                    int widthSource, int heightSource, UINT transparent)
{
    // Unlike StretchBlt, only positive sizes are accepted, so there is no mirroring.
    if (width <= 0 || height <= 0 || widthSource <= 0 || heightSource <= 0)
        return FALSE;
    CQorGdiTarget dest(dc);
    if (!dest.IsDC())
        return FALSE;
    SSource pixels;
    if (!ReadDCSource(source, xSource, ySource, widthSource, heightSource, dest, pixels))
        return FALSE;
    // The key is compared against pixels already converted to the destination's colour rules by
    // ReadSource; matches are marked invalid so Combine skips them and the destination shows
    // through.
    const uint32_t key = QorPixelFromColor(transparent);
    for (size_t i = 0; i < pixels.m_Pixels.size(); ++i)
        if (pixels.m_Pixels[i] == key)
            pixels.m_Valid[i] = 0;
    // Floor scaling from the destination rectangle into the unscaled source rectangle, e.g. width
    // 6 over widthSource 3 maps columns 4 and 5 to 2.
    auto mapX = [&](int column) { return static_cast<int>(static_cast<int64_t>(column) * widthSource / width); };
    auto mapY = [&](int row) { return static_cast<int>(static_cast<int64_t>(row) * heightSource / height); };
    Combine(dest, x, y, width, height, &pixels, mapX, mapY, SRCCOPY, SRCCOPY, nullptr, 0, 0);
    return TRUE;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    // Only RGB colour usage is handled, and each destination size is capped at 32768.
    if (usage != DIB_RGB_COLORS || !info || width > 32768 || height > 32768)
        return 0;
    // A band of lines stands for rows startScan .. startScan + lines - 1 from the bottom.
    if (startScan != 0 || (lines != 0 && lines < static_cast<UINT>(std::abs(info->bmiHeader.biHeight)))) {
        // A band is described as its own DIB of lines rows, keeping the sign of biHeight. The copy
        // holds the header and one colour entry, and DescribeDib reads the colour table from just
        // after the header it is given, so palettized bands return 0.
        BITMAPINFO band = *info;
        if (info->bmiHeader.biBitCount <= 8)
            return 0;
        band.bmiHeader.biHeight = info->bmiHeader.biHeight < 0 ? -static_cast<LONG>(lines) : static_cast<LONG>(lines);
        // ySource is shifted into the band: with startScan 100 and ySource 120 the band is read
        // from its row 20. The count returned is DibTransfer's, the source height passed here.
        return DibTransfer(dc, x, y, static_cast<int>(width), static_cast<int>(height), xSource,
                           ySource - static_cast<int>(startScan), static_cast<int>(width), static_cast<int>(height),
                           bits, &band, SRCCOPY);
    }
    // Whole-DIB case: source and destination sizes match, so no scaling happens.
    return DibTransfer(dc, x, y, static_cast<int>(width), static_cast<int>(height), xSource, ySource,
                       static_cast<int>(width), static_cast<int>(height), bits, info, SRCCOPY);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                  int heightSource, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // Zero destination sizes return 0 before the DIB is examined; negative sizes on either side
    // mirror inside DibTransfer.
    if (usage != DIB_RGB_COLORS || width == 0 || height == 0)
        return 0;
    return DibTransfer(dc, x, y, width, height, xSource, ySource, widthSource, heightSource, bits, info, rop);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    // Only single-plane 1-, 24- and 32-bit bitmaps are made; anything else sets
    // ERROR_INVALID_PARAMETER.
    if (width < 1 || height < 1 || planes != 1 || (bitCount != 1 && bitCount != 24 && bitCount != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A top-down DIB section, so row 0 of the caller's bits is the top row; 24-bit bitmaps are
    // stored as 32-bit.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitCount == 1 ? 1 : 32);
    info.header.biCompression = BI_RGB;
    // Entry 0 stays zeroed (black) from the value-initialisation and entry 1 is white, so one-bit
    // bitmaps read 0 as black and 1 as white.
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    void* pixels = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    // Without bits the section is returned as created; a failed creation returns null.
    if (!made || !bits)
        return made;
    // CreateBitmap rows are padded to 16 bits; the section's to 32.
    size_t sourceStride = ((static_cast<size_t>(width) * bitCount + 15) / 16) * 2;
    size_t destStride = QorDibStride(width, info.header.biBitCount);
    const auto* from = static_cast<const uint8_t*>(bits);
    auto* to = static_cast<uint8_t*>(pixels);
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = from + static_cast<size_t>(row) * sourceStride;
        uint8_t* out = to + static_cast<size_t>(row) * destStride;
        // Each 24-bit pixel's three bytes go into the first three of a 32-bit pixel; the fourth
        // byte is not written.
        if (bitCount == 24) {
            for (int column = 0; column < width; ++column) {
                out[4 * column] = line[3 * column];
                out[4 * column + 1] = line[3 * column + 1];
                out[4 * column + 2] = line[3 * column + 2];
            }
        } else {
            // One- and 32-bit rows share a pixel layout and differ only in padding, so each row
            // copies up to the shorter stride.
            std::memcpy(out, line, std::min(sourceStride, destStride));
        }
    }
    return made;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Forwards the description's fields; bmWidthBytes is not read, as CreateBitmap derives the row
    // stride itself.
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    (void)dc;
    if (usage != DIB_RGB_COLORS)
        return 0;
    // The dc argument is unused. The bitmap is written through a temporary memory DC; if it cannot
    // be selected, 0 is returned, and the previous selection is restored before the DC is deleted.
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory)
        return 0;
    HGDIOBJ old = SelectObject(memory, bitmap);
    int done = 0;
    if (old) {
        BITMAP description{};
        GetObjectA(bitmap, sizeof(description), &description);
        SQorBitmapBits dib;
        if (DescribeDib(bits, info, dib)) {
            // At most the DIB's own height is written.
            int rows = std::min<int>(static_cast<int>(lines), dib.m_nHeight);
            // start counts from the bottom row of the bitmap.
            int top = description.bmHeight - static_cast<int>(start) - rows;
            // Example: a 100-row bitmap with start 10 and 20 rows covers rows 70 to 89 from the
            // top. The DIB is read from origin (0, 0), which for a bottom-up DIB means its bottom
            // rows, at the bitmap's width without stretching; columns past the DIB's width read as
            // invalid and stay unchanged.
            done = DibTransfer(memory, 0, top, description.bmWidth, rows, 0, 0, description.bmWidth, rows, bits, info,
                               SRCCOPY);
        }
        SelectObject(memory, old);
    }
    DeleteDC(memory);
    return done;
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    (void)dc;
    SQorBitmapBits source;
    // The dc argument is unused; only RGB usage with a bitmap that yields bits is read.
    if (!info || usage != DIB_RGB_COLORS || !QorGetBitmapBits(bitmap, source))
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    // With no buffer, the header is filled to describe the bitmap as bottom-up at its own bit
    // count, with biSizeImage = stride * height, and the height is returned; no colour table is
    // written.
    if (!bits) {
        std::memset(&header, 0, sizeof(header));
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = source.m_nWidth;
        header.biHeight = source.m_nHeight;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(source.m_nBitCount);
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(source.m_uStride * static_cast<size_t>(source.m_nHeight));
        return source.m_nHeight;
    }
    // Otherwise the caller's header must ask for 24 or 32 bits at the bitmap's own width; of its
    // biHeight only the sign is used.
    if ((header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth != source.m_nWidth)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    CQorPixelCopy copy;
    CQorPixelView view;
    if (!copy.Open(source, view))
        return 0;
    const bool topDown = header.biHeight < 0;
    const size_t stride = QorDibStride(header.biWidth, header.biBitCount);
    // Rows run from start up to the bitmap's top; a start at or above the height makes rows zero
    // or negative, so the loop does nothing and 0 is returned.
    int rows = std::min<int>(static_cast<int>(lines), source.m_nHeight - static_cast<int>(start));
    auto* out = static_cast<uint8_t*>(bits);
    for (int i = 0; i < rows; ++i) {
        // Row i of the output is scan line start + i, counted from the bottom.
        int scan = static_cast<int>(start) + i;
        // Scan 0 is the bottom row, so in a 100-row bitmap it is view row 99.
        int viewRow = source.m_nHeight - 1 - scan;
        // A bottom-up buffer stores scan lines in order; a top-down one reverses them within the
        // rows written.
        uint8_t* line = out + static_cast<size_t>(topDown ? rows - 1 - i : i) * stride;
        const uint32_t* from = view.Row(viewRow);
        for (int x = 0; x < source.m_nWidth; ++x) {
            uint32_t pixel = from[x];
            // 32-bit output keeps the pixel's bytes and clears the fourth; 24-bit output writes
            // the pixel's low three bytes, lowest first.
            if (header.biBitCount == 32) {
                std::memcpy(line + 4 * x, &pixel, 4);
                line[4 * x + 3] = 0;
            } else {
                line[3 * x] = static_cast<uint8_t>(pixel & 0xFFu);
                line[3 * x + 1] = static_cast<uint8_t>((pixel >> 8) & 0xFFu);
                line[3 * x + 2] = static_cast<uint8_t>((pixel >> 16) & 0xFFu);
            }
        }
    }
    return rows > 0 ? rows : 0;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    // Rejects a null header, a width below 1 or a zero height with ERROR_INVALID_PARAMETER.
    if (!header || header->biWidth < 1 || header->biHeight == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // The bitmap is made 32-bit and top-down by CreateBitmap whatever bit count the header asks
    // for; a negative biHeight gives the same size.
    HBITMAP made = CreateBitmap(header->biWidth, height, 1, 32, nullptr);
    // With CBM_INIT plus bits and info, every row is filled through SetDIBits from scan 0; its
    // result is not checked, so the bitmap is returned even if nothing was written.
    if (made && (init & CBM_INIT) && bits && info)
        SetDIBits(dc, made, 0, static_cast<UINT>(height), bits, info, usage);
    return made;
}
