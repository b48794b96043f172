// The flat button; see ButtonST.h. Its picture is drawn by FlatButtonDraw.
#include "ButtonST.h"

#include "FlatButtonDraw.h"

// Owner-draws a push button by gathering its state into a look record on every paint and handing
// it to QorDrawFlatButton. Setters store a field and usually invalidate, so changes show at the
// next paint. On a flat button, hover is tracked by capturing the mouse when the pointer enters
// and releasing it once it leaves. Focus loss, disabling and capture changes also repaint so the
// hover look does not linger. Transparent drawing copies the parent's pixels under the button once
// and keeps that copy until FreeBackground. The tooltip is created on the first message once the
// window exists.
BEGIN_MESSAGE_MAP(CButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CButtonST::CButtonST()
    : m_crInactiveBg(GetSysColor(COLOR_BTNFACE)), m_crInactiveFg(GetSysColor(COLOR_BTNTEXT)),
      m_crActiveBg(GetSysColor(COLOR_BTNFACE)), m_crActiveFg(GetSysColor(COLOR_BTNTEXT))
{
}

// Icons and cursors stay with the layer, which may share them between callers.
CButtonST::~CButtonST() { FreeBackground(); }

// Invalidates only on request and only once a window is attached, so setters can run before the
// control is subclassed.
void CButtonST::Repaint(BOOL repaint)
{
    if (repaint && m_hWnd != nullptr)
        Invalidate();
}

void CButtonST::SetIcon(int iconIn, int iconOut)
{
    // A null module searches the resource chain.
    m_hIconIn = LoadIconA(nullptr, MAKEINTRESOURCEA(iconIn));
    // With 0 as the second id, both looks share the same handle.
    m_hIconOut = iconOut == 0 ? m_hIconIn : LoadIconA(nullptr, MAKEINTRESOURCEA(iconOut));
    // Reset first so that a failed load leaves a zero size rather than the previous icon's size.
    m_cxIcon = m_cyIcon = 0;
    ICONINFO info;
    // GetIconInfo hands back copies of the mask and colour bitmaps, which the caller must delete,
    // as done below.
    if (m_hIconIn != nullptr && GetIconInfo(m_hIconIn, &info)) {
        // The icon's size is twice its hot spot, as the icon kit measures it.
        m_cxIcon = static_cast<BYTE>(info.xHotspot * 2);
        m_cyIcon = static_cast<BYTE>(info.yHotspot * 2);
        if (info.hbmMask != nullptr)
            DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
    }
    // RedrawWindow paints at once instead of waiting for the next paint message.
    if (m_hWnd != nullptr)
        RedrawWindow();
}

BOOL CButtonST::SetBtnCursor(int cursorId)
{
    // Cleared before loading, so a failed load falls back to the base class cursor.
    m_hCursor = nullptr;
    if (cursorId == -1)
        return TRUE;
    m_hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(cursorId));
    return m_hCursor != nullptr;
}

void CButtonST::SetFlat(BOOL state)
{
    m_bIsFlat = state;
    Repaint(TRUE);
}

BOOL CButtonST::GetFlat() { return m_bIsFlat; }

void CButtonST::SetAlign(int align)
{
    // Any other value keeps the current alignment, but the button is still repainted.
    if (align == ST_ALIGN_HORIZ || align == ST_ALIGN_VERT)
        m_nAlign = align;
    Repaint(TRUE);
}

int CButtonST::GetAlign() { return m_nAlign; }

// Sets the field without repainting, so the change shows at the next paint.
void CButtonST::DrawBorder(BOOL enable) { m_bDrawBorder = enable; }

void CButtonST::SetShowText(BOOL show)
{
    m_bShowText = show;
    Repaint(TRUE);
}

BOOL CButtonST::GetShowText() { return m_bShowText; }

void CButtonST::SetInactiveBgColor(COLORREF color, BOOL repaint)
{
    m_crInactiveBg = color;
    Repaint(repaint);
}

void CButtonST::SetInactiveFgColor(COLORREF color, BOOL repaint)
{
    m_crInactiveFg = color;
    Repaint(repaint);
}

void CButtonST::SetActiveBgColor(COLORREF color, BOOL repaint)
{
    m_crActiveBg = color;
    Repaint(repaint);
}

void CButtonST::SetActiveFgColor(COLORREF color, BOOL repaint)
{
    m_crActiveFg = color;
    Repaint(repaint);
}

void CButtonST::SetDefaultInactiveBgColor(BOOL repaint) { SetInactiveBgColor(GetSysColor(COLOR_BTNFACE), repaint); }
void CButtonST::SetDefaultInactiveFgColor(BOOL repaint) { SetInactiveFgColor(GetSysColor(COLOR_BTNTEXT), repaint); }
void CButtonST::SetDefaultActiveBgColor(BOOL repaint) { SetActiveBgColor(GetSysColor(COLOR_BTNFACE), repaint); }
void CButtonST::SetDefaultActiveFgColor(BOOL repaint) { SetActiveFgColor(GetSysColor(COLOR_BTNTEXT), repaint); }
COLORREF CButtonST::GetInactiveBgColor() { return m_crInactiveBg; }
COLORREF CButtonST::GetInactiveFgColor() { return m_crInactiveFg; }
COLORREF CButtonST::GetActiveBgColor() { return m_crActiveBg; }
COLORREF CButtonST::GetActiveFgColor() { return m_crActiveFg; }

void CButtonST::SetFlatFocus(BOOL drawFlatFocus, BOOL repaint)
{
    m_bDrawFlatFocus = drawFlatFocus;
    Repaint(repaint);
}

BOOL CButtonST::GetFlatFocus() { return m_bDrawFlatFocus; }

void CButtonST::InitToolTip()
{
    // Does nothing until the button has a window, and nothing once the tooltip exists; it starts
    // inactive until SetTooltipText activates it.
    if (m_ToolTip.m_hWnd != nullptr || m_hWnd == nullptr)
        return;
    m_ToolTip.Create(this);
    m_ToolTip.Activate(FALSE);
}

void CButtonST::SetTooltipText(CString* text, BOOL activate)
{
    // A null or empty text leaves any existing tooltip unchanged.
    if (text == nullptr || text->IsEmpty())
        return;
    InitToolTip();
    if (m_ToolTip.m_hWnd == nullptr)
        return;
    // One tool, number 1, covers the whole client area.
    if (m_ToolTip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        // The client rectangle is taken once, when the tool is added; later calls only change the
        // text.
        m_ToolTip.AddTool(this, text->GetString(), &client, 1);
    }
    m_ToolTip.UpdateTipText(text->GetString(), this, 1);
    m_ToolTip.Activate(activate);
}

void CButtonST::SetTooltipText(int textId, BOOL activate)
{
    CString text;
    // If no string resource has that id, nothing changes.
    if (!text.LoadString(static_cast<UINT>(textId)))
        return;
    SetTooltipText(&text, activate);
}

void CButtonST::ActivateTooltip(BOOL enable)
{
    // Does nothing until SetTooltipText has added the tool.
    if (m_ToolTip.m_hWnd != nullptr && m_ToolTip.GetToolCount() > 0)
        m_ToolTip.Activate(enable);
}

BOOL CButtonST::GetDefault() { return m_bIsDefault; }

void CButtonST::DrawTransparent()
{
    m_bDrawTransparent = TRUE;
    // Drops any saved picture, so the next DrawItem copies the parent's current pixels.
    FreeBackground();
    Repaint(TRUE);
}

void CButtonST::SetPressed(bool pressed)
{
    m_bPressed = pressed;
    Repaint(TRUE);
}

void CButtonST::TogglePressed() { m_bPressed = !m_bPressed; }

void CButtonST::PreSubclassWindow()
{
    UINT style = GetButtonStyle();
    // Or-ing in BS_OWNERDRAW overwrites the type bits, so the default-button status must be read
    // first.
    if ((style & 0x0Fu) == BS_DEFPUSHBUTTON)
        m_bIsDefault = TRUE;
    SetButtonStyle(style | BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CButtonST::PreTranslateMessage(MSG* msg)
{
    // Every message passes through the tooltip so that it sees mouse moves over the button.
    InitToolTip();
    if (m_ToolTip.m_hWnd != nullptr)
        m_ToolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

LRESULT CButtonST::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click counts as a second click.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // For example, two quick clicks then produce two presses instead of one press and a double
    // click.
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CButtonST::OnMouseMove(UINT flags, CPoint point)
{
    CButton::OnMouseMove(flags, point);
    // A raised button has no hover look, so hover is neither tracked nor captured.
    if (!m_bIsFlat)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CWnd* under = WindowFromPoint(screen);
    bool leftHeld = (flags & MK_LBUTTON) != 0;
    bool overUs = under != nullptr && under->m_hWnd == m_hWnd;
    // A press dragged off the button returns here, leaving capture and the hover flag as they are.
    if (leftHeld && !overUs)
        return;
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    // Without capture, the pointer has just entered; capturing lets the button see the move that
    // takes it outside.
    if (GetCapture() == nullptr || GetCapture()->m_hWnd != m_hWnd) {
        if (overUs && GetActiveWindow() != nullptr && owner != nullptr) {
            m_MouseOnButton = TRUE;
            SetCapture();
            Invalidate();
        }
        return;
    }
    // While captured, a move outside clears the hover look and gives the mouse back.
    if (!overUs) {
        if (m_MouseOnButton) {
            m_MouseOnButton = FALSE;
            Invalidate();
        }
        if (!leftHeld)
            ReleaseCapture();
    }
}

void CButtonST::OnKillFocus(CWnd* next)
{
    CButton::OnKillFocus(next);
    // Losing focus drops the hover look, since the moves that would clear it may no longer arrive.
    if (m_bIsFlat && m_MouseOnButton) {
        m_MouseOnButton = FALSE;
        Invalidate();
    }
}

void CButtonST::OnEnable(BOOL enable)
{
    CButton::OnEnable(enable);
    // Switched off under the pointer, it no longer takes the mouse: no
    // hover look, and the mouse goes (its leaving would never be seen).
    if (!enable && m_MouseOnButton) {
        m_MouseOnButton = FALSE;
        if (GetCapture() != nullptr && GetCapture()->m_hWnd == m_hWnd)
            ReleaseCapture();
        Invalidate();
    }
}

void CButtonST::OnCaptureChanged(CWnd* window)
{
    if (m_MouseOnButton) {
        ReleaseCapture();
        Invalidate();
    }
    CButton::OnCaptureChanged(window);
}

BOOL CButtonST::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // A cursor of the button's own replaces the base class choice over the whole button.
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(window, hitTest, message);
}

void CButtonST::SaveBackground(const CRect& client)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // Maps the button's client rectangle to the parent's client coordinates through screen
    // coordinates. For example, (0,0)-(80,24) on a button placed at (40,20) in the parent becomes
    // (40,20)-(120,44).
    CRect onParent(client);
    ClientToScreen(&onParent);
    parent->ScreenToClient(&onParent);
    HDC parentDC = ::GetDC(parent->m_hWnd);
    m_dcBk = CreateCompatibleDC(parentDC);
    m_bmpBk = CreateCompatibleBitmap(m_dcBk, client.Width(), client.Height());
    // The DC's original bitmap is kept so FreeBackground can select it back before deleting.
    m_pbmpOldBk = SelectObject(m_dcBk, m_bmpBk);
    BitBlt(m_dcBk, 0, 0, client.Width(), client.Height(), parentDC, onParent.left, onParent.top, SRCCOPY);
    ::ReleaseDC(parent->m_hWnd, parentDC);
}

void CButtonST::FreeBackground()
{
    if (m_dcBk != nullptr) {
        // The original bitmap is selected back before the DC is deleted, so the saved bitmap is no
        // longer selected when it is deleted.
        SelectObject(m_dcBk, m_pbmpOldBk);
        DeleteDC(m_dcBk);
    }
    if (m_bmpBk != nullptr)
        DeleteObject(m_bmpBk);
    // Nulling the handles lets DrawItem see that a new copy is needed, and makes a second call
    // harmless.
    m_dcBk = nullptr;
    m_bmpBk = nullptr;
    m_pbmpOldBk = nullptr;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT item)
{
    SQorFlatButtonLook look;
    look.m_Rect = item->rcItem;
    look.m_bFlat = m_bIsFlat != FALSE;
    look.m_bDrawBorder = m_bDrawBorder != FALSE;
    look.m_bFlatFocus = m_bDrawFlatFocus != FALSE;
    look.m_bMouseOn = m_MouseOnButton != FALSE;
    // Drawn pressed either while the system reports a click in progress or while latched by
    // SetPressed.
    look.m_bPressed = (item->itemState & ODS_SELECTED) != 0 || m_bPressed;
    look.m_bFocused = (item->itemState & ODS_FOCUS) != 0;
    look.m_bDisabled = (item->itemState & ODS_DISABLED) != 0;
    look.m_bDefault = m_bIsDefault != FALSE;
    look.m_bShowText = m_bShowText != FALSE;
    look.m_iAlign = m_nAlign;
    CString caption;
    GetWindowText(caption);
    look.m_sCaption = caption.GetString();
    look.m_hIconActive = m_hIconIn;
    look.m_hIconNormal = m_hIconOut;
    look.m_iIconWidth = m_cxIcon;
    look.m_iIconHeight = m_cyIcon;
    look.m_crInactiveBg = m_crInactiveBg;
    look.m_crActiveBg = m_crActiveBg;
    look.m_crInactiveFg = m_crInactiveFg;
    look.m_crActiveFg = m_crActiveFg;
    if (m_bDrawTransparent) {
        // The parent's pixels are copied at the first paint after DrawTransparent and reused on
        // later paints.
        if (m_dcBk == nullptr)
            SaveBackground(CRect(item->rcItem));
        look.m_hBackground = m_dcBk;
    }
    QorDrawFlatButton(item->hDC, look);
}
