// CDC members that do more than pass a call on, and the window DCs.
#include "QorMfcDC.h"

#include "QorMfcTemporaries.h"
#include "QorMfcWnd.h"

#include <algorithm>
#include <cstring>

// CDC gets dynamic creation; the three window DCs get runtime type information only.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    // Only a DC this object attached or created is deleted; the window DCs clear m_hDC in their
    // own destructors first.
    if (m_bOwned && m_hDC)
        ::DeleteDC(m_hDC);
}

CDC* PASCAL CDC::FromHandle(HDC dc)
{
    return QorTemporaryDC(dc);
}

void PASCAL CDC::DeleteTempMap()
{
    QorMfcDeleteTemporaries();
}

// A null handle is refused. A good one becomes both the output and the attribute DC and is marked
// owned, so the destructor will delete it.
BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_bOwned = true;
    return TRUE;
}

// Drops ownership, so after Detach the caller alone is responsible for the returned handle.
HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null dc passes a null handle, which gives a memory DC compatible with the screen.
    HDC made = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    return Attach(made);
}

BOOL CDC::CreateDC(const char* driver, const char* device, const char* output, const void* initData)
{
    HDC made = ::CreateDCA(driver, device, output, initData);
    if (!Attach(made))
        return FALSE;
    // m_bPrinting is set only here; Attach and CreateCompatibleDC leave it as it was.
    m_bPrinting = QorIsPrinterDC(made);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the members are already cleared when the handle is deleted.
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // The previous object comes back wrapped, so the caller can select it back when done.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::SelectObject(CPen* pen)
{
    // A null pen passes a null handle; the previous handle is wrapped by CGdiObject::FromHandle
    // and cast to CPen.
    HGDIOBJ previous = ::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr);
    return static_cast<CPen*>(CGdiObject::FromHandle(previous));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr);
    return static_cast<CBrush*>(CGdiObject::FromHandle(previous));
}

CFont* CDC::SelectObject(CFont* font)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, font ? font->m_hObject : nullptr);
    // Unlike pens, brushes and bitmaps, a null previous font yields nullptr without calling
    // FromHandle.
    return previous ? static_cast<CFont*>(CGdiObject::FromHandle(previous)) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr);
    return static_cast<CBitmap*>(CGdiObject::FromHandle(previous));
}

int CDC::SelectObject(CRgn* region)
{
    // A region is not selected as an object but becomes the clip region. The result is the region
    // type, and a null region removes clipping.
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

CPen* CDC::GetCurrentPen() const
{
    return static_cast<CPen*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    HGDIOBJ font = ::GetCurrentObject(m_hDC, OBJ_FONT);
    return font ? static_cast<CFont*>(CGdiObject::FromHandle(font)) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    HGDIOBJ bitmap = ::GetCurrentObject(m_hDC, OBJ_BITMAP);
    return bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)) : nullptr;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The out point starts at 0,0, so a failed GDI call returns the origin rather than garbage;
    // the same holds for the origin, brush and position members below.
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{0, 0};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

int CDC::SelectClipRgn(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT position{0, 0};
    ::GetCurrentPositionEx(m_hDC, &position);
    return position;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    // Returns FALSE without calling GDI when either the region or the brush is missing.
    return region && brush ? ::FillRgn(m_hDC, static_cast<HRGN>(region->m_hObject), static_cast<HBRUSH>(brush->m_hObject))
                           : FALSE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // The background colour stays changed, as MFC leaves it.
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

// Turns an extent into edges: 10, 20, 30, 5 gives left 10, top 20, right 40, bottom 25.
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// Draws four one-pixel strips. Top and left use topLeft and stop one pixel short; right and bottom
// use bottomRight and are given as extents of -1 measured back from x + width and y + height.
void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    return ::DrawFrameControl(m_hDC, rect, type, state);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                     int heightSource, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, widthSource,
                        heightSource, rop);
}

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, CBitmap& mask, int xMask,
                  int yMask, DWORD rop4)
{
    return ::MaskBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource,
                     static_cast<HBITMAP>(mask.m_hObject), xMask, yMask, rop4);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                         int heightSource, UINT transparent)
{
    return ::TransparentBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, widthSource,
                            heightSource, transparent);
}

CSize CDC::GetTextExtent(const char* text, int length) const
{
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC ? m_hAttribDC : m_hDC, text, length, &size);
    return size;
}

BOOL CDC::GrayString(CBrush* brush, void* output, LPARAM data, int count, int x, int y, int width, int height)
{
    return ::GrayStringA(m_hDC, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr, output, data, count, x, y,
                         width, height);
}

BOOL CDC::DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush)
{
    // The DST_ flag OR'd into flags tells DrawState how to read lData; wData stays 0 for images.
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x, point.y, size.cx, size.cy,
                        flags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush)
{
    return DrawState(point, size, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr, flags,
                     brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, HBRUSH brush)
{
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, point.x, point.y, size.cx, size.cy,
                        flags | DST_ICON);
}

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush)
{
    return DrawState(point, size, icon, flags, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

BOOL CDC::DrawState(CPoint point, CSize size, const char* text, UINT flags, BOOL prefixText, int length, HBRUSH brush)
{
    // The length travels in wData; the default 0 makes DrawState take the text as null-terminated.
    // DST_PREFIXTEXT makes an ampersand underline the next character.
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(length), point.x,
                        point.y, size.cx, size.cy, flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint point, CSize size, const char* text, UINT flags, BOOL prefixText, int length, CBrush* brush)
{
    return DrawState(point, size, text, flags, prefixText, length,
                     brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

int CDC::StartDoc(const char* name)
{
    // Only the size and the name are filled in; every other field stays zero.
    DOCINFOA info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = name;
    return StartDoc(&info);
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // BeginPaint's DC serves both output and attributes; m_ps keeps what EndPaint needs.
    m_hDC = m_hAttribDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    // EndPaint runs only if BeginPaint gave a DC; clearing the handles leaves the base destructor
    // nothing to delete.
    if (m_hDC)
        ::EndPaint(m_hWnd, &m_ps);
    m_hDC = m_hAttribDC = nullptr;
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // A null window gives a null m_hWnd, and GetDC then returns the screen's DC.
    m_hDC = m_hAttribDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // The window DC covers the non-client area as well as the client area.
    m_hDC = m_hAttribDC = ::GetWindowDC(m_hWnd);
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}

namespace {

// A scroll arrow filled row by row, so that it keeps its point at any size.
void DrawScrollArrow(HDC dc, const RECT& box, UINT direction, HBRUSH brush)
{
    int width = box.right - box.left, height = box.bottom - box.top;
    bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
    // Across the arrow's way the base is 2 * rows - 1 pixels; rows run along it.
    int across = vertical ? width : height, along = vertical ? height : width;
    // Rows are limited by the room along the arrow and by half the room across it, rounded up.
    int rows = std::min(along, (across + 1) / 2);
    if (rows <= 0)
        return;
    // Half the room, but at least two rows where they fit, so a small button
    // still shows a pointed arrow.
    rows = std::max(std::min(rows, 2), (rows + 1) / 2);
    // For a 16x16 down arrow: rows = min(16, 8) = 8, reduced to max(2, 4) = 4; base 7, acrossStart
    // left+4, alongStart top+6.
    int base = 2 * rows - 1;
    int acrossStart = (vertical ? box.left : box.top) + (across - base) / 2;
    int alongStart = (vertical ? box.top : box.left) + (along - rows) / 2;
    // Up and left arrows put the tip in the first row.
    bool pointsBack = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT;
    for (int row = 0; row < rows; ++row) {
        // The row's half width grows away from the tip.
        int half = pointsBack ? row : rows - 1 - row;
        // Down example: row 0 has half 3 and spans left+4 to left+11 at top+6; row 3 has half 0,
        // giving one pixel at left+7, top+9.
        int from = acrossStart + rows - 1 - half, to = acrossStart + rows + half;
        int at = alongStart + row;
        // Horizontal arrows swap axes, so each row is drawn as a one-pixel column.
        RECT line = vertical ? RECT{from, at, to, at + 1} : RECT{at, from, at + 1, to};
        FillRect(dc, &line, brush);
    }
}

} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    // Returns FALSE without drawing on a null rect. box is a copy, so BF_ADJUST shrinks only box
    // and never the caller's rect.
    if (!rect)
        return FALSE;
    RECT box = *rect;
    bool pushed = (state & DFCS_PUSHED) != 0;
    switch (type) {
    case DFC_BUTTON:
        // The low five bits choose the button kind; only a push button gets a filled face, sunken
        // when pushed.
        if ((state & 0x001Fu) == DFCS_BUTTONPUSH) {
            DrawEdge(dc, &box, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
            return TRUE;
        }
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // Paints the interior left after the sunken edge: window colour, or face colour when
        // inactive.
        FillRect(dc, &box, GetSysColorBrush((state & DFCS_INACTIVE) ? COLOR_3DFACE : COLOR_WINDOW));
        if (state & DFCS_CHECKED) {
            HBRUSH mark = GetSysColorBrush(COLOR_WINDOWTEXT);
            RECT inner = box;
            // A checked box or radio button gets a solid square inset 2 px into that interior.
            InflateRect(&inner, -2, -2);
            FillRect(dc, &inner, mark);
        }
        return TRUE;
    case DFC_SCROLL: {
        // BF_ADJUST leaves box as the face inside the edge, and the arrow is centred in it.
        DrawEdge(dc, &box, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        // A combo box's button points down, where its list opens.
        UINT direction = state & 0x000Fu;
        if (direction == DFCS_SCROLLCOMBOBOX)
            direction = DFCS_SCROLLDOWN;
        DrawScrollArrow(dc, box, direction,
                        GetSysColorBrush((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        return TRUE;
    }
    default:
        // Captions, menus and any other kind get only a raised, filled edge with no glyph, and
        // still return TRUE.
        DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        return TRUE;
    }
}
