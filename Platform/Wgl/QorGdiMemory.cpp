// Memory DCs and bitmaps: a table of live objects under one lock, so every
// handle is checked before use and a stale one fails instead of being read.
#include "QorGdiMemory.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"
#include "QorGdiState.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

// Largest bitmap side in pixels.
const int64_t g_nMaxSide = 32768;
// Largest size of a bitmap's bits: 2^30 bytes.
const size_t g_uMaxBytes = size_t(1) << 30;

struct SQorMemoryDC;

// A bitmap's handle is the address of this struct. The defaults describe the stock 1 x 1 one-bit
// bitmap, with a 4-byte row.
struct SQorGdiBitmap {
    int m_nWidth = 1;
    int m_nHeight = 1;
    bool m_bTopDown = false;
    int m_nBitCount = 1;
    size_t m_uStride = 4;
    std::vector<uint8_t> m_Bits;
    std::vector<RGBQUAD> m_Colors;
    bool m_bDibSection = false;
    BITMAPINFOHEADER m_Header{};
    // The memory DC holding this bitmap; null while the bitmap is free to select.
    SQorMemoryDC* m_pSelectedIn = nullptr; // never set for the stock bitmap
    bool m_bStock = false;
};

struct SQorMemoryDC {
    SQorGdiBitmap* m_pBitmap = nullptr;
    // Null stands for the DC's default font.
    HGDIOBJ m_hFont = nullptr;
};

// Guards both live sets and every DC and bitmap field. It is not recursive, so no function here
// may take it twice.
std::mutex g_Mutex;

// Kept for the process: handles may be released by static destructors.
std::unordered_set<const void*>& LiveBitmaps()
{
    static auto* live = new std::unordered_set<const void*>();
    return *live;
}

std::unordered_set<const void*>& LiveDCs()
{
    static auto* live = new std::unordered_set<const void*>();
    return *live;
}

// The 1 x 1 one-bit bitmap every fresh memory DC holds; never freed.
SQorGdiBitmap* StockBitmap()
{
    // The stock is made on first use; inserting it into the live set lets FindBitmap accept its
    // handle.
    static SQorGdiBitmap* stock = [] {
        auto* made = new SQorGdiBitmap();
        made->m_bStock = true;
        made->m_Bits.assign(4, 0);
        made->m_Colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        LiveBitmaps().insert(made);
        return made;
    }();
    return stock;
}

SQorGdiBitmap* FindBitmap(const void* handle)
{
    // This registers the stock bitmap before the first lookup.
    StockBitmap();
    if (!handle || !LiveBitmaps().count(handle))
        return nullptr;
    // Handles are struct addresses, so a member of the live set casts straight back.
    return static_cast<SQorGdiBitmap*>(const_cast<void*>(handle));
}

SQorMemoryDC* FindDC(const void* handle)
{
    if (!handle || !LiveDCs().count(handle))
        return nullptr;
    return static_cast<SQorMemoryDC*>(const_cast<void*>(handle));
}

// The pointers refer to the bitmap's own storage and stay valid only while it lives; the bits are
// writable.
void Describe(const SQorGdiBitmap& bitmap, SQorBitmapBits& out)
{
    out.m_nWidth = bitmap.m_nWidth;
    out.m_nHeight = bitmap.m_nHeight;
    out.m_bTopDown = bitmap.m_bTopDown;
    out.m_nBitCount = bitmap.m_nBitCount;
    out.m_uStride = bitmap.m_uStride;
    out.m_pBits = const_cast<uint8_t*>(bitmap.m_Bits.data());
    out.m_pColors = bitmap.m_Colors.empty() ? nullptr : bitmap.m_Colors.data();
    out.m_nColors = static_cast<int>(bitmap.m_Colors.size());
}

// Takes g_Mutex itself, so callers must not hold it.
HBITMAP AddBitmap(SQorGdiBitmap* bitmap)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    LiveBitmaps().insert(bitmap);
    return reinterpret_cast<HBITMAP>(bitmap);
}

bool ValidBitCount(WORD bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

} // namespace

// For example, width 3 at 24 bits is 72 bits, giving (72 + 31) / 32 * 4 = 12 bytes; width 1 at 1
// bit gives 4 bytes.
size_t QorDibStride(LONG width, WORD bitCount)
{
    if (width < 1 || width > g_nMaxSide || !ValidBitCount(bitCount))
        return 0;
    size_t bits = static_cast<size_t>(width) * bitCount;
    return ((bits + 31) / 32) * 4;
}

HDC CreateCompatibleDC(HDC dc)
{
    const bool surface = QorIsSurfaceDC(dc);
    std::lock_guard<std::mutex> lock(g_Mutex);
    // A null dc means the screen. Otherwise dc must be a surface DC, a live memory DC or a
    // context's DC.
    if (dc && !surface && !FindDC(dc) && !CQorDeviceContext::FromHandle(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto* made = new SQorMemoryDC();
    // The stock bitmap never records a holder, so any number of DCs can share it.
    made->m_pBitmap = StockBitmap();
    LiveDCs().insert(made);
    return reinterpret_cast<HDC>(made);
}

BOOL DeleteDC(HDC dc)
{
    // Window and printer DCs belong to the surface table.
    if (QorDeleteSurfaceDC(dc))
        return TRUE;
    // Per-DC state is dropped whether or not the handle turns out to be a memory DC.
    QorGdiForgetState(dc);
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorMemoryDC* memory = FindDC(dc);
    if (!memory) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The selected bitmap is released for selection elsewhere, not deleted.
    if (memory->m_pBitmap && !memory->m_pBitmap->m_bStock)
        memory->m_pBitmap->m_pSelectedIn = nullptr;
    LiveDCs().erase(memory);
    delete memory;
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first so every failure path leaves *bits null.
    if (bits)
        *bits = nullptr;
    // Only DIB_RGB_COLORS in process memory is accepted; section handles are rejected.
    if (!info || usage != DIB_RGB_COLORS || section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int64_t width = header.biWidth;
    const int64_t height = header.biHeight;
    // A negative height means rows top first; rows is the absolute value. It is taken in 64 bits
    // so negating the LONG minimum cannot overflow.
    const int64_t rows = height < 0 ? -height : height;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || !ValidBitCount(header.biBitCount) || width < 1 ||
        width > g_nMaxSide || rows < 1 || rows > g_nMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const size_t stride = QorDibStride(header.biWidth, header.biBitCount);
    // Dividing the limit instead of multiplying avoids overflow. For example, a 32768-wide 32-bit
    // row is 131072 bytes, which allows at most 8192 rows.
    if (stride > g_uMaxBytes / static_cast<size_t>(rows)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* made = new (std::nothrow) SQorGdiBitmap();
    if (!made) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        made->m_Bits.assign(stride * static_cast<size_t>(rows), 0);
        if (header.biBitCount <= 8) {
            // The table has 2^bits entries, or biClrUsed when that is nonzero and smaller. For
            // example, an 8-bit DIB with biClrUsed 16 copies 16 entries.
            const size_t full = size_t(1) << header.biBitCount;
            const size_t count = header.biClrUsed && header.biClrUsed < full ? header.biClrUsed : full;
            // The colour table follows the header, whatever size the header is.
            const auto* table = reinterpret_cast<const RGBQUAD*>(
                reinterpret_cast<const uint8_t*>(info) + header.biSize);
            made->m_Colors.assign(table, table + count);
        }
    } catch (const std::bad_alloc&) {
        delete made;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    made->m_nWidth = static_cast<int>(width);
    made->m_nHeight = static_cast<int>(rows);
    made->m_bTopDown = height < 0;
    made->m_nBitCount = header.biBitCount;
    made->m_uStride = stride;
    made->m_bDibSection = true;
    made->m_Header = header;
    // The stored header is normalised to the base size, with biSizeImage set to the real size of
    // the bits, and is what GetObject returns in a DIBSECTION.
    made->m_Header.biSize = sizeof(BITMAPINFOHEADER);
    made->m_Header.biSizeImage = static_cast<DWORD>(made->m_Bits.size());
    if (bits)
        *bits = made->m_Bits.data();
    return AddBitmap(made);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    const bool surface = QorIsSurfaceDC(dc);
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        // Unlike CreateCompatibleDC, a null dc is rejected here.
        if (!dc || (!surface && !FindDC(dc) && !CQorDeviceContext::FromHandle(dc))) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // A zero side is checked before a negative one, so (0, -5) also returns the shared stock
        // bitmap rather than failing.
        if (width == 0 || height == 0)
            return reinterpret_cast<HBITMAP>(StockBitmap());
    }
    if (width < 0 || height < 0 || width > g_nMaxSide || height > g_nMaxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Always 32 bits a pixel, whatever the dc: 4 bytes a pixel, padded to 4 bytes a row.
    const size_t stride = QorDibStride(width, 32);
    if (stride > g_uMaxBytes / static_cast<size_t>(height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* made = new (std::nothrow) SQorGdiBitmap();
    if (!made) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        made->m_Bits.assign(stride * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        delete made;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    made->m_nWidth = width;
    made->m_nHeight = height;
    made->m_nBitCount = 32;
    made->m_uStride = stride;
    return AddBitmap(made);
}

BOOL GdiFlush()
{
    return TRUE;
}

bool QorIsMemoryDC(HDC dc)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return FindDC(dc) != nullptr;
}

bool QorGetSelectedBitmap(HDC dc, SQorBitmapBits& out)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorMemoryDC* memory = FindDC(dc);
    if (!memory || !memory->m_pBitmap)
        return false;
    Describe(*memory->m_pBitmap, out);
    return true;
}

bool QorGetBitmapBits(HGDIOBJ bitmap, SQorBitmapBits& out)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorGdiBitmap* found = FindBitmap(bitmap);
    if (!found)
        return false;
    Describe(*found, out);
    return true;
}

bool QorGdiMemorySelect(HDC dc, HGDIOBJ object, HGDIOBJ& previous)
{
    previous = nullptr;
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorMemoryDC* memory = FindDC(dc);
    SQorGdiBitmap* bitmap = FindBitmap(object);
    // False only when neither handle is ours. Failures inside return true, with the last error set
    // and previous null.
    if (!memory && !bitmap)
        return false;
    if (!memory) {
        // Bitmaps go only into memory DCs.
        SetLastError(ERROR_INVALID_HANDLE);
        return true;
    }
    if (!bitmap) {
        // A non-bitmap object going into a memory DC must be a live font. It is recorded and the
        // previous font comes back.
        if (!CQorGdiFont::FromHandle(object)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return true;
        }
        previous = memory->m_hFont;
        memory->m_hFont = object;
        return true;
    }
    // Reselecting the current bitmap changes nothing and returns that bitmap.
    if (bitmap == memory->m_pBitmap) {
        previous = bitmap;
        return true;
    }
    // A bitmap may be selected into one DC at a time.
    if (bitmap->m_pSelectedIn) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return true;
    }
    SQorGdiBitmap* old = memory->m_pBitmap;
    // The stock bitmap never gets a holder, so it stays selectable in many DCs.
    if (old && !old->m_bStock)
        old->m_pSelectedIn = nullptr;
    if (!bitmap->m_bStock)
        bitmap->m_pSelectedIn = memory;
    memory->m_pBitmap = bitmap;
    // The outgoing bitmap, possibly the stock, is handed back so the caller can restore it.
    previous = old;
    return true;
}

bool QorGdiMemoryDelete(HGDIOBJ object, BOOL& result)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorGdiBitmap* bitmap = FindBitmap(object);
    if (!bitmap)
        return false;
    // The stock bitmap is never deleted, yet deleting it reports success.
    if (bitmap->m_bStock) {
        result = TRUE;
        return true;
    }
    // A bitmap still selected into a DC is not deleted.
    if (bitmap->m_pSelectedIn) {
        SetLastError(ERROR_INVALID_PARAMETER);
        result = FALSE;
        return true;
    }
    LiveBitmaps().erase(bitmap);
    delete bitmap;
    result = TRUE;
    return true;
}

bool QorGdiMemoryGetObject(HGDIOBJ object, int bytes, void* out, int& result)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorGdiBitmap* bitmap = FindBitmap(object);
    if (!bitmap)
        return false;
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = bitmap->m_nWidth;
    description.bmHeight = bitmap->m_nHeight;
    description.bmWidthBytes = static_cast<LONG>(bitmap->m_uStride);
    description.bmPlanes = 1;
    description.bmBitsPixel = static_cast<WORD>(bitmap->m_nBitCount);
    description.bmBits = bitmap->m_bDibSection ? bitmap->m_Bits.data() : nullptr;
    // A null out asks for the size needed: DIBSECTION for DIB sections, BITMAP otherwise.
    if (!out) {
        result = bitmap->m_bDibSection ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
        return true;
    }
    // A DIB section fills a DIBSECTION when the buffer is large enough and otherwise falls back to
    // a BITMAP. A buffer too small for either gets 0 and nothing written.
    if (bitmap->m_bDibSection && bytes >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION section{};
        section.dsBm = description;
        section.dsBmih = bitmap->m_Header;
        std::memcpy(out, &section, sizeof(section));
        result = static_cast<int>(sizeof(DIBSECTION));
        return true;
    }
    if (bytes >= static_cast<int>(sizeof(BITMAP))) {
        std::memcpy(out, &description, sizeof(description));
        result = static_cast<int>(sizeof(BITMAP));
        return true;
    }
    result = 0;
    return true;
}

bool QorGetMemoryDCFont(HDC dc, HGDIOBJ& font)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorMemoryDC* memory = FindDC(dc);
    if (!memory)
        return false;
    font = memory->m_hFont;
    return true;
}

void QorGdiMemoryForgetFont(HGDIOBJ font)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Scans every live DC, so the cost grows with the number of DCs.
    for (const void* handle : LiveDCs()) {
        auto* memory = static_cast<SQorMemoryDC*>(const_cast<void*>(handle));
        if (memory->m_hFont == font)
            memory->m_hFont = nullptr;
    }
}
