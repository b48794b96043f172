// The BUTTON class: push buttons, check boxes, radio buttons and group boxes
// are the toolkit's own; owner-draw buttons (also when subclassing makes
// them so) are drawn by their parent through WM_DRAWITEM, pressed by mouse
// and Space as the system's are.
#include "QorWindowClasses.h"

#include "QorToolkitFont.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

namespace {

// Per-window record of a BUTTON, made on first use by State. m_bPushed gives the pressed look and
// BST_PUSHED. m_bTracking marks a press begun on this window, so only a release that follows such
// a press can click.
struct SButtonState : CQorControlState {
    bool m_bPushed = false;   // drawn pressed
    bool m_bTracking = false; // mouse or Space went down on it
    // The program's mark. Native check boxes and radios mirror it into the toolkit control.
    // Non-automatic types are reset to it after each user click.
    int m_nCheck = BST_UNCHECKED;
    // Only stored by BM_SETIMAGE and returned by BM_GETIMAGE.
    HANDLE m_hImage = nullptr;
};

// Makes the state on first use, so any message handler may call it; an m_pState that already
// exists is taken to be an SButtonState.
SButtonState& State(SQorWindow& window)
{
    if (!window.m_pState)
        window.m_pState = std::make_unique<SButtonState>();
    return static_cast<SButtonState&>(*window.m_pState);
}

DWORD Type(const SQorWindow& window)
{
    // Only the bits under BS_TYPEMASK count, so BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_GROUP still
    // reads as BS_AUTOCHECKBOX.
    return window.m_dwStyle & BS_TYPEMASK;
}

bool IsCheck(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

wxString Label(const SQorWindow& window)
{
    // Window text is kept as UTF-8.
    return wxString::FromUTF8(window.m_sText.c_str());
}

// Reads the toolkit control's mark as a BST_ value; a control that is neither a check box nor a
// radio, such as a push button or group box, reads as unchecked.
int NativeCheck(wxWindow* control)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        switch (box->Get3StateValue()) {
        case wxCHK_CHECKED: return BST_CHECKED;
        case wxCHK_UNDETERMINED: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        return radio->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

// A two-state box shows BST_INDETERMINATE as unchecked; controls of other kinds ignore the call.
void SetNativeCheck(wxWindow* control, int check)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        if (box->Is3State())
            box->Set3StateValue(check == BST_CHECKED ? wxCHK_CHECKED
                                : check == BST_INDETERMINATE ? wxCHK_UNDETERMINED
                                                             : wxCHK_UNCHECKED);
        else
            box->SetValue(check == BST_CHECKED);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(check == BST_CHECKED);
    }
}

// The handlers capture the HWND, not the record, and look the record up again on each event, so an
// event arriving after the window is gone returns early.
wxWindow* MakeButton(SQorWindow& window, wxWindow* parent)
{
    HWND handle = window.m_hWnd;
    DWORD type = Type(window);
    wxWindow* made = nullptr;
    if (type == BS_GROUPBOX) {
        made = new wxStaticBox(parent, wxID_ANY, Label(window));
    } else if (IsCheck(type)) {
        // The three-state types also let the user click through to the third state.
        long style = (type == BS_3STATE || type == BS_AUTO3STATE) ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER : 0;
        if (window.m_dwStyle & BS_LEFTTEXT)
            style |= wxALIGN_RIGHT;
        auto* box = new wxCheckBox(parent, wxID_ANY, Label(window), wxDefaultPosition, wxDefaultSize, style);
        // The toolkit has already changed the box's mark when this runs.
        box->Bind(wxEVT_CHECKBOX, [handle, type](wxCommandEvent&) {
            SQorWindow* record = QorWindow(handle);
            if (!record)
                return;
            SButtonState& state = State(*record);
            // A box that is not automatic keeps its mark until the program sets it.
            if (type == BS_CHECKBOX || type == BS_3STATE)
                SetNativeCheck(record->m_pOuter, state.m_nCheck);
            else
                state.m_nCheck = NativeCheck(record->m_pOuter);
            QorNotifyParent(handle, BN_CLICKED);
        });
        made = box;
    } else if (IsRadio(type)) {
        // WS_GROUP starts a new toolkit radio group at this button.
        long style = (window.m_dwStyle & WS_GROUP) ? wxRB_GROUP : 0;
        // A non-automatic radio stands outside any group, so the toolkit never unchecks it when a
        // sibling is picked.
        if (type == BS_RADIOBUTTON)
            style = wxRB_SINGLE;
        auto* radio = new wxRadioButton(parent, wxID_ANY, Label(window), wxDefaultPosition, wxDefaultSize, style);
        radio->Bind(wxEVT_RADIOBUTTON, [handle, type](wxCommandEvent&) {
            SQorWindow* record = QorWindow(handle);
            if (!record)
                return;
            SButtonState& state = State(*record);
            // As with check boxes, a non-automatic radio is put back to the program's mark.
            if (type == BS_RADIOBUTTON)
                SetNativeCheck(record->m_pOuter, state.m_nCheck);
            // Siblings the toolkit just unchecked get their recorded marks updated before the
            // parent hears of the click.
            QorSyncRadioGroup(handle);
            QorNotifyParent(handle, BN_CLICKED);
        });
        made = radio;
    } else {
        // Every other type, push buttons included, becomes a plain toolkit button sized to its
        // label.
        auto* button = new wxButton(parent, wxID_ANY, Label(window), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->Bind(wxEVT_BUTTON, [handle](wxCommandEvent&) { QorNotifyParent(handle, BN_CLICKED); });
        made = button;
    }
    if (window.m_hFont)
        made->SetFont(QorToolkitFontOf(window.m_hFont));
    // A state that already exists, for example from a BM_SETCHECK sent before the control was
    // made, is carried into the new control.
    if (window.m_pState)
        SetNativeCheck(made, State(window).m_nCheck);
    return made;
}

// The parent draws the button: WM_DRAWITEM is sent synchronously inside BeginPaint/EndPaint, so
// the parent paints into this window's paint DC. The DRAWITEMSTRUCT lives on the stack only for
// that call.
void DrawOwnerButton(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SButtonState& state = State(window);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(window.m_nId);
    item.itemAction = ODA_DRAWENTIRE;
    // Pressed, focused and disabled are the only item states reported; ODA_DRAWENTIRE asks the
    // parent to draw everything each time.
    item.itemState = (state.m_bPushed ? ODS_SELECTED : 0u) | (GetFocus() == handle ? ODS_FOCUS : 0u) |
                     (window.m_bEnabled ? 0u : ODS_DISABLED);
    item.hwndItem = handle;
    item.hDC = dc;
    GetClientRect(handle, &item.rcItem);
    if (window.m_hFont)
        SelectObject(dc, window.m_hFont);
    // wParam carries the control id, as Windows sends it.
    QorSendMessage(window.m_hParent, WM_DRAWITEM, window.m_nId, reinterpret_cast<LPARAM>(&item));
    EndPaint(handle, &paint);
}

// Repaints only on a real change, so repeated mouse moves on the same side of the edge don't
// invalidate.
void SetPushed(HWND handle, SQorWindow& window, bool pushed)
{
    SButtonState& state = State(window);
    if (state.m_bPushed == pushed)
        return;
    state.m_bPushed = pushed;
    InvalidateRect(handle, nullptr, FALSE);
}

// Shared by BM_CLICK, mouse release and Space release. Native check boxes and radios get their
// mark advanced here, because these paths don't go through the toolkit's own click event.
void Click(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    DWORD type = Type(*window);
    // Drawn (non-native) windows keep m_nCheck as it is.
    if (window->m_bNative && (IsCheck(type) || IsRadio(type))) {
        SButtonState& state = State(*window);
        if (type == BS_AUTOCHECKBOX)
            state.m_nCheck = state.m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (type == BS_AUTO3STATE)
            state.m_nCheck = (state.m_nCheck + 1) % 3;
        else if (type == BS_AUTORADIOBUTTON)
            state.m_nCheck = BST_CHECKED;
        // For non-automatic types this only re-applies the unchanged mark.
        SetNativeCheck(window->m_pOuter, state.m_nCheck);
        if (type == BS_AUTORADIOBUTTON)
            QorSyncRadioGroup(handle);
    }
    // BN_CLICKED goes out for every type, group boxes included.
    QorNotifyParent(handle, BN_CLICKED);
}

LRESULT ButtonProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    const DWORD type = Type(*window);
    // A native control under a GL canvas gets the canvas's mouse input.
    const bool drawn = !window->m_bNative || window->m_pGL;
    switch (message) {
    case WM_SETTEXT: {
        // The default handler stores the text first; the record is then looked up again before its
        // text is copied to the toolkit label.
        LRESULT result = DefWindowProcA(handle, message, wParam, lParam);
        if ((window = QorWindow(handle)) != nullptr && window->m_bNative)
            window->m_pOuter->SetLabel(Label(*window));
        return result;
    }
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        if (window->m_bNative && wParam)
            window->m_pOuter->SetFont(QorToolkitFontOf(reinterpret_cast<HFONT>(wParam)));
        return 0;
    case WM_STYLECHANGED:
        // Only a change of GWL_STYLE remakes the toolkit control, because the style's type picks
        // which control is built.
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            QorRebuildToolkitWindow(handle);
        return 0;
    case BM_SETSTYLE: {
        // Only the type bits are replaced. WS_VISIBLE is set from m_bVisible so the new style
        // keeps the window's shown state.
        DWORD style = (window->m_dwStyle & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongA(handle, GWL_STYLE, static_cast<LONG>(style | (window->m_bVisible ? WS_VISIBLE : 0u)));
        // A nonzero lParam asks for a redraw.
        if (lParam)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    }
    case BM_GETCHECK:
        // Push buttons and group boxes always report unchecked.
        if (!IsCheck(type) && !IsRadio(type))
            return BST_UNCHECKED;
        // Native controls are read directly, because the user may have changed the mark since it
        // was recorded.
        return window->m_bNative ? NativeCheck(window->m_pOuter) : State(*window).m_nCheck;
    case BM_SETCHECK: {
        // The & 3 keeps the mark within 0 to 3, e.g. BST_INDETERMINATE (2) passes unchanged while
        // 5 becomes 1.
        State(*window).m_nCheck = static_cast<int>(wParam) & 3;
        if (window->m_bNative)
            SetNativeCheck(window->m_pOuter, State(*window).m_nCheck);
        else
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    }
    case BM_GETSTATE:
        return (State(*window).m_bPushed ? BST_PUSHED : 0) | (GetFocus() == handle ? BST_FOCUS : 0) |
               (window->m_bNative ? NativeCheck(window->m_pOuter) : State(*window).m_nCheck);
    case BM_SETSTATE:
        SetPushed(handle, *window, wParam != 0);
        return 0;
    case BM_CLICK:
        Click(handle);
        return 0;
    case BM_SETIMAGE: {
        // The new handle replaces the old one, which is returned without being freed.
        HANDLE previous = State(*window).m_hImage;
        State(*window).m_hImage = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(handle, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(State(*window).m_hImage);
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (IsRadio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case WM_PAINT:
        // Native controls paint themselves: break passes the message to DefWindowProcA.
        if (window->m_bNative)
            break;
        if (type == BS_OWNERDRAW)
            DrawOwnerButton(handle, *window);
        else
            return DefWindowProcA(handle, message, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        // The background is never erased here; painting covers it.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!drawn)
            break;
        // With BS_NOTIFY, a double click only reports BN_DOUBLECLICKED and starts no press;
        // without BS_NOTIFY it presses like a single button-down.
        if (message == WM_LBUTTONDBLCLK && (window->m_dwStyle & BS_NOTIFY)) {
            QorNotifyParent(handle, BN_DOUBLECLICKED);
            return 0;
        }
        State(*window).m_bTracking = true;
        // Capture keeps move and release messages coming while the pointer is outside the window.
        SetCapture(handle);
        // SetFocus may run other window procedures, so the record is looked up again before it is
        // used.
        if (!window->m_bNative && GetFocus() != handle)
            SetFocus(handle);
        if ((window = QorWindow(handle)) != nullptr)
            SetPushed(handle, *window, true);
        return 0;
    case WM_MOUSEMOVE:
        if (!drawn || !State(*window).m_bTracking)
            break;
        {
            RECT client;
            GetClientRect(handle, &client);
            // The pressed look follows whether the pointer, in client coordinates, is inside the
            // client area.
            SetPushed(handle, *window, PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!drawn || !State(*window).m_bTracking)
            break;
        {
            // Still pushed at release means the pointer was inside at the last move, so releasing
            // outside cancels the click.
            bool inside = State(*window).m_bPushed;
            // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED that capture loss may bring
            // finds no press left to cancel.
            State(*window).m_bTracking = false;
            SetPushed(handle, *window, false);
            ReleaseCapture();
            if (inside)
                Click(handle);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture during a press cancels it without a click.
        if (State(*window).m_bTracking) {
            State(*window).m_bTracking = false;
            SetPushed(handle, *window, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Space presses only drawn buttons. Auto-repeat key-downs just set the same state again.
        if (!window->m_bNative && wParam == VK_SPACE) {
            State(*window).m_bTracking = true;
            SetPushed(handle, *window, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // Clicks only if Space went down on this window.
        if (!window->m_bNative && wParam == VK_SPACE && State(*window).m_bTracking) {
            State(*window).m_bTracking = false;
            SetPushed(handle, *window, false);
            Click(handle);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Drawn buttons repaint so ODS_FOCUS follows the focus.
        if (!window->m_bNative)
            InvalidateRect(handle, nullptr, FALSE);
        if (window->m_dwStyle & BS_NOTIFY)
            QorNotifyParent(handle, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        // Drawn buttons repaint so ODS_DISABLED follows the enabled state.
        if (!window->m_bNative)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

// Scans every child of the parent, not only one group. Each native radio's record takes its
// toolkit mark; non-native radios are left alone.
void QorSyncRadioGroup(HWND radio)
{
    // The toolkit unchecks the others of a group; their recorded marks follow.
    SQorWindow* window = QorWindow(radio);
    if (!window)
        return;
    for (HWND sibling : CQorWindowTable::Instance().Children(window->m_hParent)) {
        SQorWindow* other = QorWindow(sibling);
        if (other && other->m_bNative && IsRadio(Type(*other)))
            State(*other).m_nCheck = NativeCheck(other->m_pOuter);
    }
}

void QorRegisterButtonClass()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive for BS_NOTIFY buttons.
    QorAddBuiltInClass("BUTTON", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, GetSysColorBrush(COLOR_3DFACE),
                       MakeButton);
}
