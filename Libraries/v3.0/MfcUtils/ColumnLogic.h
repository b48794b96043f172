// What the column list control does apart from any window: formatting a
// cell, the heading-click sort of the stored rows, and the text quicksort
// over any list's items (which the error log also runs on its own list).
#ifndef QOR_COLUMN_LOGIC_H
#define QOR_COLUMN_LOGIC_H

#include "ColumnTypes.h"

#include <functional>
#include <string>
#include <vector>

// A text cell's text, at most 127 characters even when its bytes hold no NUL.
std::string QorCellText(const UItem& cell);

// The cell as the list shows it, at most 127 characters. A format that does
// not hold exactly one conversion of the cell's type (a string for text, a
// floating conversion for float, an integer one for int) is replaced by
// "%s", "%g" or "%d", so a wrong format never reads the wrong argument. An
// 'l' on the conversion ("%lf", "%ld": a 32-bit long) is dropped, 'h' and
// 'hh' are kept; other length modifiers replace the format too.
// Image cells give "".
std::string QorFormatCell(const SQorColumnInfo& column, const UItem& cell);

// Orders rows by one column: ascending puts smaller first, descending
// larger first; rows with equal keys keep their order either way. Floats
// by value (NaN after every number), ints and images by value, texts byte
// by byte (unsigned, case-sensitive).
void QorSortRows(std::vector<SQorRowData>& rows, int column, int type, bool ascending);

// The text quicksort on a list's rows low..high (high -1: the last row) by
// one column, compared without regard to case: the middle row's text is
// the pivot, rows are exchanged (all their columns, image, state and data)
// when their texts differ. list offers
//   int Rows(); int Columns(); std::string Text(int row, int column);
//   void Exchange(int a, int b);
// False (nothing changed) when the column or the range is not valid.
template <class TList>
bool QorSortTextRows(TList& list, int column, bool ascending, int low, int high);

int QorCompareTextNoCase(const std::string& a, const std::string& b);

template <class TList>
bool QorSortTextRows(TList& list, int column, bool ascending, int low, int high)
{
    int rows = list.Rows();
    if (column < 0 || column >= list.Columns())
        return false;
    if (high == -1)
        high = rows - 1;
    if (low < 0 || high >= rows || low >= high)
        return false;
    int lo = low;
    int hi = high;
    const std::string pivot = list.Text(low + (high - low) / 2, column);
    const int order = ascending ? 1 : -1;
    while (lo <= hi) {
        while (lo < high && order * QorCompareTextNoCase(list.Text(lo, column), pivot) < 0)
            ++lo;
        while (hi > low && order * QorCompareTextNoCase(list.Text(hi, column), pivot) > 0)
            --hi;
        if (lo <= hi) {
            if (lo != hi && list.Text(lo, column) != list.Text(hi, column))
                list.Exchange(lo, hi);
            ++lo;
            --hi;
        }
    }
    if (low < hi)
        QorSortTextRows(list, column, ascending, low, hi);
    if (lo < high)
        QorSortTextRows(list, column, ascending, lo, high);
    return true;
}

#endif
