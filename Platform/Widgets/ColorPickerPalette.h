// The colour picker's popup without its window: forty named colours in a
// grid of eight columns, a "More Colors..." strip under them, the popup's
// size, and which cell a point in the popup falls on.
#ifndef QOR_COLOR_PICKER_PALETTE_H
#define QOR_COLOR_PICKER_PALETTE_H

#include "QorMfcValues.h"
#include "QorWin32Gdi.h"

namespace QorColorPalette {

const int kColours = 40;
const int kColumns = 8;
const int kBox = 18;      // a colour cell, pixels
const int kMargin = 4;
const int kMoreHeight = 22;

// Hit-test results besides a colour index.
const int kNone = -1;
const int kMore = -2;

COLORREF Colour(int index);         // 0 outside 0 .. kColours - 1
const char* Name(int index);        // "" outside
int IndexOf(COLORREF colour);       // kNone when not in the palette
CSize PopupSize();
CRect CellRect(int index);          // in popup client coordinates; kMore: the strip
int HitTest(CPoint point);

} // namespace QorColorPalette

#endif
