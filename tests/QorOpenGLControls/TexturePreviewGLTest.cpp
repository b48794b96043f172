// The picture pane on the headless context, by pixels: a picture fitted with
// its aspect, zoomed by the menu and the wheel, tiled (one setting for every
// pane); its description lines; unreadable files of every kind leaving the
// checkerboard, the exception line and the old description.
#include <gtest/gtest.h>

#include "QorImage.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TexturePreviewWnd.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <sys/stat.h>

namespace {

// An uncompressed 24-bit Targa file; colour(x, y) gives 0xRRGGBB with y
// counted from the bottom row, the order the file stores.
template <typename F>
std::string Targa(int width, int height, F colour)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = colour(x, y);
            bytes += static_cast<char>(rgb & 0xFF);
            bytes += static_cast<char>((rgb >> 8) & 0xFF);
            bytes += static_cast<char>((rgb >> 16) & 0xFF);
        }
    return bytes;
}

std::string Solid(int width, int height, uint32_t rgb)
{
    return Targa(width, height, [rgb](int, int) { return rgb; });
}

class CPane : public CTexturePreviewWnd {
public:
    using CTexturePreviewWnd::ApplyMenuChoice;
    using CTexturePreviewWnd::OnMouseWheel;
    using CTexturePreviewWnd::OnSize;
    using CTexturePreviewWnd::vWindowDraw;
};

struct SRgb {
    int r, g, b;
};

class CTexturePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError();
        m_Pane.OnSize(0, 256, 256);
        CTexturePreviewWnd::SetTiling(false);
    }
    void TearDown() override { CTexturePreviewWnd::SetTiling(false); }

    // The pane makes no context of its own without a window and gives up
    // whatever is current when it is done: the test's context comes back.
    void Preview(CPane& pane, const std::string& path)
    {
        pane.PreviewFile(path);
        m_Context.MakeCurrent();
    }
    void Draw(CPane& pane)
    {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pane.vWindowDraw();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    static SRgb Pixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return SRgb{rgba[0], rgba[1], rgba[2]};
    }
    // Pure colours survive linear filtering inside a region; 8 allows for
    // the blend of the white modulating colour.
    static bool Is(const SRgb& pixel, uint32_t rgb)
    {
        return std::abs(pixel.r - int((rgb >> 16) & 0xFF)) <= 8 && std::abs(pixel.g - int((rgb >> 8) & 0xFF)) <= 8 &&
               std::abs(pixel.b - int(rgb & 0xFF)) <= 8;
    }
    // The checkerboard's squares: 0.7 grey or white.
    static bool Checker(const SRgb& pixel) { return Is(pixel, 0xB3B3B3) || Is(pixel, 0xFFFFFF); }

    CTestGLContext m_Context{256, 256};
    CTestTempDir m_Dir;
    CPane m_Pane;
};

const uint32_t kRed = 0xFF0000;
const uint32_t kBlue = 0x0000FF;

TEST_F(CTexturePreviewTest, TheCheckerboardStartsGreyAtTheBottomLeft)
{
    Draw(m_Pane);
    EXPECT_TRUE(Is(Pixel(5, 5), 0xB3B3B3));
    EXPECT_TRUE(Is(Pixel(20, 5), 0xFFFFFF));
    EXPECT_TRUE(Is(Pixel(5, 20), 0xFFFFFF));
    EXPECT_TRUE(Is(Pixel(20, 20), 0xB3B3B3));
    EXPECT_TRUE(Checker(Pixel(250, 250)));
}

TEST_F(CTexturePreviewTest, AWidePictureIsCentredFullWidthHalfHeightAndZooms)
{
    Preview(m_Pane, m_Dir.Write("wide.tga", Solid(512, 256, kRed)));
    ASSERT_TRUE(m_Pane.HasImage());
    EXPECT_FLOAT_EQ(m_Pane.GetImageAspect(), 2.0f);
    // Inside the one-pixel frame: rows 64.5 to 191.5, the whole width.
    Draw(m_Pane);
    EXPECT_TRUE(Is(Pixel(128, 128), kRed));
    EXPECT_TRUE(Is(Pixel(3, 67), kRed));
    EXPECT_TRUE(Is(Pixel(252, 189), kRed));
    EXPECT_TRUE(Checker(Pixel(128, 61)));
    EXPECT_TRUE(Checker(Pixel(128, 195)));

    // Zoom Out: zoom 2, half the size (columns 64.5 to 191.5, rows 96 to 160).
    m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_OUT);
    EXPECT_EQ(m_Pane.GetZoom(), 2.0f);
    Draw(m_Pane);
    EXPECT_TRUE(Is(Pixel(68, 128), kRed));
    EXPECT_TRUE(Checker(Pixel(60, 128)));
    EXPECT_TRUE(Is(Pixel(128, 100), kRed));
    EXPECT_TRUE(Checker(Pixel(128, 92)));

    // Two Zoom Ins from there: zoom 0.5, twice the fitted size, cropped.
    m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_IN);
    m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_IN);
    EXPECT_EQ(m_Pane.GetZoom(), 0.5f);
    Draw(m_Pane);
    EXPECT_TRUE(Is(Pixel(3, 3), kRed));
    EXPECT_TRUE(Is(Pixel(252, 252), kRed));

    // A dismissed menu changes nothing.
    m_Pane.ApplyMenuChoice(-1);
    EXPECT_EQ(m_Pane.GetZoom(), 0.5f);
    EXPECT_FALSE(CTexturePreviewWnd::IsTiling());
}

TEST_F(CTexturePreviewTest, ThePictureStandsUpright)
{
    // Targa rows run from the bottom: red below, blue above.
    Preview(m_Pane, m_Dir.Write("upright.tga", Targa(64, 64, [](int, int y) { return y < 32 ? kRed : kBlue; })));
    Draw(m_Pane);
    EXPECT_TRUE(Is(Pixel(128, 40), kRed));
    EXPECT_TRUE(Is(Pixel(128, 216), kBlue));
}

TEST_F(CTexturePreviewTest, TilingInOnePaneTilesEveryPaneTwiceAtZoomTwo)
{
    const std::string halves =
        m_Dir.Write("halves.tga", Targa(64, 64, [](int x, int) { return x < 32 ? kRed : kBlue; }));
    CPane other;
    other.OnSize(0, 256, 256);
    Preview(other, halves);
    other.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_OUT);

    m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_TILE);
    ASSERT_TRUE(CTexturePreviewWnd::IsTiling());
    Draw(other);
    // s runs from -0.5 to 1.5 across the pane: blue, red, blue, red.
    const uint32_t expected[] = {kBlue, kRed, kBlue, kRed};
    for (int i = 0; i < 4; ++i) {
        const int x = 1 + static_cast<int>(254.0 * (0.125 + 0.25 * i));
        EXPECT_TRUE(Is(Pixel(x, 128), expected[i])) << "quarter " << i;
        EXPECT_TRUE(Is(Pixel(x, 20), expected[i])) << "quarter " << i;
    }
    // Tile again: off for every pane; the fitted square fills the pane.
    m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_TILE);
    other.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_IN);
    Draw(other);
    EXPECT_TRUE(Is(Pixel(64, 128), kRed));
    EXPECT_TRUE(Is(Pixel(192, 128), kBlue));
}

TEST_F(CTexturePreviewTest, TheWheelDoublesAndHalvesWithinBounds)
{
    m_Pane.OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), 2.0f);
    m_Pane.OnMouseWheel(0, -120, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), 1.0f);
    m_Pane.OnMouseWheel(0, 0, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), 1.0f);
    // Far past the bounds and one notch back: never stuck at 0 or infinity.
    for (int i = 0; i < 200; ++i)
        m_Pane.OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), CTexturePreviewWnd::MaximumZoom());
    m_Pane.OnMouseWheel(0, -120, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), CTexturePreviewWnd::MaximumZoom() / 2.0f);
    for (int i = 0; i < 200; ++i)
        m_Pane.ApplyMenuChoice(CTexturePreviewWnd::MENU_ZOOM_IN);
    EXPECT_EQ(m_Pane.GetZoom(), CTexturePreviewWnd::MinimumZoom());
    m_Pane.OnMouseWheel(0, 120, CPoint(0, 0));
    EXPECT_EQ(m_Pane.GetZoom(), CTexturePreviewWnd::MinimumZoom() * 2.0f);
    EXPECT_EQ(CTexturePreviewWnd::MaximumZoom(), std::ldexp(1.0f, 20));
    EXPECT_EQ(CTexturePreviewWnd::MinimumZoom(), std::ldexp(1.0f, -20));
}

TEST_F(CTexturePreviewTest, AnUncompressedPictureIsDescribedInThreeLines)
{
    Preview(m_Pane, m_Dir.Write("wide.tga", Solid(512, 256, kRed)));
    const std::string text = m_Pane.GetInfoText();
    // "% 6.2f": at least six characters, a leading blank for the sign.
    const std::regex lines("Read:   *[0-9]+\\.[0-9]{2} ms      Texture:  *[0-9]+\\.[0-9]{2} ms\r\n"
                           "Size:  512 x  256     Depth:       24 bits\r\n"
                           "Memory:  [0-9]\\.[0-9]{4} MB\r\n");
    EXPECT_TRUE(std::regex_match(text, lines)) << text;
}

TEST_F(CTexturePreviewTest, ACompressedTextureGivesTheCompressedLineFirst)
{
    const uint32_t flags = CQorImage::GetDefaultImageOptFlags();
    CQorImage::ModifyDefaultImageOptFlags(IOF_HIGH_COMPRESSION, IOF_GROUP_COMPRESSION);
    Preview(m_Pane, m_Dir.Write("square.tga", Solid(256, 256, kBlue)));
    CQorImage::SetDefaultImageOptFlags(flags);
    const std::string text = m_Pane.GetInfoText();
    const std::regex lines("Read: .*\r\nSize:  256 x  256     Depth:       24 bits\r\n"
                           "Memory:  [0-9]\\.[0-9]{4} MB\tCompressed\r\n"
                           "Memory:  [0-9]\\.[0-9]{4} MB\tUncompressed\r\n");
    EXPECT_TRUE(std::regex_match(text, lines)) << text;
}

TEST_F(CTexturePreviewTest, UnreadableFilesLeaveTheCheckerboardAndTheOldText)
{
    Preview(m_Pane, m_Dir.Write("good.tga", Solid(64, 64, kRed)));
    const std::string goodText = m_Pane.GetInfoText();
    ASSERT_FALSE(goodText.empty());

    std::string header = Solid(64, 64, kRed).substr(0, 18);
    std::string huge = header;
    huge[12] = huge[13] = huge[14] = huge[15] = '\xFF';
    m_Dir.MakeDir("folder");
    const std::string fifo = m_Dir / "fifo.tga";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* m_pszCase;
        std::string m_sPath;
    } cases[] = {
        {"missing", m_Dir / "missing.tga"},
        {"truncated", m_Dir.Write("truncated.tga", Solid(64, 64, kRed).substr(0, 18 + 100))},
        {"header only, huge sides", m_Dir.Write("huge.tga", huge)},
        {"wrong magic", m_Dir.Write("magic.png", std::string("\x89PNX\r\n\x1a\n") + std::string(64, 'x'))},
        {"empty", m_Dir.Write("empty.tga", "")},
        {"folder", m_Dir / "folder"},
        {"fifo (would block)", fifo},
        {"the folder alone, as the first preview without a file name", m_Dir.Path() + "/"},
    };
    for (const auto& row : cases) {
        testing::internal::CaptureStderr();
        Preview(m_Pane, row.m_sPath);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("CQorImage threw exception\n"), std::string::npos) << row.m_pszCase;
        EXPECT_FALSE(m_Pane.HasImage()) << row.m_pszCase;
        EXPECT_EQ(m_Pane.GetTexture(), 0u) << row.m_pszCase;
        EXPECT_EQ(m_Pane.GetInfoText(), goodText) << row.m_pszCase;
        Draw(m_Pane);
        EXPECT_TRUE(Checker(Pixel(128, 128))) << row.m_pszCase;
    }
}

TEST_F(CTexturePreviewTest, NoAreaDrawsNothing)
{
    Preview(m_Pane, m_Dir.Write("good.tga", Solid(64, 64, kRed)));
    for (int side : {0, 1}) {
        m_Pane.OnSize(0, side == 0 ? 0 : 256, side == 0 ? 256 : 0);
        Draw(m_Pane);
        const SRgb pixel = Pixel(128, 128);
        EXPECT_TRUE(Is(pixel, 0xFF00FF)) << side;
    }
}

} // namespace
