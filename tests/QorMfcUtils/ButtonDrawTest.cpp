// The flat button's and the browse button's pictures, drawn into a memory
// device context and read back pixel by pixel.
#include "FlatButtonDraw.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 32-bit memory DC of the given size, filled with a colour no drawing uses.
class CCanvas {
public:
    // The canvas is filled with kUnpainted, so any pixel a drawing leaves alone is easy to
    // recognise.
    CCanvas(int width, int height) : m_iWidth(width), m_iHeight(height)
    {
        m_hDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateCompatibleBitmap(m_hDC, width, height);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(kUnpainted);
        FillRect(m_hDC, &all, brush);
        DeleteObject(brush);
    }
    ~CCanvas()
    {
        // The old bitmap is selected back first, because the bitmap is deleted only after leaving
        // the DC.
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    HDC DC() const { return m_hDC; }
    COLORREF At(int x, int y) const { return GetPixel(m_hDC, x, y); }
    // Pixels of the colour, at least inset pixels inside the edges.
    int Count(COLORREF color, int inset = 0) const
    {
        int n = 0;
        // The scan covers the canvas shrunk by inset on each side. An inset of 2 on a 16 by 16
        // canvas scans 12 by 12.
        for (int y = inset; y < m_iHeight - inset; ++y)
            for (int x = inset; x < m_iWidth - inset; ++x)
                n += At(x, y) == color;
        return n;
    }

    static const COLORREF kUnpainted = RGB(1, 2, 3);

private:
    int m_iWidth, m_iHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

SQorFlatButtonLook Look()
{
    SQorFlatButtonLook look;
    // The rectangle matches the 40 by 20 canvases. The colours are a grey or dark blue background
    // with black or yellow text.
    look.m_Rect = {0, 0, 40, 20};
    look.m_crInactiveBg = RGB(200, 200, 200);
    look.m_crActiveBg = RGB(0, 0, 160);
    look.m_crInactiveFg = RGB(0, 0, 0);
    look.m_crActiveFg = RGB(255, 255, 0);
    return look;
}

// System colours are read once, when the file's statics are initialised.
const COLORREF kShadow = GetSysColor(COLOR_BTNSHADOW);
const COLORREF kHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);

TEST(FlatButtonDraw, BordersByState)
{
    struct SCase {
        const char* m_szName;
        bool m_bMouseOn, m_bPressed, m_bDrawBorder;
        COLORREF m_crTopLeft, m_crBottomRight, m_crInside;
    };
    const COLORREF inactive = RGB(200, 200, 200), active = RGB(0, 0, 160);
    // Each row gives a state and the colours expected on the top and left edges, the bottom and
    // right edges, and the inside at (2, 2).
    const SCase cases[] = {
        {"flat, mouse elsewhere: no border", false, false, true, inactive, inactive, inactive},
        {"hovered: raised", true, false, true, kHighlight, kShadow, active},
        {"latched while the mouse is elsewhere: sunken, active colours", false, true, true, kShadow, kHighlight,
         active},
        {"hovered without border", true, false, false, active, active, active},
        {"pressed without border", false, true, false, active, active, active},
    };
    for (const SCase& c : cases) {
        CCanvas canvas(40, 20);
        SQorFlatButtonLook look = Look();
        look.m_bMouseOn = c.m_bMouseOn;
        look.m_bPressed = c.m_bPressed;
        look.m_bDrawBorder = c.m_bDrawBorder;
        QorDrawFlatButton(canvas.DC(), look);
        // The samples are at the middle of each edge: (0, 10) left, (20, 0) top, (39, 10) right
        // and (20, 19) bottom.
        EXPECT_EQ(canvas.At(0, 10), c.m_crTopLeft) << c.m_szName;   // left edge
        EXPECT_EQ(canvas.At(20, 0), c.m_crTopLeft) << c.m_szName;   // top edge
        EXPECT_EQ(canvas.At(39, 10), c.m_crBottomRight) << c.m_szName;
        EXPECT_EQ(canvas.At(20, 19), c.m_crBottomRight) << c.m_szName;
        EXPECT_EQ(canvas.At(2, 2), c.m_crInside) << c.m_szName;
    }
}

TEST(FlatButtonDraw, ThreeDButtonFramesAndBevels)
{
    CCanvas canvas(40, 20);
    SQorFlatButtonLook look = Look();
    // This is a 3D default button. Its black frame is at the corners, with highlight and 3D light
    // columns at x = 1 and 2, and dark shadow and shadow rows at y = 18 and 17.
    look.m_bFlat = false;
    look.m_bDefault = true;
    QorDrawFlatButton(canvas.DC(), look);
    // The default frame in black, then the four bevel lines inside it.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(39, 19), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(1, 10), kHighlight);
    EXPECT_EQ(canvas.At(2, 10), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(20, 18), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(20, 17), kShadow);
    EXPECT_EQ(canvas.At(37, 10), kShadow);

    CCanvas pressed(40, 20);
    look.m_bDefault = false;
    look.m_bPressed = true;
    // Pressed and not default, both side edges take the shadow colour. The active background
    // starts at x = 1.
    QorDrawFlatButton(pressed.DC(), look);
    EXPECT_EQ(pressed.At(0, 10), kShadow);
    EXPECT_EQ(pressed.At(39, 10), kShadow);
    EXPECT_EQ(pressed.At(1, 10), RGB(0, 0, 160));
}

// The caption's ink: how many pixels of its colour, and where the leftmost lies.
void Ink(const CCanvas& canvas, COLORREF color, int& count, int& left, int& top)
{
    count = 0;
    // Starting at 1000, past every pixel, means the minima come only from ink.
    left = top = 1000;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (canvas.At(x, y) == color) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
            }
}

TEST(FlatButtonDraw, PressedCaptionMovesByOnePixelAndTakesTheActiveColour)
{
    SQorFlatButtonLook look = Look();
    look.m_sCaption = "Ab";
    CCanvas up(40, 20);
    QorDrawFlatButton(up.DC(), look);
    int upCount, upLeft, upTop;
    // Up, the caption takes the inactive text colour, black. Pressed, it takes the active one,
    // yellow.
    Ink(up, RGB(0, 0, 0), upCount, upLeft, upTop);
    ASSERT_GT(upCount, 0);

    look.m_bPressed = true;
    CCanvas down(40, 20);
    QorDrawFlatButton(down.DC(), look);
    int downCount, downLeft, downTop;
    Ink(down, RGB(255, 255, 0), downCount, downLeft, downTop);
    EXPECT_EQ(downCount, upCount);
    // The pressed caption has the same number of ink pixels, shifted by one pixel right and down.
    EXPECT_EQ(downLeft, upLeft + 1);
    EXPECT_EQ(downTop, upTop + 1);

    look.m_bShowText = false;
    CCanvas hidden(40, 20);
    QorDrawFlatButton(hidden.DC(), look);
    EXPECT_EQ(hidden.Count(RGB(255, 255, 0)), 0);
}

TEST(FlatButtonDraw, FocusRectangleOnlyWhereAsked)
{
    struct SCase {
        bool m_bFlat, m_bFlatFocus;
        bool m_bDrawn;
    };
    // A flat button without flat focus draws no focus rectangle. A flat button with it draws one,
    // and a 3D button always draws one.
    const SCase cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const SCase& c : cases) {
        CCanvas canvas(40, 20);
        SQorFlatButtonLook look = Look();
        look.m_bFlat = c.m_bFlat;
        look.m_bFlatFocus = c.m_bFlatFocus;
        look.m_bFocused = true;
        // A white background makes any pixel in the scanned row that is not white a dot.
        look.m_crInactiveBg = RGB(255, 255, 255);
        QorDrawFlatButton(canvas.DC(), look);
        // The dotted rectangle lies 3 pixels inside the (shrunk) rectangle.
        int inset = c.m_bFlat ? 3 : 4;
        int dots = 0;
        for (int x = inset; x < 40 - inset; ++x)
            dots += canvas.At(x, inset) != RGB(255, 255, 255);
        EXPECT_EQ(dots > 0, c.m_bDrawn) << c.m_bFlat << c.m_bFlatFocus;
    }
}

TEST(BrowseButtonDraw, DotsAndBevels)
{
    const RECT r = {0, 0, 16, 16};
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    CCanvas up(16, 16);
    QorDrawBrowseButton(up.DC(), r, false, false);
    // Dots at (16/2 - 3, 16/2 - 1) and 3 and 6 to the right.
    EXPECT_EQ(up.At(5, 7), text);
    EXPECT_EQ(up.At(8, 7), text);
    EXPECT_EQ(up.At(11, 7), text);
    // Inside the bevel (whose dark shadow may share the text colour) only the dots.
    EXPECT_EQ(up.Count(text, 2), 3);
    EXPECT_EQ(up.At(1, 8), kHighlight);
    EXPECT_EQ(up.At(14, 8), kShadow);
    EXPECT_EQ(up.At(15, 8), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.At(8, 15), GetSysColor(COLOR_3DDKSHADOW));

    CCanvas down(16, 16);
    // Pressed, the dots move one pixel right and down, and the top-left corner turns to shadow.
    QorDrawBrowseButton(down.DC(), r, true, false);
    EXPECT_EQ(down.At(6, 8), text);
    EXPECT_EQ(down.At(9, 8), text);
    EXPECT_EQ(down.At(12, 8), text);
    EXPECT_EQ(down.At(0, 0), kShadow);

    CCanvas disabled(16, 16);
    QorDrawBrowseButton(disabled.DC(), r, false, true);
    // Disabled, the dots use the grey text colour with a highlight one pixel down and right. No
    // pixel in the text colour remains inside the bevel.
    EXPECT_EQ(disabled.At(5, 7), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(disabled.At(6, 8), kHighlight);
    EXPECT_EQ(disabled.Count(text, 2), 0);
}

} // namespace
