// The help text popup; see HelpTextPopup.h.
#include "HelpTextPopup.h"

#include "QorKeyState.h"

// Runs the single process-wide text popup: Show closes any earlier window, measures the text
// wrapped at up to 400 pixels, creates a topmost popup at the cursor sized to fit, and takes the
// focus. Painting fills the background and draws the wrapped text inside the margins; a click, a
// key or losing the focus all lead to Close.
BEGIN_MESSAGE_MAP(CHelpTextPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Margins: the defaults on the left, right and bottom, none at the top.
const int kMargin = 8;
const int kMaxWidth = 400;

} // namespace

CHelpTextPopup& CHelpTextPopup::Instance()
{
    static CHelpTextPopup s_Popup;
    return s_Popup;
}

void CHelpTextPopup::Show(const std::string& text, unsigned long background, unsigned long foreground)
{
    Close();
    m_sText = text;
    // Keeps the low 24 bits, the red, green and blue bytes of a COLORREF.
    m_crBack = static_cast<COLORREF>(background) & 0xFFFFFFu;
    m_crText = foreground == static_cast<unsigned long>(-1) ? GetSysColor(COLOR_INFOTEXT)
                                                           : static_cast<COLORREF>(foreground) & 0xFFFFFFu;
    // The text's size decides the window's.
    HDC screen = CreateCompatibleDC(nullptr);
    RECT size = {0, 0, kMaxWidth, 0};
    // DT_CALCRECT treats 400 as the wrapping width and sets right and bottom to the wrapped text's
    // extent.
    DrawTextA(screen, m_sText.c_str(), -1, &size, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(screen);
    POINT cursor;
    GetCursorPos(&cursor);
    // Width adds 8 on each side and 2 for the border, height only the bottom margin and border: a
    // 200x40 text gives a 218x50 window.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER | WS_VISIBLE,
                  cursor.x, cursor.y, size.right + 2 * kMargin + 2, size.bottom + kMargin + 2, nullptr, nullptr))
        return;
    SetFocus();
}

void CHelpTextPopup::Close()
{
    if (m_hWnd == nullptr || m_bClosing)
        return;
    // Destroying the window takes its focus away, which sends WM_KILLFOCUS back into Close; the
    // flag stops that re-entry.
    m_bClosing = true;
    DestroyWindow();
    m_bClosing = false;
}

void CHelpTextPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBack);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    CRect text(client.left + kMargin, client.top, client.right - kMargin, client.bottom - kMargin);
    dc.DrawText(m_sText.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
}

void CHelpTextPopup::OnLButtonDown(UINT, CPoint) { Close(); }
void CHelpTextPopup::OnKeyDown(UINT, UINT, UINT) { Close(); }
void CHelpTextPopup::OnKillFocus(CWnd*) { Close(); }
