// Image lists: equal-sized images kept as pixels with a transparency mask,
// drawn through bitmaps rebuilt when the list changes. Handles are numbers
// that are never used again, so a destroyed list's handle stays invalid.
#include "QorCommonControls.h"

#include "QorGdi.h"
#include "QorMfcResources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// One image at the list's size. Pixels and mask both hold width × height entries.
struct SImage {
    std::vector<uint32_t> m_Pixels; // 0x00RRGGBB, rows top first
    std::vector<uint8_t> m_Mask;    // 1: transparent
};

// Every image shares m_nWidth × m_nHeight. Each change sets m_bDirty, and only Realize clears it.
struct SList {
    int m_nWidth = 0;
    int m_nHeight = 0;
    UINT m_uFlags = 0;
    COLORREF m_Background = CLR_NONE;
    std::vector<SImage> m_Images;
    // The strip bitmaps drawn from; rebuilt after a change.
    HBITMAP m_hColour = nullptr;
    HBITMAP m_hMask = nullptr;
    bool m_bDirty = true;

    // Unmasked lists drop transparency when images are added and draw by plain copying.
    bool Masked() const { return (m_uFlags & ILC_MASK) != 0; }
    // Runs when ImageList_Destroy erases the list from the table, freeing the strip bitmaps.
    ~SList()
    {
        if (m_hColour)
            DeleteObject(m_hColour);
        if (m_hMask)
            DeleteObject(m_hMask);
    }
};

struct STable {
    // Handles start at this nonzero value and only count up, so the first handle is not null.
    uintptr_t m_uNext = 0x30000;
    std::map<uintptr_t, std::unique_ptr<SList>> m_Lists;
};

STable& Table()
{
    // Created on first use and never deleted.
    static auto* table = new STable();
    return *table;
}

SList* Find(HIMAGELIST handle)
{
    auto found = Table().m_Lists.find(reinterpret_cast<uintptr_t>(handle));
    return found == Table().m_Lists.end() ? nullptr : found->second.get();
}

uint32_t FromColorRef(COLORREF color)
{
    // COLORREF keeps red in the low byte, so red and blue are swapped: RGB(255, 0, 0), which is
    // 0x0000FF, becomes 0xFF0000.
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// A bitmap's pixels as 0x00RRGGBB, rows top first.
bool ReadBitmap(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    BITMAP description{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(description), &description) || description.bmWidth < 1 ||
        description.bmHeight < 1)
        return false;
    width = description.bmWidth;
    height = description.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for a top-down 32-bit copy. Success requires every row to
    // be copied.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) == height;
}

// Cuts a strip into images of the list's size; mask pixels that are not
// black (a mask bitmap) or that equal the key colour are transparent.
int AddStrip(SList& list, const std::vector<uint32_t>& pixels, int width, int height,
             const std::vector<uint32_t>* mask, bool keyed, uint32_t key)
{
    // Only whole images are cut. A 70-wide strip in a 16-wide list gives 4 images and drops 6
    // columns. Rows past the list height are ignored, and missing rows stay black and opaque.
    int count = width / list.m_nWidth;
    if (count < 1)
        return -1;
    int first = static_cast<int>(list.m_Images.size());
    for (int n = 0; n < count; ++n) {
        SImage image;
        image.m_Pixels.assign(static_cast<size_t>(list.m_nWidth) * static_cast<size_t>(list.m_nHeight), 0);
        image.m_Mask.assign(image.m_Pixels.size(), 0);
        for (int y = 0; y < std::min(height, list.m_nHeight); ++y) {
            for (int x = 0; x < list.m_nWidth; ++x) {
                size_t from = static_cast<size_t>(y) * static_cast<size_t>(width) +
                              static_cast<size_t>(n * list.m_nWidth + x);
                size_t to = static_cast<size_t>(y) * static_cast<size_t>(list.m_nWidth) + static_cast<size_t>(x);
                // The top byte is cleared, so stored pixels never carry alpha.
                uint32_t pixel = pixels[from] & 0xFFFFFFu;
                bool clear = false;
                // Masking applies only to masked lists. A mask bitmap, when given, takes
                // precedence over a key colour.
                if (list.Masked()) {
                    if (mask)
                        clear = ((*mask)[from] & 0xFFFFFFu) != 0;
                    else if (keyed)
                        clear = pixel == key;
                }
                image.m_Pixels[to] = pixel;
                image.m_Mask[to] = clear ? 1 : 0;
            }
        }
        list.m_Images.push_back(std::move(image));
    }
    list.m_bDirty = true;
    return first;
}

// The image of an icon at the list's size (nearest pixels when sizes differ).
bool IconImage(const SList& list, HICON icon, SImage& image)
{
    ICONINFO info{};
    // GetIconInfo returns bitmaps the caller must delete. Both are deleted before the result is
    // checked, so they are freed on failure too.
    if (!GetIconInfo(icon, &info))
        return false;
    int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
    std::vector<uint32_t> colour, mask;
    bool good = ReadBitmap(info.hbmColor, width, height, colour) &&
                ReadBitmap(info.hbmMask, maskWidth, maskHeight, mask) && maskWidth == width && maskHeight >= height;
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (!good)
        return false;
    size_t size = static_cast<size_t>(list.m_nWidth) * static_cast<size_t>(list.m_nHeight);
    image.m_Pixels.assign(size, 0);
    image.m_Mask.assign(size, 0);
    for (int y = 0; y < list.m_nHeight; ++y) {
        for (int x = 0; x < list.m_nWidth; ++x) {
            // Nearest-pixel scaling: a 32-wide icon in a 16-wide list samples source column 10 for
            // x = 5.
            size_t from = static_cast<size_t>(y * height / list.m_nHeight) * static_cast<size_t>(width) +
                          static_cast<size_t>(x * width / list.m_nWidth);
            size_t to = static_cast<size_t>(y) * static_cast<size_t>(list.m_nWidth) + static_cast<size_t>(x);
            image.m_Pixels[to] = colour[from] & 0xFFFFFFu;
            image.m_Mask[to] = (mask[from] & 0xFFFFFFu) != 0 ? 1 : 0;
        }
    }
    return true;
}

// Rebuilds the strip bitmaps from the images.
void Realize(SList& list)
{
    // Rebuilds only when dirty or never built.
    if (!list.m_bDirty && list.m_hColour)
        return;
    if (list.m_hColour)
        DeleteObject(list.m_hColour);
    if (list.m_hMask)
        DeleteObject(list.m_hMask);
    // At least one image wide, so an empty list still gets valid bitmaps.
    int count = std::max<int>(1, static_cast<int>(list.m_Images.size()));
    int width = count * list.m_nWidth;
    std::vector<uint32_t> colour(static_cast<size_t>(width) * static_cast<size_t>(list.m_nHeight), 0);
    // CreateBitmap rows of a 1-bit bitmap are padded to 16 bits.
    size_t maskStride = static_cast<size_t>((width + 15) / 16 * 2);
    std::vector<uint8_t> mask(maskStride * static_cast<size_t>(list.m_nHeight), 0);
    for (size_t n = 0; n < list.m_Images.size(); ++n) {
        const SImage& image = list.m_Images[n];
        for (int y = 0; y < list.m_nHeight; ++y) {
            for (int x = 0; x < list.m_nWidth; ++x) {
                size_t from = static_cast<size_t>(y) * static_cast<size_t>(list.m_nWidth) + static_cast<size_t>(x);
                int column = static_cast<int>(n) * list.m_nWidth + x;
                colour[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                    image.m_Pixels[from];
                if (image.m_Mask[from])
                    mask[static_cast<size_t>(y) * maskStride + static_cast<size_t>(column / 8)] |=
                        static_cast<uint8_t>(0x80u >> (column % 8));
            }
        }
    }
    list.m_hColour = CreateBitmap(width, list.m_nHeight, 1, 32, colour.data());
    list.m_hMask = CreateBitmap(width, list.m_nHeight, 1, 1, mask.data());
    list.m_bDirty = false;
}

uint32_t Blend(uint32_t pixel, uint32_t tint, int percent)
{
    // A per-channel weighted average. 0x000000 blended 50% with 0xFFFFFF gives 0x7F7F7F, because
    // 255 × 50 / 100 truncates to 127.
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int a = static_cast<int>((pixel >> shift) & 0xFFu);
        int b = static_cast<int>((tint >> shift) & 0xFFu);
        out |= static_cast<uint32_t>((a * (100 - percent) + b * percent) / 100) << shift;
    }
    return out;
}

} // namespace

// The initial and grow counts are ignored. Of the flags, only ILC_MASK is ever read.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int)
{
    if (width < 1 || height < 1)
        return nullptr;
    STable& table = Table();
    auto list = std::make_unique<SList>();
    list->m_nWidth = width;
    list->m_nHeight = height;
    list->m_uFlags = flags;
    uintptr_t id = table.m_uNext++;
    table.m_Lists[id] = std::move(list);
    return reinterpret_cast<HIMAGELIST>(id);
}

bool QorIsImageList(HIMAGELIST handle)
{
    return Find(handle) != nullptr;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    // Erasing destroys the list through its unique_ptr, which runs ~SList.
    return Table().m_Lists.erase(reinterpret_cast<uintptr_t>(handle)) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    SList* list = Find(handle);
    int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
    std::vector<uint32_t> pixels, maskPixels;
    if (!list || !ReadBitmap(image, width, height, pixels))
        return -1;
    // A mask whose size differs from the image is ignored, and the images are added with no
    // transparency.
    bool haveMask = mask && ReadBitmap(mask, maskWidth, maskHeight, maskPixels) && maskWidth == width &&
                    maskHeight == height;
    return AddStrip(*list, pixels, width, height, haveMask ? &maskPixels : nullptr, false, 0);
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask)
{
    SList* list = Find(handle);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!list || !ReadBitmap(image, width, height, pixels))
        return -1;
    // The key is converted to the stored pixel layout so it can be compared directly.
    return AddStrip(*list, pixels, width, height, nullptr, true, FromColorRef(mask));
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    SList* list = Find(handle);
    SImage image;
    // Index -1 appends; any other valid index replaces that image.
    if (!list || index < -1 || index >= static_cast<int>(list->m_Images.size()) || !IconImage(*list, icon, image))
        return -1;
    // In an unmasked list, transparent icon pixels become opaque black.
    if (!list->Masked())
        for (size_t i = 0; i < image.m_Mask.size(); ++i)
            if (image.m_Mask[i]) {
                image.m_Pixels[i] = 0;
                image.m_Mask[i] = 0;
            }
    list->m_bDirty = true;
    if (index == -1) {
        list->m_Images.push_back(std::move(image));
        return static_cast<int>(list->m_Images.size()) - 1;
    }
    list->m_Images[static_cast<size_t>(index)] = std::move(image);
    return index;
}

int ImageList_AddIcon(HIMAGELIST handle, HICON icon)
{
    return ImageList_ReplaceIcon(handle, -1, icon);
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    SList* list = Find(handle);
    if (!list || index < -1 || index >= static_cast<int>(list->m_Images.size()))
        return FALSE;
    // -1 clears the list; otherwise the later images move down one index.
    if (index == -1)
        list->m_Images.clear();
    else
        list->m_Images.erase(list->m_Images.begin() + index);
    list->m_bDirty = true;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    SList* list = Find(handle);
    return list ? static_cast<int>(list->m_Images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count)
{
    SList* list = Find(handle);
    if (!list)
        return FALSE;
    SImage blank;
    blank.m_Pixels.assign(static_cast<size_t>(list->m_nWidth) * static_cast<size_t>(list->m_nHeight), 0);
    blank.m_Mask.assign(blank.m_Pixels.size(), 0);
    // Growing adds black, opaque images; shrinking drops images from the end.
    list->m_Images.resize(count, blank);
    list->m_bDirty = true;
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height)
{
    SList* list = Find(handle);
    if (!list || !width || !height)
        return FALSE;
    *width = list->m_nWidth;
    *height = list->m_nHeight;
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
    SList* list = Find(handle);
    if (!list)
        return CLR_NONE;
    COLORREF previous = list->m_Background;
    list->m_Background = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    SList* list = Find(handle);
    return list ? list->m_Background : CLR_NONE;
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int width, int height, COLORREF background,
                      COLORREF foreground, UINT style)
{
    SList* list = Find(handle);
    if (!list || !dc || index < 0 || index >= static_cast<int>(list->m_Images.size()))
        return FALSE;
    // Zero or negative sizes mean the full image, and larger sizes are clipped to it.
    if (width <= 0)
        width = list->m_nWidth;
    if (height <= 0)
        height = list->m_nHeight;
    width = std::min(width, list->m_nWidth);
    height = std::min(height, list->m_nHeight);
    Realize(*list);
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return FALSE;
    // Image n occupies columns n × width onward in both strips.
    int left = index * list->m_nWidth;
    BOOL done = FALSE;
    // Drawing the mask alone uses black text and a white background, so transparent pixels come
    // out white and opaque ones black.
    if (style & ILD_MASK) {
        HGDIOBJ old = SelectObject(memory, list->m_hMask);
        COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
        done = BitBlt(dc, x, y, width, height, memory, left, 0, SRCCOPY);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SelectObject(memory, old);
        DeleteDC(memory);
        return done;
    }
    // Selected and focused looks blend the image with the foreground colour.
    HBITMAP blended = nullptr;
    int source = left;
    if (style & (ILD_SELECTED | ILD_FOCUS)) {
        // A default or absent foreground falls back to the highlight colour. Selected blends 50%,
        // focus alone 25%.
        COLORREF tint = foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
        int percent = (style & ILD_SELECTED) ? 50 : 25;
        const SImage& image = list->m_Images[static_cast<size_t>(index)];
        std::vector<uint32_t> pixels(image.m_Pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Blend(image.m_Pixels[i], FromColorRef(tint), percent);
        // The blended copy holds only this image, so its source column becomes 0.
        blended = CreateBitmap(list->m_nWidth, list->m_nHeight, 1, 32, pixels.data());
        source = 0;
    }
    HGDIOBJ old = SelectObject(memory, blended ? blended : list->m_hColour);
    // CLR_DEFAULT takes the list's own background colour.
    if (background == CLR_DEFAULT)
        background = list->m_Background;
    // A masked list drawn with a real background colour fills the area first, then draws through
    // the mask so the transparent pixels show that colour. Unmasked lists take the plain copy
    // below.
    bool transparent = list->Masked() && ((style & ILD_TRANSPARENT) || background == CLR_NONE);
    if (list->Masked() && !transparent) {
        HBRUSH brush = CreateSolidBrush(background);
        RECT area{x, y, x + width, y + height};
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        transparent = true;
    }
    if (transparent) {
        // Where the mask is set the destination stays.
        HBITMAP mask = list->m_hMask;
        HBITMAP cut = nullptr;
        if (blended) {
            // The mask of this one image at the origin, to go with the blended copy.
            HDC maskMemory = CreateCompatibleDC(dc);
            // The blended bitmap starts at column 0 while the strip mask starts at left. This
            // image's mask is therefore copied to its own bitmap at the origin so that the two
            // line up.
            cut = CreateBitmap(list->m_nWidth, list->m_nHeight, 1, 1, nullptr);
            HDC cutMemory = CreateCompatibleDC(dc);
            HGDIOBJ oldMask = SelectObject(maskMemory, list->m_hMask);
            HGDIOBJ oldCut = SelectObject(cutMemory, cut);
            BitBlt(cutMemory, 0, 0, list->m_nWidth, list->m_nHeight, maskMemory, left, 0, SRCCOPY);
            SelectObject(maskMemory, oldMask);
            SelectObject(cutMemory, oldCut);
            DeleteDC(maskMemory);
            DeleteDC(cutMemory);
            mask = cut;
        }
        // The mask is read at the same offset as the source colour.
        done = MaskBlt(dc, x, y, width, height, memory, source, 0, mask, source, 0, MAKEROP4(0x00AA0029u, SRCCOPY));
        if (cut)
            DeleteObject(cut);
    } else {
        done = BitBlt(dc, x, y, width, height, memory, source, 0, SRCCOPY);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    if (blended)
        DeleteObject(blended);
    return done;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
    // Full size, default colours.
    return ImageList_DrawEx(handle, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT)
{
    SList* list = Find(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->m_Images.size()))
        return nullptr;
    const SImage& image = list->m_Images[static_cast<size_t>(index)];
    std::vector<uint32_t> pixels(image.m_Pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = image.m_Pixels[i] | (image.m_Mask[i] ? 0u : 0xFF000000u);
    return QorCreateIconFromPixels(list->m_nWidth, list->m_nHeight, pixels.data(), list->m_nWidth / 2,
                                   list->m_nHeight / 2, true);
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info)
{
    SList* list = Find(handle);
    if (!list || !info || index < 0 || index >= static_cast<int>(list->m_Images.size()))
        return FALSE;
    Realize(*list);
    info->hbmImage = list->m_hColour;
    // The bitmaps stay owned by the list and are replaced on the next Realize after a change.
    info->hbmMask = list->Masked() ? list->m_hMask : nullptr;
    info->Unused1 = info->Unused2 = 0;
    // The image's column range within the strip.
    info->rcImage = RECT{index * list->m_nWidth, 0, (index + 1) * list->m_nWidth, list->m_nHeight};
    return TRUE;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, const char* name, int width, int grow, COLORREF mask, UINT type,
                                UINT flags)
{
    // Only bitmaps are supported. The image width comes from the caller and the height from the
    // bitmap.
    if (type != IMAGE_BITMAP)
        return nullptr;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags));
    if (!bitmap)
        return nullptr;
    BITMAP description{};
    GetObjectA(bitmap, sizeof(description), &description);
    HIMAGELIST list = nullptr;
    // The bitmap must hold at least one whole image, or the result is null. CLR_NONE gives an
    // unmasked list, and any other colour is used as the key.
    if (width > 0 && description.bmWidth >= width) {
        list = ImageList_Create(width, description.bmHeight, mask == CLR_NONE ? ILC_COLOR32 : (ILC_COLOR32 | ILC_MASK),
                                description.bmWidth / width, grow);
        if (mask == CLR_NONE)
            ImageList_Add(list, bitmap, nullptr);
        else
            ImageList_AddMasked(list, bitmap, mask);
    }
    // The list keeps its own copy of the pixels, so the loaded bitmap is deleted in every case.
    DeleteObject(bitmap);
    return list;
}
