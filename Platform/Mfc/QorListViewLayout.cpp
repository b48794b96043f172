// The list view's report layout: header, rows and its own scroll bars; the
// rectangles and hit tests of the LVM_ calls; texts and images by callback.
#include "QorListView.h"

#include "QorGdi.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>

// Looks up the SQorListView held for this window through QorControlStateOf; QorListViewPaint
// starts from it, while the other routines here take the state as a parameter.
SQorListView& QorListViewState(SQorWindow& window)
{
    return QorControlStateOf<SQorListView>(window);
}

int QorListColumnCount(const SQorListView& state)
{
    return static_cast<int>(state.m_Columns.size());
}

// Gives column indices in display order. It uses the header's own order only when that order has
// exactly one entry per column; otherwise it uses the identity order, so three columns and no
// header give {0,1,2}.
std::vector<int> QorListColumnOrder(const SQorListView& state)
{
    const SQorHeaderItems* header = QorHeaderItemsOf(state.m_hHeader);
    if (header && header->m_Order.size() == state.m_Columns.size())
        return header->m_Order;
    std::vector<int> order(state.m_Columns.size());
    for (size_t n = 0; n < order.size(); ++n)
        order[n] = static_cast<int>(n);
    return order;
}

// Widths come from the header's items, not from m_Columns. A missing header or an out-of-range
// column counts as 0 wide, so sums over columns stay valid.
int QorListColumnWidth(const SQorListView& state, int column)
{
    const SQorHeaderItems* header = QorHeaderItemsOf(state.m_hHeader);
    if (!header || column < 0 || column >= static_cast<int>(header->m_Items.size()))
        return 0;
    return header->m_Items[static_cast<size_t>(column)].m_nWidth;
}

// Falls back to LVCFMT_LEFT in the same cases where the width falls back to 0.
int QorListColumnFormat(const SQorListView& state, int column)
{
    const SQorHeaderItems* header = QorHeaderItemsOf(state.m_hHeader);
    if (!header || column < 0 || column >= static_cast<int>(header->m_Items.size()))
        return LVCFMT_LEFT;
    return header->m_Items[static_cast<size_t>(column)].m_nFormat;
}

// Sums the widths of the columns drawn before the given one in display order. With order {2,0,1}
// and widths 50, 80 and 30 for columns 0, 1 and 2, column 0 starts at 30 and column 1 at 80. A
// column missing from the order gets the total width.
int QorListColumnLeft(const SQorListView& state, int column)
{
    int x = 0;
    for (int at : QorListColumnOrder(state)) {
        if (at == column)
            return x;
        x += QorListColumnWidth(state, at);
    }
    return x;
}

namespace {

// The header shows only in report view and only without LVS_NOCOLUMNHEADER.
bool HeaderShown(const SQorWindow& window)
{
    return (window.m_dwStyle & LVS_TYPEMASK) == LVS_REPORT && !(window.m_dwStyle & LVS_NOCOLUMNHEADER);
}

// The row height is the font's tmHeight plus 4. It is raised to one more than the small or state
// image height, and to at least 15 with check boxes. A 13-pixel font gives 17, and a 20-pixel
// small image raises that to 21.
int RowHeight(HWND handle, SQorWindow& window, const SQorListView& state)
{
    HDC dc = GetDC(handle);
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(handle, dc);
    int height = metrics.tmHeight + 4;
    int width = 0, imageHeight = 0;
    if (state.m_hSmall && ImageList_GetIconSize(state.m_hSmall, &width, &imageHeight))
        height = std::max(height, imageHeight + 1);
    if (state.m_hState && ImageList_GetIconSize(state.m_hState, &width, &imageHeight))
        height = std::max(height, imageHeight + 1);
    if (state.m_dwExStyle & LVS_EX_CHECKBOXES)
        height = std::max(height, 15);
    return height;
}

} // namespace

// Splits the client area into header, content and scroll bars, and works out row height, total
// column width and rows per page. Nothing is stored, so each call reflects the current font,
// columns, items and size.
SQorListLayout QorListViewLayout(HWND handle, SQorWindow& window, SQorListView& state)
{
    SQorListLayout layout;
    RECT client;
    GetClientRect(handle, &client);
    // The header height is zero when the style hides the header or no header window exists.
    layout.m_nHeader = HeaderShown(window) && state.m_hHeader ? QorHeaderHeight(state.m_hHeader) : 0;
    // The floor of 1 keeps the later divisions by m_nRow from dividing by zero.
    layout.m_nRow = std::max(1, RowHeight(handle, window, state));
    for (int column = 0; column < QorListColumnCount(state); ++column)
        layout.m_nTotalWidth += QorListColumnWidth(state, column);
    const int rows = static_cast<int>(state.m_Items.size());
    // With LVS_NOSCROLL the loop is skipped, so width and height stay the whole client area below
    // the header.
    const bool scrolling = !(window.m_dwStyle & LVS_NOSCROLL);
    int width = client.right, height = client.bottom - layout.m_nHeader;
    // Each bar takes room from the other direction, so decide twice.
    for (int pass = 0; pass < 2 && scrolling; ++pass) {
        // Pass one tests against the full area. Pass two tests against the area reduced by any bar
        // found in pass one. Sizes only shrink, so a bar never switches off again. Two passes
        // therefore settle it: if columns overflow first, the horizontal bar takes height, and
        // pass two may then add the vertical bar.
        layout.m_bVertical = rows * layout.m_nRow > height;
        layout.m_bHorizontal = layout.m_nTotalWidth > width;
        width = client.right - (layout.m_bVertical ? g_nQorListBar : 0);
        height = client.bottom - layout.m_nHeader - (layout.m_bHorizontal ? g_nQorListBar : 0);
    }
    // Both sizes are clamped so a client smaller than the header or the bars yields an empty
    // content rect rather than an inverted one.
    layout.m_Content = RECT{0, layout.m_nHeader, std::max(0, width), std::max<int>(layout.m_nHeader, layout.m_nHeader + height)};
    // Counts only whole rows, so a height of 100 with 17-pixel rows gives 5.
    layout.m_nPerPage = std::max(0, height / layout.m_nRow);
    if (layout.m_bVertical)
        layout.m_VerticalBar = RECT{width, layout.m_nHeader, client.right, layout.m_Content.bottom};
    if (layout.m_bHorizontal)
        layout.m_HorizontalBar = RECT{0, layout.m_Content.bottom, width, client.bottom};
    return layout;
}

// Stretches the header across the full client width at the layout's header height, or hides it
// when the style drops the header. It then reapplies the horizontal scroll offset so the header
// columns line up with the rows.
void QorListViewPlaceHeader(HWND handle, SQorWindow& window, SQorListView& state)
{
    if (!state.m_hHeader)
        return;
    RECT client;
    GetClientRect(handle, &client);
    if (!HeaderShown(window)) {
        ShowWindow(state.m_hHeader, SW_HIDE);
        return;
    }
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    SetWindowPos(state.m_hHeader, nullptr, 0, 0, client.right, layout.m_nHeader, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(state.m_hHeader, SW_SHOWNA);
    QorSetHeaderOffset(state.m_hHeader, state.m_nScrollX);
}

void QorListViewClampScroll(HWND handle, SQorWindow& window, SQorListView& state)
{
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    int rows = static_cast<int>(state.m_Items.size());
    // For example, 20 rows and 5 per page allow a top of at most 15, and fewer rows than a page
    // pin the top at 0. The max with 1 keeps a zero-row page from letting the last row scroll
    // past.
    int highestTop = std::max(0, rows - std::max(layout.m_nPerPage, 1));
    state.m_nTop = std::clamp(state.m_nTop, 0, highestTop);
    int contentWidth = layout.m_Content.right - layout.m_Content.left;
    // The horizontal offset ranges from 0 to the total width minus the content width, so 500
    // pixels of columns in 300 of content allow 0 to 200.
    state.m_nScrollX = std::clamp(state.m_nScrollX, 0, std::max(0, layout.m_nTotalWidth - contentWidth));
    if (state.m_hHeader)
        QorSetHeaderOffset(state.m_hHeader, state.m_nScrollX);
    // The window's scroll values answer GetScrollPos and GetScrollInfo.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The SCROLLINFO range is inclusive, so nMax is the count minus one with a floor of 0. FALSE
    // means the bars are not redrawn here.
    info.nMax = std::max(0, rows - 1);
    info.nPage = static_cast<UINT>(layout.m_nPerPage);
    info.nPos = state.m_nTop;
    SetScrollInfo(handle, SB_VERT, &info, FALSE);
    info.nMax = std::max(0, layout.m_nTotalWidth - 1);
    info.nPage = static_cast<UINT>(std::max(0, contentWidth));
    info.nPos = state.m_nScrollX;
    SetScrollInfo(handle, SB_HORZ, &info, FALSE);
}

// Returns a cell's stored text, or asks the parent through LVN_GETDISPINFOA when that sub-item is
// flagged as a callback. The parent may fill the 260-byte buffer or point pszText elsewhere. An
// out-of-range item or a negative sub-item gives an empty string.
std::string QorListItemText(HWND handle, SQorListView& state, int item, int subItem)
{
    if (item < 0 || item >= static_cast<int>(state.m_Items.size()) || subItem < 0)
        return std::string();
    const SQorListItem& entry = state.m_Items[static_cast<size_t>(item)];
    size_t at = static_cast<size_t>(subItem);
    if (at < entry.m_Callback.size() && entry.m_Callback[at]) {
        char buffer[260] = {};
        NMLVDISPINFOA info{};
        info.item.mask = LVIF_TEXT;
        info.item.iItem = item;
        info.item.iSubItem = subItem;
        info.item.pszText = buffer;
        info.item.cchTextMax = sizeof(buffer);
        info.item.lParam = entry.m_Param;
        QorSendNotify(handle, LVN_GETDISPINFOA, &info.hdr);
        // A parent that leaves a null pointer or the callback marker gets an empty string rather
        // than a dereference of that marker.
        if (!info.item.pszText || info.item.pszText == LPSTR_TEXTCALLBACKA)
            return std::string();
        // Reads at most 259 characters from wherever pszText points, so longer text is cut.
        return std::string(info.item.pszText, strnlen(info.item.pszText, 259));
    }
    // A sub-item with no stored text reads as empty.
    return at < entry.m_Texts.size() ? entry.m_Texts[at] : std::string();
}

// Picks the item image for sub-item 0 and the sub-image for other sub-items, with -1 meaning none.
// A negative sub-item also gives -1, because the cast makes it larger than any size.
// I_IMAGECALLBACK asks the parent, with iImage preset to -1 so a parent that ignores the request
// yields no image.
int QorListItemImage(HWND handle, SQorListView& state, int item, int subItem)
{
    if (item < 0 || item >= static_cast<int>(state.m_Items.size()))
        return -1;
    const SQorListItem& entry = state.m_Items[static_cast<size_t>(item)];
    int image = subItem == 0 ? entry.m_nImage
                             : (static_cast<size_t>(subItem) < entry.m_SubImages.size()
                                    ? entry.m_SubImages[static_cast<size_t>(subItem)]
                                    : -1);
    if (image == I_IMAGECALLBACK) {
        NMLVDISPINFOA info{};
        info.item.mask = LVIF_IMAGE;
        info.item.iItem = item;
        info.item.iSubItem = subItem;
        info.item.iImage = -1;
        info.item.lParam = entry.m_Param;
        QorSendNotify(handle, LVN_GETDISPINFOA, &info.hdr);
        image = info.item.iImage;
    }
    return image;
}

namespace {

int SmallWidth(const SQorListView& state)
{
    int width = 0, height = 0;
    return state.m_hSmall && ImageList_GetIconSize(state.m_hSmall, &width, &height) ? width : 0;
}

// Without a state image list, check boxes still reserve 13 pixels, the size DrawCheck draws.
int StateWidth(const SQorListView& state)
{
    int width = 0, height = 0;
    if (state.m_hState && ImageList_GetIconSize(state.m_hState, &width, &height))
        return width;
    return (state.m_dwExStyle & LVS_EX_CHECKBOXES) ? 13 : 0;
}

} // namespace

// Returns rectangles in client coordinates, with the scrolling applied. For example, with a
// 20-pixel header, 17-pixel rows and m_nTop 3, item 5 gets top 20 + 2 × 17 = 54, and rows above
// m_nTop get tops above the content. Unknown codes and items out of range return false.
bool QorListItemRect(HWND handle, SQorWindow& window, SQorListView& state, int item, int code, RECT& rect)
{
    if (item < 0 || item >= static_cast<int>(state.m_Items.size()))
        return false;
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    int top = layout.m_Content.top + (item - state.m_nTop) * layout.m_nRow;
    int left = -state.m_nScrollX;
    RECT bounds{left, top, left + layout.m_nTotalWidth, top + layout.m_nRow};
    // Column 0 holds the state image, the small image and the label.
    int columnLeft = left + QorListColumnLeft(state, 0);
    int columnRight = columnLeft + QorListColumnWidth(state, 0);
    // The indent is counted in small-image widths, so it is zero when there is no small image
    // list.
    int indent = state.m_Items[static_cast<size_t>(item)].m_nIndent * SmallWidth(state);
    // The icon follows the indent and the state area, plus a pad only when a state area exists.
    // The icon and the label are cut at column 0's right edge, so a narrow column can leave the
    // label empty.
    int iconLeft = columnLeft + indent + StateWidth(state) + (StateWidth(state) ? g_nQorListLabelPad : 0);
    RECT icon{iconLeft, top, std::min(iconLeft + SmallWidth(state), columnRight), top + layout.m_nRow};
    RECT label{std::min(icon.right, columnRight), top, columnRight, top + layout.m_nRow};
    switch (code) {
    case LVIR_BOUNDS:
        rect = bounds;
        return true;
    case LVIR_ICON:
        rect = icon;
        return true;
    case LVIR_LABEL:
        rect = label;
        return true;
    case LVIR_SELECTBOUNDS:
        // Without full-row select, the selection runs from the icon to the label's end and leaves
        // out the indent and the state image.
        rect = (state.m_dwExStyle & LVS_EX_FULLROWSELECT) ? bounds : RECT{icon.left, top, label.right, label.bottom};
        return true;
    default:
        return false;
    }
}

bool QorListSubItemRect(HWND handle, SQorWindow& window, SQorListView& state, int item, int subItem, int code,
                        RECT& rect)
{
    // With no columns, the max still lets sub-item 0 through to the item rectangle.
    if (subItem < 0 || subItem >= std::max(1, QorListColumnCount(state)))
        return false;
    if (subItem == 0)
        return QorListItemRect(handle, window, state, item, code, rect);
    RECT bounds;
    if (!QorListItemRect(handle, window, state, item, LVIR_BOUNDS, bounds))
        return false;
    int left = -state.m_nScrollX + QorListColumnLeft(state, subItem);
    RECT cell{left, bounds.top, left + QorListColumnWidth(state, subItem), bounds.bottom};
    // The icon box starts one pad into the cell and has zero width unless LVS_EX_SUBITEMIMAGES is
    // set.
    if (code == LVIR_ICON) {
        int width = (state.m_dwExStyle & LVS_EX_SUBITEMIMAGES) ? SmallWidth(state) : 0;
        cell.left += g_nQorListLabelPad;
        cell.right = std::min<int>(cell.right, cell.left + width);
    } else if (code == LVIR_LABEL && (state.m_dwExStyle & LVS_EX_SUBITEMIMAGES) &&
               QorListItemImage(handle, state, item, subItem) >= 0) {
        // The label skips past the image only when the sub-item really has one. DrawCell shifts
        // its text by the same amount.
        cell.left = std::min<int>(cell.right, cell.left + g_nQorListLabelPad + SmallWidth(state));
    }
    rect = cell;
    return true;
}

// Fills test and returns the item under test.pt, or -1. Points outside the content are classed
// above, below, left or right in that order, so a point in the header reads as above. subItems
// selects sub-item hit testing; without it, only column 0 counts unless full-row select is on.
int QorListHitTest(HWND handle, SQorWindow& window, SQorListView& state, LVHITTESTINFO& test, bool subItems)
{
    test.iItem = -1;
    test.iSubItem = -1;
    SQorListLayout layout = QorListViewLayout(handle, window, state);
    RECT client;
    GetClientRect(handle, &client);
    POINT point = test.pt;
    if (point.y < layout.m_Content.top) {
        test.flags = LVHT_ABOVE;
        return -1;
    }
    if (point.y >= layout.m_Content.bottom || point.y >= client.bottom) {
        test.flags = LVHT_BELOW;
        return -1;
    }
    if (point.x < 0) {
        test.flags = LVHT_TOLEFT;
        return -1;
    }
    if (point.x >= layout.m_Content.right) {
        test.flags = LVHT_TORIGHT;
        return -1;
    }
    // With content top 20, 17-pixel rows and m_nTop 3, y = 60 gives row 3 + 40/17 = 5.
    int item = state.m_nTop + (point.y - layout.m_Content.top) / layout.m_nRow;
    test.flags = LVHT_NOWHERE;
    if (item >= static_cast<int>(state.m_Items.size()))
        return -1;
    // The sub-item whose column holds x.
    int x = point.x + state.m_nScrollX;
    int left = 0;
    // Walks the columns in display order. An x past the last column leaves iSubItem at -1.
    for (int column : QorListColumnOrder(state)) {
        int width = QorListColumnWidth(state, column);
        if (x >= left && x < left + width) {
            test.iSubItem = column;
            break;
        }
        left += width;
    }
    RECT icon, label, stateBox;
    QorListItemRect(handle, window, state, item, LVIR_ICON, icon);
    QorListItemRect(handle, window, state, item, LVIR_LABEL, label);
    // The state box sits just left of the icon and spans the state width plus its pad, mirroring
    // the layout in QorListItemRect.
    stateBox = RECT{icon.left - StateWidth(state) - (StateWidth(state) ? g_nQorListLabelPad : 0), icon.top,
                    icon.left, icon.bottom};
    // In column 0, a point in none of the three boxes, such as the indent, keeps LVHT_NOWHERE.
    if (test.iSubItem == 0) {
        if (point.x >= stateBox.left && point.x < stateBox.right && StateWidth(state))
            test.flags = LVHT_ONITEMSTATEICON;
        else if (point.x >= icon.left && point.x < icon.right)
            test.flags = LVHT_ONITEMICON;
        else if (point.x >= label.left && point.x < label.right)
            test.flags = LVHT_ONITEMLABEL;
    } else if (test.iSubItem > 0) {
        test.flags = LVHT_ONITEMLABEL;
    }
    // LVM_HITTEST counts other columns as the item only with full-row selection.
    if (!subItems && test.iSubItem != 0 && !(state.m_dwExStyle & LVS_EX_FULLROWSELECT))
        test.flags = LVHT_NOWHERE;
    // A hit on any item part gives the row. Otherwise iSubItem is cleared unless sub-items were
    // asked for.
    test.iItem = (test.flags & LVHT_ONITEM) ? item : -1;
    if (test.iItem < 0)
        test.iSubItem = subItems ? test.iSubItem : -1;
    return test.iItem;
}
