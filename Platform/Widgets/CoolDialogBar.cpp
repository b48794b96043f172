// The docking dialog bar; see CoolDialogBar.h.
#include "CoolDialogBar.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CCoolDialogBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCoolDialogBar::CCoolDialogBar() {}

CCoolDialogBar::~CCoolDialogBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CCoolDialogBar::Horizontal() const
{
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    // A bar with no alignment bits, or with any horizontal bit, counts as horizontal.
    return align == 0 || (align & CBRS_ORIENT_HORZ) != 0;
}

BOOL CCoolDialogBar::Create(CWnd* parentFrame, CDialog* dialog, CString& title, UINT id, DWORD style)
{
    if (parentFrame == nullptr || parentFrame->m_hWnd == nullptr || dialog == nullptr)
        return FALSE;
    m_sTitle = title.GetString();
    DWORD windowStyle = TakeBarStyle(style);
    if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)),
                      m_sTitle.c_str(), windowStyle | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), parentFrame, id))
        return FALSE;
    const SQorDialogTemplate* found = dialog->FindTemplate();
    // The dialog is built from its template as a child of the bar; if that fails, the bar's window
    // is destroyed and m_pDialog stays null.
    if (found == nullptr || !dialog->Create(found->m_nId, this)) {
        DestroyWindow();
        return FALSE;
    }
    m_pDialog = dialog;
    CRect inner;
    dialog->GetWindowRect(&inner);
    // The thickness is edge plus caption plus the dialog's height for a horizontal bar, or its
    // width for a vertical one.
    m_nSize = kEdge + kCaptionHeight + (Horizontal() ? inner.Height() : inner.Width());
    CRect area = DialogArea();
    // Only moved, not resized; OnSize sizes the dialog to the area later.
    dialog->SetWindowPos(nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog->ShowWindow(SW_SHOW);
    return TRUE;
}

CSize CCoolDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
    // Docked, the bar runs the whole side and keeps its own thickness.
    if (mode & (LM_HORZDOCK | LM_HORZ))
        return CSize(length, m_nSize);
    return CSize(m_nSize, length);
}

CSize CCoolDialogBar::CalcFixedLayout(BOOL, BOOL horizontal)
{
    return horizontal ? CSize(32767, m_nSize) : CSize(m_nSize, 32767);
}

void CCoolDialogBar::Relayout()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // A frame lays out all its bars; any other parent repositions the bars with ids 0 to 0xFFFF
    // and gives the rest of its client area to AFX_IDW_PANE_FIRST.
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->RecalcLayout();
    else
        parent->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CCoolDialogBar::SetBarSize(int size)
{
    // The thickness never drops below edge plus caption, so dragging past zero still leaves the
    // caption showing.
    m_nSize = std::max(size, kEdge + kCaptionHeight);
    Relayout();
}

void CCoolDialogBar::ShowBar(BOOL show)
{
    if (m_hWnd == nullptr)
        return;
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetParent())) {
        // Going through the frame keeps its record of the bar in step and relays out the frame in
        // one step.
        frame->ShowControlBar(this, show, FALSE);
        return;
    }
    ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    Relayout();
}

// The edge lies along the frame's view: above a bar at the bottom, below one
// at the top, and so on; the caption follows it.
CRect CCoolDialogBar::DialogArea() const
{
    CRect client;
    GetClientRect(&client);
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    CRect area = client;
    if (align & CBRS_ALIGN_TOP)
        area.bottom -= kEdge;
    else if (align & CBRS_ALIGN_LEFT)
        area.right -= kEdge;
    else if (align & CBRS_ALIGN_RIGHT)
        area.left += kEdge;
    else
        area.top += kEdge;
    // The caption strip is taken off the top of the area, whatever the alignment.
    area.top += kCaptionHeight;
    return area;
}

CRect CCoolDialogBar::CloseBox() const
{
    CRect area = DialogArea();
    int top = area.top - kCaptionHeight;
    // The close box sits at the right end of the caption, 2 pixels inside its top and bottom.
    return CRect(area.right - kCaptionHeight, top + 2, area.right - 4, top + kCaptionHeight - 2);
}

void CCoolDialogBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client, area = DialogArea();
    GetClientRect(&client);
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    CRect edge = client;
    // The same side that DialogArea gives up to the edge, so the drawing matches the hit tests.
    if (align & CBRS_ALIGN_TOP)
        edge.top = edge.bottom - kEdge;
    else if (align & CBRS_ALIGN_LEFT)
        edge.left = edge.right - kEdge;
    else if (align & CBRS_ALIGN_RIGHT)
        edge.right = edge.left + kEdge;
    else
        edge.bottom = edge.top + kEdge;
    dc.Draw3dRect(&edge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // The title ends short of the close box and is cut with an ellipsis when too long.
    CRect caption(area.left + 4, area.top - kCaptionHeight, area.right - kCaptionHeight - 4, area.top);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(m_sTitle.c_str(), -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect box = CloseBox();
    dc.Draw3dRect(&box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc.SelectObject(&pen);
    // Two diagonals draw the cross in the close box.
    dc.MoveTo(box.left + 3, box.top + 3);
    dc.LineTo(box.right - 3, box.bottom - 3);
    dc.MoveTo(box.right - 4, box.top + 3);
    dc.LineTo(box.left + 2, box.bottom - 3);
    dc.SelectObject(old);
}

void CCoolDialogBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    if (m_pDialog != nullptr && m_pDialog->m_hWnd != nullptr) {
        CRect area = DialogArea();
        // When the bar is thinner than edge plus caption, the area's negative size is clamped to
        // 0.
        m_pDialog->MoveWindow(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height()));
    }
    Invalidate();
}

void CCoolDialogBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (CloseBox().PtInRect(point)) {
        ShowBar(FALSE);
        return;
    }
    CRect area = DialogArea();
    CRect client;
    GetClientRect(&client);
    // A point inside the client area but outside both the caption and the dialog area is on the
    // edge strip.
    bool onEdge = !CRect(area.left, area.top - kCaptionHeight, area.right, area.bottom).PtInRect(point) &&
                  client.PtInRect(point);
    if (onEdge) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_bDragging = true;
        // Screen coordinates are kept because the bar itself resizes while dragging, which would
        // shift client coordinates under the pointer.
        m_nDragStart = Horizontal() ? screen.y : screen.x;
        m_nDragStartSize = m_nSize;
        // Capture keeps the moves and the button-up coming while the pointer is off the bar.
        SetCapture();
        return;
    }
    CControlBar::OnLButtonDown(flags, point);
}

void CCoolDialogBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CControlBar::OnMouseMove(flags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // For a bar at the top, dragging the edge 20 pixels down gives +20 and a larger bar. For a bar
    // at the bottom, dragging up gives a negative move, which is negated, and the bar also grows.
    int moved = (Horizontal() ? screen.y : screen.x) - m_nDragStart;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    // Dragging towards the view makes the bar bigger.
    bool growsWithMove = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
    SetBarSize(m_nDragStartSize + (growsWithMove ? moved : -moved));
}

void CCoolDialogBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = false;
        ReleaseCapture();
        return;
    }
    CControlBar::OnLButtonUp(flags, point);
}

BOOL CCoolDialogBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT cursor;
    // The pointer is read directly and put through the same edge test as OnLButtonDown, so the
    // sizing cursor appears exactly where a drag would start.
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect area = DialogArea();
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(cursor) &&
        !CRect(area.left, area.top - kCaptionHeight, area.right, area.bottom).PtInRect(cursor)) {
        ::SetCursor(LoadCursorA(nullptr, Horizontal() ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    return CControlBar::OnSetCursor(window, hitTest, message);
}

void CCoolDialogBar::OnDestroy()
{
    // Cleared so that a later OnSize does not move a dialog that is being destroyed with the bar.
    m_pDialog = nullptr;
    CControlBar::OnDestroy();
}
