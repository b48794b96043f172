// Image lists without a display: images cut from strips, mask colours,
// transparent and blended drawing, icons in and out, and stale handles.
#include "QorMfc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Magenta serves as the mask colour: its pixels become transparent when added.
const COLORREF g_Key = RGB(255, 0, 255);

// A 32-bit bitmap of width x height filled column band by band with the colours.
HBITMAP Strip(int width, int height, const std::vector<COLORREF>& bands)
{
    // One 32-bit pixel per point, row by row.
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    // Each colour gets an equal band of columns. For example, width 24 with 3 colours gives bands
    // of 8, so x 0 to 7 take the first colour.
    int band = width / static_cast<int>(bands.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = bands[static_cast<size_t>(x / band)];
            // Packs the colour as 0x00RRGGBB, the byte order of a 32-bit bitmap, which is the
            // reverse of COLORREF's 0x00BBGGRR.
            pixels[static_cast<size_t>(y * width + x)] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return CreateBitmap(width, height, 1, 32, pixels.data());
}

class CImageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test draws into a 40 x 20 memory bitmap that starts white.
        m_hDC = CreateCompatibleDC(nullptr);
        m_hTarget = CreateBitmap(40, 20, 1, 32, nullptr);
        m_hOld = SelectObject(m_hDC, m_hTarget);
        RECT all{0, 0, 40, 20};
        FillRect(m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void TearDown() override
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hTarget);
        DeleteDC(m_hDC);
    }
    HDC m_hDC = nullptr;
    HBITMAP m_hTarget = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(CImageListTest, StripsAreCutIntoImagesOfTheListWidth)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 4, 4));
    HBITMAP strip = Strip(24, 8, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    // The 24-pixel strip in an 8-pixel list gives three images. Add returns the index of the first
    // one.
    EXPECT_EQ(list.Add(CBitmap::FromHandle(strip), g_Key), 0);
    EXPECT_EQ(list.Add(CBitmap::FromHandle(strip), g_Key), 3) << "the index of the first image added";
    EXPECT_EQ(list.GetImageCount(), 6);
    HBITMAP narrow = Strip(5, 8, {RGB(1, 2, 3)});
    // 5 pixels is less than one image width of 8, so -1 is returned and the count stays 6.
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1) << "a bitmap narrower than one image adds nothing";
    // Removing the green image 1 moves blue from index 2 to 1 and leaves 5 images.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.GetImageCount(), 5);
    EXPECT_TRUE(list.Draw(CDC::FromHandle(m_hDC), 1, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(GetPixel(m_hDC, 4, 4), RGB(0, 0, 255)) << "after removing image 1 the blue one moved up";
    // Index 9 is past the 5 images, so the removal fails.
    EXPECT_FALSE(list.Remove(9));
    DeleteObject(strip);
    DeleteObject(narrow);
}

TEST_F(CImageListTest, MaskColourPixelsLetTheBackgroundThrough)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
    // Image 0 is all key colour and image 1 is green. Image 2 below is a single 8-pixel image made
    // of two 4-pixel bands.
    HBITMAP strip = Strip(16, 8, {g_Key, RGB(0, 128, 0)});
    ASSERT_EQ(list.Add(CBitmap::FromHandle(strip), g_Key), 0);
    // Image 2: its left half in the key colour, its right half green.
    HBITMAP half = Strip(8, 8, {g_Key, RGB(0, 128, 0)});
    ASSERT_EQ(list.Add(CBitmap::FromHandle(half), g_Key), 2);
    // ILD_NORMAL fills masked pixels with the list's background unless that is CLR_NONE.
    // ILD_TRANSPARENT always shows the target's own white.
    struct SCase {
        UINT m_uStyle;
        COLORREF m_Background; // list background
        COLORREF m_Left;       // pixel in the keyed half
        COLORREF m_Right;
    } cases[] = {
        {ILD_TRANSPARENT, CLR_NONE, RGB(255, 255, 255), RGB(0, 128, 0)},
        {ILD_NORMAL, CLR_NONE, RGB(255, 255, 255), RGB(0, 128, 0)},
        {ILD_NORMAL, RGB(10, 20, 30), RGB(10, 20, 30), RGB(0, 128, 0)},
        {ILD_TRANSPARENT, RGB(10, 20, 30), RGB(255, 255, 255), RGB(0, 128, 0)},
    };
    for (const SCase& test : cases) {
        RECT all{0, 0, 40, 20};
        FillRect(m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        list.SetBkColor(test.m_Background);
        // Drawn at x 10: pixel 11 is image column 1 (key band) and pixel 16 is column 6 (green
        // band).
        ASSERT_TRUE(ImageList_Draw(list, 2, m_hDC, 10, 2, test.m_uStyle));
        EXPECT_EQ(GetPixel(m_hDC, 11, 4), test.m_Left) << "style " << test.m_uStyle;
        EXPECT_EQ(GetPixel(m_hDC, 16, 4), test.m_Right) << "style " << test.m_uStyle;
        EXPECT_EQ(GetPixel(m_hDC, 9, 4), RGB(255, 255, 255)) << "nothing outside the image";
    }
    // The selected look blends half way towards the highlight colour.
    list.SetBkColor(CLR_NONE);
    ASSERT_TRUE(ImageList_DrawEx(list, 2, m_hDC, 10, 2, 0, 0, CLR_NONE, RGB(0, 0, 0), ILD_SELECTED));
    // Green 128 blended half way towards black gives 64.
    EXPECT_EQ(GetPixel(m_hDC, 16, 4), RGB(0, 64, 0));
    EXPECT_EQ(GetPixel(m_hDC, 11, 4), RGB(255, 255, 255)) << "the mask holds for the blended look";
    DeleteObject(strip);
    DeleteObject(half);
}

TEST_F(CImageListTest, IconsGoInAndComeOutWithTheirMask)
{
    // 0xFF0000FF reads as opaque alpha with full blue in the low byte.
    std::vector<uint32_t> pixels(16 * 16, 0xFF0000FFu); // opaque blue
    for (int x = 0; x < 16; ++x)
        pixels[static_cast<size_t>(x)] = 0; // transparent top row
    HICON icon = QorCreateIconFromPixels(16, 16, pixels.data(), 0, 0, true);
    ASSERT_NE(icon, nullptr);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_EQ(list.Add(icon), 0);
    // Replace returns the replaced index. Index 3 does not exist, so it gives -1.
    EXPECT_EQ(list.Replace(0, icon), 0);
    EXPECT_EQ(list.Replace(3, icon), -1);
    ASSERT_TRUE(list.Draw(CDC::FromHandle(m_hDC), 0, CPoint(0, 0), ILD_TRANSPARENT));
    // The transparent top row shows the white background, and row 5 shows the blue.
    EXPECT_EQ(GetPixel(m_hDC, 5, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(m_hDC, 5, 5), RGB(0, 0, 255));
    HICON out = list.ExtractIcon(0);
    ASSERT_NE(out, nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(QorGetIconSize(out, width, height));
    EXPECT_EQ(width, 16);
    DestroyIcon(out);
    DestroyIcon(icon);
}

TEST(ImageListHandles, DestroyedListsAreStale)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    ASSERT_NE(list, nullptr);
    // Sets an empty list to three images without adding bitmaps.
    ASSERT_TRUE(ImageList_SetImageCount(list, 3));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_TRUE(ImageList_Destroy(list));
    // A second destroy of the same handle fails, and queries on it give 0.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    HIMAGELIST next = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    EXPECT_NE(next, list) << "handles are not used again";
    // The MFC wrapper finds no object for the stale handle, but it does for the live one.
    EXPECT_EQ(CImageList::FromHandle(list), nullptr);
    EXPECT_NE(CImageList::FromHandle(next), nullptr);
    ImageList_Destroy(next);
    // A zero image width is refused.
    EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 1, 1), nullptr);
}

} // namespace
