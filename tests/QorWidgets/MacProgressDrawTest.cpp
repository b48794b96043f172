// The Mac-style progress bar's picture in a memory device context.
#include "MacProgressDraw.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MacProgress, BarLengthIsTheDonePartOfTheRange)
{
    // Each case gives a bar width, a range, a position and the bar length expected.
    struct SCase {
        int m_iWidth, m_iLower, m_iUpper, m_iPos, m_iWant;
    };
    // The position is clamped to the range: 150 gives 100 and -5 gives 0. For 50..150 at 75 the
    // bar is 25 of 100. An empty range or zero width gives 0. The full int range at 0 gives 150,
    // which needs a span of about 2^32 with no overflow.
    const SCase cases[] = {
        {100, 0, 100, 50, 50}, {100, 0, 100, 150, 100}, {100, 0, 100, -5, 0},  {100, 50, 150, 75, 25},
        {100, 5, 5, 5, 0},     {0, 0, 10, 5, 0},        {300, INT_MIN, INT_MAX, 0, 150},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorProgressBarLength(c.m_iWidth, c.m_iLower, c.m_iUpper, c.m_iPos), c.m_iWant)
            << c.m_iLower << ".." << c.m_iUpper << " at " << c.m_iPos;
}

TEST(MacProgress, ShadesOfOneColour)
{
    // Light is halfway to white: (128 + 255) / 2 = 191. Lighter is a quarter of the way: 128 + 127
    // / 4 = 159. Dark keeps three quarters (96) and darker keeps half (64).
    SQorBarShades s = QorBarShades(RGB(0, 128, 200));
    EXPECT_EQ(s.m_crLight, RGB(127, 191, 227));
    EXPECT_EQ(s.m_crLighter, RGB(63, 159, 213));
    EXPECT_EQ(s.m_crColor, RGB(0, 128, 200));
    EXPECT_EQ(s.m_crDark, RGB(0, 96, 150));
    EXPECT_EQ(s.m_crDarker, RGB(0, 64, 100));
}

TEST(MacProgress, PictureRowsAndEnd)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 52, 12);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT client = {0, 0, 52, 12};
    const COLORREF color = RGB(0, 128, 200);
    QorDrawMacProgress(dc, client, 0, 100, 40, color);
    SQorBarShades s = QorBarShades(color);
    // Inner width 50: 40% is 20 pixels, x 1..20.
    EXPECT_EQ(GetPixel(dc, 0, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, 51, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Rows from top to bottom run light, lighter, the colour, dark and darker, shading the bar.
    EXPECT_EQ(GetPixel(dc, 5, 1), s.m_crLight);
    EXPECT_EQ(GetPixel(dc, 5, 2), s.m_crLighter);
    EXPECT_EQ(GetPixel(dc, 5, 5), s.m_crColor);
    EXPECT_EQ(GetPixel(dc, 5, 9), s.m_crDark);
    EXPECT_EQ(GetPixel(dc, 5, 10), s.m_crDarker);
    // The bar's last column (x 20) is drawn in the darkest shade, and the next column is the empty
    // face.
    EXPECT_EQ(GetPixel(dc, 20, 5), s.m_crDarker);
    EXPECT_EQ(GetPixel(dc, 21, 5), GetSysColor(COLOR_BTNFACE));
    // An empty range shows the empty well.
    QorDrawMacProgress(dc, client, 10, 10, 10, color);
    EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_BTNFACE));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
