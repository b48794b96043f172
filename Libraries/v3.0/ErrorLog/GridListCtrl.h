// A report list with a current column: Left and Right move it (scrolling it
// into view), F2 asks the parent to edit the focused row's cell there, and
// that cell is drawn framed as the focus cell.
#ifndef QOR_GRID_LIST_CTRL_H
#define QOR_GRID_LIST_CTRL_H

#include "QorMfc.h"

class CGridListCtrl : public CListCtrl {
public:
    CGridListCtrl();
    ~CGridListCtrl() override;

    // Report view without label editing; header drag-and-drop and full-row
    // selection.
    BOOL PrepareControl();
    BOOL PreTranslateMessage(MSG* msg) override;

    // The current column as a display position; -1 for none.
    int m_nCurrentColumn = -1;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The column index at a display position; -1 when there is none.
    int ColumnAtPosition(int position);
    void MoveCurrentColumn(int position);
    void DrawFocusCell(NMLVCUSTOMDRAW* draw);
};

#endif
