// The typed column list; see ColumnControl.h. Formatting and sorting live in
// ColumnLogic and ColumnRows, the list routines in ListHelpers.
#include "ColumnControl.h"

#include "ColumnLogic.h"
#include "ColumnRows.h"
#include "ListHelpers.h"

#include <cstdio>

// Keeps its own copy of the rows in a private record and shows them in the list, with list item i
// always showing stored row i. SetColumnHeadings rebuilds the columns and discards all rows.
// AddRow stores a row and then appends it to the list. A heading click copies the list's selection
// into the stored rows, sorts them and rebuilds the items through Update. The current column is
// stored as a display position and mapped through the column order array whenever it is used. Left
// and Right move it, and F2 sends a begin-edit notification to the parent, which can place its
// editor with PositionControl.
BEGIN_MESSAGE_MAP(CColumnControl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclickList)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

struct CColumnControl::SRecord {
    CQorColumnRows m_Rows;
    bool m_bAutoSize = true;
    bool m_bGridLines = false;
    // A display position, not a column index; -1 means no current column.
    int m_nCurrentColumn = -1;
};

namespace {

// The list's items follow exchanges of the text sort; the stored rows must too.
void ExchangeStoredRows(int a, int b, void* data) { static_cast<CQorColumnRows*>(data)->Exchange(a, b); }

} // namespace

// The record is allocated here and owned by the control until the destructor deletes it.
CColumnControl::CColumnControl() : m_pRecord(new SRecord) {}

CColumnControl::~CColumnControl() { delete m_pRecord; }

int CColumnControl::GetCurrentColumn() const { return m_pRecord->m_nCurrentColumn; }

size_t CColumnControl::GetRowCount() const { return m_pRecord->m_Rows.Count(); }

const SQorRowData& CColumnControl::GetRow(size_t i) const { return m_pRecord->m_Rows.Row(i); }

void CColumnControl::SetColumnHeadings(std::vector<SQorColumnInfo>& columns)
{
    // Stored rows and list items are both cleared, so new headings always start with an empty
    // list.
    m_pRecord->m_Rows.Clear();
    DeleteAllItems();
    // DeleteColumn fails once no column is left, which ends the loop.
    while (DeleteColumn(0)) {
    }
    m_pRecord->m_Rows.SetColumns(columns);
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT | LVS_SHOWSELALWAYS);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The first column of a list is always left-aligned: a stand-in first
    // column lets every real column keep its own alignment.
    InsertColumn(0, "Temp");
    // Grid lines are read here, so SetGridLines takes effect only if called before
    // SetColumnHeadings.
    DWORD extended = GetExtendedStyle() | LVS_EX_HEADERDRAGDROP | LVS_EX_ONECLICKACTIVATE;
    if (m_pRecord->m_bGridLines)
        extended |= LVS_EX_GRIDLINES;
    SetExtendedStyle(extended);
    ModifyStyle(0, LVS_SHOWSELALWAYS);
    for (size_t i = 0; i < columns.size(); ++i) {
        int format = LVCFMT_LEFT;
        if (columns[i].m_iAlign == SQorColumnInfo::RIGHT) {
            format = LVCFMT_RIGHT;
        } else if (columns[i].m_iAlign == SQorColumnInfo::CENTER) {
            format = LVCFMT_CENTER;
            std::printf("Center column\n");
        }
        const char* heading = columns[i].m_sHeading.c_str();
        // Starts each column at twice its heading's text width. The last argument ties the column
        // to cell index i.
        InsertColumn(static_cast<int>(i) + 1, heading, format, 2 * GetStringWidth(heading), static_cast<int>(i));
    }
    // Removing the placeholder shifts the real columns down to indices 0 through n-1.
    DeleteColumn(0);
    m_pRecord->m_nCurrentColumn = -1;
}

void CColumnControl::InsertRow(const SQorRowData& row, int at)
{
    const std::vector<SQorColumnInfo>& columns = m_pRecord->m_Rows.Columns();
    // Indexes one cell per column, which relies on AddRow having checked the cell count.
    const std::vector<UItem>& cells = *row.m_pItems;
    for (size_t c = 0; c < columns.size(); ++c) {
        bool image = columns[c].m_iType == SQorColumnInfo::IMAGE;
        std::string text = QorFormatCell(columns[c], cells[c]);
        // The first column creates the item, carrying the selection, the focus and the row's data
        // pointer. Later columns only set subitems.
        if (c == 0) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM | (image ? LVIF_IMAGE : 0u);
            item.iItem = at;
            item.pszText = const_cast<char*>(text.c_str());
            item.iImage = image ? cells[c].m_iImage : 0;
            item.state = row.m_bSelected ? (LVIS_SELECTED | LVIS_FOCUSED) : 0u;
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.lParam = reinterpret_cast<LPARAM>(row.m_pData);
            InsertItem(&item);
        } else if (image) {
            SetItem(at, static_cast<int>(c), LVIF_IMAGE, nullptr, cells[c].m_iImage, 0, 0, 0);
        } else {
            SetItemText(at, static_cast<int>(c), text.c_str());
        }
    }
}

void CColumnControl::AddRow(std::vector<UItem>& cells, bool selected, void* data)
{
    if (!m_pRecord->m_Rows.AddRow(cells, selected, data)) {
        AfxMessageBox("Row size is not equal to column size");
        return;
    }
    // Painting is held off while the item and its subitems are inserted, then resumed.
    SetRedraw(FALSE);
    // Appended at the end of both the stored rows and the list, so their indices stay matched.
    InsertRow(m_pRecord->m_Rows.Row(m_pRecord->m_Rows.Count() - 1), GetItemCount());
    SetRedraw(TRUE);
}

void CColumnControl::Update()
{
    DeleteAllItems();
    // Rebuilds the list in stored order, which keeps item i matched to stored row i.
    for (size_t i = 0; i < m_pRecord->m_Rows.Count(); ++i)
        InsertRow(m_pRecord->m_Rows.Row(i), static_cast<int>(i));
}

void CColumnControl::Clear()
{
    DeleteAllItems();
    m_pRecord->m_Rows.Clear();
}

void CColumnControl::AutoSizeColumns()
{
    const std::vector<SQorColumnInfo>& columns = m_pRecord->m_Rows.Columns();
    if (columns.empty())
        return;
    SetRedraw(FALSE);
    // Text and a margin on each side, as the list's own sizing measures.
    const int kMargin = 12;
    int used = 0;
    // Every column but the last is sized to its widest text plus the margin, and never narrower
    // than 30.
    for (size_t c = 0; c + 1 < columns.size(); ++c) {
        int width = GetStringWidth(columns[c].m_sHeading.c_str()) + kMargin;
        for (int row = 0; row < GetItemCount(); ++row)
            width = std::max(width, GetStringWidth(GetItemText(row, static_cast<int>(c))) + kMargin);
        width = std::max(width, 30);
        SetColumnWidth(static_cast<int>(c), width);
        used += width;
    }
    CRect window;
    GetWindowRect(&window);
    // The last column takes what is left, in 16 bits as the list keeps widths.
    SetColumnWidth(static_cast<int>(columns.size()) - 1, static_cast<short>(window.Width() - 5 - used));
    SetRedraw(TRUE);
}

void CColumnControl::SetAutoSize(bool autoSize) { m_pRecord->m_bAutoSize = autoSize; }
void CColumnControl::SetGridLines(bool gridLines) { m_pRecord->m_bGridLines = gridLines; }

BOOL CColumnControl::PrepareControl(WORD)
{
    // Sets the same report styles as SetColumnHeadings, without changing columns or rows.
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT | LVS_SHOWSELALWAYS);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return TRUE;
}

bool CColumnControl::SortTextItems(int column, bool ascending, int low, int high)
{
    // The exchange callback swaps stored rows whenever the sort swaps list items, keeping their
    // indices matched.
    return ::SortTextItems(m_hWnd, column, ascending, low, high, &ExchangeStoredRows, &m_pRecord->m_Rows);
}

void CColumnControl::MakeColumnVisible(int column) { ::MakeColumnVisible(m_hWnd, column); }

std::vector<int> CColumnControl::Order()
{
    int count = static_cast<int>(m_pRecord->m_Rows.Columns().size());
    std::vector<int> order(static_cast<size_t>(count));
    // If the list cannot report its order, the identity order is used instead.
    if (count > 0 && !GetColumnOrderArray(order.data(), count))
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
    return order;
}

int CColumnControl::IndexToOrder(int index)
{
    std::vector<int> order = Order();
    // The inverse of Order: finds the display position of a column index, or -1 if the column is
    // not shown.
    for (size_t position = 0; position < order.size(); ++position)
        if (order[position] == index)
            return static_cast<int>(position);
    return -1;
}

BOOL CColumnControl::PositionControl(CWnd* editor, int row, int column)
{
    // Scrolls the row fully into view, and fails if it cannot.
    if (editor == nullptr || !EnsureVisible(row, TRUE))
        return FALSE;
    int columns = static_cast<int>(m_pRecord->m_Rows.Columns().size());
    // Fails for a column index out of range or a column 4 pixels wide or narrower.
    if (column < 0 || column >= columns || GetColumnWidth(column) <= 4)
        return FALSE;
    std::vector<int> order = Order();
    int offset = 0;
    // Adds up the widths of the columns shown before this one. For example, with order {2,0,1} and
    // column 2 at 70 pixels, column 0 starts 70 pixels in.
    for (size_t p = 0; p < order.size() && order[p] != column; ++p)
        offset += GetColumnWidth(order[p]);
    CRect rowRect;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    CRect client;
    GetClientRect(&client);
    int left = rowRect.left + offset;
    int right = left + GetColumnWidth(column);
    // If the cell sticks out of the client area, the list scrolls by its left edge, and the cell
    // is measured again.
    if (left < 0 || right > client.right) {
        Scroll(CSize(left, 0));
        GetItemRect(row, &rowRect, LVIR_BOUNDS);
        left = rowRect.left + offset;
        right = left + GetColumnWidth(column);
    }
    // The editor sits 4 pixels in from the cell's left edge and is clipped at the client area's
    // right edge.
    CRect place(left + 4, rowRect.top, std::min(right + 1, static_cast<int>(client.right)), rowRect.bottom);
    editor->MoveWindow(&place);
    return TRUE;
}

// Does nothing here, so that subclasses can override it.
void CColumnControl::Resize(int) {}

void CColumnControl::SortItems(int column)
{
    // The list is rebuilt only when the stored sort returns true.
    if (m_pRecord->m_Rows.SortItems(column))
        Update();
}

void CColumnControl::OnColumnclickList(NMHDR* header, LRESULT* result)
{
    NMLISTVIEW* view = reinterpret_cast<NMLISTVIEW*>(header);
    CQorColumnRows& rows = m_pRecord->m_Rows;
    // Copies the list's selection into the stored rows before sorting, so that the rebuilt items
    // keep it.
    for (size_t i = 0; i < rows.Count(); ++i)
        rows.SetSelected(i, (GetItemState(static_cast<int>(i), LVIS_SELECTED) & LVIS_SELECTED) != 0);
    SortItems(view->iSubItem);
    *result = 0;
}

void CColumnControl::OnSize(UINT type, int cx, int cy)
{
    CListCtrl::OnSize(type, cx, cy);
    Resize(cx);
}

void CColumnControl::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    QorFocusBeforeScroll(m_hWnd);
    CListCtrl::OnHScroll(code, position, bar);
}

void CColumnControl::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    QorFocusBeforeScroll(m_hWnd);
    CListCtrl::OnVScroll(code, position, bar);
}

BOOL CColumnControl::PreTranslateMessage(MSG* msg)
{
    // Only key presses made while the list itself has focus are handled here.
    if (msg->message != WM_KEYDOWN || GetFocus() == nullptr || GetFocus()->m_hWnd != m_hWnd)
        return CListCtrl::PreTranslateMessage(msg);
    int& current = m_pRecord->m_nCurrentColumn;
    int last = static_cast<int>(m_pRecord->m_Rows.Columns().size()) - 1;
    if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
        int next = current + (msg->wParam == VK_LEFT ? -1 : 1);
        // The current column can range from -1 to the last position. For example, with 3 columns
        // at position 2, Right gives 3 and is ignored.
        if (next >= -1 && next <= last) {
            current = next;
            std::vector<int> order = Order();
            if (current >= 0 && current < static_cast<int>(order.size()))
                MakeColumnVisible(order[static_cast<size_t>(current)]);
            int focused = GetNextItem(-1, LVNI_FOCUSED);
            if (focused >= 0) {
                CRect rect;
                GetItemRect(focused, &rect, LVIR_BOUNDS);
                // Repaints the focused row so that its drawing follows the new current column.
                InvalidateRect(&rect);
            }
        }
        // Left and Right are always consumed, even at either end, and never reach the list's own
        // handling.
        return TRUE;
    }
    if (msg->wParam == VK_F2) {
        int focused = GetNextItem(-1, LVNI_FOCUSED);
        std::vector<int> order = Order();
        // F2 acts only when there is a current column, a focused row and a parent.
        if (current >= 0 && current < static_cast<int>(order.size()) && focused >= 0 && GetParent() != nullptr) {
            int column = order[static_cast<size_t>(current)];
            CString text = GetItemText(focused, column);
            NMLVDISPINFOA info = {};
            info.hdr.hwndFrom = m_hWnd;
            info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            info.hdr.code = LVN_BEGINLABELEDIT;
            info.item.mask = LVIF_TEXT;
            info.item.iItem = focused;
            info.item.iSubItem = column;
            info.item.pszText = text.GetBuffer(0);
            info.item.cchTextMax = text.GetLength();
            // SendMessage returns only after the parent has handled the notification, so the text
            // buffer is still valid while the parent reads it.
            GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
            text.ReleaseBuffer();
        }
    }
    // F2 and every other key still go on to the list's own handling.
    return CListCtrl::PreTranslateMessage(msg);
}
