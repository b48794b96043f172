// DrawDibDraw into DIB sections selected in memory DCs: nearest-sample
// stretching checked pixel by pixel on small hand-made pictures, clipping,
// and refusal of bad arguments.
#include "QorVfw.h"
#include "QorWgl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A packed DIB: header, colour table, rows of `stride` bytes.
struct SDib {
    // Bytes in file order: a 40-byte header at offset 0, then the colour table, then the pixel
    // rows; the vector owns them all.
    std::vector<uint8_t> m_Bytes;
    // The pointer points into m_Bytes, so it goes stale if the vector reallocates, and it is
    // meaningful only once MakeSource has filled the header bytes.
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(m_Bytes.data()); }
};

// Pixel (x, y), top row 0, has blue x * 16 + 1, green y * 16 + 2, red 200.
SDib MakeSource(int width, int height, int bitCount, bool topDown = false)
{
    const size_t stride = QorDibStride(width, WORD(bitCount));
    // Only 8-bit pictures carry a table, of 256 entries; for 24 and 32 bits the rows start right
    // after the header.
    const size_t colours = bitCount == 8 ? 256 : 0;
    SDib dib;
    // Filling with 0xEE leaves row padding, unused table entries and the fourth byte of each
    // 32-bit pixel non-zero, unlike the zeroed target.
    dib.m_Bytes.assign(40 + colours * 4 + stride * height, 0xEE);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    header.biCompression = BI_RGB;
    header.biClrUsed = DWORD(colours);
    std::memcpy(dib.m_Bytes.data(), &header, 40);
    uint8_t* table = dib.m_Bytes.data() + 40;
    uint8_t* bits = table + colours * 4;
    for (int y = 0; y < height; ++y) {
        // Bottom-up pictures store the top row last: with height 2, y = 0 goes to stored row 1.
        uint8_t* row = bits + size_t(topDown ? y : height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // For example pixel (2, 1) is blue 33, green 18, red 200; the uint8_t casts wrap once
            // x or y reach 16.
            const uint8_t bgr[3] = {uint8_t(x * 16 + 1), uint8_t(y * 16 + 2), 200};
            if (bitCount == 8) {
                // Each pixel gets its own table entry at index y * width + x, so 8-bit pictures
                // must stay at 256 pixels or fewer; the 3 x 2 picture uses entries 0 to 5.
                const int index = y * width + x;
                std::memcpy(table + index * 4, bgr, 3);
                row[x] = uint8_t(index);
            } else {
                std::memcpy(row + x * (bitCount / 8), bgr, 3);
            }
        }
    }
    return dib;
}

// Each test gets one memory DC and one DrawDib handle; MakeTarget selects a DIB section into the
// DC, and TearDown reselects the DC's original object before deleting that bitmap, so it is not
// deleted while selected.
class DrawDibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hDC = CreateCompatibleDC(nullptr);
        m_hDraw = DrawDibOpen();
    }
    void TearDown() override
    {
        SelectObject(m_hDC, m_hStock);
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
        DrawDibClose(m_hDraw);
    }
    // A zeroed target of the given size and depth, selected into the DC.
    void MakeTarget(int width, int height, int bitCount, bool topDown = false)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = 40;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = WORD(bitCount);
        m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        // ASSERT_NE in a void helper returns only from MakeTarget; the calling test goes on with a
        // null bitmap.
        ASSERT_NE(m_hBitmap, nullptr);
        m_hStock = SelectObject(m_hDC, m_hBitmap);
    }
    // Target pixel (x, y), top row 0, as blue, green, red.
    std::vector<int> Target(int x, int y)
    {
        SQorBitmapBits bits;
        EXPECT_TRUE(QorGetSelectedBitmap(m_hDC, bits));
        // The row is flipped by the target's own orientation, so expected colours read the same
        // for top-down and bottom-up targets.
        const int row = bits.m_bTopDown ? y : bits.m_nHeight - 1 - y;
        // Bytes per pixel follow the target depth, 3 or 4; only the first three are returned.
        const uint8_t* p = bits.m_pBits + size_t(row) * bits.m_uStride + size_t(x) * (bits.m_nBitCount / 8);
        return {p[0], p[1], p[2]};
    }
    std::vector<int> Source(int x, int y) { return {x * 16 + 1, y * 16 + 2, 200}; }

    HDC m_hDC = nullptr;
    HDRAWDIB m_hDraw = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hStock = nullptr;
};

TEST_F(DrawDibTest, StretchingSamplesTheNearestSourcePixel)
{
    struct SCase {
        int m_nSourceBits;
        bool m_bSourceTopDown;
        int m_nTargetBits;
        bool m_bTargetTopDown;
    } cases[] = {
        {24, false, 24, false}, {32, false, 24, false}, {8, false, 24, false},
        {24, true, 24, false},  {24, false, 32, false}, {24, false, 24, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_nSourceBits << (c.m_bSourceTopDown ? " top-down" : "") << " -> "
                                        << c.m_nTargetBits << (c.m_bTargetTopDown ? " top-down" : ""));
        // 3 x 2 onto 7 x 5: target column x samples (2x + 1) * 3 / 14.
        SDib source = MakeSource(3, 2, c.m_nSourceBits, c.m_bSourceTopDown);
        MakeTarget(7, 5, c.m_nTargetBits, c.m_bTargetTopDown);
        ASSERT_TRUE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 7, 5, source.Header(), nullptr, 0, 0, 3, 2, 0));
        // Worked from the formula above: x = 3 gives 7 * 3 / 14 = 1 and x = 5 gives 33 / 14 = 2;
        // rows use (2y + 1) * 2 / 10, so y = 2 gives 1.
        const int columns[7] = {0, 0, 1, 1, 1, 2, 2};
        const int rows[5] = {0, 0, 1, 1, 1};
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(Target(x, y), Source(columns[x], rows[y])) << x << "," << y;
        // Deselecting and deleting each case's target before the next MakeTarget keeps m_hStock
        // the DC's original object; nulling m_hBitmap keeps TearDown from deleting it again.
        SelectObject(m_hDC, m_hStock);
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
}

TEST_F(DrawDibTest, SourceAndTargetRectanglesAndClipping)
{
    // A 5 x 4 source with rows padded (15 bytes to 16).
    SDib source = MakeSource(5, 4, 24);
    // A 24-bit source has no colour table, so its rows start at byte 40; these bits are passed
    // explicitly where the other calls pass nullptr.
    const uint8_t* bits = source.m_Bytes.data() + 40;
    MakeTarget(6, 6, 24);
    // Source (1, 1) .. (2, 2) shrunk/kept into target (4, 4) .. (7, 7): only
    // (4, 4) .. (5, 5) lie inside the bitmap.
    ASSERT_TRUE(DrawDibDraw(m_hDraw, m_hDC, 4, 4, 4, 4, source.Header(), bits, 1, 1, 2, 2, 0));
    // Two source pixels spread over four target pixels: target offsets 0 and 1 sample source
    // offsets 1 * 2 / 8 = 0 and 3 * 2 / 8 = 0, both source (1, 1).
    EXPECT_EQ(Target(4, 4), Source(1, 1));
    EXPECT_EQ(Target(5, 5), Source(1, 1));
    EXPECT_EQ(Target(3, 3), (std::vector<int>{0, 0, 0}));
    // -1 sizes: the source's own size.
    ASSERT_TRUE(DrawDibDraw(m_hDraw, m_hDC, -2, 0, -1, -1, source.Header(), bits, 0, 0, -1, -1, 0));
    EXPECT_EQ(Target(0, 0), Source(2, 0));
    EXPECT_EQ(Target(2, 3), Source(4, 3));
    // Column 3 lies past the source's last column at x = 2 and left of the first rectangle, so it
    // stays zero after both draws.
    EXPECT_EQ(Target(3, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(DrawDibTest, BadArgumentsAreRefused)
{
    SDib source = MakeSource(4, 4, 24);
    MakeTarget(8, 8, 24);
    const BITMAPINFOHEADER* header = source.Header();
    EXPECT_FALSE(DrawDibDraw(nullptr, m_hDC, 0, 0, 8, 8, header, nullptr, 0, 0, 4, 4, 0));
    EXPECT_FALSE(DrawDibDraw(m_hDraw, nullptr, 0, 0, 8, 8, header, nullptr, 0, 0, 4, 4, 0));
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, nullptr, nullptr, 0, 0, 4, 4, 0));
    // Source rectangles outside the picture.
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, header, nullptr, 1, 0, 4, 4, 0));
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, header, nullptr, 0, -1, 4, 4, 0));
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, header, nullptr, 0, 0, 0, 4, 0));
    // 0x7FFFFFFF plus the width 4 is past the largest int.
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, header, nullptr, 0x7FFFFFFF, 0, 4, 4, 0));

    struct SHeaderCase {
        const char* m_pName;
        void (*m_pChange)(BITMAPINFOHEADER&);
    } cases[] = {
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = mmioFOURCC('M', 'J', 'P', 'G'); }},
        {"16 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }},
        {"most negative height", [](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }},
        {"huge colour count", [](BITMAPINFOHEADER& h) { h.biClrUsed = 0x7FFFFFFF; }},
    };
    for (const SHeaderCase& c : cases) {
        // Each case edits a fresh copy of the header through a local struct, since Header() gives
        // only a const view.
        SDib changed = source;
        BITMAPINFOHEADER h;
        std::memcpy(&h, changed.m_Bytes.data(), 40);
        c.m_pChange(h);
        std::memcpy(changed.m_Bytes.data(), &h, 40);
        EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, changed.Header(), nullptr, 0, 0, 4, 4, 0)) << c.m_pName;
    }

    // Only 24- and 32-bit targets are drawn into.
    SelectObject(m_hDC, m_hStock);
    // m_hStock is the DC's original object, not a DIB section.
    EXPECT_FALSE(DrawDibDraw(m_hDraw, m_hDC, 0, 0, 8, 8, header, nullptr, 0, 0, 4, 4, 0));
    SelectObject(m_hDC, m_hBitmap);

    EXPECT_TRUE(DrawDibClose(DrawDibOpen()));
    HDRAWDIB closed = DrawDibOpen();
    EXPECT_TRUE(DrawDibClose(closed));
    // A second close of the same handle is refused, and so is drawing with it.
    EXPECT_FALSE(DrawDibClose(closed));
    EXPECT_FALSE(DrawDibDraw(closed, m_hDC, 0, 0, 8, 8, header, nullptr, 0, 0, 4, 4, 0));
}

} // namespace
