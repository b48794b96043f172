// The rows a column list control keeps: its own copy of every row's cells
// with the selected flag and the owner's pointer, the column descriptions,
// and the heading-click sort with its direction shared by the process.
#ifndef QOR_COLUMN_ROWS_H
#define QOR_COLUMN_ROWS_H

#include "ColumnTypes.h"

#include <vector>

class CQorColumnRows {
public:
    CQorColumnRows() {}
    ~CQorColumnRows();
    CQorColumnRows(const CQorColumnRows&) = delete;
    CQorColumnRows& operator=(const CQorColumnRows&) = delete;

    void SetColumns(const std::vector<SQorColumnInfo>& columns) { m_vColumns = columns; }
    const std::vector<SQorColumnInfo>& Columns() const { return m_vColumns; }

    // Stores a copy of the cells; false (nothing stored) when the cell
    // count differs from the column count.
    bool AddRow(const std::vector<UItem>& cells, bool selected, void* data);
    void Clear();
    size_t Count() const { return m_vRows.size(); }
    const SQorRowData& Row(size_t i) const { return m_vRows[i]; }
    void SetSelected(size_t i, bool selected);

    // Orders the rows by the column, in the direction the process-wide flag
    // gives after flipping it; fewer than two rows (or a column that does
    // not exist) change nothing, the flag included. True when sorted.
    bool SortItems(int column);
    // The list exchanged its items a and b: the stored rows follow, so list
    // item i stays stored row i.
    void Exchange(int a, int b);

private:
    std::vector<SQorColumnInfo> m_vColumns;
    std::vector<SQorRowData> m_vRows;
};

#endif
