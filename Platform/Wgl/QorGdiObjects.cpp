// Pens, brushes, regions and icons: live sets, stock objects and the calls
// that make, describe and free them.
#include "QorGdiObjects.h"

#include "QorGdiFont.h"
#include "QorGdiState.h"

#include <cstring>
#include <unordered_set>

namespace {

// Each object type gets its own set of the addresses handed out as handles, so a handle is valid
// only while its address is in that type's set. The set is created with new and never deleted, so
// it stays usable during static destruction.
template <class T> std::unordered_set<const void*>& Live()
{
    static auto* live = new std::unordered_set<const void*>();
    return *live;
}

// A null handle returns null without taking the lock. Otherwise the typed pointer is returned only
// when the address is in the set for T. The cast is made only after that membership check.
template <class T> T* Find(const void* handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    // The first call to StockPen or StockBrush runs every static initializer in that function,
    // whatever the index. All stock pens and brushes therefore exist before the lookup. The GDI
    // mutex is recursive, so their own locks nest inside this one.
    CQorGdiObjects::StockPen(BLACK_PEN); // the stock objects join the live sets first
    CQorGdiObjects::StockBrush(WHITE_BRUSH);
    return Live<T>().count(handle) ? static_cast<T*>(const_cast<void*>(handle)) : nullptr;
}

// The handle is the object's own address. From here the live set stands for the object until
// Delete or DeleteIcon erases and frees it.
template <class T> void* Add(T* object)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    Live<T>().insert(object);
    return object;
}

// m_bStock makes Delete report success without freeing the pen. It inserts directly rather than
// through Add, because it is only reached from StockPen's static initializers, which already hold
// the GDI lock.
SQorPen* MakeStockPen(int style, COLORREF color, bool dcPen = false)
{
    auto* pen = new SQorPen();
    pen->m_nStyle = style;
    pen->m_crColor = color;
    pen->m_bStock = true;
    pen->m_bDCPen = dcPen;
    Live<SQorPen>().insert(pen);
    return pen;
}

SQorBrush* MakeStockBrush(int style, COLORREF color, bool dcBrush = false)
{
    auto* brush = new SQorBrush();
    brush->m_nStyle = style;
    brush->m_crColor = color;
    brush->m_bStock = true;
    brush->m_bDCBrush = dcBrush;
    Live<SQorBrush>().insert(brush);
    return brush;
}

// Several stock indices share one of three cached fonts. For example, ANSI_FIXED_FONT and
// OEM_FIXED_FONT return the same handle. A negative lfHeight asks for that character height in the
// LOGFONT convention. An unknown index returns null without creating anything.
HFONT StockFont(int index)
{
    static HFONT s_Gui = nullptr;
    static HFONT s_Fixed = nullptr;
    static HFONT s_System = nullptr;
    LOGFONTA description{};
    description.lfWeight = FW_NORMAL;
    HFONT* slot = nullptr;
    switch (index) {
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
        slot = &s_Gui;
        description.lfHeight = -11;
        std::strcpy(description.lfFaceName, "MS Sans Serif");
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        slot = &s_Fixed;
        description.lfHeight = -13;
        std::strcpy(description.lfFaceName, "Courier New");
        break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        slot = &s_System;
        description.lfHeight = -13;
        description.lfWeight = FW_BOLD;
        std::strcpy(description.lfFaceName, "MS Sans Serif");
        break;
    default:
        return nullptr;
    }
    // The font is created on the first request and kept afterwards. If CreateFontIndirectA returns
    // null, the slot stays null, so the next call tries again.
    if (!*slot)
        *slot = CreateFontIndirectA(&description);
    return *slot;
}

} // namespace

SQorPen* CQorGdiObjects::FindPen(const void* handle) { return Find<SQorPen>(handle); }
SQorBrush* CQorGdiObjects::FindBrush(const void* handle) { return Find<SQorBrush>(handle); }
SQorRegion* CQorGdiObjects::FindRegion(const void* handle) { return Find<SQorRegion>(handle); }
SQorIcon* CQorGdiObjects::FindIcon(const void* handle) { return Find<SQorIcon>(handle); }

HPEN CQorGdiObjects::AddPen(SQorPen* pen) { return static_cast<HPEN>(Add(pen)); }
HBRUSH CQorGdiObjects::AddBrush(SQorBrush* brush) { return static_cast<HBRUSH>(Add(brush)); }
HRGN CQorGdiObjects::AddRegion(SQorRegion* region) { return static_cast<HRGN>(Add(region)); }
HICON CQorGdiObjects::AddIcon(SQorIcon* icon) { return static_cast<HICON>(Add(icon)); }

// The handle is tried as a pen, then as a brush, then as a region. Icons are never matched here
// and go through DeleteIcon. Each object is erased from its set before it is deleted, so the freed
// address no longer validates.
bool CQorGdiObjects::Delete(const void* handle)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    if (SQorPen* pen = FindPen(handle)) {
        if (!pen->m_bStock) {
            Live<SQorPen>().erase(pen);
            delete pen;
        }
        return true;
    }
    if (SQorBrush* brush = FindBrush(handle)) {
        if (!brush->m_bStock) {
            Live<SQorBrush>().erase(brush);
            delete brush;
        }
        return true;
    }
    if (SQorRegion* region = FindRegion(handle)) {
        Live<SQorRegion>().erase(region);
        delete region;
        return true;
    }
    return false;
}

// Only an address still in the icon set is freed. An unknown pointer, or a second call with the
// same one, finds nothing and does nothing.
void CQorGdiObjects::DeleteIcon(SQorIcon* icon)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    if (Live<SQorIcon>().erase(icon))
        delete icon;
}

// All four stock pens are built on the first call, whatever the index. Later calls return the same
// objects. An index that is not a stock pen gives null, which lets GetStockObject move on to
// brushes.
SQorPen* CQorGdiObjects::StockPen(int index)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    static SQorPen* s_Black = MakeStockPen(PS_SOLID, 0);
    static SQorPen* s_White = MakeStockPen(PS_SOLID, 0xFFFFFFu);
    static SQorPen* s_Null = MakeStockPen(PS_NULL, 0);
    static SQorPen* s_DC = MakeStockPen(PS_SOLID, 0, true);
    switch (index) {
    case BLACK_PEN:
        return s_Black;
    case WHITE_PEN:
        return s_White;
    case NULL_PEN:
        return s_Null;
    case DC_PEN:
        return s_DC;
    default:
        return nullptr;
    }
}

// The brush array is indexed by the index value itself. This needs WHITE_BRUSH to be 0 and the six
// brush indices to run consecutively in the array's order: white, light grey, grey, dark grey,
// black, null. For example, index 4 gives the solid brush of colour 0.
SQorBrush* CQorGdiObjects::StockBrush(int index)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    static SQorBrush* s_Brushes[] = {
        MakeStockBrush(BS_SOLID, 0xFFFFFFu), MakeStockBrush(BS_SOLID, 0xC0C0C0u),
        MakeStockBrush(BS_SOLID, 0x808080u), MakeStockBrush(BS_SOLID, 0x404040u),
        MakeStockBrush(BS_SOLID, 0),         MakeStockBrush(BS_NULL, 0),
    };
    static SQorBrush* s_DC = MakeStockBrush(BS_SOLID, 0xFFFFFFu, true);
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return s_Brushes[index];
    return index == DC_BRUSH ? s_DC : nullptr;
}

// Pens are tried first, then brushes, then fonts. This works only because no stock index is both a
// pen and a brush. An index that is none of the three returns null from StockFont.
HGDIOBJ GetStockObject(int index)
{
    if (SQorPen* pen = CQorGdiObjects::StockPen(index))
        return pen;
    if (SQorBrush* brush = CQorGdiObjects::StockBrush(index))
        return brush;
    return StockFont(index);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Bits outside PS_STYLE_MASK, such as end-cap and join flags, are dropped. Any kind above
    // PS_INSIDEFRAME is refused.
    int kind = style & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* pen = new SQorPen();
    pen->m_nStyle = kind;
    // Styled pens are one pixel wide, as on Windows.
    pen->m_nWidth = (kind == PS_SOLID || kind == PS_INSIDEFRAME) ? (width < 1 ? 1 : width) : 1;
    // The top byte of the COLORREF is masked off, so only the 24 colour bits are stored.
    pen->m_crColor = color & 0xFFFFFFu;
    return CQorGdiObjects::AddPen(pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only lopnWidth.x is used as the width; lopnWidth.y is ignored.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* brush = new SQorBrush();
    brush->m_crColor = color & 0xFFFFFFu;
    return CQorGdiObjects::AddBrush(brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // The range check assumes the hatch styles run contiguously from HS_HORIZONTAL to
    // HS_DIAGCROSS.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* brush = new SQorBrush();
    brush->m_nStyle = BS_HATCHED;
    brush->m_nHatch = hatch;
    brush->m_crColor = color & 0xFFFFFFu;
    return CQorGdiObjects::AddBrush(brush);
}

// The bitmap is tiled into an 8 by 8 pattern, with brush pixel (x, y) taken from bitmap pixel (x
// mod width, y mod height). For example, with a 3 by 2 bitmap, brush row 5, column 7 comes from
// bitmap row 1, column 1. If the copy cannot be opened, the pattern stays all zero and the brush
// is still returned.
HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    SQorBitmapBits bits;
    if (!QorGetBitmapBits(bitmap, bits)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto* brush = new SQorBrush();
    brush->m_nStyle = BS_PATTERN;
    {
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        CQorPixelCopy copy;
        CQorPixelView view;
        if (copy.Open(bits, view)) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    brush->m_Pattern[y * 8 + x] = view.Row(y % view.m_nHeight)[x % view.m_nWidth] & 0xFFFFFFu;
        }
    }
    return CQorGdiObjects::AddBrush(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        // A null brush is the stock object, so deleting it later reports success and frees
        // nothing.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For BS_PATTERN the bitmap handle travels in lbHatch.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

// The handle is probed as pen, brush, region, font, bitmap, then device context, and 0 is returned
// when none matches. The memory-DC test comes before the general DC test, so a memory DC reports
// OBJ_MEMDC rather than OBJ_DC.
DWORD GetObjectType(HGDIOBJ object)
{
    if (CQorGdiObjects::FindPen(object))
        return OBJ_PEN;
    if (CQorGdiObjects::FindBrush(object))
        return OBJ_BRUSH;
    if (CQorGdiObjects::FindRegion(object))
        return OBJ_REGION;
    if (CQorGdiFont::FromHandle(object))
        return OBJ_FONT;
    SQorBitmapBits bits;
    if (QorGetBitmapBits(object, bits))
        return OBJ_BITMAP;
    HDC dc = static_cast<HDC>(object);
    if (QorIsMemoryDC(dc))
        return OBJ_MEMDC;
    if (QorIsDeviceContext(dc))
        return OBJ_DC;
    return 0;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // The corners are put in order, so reversed coordinates still give a box. For example, (10,
    // 20, 0, 5) becomes {0, 5, 10, 20}.
    auto* region = new SQorRegion();
    region->m_Box = RECT{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                         top < bottom ? bottom : top};
    return CQorGdiObjects::AddRegion(region);
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

namespace {
// A region is always a single rectangle, so the result is only ever NULLREGION or SIMPLEREGION,
// never COMPLEXREGION.
int RegionKind(const SQorRegion& region)
{
    return IsRectEmpty(&region.m_Box) ? NULLREGION : SIMPLEREGION;
}
} // namespace

// Each mode works on bounding boxes only. AND of {0,0,10,10} and {5,5,20,20} gives {5,5,10,10}. OR
// and XOR both give {0,0,20,20}. DIFF keeps the first box unless the second cuts away a whole side
// of it.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorRegion* to = CQorGdiObjects::FindRegion(destination);
    SQorRegion* first = CQorGdiObjects::FindRegion(a);
    // RGN_COPY never looks up b, so b may be null or stale in that mode.
    SQorRegion* second = mode == RGN_COPY ? first : CQorGdiObjects::FindRegion(b);
    if (!to || !first || !second)
        return RGN_ERROR;
    // The result is built in a local first, so the destination may also be one of the sources.
    RECT result{0, 0, 0, 0};
    switch (mode) {
    case RGN_AND:
        IntersectRect(&result, &first->m_Box, &second->m_Box);
        break;
    case RGN_OR:
    case RGN_XOR:
        UnionRect(&result, &first->m_Box, &second->m_Box);
        break;
    case RGN_DIFF:
        // When SubtractRect reports failure, the result is set explicitly to the empty box.
        if (!SubtractRect(&result, &first->m_Box, &second->m_Box))
            result = RECT{0, 0, 0, 0};
        break;
    case RGN_COPY:
        result = first->m_Box;
        break;
    default:
        return RGN_ERROR;
    }
    to->m_Box = result;
    return RegionKind(*to);
}

int GetRgnBox(HRGN region, RECT* box)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorRegion* found = CQorGdiObjects::FindRegion(region);
    if (!found || !box)
        return RGN_ERROR;
    *box = found->m_Box;
    return RegionKind(*found);
}

// Unlike CreateRectRgn, the coordinates are stored as given. Reversed coordinates therefore give
// an empty region.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorRegion* found = CQorGdiObjects::FindRegion(region);
    if (!found)
        return FALSE;
    found->m_Box = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorRegion* found = CQorGdiObjects::FindRegion(region);
    // PtInRect counts the left and top edges as inside and the right and bottom edges as outside.
    // An unknown handle gives FALSE.
    return found && PtInRect(&found->m_Box, POINT{x, y});
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorRegion* found = CQorGdiObjects::FindRegion(region);
    if (!found)
        return RGN_ERROR;
    OffsetRect(&found->m_Box, dx, dy);
    return RegionKind(*found);
}
