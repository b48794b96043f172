// Report-list routines over list-view messages; see ListHelpers.h.
#include "ListHelpers.h"

#include "ColumnLogic.h"

#include <string>
#include <vector>

namespace {

// Adapts a list-view window to QorSortTextRows: SListView answers row count, column count and cell
// text with list-view messages, and performs each exchange the sort asks for by swapping every
// column's text, then image, state and parameter, then calling the caller's callback. ColumnCount
// takes the header's item count, or else probes columns until one fails. MakeColumnVisible sums
// the widths of the columns displayed before the target, in display order, to find its left edge,
// and scrolls when the column extends beyond either side of the client area.
int ColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    if (header != nullptr)
        return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    // No header window: count the columns that answer.
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    int n = 0;
    while (SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&column)))
        ++n;
    return n;
}

// An item's text of any length.
std::string ItemText(HWND list, int item, int subItem)
{
    std::vector<char> buffer(256);
    for (;;) {
        LVITEMA lv = {};
        lv.iSubItem = subItem;
        lv.pszText = buffer.data();
        lv.cchTextMax = static_cast<int>(buffer.size());
        int length = static_cast<int>(
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv)));
        // A length of size minus one may mean the text was cut, so the buffer doubles up to 1 MiB:
        // a 300-character text returns 255 at 256, then 300 at 512.
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= (1u << 20))
            return std::string(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
        buffer.resize(buffer.size() * 2);
    }
}

void SetItemText(HWND list, int item, int subItem, const std::string& text)
{
    LVITEMA lv = {};
    lv.iSubItem = subItem;
    lv.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
}

LVITEMA ItemAttributes(HWND list, int item)
{
    LVITEMA lv = {};
    lv.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    lv.iItem = item;
    // Every state bit is read so selection and focus move with the item.
    lv.stateMask = 0xFFFFFFFFu;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    return lv;
}

// The list seen through the quicksort's questions.
struct SListView {
    HWND m_hList;
    int m_nColumns;
    QorListExchange m_pExchange;
    void* m_pData;

    int Rows() const { return static_cast<int>(SendMessageA(m_hList, LVM_GETITEMCOUNT, 0, 0)); }
    int Columns() const { return m_nColumns; }
    std::string Text(int row, int column) const { return ItemText(m_hList, row, column); }
    void Exchange(int a, int b)
    {
        for (int c = 0; c < m_nColumns; ++c) {
            std::string ta = ItemText(m_hList, a, c), tb = ItemText(m_hList, b, c);
            SetItemText(m_hList, a, c, tb);
            SetItemText(m_hList, b, c, ta);
        }
        LVITEMA la = ItemAttributes(m_hList, a), lb = ItemAttributes(m_hList, b);
        // Swapping iItem makes each attribute record target the other item, so image, state and
        // parameter follow the texts.
        std::swap(la.iItem, lb.iItem);
        SendMessageA(m_hList, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&la));
        SendMessageA(m_hList, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lb));
        // Called after the list has changed, so the callback sees the rows already exchanged.
        if (m_pExchange != nullptr)
            m_pExchange(a, b, m_pData);
    }
};

} // namespace

bool SortTextItems(HWND list, int column, bool ascending, int low, int high, QorListExchange exchange, void* data)
{
    if (list == nullptr)
        return false;
    // The column count is read once per sort, not on every exchange.
    SListView view{list, ColumnCount(list), exchange, data};
    return QorSortTextRows(view, column, ascending, low, high);
}

void MakeColumnVisible(HWND list, int column)
{
    int columns = ColumnCount(list);
    if (list == nullptr || column < 0 || column >= columns)
        return;
    std::vector<int> order(static_cast<size_t>(columns));
    // Without a column order array, display order is taken to be index order.
    if (!SendMessageA(list, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(columns), reinterpret_cast<LPARAM>(order.data())))
        for (int i = 0; i < columns; ++i)
            order[static_cast<size_t>(i)] = i;
    int offset = 0;
    for (int position = 0; position < columns && order[static_cast<size_t>(position)] != column; ++position)
        offset += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(order[static_cast<size_t>(position)]), 0));
    // Row 0's left edge is negative when the list is scrolled right, so adding it turns the offset
    // into client coordinates: offset 300 scrolled by 100 gives 200.
    RECT row = {LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    RECT client;
    GetClientRect(list, &client);
    int x = offset + row.left;
    int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    // With x 200, width 150 and a client 300 wide, 350 overruns the right edge, so the view
    // scrolls 200 pixels right to bring the column's left edge to the client's left.
    if (x < 0 || x + width > client.right)
        SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(x), 0);
}

void QorFocusBeforeScroll(HWND list)
{
    // Only when the focus is elsewhere, so a run of scroll messages sets it once.
    if (list != nullptr && GetFocus() != list)
        SetFocus(list);
}
