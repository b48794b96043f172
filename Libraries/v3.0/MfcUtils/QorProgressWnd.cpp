// The progress window; see QorProgressWnd.h. Its numbers and texts come
// from CQorProgressCore.
#include "QorProgressWnd.h"

#include "QorProfile.h"
#include "QorSystemMetrics.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CQorProgressWnd, CWnd)
    ON_BN_CLICKED(IDC_CANCEL, OnCancel)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The text column's width in pixels; Layout derives the client width from it and from the margin.
const int kTextWidth = 390;
const int kMargin = 10;

// Enables or disables the application's main window when one exists; the window is disabled while
// the progress window is open.
void EnableMainWindow(BOOL enable)
{
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(enable);
}

} // namespace

CQorProgressWnd::CQorProgressWnd(CWnd* parent, const char* title, BOOL smooth) { Create(parent, title, smooth); }

// Destroying the object goes through DestroyWindow, which saves the position and re-enables the
// main window.
CQorProgressWnd::~CQorProgressWnd() { DestroyWindow(); }

BOOL CQorProgressWnd::Create(CWnd* parent, const char* title, BOOL smooth)
{
    const char* className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_OWNDC, LoadCursorA(nullptr, IDC_APPSTARTING),
                                                GetSysColorBrush(COLOR_BTNFACE), nullptr);
    // The message-box font of the system.
    LOGFONTA message = {};
    // A negative height requests a character height of 11 logical units rather than a cell height.
    message.lfHeight = -11;
    message.lfWeight = FW_NORMAL;
    std::strncpy(message.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    m_font.CreateFontIndirect(&message);

    // Without a parent the main window is the owner; it is also the window CenterWindow centres
    // on.
    CWnd* owner = parent != nullptr ? parent : AfxGetMainWnd();
    // The 390 by 130 size is only provisional: Layout resizes the window to its controls right
    // after.
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, className, title != nullptr ? title : "Progress",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 390, 130,
                  owner != nullptr ? owner->m_hWnd : nullptr, nullptr))
        return FALSE;
    // The controls start with empty rectangles because Layout places them once the font metrics
    // are known.
    CRect none(0, 0, 0, 0);
    m_Text.Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, none, this, IDC_TEXT);
    m_wndProgress.Create(WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0u), none, this, IDC_PROGRESS);
    m_CancelButton.Create(m_sCancelLabel.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, none, this, IDC_CANCEL);
    m_Text.SetFont(&m_font, TRUE);
    m_CancelButton.SetFont(&m_font, TRUE);
    Layout(m_nNumTextLines);

    // The last position, unless it lies off the screen.
    int x = static_cast<int>(QorGetProfileInt("Settings", "X", -1));
    int y = static_cast<int>(QorGetProfileInt("Settings", "Y", -1));
    // A saved corner is used only when both coordinates lie on the primary screen; -1, meaning
    // never saved, also centres the window.
    if (x < 0 || y < 0 || x >= GetSystemMetrics(SM_CXSCREEN) || y >= GetSystemMetrics(SM_CYSCREEN))
        CenterWindow(owner);
    else
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    Show();
    // The main window is disabled after the window appears, and the progress window is then
    // enabled, so Cancel and Esc still reach it.
    EnableMainWindow(FALSE);
    EnableWindow(TRUE);
    return TRUE;
}

void CQorProgressWnd::SavePosition()
{
    // The position is written to the profile only while a window exists and saving is switched on.
    if (m_hWnd == nullptr || !m_bSavePosition)
        return;
    CRect rect;
    GetWindowRect(&rect);
    QorWriteProfileInt("Settings", "X", rect.left);
    QorWriteProfileInt("Settings", "Y", rect.top);
}

BOOL CQorProgressWnd::DestroyWindow()
{
    // The main window is re-enabled before the handle check, so it is restored even when there is
    // no window to destroy.
    EnableMainWindow(TRUE);
    if (m_hWnd == nullptr)
        return FALSE;
    // The rectangle is read before CWnd::DestroyWindow, while the handle is still valid.
    SavePosition();
    return CWnd::DestroyWindow();
}

void CQorProgressWnd::Show(bool restartInterval)
{
    if (m_hWnd == nullptr)
        return;
    if (!IsWindowVisible()) {
        ModifyStyle(0, WS_VISIBLE);
        ShowWindow(SW_SHOWNA);
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
        // A window that was hidden, for example by Cancel, always restarts the refresh interval.
        restartInterval = true;
    }
    if (restartInterval)
        m_Core.RestartRefresh();
}

// Example: with letters 13 pixels high and 4 lines, the text spans 10..400 by 10..62, the Cancel
// button sits 10 below it at the right edge, and the bar fills the row to its left, inset one edge
// vertically.
void CQorProgressWnd::Layout(int lines)
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    CSize letter = dc.GetTextExtent("M", 1);
    CSize label = dc.GetTextExtent((m_sCancelLabel + "  ").c_str(), static_cast<int>(m_sCancelLabel.size() + 2));
    dc.SelectObject(old);

    int edgeX = GetSystemMetrics(SM_CXEDGE), edgeY = GetSystemMetrics(SM_CYEDGE);
    CRect text(kMargin, kMargin, kMargin + kTextWidth, kMargin + lines * letter.cy);
    CSize button(label.cx + 4 * edgeX, letter.cy + 3 * edgeY);
    CRect cancel(text.right - button.cx, text.bottom + kMargin, text.right, text.bottom + kMargin + button.cy);
    CRect bar(text.left, cancel.top + edgeY, cancel.left - kMargin, cancel.bottom - edgeY);
    m_Text.MoveWindow(&text);
    m_CancelButton.MoveWindow(&cancel);
    m_wndProgress.MoveWindow(&bar);

    // The client area: the text width and a margin each side, the text,
    // the button and 30 more pixels high; the top-left corner stays.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's extra width and height, measured as window minus client size, are added so that
    // the client area gets the intended size.
    int width = kTextWidth + 2 * kMargin + (window.Width() - client.Width());
    int height = text.Height() + button.cy + 30 + (window.Height() - client.Height());
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The core decides whether enough time has passed to redraw; if it has not, the call changes
// nothing on screen.
void CQorProgressWnd::Update(int pos)
{
    CQorProgressCore<CQorWallTimer>::SRefresh refresh = m_Core.Update(pos);
    if (!refresh.m_bRefresh)
        return;
    m_wndProgress.SetPos(refresh.m_iPos);
    m_Text.SetWindowText(refresh.m_sDisplayed.c_str());
    // The core's line count drives Layout, so a longer text makes the window taller.
    m_nNumTextLines = refresh.m_iLines;
    Layout(m_nNumTextLines);
    Show();
}

void CQorProgressWnd::SetTitle(const std::string& title)
{
    SetWindowText(title.c_str());
    Show();
}

void CQorProgressWnd::SetRange(int lower, int upper)
{
    m_wndProgress.SetRange32(lower, upper);
    // SetRange32 passes the whole int range to the control; the core keeps the same bounds for
    // clamping and percentages.
    m_wndProgress.SetStep(1);
    m_Core.SetRange(lower, upper);
    Show();
    PeekAndPump();
}

void CQorProgressWnd::SetPos(int pos)
{
    // The position is clamped into the core's range before it reaches the bar.
    Update(m_Core.ClampPos(pos));
    PeekAndPump();
}

void CQorProgressWnd::SetPercent(float percent)
{
    // Showing an open window must not start the refresh interval over here,
    // or the update right after it could never refresh the bar.
    Show(false);
    Update(m_Core.PosOfPercent(percent));
    PeekAndPump();
}

bool CQorProgressWnd::IsCancelled()
{
    // Pumping first lets a pending Cancel click or Esc set the flag before it is read.
    PeekAndPump();
    return m_bCancelled != 0;
}

void CQorProgressWnd::SetColor(COLORREF color)
{
    m_wndProgress.SetColor(color);
    m_wndProgress.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQorProgressWnd::PeekAndPump()
{
    MSG msg;
    // PM_NOREMOVE only peeks, and QorMfcPumpMessage then retrieves and dispatches the message; the
    // loop stops once Cancel has been handled.
    while (m_bCancelled == 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Esc arrives as a WM_CHAR and cancels before the message itself is dispatched.
        if (msg.message == WM_CHAR && msg.wParam == VK_ESCAPE)
            OnCancel();
        if (!QorMfcPumpMessage()) {
            // The application is quitting: leave the request for its own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
    }
}

void CQorProgressWnd::OnCancel()
{
    // Cancelling hides the window instead of destroying it; the object and its flag live on until
    // the facade closes it.
    m_bCancelled = 1;
    ShowWindow(SW_HIDE);
    ModifyStyle(WS_VISIBLE, 0);
    if (CWnd* main = AfxGetMainWnd())
        main->SetForegroundWindow();
}

BOOL CQorProgressWnd::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, GetSysColor(COLOR_BTNFACE));
    // A repaint counts as a refresh, so the next Update waits a full interval.
    m_Core.RestartRefresh();
    return TRUE;
}
