// The LISTBOX class on the toolkit's list box: single, multiple and
// extended selection, items with data, the LBN_ notifications.
#include "QorWindowClasses.h"

#include "QorItemList.h"
#include "QorToolkitFont.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/listbox.h>

#include <cstring>

namespace {

// Per-window state for a LISTBOX. m_Items holds the texts and item data and is the source for
// text, data and search messages; the native control only mirrors it. m_nItemHeight is stored and
// reported but never passed to the native control.
struct SListState : CQorControlState {
    CQorItemList m_Items;
    int m_nItemHeight = 16;
};

// Creates the state on first use. The static_cast assumes any state already attached to the record
// is an SListState, so this must only be called for LISTBOX windows.
SListState& State(SQorWindow& window)
{
    if (!window.m_pState)
        window.m_pState = std::make_unique<SListState>();
    return static_cast<SListState&>(*window.m_pState);
}

// Either multi-select style counts. The single-selection and multi-selection messages below each
// refuse the other mode by checking this.
bool Multiple(const SQorWindow& window)
{
    return (window.m_dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

wxWindow* MakeList(SQorWindow& window, wxWindow* parent)
{
    // The lambdas capture the handle rather than the record, so each event looks the record up
    // again. If the window is gone by then, the lookup yields null and nothing is sent.
    HWND handle = window.m_hWnd;
    long flags = QorBorderStyle(window.m_dwStyle, window.m_dwExStyle);
    // LBS_MULTIPLESEL is tested first, so it wins when both multi-select styles are set.
    if (window.m_dwStyle & LBS_MULTIPLESEL)
        flags |= wxLB_MULTIPLE;
    else if (window.m_dwStyle & LBS_EXTENDEDSEL)
        flags |= wxLB_EXTENDED;
    else
        flags |= wxLB_SINGLE;
    flags |= (window.m_dwStyle & LBS_DISABLENOSCROLL) ? wxLB_ALWAYS_SB : wxLB_NEEDED_SB;
    // The list box is created empty, and items arrive later through LB_ADDSTRING and
    // LB_INSERTSTRING. LBS_NOTIFY is read when each event fires, so a style change made after
    // creation still takes effect.
    auto* list = new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, flags);
    list->Bind(wxEVT_LISTBOX, [handle](wxCommandEvent&) {
        SQorWindow* record = QorWindow(handle);
        if (record && (record->m_dwStyle & LBS_NOTIFY))
            QorNotifyParent(handle, LBN_SELCHANGE);
    });
    list->Bind(wxEVT_LISTBOX_DCLICK, [handle](wxCommandEvent&) {
        SQorWindow* record = QorWindow(handle);
        if (record && (record->m_dwStyle & LBS_NOTIFY))
            QorNotifyParent(handle, LBN_DBLCLK);
    });
    if (window.m_hFont)
        list->SetFont(QorToolkitFontOf(window.m_hFont));
    return list;
}

// Each insert and delete lands in the item list first and is then copied to the native control
// when one exists. Selection and scrolling are answered by the native control alone, so without
// one those messages return LB_ERR or 0.
LRESULT ListProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SListState& state = State(*window);
    CQorItemList& list = state.m_Items;
    auto* control = QorNative<wxListBox>(handle);
    // Casting wParam to int keeps -1 as -1, which the insert and search cases treat as "end" or
    // "from the start".
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // LB_ADDSTRING with LBS_SORT uses a case-insensitive sorted place, and equal texts go
        // after existing ones. For example, with "apple" and "Cherry", adding "banana" lands at 1.
        // LB_INSERTSTRING with -1 or an index past the end appends.
        int at = message == LB_ADDSTRING ? list.AddPosition(text, (window->m_dwStyle & LBS_SORT) != 0)
                                         : (index < 0 || index > list.Count() ? list.Count() : index);
        // The own list is updated before the native control, so both use the same index for the
        // new item.
        list.Insert(at, text);
        if (control)
            control->Insert(wxString::FromUTF8(text.c_str()), static_cast<unsigned>(at));
        return at;
    }
    case LB_DELETESTRING:
        if (!list.Valid(index))
            return LB_ERR;
        list.Erase(index);
        if (control)
            control->Delete(static_cast<unsigned>(index));
        // On success this returns the number of items left.
        return list.Count();
    case LB_RESETCONTENT:
        list.Clear();
        if (control)
            control->Clear();
        return 0;
    case LB_GETCOUNT:
        return list.Count();
    case LB_GETCURSEL:
        if (!control)
            return LB_ERR;
        // In either multi-select mode, this answers with the first entry that GetSelections
        // returns.
        if (Multiple(*window)) {
            wxArrayInt selected;
            control->GetSelections(selected);
            return selected.empty() ? LB_ERR : selected[0];
        }
        return control->GetSelection() == wxNOT_FOUND ? LB_ERR : control->GetSelection();
    case LB_SETCURSEL:
        if (!control || Multiple(*window))
            return LB_ERR;
        // An out-of-range index such as -1 clears the selection but still reports LB_ERR.
        if (!list.Valid(index)) {
            control->SetSelection(wxNOT_FOUND);
            return LB_ERR;
        }
        control->SetSelection(index);
        return index;
    case LB_SETSEL: {
        if (!control || !Multiple(*window))
            return LB_ERR;
        // lParam names the item and wParam says select (nonzero) or deselect. An item of -1
        // applies to every item.
        int which = static_cast<int>(lParam);
        if (which == -1) {
            for (int i = 0; i < list.Count(); ++i)
                wParam ? control->SetSelection(i) : control->Deselect(i);
            return 0;
        }
        if (!list.Valid(which))
            return LB_ERR;
        wParam ? control->SetSelection(which) : control->Deselect(which);
        return 0;
    }
    case LB_GETSEL:
        // Returns 1 when selected, 0 for a valid but unselected item (also when there is no
        // control), and LB_ERR for an invalid index.
        return control && list.Valid(index) && control->IsSelected(index) ? 1 : (list.Valid(index) ? 0 : LB_ERR);
    case LB_GETSELCOUNT: {
        if (!control || !Multiple(*window))
            return LB_ERR;
        wxArrayInt selected;
        return control->GetSelections(selected);
    }
    case LB_GETSELITEMS: {
        if (!control || !Multiple(*window) || !lParam)
            return LB_ERR;
        wxArrayInt selected;
        control->GetSelections(selected);
        // wParam is the room in the caller's int buffer. For example, with 5 selected and wParam
        // 3, three indices are written and 3 is returned.
        int count = std::min(static_cast<int>(selected.size()), index);
        for (int i = 0; i < count; ++i)
            reinterpret_cast<int*>(lParam)[i] = selected[static_cast<size_t>(i)];
        return count;
    }
    case LB_GETTEXT:
        if (!list.Valid(index) || !lParam)
            return LB_ERR;
        // The caller's buffer must hold LB_GETTEXTLEN's result plus the terminator. The return
        // value is the length without the terminator.
        std::strcpy(reinterpret_cast<char*>(lParam), list.At(index).m_sText.c_str());
        return static_cast<LRESULT>(list.At(index).m_sText.size());
    case LB_GETTEXTLEN:
        return list.Valid(index) ? static_cast<LRESULT>(list.At(index).m_sText.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        // The search starts after wParam and wraps around. For example, with 4 items and start 2,
        // the order is 3, 0, 1, 2. A start of -1 or out of range begins at item 0.
        return list.Find(index, lParam ? reinterpret_cast<const char*>(lParam) : "", message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        // This is a prefix search. The match is selected only in single-selection mode, but its
        // index is returned either way.
        int found = list.Find(index, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
        if (found >= 0 && control && !Multiple(*window))
            control->SetSelection(found);
        return found;
    }
    case LB_GETITEMDATA:
        return list.Valid(index) ? static_cast<LRESULT>(list.At(index).m_Data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!list.Valid(index))
            return LB_ERR;
        list.At(index).m_Data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_SETTOPINDEX:
        if (!control || !list.Valid(index))
            return LB_ERR;
        control->SetFirstItem(index);
        return 0;
    case LB_GETTOPINDEX:
        return control ? control->GetTopItem() : 0;
    case LB_SETITEMHEIGHT:
        // The height is only recorded. It feeds LB_GETITEMHEIGHT and LB_GETITEMRECT and does not
        // change the native rows.
        state.m_nItemHeight = static_cast<int>(lParam);
        return 0;
    case LB_GETITEMHEIGHT:
        return state.m_nItemHeight;
    case LB_GETITEMRECT: {
        if (!list.Valid(index) || !lParam)
            return LB_ERR;
        RECT client;
        GetClientRect(handle, &client);
        // The row rectangle is derived from the top item and the stored height. For example, index
        // 5 with top 2 and height 16 gives top 48 and bottom 64, across the full client width.
        int top = (index - (control ? control->GetTopItem() : 0)) * state.m_nItemHeight;
        *reinterpret_cast<RECT*>(lParam) = RECT{0, top, client.right, top + state.m_nItemHeight};
        return 0;
    }
    case WM_SETFONT:
        // Default handling runs first, then a non-null font is passed on to the native control.
        DefWindowProcA(handle, message, wParam, lParam);
        if (control && wParam)
            control->SetFont(QorToolkitFontOf(reinterpret_cast<HFONT>(wParam)));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        if (window->m_dwStyle & LBS_NOTIFY)
            QorNotifyParent(handle, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (window->m_dwStyle & LBS_NOTIFY)
            QorNotifyParent(handle, LBN_KILLFOCUS);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterListBoxClass()
{
    // The class gets double-click messages, a window-colour background, and MakeList as the
    // builder of its native control.
    QorAddBuiltInClass("LISTBOX", ListProc, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW), MakeList);
}
