// SysListView32: the list view's items and columns behind the LVM_ calls,
// with the notifications of inserting, deleting and state changes. Report
// view is the one drawn; the other view styles show as a report without a
// header.
#include "QorListView.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Returns null once the window record is gone. Callers call it again after each notification,
// because the parent's handler runs during the send and may change or destroy the list.
SQorListView* StateOf(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window ? &QorListViewState(*window) : nullptr;
}

void Redraw(HWND handle)
{
    // Invalidates without erasing; WM_ERASEBKGND reports the erase as done in any case.
    InvalidateRect(handle, nullptr, FALSE);
}

// Copies at most room-1 characters and always terminates. For example, "Hello" with room 4 gives
// "Hel". A null buffer, a room of zero or less, or the callback sentinel pointer is left
// untouched.
void CopyText(const std::string& text, char* out, int room)
{
    if (!out || room <= 0 || out == LPSTR_TEXTCALLBACKA)
        return;
    size_t count = std::min(text.size(), static_cast<size_t>(room - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

// Grows m_Texts and m_Callback together so they keep the same length. The callback sentinel stores
// an empty text with the callback flag set, and a null text stores an empty text.
void SetText(SQorListItem& item, int subItem, const char* text)
{
    size_t at = static_cast<size_t>(subItem);
    if (item.m_Texts.size() <= at) {
        item.m_Texts.resize(at + 1);
        item.m_Callback.resize(at + 1, false);
    }
    item.m_Callback[at] = text == LPSTR_TEXTCALLBACKA;
    item.m_Texts[at] = text && text != LPSTR_TEXTCALLBACKA ? text : "";
}

// Only iItem and lParam are filled in; iSubItem and the state fields stay zero.
void NotifyItem(HWND handle, UINT code, int item, LPARAM param)
{
    NMLISTVIEW info{};
    info.iItem = item;
    info.lParam = param;
    QorSendNotify(handle, code, &info.hdr);
}

// Items whose index moved keep the selection mark pointing at the same item.
void ShiftMark(SQorListView& state, int at, int delta)
{
    // at is the index inserted or removed, and delta is +1 or -1. For example, with the mark at 3:
    // an insert at 1 moves it to 4, deleting 1 moves it to 2, and deleting 3 clears it to -1.
    if (state.m_nMark >= at)
        state.m_nMark = delta < 0 && state.m_nMark == at ? -1 : state.m_nMark + delta;
}

int InsertItem(HWND handle, SQorWindow& window, SQorListView& state, const LVITEMA& data)
{
    // Only sub-item 0 can create an item. iItem is clamped, so -5 becomes 0 and 99 becomes the
    // item count.
    if (data.iSubItem != 0)
        return -1;
    int count = static_cast<int>(state.m_Items.size());
    int at = std::clamp(data.iItem, 0, count);
    SQorListItem item;
    if (data.mask & LVIF_TEXT)
        SetText(item, 0, data.pszText);
    if (data.mask & LVIF_IMAGE)
        item.m_nImage = data.iImage;
    if (data.mask & LVIF_PARAM)
        item.m_Param = data.lParam;
    if (data.mask & LVIF_INDENT)
        item.m_nIndent = data.iIndent;
    if ((state.m_dwExStyle & LVS_EX_CHECKBOXES))
        item.m_uState = 1u << 12; // unchecked
    if (data.mask & LVIF_STATE)
        item.m_uState = (item.m_uState & ~data.stateMask) | (data.state & data.stateMask);
    DWORD sort = window.m_dwStyle & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    // Sorted placement needs a plain text. Items without text, or with a callback text, keep their
    // clamped position.
    if (sort && !item.m_Texts.empty() && !item.m_Callback[0]) {
        at = 0;
        while (at < count) {
            // Existing items without text compare as "". Ascending stops at the first greater
            // text, so "b" goes between "a" and "c". Descending stops at the first smaller text.
            // In both cases equal texts go after the existing ones.
            int order = _strcmpi(state.m_Items[static_cast<size_t>(at)].m_Texts.empty()
                                     ? ""
                                     : state.m_Items[static_cast<size_t>(at)].m_Texts[0].c_str(),
                                 item.m_Texts[0].c_str());
            if ((sort & LVS_SORTASCENDING) ? order > 0 : order < 0)
                break;
            ++at;
        }
    }
    state.m_Items.insert(state.m_Items.begin() + at, std::move(item));
    // The mark and the open editor's item both move with the items after the insertion point.
    ShiftMark(state, at, 1);
    if (state.m_nEditItem >= at)
        ++state.m_nEditItem;
    Redraw(handle);
    // The notification carries data.lParam as given, whether or not LVIF_PARAM was set.
    NotifyItem(handle, LVN_INSERTITEM, at, data.lParam);
    return at;
}

BOOL DeleteItem(HWND handle, int at)
{
    SQorListView* state = StateOf(handle);
    if (!state || at < 0 || at >= static_cast<int>(state->m_Items.size()))
        return FALSE;
    // An editor open on this item is closed without keeping its text before the item goes away.
    if (state->m_nEditItem == at)
        QorListEndEdit(handle, false);
    NotifyItem(handle, LVN_DELETEITEM, at, state->m_Items[static_cast<size_t>(at)].m_Param);
    // The LVN_DELETEITEM handler may have destroyed the list or removed items, so the state and
    // the index are checked again before erasing.
    if ((state = StateOf(handle)) == nullptr || at >= static_cast<int>(state->m_Items.size()))
        return FALSE;
    state->m_Items.erase(state->m_Items.begin() + at);
    ShiftMark(*state, at, -1);
    if (state->m_nEditItem > at)
        --state->m_nEditItem;
    Redraw(handle);
    return TRUE;
}

BOOL DeleteAll(HWND handle)
{
    SQorListView* state = StateOf(handle);
    if (!state)
        return FALSE;
    // Any open editor is closed without keeping its text.
    QorListEndEdit(handle, false);
    NMLISTVIEW info{};
    info.iItem = -1;
    // A parent that answers TRUE wants no LVN_DELETEITEM for each item.
    bool each = !QorSendNotify(handle, LVN_DELETEALLITEMS, &info.hdr);
    if ((state = StateOf(handle)) == nullptr)
        return FALSE;
    if (each) {
        // The params are copied first, so the loop does not depend on the items while handlers
        // run. Each notification reports the item's position before anything was removed.
        std::vector<LPARAM> params;
        for (const SQorListItem& item : state->m_Items)
            params.push_back(item.m_Param);
        for (size_t n = 0; n < params.size(); ++n)
            NotifyItem(handle, LVN_DELETEITEM, static_cast<int>(n), params[n]);
        if ((state = StateOf(handle)) == nullptr)
            return FALSE;
    }
    state->m_Items.clear();
    state->m_nMark = -1;
    // With no items, the scroll goes back to the first row. m_nScrollX is kept.
    state->m_nTop = 0;
    Redraw(handle);
    return TRUE;
}

BOOL SetItem(HWND handle, SQorListView& state, const LVITEMA& data)
{
    // Any existing item and any non-negative sub-item is accepted. Text and image vectors grow as
    // needed.
    if (data.iItem < 0 || data.iItem >= static_cast<int>(state.m_Items.size()) || data.iSubItem < 0)
        return FALSE;
    SQorListItem& item = state.m_Items[static_cast<size_t>(data.iItem)];
    if (data.mask & LVIF_TEXT)
        SetText(item, data.iSubItem, data.pszText);
    if (data.mask & LVIF_IMAGE) {
        if (data.iSubItem == 0) {
            item.m_nImage = data.iImage;
        } else {
            if (item.m_SubImages.size() <= static_cast<size_t>(data.iSubItem))
                item.m_SubImages.resize(static_cast<size_t>(data.iSubItem) + 1, -1);
            item.m_SubImages[static_cast<size_t>(data.iSubItem)] = data.iImage;
        }
    }
    // Param and indent belong to the whole item, so they are taken only with sub-item 0.
    if (data.iSubItem == 0) {
        if (data.mask & LVIF_PARAM)
            item.m_Param = data.lParam;
        if (data.mask & LVIF_INDENT)
            item.m_nIndent = data.iIndent;
    }
    Redraw(handle);
    // The state goes through QorListSetItemState so that the change notifications fire. A refused
    // change still leaves this returning TRUE.
    if ((data.mask & LVIF_STATE) && data.iSubItem == 0)
        QorListSetItemState(handle, data.iItem, data.state, data.stateMask);
    return TRUE;
}

BOOL GetItem(HWND handle, SQorListView& state, LVITEMA& data)
{
    if (data.iItem < 0 || data.iItem >= static_cast<int>(state.m_Items.size()) || data.iSubItem < 0)
        return FALSE;
    const SQorListItem& item = state.m_Items[static_cast<size_t>(data.iItem)];
    if (data.mask & LVIF_TEXT) {
        size_t at = static_cast<size_t>(data.iSubItem);
        // Callback texts are asked of the parent through QorListItemText. A sub-item with no
        // stored text copies as an empty string.
        if (at < item.m_Callback.size() && item.m_Callback[at])
            CopyText(QorListItemText(handle, state, data.iItem, data.iSubItem), data.pszText, data.cchTextMax);
        else
            CopyText(at < item.m_Texts.size() ? item.m_Texts[at] : std::string(), data.pszText, data.cchTextMax);
    }
    if (data.mask & LVIF_IMAGE)
        data.iImage = data.iSubItem == 0 ? item.m_nImage
                                         : (static_cast<size_t>(data.iSubItem) < item.m_SubImages.size()
                                                ? item.m_SubImages[static_cast<size_t>(data.iSubItem)]
                                                : -1);
    if (data.mask & LVIF_PARAM)
        data.lParam = item.m_Param;
    // Only the bits the caller asks for in stateMask are returned.
    if (data.mask & LVIF_STATE)
        data.state = item.m_uState & data.stateMask;
    if (data.mask & LVIF_INDENT)
        data.iIndent = item.m_nIndent;
    return TRUE;
}

int NextItem(const SQorListView& state, int start, UINT flags)
{
    int count = static_cast<int>(state.m_Items.size());
    // need holds the state bits every match must have. With neither LVNI_SELECTED nor LVNI_FOCUSED
    // it is 0, and the first item in range matches.
    UINT need = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0u) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0u);
    int step = (flags & LVNI_ABOVE) ? -1 : 1;
    if ((flags & (LVNI_TOLEFT | LVNI_TORIGHT)) && !(flags & (LVNI_ABOVE | LVNI_BELOW)))
        return -1; // a report has one column of items
    // A start of -1 begins at the first item, or at the last when going up. Otherwise the search
    // begins next to start. For example, with item 3 selected, start 1 and LVNI_SELECTED, it
    // checks 2 and then 3, and returns 3.
    int at = start < 0 ? (step > 0 ? 0 : count - 1) : start + step;
    for (; at >= 0 && at < count; at += step)
        if ((state.m_Items[static_cast<size_t>(at)].m_uState & need) == need)
            return at;
    return -1;
}

int FindItem(HWND handle, SQorListView& state, int start, const LVFINDINFOA& find)
{
    int count = static_cast<int>(state.m_Items.size());
    if (count == 0)
        return -1;
    // Without LVFI_WRAP the search stops at the last item. For example, with 5 items and start 2,
    // it checks 3 and 4. With LVFI_WRAP it checks 3, 4, 0, 1, 2.
    int first = start < 0 ? 0 : start + 1;
    int steps = (find.flags & LVFI_WRAP) ? count : count - std::min(first, count);
    for (int step = 0; step < steps; ++step) {
        int at = (first + step) % count;
        // LVFI_PARAM takes precedence over every string flag.
        if (find.flags & LVFI_PARAM) {
            if (state.m_Items[static_cast<size_t>(at)].m_Param == find.lParam)
                return at;
            continue;
        }
        if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz)
            continue;
        std::string text = QorListItemText(handle, state, at, 0);
        size_t length = std::strlen(find.psz);
        // LVFI_PARTIAL wins over LVFI_STRING and matches a case-insensitive prefix. Otherwise the
        // whole text must match, ignoring case.
        if (find.flags & LVFI_PARTIAL) {
            if (text.size() >= length && strncasecmp(text.c_str(), find.psz, length) == 0)
                return at;
        } else if (_strcmpi(text.c_str(), find.psz) == 0) {
            return at;
        }
    }
    return -1;
}

int InsertColumn(HWND handle, SQorListView& state, int index, const LVCOLUMNA& data)
{
    int count = static_cast<int>(state.m_Columns.size());
    int at = std::clamp(index, 0, count);
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_WIDTH;
    item.fmt = ((data.mask & LVCF_FMT) ? data.fmt : LVCFMT_LEFT) | HDF_STRING;
    // The first column is always left-aligned, whatever format was asked for.
    if (at == 0)
        item.fmt = (item.fmt & ~LVCFMT_JUSTIFYMASK) | LVCFMT_LEFT;
    item.cxy = (data.mask & LVCF_WIDTH) ? data.cx : 0;
    if (data.mask & LVCF_TEXT) {
        item.mask |= HDI_TEXT;
        item.pszText = data.pszText;
    }
    if (data.mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = data.iOrder;
    }
    if ((data.mask & LVCF_IMAGE)) {
        item.mask |= HDI_IMAGE;
        item.iImage = data.iImage;
    }
    SQorListColumn column;
    // Without LVCF_SUBITEM, the column shows the sub-item equal to its insertion index.
    column.m_nSubItem = (data.mask & LVCF_SUBITEM) ? data.iSubItem : at;
    column.m_nImage = (data.mask & LVCF_IMAGE) ? data.iImage : -1;
    // m_Columns is updated before the header gets the same index, which keeps the two lists
    // parallel.
    state.m_Columns.insert(state.m_Columns.begin() + at, column);
    SendMessageA(state.m_hHeader, HDM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    Redraw(handle);
    return at;
}

BOOL GetColumn(SQorListView& state, int index, LVCOLUMNA& data)
{
    if (index < 0 || index >= static_cast<int>(state.m_Columns.size()))
        return FALSE;
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_WIDTH | HDI_ORDER | HDI_TEXT;
    // Width, format and order always come from the header, and text only when the caller gives a
    // buffer. Sub-item and image come from m_Columns.
    item.pszText = (data.mask & LVCF_TEXT) ? data.pszText : nullptr;
    item.cchTextMax = data.cchTextMax;
    if (!(data.mask & LVCF_TEXT))
        item.mask &= ~HDI_TEXT;
    SendMessageA(state.m_hHeader, HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    if (data.mask & LVCF_FMT)
        data.fmt = item.fmt & ~(HDF_STRING | HDF_OWNERDRAW | HDF_BITMAP);
    if (data.mask & LVCF_WIDTH)
        data.cx = item.cxy;
    if (data.mask & LVCF_SUBITEM)
        data.iSubItem = state.m_Columns[static_cast<size_t>(index)].m_nSubItem;
    if (data.mask & LVCF_IMAGE)
        data.iImage = state.m_Columns[static_cast<size_t>(index)].m_nImage;
    if (data.mask & LVCF_ORDER)
        data.iOrder = item.iOrder;
    return TRUE;
}

BOOL SetColumn(HWND handle, SQorListView& state, int index, const LVCOLUMNA& data)
{
    if (index < 0 || index >= static_cast<int>(state.m_Columns.size()))
        return FALSE;
    HDITEMA item{};
    if (data.mask & LVCF_FMT) {
        item.mask |= HDI_FORMAT;
        item.fmt = data.fmt | HDF_STRING;
    }
    if (data.mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = data.cx;
    }
    if (data.mask & LVCF_TEXT) {
        item.mask |= HDI_TEXT;
        item.pszText = data.pszText;
    }
    if (data.mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = data.iOrder;
    }
    if (data.mask & LVCF_SUBITEM)
        state.m_Columns[static_cast<size_t>(index)].m_nSubItem = data.iSubItem;
    if (data.mask & LVCF_IMAGE)
        state.m_Columns[static_cast<size_t>(index)].m_nImage = data.iImage;
    // Only the fields named in the mask go to the header. With none of them, the header is not
    // asked at all.
    if (item.mask)
        SendMessageA(state.m_hHeader, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    Redraw(handle);
    return TRUE;
}

// The width that shows every text of the column (and the heading, with USEHEADER).
int FittingWidth(HWND handle, SQorWindow& window, SQorListView& state, int column, bool header)
{
    int widest = 0;
    int count = static_cast<int>(state.m_Items.size());
    for (int item = 0; item < count; ++item)
        widest = std::max(widest, QorListStringWidth(handle, window, QorListItemText(handle, state, item, column).c_str()));
    // Column 0 pads by 2 × 2 around image and text; the other columns pad by 2 × 6. For example, a
    // widest text of 80 in column 1 gives 92.
    int pad = column == 0 ? 2 * g_nQorListLabelPad : 2 * g_nQorListCellPad;
    if (column == 0) {
        RECT icon;
        if (count > 0 && QorListItemRect(handle, window, state, 0, LVIR_ICON, icon))
            pad += icon.right - (-state.m_nScrollX + QorListColumnLeft(state, 0));
        else if (state.m_hSmall) {
            int width = 0, height = 0;
            ImageList_GetIconSize(state.m_hSmall, &width, &height);
            pad += width;
        }
    }
    int width = widest + pad;
    // With the heading counted, its width plus the cell padding wins when it is larger.
    if (header) {
        const SQorHeaderItems* items = QorHeaderItemsOf(state.m_hHeader);
        if (items && column < static_cast<int>(items->m_Items.size()))
            width = std::max(width, QorListStringWidth(handle, window,
                                                       items->m_Items[static_cast<size_t>(column)].m_sText.c_str()) +
                                        2 * g_nQorListCellPad);
    }
    return width;
}

BOOL SetColumnWidth(HWND handle, SQorWindow& window, SQorListView& state, int column, int width)
{
    if (column < 0 || column >= static_cast<int>(state.m_Columns.size()))
        return FALSE;
    // LVSCW_AUTOSIZE fits the item texts only. LVSCW_AUTOSIZE_USEHEADER also fits the heading.
    if (width == LVSCW_AUTOSIZE) {
        width = FittingWidth(handle, window, state, column, false);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = FittingWidth(handle, window, state, column, true);
        // The last column shown takes the rest of the width.
        std::vector<int> order = QorListColumnOrder(state);
        if (!order.empty() && order.back() == column) {
            SQorListLayout layout = QorListViewLayout(handle, window, state);
            int left = QorListColumnLeft(state, column);
            // For example, with content 400 wide, a column left of 250 and a fitting width of 100,
            // the last column becomes 150.
            width = std::max(width, static_cast<int>(layout.m_Content.right - layout.m_Content.left) - left);
        }
    }
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    // Negative widths other than the two special values become 0.
    item.cxy = std::max(0, width);
    SendMessageA(state.m_hHeader, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    Redraw(handle);
    return TRUE;
}

void CreateHeader(HWND handle, SQorWindow& window, SQorListView& state)
{
    // LVS_NOSORTHEADER leaves the header without buttons. The header starts at zero size, and
    // QorListViewPlaceHeader then positions it.
    DWORD style = WS_CHILD | HDS_HORZ | ((window.m_dwStyle & LVS_NOSORTHEADER) ? 0u : HDS_BUTTONS);
    if (state.m_dwExStyle & LVS_EX_HEADERDRAGDROP)
        style |= HDS_DRAGDROP;
    state.m_hHeader = CreateWindowExA(0, WC_HEADERA, "", style, 0, 0, 0, 0, handle, nullptr, window.m_hInstance, nullptr);
    if (state.m_hHeader && window.m_hFont)
        SendMessageA(state.m_hHeader, WM_SETFONT, reinterpret_cast<WPARAM>(window.m_hFont), FALSE);
    QorListViewPlaceHeader(handle, window, state);
}

void SetHeaderStyle(SQorListView& state)
{
    if (!state.m_hHeader)
        return;
    LONG_PTR style = GetWindowLongPtrA(state.m_hHeader, GWL_STYLE);
    // Keeps HDS_DRAGDROP in step with LVS_EX_HEADERDRAGDROP after an extended-style change.
    style = (state.m_dwExStyle & LVS_EX_HEADERDRAGDROP) ? (style | HDS_DRAGDROP) : (style & ~LONG_PTR(HDS_DRAGDROP));
    SetWindowLongPtrA(state.m_hHeader, GWL_STYLE, style);
}

LRESULT ListViewProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SQorListView& state = QorListViewState(*window);
    bool handled = false;
    // Input is offered first. Handlers it reaches may destroy the window, so the record is looked
    // up again before anything else.
    LRESULT input = QorListViewInput(handle, message, wParam, lParam, handled);
    if (handled)
        return input;
    if ((window = QorWindow(handle)) == nullptr)
        return 0;
    switch (message) {
    case WM_CREATE:
        CreateHeader(handle, *window, state);
        return 0;
    case WM_DESTROY:
        // DeleteAll's notifications may destroy the record, so the record is looked up once more.
        // Image lists are destroyed only without LVS_SHAREIMAGELISTS, and each slot is nulled
        // either way.
        DeleteAll(handle);
        if ((window = QorWindow(handle)) != nullptr && !(window->m_dwStyle & LVS_SHAREIMAGELISTS)) {
            SQorListView& live = QorListViewState(*window);
            for (HIMAGELIST* list : {&live.m_hNormal, &live.m_hSmall, &live.m_hState}) {
                if (*list)
                    ImageList_Destroy(*list);
                *list = nullptr;
            }
        }
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        // A new size or style moves the header first, then brings the scroll position back in
        // range.
        QorListViewPlaceHeader(handle, *window, state);
        QorListViewClampScroll(handle, *window, state);
        Redraw(handle);
        return 0;
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        if (state.m_hHeader)
            SendMessageA(state.m_hHeader, WM_SETFONT, wParam, lParam);
        QorListViewPlaceHeader(handle, *window, state);
        Redraw(handle);
        return 0;
    case WM_SETREDRAW:
        // Turning redraw off only records the flag. Turning it back on re-places the header and
        // invalidates.
        state.m_bRedraw = wParam != 0;
        if (state.m_bRedraw) {
            QorListViewPlaceHeader(handle, *window, state);
            Redraw(handle);
        }
        return 0;
    case WM_PAINT:
        QorListViewPaint(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, so no separate erase happens before WM_PAINT.
        return 1;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || header->hwndFrom != state.m_hHeader)
            break;
        // The header's changes show in the rows; clicks become LVN_COLUMNCLICK.
        if (header->code == HDN_ITEMCLICKA) {
            NMLISTVIEW info{};
            info.iItem = -1;
            // The header's item index becomes the column in iSubItem, and iItem is -1.
            info.iSubItem = reinterpret_cast<NMHEADERA*>(lParam)->iItem;
            QorSendNotify(handle, LVN_COLUMNCLICK, &info.hdr);
            return 0;
        }
        if (header->code == HDN_DIVIDERDBLCLICKA) {
            // A double-click on a divider auto-sizes that column to its item texts, without the
            // heading.
            SetColumnWidth(handle, *window, state, reinterpret_cast<NMHEADERA*>(lParam)->iItem, LVSCW_AUTOSIZE);
            return 0;
        }
        if (header->code == HDN_ITEMCHANGEDA || header->code == HDN_ENDDRAG || header->code == HDN_ENDTRACKA) {
            // Width and order changes alter the total width, so the horizontal scroll is clamped
            // again.
            QorListViewClampScroll(handle, *window, state);
            Redraw(handle);
        }
        // The list's parent sees the header's notifications as the list's own.
        NMHDR* forwarded = header;
        // The notification reaches the parent as the header sent it. hwndFrom and idFrom are
        // restored afterwards, so the parent's handler cannot leave them changed for the header.
        HWND from = forwarded->hwndFrom;
        UINT_PTR id = forwarded->idFrom;
        LRESULT result = QorSendMessage(window->m_hParent, WM_NOTIFY, wParam, lParam);
        forwarded->hwndFrom = from;
        forwarded->idFrom = id;
        return result;
    }
    case LVM_GETBKCOLOR:
        // CLR_DEFAULT resolves to the system colour. The setters store what they are given,
        // CLR_DEFAULT included.
        return static_cast<LRESULT>(QorResolveColour(state.m_Background, COLOR_WINDOW));
    case LVM_SETBKCOLOR:
        state.m_Background = static_cast<COLORREF>(lParam);
        Redraw(handle);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(QorResolveColour(state.m_Text, COLOR_WINDOWTEXT));
    case LVM_SETTEXTCOLOR:
        state.m_Text = static_cast<COLORREF>(lParam);
        Redraw(handle);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(QorResolveColour(state.m_TextBackground, COLOR_WINDOW));
    case LVM_SETTEXTBKCOLOR:
        state.m_TextBackground = static_cast<COLORREF>(lParam);
        Redraw(handle);
        return TRUE;
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL  ? state.m_hNormal
                                         : wParam == LVSIL_SMALL ? state.m_hSmall
                                         : wParam == LVSIL_STATE ? state.m_hState
                                                                 : nullptr);
    case LVM_SETIMAGELIST: {
        HIMAGELIST* slot = wParam == LVSIL_NORMAL  ? &state.m_hNormal
                           : wParam == LVSIL_SMALL ? &state.m_hSmall
                           : wParam == LVSIL_STATE ? &state.m_hState
                                                   : nullptr;
        // An unknown image-list kind returns 0 and changes nothing. Otherwise the previous list is
        // returned to the caller.
        if (!slot)
            return 0;
        HIMAGELIST previous = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        QorListViewClampScroll(handle, *window, state);
        Redraw(handle);
        return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.m_Items.size());
    case LVM_SETITEMCOUNT:
        // This only reserves capacity; no items are created.
        state.m_Items.reserve(static_cast<size_t>(wParam));
        return TRUE;
    case LVM_GETITEMA:
        return lParam ? GetItem(handle, state, *reinterpret_cast<LVITEMA*>(lParam)) : FALSE;
    case LVM_SETITEMA:
        return lParam ? SetItem(handle, state, *reinterpret_cast<LVITEMA*>(lParam)) : FALSE;
    case LVM_INSERTITEMA:
        return lParam ? InsertItem(handle, *window, state, *reinterpret_cast<LVITEMA*>(lParam)) : -1;
    case LVM_DELETEITEM:
        return DeleteItem(handle, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        return DeleteAll(handle);
    case LVM_GETNEXTITEM:
        return NextItem(state, static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_FINDITEMA:
        return lParam ? FindItem(handle, state, static_cast<int>(wParam), *reinterpret_cast<LVFINDINFOA*>(lParam)) : -1;
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // On input rect->left carries the LVIR_ code, and the result overwrites the rectangle.
        return rect && QorListItemRect(handle, *window, state, static_cast<int>(wParam), rect->left, *rect);
    }
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // On input rect->top carries the sub-item and rect->left the LVIR_ code.
        return rect && QorListSubItemRect(handle, *window, state, static_cast<int>(wParam), rect->top, rect->left, *rect);
    }
    case LVM_GETSTRINGWIDTHA:
        return QorListStringWidth(handle, *window, reinterpret_cast<const char*>(lParam));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* test = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return test ? QorListHitTest(handle, *window, state, *test, message == LVM_SUBITEMHITTEST) : -1;
    }
    case LVM_ENSUREVISIBLE:
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= static_cast<int>(state.m_Items.size()))
            return FALSE;
        QorListEnsureVisible(handle, static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case LVM_SCROLL: {
        SQorListLayout layout = QorListViewLayout(handle, *window, state);
        int dy = static_cast<int>(lParam);
        // dy is in pixels and becomes whole rows, truncated toward zero, with at least one row
        // when nonzero. For example, with 17-pixel rows, 40 gives 2, 5 gives 1 and -5 gives -1.
        int rows = dy / layout.m_nRow;
        if (dy != 0 && rows == 0)
            rows = dy > 0 ? 1 : -1;
        if (rows)
            QorListScrollRows(handle, rows);
        // dx is applied as pixels directly.
        if (static_cast<int>(wParam))
            QorListScrollPixels(handle, static_cast<int>(wParam));
        return TRUE;
    }
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        Redraw(handle);
        return TRUE;
    case LVM_EDITLABELA:
        return reinterpret_cast<LRESULT>(QorListBeginEdit(handle, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(state.m_hEdit);
    case LVM_GETCOLUMNA:
        return lParam ? GetColumn(state, static_cast<int>(wParam), *reinterpret_cast<LVCOLUMNA*>(lParam)) : FALSE;
    case LVM_SETCOLUMNA:
        return lParam ? SetColumn(handle, state, static_cast<int>(wParam), *reinterpret_cast<LVCOLUMNA*>(lParam)) : FALSE;
    case LVM_INSERTCOLUMNA:
        return lParam ? InsertColumn(handle, state, static_cast<int>(wParam), *reinterpret_cast<LVCOLUMNA*>(lParam))
                      : -1;
    case LVM_DELETECOLUMN: {
        int at = static_cast<int>(wParam);
        if (at < 0 || at >= static_cast<int>(state.m_Columns.size()))
            return FALSE;
        // The column is removed from m_Columns and then from the header at the same index, which
        // keeps them parallel.
        state.m_Columns.erase(state.m_Columns.begin() + at);
        SendMessageA(state.m_hHeader, HDM_DELETEITEM, wParam, 0);
        Redraw(handle);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return QorListColumnWidth(state, static_cast<int>(wParam));
    case LVM_SETCOLUMNWIDTH:
        // The low word is read as a signed short, so LVSCW_AUTOSIZE (-1) and
        // LVSCW_AUTOSIZE_USEHEADER (-2) arrive as negative numbers.
        return SetColumnWidth(handle, *window, state, static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(state.m_hHeader);
    case LVM_GETVIEWRECT:
    case LVM_GETORIGIN:
        return FALSE; // no icon arrangement in a report
    case LVM_GETTOPINDEX:
        return state.m_nTop;
    case LVM_GETCOUNTPERPAGE:
        return QorListViewLayout(handle, *window, state).m_nPerPage;
    case LVM_SETITEMSTATE: {
        auto* data = reinterpret_cast<LVITEMA*>(lParam);
        if (!data)
            return FALSE;
        int item = static_cast<int>(wParam);
        // An item of -1 applies the state to every item in turn and returns TRUE even if some
        // changes were refused.
        if (item == -1) {
            for (int at = 0; at < static_cast<int>(state.m_Items.size()); ++at)
                QorListSetItemState(handle, at, data->state, data->stateMask);
            return TRUE;
        }
        if (item < 0 || item >= static_cast<int>(state.m_Items.size()))
            return FALSE;
        return QorListSetItemState(handle, item, data->state, data->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE: {
        int item = static_cast<int>(wParam);
        if (item < 0 || item >= static_cast<int>(state.m_Items.size()))
            return 0;
        return state.m_Items[static_cast<size_t>(item)].m_uState & static_cast<UINT>(lParam);
    }
    case LVM_GETITEMTEXTA: {
        auto* data = reinterpret_cast<LVITEMA*>(lParam);
        int item = static_cast<int>(wParam);
        if (!data || item < 0 || item >= static_cast<int>(state.m_Items.size()))
            return 0;
        std::string text = QorListItemText(handle, state, item, data->iSubItem);
        CopyText(text, data->pszText, data->cchTextMax);
        // The return value is the length actually copied, so a truncated copy reports the shorter
        // length. Without a buffer it is 0.
        return data->pszText && data->cchTextMax > 0 ? static_cast<LRESULT>(std::strlen(data->pszText)) : 0;
    }
    case LVM_SETITEMTEXTA: {
        auto* data = reinterpret_cast<LVITEMA*>(lParam);
        int item = static_cast<int>(wParam);
        if (!data || item < 0 || item >= static_cast<int>(state.m_Items.size()) || data->iSubItem < 0)
            return FALSE;
        SetText(state.m_Items[static_cast<size_t>(item)], data->iSubItem, data->pszText);
        Redraw(handle);
        return TRUE;
    }
    case LVM_SORTITEMS: {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare)
            return FALSE;
        LPARAM sortParam = static_cast<LPARAM>(wParam);
        // The mark follows its item through the sort.
        LPARAM markParam = state.m_nMark >= 0 && state.m_nMark < static_cast<int>(state.m_Items.size())
                               ? state.m_Items[static_cast<size_t>(state.m_nMark)].m_Param
                               : 0;
        // The items are moved out for the sort, so while the caller's compare runs the list holds
        // no items.
        std::vector<SQorListItem> items = std::move(state.m_Items);
        // The mark is tracked by the address of its item in the moved-out vector, which the index
        // sort never moves.
        const SQorListItem* markItem = state.m_nMark >= 0 && state.m_nMark < static_cast<int>(items.size())
                                           ? &items[static_cast<size_t>(state.m_nMark)]
                                           : nullptr;
        std::vector<size_t> order(items.size());
        for (size_t n = 0; n < order.size(); ++n)
            order[n] = n;
        // Only the index array is sorted. It is stable, so items the compare calls equal keep
        // their relative order. The compare receives each item's lParam.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return compare(items[a].m_Param, items[b].m_Param, sortParam) < 0;
        });
        // If the compare destroyed the window, the sorted items are dropped and FALSE is returned.
        if ((window = QorWindow(handle)) == nullptr)
            return FALSE;
        SQorListView& live = QorListViewState(*window);
        live.m_Items.clear();
        live.m_Items.reserve(items.size());
        int mark = -1;
        for (size_t n = 0; n < order.size(); ++n) {
            if (markItem == &items[order[n]])
                mark = static_cast<int>(n);
            live.m_Items.push_back(std::move(items[order[n]]));
        }
        (void)markParam;
        live.m_nMark = mark;
        Redraw(handle);
        return TRUE;
    }
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(state.m_Items.begin(), state.m_Items.end(),
                             [](const SQorListItem& item) { return (item.m_uState & LVIS_SELECTED) != 0; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD previous = state.m_dwExStyle;
        // wParam masks the bits to change, and 0 means all bits. For example, current 0x21 with
        // wParam 0x1 and lParam 0 gives 0x20. The previous value is returned.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        state.m_dwExStyle = (state.m_dwExStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        SetHeaderStyle(state);
        // Turning checkboxes on gives state-image index 1 to every item without a state image.
        // Items that already have one keep it.
        if ((state.m_dwExStyle & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES))
            for (SQorListItem& item : state.m_Items)
                if (!(item.m_uState & LVIS_STATEIMAGEMASK))
                    item.m_uState |= 1u << 12;
        QorListViewClampScroll(handle, *window, state);
        Redraw(handle);
        return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(state.m_dwExStyle);
    case LVM_SETCOLUMNORDERARRAY: {
        LRESULT done = SendMessageA(state.m_hHeader, HDM_SETORDERARRAY, wParam, lParam);
        Redraw(handle);
        return done;
    }
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessageA(state.m_hHeader, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_GETSELECTIONMARK:
        return state.m_nMark;
    case LVM_SETSELECTIONMARK: {
        int previous = state.m_nMark;
        // The new mark is not checked against the item count.
        state.m_nMark = static_cast<int>(lParam);
        return previous;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

bool QorListSetItemState(HWND handle, int item, UINT value, UINT mask)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return false;
    SQorListView* state = &QorListViewState(*window);
    if (item < 0 || item >= static_cast<int>(state->m_Items.size()))
        return false;
    UINT old = state->m_Items[static_cast<size_t>(item)].m_uState;
    // For example, with old set to LVIS_FOCUSED, value LVIS_SELECTED and mask LVIS_SELECTED, next
    // is focused and selected. An unchanged state returns true without any notification.
    UINT next = (old & ~mask) | (value & mask);
    if (next == old)
        return true;
    NMLISTVIEW info{};
    info.iItem = item;
    info.uChanged = LVIF_STATE;
    info.uOldState = old;
    info.uNewState = next;
    info.lParam = state->m_Items[static_cast<size_t>(item)].m_Param;
    // A nonzero answer to LVN_ITEMCHANGING refuses the change, and the item keeps its state.
    if (QorSendNotify(handle, LVN_ITEMCHANGING, &info.hdr))
        return false;
    if ((window = QorWindow(handle)) == nullptr)
        return false;
    state = &QorListViewState(*window);
    if (item >= static_cast<int>(state->m_Items.size()))
        return false;
    // One focused item; in single selection one selected item.
    if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        for (int other = 0; other < static_cast<int>(state->m_Items.size()); ++other)
            if (other != item && (state->m_Items[static_cast<size_t>(other)].m_uState & LVIS_FOCUSED))
                QorListSetItemState(handle, other, 0, LVIS_FOCUSED);
    if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (window->m_dwStyle & LVS_SINGLESEL))
        for (int other = 0; other < static_cast<int>(state->m_Items.size()); ++other)
            if (other != item && (state->m_Items[static_cast<size_t>(other)].m_uState & LVIS_SELECTED))
                QorListSetItemState(handle, other, 0, LVIS_SELECTED);
    // Those nested notifications may have destroyed the list or shrunk it, so the record and the
    // index are checked once more.
    if ((window = QorWindow(handle)) == nullptr)
        return false;
    state = &QorListViewState(*window);
    if (item >= static_cast<int>(state->m_Items.size()))
        return false;
    state->m_Items[static_cast<size_t>(item)].m_uState = next;
    Redraw(handle);
    // LVN_ITEMCHANGED carries the states captured before LVN_ITEMCHANGING was sent.
    QorSendNotify(handle, LVN_ITEMCHANGED, &info.hdr);
    return true;
}

void QorListSelectOnly(HWND handle, int item)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    int count = static_cast<int>(QorListViewState(*window).m_Items.size());
    // Every other item is deselected first, and focus is left alone. An item of -1 only deselects
    // everything and keeps the mark.
    for (int other = 0; other < count; ++other)
        if (other != item)
            QorListSetItemState(handle, other, 0, LVIS_SELECTED);
    if (item >= 0) {
        QorListSetItemState(handle, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if ((window = QorWindow(handle)) != nullptr)
            QorListViewState(*window).m_nMark = item;
    }
}

void QorListEnsureVisible(HWND handle, int item, bool partialOk)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SQorListView& state = QorListViewState(*window);
    SQorListLayout layout = QorListViewLayout(handle, *window, state);
    // perPage is at least 1, so a list too short for one row still scrolls to the item.
    int perPage = std::max(1, layout.m_nPerPage);
    if (item < state.m_nTop)
        state.m_nTop = item;
    else if (item >= state.m_nTop + perPage) {
        // A partly shown last row is enough when allowed.
        int shownHeight = layout.m_Content.bottom - layout.m_Content.top;
        // For example, with top 0, 10 rows per page, 20-pixel rows and 210 pixels shown, item 10
        // starts at 200 and counts as partly shown. Without partialOk, the top becomes 1 so that
        // item 10 is the last whole row.
        bool partlyShown = partialOk && (item - state.m_nTop) * layout.m_nRow < shownHeight;
        if (!partlyShown)
            state.m_nTop = item - perPage + 1;
    }
    QorListViewClampScroll(handle, *window, state);
    Redraw(handle);
}

void QorListScrollRows(HWND handle, int rows)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SQorListView& state = QorListViewState(*window);
    // The new top may go out of range for a moment; QorListViewClampScroll brings it back before
    // the redraw.
    state.m_nTop += rows;
    QorListViewClampScroll(handle, *window, state);
    Redraw(handle);
}

void QorListScrollPixels(HWND handle, int dx)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SQorListView& state = QorListViewState(*window);
    // Like the rows, the pixel offset is only brought into range by the clamp that follows.
    state.m_nScrollX += dx;
    QorListViewClampScroll(handle, *window, state);
    Redraw(handle);
}

void QorRegisterListViewClass()
{
    // No builder function is passed here, unlike LISTBOX; this window paints and handles input
    // itself.
    QorAddBuiltInClass(WC_LISTVIEWA, ListViewProc, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW), nullptr);
}
