// The docking dialog bar and the frame layout it needs; see CoolDialogBar.h.
#include "CoolDialogBar.h"

#include <algorithm>
#include <map>
#include <vector>

BEGIN_MESSAGE_MAP(CCoolDialogBar, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The frames whose procedures we wrap, with their bars and their own procedures.
struct SDockedFrame {
    WNDPROC m_pPrevious = nullptr;
    std::vector<CCoolDialogBar*> m_vBars;
};
std::map<HWND, SDockedFrame>& Frames()
{
    static std::map<HWND, SDockedFrame> s_Frames;
    return s_Frames;
}

LRESULT CALLBACK DockingFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = Frames().find(frame);
    if (found == Frames().end())
        return DefWindowProcA(frame, message, wParam, lParam);
    WNDPROC previous = found->second.m_pPrevious;
    if (message == WM_NCDESTROY) {
        Frames().erase(found);
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcA(previous, frame, message, wParam, lParam);
    }
    LRESULT result = CallWindowProcA(previous, frame, message, wParam, lParam);
    // After the frame's own layout, the bars take their room.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED)
        CCoolDialogBar::LayoutFrame(frame);
    return result;
}

} // namespace

CCoolDialogBar::CCoolDialogBar() {}

CCoolDialogBar::~CCoolDialogBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CCoolDialogBar::Create(CWnd* parentFrame, CDialog* dialog, CString& title, UINT id, DWORD style)
{
    if (parentFrame == nullptr || parentFrame->m_hWnd == nullptr || dialog == nullptr)
        return FALSE;
    m_sTitle = title.GetString();
    m_dwBarStyle = style & 0xFFFFu;
    CRect client;
    parentFrame->GetClientRect(&client);
    if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)),
                      m_sTitle.c_str(), (style & 0xFFFF0000u) | WS_CHILD | WS_CLIPCHILDREN,
                      CRect(0, 0, client.Width(), m_nHeight), parentFrame, id))
        return FALSE;
    const SQorDialogTemplate* found = dialog->FindTemplate();
    if (found == nullptr || !dialog->Create(found->m_nId, this)) {
        DestroyWindow();
        return FALSE;
    }
    m_pDialog = dialog;
    CRect inner;
    dialog->GetWindowRect(&inner);
    m_nHeight = kEdge + kCaptionHeight + inner.Height();
    dialog->SetWindowPos(nullptr, 0, kEdge + kCaptionHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog->ShowWindow(SW_SHOW);
    return TRUE;
}

void CCoolDialogBar::DockAtBottom()
{
    CWnd* frame = GetParent();
    if (frame == nullptr)
        return;
    m_bDocked = true;
    HWND handle = frame->m_hWnd;
    SDockedFrame& docked = Frames()[handle];
    if (docked.m_pPrevious == nullptr)
        docked.m_pPrevious = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DockingFrameProc)));
    if (std::find(docked.m_vBars.begin(), docked.m_vBars.end(), this) == docked.m_vBars.end())
        docked.m_vBars.push_back(this);
    LayoutFrame(handle);
}

void CCoolDialogBar::LayoutFrame(HWND frame)
{
    auto found = Frames().find(frame);
    if (found == Frames().end())
        return;
    RECT client;
    ::GetClientRect(frame, &client);
    int bottom = client.bottom;
    HWND status = ::GetDlgItem(frame, 0xE801);
    if (status != nullptr && ::IsWindowVisible(status)) {
        RECT bar;
        ::GetWindowRect(status, &bar);
        bottom -= bar.bottom - bar.top;
    }
    for (CCoolDialogBar* bar : found->second.m_vBars) {
        if (bar->m_hWnd == nullptr || !bar->IsWindowVisible())
            continue;
        int top = std::max(0, bottom - bar->m_nHeight);
        bar->MoveWindow(0, top, client.right, bottom - top);
        bottom = top;
    }
    HWND pane = ::GetDlgItem(frame, 0xE900);
    if (pane != nullptr)
        ::MoveWindow(pane, 0, 0, client.right, bottom, TRUE);
}

void CCoolDialogBar::ShowBar(BOOL show)
{
    if (m_hWnd == nullptr)
        return;
    ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_bDocked && GetParent() != nullptr)
        LayoutFrame(GetParent()->m_hWnd);
}

BOOL CCoolDialogBar::IsBarVisible() const { return m_hWnd != nullptr && IsWindowVisible(); }

void CCoolDialogBar::SetBarHeight(int height)
{
    m_nHeight = std::max(height, kEdge + kCaptionHeight);
    if (m_bDocked && GetParent() != nullptr)
        LayoutFrame(GetParent()->m_hWnd);
}

CRect CCoolDialogBar::CloseBox() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - kCaptionHeight, kEdge + 2, client.right - 4, kEdge + kCaptionHeight - 2);
}

void CCoolDialogBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The drag edge, the caption with the title, and the close box.
    dc.Draw3dRect(0, 0, client.Width(), kEdge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CRect caption(4, kEdge, client.right - kCaptionHeight - 4, kEdge + kCaptionHeight);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(m_sTitle.c_str(), -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect box = CloseBox();
    dc.Draw3dRect(&box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(box.left + 3, box.top + 3);
    dc.LineTo(box.right - 3, box.bottom - 3);
    dc.MoveTo(box.right - 4, box.top + 3);
    dc.LineTo(box.left + 2, box.bottom - 3);
    dc.SelectObject(old);
}

void CCoolDialogBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_pDialog != nullptr && m_pDialog->m_hWnd != nullptr)
        m_pDialog->MoveWindow(0, kEdge + kCaptionHeight, cx, std::max(0, cy - kEdge - kCaptionHeight));
    Invalidate();
}

void CCoolDialogBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (CloseBox().PtInRect(point)) {
        ShowBar(FALSE);
        return;
    }
    if (point.y < kEdge) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_bDragging = true;
        m_nDragStartY = screen.y;
        m_nDragStartHeight = m_nHeight;
        SetCapture();
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CCoolDialogBar::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        SetBarHeight(m_nDragStartHeight + (m_nDragStartY - screen.y));
        return;
    }
    CWnd::OnMouseMove(flags, point);
}

void CCoolDialogBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = false;
        ReleaseCapture();
        return;
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL CCoolDialogBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (cursor.y >= 0 && cursor.y < kEdge) {
        ::SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CCoolDialogBar::OnDestroy()
{
    CWnd* frame = GetParent();
    if (frame != nullptr) {
        auto found = Frames().find(frame->m_hWnd);
        if (found != Frames().end()) {
            std::vector<CCoolDialogBar*>& bars = found->second.m_vBars;
            bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
        }
    }
    m_pDialog = nullptr;
    m_bDocked = false;
    CWnd::OnDestroy();
}
