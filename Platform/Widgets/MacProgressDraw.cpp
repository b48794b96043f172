// The Mac-style progress bar's picture; see MacProgressDraw.h.
#include "MacProgressDraw.h"

#include <algorithm>
#include <cstdint>

namespace {

// Moves a channel quarters/4 of the way to target, truncating toward zero: 100 toward 255 by 2
// gives 100 + 155*2/4 = 177, and 100 toward 0 by 1 gives 75.
BYTE Toward(BYTE from, BYTE to, int quarters)
{
    return static_cast<BYTE>(from + (static_cast<int>(to) - from) * quarters / 4);
}

COLORREF Blend(COLORREF c, BYTE target, int quarters)
{
    return RGB(Toward(GetRValue(c), target, quarters), Toward(GetGValue(c), target, quarters),
               Toward(GetBValue(c), target, quarters));
}

// A brush is made and deleted on every call, so no GDI object outlives a single fill.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

SQorBarShades QorBarShades(COLORREF color)
{
    SQorBarShades s;
    s.m_crLight = Blend(color, 255, 2);
    s.m_crLighter = Blend(color, 255, 1);
    // Only the low 24 bits are kept, which drops the COLORREF's top byte.
    s.m_crColor = color & 0xFFFFFFu;
    s.m_crDark = Blend(color, 0, 1);
    s.m_crDarker = Blend(color, 0, 2);
    return s;
}

int QorProgressBarLength(int innerWidth, int lower, int upper, int pos)
{
    if (upper <= lower || innerWidth <= 0)
        return 0;
    // A pos below lower counts as none done and a pos above upper as the whole range, and 64 bits
    // hold both the difference and the product. Width 98, range 0..100, pos 50: 50*98/100 = 49.
    int64_t done = std::min<int64_t>(std::max<int64_t>(static_cast<int64_t>(pos) - lower, 0),
                                     static_cast<int64_t>(upper) - lower);
    return static_cast<int>(done * innerWidth / (static_cast<int64_t>(upper) - lower));
}

void QorDrawMacProgress(HDC dc, const RECT& client, int lower, int upper, int pos, COLORREF color)
{
    int left = client.left, top = client.top, right = client.right, bottom = client.bottom;
    // Under 2 pixels either way there is no room for the well's border, so nothing is drawn.
    if (right - left < 2 || bottom - top < 2)
        return;
    Fill(dc, left, top, right, bottom, GetSysColor(COLOR_BTNFACE));
    // The sunken well: shadow above and left, highlight below and right.
    Fill(dc, left, top, right, top + 1, GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, left, top, left + 1, bottom, GetSysColor(COLOR_BTNSHADOW));
    // The highlight sides are drawn after the shadow sides, so they take the top-right and
    // bottom-left corner pixels.
    Fill(dc, left, bottom - 1, right, bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(dc, right - 1, top, right, bottom, GetSysColor(COLOR_BTNHIGHLIGHT));

    int innerLeft = left + 1, innerTop = top + 1, innerRight = right - 1, innerBottom = bottom - 1;
    int length = QorProgressBarLength(innerRight - innerLeft, lower, upper, pos);
    if (length <= 0)
        return;
    SQorBarShades s = QorBarShades(color);
    int barRight = innerLeft + length;
    int height = innerBottom - innerTop;
    Fill(dc, innerLeft, innerTop, barRight, innerBottom, s.m_crColor);
    // Four rows are needed so the two light rows at the top and the two dark rows at the bottom
    // never overlap.
    if (height >= 4) {
        Fill(dc, innerLeft, innerTop, barRight, innerTop + 1, s.m_crLight);
        Fill(dc, innerLeft, innerTop + 1, barRight, innerTop + 2, s.m_crLighter);
        Fill(dc, innerLeft, innerBottom - 2, barRight, innerBottom - 1, s.m_crDark);
        Fill(dc, innerLeft, innerBottom - 1, barRight, innerBottom, s.m_crDarker);
    }
    // The bar's end stands up from the well.
    if (length >= 2)
        Fill(dc, barRight - 1, innerTop, barRight, innerBottom, s.m_crDarker);
}
