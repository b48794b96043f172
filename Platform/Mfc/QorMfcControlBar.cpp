// CControlBar and the bar layout of frames (CWnd::RepositionBars).
#include "QorMfcControlBar.h"

#include "QorMfcDC.h"
#include "QorMfcDocument.h"

#include <algorithm>

// Registers CControlBar's runtime class with CWnd as its base, so runtime type checks see a bar as
// a window.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar()
{
    if (m_hWnd)
        DestroyWindow();
}

// Everything in CBRS_ALL (the low word plus CBRS_GRIPPER) goes to m_dwStyle and is stripped from
// the result. For example, WS_CHILD | WS_VISIBLE | CBRS_TOP keeps CBRS_ALIGN_TOP |
// CBRS_BORDER_BOTTOM and returns WS_CHILD | WS_VISIBLE.
DWORD CControlBar::TakeBarStyle(DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
    return style & ~CBRS_ALL;
}

// Starts from the bar's current window size, so a bar's thickness is whatever it was last sized
// to; stretching replaces only the length along the side.
CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CRect window;
    GetWindowRect(&window);
    CSize size = window.Size();
    if (stretch) {
        // Across the whole side of the parent.
        CRect parent;
        if (CWnd* owner = GetParent())
            owner->GetClientRect(&parent);
        if (horizontal)
            size.cx = parent.Width();
        else
            size.cy = parent.Height();
    }
    return size;
}

// Uses only LM_STRETCH and LM_HORZ and ignores length, so base bars lay out the same way
// dynamically as fixed.
CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// Vertical bars swap the borders. With the defaults 6, 0, 2, 2, a horizontal rect loses 6 on the
// left and 2 at top and bottom, while a vertical one loses 2 on the left and right and 6 at the
// top.
void CControlBar::CalcInsideRect(CRect& rect, BOOL horizontal) const
{
    if (horizontal) {
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        rect.top += m_cyTopBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.right -= m_cyBottomBorder;
        rect.top += m_cxLeftBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CControlBar::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
}

void CControlBar::EnableDocking(DWORD style)
{
    m_dwDockStyle = style & CBRS_ALIGN_ANY;
}

void CControlBar::SetBarStyle(DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
}

BOOL CControlBar::IsVisible() const
{
    // A bar without a window counts as hidden.
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite)
        return m_pDockSite;
    // The parent is used only when it really is a CFrameWnd; otherwise the result is null.
    return dynamic_cast<CFrameWnd*>(GetParent());
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

// Hidden bars and bars without alignment take no space. With a rest of 0,0,400,300 and a top bar
// 20 high, the bar moves to 0,0,400,20, layout->rect.top becomes 20 and sizeTotal.cy grows by 20.
void CControlBar::OnSizeParent(AFX_SIZEPARENTPARAMS* layout)
{
    if (!(GetStyle() & WS_VISIBLE))
        return;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!align)
        return;
    CRect rest(layout->rect);
    bool horizontal = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcDynamicLayout(horizontal ? rest.Width() : rest.Height(),
                                   (horizontal ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK) |
                                       (layout->bStretch ? LM_STRETCH : 0u) | LM_COMMIT);
    CRect place = rest;
    // With several alignment bits set, top wins over bottom and bottom over left; right is taken
    // only when no other bit is set.
    if (align & CBRS_ALIGN_TOP) {
        place.bottom = place.top + size.cy;
        layout->rect.top = place.bottom;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        place.top = place.bottom - size.cy;
        layout->rect.bottom = place.top;
    } else if (align & CBRS_ALIGN_LEFT) {
        place.right = place.left + size.cx;
        layout->rect.left = place.right;
    } else {
        place.left = place.right - size.cx;
        layout->rect.right = place.left;
    }
    if (horizontal)
        layout->sizeTotal.cy += size.cy;
    else
        layout->sizeTotal.cx += size.cx;
    // The move happens at once, so each bar's place is final before the next child is asked.
    MoveWindow(&place, TRUE);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZEPARENT:
        OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
        return 0;
    // Only visible bars update; the owner is used if it is a frame, otherwise the docking frame,
    // and wParam becomes disableIfNoHandler.
    case WM_IDLEUPDATECMDUI:
        if (GetStyle() & WS_VISIBLE) {
            CFrameWnd* target = dynamic_cast<CFrameWnd*>(GetOwner());
            if (!target)
                target = GetDockingFrame();
            if (target)
                OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        }
        return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Notifications of the bar's own children go to its owner, as for dialogs.
        if (!OnWndMsg(message, wParam, lParam, nullptr) && GetOwner())
            return GetOwner()->SendMessage(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// With client 0,0,400,300, a 20 px top bar and reposExtra insets 0,5,0,0, the leftover window goes
// to 0,25 with size 400x275.
void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, LPRECT param, LPCRECT client,
                          BOOL stretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = stretch;
    if (client)
        layout.rect = *client;
    else
        GetClientRect(&layout.rect);
    // The bars among the children, in their order, each take their side.
    HWND leftOverWindow = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // The leftover test comes first, so that child is never asked to take a side; if several
        // children carry leftOver, the last one found is moved.
        if (id == leftOver)
            leftOverWindow = child;
        else if (id >= first && id <= last)
            ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // A query leaves the leftover window alone, though the bars have already moved.
    if (flags == reposQuery) {
        if (param)
            *param = layout.rect;
        return;
    }
    CRect rest(layout.rect);
    if (param && flags == reposExtra) {
        rest.left += param->left;
        rest.top += param->top;
        rest.right -= param->right;
        rest.bottom -= param->bottom;
    }
    // Width and height are clamped to zero when the bars take up more than the whole area.
    if (leftOverWindow)
        ::MoveWindow(leftOverWindow, rest.left, rest.top, std::max(0, rest.Width()), std::max(0, rest.Height()), TRUE);
}
