// The colour picker button and its popup; see ColorPicker.h and, for the
// palette and layout, ColorPickerPalette.h.
#include "ColorPicker.h"

#include "ColorPickerPalette.h"
#include "QorColorDialog.h"

namespace P = QorColorPalette;

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CColorPicker::CColorPicker() : m_crColour(RGB(0, 0, 0)), m_crBeforeDrop(RGB(0, 0, 0)) {}

// An open popup is made to forget the picker before it is destroyed, so any End it still runs
// cannot call back into this picker; a popup kept from an earlier close is freed here as well.
CColorPicker::~CColorPicker()
{
    if (m_pPopup != nullptr) {
        m_pPopup->Forget();
        m_pPopup->DestroyWindow();
        delete m_pPopup;
    }
    delete m_pClosed;
}

void CColorPicker::PreSubclassWindow()
{
    // The owner-draw style is set before subclassing, so the button's face is painted by DrawItem.
    SetButtonStyle(GetButtonStyle() | BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CColorPicker::SetColour(COLORREF colour)
{
    // The top byte is cleared, so a colour compares equal to the same RGB value from the palette
    // or the colour dialog, which are masked the same way.
    m_crColour = colour & 0xFFFFFFu;
    // Setting the colour before the control has a window only stores it.
    if (m_hWnd != nullptr)
        Invalidate();
}

void CColorPicker::Notify(UINT message, COLORREF colour)
{
    CWnd* parent = GetParent();
    // Sent rather than posted: the parent handles each notification before the next step here
    // runs.
    if (parent != nullptr)
        parent->SendMessage(message, static_cast<WPARAM>(colour), static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColorPicker::OnClicked() { DropDown(); }

void CColorPicker::DropDown()
{
    // Only one popup at a time; a click while one is open does nothing.
    if (m_pPopup != nullptr)
        return;
    // The popup that closed last is freed here, on a later click, once its own message handlers
    // have returned.
    delete m_pClosed;
    m_pClosed = nullptr;
    // Kept so that cancelling can restore it, and so that OnPopupEnd can tell whether the pick
    // changed anything.
    m_crBeforeDrop = m_crColour;
    Notify(CPN_DROPDOWN, m_crColour);
    CRect rect;
    GetWindowRect(&rect);
    m_pPopup = new CColorPopup(this);
    // If the popup window cannot be created, it is freed at once and the picker stays closed.
    if (!m_pPopup->Open(CPoint(rect.left, rect.bottom), m_crColour)) {
        delete m_pPopup;
        m_pPopup = nullptr;
    }
}

void CColorPicker::OnPopupHover(COLORREF colour)
{
    // Without tracking, hovering over cells changes neither the swatch nor the parent.
    if (!m_bTrackSelection)
        return;
    SetColour(colour);
    Notify(CPN_SELCHANGE, colour);
}

void CColorPicker::OnPopupEnd(bool picked, COLORREF colour)
{
    // This is called from inside the popup's End, before the popup destroys itself, so it cannot
    // be deleted yet; it is parked in m_pClosed.
    m_pClosed = m_pPopup;
    m_pPopup = nullptr;
    if (picked) {
        // With tracking off and red both before and after, changed is false and no CPN_SELCHANGE
        // is sent. With tracking on, hovering has already sent it, so it is never sent a second
        // time here.
        bool changed = colour != m_crColour || colour != m_crBeforeDrop;
        SetColour(colour);
        Notify(CPN_SELENDOK, colour);
        if (changed && !m_bTrackSelection)
            Notify(CPN_SELCHANGE, colour);
    } else {
        // Only a colour changed by tracking needs restoring; the restore is announced before the
        // cancel.
        if (m_crColour != m_crBeforeDrop) {
            SetColour(m_crBeforeDrop);
            Notify(CPN_SELCHANGE, m_crBeforeDrop);
        }
        Notify(CPN_SELENDCANCEL, m_crBeforeDrop);
    }
    // CPN_CLOSEUP always comes last and carries the colour the picker now holds.
    Notify(CPN_CLOSEUP, m_crColour);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect(item->rcItem);
    UINT state = item->itemState;
    // A push button's frame, sunken while pressed.
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    dc->Draw3dRect(&rect, GetSysColor((state & ODS_SELECTED) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                   GetSysColor((state & ODS_SELECTED) ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    // The drop arrow at the right, the colour swatch filling the rest.
    int arrowWidth = rect.Height() / 2 + 4;
    // The arrow column is half the height plus 4 pixels wide: a 24-pixel button gives 16.
    CRect arrow(rect.right - arrowWidth, rect.top, rect.right - 2, rect.bottom);
    int cx = arrow.CenterPoint().x, cy = arrow.CenterPoint().y;
    COLORREF ink = GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    // Rows of 7, 5 and 3 pixels, each one pixel lower and one further right, form a downward
    // triangle centred on (cx, cy).
    for (int row = 0; row < 3; ++row)
        dc->FillSolidRect(cx - 3 + row, cy - 1 + row, 7 - 2 * row, 1, ink);
    // The swatch is inset 4 pixels and stops 2 pixels short of the arrow; it is skipped when the
    // button is too small to hold it.
    CRect swatch(rect.left + 4, rect.top + 4, arrow.left - 2, rect.bottom - 4);
    if (!swatch.IsRectEmpty()) {
        dc->FillSolidRect(&swatch, (state & ODS_DISABLED) ? GetSysColor(COLOR_3DFACE) : m_crColour);
        dc->Draw3dRect(&swatch, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    }
    if (state & ODS_FOCUS) {
        CRect focus(rect);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}

BOOL CColorPopup::Open(CPoint topLeft, COLORREF current)
{
    CSize size = P::PopupSize();
    // Kept on the screen.
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // The popup is shifted left or up so that its right and bottom edges stay on screen; a zero
    // metric leaves the position as it is.
    if (screenW > 0 && topLeft.x + size.cx > screenW)
        topLeft.x = screenW - size.cx;
    if (screenH > 0 && topLeft.y + size.cy > screenH)
        topLeft.y = screenH - size.cy;
    m_crStart = current;
    // A colour that is not in the palette gives kNone, so no cell is marked as current.
    m_nCurrent = P::IndexOf(current);
    m_nHot = m_nCurrent;
    // Owned by the picker's dialog, so that it stays above the dialog: a
    // window manager stacks a pop-up of nobody's among the program's other
    // windows, at times under the dialog.
    CWnd* owner = m_pPicker != nullptr && m_pPicker->m_hWnd != nullptr ? m_pPicker->GetTopLevelParent() : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(CS_SAVEBITS, nullptr, GetSysColorBrush(COLOR_BTNFACE)),
                  "", WS_POPUP | WS_BORDER | WS_VISIBLE, topLeft.x, topLeft.y, size.cx, size.cy,
                  owner != nullptr ? owner->m_hWnd : nullptr, nullptr))
        return FALSE;
    // Taking the focus lets keys reach the popup and lets the loss of focus close it.
    SetFocus();
    return TRUE;
}

void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    // A raised edge sets the popup off from the dialog of the same colour under it.
    CRect client;
    GetClientRect(&client);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < P::kColours; ++i) {
        CRect cell = P::CellRect(i);
        // The hot cell is drawn sunken and the current one raised; when a cell is both, sunken
        // wins.
        if (i == m_nHot || i == m_nCurrent)
            dc.Draw3dRect(&cell, GetSysColor(i == m_nHot ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                          GetSysColor(i == m_nHot ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        cell.DeflateRect(3, 3);
        dc.FillSolidRect(&cell, P::Colour(i));
        dc.Draw3dRect(&cell, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    }
    CRect more = P::CellRect(P::kMore);
    dc.Draw3dRect(&more, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText("More Colors...", -1, &more, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColorPopup::OnMouseMove(UINT, CPoint point)
{
    // Hot also takes kNone or kMore, which clears the cell highlight and stops Enter from picking
    // anything, but only a colour cell is reported to the picker.
    int hot = P::HitTest(point);
    if (hot == m_nHot)
        return;
    m_nHot = hot;
    Invalidate(FALSE);
    if (hot >= 0 && m_pPicker != nullptr)
        m_pPicker->OnPopupHover(P::Colour(hot));
}

void CColorPopup::OnLButtonUp(UINT, CPoint point)
{
    int hit = P::HitTest(point);
    if (hit >= 0) {
        End(true, P::Colour(hit));
    } else if (hit == P::kMore) {
        // The standard colour dialog, starting from the colour before the
        // popup, which leaves the screen to it.
        m_bChoosing = true;
        ShowWindow(SW_HIDE);
        // The custom colours are static, so they last across popups for the life of the program.
        static COLORREF s_Custom[16] = {};
        CHOOSECOLORA choose = {};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = m_pPicker != nullptr ? m_pPicker->m_hWnd : nullptr;
        choose.rgbResult = m_crStart;
        choose.lpCustColors = s_Custom;
        choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        BOOL chosen = ChooseColorA(&choose);
        // Cleared before End, and End checks nothing else, so a cancelled dialog ends the popup as
        // a cancel and restores the old colour.
        m_bChoosing = false;
        End(chosen != FALSE, choose.rgbResult & 0xFFFFFFu);
    } else {
        // A click on the popup's margins, which are neither a cell nor the strip, cancels.
        End(false, 0);
    }
}

void CColorPopup::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_ESCAPE)
        End(false, 0);
    else if (key == VK_RETURN && m_nHot >= 0)
        End(true, P::Colour(m_nHot));
}

void CColorPopup::OnKillFocus(CWnd*)
{
    // Clicking elsewhere closes the popup without a choice (the colour
    // dialog taking the focus does not).
    if (!m_bChoosing)
        End(false, 0);
}

void CColorPopup::End(bool picked, COLORREF colour)
{
    // Guards against a second call, such as one from the kill-focus handler while the window is
    // being destroyed; the picker pointer is also cleared before the callback, so the picker is
    // notified only once.
    if (m_bEnded)
        return;
    m_bEnded = true;
    CColorPicker* picker = m_pPicker;
    m_pPicker = nullptr;
    if (picker != nullptr)
        picker->OnPopupEnd(picked, colour);
    DestroyWindow();
}

void DDX_ColourPicker(CDataExchange* exchange, int id, COLORREF& colour)
{
    HWND control = exchange->PrepareCtrl(id);
    // Only a control with a permanent CColorPicker object attached takes part; any other control
    // leaves both the variable and the control unchanged.
    CColorPicker* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(control));
    if (picker == nullptr)
        return;
    if (exchange->m_bSaveAndValidate)
        colour = picker->GetColour();
    else
        picker->SetColour(colour);
}
