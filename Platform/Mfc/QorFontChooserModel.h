// What the font dialog does apart from its window: the faces it offers, the
// sixteen standard colours, and sizes in points against LOGFONT heights at
// 96 pixels per inch.
#ifndef QOR_FONT_CHOOSER_MODEL_H
#define QOR_FONT_CHOOSER_MODEL_H

#include "QorWin32Gdi.h"

#include <string>
#include <vector>

struct SQorNamedColor {
    const char* m_pszName;
    COLORREF m_Color;
};

// The sixteen standard colours in the dialog's order.
const std::vector<SQorNamedColor>& QorFontDialogColors();
// Index of a standard colour, -1 for any other ("Custom").
int QorFontDialogColorIndex(COLORREF color);

// The Windows face names the font mapper stands in for.
const std::vector<std::string>& QorFontDialogWindowsFaces();
// Windows faces and installed families together, sorted without regard to
// case, each name once.
std::vector<std::string> QorFontDialogFaces(const std::vector<std::string>& installed);

// A typed size: a positive decimal number of points (at most 1638), blanks
// around it allowed; anything else is refused.
bool QorParsePointSize(const std::string& text, double& points);
// Points of a LOGFONT height (its magnitude; 0 gives 0).
double QorPointsFromHeight(LONG height);
// The character height of a size: -round(points * 96 / 72).
LONG QorHeightFromPoints(double points);
// Tenths of a point, rounded.
int QorTenthsOfPoints(double points);
// A size as the size box shows it: whole points without a fraction, else up
// to two decimals.
std::string QorPointSizeText(double points);

#endif
