// Owner-drawn combo boxes: the selection field and the items of the open
// list are drawn by the parent (WM_DRAWITEM, sized by WM_MEASUREITEM); the
// layer draws the frame and the arrow, opens a list of its own under the
// box, and moves the selection by mouse, wheel and keys, with the CBN_
// notifications of the system's combo boxes.
#include "QorComboState.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorKeyState.h"
#include "QorMfcDC.h"
#include "QorSystemMetrics.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>

namespace {

// The class of the pop-up list, registered by QorRegisterComboListClass and created by OpenList.
const char g_szListClass[] = "QorComboDropList";
const int g_nFrame = 3; // the sunken edge and a gap round the field

bool HasStrings(const SQorWindow& window)
{
    return (window.m_dwStyle & CBS_HASSTRINGS) != 0;
}

bool Variable(const SQorWindow& window)
{
    return (window.m_dwStyle & CBS_OWNERDRAWVARIABLE) != 0;
}

// Variable style reads the per-item height; fixed style and out-of-range items such as -1 use the
// common height; the floor of 1 keeps every height loop advancing.
int ItemHeight(const SComboState& state, const SQorWindow& window, int item)
{
    if (Variable(window) && item >= 0 && item < static_cast<int>(state.m_Heights.size()))
        return std::max(1, state.m_Heights[static_cast<size_t>(item)]);
    return std::max(1, state.m_nItemHeight);
}

// The parent may change the prefilled fallback height; a zero answer keeps the fallback, and item
// -1 asks for the selection field; the parent's handler may destroy the box, so callers look the
// window up again afterwards.
int Measure(SQorWindow& window, int item, ULONG_PTR data, int fallback)
{
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(window.m_nId);
    measure.itemID = static_cast<UINT>(item);
    measure.itemWidth = static_cast<UINT>(window.m_Window.right - window.m_Window.left);
    measure.itemHeight = static_cast<UINT>(fallback);
    measure.itemData = data;
    if (window.m_hParent)
        QorSendMessage(window.m_hParent, WM_MEASUREITEM, window.m_nId, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : fallback;
}

void Notify(HWND combo, UINT code)
{
    QorNotifyParent(combo, code);
}

// An invalid item, such as a selection of -1, is drawn with item data 0, and a disabled box adds
// ODS_DISABLED to the state.
void DrawItem(HWND combo, HDC dc, int item, const RECT& rect, UINT state, UINT action)
{
    SQorWindow* window = QorWindow(combo);
    if (!window || !window->m_hParent)
        return;
    SComboState& combo_state = QorComboState(*window);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(window->m_nId);
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = action;
    draw.itemState = state | (window->m_bEnabled ? 0u : ODS_DISABLED);
    draw.hwndItem = combo;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = combo_state.m_Items.Valid(item) ? combo_state.m_Items.At(item).m_Data : 0;
    QorSendMessage(window->m_hParent, WM_DRAWITEM, window->m_nId, reinterpret_cast<LPARAM>(&draw));
}

// The arrow button is one scroll-bar width wide inside the frame: a client right of 100 with a
// width of 17 gives the span 81 to 98.
RECT ButtonRect(const RECT& client)
{
    int width = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{client.right - g_nFrame + 1 - width, client.top + g_nFrame - 1, client.right - g_nFrame + 1,
                client.bottom - g_nFrame + 1};
}

// Paints background, sunken edge and arrow (pushed while the list is open), then has the parent
// draw the field clipped so it cannot cover the frame or button; the focus look shows only while
// focused with the list closed.
void PaintField(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SComboState& state = QorComboState(window);
    RECT client;
    GetClientRect(handle, &client);
    FillRect(dc, &client, GetSysColorBrush(window.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    RECT button = ButtonRect(client);
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (state.m_hList ? DFCS_PUSHED : 0u) | (window.m_bEnabled ? 0u : DFCS_INACTIVE));
    RECT field{client.left + g_nFrame, client.top + g_nFrame, button.left - 1, client.bottom - g_nFrame};
    UINT itemState = ODS_COMBOBOXEDIT | (state.m_bFocus && !state.m_hList ? (ODS_SELECTED | ODS_FOCUS) : 0u);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, field.left, field.top, field.right, field.bottom);
    DrawItem(handle, dc, state.m_nSelection, field, itemState, ODA_DRAWENTIRE);
    RestoreDC(dc, saved);
    EndPaint(handle, &paint);
}

// Raises the top to the hot item if it is above; then advances the top until the items from top
// through hot fit, e.g. a 50-pixel list with 16-pixel items and hot 4 moves the top from 0 to 2
// (48 pixels).
void ScrollHotIntoView(SQorWindow& window, SComboState& state)
{
    if (!state.m_hList || state.m_nHot < 0)
        return;
    RECT client;
    GetClientRect(state.m_hList, &client);
    if (state.m_nHot < state.m_nTop)
        state.m_nTop = state.m_nHot;
    // Down until the hot item's bottom fits.
    for (;;) {
        int y = 0;
        for (int item = state.m_nTop; item <= state.m_nHot; ++item)
            y += ItemHeight(state, window, item);
        if (y <= client.bottom || state.m_nTop >= state.m_nHot)
            break;
        ++state.m_nTop;
    }
    InvalidateRect(state.m_hList, nullptr, FALSE);
}

// m_hList is cleared before capture is released and the list destroyed, so the WM_CAPTURECHANGED
// that follows finds no match in ListProc and does not close again.
void CloseList(HWND combo, bool accept)
{
    SQorWindow* window = QorWindow(combo);
    if (!window)
        return;
    SComboState& state = QorComboState(*window);
    if (!state.m_hList)
        return;
    HWND list = state.m_hList;
    state.m_hList = nullptr;
    state.m_bDropped = false;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    int hot = state.m_nHot;
    bool changed = accept && hot >= 0 && hot != state.m_nSelection && state.m_Items.Valid(hot);
    if (changed)
        state.m_nSelection = hot;
    InvalidateRect(combo, nullptr, FALSE);
    // Notifications go last, once the state is settled: CBN_SELCHANGE only for an accepted change,
    // then CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP.
    if (changed)
        Notify(combo, CBN_SELCHANGE);
    Notify(combo, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Notify(combo, CBN_CLOSEUP);
}

void OpenList(HWND combo)
{
    SQorWindow* window = QorWindow(combo);
    if (!window)
        return;
    SComboState& state = QorComboState(*window);
    if (state.m_hList)
        return;
    // The parent hears of the drop first and may change the items or destroy the box, hence the
    // fresh lookup.
    Notify(combo, CBN_DROPDOWN);
    if ((window = QorWindow(combo)) == nullptr)
        return;
    SComboState& live = QorComboState(*window);
    RECT box;
    GetWindowRect(combo, &box);
    int items = 0;
    for (int item = 0; item < live.m_Items.Count(); ++item)
        items += ItemHeight(live, *window, item);
    // The list shows all items up to the template height less the box, never under one item, plus
    // 2 for the border: drop height 200, box 24 and ten 16-pixel items give 2 + min(160, 176) =
    // 162.
    int room = std::max(live.m_nDropHeight - (box.bottom - box.top), ItemHeight(live, *window, 0));
    int height = std::max(2 + std::min(items, room), 2 + ItemHeight(live, *window, 0));
    const HWND top = QorTopLevelWindow(combo);
    // The list sits under the box, is owned by the top-level window and is never activated, so
    // focus and keys stay with the box.
    HWND list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, g_szListClass, "",
                                WS_POPUP | WS_BORDER, box.left, box.bottom, box.right - box.left, height, top, nullptr,
                                window->m_hInstance, nullptr);
    if (!list)
        return;
    // ListProc finds its box through this value; creating the list sends messages, so the box is
    // looked up again after.
    SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(combo));
    if ((window = QorWindow(combo)) == nullptr)
        return;
    SComboState& now = QorComboState(*window);
    now.m_hList = list;
    now.m_bDropped = true;
    now.m_nHot = now.m_nSelection;
    now.m_nTop = 0;
    ScrollHotIntoView(*window, now);
    ShowWindow(list, SW_SHOWNOACTIVATE);
    // Capture sends clicks outside the list to ListProc, which closes the list on them.
    SetCapture(list);
    InvalidateRect(combo, nullptr, FALSE);
}

// Moves the selection of a closed box, or the hot item of the open list.
void Step(HWND combo, int to)
{
    SQorWindow* window = QorWindow(combo);
    if (!window)
        return;
    SComboState& state = QorComboState(*window);
    if (state.m_Items.Count() == 0)
        return;
    // Steps past either end stop there; an open list only moves the hot item and notifies nothing
    // until CloseList, while a closed box notifies CBN_SELCHANGE and CBN_SELENDOK at once.
    to = std::clamp(to, 0, state.m_Items.Count() - 1);
    if (state.m_hList) {
        state.m_nHot = to;
        ScrollHotIntoView(*window, state);
        return;
    }
    if (to == state.m_nSelection)
        return;
    state.m_nSelection = to;
    InvalidateRect(combo, nullptr, FALSE);
    Notify(combo, CBN_SELCHANGE);
    Notify(combo, CBN_SELENDOK);
}

// y is in list client coordinates counted from the top item; -1 when it lies below the last item.
int ItemAt(SQorWindow& window, SComboState& state, int y)
{
    int top = 0;
    for (int item = state.m_nTop; item < state.m_Items.Count(); ++item) {
        int height = ItemHeight(state, window, item);
        if (y >= top && y < top + height)
            return item;
        top += height;
    }
    return -1;
}

LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(list, GWLP_USERDATA));
    SQorWindow* window = QorWindow(combo);
    // A destroyed box, or a list no longer its current one, gets default handling only.
    if (!window || QorComboState(*window).m_hList != list)
        return DefWindowProcA(list, message, wParam, lParam);
    SComboState& state = QorComboState(*window);
    RECT client;
    GetClientRect(list, &client);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(list, &paint);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        int top = 0;
        for (int item = state.m_nTop; item < state.m_Items.Count() && top < client.bottom; ++item) {
            int height = ItemHeight(state, *window, item);
            RECT rect{0, top, client.right, top + height};
            DrawItem(combo, dc, item, rect, item == state.m_nHot ? ODS_SELECTED : 0u, ODA_DRAWENTIRE);
            // Drawing runs the parent's handler, which may destroy the box; painting stops then.
            if ((window = QorWindow(combo)) == nullptr)
                break;
            top += height;
        }
        EndPaint(list, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (inside) {
            int item = ItemAt(*window, state, y);
            // Moving below the last item keeps the previous hot item.
            if (item >= 0 && item != state.m_nHot) {
                state.m_nHot = item;
                InvalidateRect(list, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        // The release of the press that opened the list lies on the box.
        if (inside && ItemAt(*window, state, y) >= 0) {
            state.m_nHot = ItemAt(*window, state, y);
            CloseList(combo, true);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!inside) {
            // A press on the box itself closes the list as the box's own press would.
            CloseList(combo, false);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // The wheel scrolls the view one item per message without moving the hot item; the top
        // stays between 0 and the last item.
        int step = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1;
        state.m_nTop = std::clamp(state.m_nTop + step, 0, std::max(0, state.m_Items.Count() - 1));
        InvalidateRect(list, nullptr, FALSE);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing capture to another window closes the list without accepting its hot item.
        if (reinterpret_cast<HWND>(lParam) != list && state.m_hList == list)
            CloseList(combo, false);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        break;
    }
    return DefWindowProcA(list, message, wParam, lParam);
}

void Insert(HWND handle, SQorWindow& window, SComboState& state, int at, LPARAM lParam)
{
    // Without CBS_HASSTRINGS the lParam is the item's data and the text stays empty.
    std::string text = HasStrings(window) && lParam ? reinterpret_cast<const char*>(lParam) : "";
    state.m_Items.Insert(at, text);
    if (!HasStrings(window))
        state.m_Items.At(at).m_Data = static_cast<ULONG_PTR>(lParam);
    // m_Heights is kept parallel to the items, and a selection at or after the insertion point
    // shifts down by one.
    state.m_Heights.insert(state.m_Heights.begin() + std::min<int>(at, static_cast<int>(state.m_Heights.size())),
                           state.m_nItemHeight);
    if (state.m_nSelection >= at)
        ++state.m_nSelection;
    if (Variable(window)) {
        // Variable items are measured after insertion; the parent may destroy the box, so the
        // height is stored through a fresh lookup.
        int height = Measure(window, at, state.m_Items.At(at).m_Data, state.m_nItemHeight);
        if (SQorWindow* live = QorWindow(handle))
            QorComboState(*live).m_Heights[static_cast<size_t>(at)] = height;
    }
}

void Delete(HWND handle, SQorWindow& window, SComboState& state, int at)
{
    // The data is read before the erase so WM_DELETEITEM can carry it; the parent hears only of
    // items without strings.
    ULONG_PTR data = state.m_Items.At(at).m_Data;
    state.m_Items.Erase(at);
    if (at < static_cast<int>(state.m_Heights.size()))
        state.m_Heights.erase(state.m_Heights.begin() + at);
    if (state.m_nSelection == at)
        state.m_nSelection = -1;
    else if (state.m_nSelection > at)
        --state.m_nSelection;
    if (!HasStrings(window) && window.m_hParent) {
        DELETEITEMSTRUCT gone{ODT_COMBOBOX, static_cast<UINT>(window.m_nId), static_cast<UINT>(at), handle, data};
        QorSendMessage(window.m_hParent, WM_DELETEITEM, window.m_nId, reinterpret_cast<LPARAM>(&gone));
    }
}

} // namespace

// Returns true when the message is handled with result set, false to let the caller's default
// handling run; wParam as int keeps -1 as -1.
bool QorOwnerDrawComboProc(HWND handle, SQorWindow& window, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result)
{
    SComboState& state = QorComboState(window);
    CQorItemList& list = state.m_Items;
    const int index = static_cast<int>(wParam);
    result = 0;
    switch (message) {
    case WM_CREATE: {
        // The template's height is the open list's; the box is the field's.
        state.m_nDropHeight = window.m_Window.bottom - window.m_Window.top;
        TEXTMETRICA metrics{};
        HDC dc = GetDC(handle);
        HGDIOBJ old = SelectObject(dc, window.m_hFont ? window.m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(handle, dc);
        // The fallback is the font's text height plus 2; the field is measured as item -1, and a
        // fixed-style box measures item 0 once as the common height.
        int fallback = metrics.tmHeight + 2;
        state.m_nFieldHeight = Measure(window, -1, 0, fallback);
        if (SQorWindow* live = QorWindow(handle)) {
            SComboState& now = QorComboState(*live);
            if (!Variable(*live))
                now.m_nItemHeight = Measure(*live, 0, 0, fallback);
            else
                now.m_nItemHeight = fallback;
            // The box becomes the field plus the frame on each side: a field of 18 gives 24
            // pixels.
            SetWindowPos(handle, nullptr, 0, 0, live->m_Window.right - live->m_Window.left,
                         now.m_nFieldHeight + 2 * g_nFrame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return true;
    }
    case WM_DESTROY:
        CloseList(handle, false);
        if (SQorWindow* live = QorWindow(handle)) {
            SComboState& now = QorComboState(*live);
            // Deleting from the last item down avoids index shifts and sends WM_DELETEITEM for
            // each item.
            while (now.m_Items.Count() > 0)
                Delete(handle, *live, now, now.m_Items.Count() - 1);
        }
        return true;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        std::string text = HasStrings(window) && lParam ? reinterpret_cast<const char*>(lParam) : "";
        bool sorted = (window.m_dwStyle & CBS_SORT) && HasStrings(window);
        // Sorting applies only to CB_ADDSTRING with both CBS_SORT and strings; a CB_INSERTSTRING
        // index of -1 or past the end appends, so index 7 over three items inserts at 3.
        int at = message == CB_ADDSTRING ? list.AddPosition(text, sorted) : (index < 0 || index > list.Count() ? list.Count() : index);
        Insert(handle, window, state, at, lParam);
        InvalidateRect(handle, nullptr, FALSE);
        result = at;
        return true;
    }
    case CB_DELETESTRING:
        if (!list.Valid(index)) {
            result = CB_ERR;
            return true;
        }
        Delete(handle, window, state, index);
        InvalidateRect(handle, nullptr, FALSE);
        if (SQorWindow* live = QorWindow(handle))
            result = QorComboState(*live).m_Items.Count();
        return true;
    case CB_RESETCONTENT:
        CloseList(handle, false);
        while (state.m_Items.Count() > 0)
            Delete(handle, window, state, state.m_Items.Count() - 1);
        state.m_nSelection = -1;
        InvalidateRect(handle, nullptr, FALSE);
        return true;
    case CB_GETCURSEL:
        result = state.m_nSelection;
        return true;
    case CB_SETCURSEL:
        // An invalid index, -1 included, clears the selection and answers CB_ERR.
        state.m_nSelection = list.Valid(index) ? index : -1;
        InvalidateRect(handle, nullptr, FALSE);
        result = list.Valid(index) ? index : CB_ERR;
        return true;
    case CB_SELECTSTRING: {
        if (!HasStrings(window)) {
            result = CB_ERR;
            return true;
        }
        int found = list.Find(index, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
        if (found >= 0) {
            state.m_nSelection = found;
            InvalidateRect(handle, nullptr, FALSE);
        }
        result = found;
        return true;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        if (!HasStrings(window)) {
            // Without strings the search compares the items' data.
            result = CB_ERR;
            int count = list.Count();
            for (int step = 0; step < count; ++step) {
                // The search wraps, starting after wParam: four items and wParam 2 check 3, 0, 1,
                // 2, while -1 checks 0 to 3.
                int at = (index + 1 + step) % std::max(count, 1);
                if (list.At(at).m_Data == static_cast<ULONG_PTR>(lParam)) {
                    result = at;
                    break;
                }
            }
            return true;
        }
        // Boxes with strings leave the string search to the default handling.
        return false;
    case CB_SETITEMHEIGHT:
        // -1 sets the field height and resizes the box; other indexes set one variable item or the
        // common fixed height, with no measuring.
        if (index == -1) {
            state.m_nFieldHeight = static_cast<int>(lParam);
            SetWindowPos(handle, nullptr, 0, 0, window.m_Window.right - window.m_Window.left,
                         state.m_nFieldHeight + 2 * g_nFrame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (Variable(window)) {
            if (!list.Valid(index)) {
                result = CB_ERR;
                return true;
            }
            state.m_Heights[static_cast<size_t>(index)] = static_cast<int>(lParam);
        } else {
            state.m_nItemHeight = static_cast<int>(lParam);
        }
        InvalidateRect(handle, nullptr, FALSE);
        return true;
    case CB_GETITEMHEIGHT:
        result = index == -1 ? state.m_nFieldHeight : ItemHeight(state, window, index);
        return true;
    case CB_SHOWDROPDOWN:
        if (wParam)
            OpenList(handle);
        else
            CloseList(handle, false);
        result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE:
        result = state.m_hList ? TRUE : FALSE;
        return true;
    case CB_GETDROPPEDCONTROLRECT: {
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            GetWindowRect(handle, rect);
            // The rectangle reports the template height, not the open list's actual height.
            rect->bottom = rect->top + state.m_nDropHeight;
        }
        result = TRUE;
        return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // The selected item's text is copied into the window text so the default handling can
        // answer; no selection gives an empty string.
        window.m_sText = list.Valid(state.m_nSelection) ? list.At(state.m_nSelection).m_sText : "";
        result = DefWindowProcA(handle, message, wParam, lParam);
        return true;
    case WM_PAINT:
        PaintField(handle, window);
        return true;
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click focuses the box and toggles the list; focus messages may destroy the box, so it
        // is looked up again.
        if (GetFocus() != handle)
            SetFocus(handle);
        if (SQorWindow* live = QorWindow(handle)) {
            if (QorComboState(*live).m_hList)
                CloseList(handle, false);
            else
                OpenList(handle);
        }
        return true;
    case WM_MOUSEWHEEL:
        // With the list open the wheel is left to the list window.
        if (!state.m_hList)
            Step(handle, state.m_nSelection + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1));
        return true;
    case WM_KEYDOWN: {
        bool open = state.m_hList != nullptr;
        // Keys move the hot item while the list is open and the selection while it is closed; Down
        // with no selection goes to item 0.
        int current = open ? state.m_nHot : state.m_nSelection;
        switch (wParam) {
        case VK_UP:
            if (GetKeyState(VK_MENU) < 0) {
                open ? CloseList(handle, true) : OpenList(handle);
                break;
            }
            Step(handle, current - 1);
            break;
        case VK_DOWN:
            if (GetKeyState(VK_MENU) < 0) {
                open ? CloseList(handle, true) : OpenList(handle);
                break;
            }
            Step(handle, current < 0 ? 0 : current + 1);
            break;
        case VK_HOME:
            Step(handle, 0);
            break;
        case VK_END:
            Step(handle, list.Count() - 1);
            break;
        case VK_F4:
            open ? CloseList(handle, true) : OpenList(handle);
            break;
        case VK_RETURN:
            if (open)
                CloseList(handle, true);
            break;
        case VK_ESCAPE:
            if (open)
                CloseList(handle, false);
            break;
        default:
            break;
        }
        return true;
    }
    case WM_SYSKEYDOWN:
        // Alt+Up and Alt+Down come as system keys: they open or close the list.
        if (wParam != VK_UP && wParam != VK_DOWN)
            return false;
        state.m_hList ? CloseList(handle, true) : OpenList(handle);
        return true;
    case WM_CHAR: {
        // Control characters are swallowed; a printable one finds the next item starting with it,
        // from the current item on.
        if (!HasStrings(window) || wParam < 0x20)
            return true;
        char prefix[2] = {static_cast<char>(wParam), '\0'};
        int found = list.Find(state.m_hList ? state.m_nHot : state.m_nSelection, prefix, false);
        if (found >= 0)
            Step(handle, found);
        return true;
    }
    case WM_GETDLGCODE:
        // While the list is open Enter and Escape are the box's.
        result = DLGC_WANTARROWS | DLGC_WANTCHARS | (state.m_hList ? DLGC_WANTALLKEYS : 0u);
        return true;
    case WM_SETFOCUS:
        state.m_bFocus = true;
        InvalidateRect(handle, nullptr, FALSE);
        Notify(handle, CBN_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        // Losing focus closes the list without accepting its hot item.
        CloseList(handle, false);
        if (SQorWindow* live = QorWindow(handle)) {
            QorComboState(*live).m_bFocus = false;
            InvalidateRect(handle, nullptr, FALSE);
        }
        Notify(handle, CBN_KILLFOCUS);
        return true;
    case WM_ENABLE:
        // Disabling the box closes an open list.
        if (!wParam)
            CloseList(handle, false);
        InvalidateRect(handle, nullptr, FALSE);
        return true;
    default:
        return false;
    }
}

void QorRegisterComboListClass()
{
    // The list window gets CS_DBLCLKS and CS_SAVEBITS, and its background is the window colour
    // that ListProc also fills.
    QorAddBuiltInClass(g_szListClass, ListProc, CS_DBLCLKS | CS_SAVEBITS, GetSysColorBrush(COLOR_WINDOW), nullptr);
}
