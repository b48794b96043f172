// Painting calls: invalid areas, WM_PAINT through BeginPaint and EndPaint,
// the window DCs (one client DC and one whole-window DC per window, reset
// on every GetDC), the screen DC, and scrolling the window's pixels.
#include "QorWindowLayer.h"

#include "QorGLCanvasHost.h"
#include "QorGdiState.h"
#include "QorWindowSurface.h"

#include <wx/window.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The screen as a DC: no pixels of its own, the screen's capabilities.
class CQorScreenSurface : public IQorGdiSurface {
public:
    // There are no pixels to hand out, so GetPixels always reports false and changes reported to
    // the screen go nowhere.
    bool GetPixels(SQorBitmapBits&) override { return false; }
    void PixelsChanged(const RECT&) override {}
};

// Maps each window DC made here to its window: BeginPaint, GetDC and GetWindowDC add entries,
// EndPaint and QorForgetWindowDCs remove them, and ReleaseDC and WindowFromDC look them up. It is
// allocated once and never deleted, so it stays usable during static destruction.
std::map<HDC, HWND>& DCWindows()
{
    static auto* windows = new std::map<HDC, HWND>();
    return *windows;
}

// The surface includes the border, so the client area starts m_nBorder pixels in: with a border of
// 2, a 100x50 client becomes {2,2,102,52}.
RECT ClientInSurface(const SQorWindow& window)
{
    RECT client;
    GetClientRect(window.m_hWnd, &client);
    OffsetRect(&client, window.m_nBorder, window.m_nBorder);
    return client;
}

// Returns a reused DC to a default state and drops any states saved on it, under the GDI mutex so
// no other drawing sees it half reset.
void ResetState(HDC dc)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    if (SQorDCState* state = QorGdiStateOf(dc))
        *state = SQorDCState();
    QorGdiForgetSavedStates(dc);
}

// Asks the toolkit window to repaint a client rectangle, shifted into surface coordinates by the
// border, without erasing first; negative sizes clamp to zero, and native windows or windows
// without a toolkit client are skipped.
void Present(SQorWindow& window, const RECT& client)
{
    if (!window.m_pClient || window.m_bNative)
        return;
    RECT shown = client;
    OffsetRect(&shown, window.m_nBorder, window.m_nBorder);
    window.m_pClient->RefreshRect(
        wxRect(shown.left, shown.top, std::max<int>(shown.right - shown.left, 0), std::max<int>(shown.bottom - shown.top, 0)),
        false);
}

// Windows invalidated since they were last seen valid; the queue looks here
// for windows to paint.
std::set<HWND>& Invalidated()
{
    static auto* windows = new std::set<HWND>();
    return *windows;
}

// WM_NCPAINT and WM_PAINT now, sent or dispatched; a handler that did not
// validate is not asked again for the same area (one that invalidated
// again is).
LRESULT PaintNow(HWND handle, const MSG* dispatched)
{
    // The invalid area and the invalidation count are taken before the handler runs: the area is
    // what gets presented afterwards, and the count shows whether the handler invalidated again.
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    RECT painted = window->m_Invalid;
    unsigned invalidations = window->m_nInvalidations;
    // Only windows with a border get WM_NCPAINT, with wParam 1.
    if (window->m_nBorder > 0)
        QorSendMessage(handle, WM_NCPAINT, 1, 0);
    // A dispatched message goes through normal dispatch; otherwise WM_PAINT is sent directly.
    LRESULT result = dispatched ? QorDispatchToWindow(*dispatched, false) : QorSendMessage(handle, WM_PAINT, 0, 0);
    // The window is looked up again because the handler may have destroyed it.
    if ((window = QorWindow(handle)) != nullptr) {
        // An unchanged count means nothing was invalidated during the paint, so the window is
        // marked valid even if the handler never called BeginPaint.
        if (window->m_nInvalidations == invalidations) {
            window->m_bInvalid = false;
            window->m_bErase = false;
        }
        Present(*window, painted);
    }
    return result;
}

} // namespace

void QorInvalidate(SQorWindow& window, const RECT* rect, bool erase)
{
    RECT client;
    GetClientRect(window.m_hWnd, &client);
    RECT area = client;
    // The invalid area is clipped to the client rectangle; a null rect invalidates the whole
    // client, and a rect lying wholly outside it does nothing at all.
    if (rect && !IntersectRect(&area, rect, &client))
        return;
    // A new area merges with a pending one as their bounding rectangle, so two small opposite
    // corners invalidate everything between them.
    if (window.m_bInvalid)
        UnionRect(&window.m_Invalid, &window.m_Invalid, &area);
    else
        window.m_Invalid = area;
    window.m_bInvalid = true;
    // The counter lets PaintNow tell whether a paint handler invalidated again.
    ++window.m_nInvalidations;
    // A requested erase stays requested until a paint or a validation clears it.
    window.m_bErase = window.m_bErase || erase;
    Invalidated().insert(window.m_hWnd);
    // OpenGL canvases and native windows repaint through their own toolkit windows; native ones
    // skip Present.
    if (window.m_pGL)
        window.m_pGL->Refresh();
    if (window.m_bNative) {
        if (window.m_pOuter)
            window.m_pOuter->Refresh();
        return;
    }
    Present(window, area);
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    // A null handle invalidates every window in the table and ignores rect.
    if (!handle) {
        for (HWND window : CQorWindowTable::Instance().All())
            if (SQorWindow* record = QorWindow(window))
                QorInvalidate(*record, nullptr, erase != FALSE);
        return TRUE;
    }
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    QorInvalidate(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase)
{
    RECT box;
    // Only the region's bounding box is used; a null or failing region invalidates the whole
    // client.
    if (region && GetRgnBox(region, &box) != RGN_ERROR)
        return InvalidateRect(handle, &box, erase);
    return InvalidateRect(handle, nullptr, erase);
}

BOOL ValidateRect(HWND handle, const RECT* rect)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    RECT client;
    GetClientRect(handle, &client);
    RECT rest;
    // A null rect validates everything, and so does a rect covering the whole invalid area, where
    // SubtractRect fails. Otherwise the remainder replaces the area; SubtractRect shrinks it only
    // when the rect spans a full side, so a hole in the middle leaves it unchanged.
    if (!rect || (window->m_bInvalid && !SubtractRect(&rest, &window->m_Invalid, rect)))
        window->m_bInvalid = false;
    else if (window->m_bInvalid)
        window->m_Invalid = rest;
    // With no invalid area left there is no erase to do.
    if (!window->m_bInvalid)
        window->m_bErase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->m_bInvalid ? window->m_Invalid : RECT{0, 0, 0, 0};
    return window->m_bInvalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    // A window that is valid, already painting, not yet created or native is not painted, and this
    // still counts as success.
    if (!window->m_bInvalid || window->m_bPainting || !window->m_bCreated || window->m_bNative)
        return TRUE;
    PaintNow(handle, nullptr);
    return TRUE;
}

HWND QorWindowToPaint(HWND filter)
{
    // Entries for destroyed, valid or native windows are removed during the walk; windows skipped
    // for other reasons stay queued for a later call.
    std::set<HWND>& invalidated = Invalidated();
    for (auto at = invalidated.begin(); at != invalidated.end();) {
        HWND handle = *at;
        SQorWindow* window = QorWindow(handle);
        if (!window || !window->m_bInvalid || window->m_bNative) {
            at = invalidated.erase(at);
            continue;
        }
        ++at;
        // An OpenGL window is painted by its canvas, which repaints on every
        // exposure; a queued paint as well would draw each frame twice.
        if (window->m_pGL && window->m_pGL->AttachedConfig())
            continue;
        // Windows that are mid-paint, not yet created or hidden wait in the set.
        if (window->m_bPainting || !window->m_bCreated || !IsWindowVisible(handle))
            continue;
        // A filter limits the answer to the filter window itself or a window IsChild accepts for
        // it; a null filter lets any window qualify.
        if (filter && handle != filter && !IsChild(filter, handle))
            continue;
        return handle;
    }
    return nullptr;
}

LRESULT QorDispatchPaint(const MSG& msg)
{
    SQorWindow* window = QorWindow(msg.hwnd);
    if (!window)
        return 0;
    // With nothing to paint, the message still reaches the window procedure through normal
    // dispatch.
    if (!window->m_bInvalid || window->m_bPainting || !window->m_bCreated || window->m_bNative)
        return QorDispatchToWindow(msg, false);
    LRESULT result = PaintNow(msg.hwnd, &msg);
    // The toolkit would show the pixels at its next frame; show them now.
    if ((window = QorWindow(msg.hwnd)) != nullptr && window->m_pClient)
        window->m_pClient->Update();
    return result;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    RECT box;
    // A region replaces rect with its bounding box.
    if (region && GetRgnBox(region, &box) != RGN_ERROR)
        rect = &box;
    // Invalidation runs before validation, so passing both flags leaves the area valid.
    if (flags & RDW_INVALIDATE)
        QorInvalidate(*window, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE)
        ValidateRect(handle, rect);
    if ((flags & RDW_FRAME) && window->m_nBorder > 0)
        QorSendMessage(handle, WM_NCPAINT, 1, 0);
    // Children are redrawn whole, with the same flags but without RDW_FRAME.
    if (flags & RDW_ALLCHILDREN)
        for (HWND child : CQorWindowTable::Instance().Children(handle))
            RedrawWindow(child, nullptr, nullptr, flags & ~static_cast<UINT>(RDW_FRAME));
    // Either immediate flag paints through UpdateWindow, after the children have been handled.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(handle);
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !paint || !window->m_pSurface)
        return nullptr;
    *paint = PAINTSTRUCT{};
    // The paint rectangle is the pending invalid area, or empty when nothing is invalid. The DC
    // clips to it in surface coordinates and puts its origin at the client corner.
    paint->rcPaint = window->m_bInvalid ? window->m_Invalid : RECT{0, 0, 0, 0};
    RECT clip = paint->rcPaint;
    OffsetRect(&clip, window->m_nBorder, window->m_nBorder);
    HDC dc = QorCreateSurfaceDC(window->m_pSurface.get(), &clip, POINT{window->m_nBorder, window->m_nBorder});
    // Each BeginPaint makes a new DC, registered so WindowFromDC can find it until EndPaint
    // deletes it.
    DCWindows()[dc] = handle;
    bool erase = window->m_bErase;
    // The window turns valid as soon as painting starts, so invalidations made while drawing start
    // a fresh area.
    window->m_bInvalid = false;
    window->m_bErase = false;
    window->m_bPainting = true;
    paint->hdc = dc;
    paint->fErase = FALSE;
    // fErase asks the handler to erase for itself when WM_ERASEBKGND returned zero.
    if (erase)
        paint->fErase = QorSendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    // The DC is deleted even when the window is already gone.
    DCWindows().erase(paint->hdc);
    QorDeleteSurfaceDC(paint->hdc);
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return TRUE;
    window->m_bPainting = false;
    // Outside the toolkit's own paint the new pixels still have to be shown.
    if (!window->m_bToolkitPaint)
        Present(*window, paint->rcPaint);
    return TRUE;
}

HDC GetDC(HWND handle)
{
    // A null handle yields one screen DC, created once for the process and reset on every call.
    if (!handle) {
        static CQorScreenSurface s_Screen;
        static HDC s_hScreen = QorCreateSurfaceDC(&s_Screen, nullptr);
        ResetState(s_hScreen);
        return s_hScreen;
    }
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_pSurface)
        return nullptr;
    // The client DC is created on first use and kept. Later calls reset its state unless the class
    // has CS_OWNDC or CS_CLASSDC, in which case earlier drawing state carries over.
    if (!window->m_hClientDC) {
        RECT clip = ClientInSurface(*window);
        window->m_hClientDC = QorCreateSurfaceDC(window->m_pSurface.get(), &clip,
                                                 POINT{window->m_nBorder, window->m_nBorder});
        DCWindows()[window->m_hClientDC] = handle;
    } else if (!(window->m_pClass && (window->m_pClass->m_Class.style & (CS_OWNDC | CS_CLASSDC)))) {
        ResetState(window->m_hClientDC);
    }
    return window->m_hClientDC;
}

HDC GetDCEx(HWND handle, HRGN clip, DWORD)
{
    HDC dc = GetDC(handle);
    // Only the clip region is applied; the flags are not used.
    if (dc && clip)
        SelectClipRgn(dc, clip);
    return dc;
}

HDC GetWindowDC(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    // A null handle falls back to the screen DC; an unknown window or one without a surface gets
    // null.
    if (!window || !window->m_pSurface)
        return handle ? nullptr : GetDC(nullptr);
    if (!window->m_hWindowDC) {
        // The window DC covers the whole surface, border included, with no clip, and is reset on
        // every reuse whatever the class style.
        window->m_hWindowDC = QorCreateSurfaceDC(window->m_pSurface.get(), nullptr);
        DCWindows()[window->m_hWindowDC] = handle;
    } else {
        ResetState(window->m_hWindowDC);
    }
    return window->m_hWindowDC;
}

int ReleaseDC(HWND handle, HDC dc)
{
    // Window DCs live as long as their window; releasing keeps them.
    auto found = DCWindows().find(dc);
    // Returns 1 when the DC is registered to the handle, or to any window when the handle is null;
    // the screen DC is never registered and returns 0.
    return found != DCWindows().end() && (found->second == handle || !handle) ? 1 : 0;
}

HWND WindowFromDC(HDC dc)
{
    auto found = DCWindows().find(dc);
    // A DC whose window is no longer in the table yields null.
    if (found == DCWindows().end() || !QorWindow(found->second))
        return nullptr;
    return found->second;
}

// The window's DCs go with it; called when the window's surface goes.
void QorForgetWindowDCs(SQorWindow& window)
{
    // The handles are cleared afterwards, so the next GetDC or GetWindowDC creates new DCs.
    for (HDC dc : {window.m_hClientDC, window.m_hWindowDC})
        if (dc) {
            DCWindows().erase(dc);
            QorDeleteSurfaceDC(dc);
        }
    window.m_hClientDC = window.m_hWindowDC = nullptr;
}

void QorUpdateWindowDCs(SQorWindow& window)
{
    // Moves the client DC's clip and origin to the current client area and border; the window DC,
    // having no clip, is left as it is.
    if (window.m_hClientDC) {
        RECT clip = ClientInSurface(window);
        QorSetSurfaceDCArea(window.m_hClientDC, &clip, POINT{window.m_nBorder, window.m_nBorder});
    }
}

BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_pSurface)
        return FALSE;
    RECT client;
    GetClientRect(handle, &client);
    // The scrolled area is rect, or the whole client when rect is null, cut down by clip.
    RECT area = rect ? *rect : client;
    if (clip)
        IntersectRect(&area, &area, clip);
    HDC dc = GetDC(handle);
    // The pixels move inside the area; what they leave is repainted.
    RECT source = area;
    // The source is the part of the area whose pixels still land inside it after the move:
    // scrolling a 0..100 area by dx=10 copies x 0..90 to 10..100.
    OffsetRect(&source, -dx, -dy);
    IntersectRect(&source, &source, &area);
    BitBlt(dc, source.left + dx, source.top + dy, source.right - source.left, source.bottom - source.top, dc,
           source.left, source.top, SRCCOPY);
    // The exposed strip lies at the edge the pixels left: in that example x 0..10 is invalidated
    // with erase.
    RECT exposed = area;
    if (dx > 0)
        exposed.right = area.left + dx;
    else if (dx < 0)
        exposed.left = area.right + dx;
    else if (dy > 0)
        exposed.bottom = area.top + dy;
    else if (dy < 0)
        exposed.top = area.bottom + dy;
    QorInvalidate(*window, &exposed, true);
    // Children move with the pixels only when the whole client is scrolled, that is when rect is
    // null.
    for (HWND child : CQorWindowTable::Instance().Children(handle)) {
        SQorWindow* record = QorWindow(child);
        if (record && !rect)
            SetWindowPos(child, nullptr, record->m_Window.left + dx, record->m_Window.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
    }
    return TRUE;
}

BOOL LockWindowUpdate(HWND)
{
    // Updates are never locked; the call only reports success.
    return TRUE;
}
