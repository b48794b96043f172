// Device-context state calls: colours, modes, origins, clipping, saved
// states and the selected objects' queries.
#include "QorGdi.h"

#include "QorGdiObjects.h"
#include "QorGdiState.h"

#include <map>
#include <vector>

namespace {

// The saved states of each DC, for SaveDC and RestoreDC.
std::map<HDC, std::vector<SQorDCState>>& SavedStates()
{
    // Allocated on first use and never deleted, so calls made while other statics are being
    // destroyed still find the map.
    static auto* saved = new std::map<HDC, std::vector<SQorDCState>>();
    return *saved;
}

// Runs change on the DC's state with the shared GDI mutex held and returns its result. An unknown
// handle sets ERROR_INVALID_HANDLE and returns failed. The mutex is recursive, so change may call
// other functions that take it again.
template <class T, class F> T Exchange(HDC dc, T failed, F change)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorDCState* state = QorGdiStateOf(dc);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failed;
    }
    return change(*state);
}

// member picks which origin of the state to change. With offset the values are added: origin (10,
// 5), x 3, y -2 gives (13, 3), and previous receives (10, 5). Always TRUE for a known DC.
BOOL SetOrigin(HDC dc, POINT SQorDCState::*member, int x, int y, POINT* previous, bool offset)
{
    return Exchange(dc, FALSE, [&](SQorDCState& state) {
        POINT& origin = state.*member;
        if (previous)
            *previous = origin;
        origin = offset ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
        return TRUE;
    });
}

} // namespace

void QorGdiForgetSavedStates(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    // Drops the DC's whole stack of saved states; a DC with none is left as it was.
    SavedStates().erase(dc);
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    // Only the low 24 bits are kept, so 0x01FF0000 is stored as 0x00FF0000; the previous colour is
    // returned.
    return Exchange(dc, CLR_INVALID, [&](SQorDCState& s) { COLORREF old = s.m_crText; s.m_crText = color & 0xFFFFFFu; return old; });
}

COLORREF GetTextColor(HDC dc)
{
    return Exchange(dc, CLR_INVALID, [](SQorDCState& s) { return s.m_crText; });
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return Exchange(dc, CLR_INVALID, [&](SQorDCState& s) { COLORREF old = s.m_crBk; s.m_crBk = color & 0xFFFFFFu; return old; });
}

COLORREF GetBkColor(HDC dc)
{
    return Exchange(dc, CLR_INVALID, [](SQorDCState& s) { return s.m_crBk; });
}

int SetBkMode(HDC dc, int mode)
{
    // The mode is checked before the DC is looked up, so a bad mode returns 0 without setting the
    // last error, whatever the handle.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(dc, 0, [&](SQorDCState& s) { int old = s.m_nBkMode; s.m_nBkMode = mode; return old; });
}

int GetBkMode(HDC dc)
{
    return Exchange(dc, 0, [](SQorDCState& s) { return s.m_nBkMode; });
}

int SetROP2(HDC dc, int mode)
{
    // Accepts only the contiguous range of the sixteen binary raster operations.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(dc, 0, [&](SQorDCState& s) { int old = s.m_nRop2; s.m_nRop2 = mode; return old; });
}

int GetROP2(HDC dc)
{
    return Exchange(dc, 0, [](SQorDCState& s) { return s.m_nRop2; });
}

UINT SetTextAlign(HDC dc, UINT align)
{
    // 0xFFFFFFFF, GDI's error value, is what an unknown handle returns.
    return Exchange(dc, 0xFFFFFFFFu, [&](SQorDCState& s) { UINT old = s.m_nTextAlign; s.m_nTextAlign = align; return old; });
}

UINT GetTextAlign(HDC dc)
{
    return Exchange(dc, 0xFFFFFFFFu, [](SQorDCState& s) { return s.m_nTextAlign; });
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(dc, 0, [&](SQorDCState& s) { int old = s.m_nPolyFill; s.m_nPolyFill = mode; return old; });
}

int SetStretchBltMode(HDC dc, int mode)
{
    // Accepts only the four stretch modes from BLACKONWHITE to HALFTONE.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(dc, 0, [&](SQorDCState& s) { int old = s.m_nStretchMode; s.m_nStretchMode = mode; return old; });
}

int GetStretchBltMode(HDC dc)
{
    return Exchange(dc, 0, [](SQorDCState& s) { return s.m_nStretchMode; });
}

int SetMapMode(HDC dc, int mode)
{
    // Only MM_TEXT is supported and nothing is stored: asking for it returns MM_TEXT as the
    // previous mode, and any other mode returns 0.
    return Exchange(dc, 0, [&](SQorDCState&) { return mode == MM_TEXT ? MM_TEXT : 0; });
}

int GetMapMode(HDC dc)
{
    return Exchange(dc, 0, [](SQorDCState&) { return MM_TEXT; });
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color)
{
    return Exchange(dc, CLR_INVALID, [&](SQorDCState& s) { COLORREF old = s.m_crDCBrush; s.m_crDCBrush = color & 0xFFFFFFu; return old; });
}

COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    return Exchange(dc, CLR_INVALID, [&](SQorDCState& s) { COLORREF old = s.m_crDCPen; s.m_crDCPen = color & 0xFFFFFFu; return old; });
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetOrigin(dc, &SQorDCState::m_ViewportOrg, x, y, previous, false);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return SetOrigin(dc, &SQorDCState::m_ViewportOrg, dx, dy, previous, true);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    // A null origin returns FALSE even for a known DC.
    return Exchange(dc, FALSE, [&](SQorDCState& s) { if (origin) *origin = s.m_ViewportOrg; return origin ? TRUE : FALSE; });
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetOrigin(dc, &SQorDCState::m_WindowOrg, x, y, previous, false);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin)
{
    return Exchange(dc, FALSE, [&](SQorDCState& s) { if (origin) *origin = s.m_WindowOrg; return origin ? TRUE : FALSE; });
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetOrigin(dc, &SQorDCState::m_BrushOrg, x, y, previous, false);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    // With no pen selected the stock black pen is reported, with no brush the stock white brush. A
    // memory DC's font is looked up in its own table first; otherwise the state's font is
    // returned, which may be null. Other object types give null.
    return Exchange(dc, static_cast<HGDIOBJ>(nullptr), [&](SQorDCState& s) -> HGDIOBJ {
        switch (type) {
        case OBJ_PEN:
            return s.m_hPen ? static_cast<HGDIOBJ>(s.m_hPen) : GetStockObject(BLACK_PEN);
        case OBJ_BRUSH:
            return s.m_hBrush ? static_cast<HGDIOBJ>(s.m_hBrush) : GetStockObject(WHITE_BRUSH);
        case OBJ_FONT: {
            HGDIOBJ font = nullptr;
            if (QorGetMemoryDCFont(dc, font))
                return font;
            return s.m_hFont;
        }
        default:
            return nullptr;
        }
    });
}

// Translation only, since the mapping mode is always MM_TEXT: device = logical + viewport origin -
// window origin. Viewport (100, 0) and window (20, 10) turn (5, 5) into (85, -5). Null points or
// count <= 0 change nothing and still return TRUE.
BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    return Exchange(dc, FALSE, [&](SQorDCState& s) {
        for (int i = 0; points && i < count; ++i) {
            points[i].x += s.m_ViewportOrg.x - s.m_WindowOrg.x;
            points[i].y += s.m_ViewportOrg.y - s.m_WindowOrg.y;
        }
        return TRUE;
    });
}

// The inverse of LPtoDP: (85, -5) goes back to (5, 5) with the same origins.
BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    return Exchange(dc, FALSE, [&](SQorDCState& s) {
        for (int i = 0; points && i < count; ++i) {
            points[i].x -= s.m_ViewportOrg.x - s.m_WindowOrg.x;
            points[i].y -= s.m_ViewportOrg.y - s.m_WindowOrg.y;
        }
        return TRUE;
    });
}

int SaveDC(HDC dc)
{
    return Exchange(dc, 0, [&](SQorDCState& s) {
        // operator[] creates the DC's stack on its first save.
        std::vector<SQorDCState>& saved = SavedStates()[dc];
        saved.push_back(s);
        // The new depth is the number of the saved state, so the first save returns 1.
        return static_cast<int>(saved.size());
    });
}

BOOL RestoreDC(HDC dc, int which)
{
    return Exchange(dc, FALSE, [&](SQorDCState& s) {
        auto found = SavedStates().find(dc);
        if (found == SavedStates().end() || found->second.empty())
            return FALSE;
        std::vector<SQorDCState>& saved = found->second;
        int count = static_cast<int>(saved.size());
        // A positive which counts from the bottom of the stack starting at 1; a negative one
        // counts back from the top. With 3 saved, -1 gives index 2 and 2 gives index 1. Zero gives
        // -1 and fails.
        int index = which < 0 ? count + which : which - 1;
        if (index < 0 || index >= count)
            return FALSE;
        SQorDCState restored = saved[static_cast<size_t>(index)];
        // The chosen state and every later one are dropped, so it can be restored only once.
        saved.resize(static_cast<size_t>(index));
        // The selected font of a memory DC lives in its own table.
        HGDIOBJ memoryFont = nullptr;
        // The font is reselected into the memory DC's table before the copy below replaces the
        // rest of the state.
        if (QorGetMemoryDCFont(dc, memoryFont) && restored.m_hFont)
            SelectObject(dc, restored.m_hFont);
        s = restored;
        return TRUE;
    });
}

namespace {

// A DC without a clip counts as the whole surface, so it reports SIMPLEREGION; an empty clip
// rectangle reports NULLREGION.
int ClipKind(const SQorDCState& s)
{
    if (!s.m_bClip)
        return SIMPLEREGION;
    return IsRectEmpty(&s.m_Clip) ? NULLREGION : SIMPLEREGION;
}

// Moves a logical rectangle to device units by the viewport-minus-window offset, so the stored
// clip keeps its place when the origins change later.
RECT DeviceRect(const SQorDCState& s, int left, int top, int right, int bottom)
{
    int dx = s.m_ViewportOrg.x - s.m_WindowOrg.x, dy = s.m_ViewportOrg.y - s.m_WindowOrg.y;
    return RECT{left + dx, top + dy, right + dx, bottom + dy};
}

} // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return Exchange(dc, RGN_ERROR, [&](SQorDCState& s) {
        RECT rect = DeviceRect(s, left, top, right, bottom);
        // The first call sets the clip; later calls intersect with it. Disjoint rectangles leave
        // an empty clip and NULLREGION.
        if (s.m_bClip)
            IntersectRect(&s.m_Clip, &s.m_Clip, &rect);
        else
            s.m_Clip = rect;
        s.m_bClip = true;
        return ClipKind(s);
    });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    // A one-rectangle clip keeps what SubtractRect can express and the rest whole.
    return Exchange(dc, RGN_ERROR, [&](SQorDCState& s) {
        // Without a clip there is nothing to exclude from, and the state is left unchanged.
        if (!s.m_bClip)
            return SIMPLEREGION;
        RECT rect = DeviceRect(s, left, top, right, bottom), result;
        // A clip of (0, 0, 100, 100) minus (50, 0, 100, 100) becomes (0, 0, 50, 100). Minus (40,
        // 40, 60, 60) the remainder is not a single rectangle, so SubtractRect fails and the clip
        // stays as it was.
        if (SubtractRect(&result, &s.m_Clip, &rect))
            s.m_Clip = result;
        return ClipKind(s);
    });
}

int SelectClipRgn(HDC dc, HRGN region)
{
    return Exchange(dc, RGN_ERROR, [&](SQorDCState& s) {
        // A null region removes the clip entirely.
        if (!region) {
            s.m_bClip = false;
            return SIMPLEREGION;
        }
        SQorRegion* found = CQorGdiObjects::FindRegion(region);
        if (!found)
            return RGN_ERROR;
        // Regions are in device units.
        s.m_bClip = true;
        // Only the region's bounding box is kept as the clip.
        s.m_Clip = found->m_Box;
        return ClipKind(s);
    });
}

int GetClipBox(HDC dc, RECT* box)
{
    if (!box)
        return RGN_ERROR;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return RGN_ERROR;
    // A DC without pixels gives an empty box and NULLREGION.
    RECT device = target.HasPixels() ? target.Clip() : RECT{0, 0, 0, 0};
    const SQorDCState& s = target.State();
    // The device clip is taken back to logical units by removing both the viewport-minus-window
    // offset and the target's origin.
    int dx = s.m_ViewportOrg.x - s.m_WindowOrg.x + target.Origin().x;
    int dy = s.m_ViewportOrg.y - s.m_WindowOrg.y + target.Origin().y;
    *box = RECT{device.left - dx, device.top - dy, device.right - dx, device.bottom - dy};
    return IsRectEmpty(box) ? NULLREGION : SIMPLEREGION;
}

BOOL PtVisible(HDC dc, int x, int y)
{
    RECT box;
    if (GetClipBox(dc, &box) == RGN_ERROR)
        return FALSE;
    // PtInRect leaves out the right and bottom edges of the box.
    return PtInRect(&box, POINT{x, y});
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    RECT box, common;
    if (!rect || GetClipBox(dc, &box) == RGN_ERROR)
        return FALSE;
    // Nonzero only when the rectangle overlaps the clip box.
    return IntersectRect(&common, &box, rect);
}
