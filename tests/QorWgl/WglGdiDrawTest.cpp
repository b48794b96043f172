// GDI drawing on memory DCs, no display: GDI's pixel rules for shapes and
// lines, raster operations, the one-bit conversions of block transfers, the
// transparent-picture mask blit, stretching, DIB transfers in other depths,
// text layout against its own measures, state saving and bad handles.
#include "QorGdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Serves as the transparent key colour of the picture and as the source background that decides
// which pixels become 1 in a colour-to-one-bit copy.
const COLORREF kMagenta = RGB(255, 0, 255);

// A memory DC holding a top-down 32-bit DIB section, cleared to white.
class CCanvas {
public:
    // The negative biHeight makes the DIB top-down, so row 0 of the bits is the top row; the two
    // colour entries give one-bit canvases black at index 0 (left zeroed) and white at index 1,
    // and the white fill means tests count only what they drew.
    CCanvas(int width, int height, WORD bitCount = 32) : m_nWidth(width), m_nHeight(height)
    {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = -height;
        info.header.biPlanes = 1;
        info.header.biBitCount = bitCount;
        info.header.biCompression = BI_RGB;
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        m_hBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        RECT all{0, 0, width, height};
        FillRect(m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The original bitmap is selected back first, since a bitmap still selected into a DC cannot
    // be deleted; then the DC goes, then the bitmap.
    ~CCanvas()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    HDC dc() const { return m_hDC; }
    HBITMAP bitmap() const { return m_hBitmap; }
    const void* bits() const { return m_pBits; }
    // Reads through the DC with GetPixel, so coordinates are logical and a point outside the clip
    // comes back as CLR_INVALID.
    COLORREF At(int x, int y) const { return GetPixel(m_hDC, x, y); }
    // The pixels of a row as '#' (the colour) and '.' (anything else).
    std::string Row(int y, COLORREF color) const
    {
        std::string out;
        for (int x = 0; x < m_nWidth; ++x)
            out += At(x, y) == color ? '#' : '.';
        return out;
    }
    int Count(COLORREF color) const
    {
        int count = 0;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                count += At(x, y) == color;
        return count;
    }

private:
    int m_nWidth, m_nHeight;
    void* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST(GdiDrawTest, RectangleOutlinesWithThePenAndFillsInsideRightAndBottomExclusive)
{
    CCanvas canvas(8, 6);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
    // The right and bottom are exclusive: the outline covers columns 1 to 5 and rows 1 to 4, and
    // the brush fills only the interior, columns 2 to 4 and rows 2 to 3.
    ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 6, 5));
    const char* red[] = {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"};
    const char* blue[] = {"........", "........", "..###...", "..###...", "........", "........"};
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(canvas.Row(y, RGB(255, 0, 0)), red[y]) << "row " << y;
        EXPECT_EQ(canvas.Row(y, RGB(0, 0, 255)), blue[y]) << "row " << y;
    }
    // The previous objects come back, so the caller can restore them.
    EXPECT_EQ(SelectObject(canvas.dc(), oldPen), pen);
    EXPECT_EQ(SelectObject(canvas.dc(), oldBrush), brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiDrawTest, LinesLeaveOutTheirEndPoint)
{
    struct SCase {
        int x0, y0, x1, y1;
        std::vector<POINT> drawn;
        POINT notDrawn;
    } cases[] = {
        {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {4, 0}},
        {2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}, {2, 1}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}, {3, 3}},
    };
    for (const SCase& c : cases) {
        CCanvas canvas(6, 6);
        // The end point is left unpainted, so a 4-pixel horizontal line from x 0 to x 4 paints
        // columns 0 to 3.
        MoveToEx(canvas.dc(), c.x0, c.y0, nullptr);
        ASSERT_TRUE(LineTo(canvas.dc(), c.x1, c.y1));
        for (const POINT& p : c.drawn)
            EXPECT_EQ(canvas.At(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
        EXPECT_EQ(canvas.At(c.notDrawn.x, c.notDrawn.y), RGB(255, 255, 255));
        // The black count equal to the listed points shows nothing else was painted.
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), static_cast<int>(c.drawn.size()));
        POINT position{};
        // After LineTo the current position is the end point, even though that pixel was not
        // drawn.
        GetCurrentPositionEx(canvas.dc(), &position);
        EXPECT_EQ(position.x, c.x1);
        EXPECT_EQ(position.y, c.y1);
    }
}

TEST(GdiDrawTest, FillRectTakesASystemColourIndexPlusOneAsBrush)
{
    CCanvas canvas(4, 4);
    RECT rect{1, 1, 3, 3};
    // A brush value of a system colour index plus one selects that colour; the rectangle from (1,
    // 1) to (3, 3) fills the 2 by 2 pixels (1, 1) to (2, 2), so (3, 3) stays white.
    ASSERT_TRUE(FillRect(canvas.dc(), &rect, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNSHADOW + 1))));
    EXPECT_EQ(canvas.Count(GetSysColor(COLOR_BTNSHADOW)), 4);
    EXPECT_EQ(canvas.At(2, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(3, 3), RGB(255, 255, 255));
}

TEST(GdiDrawTest, BlitRasterOperationsCombineSourceAndDestination)
{
    struct SCase {
        DWORD rop;
        COLORREF source, dest, expected;
    } cases[] = {
        {SRCCOPY, RGB(10, 20, 30), RGB(200, 100, 50), RGB(10, 20, 30)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0xFF, 0x00), RGB(0x30, 0x0F, 0x00)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x00, 0x01), RGB(0xFC, 0x0F, 0x01)},
        {SRCINVERT, RGB(0xFF, 0x00, 0x0F), RGB(0x0F, 0x0F, 0x0F), RGB(0xF0, 0x0F, 0x00)},
        {NOTSRCCOPY, RGB(0, 255, 1), RGB(9, 9, 9), RGB(255, 0, 254)},
        {DSTINVERT, RGB(1, 2, 3), RGB(0, 255, 16), RGB(255, 0, 239)},
        {BLACKNESS, RGB(1, 2, 3), RGB(7, 7, 7), RGB(0, 0, 0)},
        {WHITENESS, RGB(1, 2, 3), RGB(7, 7, 7), RGB(255, 255, 255)},
        // SRCERASE (source AND NOT destination) goes through the general truth table.
        {SRCERASE, RGB(0xFF, 0xF0, 0x0F), RGB(0x0F, 0xFF, 0x0F), RGB(0xF0, 0x00, 0x00)},
    };
    for (const SCase& c : cases) {
        CCanvas source(2, 2), dest(2, 2);
        SetPixel(source.dc(), 1, 1, c.source);
        SetPixel(dest.dc(), 0, 0, c.dest);
        // The single source pixel at (1, 1) is combined with the destination pixel at (0, 0).
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 1, 1, c.rop));
        // Each expected value is the operation applied per channel, e.g. SRCAND 0xF0 & 0x3C =
        // 0x30, and SRCERASE 0xFF & ~0x0F = 0xF0, 0xF0 & ~0xFF = 0.
        EXPECT_EQ(dest.At(0, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(dest.At(1, 1), RGB(255, 255, 255)) << "outside the block";
    }
}

TEST(GdiDrawTest, ColourToMonoUsesTheSourceBackgroundAndMonoToColourTheDestinationColours)
{
    CCanvas colour(3, 1), mono(3, 1, 1);
    SetPixel(colour.dc(), 0, 0, kMagenta);
    SetPixel(colour.dc(), 1, 0, RGB(0, 0, 0));
    SetPixel(colour.dc(), 2, 0, RGB(255, 255, 255));
    // The source DC's background colour must be set before the copy, because it alone decides
    // which pixels become 1.
    SetBkColor(colour.dc(), kMagenta);
    ASSERT_TRUE(BitBlt(mono.dc(), 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY));
    // Pixels of the source's background colour become 1 (white), all others 0.
    EXPECT_EQ(mono.Row(0, RGB(255, 255, 255)), "#..");

    CCanvas back(3, 1);
    SetTextColor(back.dc(), RGB(1, 2, 3));
    SetBkColor(back.dc(), RGB(9, 8, 7));
    // From one bit to colour, a 1 bit takes the destination's background colour and a 0 bit its
    // text colour, so magenta's white bit gives (9, 8, 7) and the two 0 bits give (1, 2, 3).
    ASSERT_TRUE(BitBlt(back.dc(), 0, 0, 3, 1, mono.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(back.At(0, 0), RGB(9, 8, 7));
    EXPECT_EQ(back.At(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(back.At(2, 0), RGB(1, 2, 3));
}

// The transparent picture: a mask made from the magenta pixels keeps the
// destination there and copies the picture elsewhere.
TEST(GdiDrawTest, MaskBlitKeepsTheDestinationUnderMagenta)
{
    CCanvas picture(4, 2), screen(4, 2);
    RECT all{0, 0, 4, 2};
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(picture.dc(), &all, magenta);
    SetPixel(picture.dc(), 1, 0, RGB(10, 200, 30));
    SetPixel(picture.dc(), 2, 1, RGB(0, 0, 0));
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(screen.dc(), &all, face);

    HBITMAP maskBitmap = CreateBitmap(4, 2, 1, 1, nullptr);
    HDC maskDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(maskDC, maskBitmap);
    SetBkColor(picture.dc(), kMagenta);
    // Magenta pixels become 1 in the mask and the two picture pixels become 0.
    BitBlt(maskDC, 0, 0, 4, 2, picture.dc(), 0, 0, SRCCOPY);
    // The mask bitmap is selected out before its DC is deleted, so the bitmap outlives the DC and
    // MaskBlt can take it by handle.
    SelectObject(maskDC, old);
    DeleteDC(maskDC);

    // Where the mask is 1 (magenta) the first operation keeps the destination; where it is 0 the
    // second copies the picture, so 2 of the 8 pixels change and 6 stay grey.
    ASSERT_TRUE(MaskBlt(screen.dc(), 0, 0, 4, 2, picture.dc(), 0, 0, maskBitmap, 0, 0, MAKEROP4(QOR_ROP_DEST, SRCCOPY)));
    EXPECT_EQ(screen.Count(kMagenta), 0);
    EXPECT_EQ(screen.At(1, 0), RGB(10, 200, 30));
    EXPECT_EQ(screen.At(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(screen.Count(RGB(192, 192, 192)), 6);
    DeleteObject(maskBitmap);
    DeleteObject(magenta);
    DeleteObject(face);
}

TEST(GdiDrawTest, StretchBlitScalesByNearestPixelAndMirrorsOnOppositeSigns)
{
    CCanvas source(2, 1), dest(4, 2);
    SetPixel(source.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.dc(), 1, 0, RGB(0, 0, 255));
    // Scaling 2 by 1 to 4 by 2 gives each source pixel two columns, and both destination rows
    // repeat the single source row.
    ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.Row(0, RGB(255, 0, 0)), "##..");
    EXPECT_EQ(dest.Row(1, RGB(0, 0, 255)), "..##");
    // A negative width runs left from x: the columns [x - 4, x), mirrored.
    CCanvas mirrored(5, 1);
    // Width -4 from x 4 covers columns 0 to 3 right to left, so blue lands in columns 0 and 1, red
    // in 2 and 3, and column 4 stays white.
    ASSERT_TRUE(StretchBlt(mirrored.dc(), 4, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(mirrored.Row(0, RGB(0, 0, 255)), "##...");
    EXPECT_EQ(mirrored.Row(0, RGB(255, 0, 0)), "..##.");
}

TEST(GdiDrawTest, DrawingIntoOtherDepthsWritesTheirOwnLayout)
{
    // 24-bit rows are blue, green, red bytes; the one-bit bitmap keeps the nearer of black and white.
    CCanvas rgb(2, 1, 24);
    SetPixel(rgb.dc(), 1, 0, RGB(0x11, 0x22, 0x33));
    const auto* bytes = static_cast<const uint8_t*>(rgb.bits());
    // Pixel 1 starts at byte 3, three bytes per pixel.
    EXPECT_EQ(bytes[3], 0x33);
    EXPECT_EQ(bytes[4], 0x22);
    EXPECT_EQ(bytes[5], 0x11);
    CCanvas mono(8, 1, 1);
    RECT dark{0, 0, 3, 1};
    HBRUSH brush = CreateSolidBrush(RGB(40, 40, 40));
    FillRect(mono.dc(), &dark, brush);
    // Grey 40 is nearer black, so pixels 0 to 2 are 0 bits and pixels 3 to 7 are 1 bits; the
    // leftmost pixel is the high bit, giving binary 00011111 = 0x1F.
    EXPECT_EQ(static_cast<const uint8_t*>(mono.bits())[0], 0x1F);
    DeleteObject(brush);
}

TEST(GdiDrawTest, DibTransfersReadBottomUpRowsAndGetDIBitsWritesThem)
{
    // A 2 x 2 bottom-up 24-bit DIB: its first row in memory is the bottom row.
    uint8_t bits[2 * 8] = {};
    bits[0] = 0xFF;      // bottom-left blue
    bits[8 + 5] = 0xFF;  // top-right red
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    CCanvas canvas(2, 2);
    // The return value is the number of scan lines set.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 0), RGB(255, 0, 0));

    uint8_t back[2 * 8] = {};
    // Reading back with the same bottom-up header must reproduce the bytes exactly, padding zeros
    // included.
    EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, back, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(std::memcmp(back, bits, sizeof(bits)), 0);
}

TEST(GdiDrawTest, DrawTextLaysOutWithinItsRectangleByItsOwnMeasure)
{
    CCanvas canvas(120, 40);
    const char* text = "Remove";
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), text, 6, &extent));
    ASSERT_GT(extent.cx, 0);
    RECT measure{0, 0, 0, 0};
    // With DT_CALCRECT the return value is the text height and only the rectangle's right edge
    // grows to the width; nothing is drawn.
    EXPECT_EQ(DrawTextA(canvas.dc(), text, -1, &measure, DT_SINGLELINE | DT_CALCRECT), extent.cy);
    EXPECT_EQ(measure.right, extent.cx);
    EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 0) << "measuring draws nothing";

    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 128));
    RECT box{10, 5, 110, 35};
    DrawTextA(canvas.dc(), text, -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    int left = 120, right = -1, top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (canvas.At(x, y) == RGB(0, 0, 128)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the text was drawn";
    // Centred: the ink's margins to the box agree within the glyphs' side bearings.
    EXPECT_NEAR(left - 10, 110 - 1 - right, 3);
    EXPECT_GE(top, 5);
    EXPECT_LT(bottom, 35);
    // The ink cannot start more than a pixel left of the centred position; for a 40-pixel extent
    // that is 10 + 30 - 1 = 39.
    EXPECT_GE(left, 10 + (100 - extent.cx) / 2 - 1);
}

TEST(GdiDrawTest, DrawTextPrefixesWordBreaksAndEllipsis)
{
    CCanvas canvas(60, 60);
    SIZE one{}, two{};
    GetTextExtentPoint32A(canvas.dc(), "Save", 4, &one);
    RECT prefix{0, 0, 0, 0};
    DrawTextA(canvas.dc(), "&Save", -1, &prefix, DT_SINGLELINE | DT_CALCRECT);
    // The ampersand marks the next letter as a prefix and is not drawn, so "&Save" measures like
    // "Save".
    EXPECT_EQ(prefix.right, one.cx) << "the ampersand takes no room";
    RECT literal{0, 0, 0, 0};
    DrawTextA(canvas.dc(), "&Save", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(literal.right, one.cx);

    GetTextExtentPoint32A(canvas.dc(), "aa bb", 5, &two);
    // One pixel narrower than "aa bb" forces a word break at the blank, giving two lines of the
    // cell height each.
    RECT wrap{0, 0, two.cx - 1, 0};
    int height = DrawTextA(canvas.dc(), "aa bb", -1, &wrap, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 2 * two.cy) << "a line one pixel too narrow breaks at the blank";

    RECT narrow{0, 0, one.cx, 0};
    // With the end ellipsis the measured line is cut to fit the width of "Save".
    DrawTextA(canvas.dc(), "Save as", -1, &narrow, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
    EXPECT_LE(narrow.right, one.cx);
}

TEST(GdiDrawTest, DrawEdgePaintsTheClassicRaisedAndSunkenColours)
{
    struct SCase {
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW},
        {EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const SCase& c : cases) {
        CCanvas canvas(6, 6);
        RECT rect{0, 0, 6, 6};
        // Each edge is two pixels deep, an outer ring and an inner ring; BF_ADJUST shrinks the
        // rectangle by both, so left 0 becomes 2 and bottom 6 becomes 4.
        ASSERT_TRUE(DrawEdge(canvas.dc(), &rect, c.edge, BF_RECT | BF_ADJUST));
        EXPECT_EQ(canvas.At(0, 0), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.At(5, 5), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.At(1, 1), GetSysColor(c.innerTopLeft));
        EXPECT_EQ(canvas.At(4, 4), GetSysColor(c.innerBottomRight));
        EXPECT_EQ(rect.left, 2);
        EXPECT_EQ(rect.bottom, 4);
    }
}

TEST(GdiDrawTest, SaveDCRestoresColoursOriginsAndClip)
{
    CCanvas canvas(4, 4);
    int saved = SaveDC(canvas.dc());
    ASSERT_GT(saved, 0);
    SetTextColor(canvas.dc(), RGB(1, 2, 3));
    // The viewport origin shifts logical (0, 0) to device (1, 1), and the clip is set in logical
    // units, so the fill below reaches one device pixel.
    SetViewportOrgEx(canvas.dc(), 1, 1, nullptr);
    IntersectClipRect(canvas.dc(), 0, 0, 1, 1);
    RECT all{-5, -5, 10, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 1) << "clipped to one pixel";
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0)) << "logical (0, 0) is device (1, 1)";
    EXPECT_EQ(canvas.At(1, 0), CLR_INVALID) << "outside the clip";
    // RestoreDC with -1 brings back the most recent save, undoing the colour, origin and clip
    // together; with the stack empty a second restore fails.
    ASSERT_TRUE(RestoreDC(canvas.dc(), -1));
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0));
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 16);
    EXPECT_FALSE(RestoreDC(canvas.dc(), -1)) << "nothing left to restore";
    DeleteObject(red);
}

TEST(GdiDrawTest, IconsDrawOnlyTheirOpaquePixelsAndEmbossWhenDisabled)
{
    // The pixels are tested as alpha, red, green, blue: alpha 0xFF is opaque, alpha 0 transparent
    // whatever the colour.
    uint32_t pixels[4] = {0xFF102030u, 0x00FFFFFFu, 0x00000000u, 0xFF000000u};
    HICON icon = QorCreateIconFromPixels(2, 2, pixels, 0, 0, true);
    ASSERT_NE(icon, nullptr);
    CCanvas canvas(4, 4);
    // Drawn at (1, 1): pixel 0 lands at (1, 1), transparent pixel 1 leaves (2, 1) white, and
    // opaque black pixel 3 lands at (2, 2).
    ASSERT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
    EXPECT_EQ(canvas.At(1, 1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(canvas.At(2, 1), RGB(255, 255, 255)) << "transparent";
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0));

    CCanvas disabled(4, 4);
    ASSERT_TRUE(DrawStateA(disabled.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0,
                           DST_ICON | DSS_DISABLED));
    // When disabled, opaque pixels are drawn in the shadow colour with a highlight copy one pixel
    // down and right, so pixel (1, 1) yields the highlight at (2, 2) outside the shadow.
    EXPECT_EQ(disabled.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(disabled.At(2, 2), GetSysColor(COLOR_3DHILIGHT)) << "the highlight one pixel down and right";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon)) << "a destroyed icon is stale";
}

TEST(GdiDrawTest, UnknownHandlesAreRefusedWithoutDrawing)
{
    // An integer cast to a handle that no call returned; each call must fail with its own failure
    // value and draw nothing.
    HDC stale = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x1234));
    RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(stale, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(LineTo(stale, 1, 1));
    EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(stale, 0), CLR_INVALID);
    CCanvas canvas(2, 2);
    EXPECT_EQ(SelectObject(canvas.dc(), reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x999))), nullptr);
    EXPECT_EQ(FillRect(canvas.dc(), &rect, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0x998))), 0);
    // Deleting a stock object reports success but leaves the object valid, as GetObjectType then
    // shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects report success";
    EXPECT_NE(GetObjectType(GetStockObject(BLACK_PEN)), 0u) << "and stay";
}

} // namespace
