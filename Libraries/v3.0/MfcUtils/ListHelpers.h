// Routines on any report list (a list control's window; a CListCtrl passes
// as its handle): the text quicksort of its items with an optional report
// of every exchange (so a caller that keeps rows of its own can follow),
// scrolling a column into view, and giving the list the focus before it
// scrolls (which ends an editor a parent opened over a cell).
#ifndef QOR_LIST_HELPERS_H
#define QOR_LIST_HELPERS_H

#include "QorMfc.h"

// Called after items a and b of the list exchanged places.
typedef void (*QorListExchange)(int a, int b, void* data);

// Sorts items low..high (high -1: the last item) by the text of column,
// compared without regard to case; exchanging two items exchanges the texts
// of all their columns and their image, state and parameter. False when
// the column does not exist or the range is empty or outside the list.
bool SortTextItems(HWND list, int column, bool ascending, int low = 0, int high = -1,
                   QorListExchange exchange = nullptr, void* data = nullptr);

// Scrolls the list across so that column (an index) is in view: the widths
// of the columns displayed before it plus row 0's left edge give its left
// edge. A negative column does nothing.
void MakeColumnVisible(HWND list, int column);

// For a list's WM_HSCROLL and WM_VSCROLL handlers: takes the keyboard focus
// when the list lacks it; the handler then scrolls as usual.
void QorFocusBeforeScroll(HWND list);

#endif
