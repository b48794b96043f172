// The colour picker's palette layout and hit testing; the size grip's
// corner and the dialog-size profile section.
#include "ColorPickerPalette.h"
#include "SizeGrip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace P = QorColorPalette;

TEST(ColorPalette, EveryCellIsHitAtItsCentreAndColoursAreDistinct)
{
    // Collects each cell's colour, so duplicates would show as a smaller set.
    std::set<COLORREF> seen;
    for (int i = 0; i < P::kColours; ++i) {
        CRect cell = P::CellRect(i);
        EXPECT_EQ(P::HitTest(cell.CenterPoint()), i);
        EXPECT_EQ(P::HitTest(cell.TopLeft()), i);
        // Both corners of a cell hit it: the left and top edges are inside, and right - 1, bottom
        // - 1 is the last pixel inside.
        EXPECT_EQ(P::HitTest(CPoint(cell.right - 1, cell.bottom - 1)), i);
        // IndexOf must undo Colour for each index.
        EXPECT_EQ(P::IndexOf(P::Colour(i)), i);
        EXPECT_STRNE(P::Name(i), "");
        seen.insert(P::Colour(i));
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(P::kColours));
    // The popup holds every cell and the strip.
    CRect popup(CPoint(0, 0), P::PopupSize());
    // The popup's size must cover the last cell and the More strip.
    EXPECT_TRUE(popup.PtInRect(P::CellRect(P::kColours - 1).BottomRight() - CSize(1, 1)));
    EXPECT_TRUE(popup.PtInRect(P::CellRect(P::kMore).BottomRight() - CSize(1, 1)));
}

TEST(ColorPalette, MarginsAndOutsidePoints)
{
    struct SCase {
        CPoint m_Point;
        int m_iWant;
    };
    const CRect more = P::CellRect(P::kMore);
    // The grid starts at kMargin, and its boxes are kBox wide with no gap. The cell below cell 0
    // is kColumns, so index = row * kColumns + column. Eight boxes to the right is past the last
    // column.
    const SCase cases[] = {
        {{0, 0}, P::kNone},
        {{P::kMargin - 1, P::kMargin}, P::kNone},
        {{P::kMargin, P::kMargin}, 0},
        {{P::kMargin + P::kBox, P::kMargin}, 1},
        {{P::kMargin, P::kMargin + P::kBox}, P::kColumns},
        {{P::kMargin + 8 * P::kBox, P::kMargin}, P::kNone},
        {more.CenterPoint(), P::kMore},
        {{-5, 300}, P::kNone},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(P::HitTest(c.m_Point), c.m_iWant) << c.m_Point.x << "," << c.m_Point.y;
    EXPECT_EQ(P::IndexOf(RGB(1, 2, 3)), P::kNone);
    // The byte above the colour does not count.
    EXPECT_EQ(P::IndexOf(0xFF000000u | P::Colour(5)), 5);
    // An index out of range gives colour 0 and an empty name.
    EXPECT_EQ(P::Colour(P::kColours), 0u);
    EXPECT_STREQ(P::Name(-1), "");
}

TEST(SizeGrip, SectionNamesAreTheTemplateIdInHex)
{
    // 26000 is 0x6590, 1001 is 0x3e9 and 133 is 0x85: lower-case hex with no prefix or padding.
    EXPECT_EQ(QorDialogSizeSection(26000), "6590");
    EXPECT_EQ(QorDialogSizeSection(26001), "6591");
    EXPECT_EQ(QorDialogSizeSection(1001), "3e9");
    EXPECT_EQ(QorDialogSizeSection(133), "85");
}

TEST(SizeGrip, DrawsOnlyInTheCorner)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 30);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 40, 30};
    // Fills with an odd colour, so any pixel the grip paints differs from the fill.
    HBRUSH white = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, white);
    QorDrawSizeGrip(dc, all);
    int inCorner = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool painted = GetPixel(dc, x, y) != RGB(1, 2, 3);
            // Each painted pixel is counted as inside or outside the region QorOnSizeGrip reports,
            // so paint outside the corner would make outside non-zero.
            bool corner = QorOnSizeGrip(all, POINT{x, y});
            (corner ? inCorner : outside) += painted;
        }
    EXPECT_GT(inCorner, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(GetPixel(dc, 39, 29), GetSysColor(COLOR_BTNSHADOW));
    // x 27 is inside the grip and x 26 is outside, and x 40 is past the right edge of the 40-wide
    // rectangle.
    EXPECT_TRUE(QorOnSizeGrip(all, POINT{27, 17}));
    EXPECT_FALSE(QorOnSizeGrip(all, POINT{26, 29}));
    EXPECT_FALSE(QorOnSizeGrip(all, POINT{40, 29}));
    SelectObject(dc, old);
    DeleteObject(white);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
