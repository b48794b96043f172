// CColumnControl: a report list fed with typed rows. The owner describes
// the columns (heading, alignment, cell type, printf format), then adds
// rows of cells with a selected flag and a data pointer; the control keeps
// its own copy of every row, formats the cells, sorts its rows when a
// heading is clicked (ascending and descending by turns, shared by the
// process), keeps a current column that Left and Right move, and on F2
// asks its parent to edit the current cell, with PositionControl to place
// the editor over it.
#ifndef QOR_COLUMN_CONTROL_H
#define QOR_COLUMN_CONTROL_H

#include "ColumnTypes.h"
#include "QorMfc.h"
#include "QorMfcListCtrl.h"

#include <vector>

class CColumnControl : public CListCtrl {
public:
    CColumnControl();
    ~CColumnControl() override;

    void SetColumnHeadings(std::vector<SQorColumnInfo>& columns);
    // A row whose cell count is not the column count is refused with a message box.
    void AddRow(std::vector<UItem>& cells, bool selected, void* data);
    void Update();
    void Clear();
    void AutoSizeColumns();
    void SetAutoSize(bool autoSize);
    void SetGridLines(bool gridLines);
    BOOL PrepareControl(WORD unused);

    bool SortTextItems(int column, bool ascending, int low = 0, int high = -1);
    void MakeColumnVisible(int column);
    BOOL PositionControl(CWnd* editor, int row, int column);

    // The current column as a display position; -1 for none.
    int GetCurrentColumn() const;
    // The stored rows, list item i being stored row i.
    size_t GetRowCount() const;
    const SQorRowData& GetRow(size_t i) const;

    virtual void Resize(int width);
    virtual void SortItems(int column);
    // Left and Right move the current column, F2 asks the parent to edit.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnColumnclickList(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    int IndexToOrder(int index);
    std::vector<int> Order();
    void InsertRow(const SQorRowData& row, int at);

    struct SRecord;
    SRecord* m_pRecord;
};

#endif
