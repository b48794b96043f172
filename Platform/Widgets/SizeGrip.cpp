// The size grip and the dialog-size profile section; see SizeGrip.h.
#include "SizeGrip.h"

#include <cstdio>

void QorDrawSizeGrip(HDC dc, const RECT& client)
{
    int right = client.right, bottom = client.bottom;
    HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    // The DC's own pen is saved here and selected back before the two pens are deleted.
    HGDIOBJ old = SelectObject(dc, highlight);
    // d is 1, 5 and 9; each diagonal runs at 45 degrees from the bottom row to the right column,
    // and LineTo leaves out its end point.
    for (int k = 0; k < 3; ++k) {
        // Each pair: a highlight diagonal, then two shadow diagonals below it.
        int d = 4 * k + 1;
        SelectObject(dc, highlight);
        MoveToEx(dc, right - d - 1, bottom - 1, nullptr);
        LineTo(dc, right, bottom - d - 2);
        SelectObject(dc, shadow);
        MoveToEx(dc, right - d, bottom - 1, nullptr);
        LineTo(dc, right, bottom - d - 1);
        MoveToEx(dc, right - d + 1, bottom - 1, nullptr);
        LineTo(dc, right, bottom - d);
    }
    SelectObject(dc, old);
    DeleteObject(highlight);
    DeleteObject(shadow);
}

bool QorOnSizeGrip(const RECT& client, POINT point)
{
    // The test uses a half-open square: on a 200 by 100 client, x is 187..199 and y is 87..99.
    return point.x >= client.right - kQorSizeGripSize && point.x < client.right &&
           point.y >= client.bottom - kQorSizeGripSize && point.y < client.bottom;
}

std::string QorDialogSizeSection(unsigned templateId)
{
    char text[16];
    // The hex is lower-case, and 16 bytes hold the eight digits of any 32-bit value.
    std::snprintf(text, sizeof(text), "%x", templateId);
    return text;
}
