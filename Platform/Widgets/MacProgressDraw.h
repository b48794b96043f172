// The Mac-style progress bar's picture: a sunken well in the button-face
// colour and, over the done part of the range, a raised bar shaded from
// one colour (lighter rows at the top, darker at the bottom and the end).
#ifndef QOR_MAC_PROGRESS_DRAW_H
#define QOR_MAC_PROGRESS_DRAW_H

#include "QorGdi.h"

// The shades of the bar for a colour: light (half way to white), lighter
// (a quarter of the way), the colour itself, dark (three quarters of it)
// and darker (half of it).
struct SQorBarShades {
    COLORREF m_crLight, m_crLighter, m_crColor, m_crDark, m_crDarker;
};
SQorBarShades QorBarShades(COLORREF color);

// Width of the bar inside the well: (pos - lower) / (upper - lower) of the
// inner width, clamped to the well; 0 for an empty range.
int QorProgressBarLength(int innerWidth, int lower, int upper, int pos);

void QorDrawMacProgress(HDC dc, const RECT& client, int lower, int upper, int pos, COLORREF color);

#endif
