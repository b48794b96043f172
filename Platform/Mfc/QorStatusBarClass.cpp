// msctls_statusbar32: a drawn status bar of parts, each with a text (tabs
// centre and right-align it), an icon and a border look; one simple part on
// request; a size grip; clicks reported to the parent as NM_ notifications.
#include "QorControlSupport.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Also the top inset of every part rectangle.
const int g_nGap = 2;      // between parts
const int g_nGrip = 14;    // size grip square

// m_nRight is the part's right edge in client coordinates; -1 extends the part to the client
// area's right edge.
struct SPart {
    int m_nRight = -1; // -1: to the end
    std::string m_sText;
    UINT m_uType = 0;  // SBT_ flags
    LPARAM m_OwnerData = 0;
    HICON m_hIcon = nullptr;
    std::string m_sTip;
};

// Starts with one part. In simple mode m_Simple is drawn in place of m_Parts, which are kept
// unchanged meanwhile.
struct SStatusBar : CQorControlState {
    std::vector<SPart> m_Parts{SPart{}};
    SPart m_Simple;
    bool m_bSimple = false;
    int m_nMinHeight = 0;
};

SStatusBar& State(SQorWindow& window)
{
    return QorControlStateOf<SStatusBar>(window);
}

// Takes the font height plus 8, or the minimum height plus 4 if that is larger. Example: tmHeight
// 16 with no minimum gives 24; SB_SETMINHEIGHT 30 gives 34.
int Height(SQorWindow& window)
{
    HDC dc = GetDC(window.m_hWnd);
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window.m_hWnd, dc);
    return std::max(metrics.tmHeight + 8, State(window).m_nMinHeight + 4);
}

bool Simple(SQorWindow& window)
{
    return State(window).m_bSimple;
}

// The part's rectangle in client coordinates; part SB_SIMPLEID in simple mode.
bool PartRect(HWND handle, SQorWindow& window, int part, RECT& rect)
{
    // Each part starts g_nGap to the right of the previous part's edge. Example: edges {100, 200,
    // -1} in a client area 500 wide give parts 0–100, 102–200 and 202–500. A part after a -1 part
    // starts at the right edge and so is empty. In simple mode the answer is the full width, and
    // only 0 or SB_SIMPLEID is accepted.
    SStatusBar& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    if (state.m_bSimple) {
        rect = RECT{0, g_nGap, client.right, client.bottom};
        return part == 0 || part == SB_SIMPLEID;
    }
    if (part < 0 || part >= static_cast<int>(state.m_Parts.size()))
        return false;
    int left = part == 0 ? 0 : state.m_Parts[static_cast<size_t>(part - 1)].m_nRight + g_nGap;
    int right = state.m_Parts[static_cast<size_t>(part)].m_nRight;
    if (right < 0)
        right = client.right;
    if (part > 0 && state.m_Parts[static_cast<size_t>(part - 1)].m_nRight < 0)
        left = client.right;
    // max keeps a rectangle from turning inside out when an edge lies left of the part's start.
    rect = RECT{left, g_nGap, std::max(left, right), client.bottom};
    return true;
}

void PlaceAtParentBottom(HWND handle, SQorWindow& window)
{
    // Without CCS_NOPARENTALIGN the bar keeps itself across the parent's foot.
    if ((window.m_dwStyle & CCS_NOPARENTALIGN) || !window.m_hParent)
        return;
    RECT parent;
    GetClientRect(window.m_hParent, &parent);
    int height = Height(window);
    // The low two style bits choose the top; any other value places the bar at the bottom, across
    // the parent's full width at Height.
    bool top = (window.m_dwStyle & 0x3u) == CCS_TOP;
    SetWindowPos(handle, nullptr, 0, top ? 0 : parent.bottom - height, parent.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawPart(HDC dc, HWND handle, SQorWindow& window, int part, const SPart& data, RECT box)
{
    // A part has a raised border with SBT_POPOUT, a sunken one otherwise, and none with
    // SBT_NOBORDERS.
    if (!(data.m_uType & SBT_NOBORDERS))
        DrawEdge(dc, &box, (data.m_uType & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    // For owner-draw parts the parent receives the box inset by 1 pixel and the part's owner data
    // as itemData; no icon or text is drawn.
    if (data.m_uType & SBT_OWNERDRAW) {
        DRAWITEMSTRUCT item{};
        item.CtlID = static_cast<UINT>(window.m_nId);
        item.itemID = static_cast<UINT>(part);
        item.hwndItem = handle;
        item.hDC = dc;
        item.rcItem = box;
        InflateRect(&item.rcItem, -1, -1);
        item.itemData = static_cast<ULONG_PTR>(data.m_OwnerData);
        QorSendMessage(window.m_hParent, WM_DRAWITEM, window.m_nId, reinterpret_cast<LPARAM>(&item));
        return;
    }
    RECT inner = box;
    InflateRect(&inner, -2, -1);
    if (data.m_hIcon) {
        int width = 0, height = 0;
        QorGetIconSize(data.m_hIcon, width, height);
        // The icon is drawn as a square no taller than the inner box, centred vertically, and the
        // text then starts 2 pixels after it.
        int size = std::min<int>(height, inner.bottom - inner.top);
        DrawIconEx(dc, inner.left, (inner.top + inner.bottom - size) / 2, data.m_hIcon, size, size, 0, nullptr,
                   DI_NORMAL);
        inner.left += size + 2;
    }
    // Tabs split the text into a left, a centred and a right-aligned piece.
    std::string pieces[3];
    // Example: "Ready\t\tLn 3" gives a left "Ready", an empty centre and a right "Ln 3". Tabs
    // after the second stay in the right piece as they are.
    int which = 0;
    for (char ch : data.m_sText) {
        if (ch == '\t' && which < 2)
            ++which;
        else
            pieces[which] += ch;
    }
    static const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int n = 0; n < 3; ++n)
        if (!pieces[n].empty())
            DrawTextA(dc, pieces[n].c_str(), static_cast<int>(pieces[n].size()), &inner,
                      aligns[n] | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void Paint(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SStatusBar& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    // Fills the whole client area, since WM_ERASEBKGND does nothing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ oldFont = SelectObject(dc, QorControlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (state.m_bSimple) {
        RECT box;
        PartRect(handle, window, SB_SIMPLEID, box);
        DrawPart(dc, handle, window, SB_SIMPLEID, state.m_Simple, box);
    } else {
        for (int part = 0; part < static_cast<int>(state.m_Parts.size()); ++part) {
            RECT box;
            // Parts of zero width are not drawn.
            if (PartRect(handle, window, part, box) && box.right > box.left)
                DrawPart(dc, handle, window, part, state.m_Parts[static_cast<size_t>(part)], box);
        }
    }
    if (window.m_dwStyle & SBARS_SIZEGRIP) {
        // Three diagonal ridges in the corner.
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
        HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        for (int n = 0; n < 3; ++n) {
            // The ridges lie 4, 8 and 12 pixels from the corner, each a dark line with a light
            // line one pixel farther out.
            int offset = 4 + 4 * n;
            HGDIOBJ old = SelectObject(dc, dark);
            MoveToEx(dc, client.right - 1, client.bottom - offset, nullptr);
            LineTo(dc, client.right - offset, client.bottom - 1);
            SelectObject(dc, light);
            MoveToEx(dc, client.right - 1, client.bottom - offset - 1, nullptr);
            LineTo(dc, client.right - offset - 1, client.bottom - 1);
            SelectObject(dc, old);
        }
        DeleteObject(light);
        DeleteObject(dark);
    }
    SelectObject(dc, oldFont);
    EndPaint(handle, &paint);
}

// Simple mode reports SB_SIMPLEID for any point. Otherwise it returns the first part whose columns
// hold x (y is only checked to be non-negative), or -1 when none does.
int PartAt(HWND handle, SQorWindow& window, int x, int y)
{
    if (Simple(window))
        return SB_SIMPLEID;
    for (int part = 0; part < static_cast<int>(State(window).m_Parts.size()); ++part) {
        RECT box;
        if (PartRect(handle, window, part, box) && x >= box.left && x < box.right && y >= 0)
            return part;
    }
    return -1;
}

// SB_SIMPLEID reaches the simple part even outside simple mode, so its text and icon can be set
// ahead of time.
SPart* PartOf(SQorWindow& window, int part)
{
    SStatusBar& state = State(window);
    if (part == SB_SIMPLEID)
        return &state.m_Simple;
    if (part < 0 || part >= static_cast<int>(state.m_Parts.size()))
        return nullptr;
    return &state.m_Parts[static_cast<size_t>(part)];
}

LRESULT StatusProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SStatusBar& state = State(*window);
    switch (message) {
    case WM_CREATE:
        // The window's creation text becomes part 0's text.
        if (window->m_sText.size())
            state.m_Parts[0].m_sText = window->m_sText;
        PlaceAtParentBottom(handle, *window);
        return 0;
    case WM_SIZE:
        // Parents pass their size changes on: the bar keeps to the foot.
        if (!(window->m_dwStyle & CCS_NORESIZE))
            PlaceAtParentBottom(handle, *window);
        InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case SB_SETTEXTA: {
        // The low byte of wParam picks the part and the high byte holds the SBT_ type. Example:
        // wParam 0x0203 addresses part 3 with type bits 0x0200.
        SPart* part = PartOf(*window, static_cast<int>(wParam & 0xFFu));
        if (!part)
            return FALSE;
        SPart next = *part;
        // The type is replaced outright, while the icon and tip carry over from the old part.
        next.m_uType = static_cast<UINT>(wParam) & 0xFF00u;
        if (next.m_uType & SBT_OWNERDRAW) {
            next.m_OwnerData = lParam;
            next.m_sText.clear();
        } else {
            next.m_sText = lParam ? reinterpret_cast<const char*>(lParam) : "";
        }
        // Only a change repaints (painting may set the same texts again).
        bool changed = next.m_uType != part->m_uType || next.m_sText != part->m_sText ||
                       next.m_OwnerData != part->m_OwnerData || (next.m_uType & SBT_OWNERDRAW);
        *part = next;
        // Owner-draw parts always repaint, because their data is drawn by the parent.
        if (changed)
            InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    }
    case WM_SETTEXT:
        DefWindowProcA(handle, message, wParam, lParam);
        // Window text and part 0 stay the same.
        state.m_Parts[0].m_sText = lParam ? reinterpret_cast<const char*>(lParam) : "";
        InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
        SPart* part = PartOf(*window, static_cast<int>(wParam));
        if (!part)
            return 0;
        // Owner-draw parts answer with their data instead of a length and type.
        if (part->m_uType & SBT_OWNERDRAW)
            return part->m_OwnerData;
        if (message == SB_GETTEXTA && lParam) {
            char* out = reinterpret_cast<char*>(lParam);
            // Copies the text with its terminator; the caller's buffer must hold it all.
            std::memcpy(out, part->m_sText.c_str(), part->m_sText.size() + 1);
        }
        // Length in the low word and SBT_ type in the high word.
        return MAKELRESULT(static_cast<WORD>(part->m_sText.size()), static_cast<WORD>(part->m_uType));
    }
    case SB_SETPARTS: {
        auto* edges = reinterpret_cast<const int*>(lParam);
        int count = static_cast<int>(wParam);
        // Accepts 1 to 256 parts and otherwise fails without change. Resizing keeps the texts of
        // parts that remain, and new parts start empty.
        if (!edges || count < 1 || count > 256)
            return FALSE;
        bool changed = static_cast<int>(state.m_Parts.size()) != count;
        state.m_Parts.resize(static_cast<size_t>(count));
        for (int n = 0; n < count; ++n) {
            changed = changed || state.m_Parts[static_cast<size_t>(n)].m_nRight != edges[n];
            state.m_Parts[static_cast<size_t>(n)].m_nRight = edges[n];
        }
        if (changed)
            InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETPARTS: {
        int count = static_cast<int>(state.m_Parts.size());
        // Copies at most wParam edges and returns the total part count in any case.
        if (auto* edges = reinterpret_cast<int*>(lParam))
            for (int n = 0; n < std::min(count, static_cast<int>(wParam)); ++n)
                edges[n] = state.m_Parts[static_cast<size_t>(n)].m_nRight;
        return count;
    }
    case SB_GETBORDERS: {
        if (auto* borders = reinterpret_cast<int*>(lParam)) {
            // No horizontal border; the vertical border and the gap between parts are both g_nGap.
            borders[0] = 0;
            borders[1] = g_nGap;
            borders[2] = g_nGap;
        }
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // Takes effect the next time Height is used, such as when the bar is placed on WM_SIZE or
        // WM_SETFONT.
        state.m_nMinHeight = static_cast<int>(wParam);
        return 0;
    case SB_SIMPLE:
        // Switching mode keeps both the parts and the simple part.
        state.m_bSimple = wParam != 0;
        InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case SB_ISSIMPLE:
        return state.m_bSimple;
    case SB_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // In simple mode only 0 or SB_SIMPLEID succeeds.
        return rect && PartRect(handle, *window, static_cast<int>(wParam), *rect);
    }
    case SB_SETICON: {
        // -1 selects the simple part.
        SPart* part = PartOf(*window, static_cast<int>(wParam) == -1 ? SB_SIMPLEID : static_cast<int>(wParam));
        if (!part)
            return FALSE;
        part->m_hIcon = reinterpret_cast<HICON>(lParam);
        InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETICON: {
        SPart* part = PartOf(*window, static_cast<int>(wParam));
        return part ? reinterpret_cast<LRESULT>(part->m_hIcon) : 0;
    }
    case SB_SETTIPTEXTA: {
        SPart* part = PartOf(*window, static_cast<int>(wParam));
        // Unknown parts are ignored; the answer is always 0.
        if (part)
            part->m_sTip = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return 0;
    }
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        // A new font changes Height, so the bar is placed again.
        PlaceAtParentBottom(handle, *window);
        InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        NMMOUSE mouse{};
        // dwItemSpec holds the part index, SB_SIMPLEID in simple mode, or -1 converted to
        // DWORD_PTR when no part is hit.
        mouse.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int part = PartAt(handle, *window, mouse.pt.x, mouse.pt.y);
        mouse.dwItemSpec = static_cast<DWORD_PTR>(part);
        UINT code = message == WM_LBUTTONDOWN    ? NM_CLICK
                    : message == WM_LBUTTONDBLCLK ? NM_DBLCLK
                    : message == WM_RBUTTONDOWN   ? NM_RCLICK
                                                  : NM_RDBLCLK;
        QorSendNotify(handle, code, &mouse.hdr);
        return 0;
    }
    case WM_NCHITTEST:
        // The whole bar, the grip included, counts as client area, so clicks there arrive as the
        // mouse messages above.
        return HTCLIENT;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

// Returns 0 for an unknown handle.
int QorStatusBarHeight(HWND bar)
{
    SQorWindow* window = QorWindow(bar);
    return window ? Height(*window) : 0;
}

void QorRegisterStatusBarClass()
{
    // CS_DBLCLKS lets double clicks produce NM_DBLCLK and NM_RDBLCLK.
    QorAddBuiltInClass(STATUSCLASSNAMEA, StatusProc, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), nullptr);
}
