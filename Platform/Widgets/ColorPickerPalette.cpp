// The colour picker's palette and popup layout; see ColorPickerPalette.h.
#include "ColorPickerPalette.h"

namespace {

// A palette entry: its colour and a display name, returned by Name.
struct SNamedColour {
    COLORREF m_crColour;
    const char* m_szName;
};

// In row-major order, eight to a row: index = row * 8 + column.
const SNamedColour kPalette[QorColorPalette::kColours] = {
    {RGB(0, 0, 0), "Black"},          {RGB(165, 42, 0), "Brown"},        {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},    {RGB(0, 0, 94), "Dark Teal"},      {RGB(0, 0, 139), "Dark Blue"},
    {RGB(75, 0, 130), "Indigo"},      {RGB(40, 40, 40), "Dark Grey"},    {RGB(139, 0, 0), "Dark Red"},
    {RGB(255, 104, 32), "Orange"},    {RGB(139, 139, 0), "Dark Yellow"}, {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},      {RGB(0, 0, 255), "Blue"},          {RGB(123, 123, 192), "Blue-Grey"},
    {RGB(102, 102, 102), "Grey - 40"}, {RGB(255, 0, 0), "Red"},          {RGB(255, 173, 91), "Light Orange"},
    {RGB(50, 205, 50), "Lime"},       {RGB(60, 179, 113), "Sea Green"},  {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light Blue"}, {RGB(128, 0, 128), "Violet"},    {RGB(127, 127, 127), "Grey - 50"},
    {RGB(255, 192, 203), "Pink"},     {RGB(255, 215, 0), "Gold"},        {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright Green"}, {RGB(64, 224, 208), "Turquoise"},  {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},         {RGB(192, 192, 192), "Light Grey"}, {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},      {RGB(255, 255, 224), "Light Yellow"}, {RGB(152, 251, 152), "Pale Green"},
    {RGB(175, 238, 238), "Pale Turquoise"}, {RGB(104, 131, 139), "Pale Blue"}, {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

const int kRows = QorColorPalette::kColours / QorColorPalette::kColumns;

} // namespace

namespace QorColorPalette {

// Out of range gives black, the same as index 0, so callers test the index before using the
// colour.
COLORREF Colour(int index) { return index >= 0 && index < kColours ? kPalette[index].m_crColour : 0; }

const char* Name(int index) { return index >= 0 && index < kColours ? kPalette[index].m_szName : ""; }

int IndexOf(COLORREF colour)
{
    // The colour is masked as in SetColour, and the first match wins.
    for (int i = 0; i < kColours; ++i)
        if (kPalette[i].m_crColour == (colour & 0xFFFFFFu))
            return i;
    return kNone;
}

// 8 * 18 + 2 * 4 = 152 wide; 5 * 18 + 22 + 3 * 4 = 124 high.
CSize PopupSize() { return CSize(kColumns * kBox + 2 * kMargin, kRows * kBox + kMoreHeight + 3 * kMargin); }

CRect CellRect(int index)
{
    // The strip runs under the grid after one margin, from y 98 to 120, across the grid's width.
    if (index == kMore)
        return CRect(kMargin, 2 * kMargin + kRows * kBox, kMargin + kColumns * kBox,
                     2 * kMargin + kRows * kBox + kMoreHeight);
    if (index < 0 || index >= kColours)
        return CRect();
    int x = kMargin + (index % kColumns) * kBox, y = kMargin + (index / kColumns) * kBox;
    return CRect(x, y, x + kBox, y + kBox);
}

int HitTest(CPoint point)
{
    if (CellRect(kMore).PtInRect(point))
        return kMore;
    CRect grid(kMargin, kMargin, kMargin + kColumns * kBox, kMargin + kRows * kBox);
    if (!grid.PtInRect(point))
        return kNone;
    // The point (40, 30) gives row (30 - 4) / 18 = 1 and column (40 - 4) / 18 = 2, so index 10;
    // PtInRect leaves out the right and bottom edges, so the column stays at 7 or less.
    return ((point.y - kMargin) / kBox) * kColumns + (point.x - kMargin) / kBox;
}

} // namespace QorColorPalette
