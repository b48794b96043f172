// Icons and cursors as a colour image with a keep-the-destination mask, and
// DrawState's normal and embossed (disabled) output of text, icons and bitmaps.
#include "QorGdi.h"

#include "QorGdiRaster.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool ReadBitmap(HBITMAP bitmap, CQorPixelCopy& copy, CQorPixelView& view)
{
    SQorBitmapBits bits;
    return QorGetBitmapBits(bitmap, bits) && copy.Open(bits, view);
}

// Draws an icon scaled to width x height; embossed draws its dark opaque
// pixels in the highlight colour one pixel down and right, then in the shadow colour.
bool PaintIcon(HDC dc, int x, int y, const SQorIcon& icon, int width, int height, UINT flags, bool embossed)
{
    // Fails when the handle is no DC. A DC with no pixels, or a zero or negative size, draws
    // nothing but still succeeds.
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return false;
    if (!target.HasPixels() || width <= 0 || height <= 0)
        return true;
    const RECT& clip = target.Clip();
    const int left = target.DeviceX(x), top = target.DeviceY(y);
    // Each pixel is tested against the target's clip rectangle in device coordinates. Scaled or
    // offset pixels outside it are dropped and never written past the view.
    auto put = [&](int px, int py, uint32_t pixel) {
        if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom)
            return;
        target.View().Row(py)[px] = pixel;
    };
    // Embossing takes two passes. Pass 0 draws one pixel down and right in the highlight colour.
    // Pass 1 draws unshifted in the shadow colour over it, leaving a highlight rim on the lower
    // right.
    const int passes = embossed ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int offset = embossed && pass == 0 ? 1 : 0;
        for (int row = 0; row < height; ++row) {
            // Nearest-neighbour scaling, computed in 64 bits so the product cannot overflow. For
            // example, a 32-row icon drawn 64 high maps rows 0 and 1 both to source row 0.
            int sy = static_cast<int>(static_cast<int64_t>(row) * icon.m_nHeight / height);
            for (int column = 0; column < width; ++column) {
                int sx = static_cast<int>(static_cast<int64_t>(column) * icon.m_nWidth / width);
                size_t index = static_cast<size_t>(sy) * static_cast<size_t>(icon.m_nWidth) + static_cast<size_t>(sx);
                bool keep = icon.m_Mask[index] != 0;
                uint32_t color = icon.m_Color[index];
                if (embossed) {
                    unsigned r = (color >> 16) & 0xFFu, g = (color >> 8) & 0xFFu, b = color & 0xFFu;
                    // Embossing skips pixels the mask keeps and light pixels. Luma uses weights of
                    // 299, 587 and 114 per mille. White (luma 255) is skipped, while pure red
                    // (luma 76) is drawn.
                    if (keep || (r * 299u + g * 587u + b * 114u) / 1000u >= 192u)
                        continue;
                    put(left + column + offset, top + row + offset,
                        QorPixelFromColor(GetSysColor(pass == 0 ? COLOR_3DHILIGHT : COLOR_3DSHADOW)));
                    continue;
                }
                if ((flags & DI_IMAGE) == DI_MASK) {
                    put(left + column, top + row, keep ? 0xFFFFFFu : 0);
                } else if ((flags & DI_IMAGE) == DI_IMAGE && (flags & DI_MASK) == 0) {
                    put(left + column, top + row, color);
                } else if (!keep) {
                    put(left + column, top + row, color);
                }
            }
        }
    }
    // The changed area reaches one pixel past each far side so the offset highlight pass is
    // included.
    target.Touch(left, top, left + width + 1, top + height + 1);
    return true;
}

} // namespace

// Each of the width x height pixels carries alpha in its top byte. Alpha below 128 becomes a mask
// pixel that keeps the destination. For example, 0x7F112233 keeps the destination and 0x80112233
// draws 0x112233. Sides are limited to 1 .. 1024.
HICON QorCreateIconFromPixels(int width, int height, const uint32_t* pixels, int xHotspot, int yHotspot, bool icon)
{
    if (width < 1 || height < 1 || width > 1024 || height > 1024 || !pixels) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* made = new SQorIcon();
    made->m_nWidth = width;
    made->m_nHeight = height;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    made->m_Color.resize(count);
    made->m_Mask.resize(count);
    for (size_t i = 0; i < count; ++i) {
        made->m_Color[i] = pixels[i] & 0xFFFFFFu;
        made->m_Mask[i] = (pixels[i] >> 24) < 128u ? 1 : 0;
    }
    made->m_nHotX = xHotspot;
    made->m_nHotY = yHotspot;
    made->m_bIcon = icon;
    return CQorGdiObjects::AddIcon(made);
}

bool QorGetIconSize(HICON icon, int& width, int& height)
{
    // The lock is held so the icon cannot be destroyed between the lookup and the reads.
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorIcon* found = CQorGdiObjects::FindIcon(icon);
    if (!found)
        return false;
    width = found->m_nWidth;
    height = found->m_nHeight;
    return true;
}

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    CQorPixelCopy maskCopy, colorCopy;
    CQorPixelView mask, color;
    // The mask bitmap is required; the colour bitmap is optional.
    if (!ReadBitmap(info->hbmMask, maskCopy, mask)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A colour bitmap that is missing or unreadable makes the icon monochrome, so its colour comes
    // from the mask bitmap's second half.
    bool hasColor = info->hbmColor && ReadBitmap(info->hbmColor, colorCopy, color);
    auto* made = new SQorIcon();
    made->m_nWidth = mask.m_nWidth;
    // A monochrome icon's mask holds the AND mask above the XOR image.
    made->m_nHeight = hasColor ? mask.m_nHeight : mask.m_nHeight / 2;
    if (made->m_nHeight < 1) {
        delete made;
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t count = static_cast<size_t>(made->m_nWidth) * static_cast<size_t>(made->m_nHeight);
    made->m_Color.assign(count, 0);
    made->m_Mask.assign(count, 0);
    for (int y = 0; y < made->m_nHeight; ++y)
        for (int x = 0; x < made->m_nWidth; ++x) {
            size_t index = static_cast<size_t>(y) * static_cast<size_t>(made->m_nWidth) + static_cast<size_t>(x);
            // Any nonzero colour in the mask marks a pixel that keeps the destination.
            made->m_Mask[index] = (mask.Row(y)[x] & 0xFFFFFFu) != 0;
            // Where the colour bitmap is smaller than the mask, the pixels beyond its sides stay
            // 0.
            if (hasColor && y < color.m_nHeight && x < color.m_nWidth)
                made->m_Color[index] = color.Row(y)[x] & 0xFFFFFFu;
            else if (!hasColor)
                made->m_Color[index] = mask.Row(y + made->m_nHeight)[x] & 0xFFFFFFu;
        }
    made->m_bIcon = info->fIcon != FALSE;
    made->m_nHotX = static_cast<int>(info->xHotspot);
    made->m_nHotY = static_cast<int>(info->yHotspot);
    return CQorGdiObjects::AddIcon(made);
}

HICON CopyIcon(HICON icon)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorIcon* found = CQorGdiObjects::FindIcon(icon);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The new handle gets its own copy of the pixels, mask, kind and hotspot.
    return CQorGdiObjects::AddIcon(new SQorIcon(*found));
}

BOOL DestroyIcon(HICON icon)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorIcon* found = CQorGdiObjects::FindIcon(icon);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    CQorGdiObjects::DeleteIcon(found);
    return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    // The icon is copied under the lock, so the bitmaps are built after the lock is released.
    SQorIcon copy;
    {
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        SQorIcon* found = CQorGdiObjects::FindIcon(icon);
        if (!found || !info)
            return FALSE;
        copy = *found;
    }
    // Mask rows are padded to 16-bit words, and bits run from the high bit. For example, a width
    // of 20 gives 4 bytes a row, and x = 0 sets 0x80.
    std::vector<uint8_t> maskBits(((static_cast<size_t>(copy.m_nWidth) + 15) / 16) * 2 * static_cast<size_t>(copy.m_nHeight), 0);
    size_t maskStride = ((static_cast<size_t>(copy.m_nWidth) + 15) / 16) * 2;
    std::vector<uint32_t> colorBits(copy.m_Color);
    for (int y = 0; y < copy.m_nHeight; ++y)
        for (int x = 0; x < copy.m_nWidth; ++x)
            if (copy.m_Mask[static_cast<size_t>(y) * static_cast<size_t>(copy.m_nWidth) + static_cast<size_t>(x)])
                maskBits[static_cast<size_t>(y) * maskStride + static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    info->fIcon = copy.m_bIcon ? TRUE : FALSE;
    // Icons report their centre as the hotspot; for example, a 32 x 32 icon gives 16, 16. Cursors
    // report their stored hotspot.
    info->xHotspot = static_cast<DWORD>(copy.m_bIcon ? copy.m_nWidth / 2 : copy.m_nHotX);
    info->yHotspot = static_cast<DWORD>(copy.m_bIcon ? copy.m_nHeight / 2 : copy.m_nHotY);
    info->hbmMask = CreateBitmap(copy.m_nWidth, copy.m_nHeight, 1, 1, maskBits.data());
    info->hbmColor = CreateBitmap(copy.m_nWidth, copy.m_nHeight, 1, 32, colorBits.data());
    // TRUE needs both bitmaps. If only one was created, it is still left in info.
    return info->hbmMask && info->hbmColor ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags)
{
    SQorIcon copy;
    {
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        SQorIcon* found = CQorGdiObjects::FindIcon(icon);
        if (!found)
            return FALSE;
        copy = *found;
    }
    // A zero or negative size means the icon's own size.
    if (width <= 0)
        width = copy.m_nWidth;
    if (height <= 0)
        height = copy.m_nHeight;
    // Flags with none of the DI_NORMAL bits are drawn as normal.
    if (!(flags & DI_NORMAL))
        flags |= DI_NORMAL;
    return PaintIcon(dc, x, y, copy, width, height, flags, false) ? TRUE : FALSE;
}

BOOL DrawStateA(HDC dc, HBRUSH, DRAWSTATEPROC output, LPARAM data, WPARAM wData, int x, int y, int width, int height,
                UINT flags)
{
    if (!QorIsDeviceContext(dc))
        return FALSE;
    // The low four bits choose the kind of content; the DSS_ bits carry the state.
    const UINT kind = flags & 0x000Fu;
    const bool disabled = (flags & DSS_DISABLED) != 0;
    switch (kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const char* text = reinterpret_cast<const char*>(data);
        if (!text)
            return FALSE;
        // A zero wData means the whole string, measured by strlen.
        int length = wData ? static_cast<int>(wData) : static_cast<int>(std::strlen(text));
        // DST_TEXT draws ampersands literally, while DST_PREFIXTEXT lets DrawText treat them as
        // prefixes.
        UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | (kind == DST_TEXT ? DT_NOPREFIX : 0u);
        if (flags & DSS_HIDEPREFIX)
            format |= DT_HIDEPREFIX;
        // A zero or negative size stretches the box 32767 units from the origin.
        RECT box{x, y, x + (width > 0 ? width : 32767), y + (height > 0 ? height : 32767)};
        // The transparent background keeps the second text pass from painting over the shifted
        // highlight. The mode and colour are restored before returning.
        int oldMode = SetBkMode(dc, TRANSPARENT);
        COLORREF oldColor = GetTextColor(dc);
        // Disabled text is drawn as a highlight copy one pixel down and right, then the
        // shadow-coloured text in place on top.
        if (disabled) {
            RECT shifted = box;
            OffsetRect(&shifted, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
            DrawTextA(dc, text, length, &shifted, format);
            SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        }
        DrawTextA(dc, text, length, &box, format);
        SetTextColor(dc, oldColor);
        SetBkMode(dc, oldMode);
        return TRUE;
    }
    case DST_ICON: {
        SQorIcon copy;
        {
            std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
            SQorIcon* found = CQorGdiObjects::FindIcon(reinterpret_cast<HICON>(data));
            if (!found)
                return FALSE;
            copy = *found;
        }
        int w = width > 0 ? width : copy.m_nWidth, h = height > 0 ? height : copy.m_nHeight;
        // DI_NORMAL makes the mask apply; disabled embosses instead.
        return PaintIcon(dc, x, y, copy, w, h, DI_NORMAL, disabled) ? TRUE : FALSE;
    }
    case DST_BITMAP: {
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(data);
        BITMAP description{};
        if (!GetObjectA(bitmap, sizeof(description), &description))
            return FALSE;
        // An embossed bitmap is drawn as an icon without a mask.
        SQorIcon copy;
        copy.m_nWidth = description.bmWidth;
        copy.m_nHeight = description.bmHeight;
        {
            // The lock is held while the bitmap's pixels are copied.
            std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
            CQorPixelCopy pixels;
            CQorPixelView view;
            if (!ReadBitmap(bitmap, pixels, view))
                return FALSE;
            size_t count = static_cast<size_t>(view.m_nWidth) * static_cast<size_t>(view.m_nHeight);
            copy.m_Color.resize(count);
            // An all-zero mask means every pixel is drawn.
            copy.m_Mask.assign(count, 0);
            for (int row = 0; row < view.m_nHeight; ++row)
                for (int column = 0; column < view.m_nWidth; ++column)
                    copy.m_Color[static_cast<size_t>(row) * static_cast<size_t>(view.m_nWidth) + static_cast<size_t>(column)] =
                        view.Row(row)[column] & 0xFFFFFFu;
        }
        int w = width > 0 ? width : copy.m_nWidth, h = height > 0 ? height : copy.m_nHeight;
        return PaintIcon(dc, x, y, copy, w, h, DI_NORMAL, disabled) ? TRUE : FALSE;
    }
    case DST_COMPLEX: {
        if (!output)
            return FALSE;
        // Moving the viewport origin by x, y lets the callback draw at its own 0, 0. The origin is
        // restored afterwards and the callback's result is returned.
        POINT previous{0, 0};
        OffsetViewportOrgEx(dc, x, y, &previous);
        BOOL done = output(dc, data, wData, width, height);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        return done;
    }
    default:
        return FALSE;
    }
}

// The output procedure argument is ignored. data is taken as text and drawn embossed, and a count
// of 0 means the whole string.
BOOL GrayStringA(HDC dc, HBRUSH brush, void*, LPARAM data, int count, int x, int y, int width, int height)
{
    return DrawStateA(dc, brush, nullptr, data, static_cast<WPARAM>(count), x, y, width, height,
                      DST_TEXT | DSS_DISABLED);
}
