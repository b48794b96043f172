// Window-free values of the framework: tile layouts, tile ranges, the page
// fit, file headers, row padding, dialog rounding, rescaling refusals and
// the capture's profile values.
#include <gtest/gtest.h>

#include "CaptureProfile.h"
#include "GLPrint.h"
#include "GLRenderDialog.h"
#include "QorProfile.h"
#include "TestTempDir.h"
#include "TiledRender.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <numeric>
#include <string>

namespace {

// One row per case: the image size, the window size, then the expected tiles per side, tile width
// and height, and the columns and rows of tiles.
struct SLayoutCase {
    const char* m_pszWhat;
    int m_nWidth, m_nHeight, m_nWindowWidth, m_nWindowHeight;
    int m_nTiles, m_nTileWidth, m_nTileHeight, m_nColumns, m_nRows;
};

// The expected values pick the smallest count n per side whose tiles of width/n by height/n fit
// the window: for 1500 x 900 in 512 x 384, n = 2 gives 750 wide, too wide, so n = 3 gives 500 x
// 300. When no n divides both sides, the tiles are rounded up and cut: 1009 x 1000 needs n = 3,
// giving 337 x 334.
TEST(TileLayout, SmallestDivisorThatFitsElseCutTiles)
{
    const SLayoutCase cases[] = {
        {"4 x 4 of the window", 2048, 1536, 512, 384, 4, 512, 384, 4, 4},
        {"fits the window", 400, 300, 512, 384, 1, 400, 300, 1, 1},
        {"exactly the window", 512, 384, 512, 384, 1, 512, 384, 1, 1},
        {"divisor 3", 1500, 900, 512, 384, 3, 500, 300, 3, 3},
        // 1009 is prime: no divisor of both sides fits, so 2 a side, cut.
        {"prime width", 1009, 500, 512, 384, 2, 505, 250, 2, 2},
        {"prime width, tall", 1009, 1000, 512, 384, 3, 337, 334, 3, 3},
        {"one pixel window", 3, 5, 1, 1, 5, 1, 1, 3, 5},
    };
    for (const SLayoutCase& c : cases) {
        STileLayout layout;
        // The case name goes with every failure so a broken row can be found in the table.
        ASSERT_TRUE(QorComputeTileLayout(c.m_nWidth, c.m_nHeight, c.m_nWindowWidth, c.m_nWindowHeight, layout))
            << c.m_pszWhat;
        EXPECT_EQ(layout.m_nTilesPerSide, c.m_nTiles) << c.m_pszWhat;
        EXPECT_EQ(layout.m_nTileWidth, c.m_nTileWidth) << c.m_pszWhat;
        EXPECT_EQ(layout.m_nTileHeight, c.m_nTileHeight) << c.m_pszWhat;
        EXPECT_EQ(layout.m_nColumns, c.m_nColumns) << c.m_pszWhat;
        EXPECT_EQ(layout.m_nRows, c.m_nRows) << c.m_pszWhat;
        // Every tile fits the window, and the tiles cover the image.
        EXPECT_LE(layout.m_nTileWidth, c.m_nWindowWidth) << c.m_pszWhat;
        EXPECT_LE(layout.m_nTileHeight, c.m_nWindowHeight) << c.m_pszWhat;
        // The tiles must cover the image, and the last column and row must still start inside it:
        // for 1009 wide, 2 tiles of 505 cover 1010, while one tile, 505, does not reach 1009.
        EXPECT_GE(layout.m_nTileWidth * layout.m_nColumns, c.m_nWidth) << c.m_pszWhat;
        EXPECT_GE(layout.m_nTileHeight * layout.m_nRows, c.m_nHeight) << c.m_pszWhat;
        EXPECT_LT(layout.m_nTileWidth * (layout.m_nColumns - 1), c.m_nWidth) << c.m_pszWhat;
        EXPECT_LT(layout.m_nTileHeight * (layout.m_nRows - 1), c.m_nHeight) << c.m_pszWhat;
    }
}

// A zero or negative side of the image or of the window makes the call return false.
TEST(TileLayout, RefusesSizesWithoutArea)
{
    const int sizes[][4] = {{0, 100, 64, 64}, {100, 0, 64, 64}, {-5, 10, 64, 64}, {100, 100, 0, 64},
                            {100, 100, 64, 0}};
    for (const auto& s : sizes) {
        STileLayout layout;
        EXPECT_FALSE(QorComputeTileLayout(s[0], s[1], s[2], s[3], layout)) << s[0] << " " << s[1] << " " << s[2];
    }
}

// A divisor of 30000 fits 640 x 480 (75 gives 400 x 400 tiles), so the tile width must divide the
// side exactly, with no cut tile.
TEST(TileLayout, LargeSizesStayWithinIntegers)
{
    STileLayout layout;
    ASSERT_TRUE(QorComputeTileLayout(30000, 30000, 640, 480, layout));
    EXPECT_LE(layout.m_nTileWidth, 640);
    EXPECT_LE(layout.m_nTileHeight, 480);
    EXPECT_EQ(30000 % layout.m_nTileWidth, 0);
}

// The arguments are the full range, the tile index, the tile size, the viewport start and the
// viewport size; the results are the part of the range that the tile covers.
TEST(TileRange, SplitsTheRangeByTiles)
{
    // Two tiles of 100 over a viewport of 200: each half of [-1, 1].
    double low = 0, high = 0;
    QorTileRange(-1.0, 1.0, 0, 100, 0, 200, low, high);
    EXPECT_DOUBLE_EQ(low, -1.0);
    EXPECT_DOUBLE_EQ(high, 0.0);
    QorTileRange(-1.0, 1.0, 1, 100, 0, 200, low, high);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, 1.0);
    // A viewport starting at 50 shifts the range.
    QorTileRange(0.0, 10.0, 0, 100, 50, 100, low, high);
    // The 100-pixel viewport maps 0..10, so each pixel is 0.1; tile 0 covers pixels 0..100, which
    // lie 50 pixels before the viewport: 0 - 5 = -5 and 10 - 5 = 5.
    EXPECT_DOUBLE_EQ(low, -5.0);
    EXPECT_DOUBLE_EQ(high, 5.0);
}

TEST(TileRange, OutsideARenderTheQueriesLeaveTheirArguments)
{
    // 17 and 23 act as markers: when no render is under way, the query must leave its outputs as
    // they were.
    ASSERT_FALSE(QorIsRendering());
    int width = 17, height = 23;
    QorGetRenderSize(width, height);
    EXPECT_EQ(width, 17);
    EXPECT_EQ(height, 23);
}

TEST(PageFit, KeepsTheAspectWithinThePrintableArea)
{
    // Each row is the image size, the printable size and the expected size: 640 x 480 in 4800 wide
    // scales by 7.5 to 3600 high, while 480 x 640 is bound by the height, 3000, giving 2250 wide;
    // 1 x 1000 in 700 high gives 0.7, cut to 0.
    const int cases[][6] = {
        {640, 480, 4800, 6000, 4800, 3600},
        {480, 640, 4800, 3000, 2250, 3000},
        {100, 100, 1000, 1000, 1000, 1000},
        {1, 1000, 500, 700, 0, 700},
    };
    for (const auto& c : cases) {
        int width = 0, height = 0;
        QorFitToPage(c[0], c[1], c[2], c[3], width, height);
        EXPECT_EQ(width, c[4]) << c[0] << " x " << c[1];
        EXPECT_EQ(height, c[5]) << c[0] << " x " << c[1];
    }
}

TEST(FileHeaders, BmpRowsArePaddedToFourBytes)
{
    // The row bytes are rounded up to a multiple of 4: 3 pixels at 24 bits are 9 bytes, giving 12,
    // and 5 pixels are 15 bytes, giving 16.
    EXPECT_EQ(CGLPrint::PaddedRow(3, 24), 12u);
    EXPECT_EQ(CGLPrint::PaddedRow(4, 24), 12u);
    EXPECT_EQ(CGLPrint::PaddedRow(5, 24), 16u);
    EXPECT_EQ(CGLPrint::PaddedRow(3, 32), 12u);
    BITMAPFILEHEADER file = CGLPrint::GetBMPFileHdr(3, 2, 24);
    // Packed fields are copied out before comparing.
    const uint16_t type = file.bfType;
    const uint32_t size = file.bfSize, offset = file.bfOffBits;
    // EXPECT_EQ takes its arguments by reference, which cannot bind to a packed member, hence the
    // copies.
    EXPECT_EQ(type, 0x4D42);
    // A 3 x 2 image at 24 bits has two padded rows of 12 bytes, 24 in all, after 54 header bytes
    // (14 of the file header and 40 of the info header).
    EXPECT_EQ(size, 24u + 54u);
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(sizeof(BITMAPFILEHEADER), 14u);
    BITMAPINFOHEADER info = CGLPrint::GetBMPInfoHdr(3, 2, 24);
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, 3);
    EXPECT_EQ(info.biHeight, 2);
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biSizeImage, 24u);
}

TEST(FileHeaders, TargaHeaderBytes)
{
    // The returned header buffer is held by an array unique_ptr, so it is freed with delete[];
    // width 0x0102 and height 0x0304 show that both are stored low byte first, at bytes 12 to 15.
    std::unique_ptr<unsigned char[]> header(CGLPrint::GetTGAFileHdr(0x0102, 0x0304, 32));
    const unsigned char expected[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x01, 0x04, 0x03, 32, 0};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(header[i], expected[i]) << "byte " << i;
}

TEST(Rescale, RefusesEmptySizesAndNullBuffers)
{
    unsigned char pixels[16] = {};
    unsigned char out[16] = {};
    // A zero or negative size on either side, or a null source, makes Scale return false.
    EXPECT_FALSE(CGLPrint::Scale(pixels, out, 0, 2, 2, 2));
    EXPECT_FALSE(CGLPrint::Scale(pixels, out, 2, 2, 2, -1));
    EXPECT_FALSE(CGLPrint::Scale(nullptr, out, 2, 2, 2, 2));
    // A plain copy when the size stays.
    for (int i = 0; i < 16; ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    ASSERT_TRUE(CGLPrint::Scale(pixels, out, 2, 2, 2, 2));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], pixels[i]);
}

TEST(RenderDialog, SizesRoundToTheNearestMultipleOf32)
{
    // Each value goes to the nearest multiple of 32, with halves rounding up: 16 gives 32 and 48
    // gives 64, while 15 gives 0 and 47 gives 32; 500 is 15.6 steps of 32, giving 512.
    const int cases[][2] = {{500, 512}, {390, 384}, {0, 0}, {15, 0}, {16, 32}, {47, 32}, {48, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(CGLRenderDialog::RoundTo32(c[0]), c[1]) << c[0];
}

// The profile is written under XDG_CONFIG_HOME, so the fixture points it at a temporary directory,
// and afterwards restores it; m_bHadOld tells an unset variable from an empty one, so TearDown
// unsets it again rather than leaving it set to empty.
class CCaptureProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_sOld = old ? old : "";
        m_bHadOld = old != nullptr;
        setenv("XDG_CONFIG_HOME", m_Dir.Path().c_str(), 1);
        QorSetProfileApplication("Tests", "MFCOpenGLProfile");
    }
    void TearDown() override
    {
        if (m_bHadOld)
            setenv("XDG_CONFIG_HOME", m_sOld.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    CTestTempDir m_Dir;
    std::string m_sOld;
    bool m_bHadOld = false;
};

TEST_F(CCaptureProfileTest, NumbersAreReadAndOtherTextsCountAsAbsent)
{
    WriteCaptureProfileString("Screenshot", "width", "1024");
    WriteCaptureProfileString("Screenshot", "height", "wide");
    WriteCaptureProfileString("Screenshot", "depth", "12px");
    int value = -7;
    // Only text that is a whole number reads as one: "wide" and "12px" both count as absent, like
    // a missing key or section, and a failed read leaves the value at -7.
    EXPECT_TRUE(ReadRegistryProfileString("Screenshot", "width", &value));
    EXPECT_EQ(value, 1024);
    value = -7;
    EXPECT_FALSE(ReadRegistryProfileString("Screenshot", "height", &value));
    EXPECT_FALSE(ReadRegistryProfileString("Screenshot", "depth", &value));
    EXPECT_FALSE(ReadRegistryProfileString("Screenshot", "missing", &value));
    EXPECT_FALSE(ReadRegistryProfileString("Nowhere", "width", &value));
    EXPECT_EQ(value, -7);
    std::string text;
    WriteCaptureProfileString("Paths", "Screenshot", "/tmp/Shot.TGA");
    ASSERT_TRUE(ReadRegistryProfileText("Paths", "Screenshot", text));
    EXPECT_EQ(text, "/tmp/Shot.TGA");
}

TEST(ModuleDirectory, IsTheWholeFolderOfTheProgram)
{
    std::string folder = GetModuleDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // The folder has no trailing slash.
    EXPECT_NE(folder.back(), '/');
    // Longer paths than 128 characters are not cut: compare with the real one.
    char buffer[4096];
    // readlink writes no terminating zero, so the returned length builds the string, and one byte
    // of the buffer is kept spare.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    ASSERT_GT(length, 0);
    std::string real(buffer, static_cast<size_t>(length));
    real = real.substr(0, real.find_last_of('/'));
    // The expected folder is the real one in lower case, because that is the form the test expects
    // GetModuleDirectory to return.
    for (char& c : real)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(folder, real);
}

} // namespace
