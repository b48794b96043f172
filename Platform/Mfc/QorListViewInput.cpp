// The list view's input: clicks and Shift or Ctrl selections, dragging,
// keys, the wheel, its own scroll bars, focus, and label editing in an edit
// control over the item.
#include "QorListView.h"

#include "QorGdi.h"
#include "QorKeyState.h"
#include "QorSystemMetrics.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Timer id for delayed label editing. Button-up on the label of an item that was already selected
// and focused starts it. A later button-down or double click kills it, and when WM_TIMER fires it
// begins editing the focused item.
const UINT_PTR g_uEditTimer = 0x51A7;

// m_nCode stays -1 when the point is on no shown bar, or on the track when QorListThumbRect gives
// no thumb. ButtonDown then treats the press as a click in the list.
struct SBarPart {
    bool m_bVertical = false;
    int m_nCode = -1; // SB_ code, SB_THUMBTRACK for the thumb
};

// Returns null when the handle has no SQorWindow, so callers test the pointer before using it.
SQorListView* StateOf(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window ? &QorListViewState(*window) : nullptr;
}

// Linear scan that returns the first item with LVIS_FOCUSED, or -1 when none is focused or the
// list is empty.
int Focused(const SQorListView& state)
{
    for (size_t n = 0; n < state.m_Items.size(); ++n)
        if (state.m_Items[n].m_uState & LVIS_FOCUSED)
            return static_cast<int>(n);
    return -1;
}

// Half-open test: the right and bottom edges are outside, as with RECT everywhere else.
bool Inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Which part of a drawn scroll bar the point is on.
SBarPart BarPart(HWND handle, SQorWindow& window, SQorListView& state, int x, int y)
{
    SBarPart part;
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    // The vertical bar is tested first, and a bar counts only when the layout says it is shown.
    for (bool vertical : {true, false}) {
        const RECT& bar = vertical ? layout.m_VerticalBar : layout.m_HorizontalBar;
        if (!(vertical ? layout.m_bVertical : layout.m_bHorizontal) || !Inside(bar, x, y))
            continue;
        part.m_bVertical = vertical;
        int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
        int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
        // Each arrow is as long as the bar is thick, but at most half the bar, so the two arrows
        // never overlap. For example, a bar 16 thick and 20 long gets arrows of 10.
        int arrow = std::min(thick, length / 2);
        int along = vertical ? y - bar.top : x - bar.left;
        if (along < arrow)
            part.m_nCode = SB_LINEUP;
        else if (along >= length - arrow)
            part.m_nCode = SB_LINEDOWN;
        else {
            RECT thumb;
            // Vertical scrolling is measured in rows (item count, rows per page); horizontal
            // scrolling is measured in pixels (total width, content width).
            int total = vertical ? static_cast<int>(state.m_Items.size()) : layout.m_nTotalWidth;
            int page = vertical ? layout.m_nPerPage : layout.m_Content.right - layout.m_Content.left;
            int position = vertical ? state.m_nTop : state.m_nScrollX;
            if (QorListThumbRect(bar, vertical, position, page, total, thumb)) {
                int start = vertical ? thumb.top : thumb.left;
                int end = vertical ? thumb.bottom : thumb.right;
                int at = vertical ? y : x;
                // Track before the thumb pages up, track after it pages down, and the thumb itself
                // starts a drag.
                part.m_nCode = at < start ? SB_PAGEUP : at >= end ? SB_PAGEDOWN : SB_THUMBTRACK;
            }
        }
        // Returns at the first shown bar that holds the point; the other bar is not tested.
        return part;
    }
    return part;
}

// The scroll position for a pointer at x or y while the thumb is dragged.
int ThumbPosition(HWND handle, SQorWindow& window, SQorListView& state, bool vertical, int at)
{
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    const RECT& bar = vertical ? layout.m_VerticalBar : layout.m_HorizontalBar;
    int total = vertical ? static_cast<int>(state.m_Items.size()) : layout.m_nTotalWidth;
    int page = vertical ? layout.m_nPerPage : layout.m_Content.right - layout.m_Content.left;
    RECT thumb;
    // The thumb is laid out at position 0 because only its size is needed here.
    if (!QorListThumbRect(bar, vertical, 0, page, total, thumb))
        return 0;
    int size = vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left;
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int arrow = std::min(thick, length / 2);
    // Track is the distance the thumb's leading edge can travel between the two arrows.
    int track = length - 2 * arrow - size;
    // Subtracting the grab offset from ButtonDown keeps the thumb from jumping under the pointer.
    // The offset is measured from the end of the first arrow.
    int offset = at - state.m_nThumbGrab - ((vertical ? bar.top : bar.left) + arrow);
    if (track <= 0)
        return 0;
    // Maps 0..track linearly onto 0..total-page, with a 64-bit product. For example, track 100,
    // total 500, page 20 and offset 50 give 50*480/100 = 240. A pointer past either end is clamped
    // first.
    return static_cast<int>(static_cast<long long>(std::clamp(offset, 0, track)) * (total - page) / track);
}

// WPARAM holds only 16 bits of position, so the value is clamped to 0..0xFFFF. During a thumb
// drag, Scroll reads the full value from m_nPressItem instead.
void SendScroll(HWND handle, bool vertical, int code, int position)
{
    SendMessageA(handle, vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(std::clamp(position, 0, 0xFFFF))), 0);
}

// Builds NMITEMACTIVATE from a hit test at the point. The subitem is reported only when an item
// was hit. Key flags come from the mouse key bits, plus Alt read from GetKeyState. lParam is the
// item's m_Param when the index is in range.
void ClickNotify(HWND handle, UINT code, int x, int y, WPARAM keys)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SQorListView& state = QorListViewState(*window);
    LVHITTESTINFO test{};
    test.pt = POINT{x, y};
    QorListHitTest(handle, *window, state, test, true);
    NMITEMACTIVATE info{};
    info.iItem = test.iItem;
    info.iSubItem = test.iItem >= 0 ? test.iSubItem : 0;
    info.ptAction = test.pt;
    info.uKeyFlags = ((keys & MK_CONTROL) ? LVKF_CONTROL : 0u) | ((keys & MK_SHIFT) ? LVKF_SHIFT : 0u) |
                     (GetKeyState(VK_MENU) < 0 ? LVKF_ALT : 0u);
    if (test.iItem >= 0 && test.iItem < static_cast<int>(state.m_Items.size()))
        info.lParam = state.m_Items[static_cast<size_t>(test.iItem)].m_Param;
    QorSendNotify(handle, code, &info.hdr);
}

// Selects the items from the mark to the item (only those) and focuses it.
void SelectRange(HWND handle, int item)
{
    // With no mark set, the clicked item becomes its own anchor, so only it ends up selected.
    SQorListView* state = StateOf(handle);
    if (!state)
        return;
    int mark = state->m_nMark >= 0 ? state->m_nMark : item;
    int low = std::min(mark, item), high = std::max(mark, item);
    int count = static_cast<int>(state->m_Items.size());
    // Every item is visited, so selections outside the range are cleared. For example, mark 3 and
    // item 7 leave exactly 3..7 selected.
    for (int at = 0; at < count; ++at)
        QorListSetItemState(handle, at, (at >= low && at <= high) ? LVIS_SELECTED : 0u, LVIS_SELECTED);
    QorListSetItemState(handle, item, LVIS_FOCUSED, LVIS_FOCUSED);
    // The state is looked up again after the state changes and the mark is written back. Later
    // Shift moves then extend from the same anchor.
    if ((state = StateOf(handle)) != nullptr)
        state->m_nMark = mark;
}

void ToggleCheck(HWND handle, int item)
{
    SQorListView* state = StateOf(handle);
    if (!state || item < 0 || item >= static_cast<int>(state->m_Items.size()))
        return;
    // The state image index sits in bits 12 and up of the state. Index 2 becomes 1, and any other
    // index, 0 included, becomes 2.
    UINT image = (state->m_Items[static_cast<size_t>(item)].m_uState & LVIS_STATEIMAGEMASK) >> 12;
    QorListSetItemState(handle, item, (image == 2 ? 1u : 2u) << 12, LVIS_STATEIMAGEMASK);
}

void ButtonDown(HWND handle, UINT message, WPARAM keys, int x, int y)
{
    // The list takes focus before anything else, so keys go to it after the click.
    if (GetFocus() != handle)
        SetFocus(handle);
    SQorListView* live = StateOf(handle);
    if (!live)
        return;
    // An open label edit is ended keeping its text. The state is looked up again afterwards rather
    // than reusing the old pointer.
    if (live->m_hEdit)
        QorListEndEdit(handle, true);
    if ((live = StateOf(handle)) == nullptr)
        return;
    // Any new press cancels a pending delayed edit.
    KillTimer(handle, g_uEditTimer);
    SQorWindow* record = QorWindow(handle);
    SBarPart part = BarPart(handle, *record, *live, x, y);
    // A right press on a scroll bar is not a scroll action; it falls through to the item hit test.
    if (part.m_nCode >= 0 && message != WM_RBUTTONDOWN) {
        if (part.m_nCode == SB_THUMBTRACK) {
            SQorListLayout layout = QorListViewLayout(handle, *record, *live);
            const RECT& bar = part.m_bVertical ? layout.m_VerticalBar : layout.m_HorizontalBar;
            RECT thumb;
            int total = part.m_bVertical ? static_cast<int>(live->m_Items.size()) : layout.m_nTotalWidth;
            int page = part.m_bVertical ? layout.m_nPerPage : layout.m_Content.right - layout.m_Content.left;
            QorListThumbRect(bar, part.m_bVertical, part.m_bVertical ? live->m_nTop : live->m_nScrollX, page, total,
                             thumb);
            // Stores how far into the thumb the pointer grabbed it; ThumbPosition subtracts this
            // while dragging.
            live->m_nThumbGrab = part.m_bVertical ? y - thumb.top : x - thumb.left;
            live->m_ePress = part.m_bVertical ? EQorListPress::VerticalThumb : EQorListPress::HorizontalThumb;
            SetCapture(handle);
            return;
        }
        live->m_ePress = part.m_bVertical ? EQorListPress::VerticalBar : EQorListPress::HorizontalBar;
        // Arrows and track scroll once on the press; the position argument is ignored for these
        // codes. Capture makes sure the button-up arrives here to send SB_ENDSCROLL.
        SendScroll(handle, part.m_bVertical, part.m_nCode, 0);
        SetCapture(handle);
        return;
    }
    LVHITTESTINFO test{};
    test.pt = POINT{x, y};
    int item = QorListHitTest(handle, *record, *live, test, false);
    bool single = (record->m_dwStyle & LVS_SINGLESEL) != 0;
    live->m_bEditOnRelease = false;
    // A left click on the check box toggles it and returns without changing selection or recording
    // a press.
    if (item >= 0 && test.flags == LVHT_ONITEMSTATEICON && (live->m_dwExStyle & LVS_EX_CHECKBOXES) &&
        message == WM_LBUTTONDOWN) {
        ToggleCheck(handle, item);
        return;
    }
    // A click on empty space clears the selection unless Ctrl or Shift is held. It records an
    // Empty press so button-up still sends NM_CLICK.
    if (item < 0) {
        if (!(keys & (MK_CONTROL | MK_SHIFT)))
            QorListSelectOnly(handle, -1);
        if ((live = StateOf(handle)) != nullptr) {
            live->m_ePress = EQorListPress::Empty;
            live->m_nPressItem = -1;
        }
        return;
    }
    // selected and focused are read before the click changes them; the label edit test below
    // depends on the old values.
    const SQorListItem& entry = live->m_Items[static_cast<size_t>(item)];
    bool selected = (entry.m_uState & LVIS_SELECTED) != 0;
    bool focused = (entry.m_uState & LVIS_FOCUSED) != 0;
    // A right click keeps an existing multi-selection when the clicked item is already part of it.
    if (message == WM_RBUTTONDOWN) {
        if (!selected)
            QorListSelectOnly(handle, item);
    } else if ((keys & MK_CONTROL) && !single) {
        // Ctrl toggles only this item's selection, moves focus to it, and makes it the Shift
        // anchor.
        QorListSetItemState(handle, item, (selected ? 0u : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if ((live = StateOf(handle)) != nullptr)
            live->m_nMark = item;
    } else if ((keys & MK_SHIFT) && !single) {
        SelectRange(handle, item);
    } else {
        // Only a plain left click on the label of an item that was already selected and focused
        // arms editing. So the first click selects, and a later single click edits.
        bool editable = (record->m_dwStyle & LVS_EDITLABELS) && selected && focused &&
                        test.flags == LVHT_ONITEMLABEL && message == WM_LBUTTONDOWN;
        QorListSelectOnly(handle, item);
        if ((live = StateOf(handle)) != nullptr)
            live->m_bEditOnRelease = editable;
    }
    if ((live = StateOf(handle)) == nullptr)
        return;
    // Records the press for drag detection in WM_MOUSEMOVE and for the button-up handling.
    live->m_ePress = EQorListPress::Item;
    live->m_nPressItem = item;
    live->m_PressPoint = POINT{x, y};
    live->m_bDragged = false;
    QorListEnsureVisible(handle, item, true);
    SetCapture(handle);
}

void KeyDown(HWND handle, WPARAM key)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    NMLVKEYDOWN info{};
    info.wVKey = static_cast<WORD>(key);
    // LVN_KEYDOWN goes out before any handling, and its result is not consulted. The window is
    // looked up again afterwards.
    QorSendNotify(handle, LVN_KEYDOWN, &info.hdr);
    if ((window = QorWindow(handle)) == nullptr)
        return;
    SQorListView& state = QorListViewState(*window);
    int count = static_cast<int>(state.m_Items.size());
    int focus = Focused(state);
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    bool single = (window->m_dwStyle & LVS_SINGLESEL) != 0;
    int perPage = std::max(1, QorListViewLayout(handle, *window, state).m_nPerPage);
    // -2 marks "no target"; keys that do not move focus return from inside the switch.
    int target = -2;
    switch (key) {
    case VK_UP: target = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: target = focus < 0 ? 0 : focus + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    // Page Up moves to the top visible row, or a page less one above it when focus is already
    // there. For example, top 20, 10 rows per page and focus 20 give 11.
    case VK_PRIOR: target = focus < 0 ? 0 : (focus == state.m_nTop ? focus - perPage + 1 : state.m_nTop); break;
    case VK_NEXT: {
        int bottom = state.m_nTop + perPage - 1;
        // Page Down mirrors Page Up. For example, top 20 and 10 rows per page give a bottom row of
        // 29; focus already at 29 moves to 38.
        target = focus < 0 ? 0 : (focus == bottom ? focus + perPage - 1 : bottom);
        break;
    }
    // Left and Right scroll 10 pixels horizontally without moving focus.
    case VK_LEFT:
        QorListScrollPixels(handle, -10);
        return;
    case VK_RIGHT:
        QorListScrollPixels(handle, 10);
        return;
    case VK_SPACE:
        if (focus < 0)
            return;
        // With check boxes, Space toggles the check. Otherwise Ctrl+Space toggles selection in a
        // multi-select list, and plain Space selects the focused item while leaving other
        // selections alone.
        if (state.m_dwExStyle & LVS_EX_CHECKBOXES)
            ToggleCheck(handle, focus);
        else if (control && !single)
            QorListSetItemState(handle, focus, (state.m_Items[static_cast<size_t>(focus)].m_uState & LVIS_SELECTED) ? 0u : LVIS_SELECTED, LVIS_SELECTED);
        else
            QorListSetItemState(handle, focus, LVIS_SELECTED, LVIS_SELECTED);
        return;
    case VK_F2:
        if (focus >= 0 && (window->m_dwStyle & LVS_EDITLABELS))
            QorListBeginEdit(handle, focus);
        return;
    case VK_RETURN: {
        QorSendNotify(handle, NM_RETURN);
        if (focus >= 0) {
            NMITEMACTIVATE activate{};
            activate.iItem = focus;
            QorSendNotify(handle, LVN_ITEMACTIVATE, &activate.hdr);
        }
        return;
    }
    // Ctrl+A selects every item unless single-select is set. Typed letters are handled by WM_CHAR
    // instead.
    case 'A':
        if (control && !single)
            for (int at = 0; at < count; ++at)
                QorListSetItemState(handle, at, LVIS_SELECTED, LVIS_SELECTED);
        return;
    default:
        return;
    }
    if (count == 0)
        return;
    // Clamping keeps moves inside the list. For example, Up at item 0 gives -1, clamped to 0; End
    // in a list of 5 gives 4.
    target = std::clamp(target, 0, count - 1);
    // Shift extends from the anchor, Ctrl moves only the focus, and otherwise the target becomes
    // the sole selection.
    if (shift && !single)
        SelectRange(handle, target);
    else if (control)
        QorListSetItemState(handle, target, LVIS_FOCUSED, LVIS_FOCUSED);
    else
        QorListSelectOnly(handle, target);
    QorListEnsureVisible(handle, target, false);
}

void Scroll(HWND handle, bool vertical, WPARAM wParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SQorListView& state = QorListViewState(*window);
    SQorListLayout layout = QorListViewLayout(handle, *window, state);
    int code = LOWORD(wParam);
    // A page is rows per page vertically or the content width in pixels horizontally, and at least
    // 1.
    int page = vertical ? std::max(1, layout.m_nPerPage) : std::max(1, static_cast<int>(layout.m_Content.right - layout.m_Content.left));
    int line = vertical ? 1 : 10;
    // A reference into the state, so each case below changes m_nTop or m_nScrollX directly.
    int& position = vertical ? state.m_nTop : state.m_nScrollX;
    switch (code) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    // SB_BOTTOM sets the position past the end and relies on QorListViewClampScroll to pull it
    // back.
    case SB_BOTTOM: position = vertical ? static_cast<int>(state.m_Items.size()) : layout.m_nTotalWidth; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The dragged thumb's own position, which may pass 16 bits.
        bool dragging = state.m_ePress == (vertical ? EQorListPress::VerticalThumb : EQorListPress::HorizontalThumb);
        position = dragging ? state.m_nPressItem : HIWORD(wParam);
        break;
    }
    default:
        return;
    }
    // Every case is clamped into range before the whole client area is marked for repaint.
    QorListViewClampScroll(handle, *window, state);
    InvalidateRect(handle, nullptr, FALSE);
}

LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// Maps each subclassed edit window to its previous window procedure. The map is allocated once and
// never deleted, so it outlives static destruction.
std::map<HWND, WNDPROC>& EditProcs()
{
    static auto* procs = new std::map<HWND, WNDPROC>();
    return *procs;
}

LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = EditProcs().find(edit);
    // A window missing from the map falls back to DefWindowProcA.
    WNDPROC previous = found != EditProcs().end() ? found->second : DefWindowProcA;
    HWND list = GetParent(edit);
    switch (message) {
    case WM_GETDLGCODE:
        // Asks for all keys, so a dialog does not take Enter or Escape away from the edit.
        return DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // Enter keeps the typed text and Escape discards it.
            QorListEndEdit(list, wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        // The WM_CHAR that follows Enter or Escape is swallowed, so the edit control never
        // receives it.
        if (wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The previous procedure handles the focus loss first; then the edit ends, keeping its
        // text.
        LRESULT result = CallWindowProcA(previous, edit, message, wParam, lParam);
        QorListEndEdit(list, true);
        return result;
    }
    case WM_NCDESTROY:
        // The map entry is removed, yet the message still reaches the previous procedure below.
        EditProcs().erase(edit);
        break;
    default:
        break;
    }
    return CallWindowProcA(previous, edit, message, wParam, lParam);
}

} // namespace

HWND QorListBeginEdit(HWND handle, int item)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !(window->m_dwStyle & LVS_EDITLABELS))
        return nullptr;
    // Any edit already open ends keeping its text before a new one starts.
    QorListEndEdit(handle, true);
    SQorListView* state = StateOf(handle);
    if (!state || item < 0 || item >= static_cast<int>(state->m_Items.size()))
        return nullptr;
    if (GetFocus() != handle)
        SetFocus(handle);
    if ((state = StateOf(handle)) == nullptr)
        return nullptr;
    std::string text = QorListItemText(handle, *state, item, 0);
    // A writable, terminated copy of the text for the notification; cchTextMax counts the
    // terminator.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = item;
    info.item.pszText = buffer.data();
    info.item.cchTextMax = static_cast<int>(buffer.size());
    info.item.lParam = state->m_Items[static_cast<size_t>(item)].m_Param;
    // A nonzero answer from the parent cancels the edit.
    if (QorSendNotify(handle, LVN_BEGINLABELEDITA, &info.hdr))
        return nullptr;
    // The window and item range are checked again after the notification, before the item's
    // rectangle is used.
    if ((window = QorWindow(handle)) == nullptr)
        return nullptr;
    state = &QorListViewState(*window);
    if (item >= static_cast<int>(state->m_Items.size()))
        return nullptr;
    QorListEnsureVisible(handle, item, false);
    RECT label;
    QorListItemRect(handle, *window, *state, item, LVIR_LABEL, label);
    // Labels narrower than 50 pixels get a 50-pixel edit box.
    label.right = std::max<int>(label.right, label.left + 50);
    HWND edit = CreateWindowExA(0, "EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                label.left, label.top, label.right - label.left, label.bottom - label.top, handle,
                                nullptr, window->m_hInstance, nullptr);
    if (!edit)
        return nullptr;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(QorControlFont(*window)), FALSE);
    // Subclasses the edit and stores the procedure it replaces, for EditProc to forward to.
    EditProcs()[edit] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    state->m_hEdit = edit;
    state->m_nEditItem = item;
    // Selects all the text, so typing replaces it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

void QorListEndEdit(HWND handle, bool keep)
{
    SQorListView* state = StateOf(handle);
    if (!state || !state->m_hEdit)
        return;
    HWND edit = state->m_hEdit;
    int item = state->m_nEditItem;
    // The fields are cleared before anything is sent. A nested call, such as from the edit's
    // WM_KILLFOCUS, then finds no edit and returns at once.
    state->m_hEdit = nullptr;
    state->m_nEditItem = -1;
    char text[1024] = {};
    // The text read back is cut at 1023 characters.
    GetWindowTextA(edit, text, sizeof(text));
    bool hadFocus = GetFocus() == edit;
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = item;
    // A null pszText tells the parent the edit was cancelled.
    info.item.pszText = keep ? text : nullptr;
    info.item.cchTextMax = sizeof(text);
    if (item >= 0 && item < static_cast<int>(state->m_Items.size()))
        info.item.lParam = state->m_Items[static_cast<size_t>(item)].m_Param;
    // A parent that answers TRUE takes the new text.
    LRESULT accept = QorSendNotify(handle, LVN_ENDLABELEDITA, &info.hdr);
    // The text is stored only when it was kept and the parent accepted it, and the item still
    // exists.
    if (keep && accept && (state = StateOf(handle)) != nullptr && item >= 0 &&
        item < static_cast<int>(state->m_Items.size())) {
        LVITEMA change{};
        change.iSubItem = 0;
        change.pszText = text;
        SendMessageA(handle, LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&change));
    }
    // Focus returns to the list before the edit is destroyed, but only if the edit held it.
    if (hadFocus && IsWindow(handle))
        SetFocus(handle);
    DestroyWindow(edit);
}

// handled is set false for messages this function leaves to the caller's default processing.
LRESULT QorListViewInput(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    SQorWindow* window = QorWindow(handle);
    handled = false;
    if (!window)
        return 0;
    SQorListView& state = QorListViewState(*window);
    // Coordinates are unpacked for every message but are meaningful only for mouse messages.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    handled = true;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ButtonDown(handle, message, wParam, x, y);
        return 0;
    case WM_LBUTTONDBLCLK: {
        KillTimer(handle, g_uEditTimer);
        // A double click first runs the same press handling as a single left click.
        ButtonDown(handle, WM_LBUTTONDOWN, wParam, x, y);
        SQorListView* live = StateOf(handle);
        if (!live || live->m_ePress == EQorListPress::VerticalBar || live->m_ePress == EQorListPress::HorizontalBar ||
            live->m_ePress == EQorListPress::VerticalThumb || live->m_ePress == EQorListPress::HorizontalThumb)
            return 0;
        // Cancels the delayed edit the press may just have armed.
        live->m_bEditOnRelease = false;
        // The item is saved before NM_DBLCLK, whose handler could change the state.
        int item = live->m_nPressItem;
        ClickNotify(handle, NM_DBLCLK, x, y, wParam);
        if (item >= 0 && (live = StateOf(handle)) != nullptr) {
            NMITEMACTIVATE activate{};
            activate.iItem = item;
            activate.ptAction = POINT{x, y};
            QorSendNotify(handle, LVN_ITEMACTIVATE, &activate.hdr);
        }
        if ((live = StateOf(handle)) != nullptr)
            live->m_ePress = EQorListPress::None;
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (state.m_ePress == EQorListPress::VerticalThumb || state.m_ePress == EQorListPress::HorizontalThumb) {
            bool vertical = state.m_ePress == EQorListPress::VerticalThumb;
            // During a thumb drag, m_nPressItem holds the dragged position, which Scroll reads
            // back.
            state.m_nPressItem = ThumbPosition(handle, *window, state, vertical, vertical ? y : x);
            SendScroll(handle, vertical, SB_THUMBTRACK, state.m_nPressItem);
            return 0;
        }
        // A drag begins once the left button is held and the pointer has moved more than SM_CXDRAG
        // from the press point on either axis.
        if (state.m_ePress == EQorListPress::Item && !state.m_bDragged && (wParam & MK_LBUTTON) &&
            (std::abs(x - state.m_PressPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(y - state.m_PressPoint.y) > GetSystemMetrics(SM_CXDRAG))) {
            state.m_bDragged = true;
            state.m_bEditOnRelease = false;
            NMLISTVIEW info{};
            info.iItem = state.m_nPressItem;
            info.ptAction = state.m_PressPoint;
            // Capture is released before LVN_BEGINDRAG is sent.
            if (GetCapture() == handle)
                ReleaseCapture();
            QorSendNotify(handle, LVN_BEGINDRAG, &info.hdr);
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        // The press state is copied and reset first, so every path below sees a finished press.
        EQorListPress press = state.m_ePress;
        bool dragged = state.m_bDragged;
        bool edit = state.m_bEditOnRelease;
        int pressItem = state.m_nPressItem;
        state.m_ePress = EQorListPress::None;
        state.m_bEditOnRelease = false;
        if (GetCapture() == handle)
            ReleaseCapture();
        if (press == EQorListPress::VerticalThumb || press == EQorListPress::HorizontalThumb) {
            // A thumb drag ends with its final position and then SB_ENDSCROLL.
            SendScroll(handle, press == EQorListPress::VerticalThumb, SB_THUMBPOSITION, pressItem);
            SendScroll(handle, press == EQorListPress::VerticalThumb, SB_ENDSCROLL, 0);
            return 0;
        }
        if (press == EQorListPress::VerticalBar || press == EQorListPress::HorizontalBar) {
            SendScroll(handle, press == EQorListPress::VerticalBar, SB_ENDSCROLL, 0);
            return 0;
        }
        if (dragged)
            return 0;
        // Right button-up after no drag sends NM_RCLICK.
        if (message == WM_RBUTTONUP) {
            LVHITTESTINFO test{};
            test.pt = POINT{x, y};
            NMITEMACTIVATE info{};
            info.iItem = QorListHitTest(handle, *window, state, test, true);
            info.iSubItem = test.iSubItem;
            info.ptAction = test.pt;
            // A parent that handled the click keeps the context menu away.
            if (QorSendNotify(handle, NM_RCLICK, &info.hdr))
                return 0;
            // Leaving the message unhandled lets default processing run.
            handled = false;
            return 0;
        }
        // NM_CLICK is sent only for presses on an item or on empty space.
        if (press == EQorListPress::Item || press == EQorListPress::Empty)
            ClickNotify(handle, NM_CLICK, x, y, wParam);
        if (edit && IsWindow(handle))
            SetTimer(handle, g_uEditTimer, GetDoubleClickTime(), nullptr);
        return 0;
    }
    case WM_TIMER:
        if (wParam != g_uEditTimer) {
            handled = false;
            return 0;
        }
        KillTimer(handle, g_uEditTimer);
        // Focused may return -1 here, and QorListBeginEdit then returns without editing.
        QorListBeginEdit(handle, Focused(state));
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost to another window ends any press in progress.
        if (reinterpret_cast<HWND>(lParam) != handle)
            state.m_ePress = EQorListPress::None;
        return 0;
    case WM_MOUSEWHEEL:
        // Three rows per wheel notch, with the sign inverted so rolling forward scrolls up. For
        // example, a delta of 120 scrolls by -3.
        QorListScrollRows(handle, -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA);
        return 0;
    case WM_KEYDOWN:
        KeyDown(handle, wParam);
        return 0;
    case WM_CHAR: {
        // Control characters such as Enter or Tab do not search.
        if (wParam < 0x20)
            return 0;
        char prefix[2] = {static_cast<char>(wParam), '\0'};
        LVFINDINFOA find{};
        // Typing one character finds an item whose text starts with it. The search starts after
        // the focused item and wraps around the end.
        find.flags = LVFI_PARTIAL | LVFI_WRAP | LVFI_STRING;
        find.psz = prefix;
        int item = static_cast<int>(SendMessageA(handle, LVM_FINDITEMA, static_cast<WPARAM>(Focused(state)),
                                                  reinterpret_cast<LPARAM>(&find)));
        if (item >= 0) {
            QorListSelectOnly(handle, item);
            QorListEnsureVisible(handle, item, false);
        }
        return 0;
    }
    case WM_SETFOCUS:
        state.m_bFocus = true;
        // The whole client area is repainted, because focus changes how items are drawn.
        InvalidateRect(handle, nullptr, FALSE);
        QorSendNotify(handle, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state.m_bFocus = false;
        InvalidateRect(handle, nullptr, FALSE);
        QorSendNotify(handle, NM_KILLFOCUS);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A nonzero lParam means the message came from a scroll bar control; only the list's own
        // drawn bars, with lParam 0, are handled here.
        if (lParam) {
            handled = false;
            return 0;
        }
        Scroll(handle, message == WM_VSCROLL, wParam);
        return 0;
    default:
        handled = false;
        return 0;
    }
}
