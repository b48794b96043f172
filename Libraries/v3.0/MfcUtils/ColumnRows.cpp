// Stored rows of the column list; see ColumnRows.h.
#include "ColumnRows.h"

#include "ColumnLogic.h"

#include <atomic>
#include <utility>

namespace {

// One direction for every column list of the process; flipped before each sort.
std::atomic<bool> g_bAscending{false};

} // namespace

// The rows own their cell vectors, so destruction goes through Clear to delete them.
CQorColumnRows::~CQorColumnRows() { Clear(); }

bool CQorColumnRows::AddRow(const std::vector<UItem>& cells, bool selected, void* data)
{
    if (cells.size() != m_vColumns.size())
        return false;
    SQorRowData row;
    // Each row gets its own heap copy of the cells, which Clear deletes later; data stays the
    // caller's.
    row.m_pItems = new std::vector<UItem>(cells);
    row.m_bSelected = selected;
    row.m_pData = data;
    m_vRows.push_back(row);
    return true;
}

void CQorColumnRows::Clear()
{
    for (SQorRowData& row : m_vRows)
        delete row.m_pItems;
    m_vRows.clear();
}

void CQorColumnRows::SetSelected(size_t i, bool selected)
{
    // An index past the end is ignored.
    if (i < m_vRows.size())
        m_vRows[i].m_bSelected = selected;
}

bool CQorColumnRows::SortItems(int column)
{
    if (m_vRows.size() < 2 || column < 0 || static_cast<size_t>(column) >= m_vColumns.size())
        return false;
    // The shared flag starts false, so the first sort in the process is ascending. Each later sort
    // on any list, this one or another, reverses the direction.
    bool ascending = !g_bAscending.load();
    g_bAscending.store(ascending);
    QorSortRows(m_vRows, column, m_vColumns[static_cast<size_t>(column)].m_iType, ascending);
    return true;
}

void CQorColumnRows::Exchange(int a, int b)
{
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= m_vRows.size() || static_cast<size_t>(b) >= m_vRows.size())
        return;
    // Swapping the row records moves only the cell pointers, so no cells are copied. An index out
    // of range does nothing.
    std::swap(m_vRows[static_cast<size_t>(a)], m_vRows[static_cast<size_t>(b)]);
}
