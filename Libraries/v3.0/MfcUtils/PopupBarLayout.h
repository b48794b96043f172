// Where PopupWithBar puts its OpenGL strip for a menu shown at (x, y): a
// vertical strip left of the menu, 18 pixels per top-level entry, or a
// horizontal one above it, as wide as the top-level items together.
#ifndef QOR_POPUP_BAR_LAYOUT_H
#define QOR_POPUP_BAR_LAYOUT_H

#include "QorMfcValues.h"

#include <vector>

// Vertical: (x - barSize, y + 1), barSize wide, 18 x entries + 5 high (100 + 5
// without entries). Horizontal: (x, y - barSize), the sum of the item
// widths + 5 wide (100 + 5 when the sum is not positive), barSize - 1 high;
// each running total of the sum goes to the error stream on a line of its own.
CRect QorPopupBarRect(bool horizontal, int barSize, int x, int y, int topLevelEntries,
                      const std::vector<int>& itemWidths);

#endif
