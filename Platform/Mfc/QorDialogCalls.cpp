// Dialogs from templates: the dialog units, making the window and its
// controls, the dialog procedure and default handling, modal loops, the
// dialog manager's keys and the item calls.
#include "QorWinDialogs.h"

#include "QorMessageQueue.h"
#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Per-dialog record, kept in Dialogs() under the dialog's handle. EndDialog sets m_bEnded and
// m_nResult, and QorDialogEnded reads them. BaseUnits overwrites the 6 x 13 defaults from the
// template. QorRememberDialogFocus sets m_hLastFocus. The record lives until WM_NCDESTROY, which
// deletes m_hFont and erases the entry.
struct SDialog {
    DLGPROC m_pProcedure = nullptr;
    bool m_bEnded = false;
    INT_PTR m_nResult = 0;
    // Zero means the dialog has no default button, and DM_GETDEFID then answers 0. The first
    // BS_DEFPUSHBUTTON item or a DM_SETDEFID sets it.
    UINT m_nDefaultId = 0;
    int m_nBaseX = 6;
    int m_nBaseY = 13;
    HWND m_hLastFocus = nullptr;
    HFONT m_hFont = nullptr; // the template's font, owned
};

// The map is allocated once and never deleted, so it stays usable during static destruction.
// Dialogs()[dialog] makes a record on demand, while DialogOf only looks one up.
std::map<HWND, SDialog>& Dialogs()
{
    static auto* dialogs = new std::map<HWND, SDialog>();
    return *dialogs;
}

// Null when the window has no dialog record; callers treat that as "not a dialog made here".
SDialog* DialogOf(HWND dialog)
{
    auto found = Dialogs().find(dialog);
    return found == Dialogs().end() ? nullptr : &found->second;
}

// Base units of a template font: 6 x 13 pixels at 8 points, in proportion otherwise.
void BaseUnits(int pointSize, int& x, int& y)
{
    // A template without a positive point size counts as 8 points. For 9 points, x = MulDiv(6, 9,
    // 8) = 7 (6.75 rounded) and y = MulDiv(13, 9, 8) = 15 (14.625 rounded).
    if (pointSize <= 0)
        pointSize = 8;
    x = MulDiv(6, pointSize, 8);
    y = MulDiv(13, pointSize, 8);
}

// Horizontal dialog units are quarters of baseX and vertical ones are eighths of baseY. With 6 x
// 13, a left of 10 becomes MulDiv(10, 6, 4) = 15 pixels and a top of 8 becomes 13.
void MapRect(int baseX, int baseY, RECT* rect)
{
    rect->left = MulDiv(rect->left, baseX, 4);
    rect->right = MulDiv(rect->right, baseX, 4);
    rect->top = MulDiv(rect->top, baseY, 8);
    rect->bottom = MulDiv(rect->bottom, baseY, 8);
}

HFONT TemplateFont(const SQorDialogTemplate& dialogTemplate)
{
    LOGFONTA description{};
    int points = dialogTemplate.m_nPointSize > 0 ? dialogTemplate.m_nPointSize : 8;
    // A negative height asks for the character height in pixels at 96 per inch: 8 points gives
    // -MulDiv(8, 96, 72) = -11.
    description.lfHeight = -MulDiv(points, 96, 72);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    // snprintf truncates a longer face name to fit LF_FACESIZE, terminator included.
    std::snprintf(description.lfFaceName, LF_FACESIZE, "%s",
                  dialogTemplate.m_pszFont ? dialogTemplate.m_pszFont : "MS Sans Serif");
    return CreateFontIndirectA(&description);
}

// Only visible, enabled controls count as tab stops, group members or focus targets.
bool Usable(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

// The order of the window table's children is the order used for tab and group navigation.
std::vector<HWND> Controls(HWND dialog)
{
    return CQorWindowTable::Instance().Children(dialog);
}

UINT DialogCode(HWND control, MSG* msg)
{
    // Passes the key's wParam and the MSG itself, so a control can decide per key (EditProc reads
    // it for ES_WANTRETURN). A null msg asks for the control's general code.
    return static_cast<UINT>(QorSendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

void FocusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    // Controls that report DLGC_HASSETSEL, such as single-line edits, get their whole text
    // selected (0 to -1) when focused this way.
    if (DialogCode(control, nullptr) & DLGC_HASSETSEL)
        QorSendMessage(control, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

// The control that had the focus last, else the first tab stop, else the
// dialog itself takes the keys.
void RestoreFocus(HWND dialog)
{
    SDialog* record = DialogOf(dialog);
    HWND last = record ? record->m_hLastFocus : nullptr;
    // The remembered control is used only while it is still a descendant and usable. Otherwise the
    // first tab stop is used.
    HWND target = last && IsChild(dialog, last) && Usable(last) ? last : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        FocusControl(target);
    else if (GetFocus() != dialog)
        SetFocus(dialog);
}

UINT DefaultId(HWND dialog)
{
    // Asked through the dialog's own procedure, so a DM_GETDEFID override answers first. Any
    // answer without DC_HASDEFID in the high word falls back to IDOK.
    LRESULT answer = QorSendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(answer) == DC_HASDEFID)
        return LOWORD(answer);
    return IDOK;
}

// Runs the dialog manager's handling of one navigation key; true when used.
bool DialogKey(HWND dialog, MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)
        return false;
    // The message's target window stands for the focus, because the caller passes keys as they
    // come from the queue.
    HWND focus = msg->hwnd;
    UINT code = focus ? DialogCode(focus, msg) : 0u;
    // A control that asks for the whole message keeps every key, including Tab, Enter and Escape.
    if (code & DLGC_WANTMESSAGE)
        return false;
    // GetKeyState is negative while the key is down, so Shift+Tab walks the tab stops backwards.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (msg->message == WM_CHAR) {
        // The characters of keys the manager took are not typed.
        return (msg->wParam == '\t' && !(code & DLGC_WANTTAB)) || msg->wParam == '\r' || msg->wParam == 27;
    }
    switch (msg->wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        // When the dialog itself has the keys, the search starts from no control, so Tab gives the
        // first stop and Shift+Tab gives the last.
        FocusControl(GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, shift ? TRUE : FALSE));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return false;
        // Left and Up move to the previous member of the focused control's group; Right and Down
        // move to the next.
        HWND next = GetNextDlgGroupItem(dialog, focus, (msg->wParam == VK_LEFT || msg->wParam == VK_UP) ? TRUE : FALSE);
        if (next && next != focus) {
            FocusControl(next);
            // An auto radio button is clicked as the arrow reaches it, so the checked button
            // follows the focus.
            if ((DialogCode(next, nullptr) & DLGC_RADIOBUTTON) &&
                (GetWindowLongA(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                QorSendMessage(next, BM_CLICK, 0, 0);
        }
        return true;
    }
    case VK_RETURN: {
        UINT id = 0;
        HWND control = nullptr;
        // A focused push button is the one Enter presses; otherwise the dialog's default id is
        // pressed.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            control = focus;
            id = static_cast<UINT>(GetDlgCtrlID(focus));
        } else {
            id = DefaultId(dialog);
            control = GetDlgItem(dialog, static_cast<int>(id));
        }
        // A disabled target beeps and still consumes the key. When no item has the id, WM_COMMAND
        // is still sent, with a null control handle.
        if (control && !IsWindowEnabled(control)) {
            MessageBeep(0);
            return true;
        }
        QorSendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
        return true;
    }
    case VK_ESCAPE: {
        // Escape always reports IDCANCEL, whether or not the dialog has a Cancel button. It only
        // beeps when that button exists but is disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return true;
        }
        QorSendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return true;
    }
    default:
        return false;
    }
}

// Per thread. When set, IsDialogMessageA returns FALSE for keys it did not use, instead of
// dispatching them itself.
thread_local bool t_bFilteringNative = false;

} // namespace

bool QorIsDialogWindow(HWND window)
{
    // A window counts as a dialog if it has a record or, failing that, if its class name is
    // QOR_DIALOG_CLASS.
    if (DialogOf(window))
        return true;
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    return std::strcmp(name, QOR_DIALOG_CLASS) == 0;
}

// Maps template units before any dialog window exists, using the base units of the template's
// point size.
void QorMapTemplateRect(const SQorDialogTemplate& dialogTemplate, RECT* rect)
{
    if (!rect)
        return;
    int x = 6, y = 13;
    BaseUnits(dialogTemplate.m_nPointSize, x, y);
    MapRect(x, y, rect);
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    if (!rect)
        return FALSE;
    SDialog* record = DialogOf(dialog);
    // A window with no dialog record still maps, with the default 6 x 13 units, as long as the
    // layer knows it. An unknown handle gives FALSE.
    if (!record && !QorWindow(dialog))
        return FALSE;
    MapRect(record ? record->m_nBaseX : 6, record ? record->m_nBaseY : 13, rect);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    // Fixed at 6 x 13, whatever the font: x in the low word and y in the high word.
    return MAKELONG(6, 13);
}

// Makes every template item as a child of the dialog. It stores the base units and the font in the
// dialog's record, makes the font only once per dialog, and gives it to the dialog window. A
// control that cannot be made is logged and skipped. The result is false only when the dialog
// itself is gone.
bool QorCreateDialogItems(HWND dialog, const SQorDialogTemplate& dialogTemplate)
{
    SQorWindow* window = QorWindow(dialog);
    if (!window)
        return false;
    SDialog& record = Dialogs()[dialog];
    BaseUnits(dialogTemplate.m_nPointSize, record.m_nBaseX, record.m_nBaseY);
    if (!record.m_hFont)
        record.m_hFont = TemplateFont(dialogTemplate);
    window->m_hFont = record.m_hFont;
    for (size_t i = 0; i < dialogTemplate.m_nItems; ++i) {
        const SQorDialogItem& item = dialogTemplate.m_pItems[i];
        RECT area{item.m_nX, item.m_nY, item.m_nX + item.m_nWidth, item.m_nY + item.m_nHeight};
        MapRect(record.m_nBaseX, record.m_nBaseY, &area);
        // Each control is created hidden and shown only after WM_SETFONT, so it first appears in
        // the template's font.
        DWORD style = item.m_dwStyle | WS_CHILD | (item.m_bHidden ? 0u : WS_VISIBLE);
        HWND control = CreateWindowExA(item.m_dwExStyle, item.m_pszClass ? item.m_pszClass : "STATIC",
                                       item.m_pszText ? item.m_pszText : "", style & ~WS_VISIBLE, area.left, area.top,
                                       area.right - area.left, area.bottom - area.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.m_nId)), window->m_hInstance,
                                       nullptr);
        if (!control) {
            std::fprintf(stderr, "dialog %u: control %u of class %s could not be made\n", dialogTemplate.m_nId,
                         item.m_nId, item.m_pszClass ? item.m_pszClass : "?");
            continue;
        }
        QorSendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.m_hFont), FALSE);
        if (style & WS_VISIBLE)
            ShowWindow(control, SW_SHOWNA);
        // Only the first BUTTON item (class compared without case) with the BS_DEFPUSHBUTTON style
        // becomes the default id; later ones keep their style but are not recorded.
        if ((item.m_dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON && item.m_pszClass &&
            _strcmpi(item.m_pszClass, "BUTTON") == 0 && record.m_nDefaultId == 0)
            record.m_nDefaultId = item.m_nId;
        // Making a control sends messages that can destroy the dialog, so the window record is
        // looked up again rather than trusted across iterations.
        if (!(window = QorWindow(dialog)))
            return false;
    }
    return true;
}

// Order of steps: start the toolkit, map the template rectangle, create the dialog hidden, record
// its procedure, make its items, centre it, set its font, send WM_INITDIALOG, and show it only if
// the template asks. A null return means a missing template, a toolkit that would not start, or a
// dialog that was lost along the way.
HWND CreateDialogIndirectParamA(HINSTANCE instance, const SQorDialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM init)
{
    if (!dialogTemplate || !QorStartToolkit())
        return nullptr;
    int baseX = 6, baseY = 13;
    BaseUnits(dialogTemplate->m_nPointSize, baseX, baseY);
    RECT area{dialogTemplate->m_nX, dialogTemplate->m_nY, dialogTemplate->m_nX + dialogTemplate->m_nWidth,
              dialogTemplate->m_nY + dialogTemplate->m_nHeight};
    MapRect(baseX, baseY, &area);
    DWORD style = dialogTemplate->m_dwStyle;
    // A pop-up with an owner and no DS_ABSALIGN is offset from the owner's client corner. With
    // that corner at (100, 50) and x = 10 units at 6 px, the left edge becomes 100 + 15 = 115.
    // Child dialogs and DS_ABSALIGN keep the template coordinates.
    if (!(style & WS_CHILD) && parent && !(style & DS_ABSALIGN)) {
        // A pop-up's position counts from its owner's client corner.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&area, origin.x, origin.y);
    }
    HWND dialog = CreateWindowExA(dialogTemplate->m_dwExStyle, QOR_DIALOG_CLASS,
                                  dialogTemplate->m_pszCaption ? dialogTemplate->m_pszCaption : "", style & ~WS_VISIBLE,
                                  area.left, area.top, area.right - area.left, area.bottom - area.top, parent, nullptr,
                                  instance, nullptr);
    if (!dialog)
        return nullptr;
    SDialog& record = Dialogs()[dialog];
    record.m_pProcedure = procedure;
    // DefDlgProcA calls the procedure through this DWL_DLGPROC slot.
    SetWindowLongPtrA(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (!QorCreateDialogItems(dialog, *dialogTemplate))
        return nullptr;
    // DS_CENTER centres on the owner's window rectangle, else on the work area. For an owner
    // spanning 0 to 800 and a dialog 300 wide, left = 0 + (800 - 300) / 2 = 250.
    if (style & DS_CENTER) {
        RECT owner{0, 0, 0, 0}, own{0, 0, 0, 0};
        if (parent)
            GetWindowRect(parent, &owner);
        else
            owner = QorWorkArea(dialog);
        GetWindowRect(dialog, &own);
        int width = own.right - own.left, height = own.bottom - own.top;
        SetWindowPos(dialog, nullptr, owner.left + (owner.right - owner.left - width) / 2,
                     owner.top + (owner.bottom - owner.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    QorSendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(record.m_hFont), FALSE);
    // The first tab stop goes to WM_INITDIALOG as its wParam.
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero answer asks this code to set the focus. It looks up the first stop again, because
    // the procedure may have hidden or disabled controls, and only if the dialog still exists.
    if (QorSendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && QorWindow(dialog))
        FocusControl(GetNextDlgTabItem(dialog, nullptr, FALSE));
    if (!QorWindow(dialog))
        return nullptr;
    // The dialog is shown only after initialisation, so it never appears half set up.
    if (style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogParamA(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure, LPARAM init)
{
    // A template missing from the given instance is looked for again with a null instance.
    const SQorDialogTemplate* found = QorFindDialogTemplateByName(instance, templateName);
    if (!found && instance)
        found = QorFindDialogTemplateByName(nullptr, templateName);
    return found ? CreateDialogIndirectParamA(instance, found, parent, procedure, init) : nullptr;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const SQorDialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM init)
{
    // The owner is the parent's top-level window. It is disabled for the dialog's lifetime so that
    // only the dialog takes input.
    const HWND owner = QorTopLevelWindow(parent);
    // Only an owner that was enabled beforehand is enabled again, so an owner disabled by someone
    // else stays disabled.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (owner)
        EnableWindow(owner, FALSE);
    HWND dialog = CreateDialogIndirectParamA(instance, dialogTemplate, owner, procedure, init);
    if (!dialog) {
        if (ownerWasEnabled)
            EnableWindow(owner, TRUE);
        // -1 reports that the dialog could not be made, after the owner has been restored.
        return -1;
    }
    INT_PTR result = 0;
    QorSetModal(dialog, true);
    // A dialog already ended during WM_INITDIALOG is never shown, and the loop below does not run.
    if (!QorDialogEnded(dialog, &result))
        ShowWindow(dialog, SW_SHOW);
    MSG msg;
    bool quit = false;
    while (QorWindow(dialog) && !QorDialogEnded(dialog, &result)) {
        // WM_QUIT breaks the loop. It is posted again after clean-up with its exit code, so the
        // outer loop ends too.
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            quit = true;
            break;
        }
        // A message the queue reports as already delivered skips the dialog manager. Any other
        // message goes through IsDialogMessageA, which uses the navigation keys and dispatches the
        // dialog's own messages. Messages for other windows, and unused keys while native
        // filtering is on, come back FALSE and are dispatched here.
        if (CQorMessageQueue::LastWasDelivered() || !IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Reads the result once more. If the dialog was destroyed without EndDialog, its record is
    // gone and the result stays 0.
    QorDialogEnded(dialog, &result);
    QorSetModal(dialog, false);
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (QorWindow(dialog))
        DestroyWindow(dialog);
    // Activation goes back to the owner, unless the owner was destroyed while the dialog ran.
    if (owner && QorWindow(owner))
        SetActiveWindow(owner);
    if (quit)
        PostQuitMessage(static_cast<int>(msg.wParam));
    return result;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure, LPARAM init)
{
    const SQorDialogTemplate* found = QorFindDialogTemplateByName(instance, templateName);
    if (!found && instance)
        found = QorFindDialogTemplateByName(nullptr, templateName);
    return found ? DialogBoxIndirectParamA(instance, found, parent, procedure, init) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    if (!QorWindow(dialog))
        return FALSE;
    // Creates the record if it is missing. The modal loop sees the flag at its next check.
    SDialog& record = Dialogs()[dialog];
    record.m_bEnded = true;
    record.m_nResult = result;
    ShowWindow(dialog, SW_HIDE);
    // The modal loop may be waiting for a message (EndDialog can come from
    // outside its dispatch, as from a key filter): wake it.
    PostMessageA(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// False for a window without a record, including a dialog already destroyed.
bool QorDialogEnded(HWND dialog, INT_PTR* result)
{
    SDialog* record = DialogOf(dialog);
    if (!record || !record->m_bEnded)
        return false;
    if (result)
        *result = record->m_nResult;
    return true;
}

void QorRestartDialog(HWND dialog)
{
    // Clearing the ended flag lets a dialog ended earlier run a modal loop again; otherwise the
    // loop would stop at once.
    if (SDialog* record = DialogOf(dialog))
        record->m_bEnded = false;
}

// The dialog's procedure goes first, and a zero answer falls through to the default handling
// below.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!QorWindow(dialog))
        return 0;
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWL_DLGPROC));
    if (procedure) {
        // Cleared before each call, so a handled message never returns a value left from an
        // earlier one.
        SetWindowLongPtrA(dialog, DWL_MSGRESULT, 0);
        LRESULT handled = procedure(dialog, message, wParam, lParam);
        if (handled) {
            // For these messages the procedure's own return value is the answer (a brush, a focus
            // choice, a comparison). For every other handled message, the answer is whatever the
            // procedure stored in DWL_MSGRESULT.
            switch (message) {
            case WM_INITDIALOG:
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
                return handled;
            default:
                return QorWindow(dialog) ? GetWindowLongPtrA(dialog, DWL_MSGRESULT) : 0;
            }
        }
        // The procedure may have destroyed the dialog, and then nothing else runs.
        if (!QorWindow(dialog))
            return 0;
    }
    switch (message) {
    case WM_INITDIALOG:
        // TRUE asks the creator to focus the first tab stop.
        return TRUE;
    case WM_CLOSE:
        // Posted, not sent, so the cancel command runs after the current message. It is sent as
        // IDCANCEL even without a Cancel button.
        QorPostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case DM_GETDEFID: {
        SDialog* record = DialogOf(dialog);
        if (record && record->m_nDefaultId)
            return MAKELRESULT(static_cast<WORD>(record->m_nDefaultId), DC_HASDEFID);
        return 0;
    }
    // Moves the default look between buttons. For example, with default 1 and wParam 2: button 1,
    // if it reports DLGC_DEFPUSHBUTTON, becomes a plain push button. Button 2, if it reports
    // DLGC_UNDEFPUSHBUTTON, becomes the default. The stored id becomes 2 either way.
    case DM_SETDEFID: {
        SDialog& record = Dialogs()[dialog];
        HWND old = GetDlgItem(dialog, static_cast<int>(record.m_nDefaultId));
        HWND now = GetDlgItem(dialog, static_cast<int>(wParam));
        record.m_nDefaultId = static_cast<UINT>(wParam);
        if (old && old != now && (QorSendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            QorSendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (now && (QorSendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            QorSendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(dialog, &client);
        // The brush comes from WM_CTLCOLORDLG, so the dialog's procedure can change the
        // background. The 3D face brush is the fallback.
        HBRUSH brush = reinterpret_cast<HBRUSH>(QorSendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Dialogs, static controls and buttons get the 3D face colour as both text background and
        // brush, so labels match the dialog's background.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_3DFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    case WM_SETFOCUS:
        // The dialog never keeps the focus itself while one of its controls can take it.
        RestoreFocus(dialog);
        return 0;
    case WM_ACTIVATE: {
        // An activated dialog gives the keys to its control, so that Enter
        // and Escape work at once.
        HWND focus = GetFocus();
        // A nonzero high word means the dialog is minimised, so focus is left alone. Focus is also
        // left alone when a control inside the dialog already has it.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && (!focus || focus == dialog || !IsChild(dialog, focus)))
            RestoreFocus(dialog);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero lParam means wParam is the control's handle; otherwise a nonzero wParam means
        // the previous tab stop.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
        FocusControl(target);
        return 0;
    }
    case WM_GETDLGCODE:
        // The dialog itself asks for no keys, so the dialog manager keeps them.
        return 0;
    case WM_NCDESTROY: {
        // The last message the dialog gets: its font is deleted and its record erased. Afterwards,
        // DialogOf returns null and QorDialogEnded returns false.
        SDialog* record = DialogOf(dialog);
        if (record && record->m_hFont)
            DeleteObject(record->m_hFont);
        Dialogs().erase(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

void QorRememberDialogFocus(HWND dialog, HWND control)
{
    // Stores the control that RestoreFocus returns to. It has no effect on windows without a
    // dialog record.
    if (SDialog* record = DialogOf(dialog))
        record->m_hLastFocus = control;
}

bool QorDialogNavigationKey(HWND dialog, MSG* msg)
{
    // Only messages for the dialog or one of its descendants are considered. Unlike
    // IsDialogMessageA, it never dispatches anything itself.
    if (!msg || !QorWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return false;
    return DialogKey(dialog, msg);
}

void QorSetFilteringNative(bool filtering)
{
    t_bFilteringNative = filtering;
}

BOOL IsDialogMessageA(HWND dialog, MSG* msg)
{
    if (!msg || !QorWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    // A key the manager used is done; it is not dispatched.
    if (DialogKey(dialog, msg))
        return TRUE;
    // A key on its way to a native control goes on to it.
    if (t_bFilteringNative)
        return FALSE;
    // With filtering off, every message for the dialog or its controls is translated and
    // dispatched here, and TRUE tells the caller not to dispatch it again.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    // Tab stops are usable children with WS_TABSTOP, in window-table order, and the walk wraps
    // around. With stops A, B, C: the next stop after C is A, and the previous one before A is C.
    std::vector<HWND> stops;
    for (HWND child : Controls(dialog))
        if ((GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) && Usable(child))
            stops.push_back(child);
    if (stops.empty())
        return control;
    auto at = std::find(stops.begin(), stops.end(), control);
    if (at == stops.end())
        return previous ? stops.back() : stops.front();
    size_t index = static_cast<size_t>(at - stops.begin());
    return previous ? stops[(index + stops.size() - 1) % stops.size()] : stops[(index + 1) % stops.size()];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> all = Controls(dialog);
    auto at = std::find(all.begin(), all.end(), control);
    // A control that is not a child of the dialog comes back unchanged.
    if (at == all.end())
        return control;
    // The group runs from the nearest WS_GROUP at or before the control to the next WS_GROUP.
    size_t first = static_cast<size_t>(at - all.begin());
    // The walk back stops at the control itself if it has WS_GROUP, or at the first child.
    while (first > 0 && !(GetWindowLongA(all[first], GWL_STYLE) & WS_GROUP))
        --first;
    // last is exclusive: the next child with WS_GROUP begins another group. With children A
    // (WS_GROUP), B, C, D (WS_GROUP) and control B, the group is A, B, C.
    size_t last = static_cast<size_t>(at - all.begin()) + 1;
    while (last < all.size() && !(GetWindowLongA(all[last], GWL_STYLE) & WS_GROUP))
        ++last;
    std::vector<HWND> group;
    for (size_t i = first; i < last; ++i)
        if (Usable(all[i]) || all[i] == control)
            group.push_back(all[i]);
    auto here = std::find(group.begin(), group.end(), control);
    size_t index = static_cast<size_t>(here - group.begin());
    // Steps round the group from the control, skipping unusable members. If no other member is
    // usable, the control itself comes back.
    for (size_t step = 1; step < group.size(); ++step) {
        size_t next = previous ? (index + group.size() - step) % group.size() : (index + step) % group.size();
        if (Usable(group[next]))
            return group[next];
    }
    return control;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? QorSendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* text, int count)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // An empty string is left in the buffer when the item is missing, so the caller never
        // reads old contents.
        if (text && count > 0)
            text[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, text, count));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char text[24];
    // A signed value prints the same bits as an int: 0xFFFFFFFF gives "-1".
    if (isSigned)
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof(text), "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

// translated is TRUE only when the whole text, apart from spaces, is one base-10 number in range.
// For " -5 ", a signed call returns 0xFFFFFFFB with TRUE, while an unsigned call returns 0 with
// FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    char text[64] = {};
    // An empty text or a missing item gives 0, with translated FALSE.
    if (!GetDlgItemTextA(dialog, id, text, sizeof(text)))
        return 0;
    const char* start = text;
    while (*start == ' ')
        ++start;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    while (end && *end == ' ')
        ++end;
    // end == start means no digits were read. Any other character after the trailing spaces, or a
    // value outside the 32-bit range of the kind asked for, also fails.
    if (end == start || (end && *end) || errno == ERANGE || (!isSigned && (value < 0 || value > 0xFFFFFFFFLL)) ||
        (isSigned && (value < INT32_MIN || value > INT32_MAX)))
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    QorSendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(QorSendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!QorWindow(dialog))
        return FALSE;
    // Every existing item from first to last, inclusive, is set: only the one matching check is
    // checked. Missing ids are skipped. A check outside the range leaves them all unchecked.
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            QorSendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
