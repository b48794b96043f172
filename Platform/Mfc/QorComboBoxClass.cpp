// The COMBOBOX class on the toolkit's combo controls: drop-down lists are
// choice controls, drop-downs editable combos; items keep their data here.
#include "QorWindowClasses.h"

#include "QorComboState.h"
#include "QorItemList.h"
#include "QorToolkitFont.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

namespace {

SComboState& State(SQorWindow& window)
{
    return QorComboState(window);
}

bool DropList(const SQorWindow& window)
{
    // The low two style bits pick the kind; only CBS_DROPDOWNLIST becomes a choice control, and
    // the other kinds become editable combos.
    return (window.m_dwStyle & 3u) == CBS_DROPDOWNLIST;
}

wxItemContainer* Items(SQorWindow& window)
{
    return dynamic_cast<wxItemContainer*>(window.m_pOuter);
}

// -1 (CB_ERR) when there is no item container.
int Selection(SQorWindow& window)
{
    wxItemContainer* items = Items(window);
    return items ? items->GetSelection() : -1;
}

wxWindow* MakeCombo(SQorWindow& window, wxWindow* parent)
{
    HWND handle = window.m_hWnd;
    wxWindow* made = nullptr;
    if (DropList(window)) {
        auto* choice = new wxChoice(parent, wxID_ANY);
        // The toolkit makes an empty list insensitive, which drops the
        // keyboard focus when a handler refills the focused list; a list
        // stays usable while empty.
        gtk_combo_box_set_button_sensitivity(GTK_COMBO_BOX(choice->GetHandle()), GTK_SENSITIVITY_ON);
        // A pick sends CBN_SELCHANGE, then CBN_SELENDOK.
        choice->Bind(wxEVT_CHOICE, [handle](wxCommandEvent&) {
            QorNotifyParent(handle, CBN_SELCHANGE);
            QorNotifyParent(handle, CBN_SELENDOK);
        });
        made = choice;
    } else {
        auto* combo = new wxComboBox(parent, wxID_ANY, wxString::FromUTF8(window.m_sText.c_str()));
        combo->Bind(wxEVT_COMBOBOX, [handle](wxCommandEvent&) {
            QorNotifyParent(handle, CBN_SELCHANGE);
            QorNotifyParent(handle, CBN_SELENDOK);
        });
        // Every text change sends CBN_EDITUPDATE, then CBN_EDITCHANGE.
        combo->Bind(wxEVT_TEXT, [handle](wxCommandEvent&) {
            QorNotifyParent(handle, CBN_EDITUPDATE);
            QorNotifyParent(handle, CBN_EDITCHANGE);
        });
        combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [handle](wxCommandEvent&) { QorNotifyParent(handle, CBN_DROPDOWN); });
        combo->Bind(wxEVT_COMBOBOX_CLOSEUP, [handle](wxCommandEvent&) { QorNotifyParent(handle, CBN_CLOSEUP); });
        made = combo;
    }
    if (window.m_hFont)
        made->SetFont(QorToolkitFontOf(window.m_hFont));
    // The template gives the open list's height; the closed box is the control's own.
    window.m_Window.bottom = window.m_Window.top + std::max(made->GetBestSize().y, 16);
    // Items added before the control was made are copied in by text; their data stays in the list,
    // and no selection is restored.
    if (window.m_pState) {
        CQorItemList& list = State(window).m_Items;
        auto* container = dynamic_cast<wxItemContainer*>(made);
        for (int i = 0; container && i < list.Count(); ++i)
            container->Append(wxString::FromUTF8(list.At(i).m_sText.c_str()));
    }
    return made;
}

LRESULT ComboProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    // Owner-drawn combo boxes are drawn here, with a list of their own.
    LRESULT drawn = 0;
    // The owner-draw handler may answer the message alone. The record is looked up again after it,
    // since that call may have changed the window.
    if (!window->m_bNative && QorOwnerDrawComboProc(handle, *window, message, wParam, lParam, drawn))
        return drawn;
    if ((window = QorWindow(handle)) == nullptr)
        return 0;
    SComboState& state = State(*window);
    CQorItemList& list = state.m_Items;
    // Without a native control, the list is the only store of items.
    wxItemContainer* items = window->m_bNative ? Items(*window) : nullptr;
    const int index = static_cast<int>(wParam);
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // An insert index below 0 or past the end appends, e.g. count 3 with index 7 inserts at 3.
        int at = message == CB_ADDSTRING ? list.AddPosition(text, (window->m_dwStyle & CBS_SORT) != 0)
                                         : (index < 0 || index > list.Count() ? list.Count() : index);
        list.Insert(at, text);
        if (items)
            items->Insert(wxString::FromUTF8(text.c_str()), static_cast<unsigned>(at));
        return at;
    }
    case CB_DELETESTRING:
        if (!list.Valid(index))
            return CB_ERR;
        list.Erase(index);
        if (items)
            items->Delete(static_cast<unsigned>(index));
        // Returns the number of items left.
        return list.Count();
    case CB_RESETCONTENT:
        list.Clear();
        if (items)
            items->Clear();
        return 0;
    case CB_GETCOUNT:
        return list.Count();
    case CB_GETCURSEL:
        return Selection(*window);
    case CB_SETCURSEL:
        // An invalid index such as -1 clears the selection and the edit text, then returns CB_ERR.
        if (!list.Valid(index)) {
            if (items)
                items->SetSelection(wxNOT_FOUND);
            if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
                combo->ChangeValue(wxEmptyString);
            return CB_ERR;
        }
        if (items)
            items->SetSelection(index);
        return index;
    case CB_GETLBTEXT:
        if (!list.Valid(index) || !lParam)
            return CB_ERR;
        // The caller's buffer must hold the text and its terminator; no size is checked.
        std::strcpy(reinterpret_cast<char*>(lParam), list.At(index).m_sText.c_str());
        return static_cast<LRESULT>(list.At(index).m_sText.size());
    case CB_GETLBTEXTLEN:
        return list.Valid(index) ? static_cast<LRESULT>(list.At(index).m_sText.size()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        // wParam is the start index passed to Find; only CB_FINDSTRINGEXACT asks for a
        // whole-string match.
        return list.Find(index, lParam ? reinterpret_cast<const char*>(lParam) : "", message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        // Selecting uses the non-exact search.
        int found = list.Find(index, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
        if (found >= 0 && items)
            items->SetSelection(found);
        return found;
    }
    case CB_GETITEMDATA:
        return list.Valid(index) ? static_cast<LRESULT>(list.At(index).m_Data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!list.Valid(index))
            return CB_ERR;
        list.At(index).m_Data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case CB_SHOWDROPDOWN:
        // The requested state is recorded; only editable combos actually open or close.
        state.m_bDropped = wParam != 0;
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter)) {
            if (wParam)
                combo->Popup();
            else
                combo->Dismiss();
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.m_bDropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT:
        // Stored and returned only; the toolkit control is not resized.
        state.m_nItemHeight = static_cast<int>(lParam);
        return 0;
    case CB_GETITEMHEIGHT:
        return state.m_nItemHeight;
    case CB_LIMITTEXT:
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
            combo->SetMaxLength(static_cast<unsigned long>(wParam));
        return TRUE;
    case CB_GETEDITSEL: {
        long from = 0, to = 0;
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
            combo->GetSelection(&from, &to);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        // Each position is cut to 16 bits in the packed result.
        return MAKELRESULT(static_cast<WORD>(from), static_cast<WORD>(to));
    }
    case CB_SETEDITSEL:
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
            combo->SetSelection(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_SETDROPPEDWIDTH:
        // The width is not applied, only echoed.
        return static_cast<LRESULT>(wParam);
    case WM_SETTEXT: {
        // ChangeValue updates the edit field without raising a text event, so no CBN_EDITCHANGE
        // follows a program's own WM_SETTEXT.
        DefWindowProcA(handle, message, wParam, lParam);
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
            combo->ChangeValue(wxString::FromUTF8(window->m_sText.c_str()));
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // m_sText is refreshed before the default copy: from the edit field of an editable combo,
        // otherwise from the selected item, or empty when none is selected.
        if (auto* combo = dynamic_cast<wxComboBox*>(window->m_pOuter))
            window->m_sText = std::string(combo->GetValue().utf8_str());
        else
            window->m_sText = list.Valid(Selection(*window)) ? list.At(Selection(*window)).m_sText : "";
        return DefWindowProcA(handle, message, wParam, lParam);
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        if (window->m_bNative && wParam)
            window->m_pOuter->SetFont(QorToolkitFontOf(reinterpret_cast<HFONT>(wParam)));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (DropList(*window) ? 0u : DLGC_HASSETSEL);
    case WM_SETFOCUS:
        QorNotifyParent(handle, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        QorNotifyParent(handle, CBN_KILLFOCUS);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterComboBoxClass()
{
    QorAddBuiltInClass("COMBOBOX", ComboProc, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW), MakeCombo);
    // The companion list class is registered together with COMBOBOX.
    QorRegisterComboListClass();
}
