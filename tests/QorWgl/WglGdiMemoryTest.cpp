// Memory DCs and DIB sections without a display: making them, the rules of
// selecting and deleting bitmaps, and what GetObjectA reports.
#include "QorGdiMemory.h"
#include "QorWgl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFOHEADER followed by a 256-entry color table, laid out so its address can be passed as
// a BITMAPINFO. 256 entries is the largest table an 8-bit DIB can use.
struct SDibInfo {
    BITMAPINFOHEADER m_Header;
    RGBQUAD m_Colors[256];
};

// Builds a valid one-plane BI_RGB header with every other field zeroed, so biClrUsed starts at 0.
// Color entry i holds blue i, green 255 - i and red i / 2. Entry 2 is therefore blue 2, green 253,
// which the palette test checks.
SDibInfo MakeInfo(LONG width, LONG height, WORD bitCount)
{
    SDibInfo info;
    std::memset(&info, 0, sizeof(info));
    info.m_Header.biSize = sizeof(BITMAPINFOHEADER);
    info.m_Header.biWidth = width;
    info.m_Header.biHeight = height;
    info.m_Header.biPlanes = 1;
    info.m_Header.biBitCount = bitCount;
    info.m_Header.biCompression = BI_RGB;
    for (int i = 0; i < 256; ++i)
        info.m_Colors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return info;
}

// Creates the section with no DC, no file mapping and offset 0. `bits` may be null when the caller
// does not need the pixel pointer.
HBITMAP MakeDib(const SDibInfo& info, void** bits)
{
    return CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, bits,
                            nullptr, 0);
}

// Each expected stride is width times depth in bits, rounded up to whole 32-bit words. For
// example, 33 one-bit pixels need 2 words (8 bytes), and 5 pixels at 24 bits are 15 bytes, padded
// to 16. Zero and negative widths, depth 12, and 32769 pixels at 8 bits all expect 0.
TEST(GdiMemoryTest, StrideIsPaddedToFourBytes)
{
    struct SCase {
        LONG m_nWidth;
        WORD m_nBits;
        size_t m_uStride;
    } cases[] = {
        {1, 1, 4},  {33, 1, 8},  {7, 4, 4},    {9, 4, 8},    {3, 8, 4},     {5, 8, 8},
        {1, 24, 4}, {2, 24, 8},  {3, 24, 12},  {5, 24, 16},  {256, 24, 768}, {3, 16, 8},
        {1, 32, 4}, {0, 24, 0},  {-1, 24, 0},  {4, 12, 0},   {32769, 8, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorDibStride(c.m_nWidth, c.m_nBits), c.m_uStride) << c.m_nWidth << " x " << c.m_nBits;
}

TEST(GdiMemoryTest, DibSectionBitsAreZeroedAndSizedByStride)
{
    SDibInfo info = MakeInfo(5, 3, 24);
    // Starts as a non-null value, so the checks below show that CreateDIBSection really wrote the
    // pointer.
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP bitmap = MakeDib(info, &bits);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    SQorBitmapBits view;
    ASSERT_TRUE(QorGetBitmapBits(bitmap, view));
    EXPECT_EQ(view.m_pBits, bits);
    EXPECT_EQ(view.m_nWidth, 5);
    EXPECT_EQ(view.m_nHeight, 3);
    // A positive biHeight means the rows are stored bottom-up.
    EXPECT_FALSE(view.m_bTopDown);
    // 5 pixels times 3 bytes is 15, padded to 16.
    EXPECT_EQ(view.m_uStride, 16u);
    // Checks all 48 bytes, including the pad byte at the end of each row.
    for (size_t i = 0; i < 16 * 3; ++i)
        ASSERT_EQ(static_cast<uint8_t*>(bits)[i], 0) << i;
    // The last byte of the last padded row is ours to write.
    static_cast<uint8_t*>(bits)[16 * 3 - 1] = 7;
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiMemoryTest, TopDownAndPaletteBitmapsKeepTheirLayout)
{
    // A height of -2 asks for top-down rows; the view reports the height as a positive 2 with
    // m_bTopDown set.
    SDibInfo info = MakeInfo(4, -2, 8);
    // Limits the color table to 3 entries instead of the 256 an 8-bit depth allows.
    info.m_Header.biClrUsed = 3;
    HBITMAP bitmap = MakeDib(info, nullptr);
    ASSERT_NE(bitmap, nullptr);
    SQorBitmapBits view;
    ASSERT_TRUE(QorGetBitmapBits(bitmap, view));
    EXPECT_TRUE(view.m_bTopDown);
    EXPECT_EQ(view.m_nHeight, 2);
    ASSERT_EQ(view.m_nColors, 3);
    // Entry 2 as filled by MakeInfo: blue 2, green 255 - 2.
    EXPECT_EQ(view.m_pColors[2].rgbBlue, 2);
    EXPECT_EQ(view.m_pColors[2].rgbGreen, 253);
    EXPECT_TRUE(DeleteObject(bitmap));

    // No count given: the whole table of the depth.
    info = MakeInfo(4, 2, 4);
    bitmap = MakeDib(info, nullptr);
    ASSERT_TRUE(QorGetBitmapBits(bitmap, view));
    // With biClrUsed 0, a 4-bit depth gets 2^4 entries.
    EXPECT_EQ(view.m_nColors, 16);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Each case changes one field of an otherwise valid 4 x 4 header. It expects a null handle, `bits`
// reset to null, and the given last error. Only the 32768-square 32-bit case, 4 GiB of pixels,
// expects ERROR_NOT_ENOUGH_MEMORY.
TEST(GdiMemoryTest, BadDibSectionsAreRefused)
{
    struct SCase {
        const char* m_pName;
        LONG m_nWidth, m_nHeight;
        WORD m_nBits, m_nPlanes;
        DWORD m_uCompression, m_uSize, m_uUsage;
        DWORD m_uError;
    } cases[] = {
        {"zero width", 0, 4, 24, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"negative width", -4, 4, 24, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"zero height", 4, 0, 24, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"most negative height", 4, INT32_MIN, 24, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"huge width", INT32_MAX, 4, 24, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"over a gibibyte", 32768, 32768, 32, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_NOT_ENOUGH_MEMORY},
        {"odd depth", 4, 4, 12, 1, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"two planes", 4, 4, 24, 2, BI_RGB, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"compressed", 4, 4, 8, 1, 1, 40, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"short header", 4, 4, 24, 1, BI_RGB, 12, DIB_RGB_COLORS, ERROR_INVALID_PARAMETER},
        {"palette indices", 4, 4, 8, 1, BI_RGB, 40, DIB_PAL_COLORS, ERROR_INVALID_PARAMETER},
    };
    for (const SCase& c : cases) {
        SDibInfo info = MakeInfo(c.m_nWidth, c.m_nHeight, c.m_nBits);
        info.m_Header.biPlanes = c.m_nPlanes;
        info.m_Header.biCompression = c.m_uCompression;
        info.m_Header.biSize = c.m_uSize;
        // Non-null at the start, so the check below proves a refusal writes null.
        void* bits = reinterpret_cast<void*>(1);
        // Cleared so an error left by an earlier case cannot satisfy this case's check.
        SetLastError(0);
        HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), c.m_uUsage,
                                          &bits, nullptr, 0);
        EXPECT_EQ(bitmap, nullptr) << c.m_pName;
        EXPECT_EQ(bits, nullptr) << c.m_pName;
        EXPECT_EQ(GetLastError(), c.m_uError) << c.m_pName;
    }
    // A null BITMAPINFO is refused.
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    // Sections backed by a file mapping are not offered.
    SDibInfo info = MakeInfo(4, 4, 24);
    // A non-null section handle makes the call fail, even with a valid header.
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr,
                               reinterpret_cast<HANDLE>(8), 0),
              nullptr);
}

// Covers the rule that a bitmap sits in one DC at a time and cannot be deleted while it is
// selected.
TEST(GdiMemoryTest, SelectingSwapsBitmapsAndGivesThePreviousBack)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(QorIsMemoryDC(dc));

    // A fresh memory DC holds a 1 x 1 one-bit bitmap.
    SQorBitmapBits view;
    ASSERT_TRUE(QorGetSelectedBitmap(dc, view));
    EXPECT_EQ(view.m_nWidth, 1);
    EXPECT_EQ(view.m_nHeight, 1);
    EXPECT_EQ(view.m_nBitCount, 1);

    SDibInfo info = MakeInfo(256, 256, 24);
    void* bits = nullptr;
    HBITMAP first = MakeDib(info, &bits);
    HBITMAP second = MakeDib(info, nullptr);
    // The returned value is the DC's initial 1 x 1 bitmap, kept so it can be selected back before
    // the DC is deleted.
    HGDIOBJ stock = SelectObject(dc, first);
    ASSERT_NE(stock, nullptr);
    ASSERT_TRUE(QorGetSelectedBitmap(dc, view));
    EXPECT_EQ(view.m_pBits, bits);
    EXPECT_EQ(view.m_nWidth, 256);

    // Selected again: the call reports it as the current one.
    EXPECT_EQ(SelectObject(dc, first), first);

    // One DC at a time, and never deleted while selected.
    HDC other = CreateCompatibleDC(dc);
    ASSERT_NE(other, nullptr);
    // Refused because `dc` still holds `first`; the next line shows a held bitmap also cannot be
    // deleted.
    EXPECT_EQ(SelectObject(other, first), nullptr);
    EXPECT_FALSE(DeleteObject(first));

    // Swapping `second` into `dc` releases `first`, so the next line can select it into `other`.
    EXPECT_EQ(SelectObject(dc, second), first);
    // `other` returns its own initial bitmap, which equals `stock`: both fresh DCs started with
    // the same handle.
    EXPECT_EQ(SelectObject(other, first), stock);
    // Putting the initial bitmap back releases `second`, so its deletion then succeeds.
    EXPECT_EQ(SelectObject(dc, stock), second);
    EXPECT_TRUE(DeleteObject(second));

    // Deleting a DC frees its bitmap for deletion.
    EXPECT_TRUE(DeleteDC(other));
    // Succeeds only because deleting `other` released `first`.
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteDC(dc));

    // Stale handles fail cleanly.
    EXPECT_FALSE(QorIsMemoryDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(QorGetSelectedBitmap(dc, view));
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    // The failed CreateCompatibleDC set ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The address of a local int acts as a handle the library never issued.
TEST(GdiMemoryTest, ForeignHandlesAreRefused)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SDibInfo info = MakeInfo(2, 2, 32);
    HBITMAP bitmap = MakeDib(info, nullptr);
    int junk = 0;
    // A bitmap goes into memory DCs only; a memory DC takes no unknown object.
    SetLastError(0);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&junk), bitmap), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(SelectObject(dc, &junk), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DeleteObject(&junk));
    // GetObjectA on an unknown handle returns 0.
    EXPECT_EQ(GetObjectA(&junk, 64, &junk), 0);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
}

// Each row is 3 pixels of 24 bits, 9 bytes padded to 12, so 5 rows make biSizeImage 12 * 5 = 60.
// BITMAP reports a positive height, while the DIBSECTION header keeps the -5.
TEST(GdiMemoryTest, GetObjectDescribesBitmaps)
{
    SDibInfo info = MakeInfo(3, -5, 24);
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(info, &bits);
    ASSERT_NE(bitmap, nullptr);

    // A null buffer returns the size the full description needs, which for a DIB section is
    // sizeof(DIBSECTION).
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(DIBSECTION)));
    BITMAP plain{};
    // A buffer just big enough for BITMAP receives only that part, and the call returns its size.
    ASSERT_EQ(GetObjectA(bitmap, sizeof(plain), &plain), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(plain.bmWidth, 3);
    EXPECT_EQ(plain.bmHeight, 5);
    EXPECT_EQ(plain.bmWidthBytes, 12);
    EXPECT_EQ(plain.bmBitsPixel, 24);
    EXPECT_EQ(plain.bmBits, bits);

    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(section), &section), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(section.dsBmih.biHeight, -5);
    EXPECT_EQ(section.dsBmih.biSizeImage, 60u);

    // A buffer even one byte short of BITMAP gets nothing, and the call returns 0.
    EXPECT_EQ(GetObjectA(bitmap, sizeof(plain) - 1, &plain), 0);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Compatible bitmaps have no DIB pixel pointer. For 7 pixels at 32 bits, bmWidthBytes is 28, and a
// size query returns sizeof(BITMAP), not sizeof(DIBSECTION).
TEST(GdiMemoryTest, CompatibleBitmapsAreThirtyTwoBit)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 2);
    ASSERT_NE(bitmap, nullptr);
    BITMAP plain{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(plain), &plain), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(plain.bmBitsPixel, 32);
    EXPECT_EQ(plain.bmWidthBytes, 28);
    EXPECT_EQ(plain.bmBits, nullptr);
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));

    // Zero sides give the stock bitmap, which deleting leaves alone.
    HBITMAP stock = CreateCompatibleBitmap(dc, 0, 5);
    ASSERT_NE(stock, nullptr);
    // Reports success but leaves the stock bitmap alive; the next line shows it is the one the DC
    // still holds.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(SelectObject(dc, bitmap), stock);
    // A negative side fails, as does a null DC on the next line; only zero maps to the stock
    // bitmap.
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    // Run after every DC and bitmap here is gone; the flush must still report success.
    EXPECT_TRUE(GdiFlush());
}

TEST(GdiMemoryTest, MemoryDCsHoldFontsUntilTheyAreDeleted)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory DC reports 96 pixels per logical inch vertically.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // Font creation depends on a font file being present, so the test is skipped rather than
    // failed without one.
    if (!font)
        GTEST_SKIP() << "no font file";
    // A fresh memory DC holds no font, so selecting one returns null as the previous font.
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    HGDIOBJ held = nullptr;
    ASSERT_TRUE(QorGetMemoryDCFont(dc, held));
    EXPECT_EQ(held, font);
    // Unlike a bitmap, a selected font can be deleted; the DC's font slot then reads back as null.
    EXPECT_TRUE(DeleteObject(font));
    ASSERT_TRUE(QorGetMemoryDCFont(dc, held));
    EXPECT_EQ(held, nullptr);
    EXPECT_TRUE(DeleteDC(dc));
}

} // namespace
