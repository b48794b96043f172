// The popup menu's OpenGL strip placement; see PopupBarLayout.h.
#include "PopupBarLayout.h"

#include <cstdint>
#include <cstdio>

CRect QorPopupBarRect(bool horizontal, int barSize, int x, int y, int topLevelEntries,
                      const std::vector<int>& itemWidths)
{
    if (horizontal) {
        // The sum is kept in 64 bits so that many wide items cannot overflow it; e.g. widths 40
        // and 60 give a strip 105 wide at (x, y - barSize).
        int64_t width = 0;
        for (int w : itemWidths) {
            width += w;
            std::fprintf(stderr, "%lld\n", static_cast<long long>(width));
        }
        if (width <= 0 || itemWidths.empty() || width > INT32_MAX - 5)
            width = 100;
        width += 5;
        return CRect(CPoint(x, y - barSize), CSize(static_cast<int>(width), barSize - 1));
    }
    // The bound keeps 18 x entries from overflowing; 3 entries give 54 + 5 = 59 pixels high.
    int height = topLevelEntries > 0 && topLevelEntries < (INT32_MAX - 5) / 18 ? 18 * topLevelEntries : 100;
    return CRect(CPoint(x - barSize, y + 1), CSize(barSize, height + 5));
}
