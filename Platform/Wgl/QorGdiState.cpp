// Device-context state for every kind of DC, the surface DCs window layers
// and printer pages make, and the locked pixel view each drawing call uses.
#include "QorGdiState.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"
#include "QorGdiPrinter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {

// The record behind a surface DC; its own address serves as the HDC handle.
struct SQorSurfaceDC {
    IQorGdiSurface* m_pSurface = nullptr; // null once the surface is gone
    bool m_bClip = false;
    RECT m_Clip{0, 0, 0, 0}; // surface pixels
    POINT m_Origin{0, 0};    // surface pixel of device point (0, 0)
};

// Kept for the process: static objects may release DCs while it ends.
std::unordered_map<HDC, SQorDCState>& States()
{
    // Allocated and never freed, so the map outlives static destruction.
    static auto* states = new std::unordered_map<HDC, SQorDCState>();
    return *states;
}

std::unordered_map<HDC, SQorSurfaceDC*>& SurfaceDCs()
{
    static auto* dcs = new std::unordered_map<HDC, SQorSurfaceDC*>();
    return *dcs;
}

SQorSurfaceDC* FindSurfaceDC(HDC dc)
{
    auto found = SurfaceDCs().find(dc);
    return found == SurfaceDCs().end() ? nullptr : found->second;
}

uint8_t Luminance(uint32_t pixel)
{
    unsigned r = (pixel >> 16) & 0xFFu, g = (pixel >> 8) & 0xFFu, b = pixel & 0xFFu;
    // The weights sum to 1000, so the result stays in 0..255: white gives 255.
    return static_cast<uint8_t>((r * 299u + g * 587u + b * 114u) / 1000u);
}

uint32_t ColorOfQuad(const RGBQUAD& quad)
{
    return (static_cast<uint32_t>(quad.rgbRed) << 16) | (static_cast<uint32_t>(quad.rgbGreen) << 8) |
           quad.rgbBlue;
}

// The palette entry nearest to a pixel; one-bit bitmaps choose by brightness.
int NearestIndex(const SQorBitmapBits& bits, uint32_t pixel)
{
    // One-bit bitmaps, and bitmaps with no palette, pick an index by whether the brightness
    // reaches 128.
    if (bits.m_nBitCount == 1 || bits.m_nColors == 0) {
        if (bits.m_nColors < 2)
            return Luminance(pixel) >= 128 ? 1 : 0;
        // The palette may hold its brighter colour at index 0, so bright pixels map to whichever
        // entry is brighter.
        int brightIndex = Luminance(ColorOfQuad(bits.m_pColors[1])) >= Luminance(ColorOfQuad(bits.m_pColors[0])) ? 1 : 0;
        return Luminance(pixel) >= 128 ? brightIndex : 1 - brightIndex;
    }
    int best = 0;
    // -1 marks no candidate yet; the strict less-than keeps the lowest index on ties.
    long bestDistance = -1;
    for (int i = 0; i < bits.m_nColors; ++i) {
        long dr = static_cast<long>((pixel >> 16) & 0xFFu) - bits.m_pColors[i].rgbRed;
        long dg = static_cast<long>((pixel >> 8) & 0xFFu) - bits.m_pColors[i].rgbGreen;
        long db = static_cast<long>(pixel & 0xFFu) - bits.m_pColors[i].rgbBlue;
        // Squared RGB distance, at most 3 * 255 * 255 = 195075.
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

uint32_t PaletteColor(const SQorBitmapBits& bits, unsigned index)
{
    if (bits.m_pColors && index < static_cast<unsigned>(bits.m_nColors))
        return ColorOfQuad(bits.m_pColors[index]);
    // Without a palette entry, a one-bit index 1 is white and 0 is black; other depths give black.
    if (bits.m_nBitCount == 1)
        return index ? 0xFFFFFFu : 0;
    return 0;
}

uint8_t* SourceRow(const SQorBitmapBits& bits, int y)
{
    // Row 0 of a bottom-up bitmap is its last stored row.
    size_t row = static_cast<size_t>(bits.m_bTopDown ? y : bits.m_nHeight - 1 - y);
    return bits.m_pBits + row * bits.m_uStride;
}

} // namespace

std::recursive_mutex& QorGdiMutex()
{
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

bool CQorPixelCopy::Open(const SQorBitmapBits& bits, CQorPixelView& view)
{
    // The source is kept so that WriteBack knows where the pixels go and at what depth.
    m_Source = bits;
    m_bCopied = false;
    // The view is reset first, so a failed open leaves an empty view.
    view = CQorPixelView();
    if (!bits.m_pBits || bits.m_nWidth <= 0 || bits.m_nHeight <= 0)
        return false;
    view.m_nWidth = bits.m_nWidth;
    view.m_nHeight = bits.m_nHeight;
    view.m_bMono = bits.m_nBitCount == 1;
    // 32-bit bits are shared directly; m_bCopied stays false, so WriteBack does nothing.
    if (bits.m_nBitCount == 32) {
        view.m_pBits = bits.m_pBits;
        view.m_uStride = bits.m_uStride;
        view.m_bTopDown = bits.m_bTopDown;
        return true;
    }
    const size_t width = static_cast<size_t>(bits.m_nWidth);
    // The copy is packed top-down, width pixels per row, and starts black.
    m_Copy.assign(width * static_cast<size_t>(bits.m_nHeight), 0);
    for (int y = 0; y < bits.m_nHeight; ++y) {
        const uint8_t* from = SourceRow(bits, y);
        uint32_t* to = m_Copy.data() + static_cast<size_t>(y) * width;
        for (size_t x = 0; x < width; ++x) {
            switch (bits.m_nBitCount) {
            case 1:
                // The high bit is the leftmost pixel.
                to[x] = PaletteColor(bits, (from[x / 8] >> (7 - x % 8)) & 1u);
                break;
            case 4:
                // Even x reads the high nibble, odd x the low one.
                to[x] = PaletteColor(bits, (from[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu);
                break;
            case 8:
                to[x] = PaletteColor(bits, from[x]);
                break;
            case 16: {
                // A little-endian 5-5-5 word; the top bit is ignored.
                unsigned value = from[2 * x] | (static_cast<unsigned>(from[2 * x + 1]) << 8);
                unsigned r = (value >> 10) & 31u, g = (value >> 5) & 31u, b = value & 31u;
                // Each 5-bit channel widens to 8 bits by repeating its top 3 bits: 31 gives 255,
                // and 16 gives 132.
                to[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
                break;
            }
            case 24:
                // 24-bit pixels are stored blue, green, red.
                to[x] = from[3 * x] | (static_cast<uint32_t>(from[3 * x + 1]) << 8) |
                        (static_cast<uint32_t>(from[3 * x + 2]) << 16);
                break;
            default:
                // Other depths stay black in the copy.
                break;
            }
        }
    }
    view.m_pBits = reinterpret_cast<uint8_t*>(m_Copy.data());
    view.m_uStride = width * 4;
    view.m_bTopDown = true;
    m_bCopied = true;
    return true;
}

void CQorPixelCopy::WriteBack()
{
    // Only converted copies have anything to write back.
    if (!m_bCopied)
        return;
    const SQorBitmapBits& bits = m_Source;
    const size_t width = static_cast<size_t>(bits.m_nWidth);
    for (int y = 0; y < bits.m_nHeight; ++y) {
        uint8_t* to = SourceRow(bits, y);
        const uint32_t* from = m_Copy.data() + static_cast<size_t>(y) * width;
        for (size_t x = 0; x < width; ++x) {
            uint32_t pixel = from[x];
            switch (bits.m_nBitCount) {
            case 1: {
                uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
                if (NearestIndex(bits, pixel))
                    to[x / 8] |= bit;
                else
                    to[x / 8] &= static_cast<uint8_t>(~bit);
                break;
            }
            case 4: {
                unsigned index = static_cast<unsigned>(NearestIndex(bits, pixel)) & 0xFu;
                // Odd x writes the low nibble and keeps the high one; even x does the opposite.
                if (x % 2)
                    to[x / 2] = static_cast<uint8_t>((to[x / 2] & 0xF0u) | index);
                else
                    to[x / 2] = static_cast<uint8_t>((to[x / 2] & 0x0Fu) | (index << 4));
                break;
            }
            case 8:
                // Palette depths store the index of the nearest palette colour.
                to[x] = static_cast<uint8_t>(NearestIndex(bits, pixel));
                break;
            case 16: {
                // Each channel drops its low 3 bits to fit 5; the top bit is written as 0.
                unsigned value = (((pixel >> 19) & 31u) << 10) | (((pixel >> 11) & 31u) << 5) | ((pixel >> 3) & 31u);
                to[2 * x] = static_cast<uint8_t>(value & 0xFFu);
                to[2 * x + 1] = static_cast<uint8_t>(value >> 8);
                break;
            }
            case 24:
                to[3 * x] = static_cast<uint8_t>(pixel & 0xFFu);
                to[3 * x + 1] = static_cast<uint8_t>((pixel >> 8) & 0xFFu);
                to[3 * x + 2] = static_cast<uint8_t>((pixel >> 16) & 0xFFu);
                break;
            default:
                break;
            }
        }
    }
}

bool QorIsDeviceContext(HDC dc)
{
    if (!dc)
        return false;
    {
        // The lock covers only the surface-table lookup.
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        if (FindSurfaceDC(dc))
            return true;
    }
    return QorIsMemoryDC(dc) || CQorDeviceContext::FromHandle(dc) != nullptr;
}

SQorDCState* QorGdiStateOf(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    auto found = States().find(dc);
    if (found != States().end())
        return &found->second;
    if (!QorIsDeviceContext(dc))
        return nullptr;
    // operator[] makes a default state on first use of a known DC; unknown handles get none.
    return &States()[dc];
}

void QorGdiForgetState(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    States().erase(dc);
    // Saved states are dropped together with the current one.
    QorGdiForgetSavedStates(dc);
}

void QorGdiForgetFont(const void* font)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    // Clearing the handle makes QorGdiFontOf fall back to the default font for those DCs.
    for (auto& entry : States())
        if (entry.second.m_hFont == font)
            entry.second.m_hFont = nullptr;
}

CQorGdiFont* QorGdiFontOf(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    HGDIOBJ memoryFont = nullptr;
    CQorGdiFont* font = nullptr;
    // Memory DCs keep fonts in their own table, GL DCs supply their own default, and any other DC
    // reads its state.
    if (QorGetMemoryDCFont(dc, memoryFont)) {
        font = CQorGdiFont::FromHandle(memoryFont);
    } else if (CQorDeviceContext* glDC = CQorDeviceContext::FromHandle(dc)) {
        return glDC->GetFontOrDefault();
    } else if (SQorDCState* state = QorGdiStateOf(dc)) {
        font = CQorGdiFont::FromHandle(state->m_hFont);
    } else {
        return nullptr;
    }
    if (font)
        return font;
    // The default font of a fresh DC: the GUI's 8-point sans serif.
    static CQorGdiFont* s_Default = [] {
        LOGFONTA description{};
        description.lfHeight = -11;
        description.lfWeight = FW_NORMAL;
        std::snprintf(description.lfFaceName, LF_FACESIZE, "%s", "MS Sans Serif");
        return CQorGdiFont::Create(description);
    }();
    return s_Default;
}

HDC QorCreateSurfaceDC(IQorGdiSurface* surface, const RECT* clip, POINT origin)
{
    if (!surface)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    // The record lives on the heap, and its address is the handle, so live handles never collide.
    auto* made = new SQorSurfaceDC();
    made->m_pSurface = surface;
    made->m_Origin = origin;
    if (clip) {
        made->m_bClip = true;
        made->m_Clip = *clip;
    }
    HDC handle = reinterpret_cast<HDC>(made);
    SurfaceDCs()[handle] = made;
    // A fresh state replaces any stale one left under a reused address.
    States()[handle] = SQorDCState();
    return handle;
}

BOOL QorSetSurfaceDCArea(HDC dc, const RECT* clip, POINT origin)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorSurfaceDC* found = FindSurfaceDC(dc);
    if (!found)
        return FALSE;
    // A null clip removes the surface clip altogether.
    found->m_bClip = clip != nullptr;
    found->m_Clip = clip ? *clip : RECT{0, 0, 0, 0};
    found->m_Origin = origin;
    return TRUE;
}

BOOL QorDeleteSurfaceDC(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorSurfaceDC* found = FindSurfaceDC(dc);
    if (!found)
        return FALSE;
    // The record is unlinked before it is freed; its state, saved states and printer record go
    // too.
    SurfaceDCs().erase(dc);
    QorGdiForgetState(dc);
    delete found;
    QorForgetPrinter(dc);
    return TRUE;
}

void QorSurfaceGone(IQorGdiSurface* surface)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    for (auto& entry : SurfaceDCs())
        if (entry.second->m_pSurface == surface)
            entry.second->m_pSurface = nullptr;
}

bool QorIsSurfaceDC(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    return dc && FindSurfaceDC(dc) != nullptr;
}

IQorGdiSurface* QorGetDCSurface(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorSurfaceDC* found = FindSurfaceDC(dc);
    return found ? found->m_pSurface : nullptr;
}

// m_Lock is the first member, so the GDI lock is taken before anything else and is held for the
// target's whole life.
CQorGdiTarget::CQorGdiTarget(HDC dc) : m_Lock(QorGdiMutex()), m_hDC(dc)
{
    m_pState = QorGdiStateOf(dc);
    // An unknown DC leaves no state and no pixels: IsDC and HasPixels are both false.
    if (!m_pState)
        return;
    SQorBitmapBits bits;
    bool hasBits = false;
    bool clip = false;
    RECT clipRect{0, 0, 0, 0};
    if (SQorSurfaceDC* surfaceDC = FindSurfaceDC(dc)) {
        m_pSurface = surfaceDC->m_pSurface;
        // Surface DCs draw only into 32-bit pixels; other depths leave the target without pixels.
        hasBits = m_pSurface && m_pSurface->GetPixels(bits) && bits.m_nBitCount == 32;
        clip = surfaceDC->m_bClip;
        clipRect = surfaceDC->m_Clip;
        m_Origin = surfaceDC->m_Origin;
    } else {
        hasBits = QorGetSelectedBitmap(dc, bits);
    }
    // Without bits the view stays empty, so drawing calls see no pixels.
    if (!hasBits || !m_Copy.Open(bits, m_View))
        return;
    // The clip starts as the whole view and is narrowed by the surface clip, then by the DC's own
    // clip.
    m_Clip = RECT{0, 0, m_View.m_nWidth, m_View.m_nHeight};
    if (clip)
        IntersectRect(&m_Clip, &m_Clip, &clipRect);
    if (m_pState->m_bClip) {
        RECT stateClip = m_pState->m_Clip;
        // The DC clip is in device pixels and is shifted by the surface origin: clip (0,0,10,10)
        // with origin (5,5) becomes (5,5,15,15).
        OffsetRect(&stateClip, m_Origin.x, m_Origin.y);
        IntersectRect(&m_Clip, &m_Clip, &stateClip);
    }
    // An empty clip empties the view, so HasPixels turns false.
    if (m_Clip.right <= m_Clip.left || m_Clip.bottom <= m_Clip.top)
        m_View = CQorPixelView();
}

void CQorGdiTarget::NarrowClip(const RECT& rect)
{
    if (!IntersectRect(&m_Clip, &m_Clip, &rect))
        m_Clip = RECT{0, 0, 0, 0};
    if (m_Clip.right <= m_Clip.left || m_Clip.bottom <= m_Clip.top)
        m_View.m_pBits = nullptr;
}

void CQorGdiTarget::Touch(const RECT& rect)
{
    RECT clipped;
    if (!IntersectRect(&clipped, &rect, &m_Clip))
        return;
    // The first touched rectangle seeds the change box; later ones widen it to their bounding box.
    if (!m_bChanged)
        m_Changed = clipped;
    else
        UnionRect(&m_Changed, &m_Changed, &clipped);
    m_bChanged = true;
}

CQorGdiTarget::~CQorGdiTarget()
{
    // An untouched target writes nothing back and reports nothing; the lock is released by m_Lock.
    if (!m_bChanged)
        return;
    // Converted pixels return to the bitmap while the lock is still held.
    m_Copy.WriteBack();
    IQorGdiSurface* surface = m_pSurface;
    RECT changed = m_Changed;
    // The values are copied to locals and the lock is dropped, so PixelsChanged runs without the
    // GDI lock; m_Lock's destructor then finds it already unlocked.
    m_Lock.unlock();
    if (surface)
        surface->PixelsChanged(changed);
}
