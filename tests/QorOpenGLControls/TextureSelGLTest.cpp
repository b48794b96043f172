// The texture selector's windows drawn on the headless context through
// their protected callbacks (no window: the work runs in the test's
// context): the preview's 15-pixel checkerboard and bevel, fitted, zoomed
// and tiled pictures, the origin crosses, key colours and the reload after
// a failed read; the control's 5-pixel checkerboard, fitted quad and its
// own texture names; the wheel's colours and reset greys.
#include "../QorMfc/MfcTestSupport.h"
#include "QorImage.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TextureSelPreview.h"
#include "TextureSelectorControl.h"
#include "ThumbWheel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Colours read back as bytes from a software renderer; 8 levels cover the
// rounding of 0.7 and the blend of line edges.
const int kTolerance = 8;

// Channels as signed ints so Near can subtract them without unsigned wrap-around; alpha is dropped
// because every comparison here is RGB only.
struct SRGB {
    int r, g, b;
};

// Reads one pixel of the current framebuffer; glReadPixels counts from the bottom-left corner, so
// y = 0 is the bottom row, which is why small y means the bottom in the expectations below.
SRGB Pixel(int x, int y)
{
    // Zeroed so that a read which writes nothing gives black rather than leftover stack bytes.
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return SRGB{rgba[0], rgba[1], rgba[2]};
}

// Channel-wise match within kTolerance: 179 against 185 passes, 179 against 190 fails.
bool Near(const SRGB& a, const SRGB& b)
{
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

std::string Text(const SRGB& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The current system colour split out of its COLORREF, for the bevels and backgrounds the windows
// take from the system palette.
SRGB SysColor(int index)
{
    COLORREF c = ::GetSysColor(index);
    return SRGB{GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The two checkerboard shades and the test colours; magenta is only used as the clear colour, so a
// pixel still magenta after a draw shows the window drew nothing there.
const SRGB kGrey{179, 179, 179}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255};

// The checkerboard's shade of a pixel for a cell size: grey in the bottom
// left cell, alternating along rows and from row to row.
SRGB Checker(int x, int y, int cell)
{
    // With cell 15: (7, 7) lies in cell (0, 0), sum 0, grey; (22, 7) in cell (1, 0), white; (22,
    // 22) in cell (1, 1), grey again.
    return ((x / cell) + (y / cell)) % 2 == 0 ? kGrey : kWhite;
}

// Clears colour and depth so each draw starts from a known background the window then paints over.
void ClearTo(const SRGB& c)
{
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// An RGB picture: left part one colour, right part another.
std::string WriteImage(const CTestTempDir& dir, const std::string& name, int width, int height, const SRGB& left,
                       const SRGB& right, int split)
{
    // Row-major RGB bytes: columns x < split take left, the rest right, so split = width gives one
    // colour and split = 0 gives the right colour everywhere.
    auto* pixels = new unsigned char[static_cast<size_t>(width) * height * 3];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const SRGB& c = x < split ? left : right;
            unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    // The buffer goes to CQorImage as 3 channels and is saved in the temporary folder; the
    // returned path is what LoadImage and SetImageFilename take.
    CQorImage image(width, height, 3, pixels);
    const std::string path = dir / name;
    image.SaveFile(path);
    return path;
}

std::string WriteGrey(const CTestTempDir& dir, const std::string& name, int width, int height)
{
    // One byte a pixel with value i * 7 cast to a byte, wrapping past 255, so the grey picture has
    // many levels rather than one flat shade.
    auto* pixels = new unsigned char[static_cast<size_t>(width) * height];
    for (int i = 0; i < width * height; ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    CQorImage image(width, height, 1, pixels);
    const std::string path = dir / name;
    image.SaveFile(path);
    return path;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    // Restarts the search one character after each hit, so overlapping matches count too; used to
    // count log lines in captured stderr.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A mouse state at a client point with the left button down, the form the preview's press and
// wheel callbacks take.
CMouseState MouseAt(int x, int y)
{
    CMouseState mouse;
    CPoint point(x, y);
    mouse.SetCoords(point);
    mouse.SetButtonDown(CMouseState::LEFT, true);
    return mouse;
}

// Exposes the preview's protected callbacks so tests can size, draw and press it without a window;
// Draw ends with glFinish so the following read-back sees finished drawing.
class CTestPreview : public CTextureSelPreview {
public:
    void Size(int width, int height) { OnSize(0, width, height); }
    void Draw()
    {
        vWindowDraw();
        glFinish();
    }
    void InitialExposure() { vWindowInitialExposure(); }
    void Press(int x, int y)
    {
        CMouseState mouse = MouseAt(x, y);
        vWindowMouseButtonPress(mouse);
    }
    // Wheel events are sent at (5, 5); the tests that use them only check the zoom factor they
    // leave.
    void Wheel(short delta)
    {
        CMouseState mouse = MouseAt(5, 5);
        vWindowMouseWheelMotion(mouse, delta);
    }
};

// Sizing and drawing only: the control is driven through its public setters and read back by
// pixels and texture names.
class CTestControl : public CTextureSelectorControl {
public:
    void Size(int width, int height) { OnSize(0, width, height); }
    void Draw()
    {
        vWindowDraw();
        glFinish();
    }
};

// Draw calls DrawWheel with an explicit size and enabled state, so no OnSize is needed;
// FirstExposure runs the initial-exposure callback before the first draw.
class CTestWheel : public CQorThumbWheel {
public:
    void FirstExposure() { vWindowInitialExposure(); }
    void Draw(int width, int height, bool enabled)
    {
        DrawWheel(width, height, enabled);
        glFinish();
    }
};

class CTextureSelGLTest : public ::testing::Test {
protected:
    // Each test gets a fresh 256 x 256 headless context, large enough for the 200 x 100 windows,
    // and a temporary folder for the pictures it writes.
    CTextureSelGLTest() : m_Context(256, 256) {}
    void SetUp() override { QOR_REQUIRE_GL_CONTEXT(m_Context); }
    CTestGLContext m_Context;
    CTestTempDir m_Dir;
};

} // namespace

TEST_F(CTextureSelGLTest, PreviewCheckerboardOf15PixelsBehindAnEmptyPicture)
{
    // No picture loaded: only the checkerboard and the border are drawn.
    CTestPreview preview;
    preview.Size(200, 100);
    ClearTo(kMagenta);
    preview.Draw();
    // Samples the centre of each 15-pixel cell, x = 15 i + 7, skipping the first column and row of
    // cells so the border never falls in a sample; i up to 11 reaches x = 172 of 200 and j up to 5
    // reaches y = 82 of 100.
    for (int j = 1; j < 6; ++j)
        for (int i = 1; i < 12; ++i) {
            const int x = 15 * i + 7, y = 15 * j + 7;
            EXPECT_TRUE(Near(Pixel(x, y), Checker(x, y, 15))) << x << "," << y << " " << Text(Pixel(x, y));
        }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CTextureSelGLTest, PreviewBevelLooksSunkenFromAWidthOf100)
{
    // Each case gives a width, the expected colour of the left edge and of the right and bottom
    // edges, and whether a second, inner line is drawn.
    const SRGB shadow = SysColor(COLOR_BTNSHADOW), highlight = SysColor(COLOR_BTNHIGHLIGHT);
    struct SCase {
        int m_nWidth;
        SRGB m_TopLeft, m_BottomRight;
        bool m_bInner;
    };
    // At 60 the left edge is the highlight and the right the shadow; at 100 both are the shadow;
    // at 200 the left is the shadow, the right the highlight, and an inner line follows each.
    const SCase cases[] = {
        {60, highlight, shadow, false},
        {100, shadow, shadow, false},
        {200, shadow, highlight, true},
    };
    for (const SCase& c : cases) {
        CTestPreview preview;
        const int w = c.m_nWidth, h = 90;
        preview.Size(w, h);
        ClearTo(kMagenta);
        preview.Draw();
        // The left edge and, from 101 on, the column inside it; rows where
        // the checkerboard under them is the other shade.
        auto leftAt = [&](int x) {
            for (int y = 20; y < 70; ++y)
                if (!Near(Pixel(x, y), c.m_TopLeft))
                    return false;
            return true;
        };
        auto rightAt = [&](int x) {
            for (int y = 20; y < 70; ++y)
                if (!Near(Pixel(x, y), c.m_BottomRight))
                    return false;
            return true;
        };
        EXPECT_TRUE(leftAt(0)) << w << " left edge " << Text(Pixel(0, 40));
        EXPECT_TRUE(rightAt(w - 1)) << w << " right edge " << Text(Pixel(w - 1, 40));
        if (c.m_bInner) {
            EXPECT_TRUE(leftAt(1)) << w << " inner left " << Text(Pixel(1, 40));
        } else {
            // Without an inner line, column 1 must still show the checkerboard, sampled every 7
            // rows.
            for (int y = 20; y < 70; y += 7)
                EXPECT_TRUE(Near(Pixel(1, y), Checker(1, y, 15))) << w << " no inner line at " << y;
        }
        if (c.m_bInner) {
            EXPECT_TRUE(rightAt(w - 2)) << w << " inner right " << Text(Pixel(w - 2, 40));
        }
        // Row 0 is the bottom row in read-back coordinates, so the bottom edge takes the
        // bottom-right colour.
        EXPECT_TRUE(Near(Pixel(w / 2, 0), c.m_BottomRight)) << w << " bottom " << Text(Pixel(w / 2, 0));
    }
}

TEST_F(CTextureSelGLTest, PreviewFitsAPictureWithItsAspectAndZooms)
{
    // A 16 x 64 all-red picture, aspect 0.25.
    const std::string tall = WriteImage(m_Dir, "tall.tga", 16, 64, kRed, kRed, 16);
    CTestPreview preview;
    preview.Size(200, 100);
    // Loading draws nothing; the description and a non-zero texture memory are checked, and the
    // context current before the call is still current after it.
    ASSERT_TRUE(preview.LoadImage(tall));
    EXPECT_EQ(wglGetCurrentContext() != nullptr, true) << "the test's context stays current";
    const CQorTextureInfo& info = preview.GetImage();
    EXPECT_EQ(info.GetFilename(), tall);
    EXPECT_EQ(info.GetWidth(), 16);
    EXPECT_EQ(info.GetHeight(), 64);
    EXPECT_EQ(info.GetDepth(), 3);
    EXPECT_GT(preview.GetTextureMemory(), 0.0f);
    // Tall in wide: sx = ta / wa = 0.25 / 2, so the picture spans 24.5 of the
    // 196 inset pixels around x = 100, and the full inset height.
    struct SCase {
        int m_nZoomIns;
        double m_fPercent;
        double m_fHalfWidth;
    };
    // Each zoom-in doubles the percent and the picture's half-width: 12.25, 24.5, then 49 pixels
    // around x = 100.
    const SCase cases[] = {{0, 100.0, 12.25}, {1, 200.0, 24.5}, {2, 400.0, 49.0}};
    for (const SCase& c : cases) {
        CTestPreview zoomed;
        zoomed.Size(200, 100);
        ASSERT_TRUE(zoomed.LoadImage(tall));
        for (int i = 0; i < c.m_nZoomIns; ++i)
            zoomed.ZoomIn();
        EXPECT_DOUBLE_EQ(zoomed.GetZoomPercent(), c.m_fPercent);
        ClearTo(kMagenta);
        zoomed.Draw();
        // inside lies 2 pixels within the picture's left edge, outside 3 pixels beyond it: at 100%
        // 100 - 12.25 + 2 truncates to 89 and 100 - 12.25 - 3 to 84; at 400% they are 53 and 48.
        // 200 - inside checks the right edge the same way.
        const int inside = static_cast<int>(100 - c.m_fHalfWidth + 2), outside = static_cast<int>(100 - c.m_fHalfWidth - 3);
        EXPECT_TRUE(Near(Pixel(100, 50), kRed)) << c.m_fPercent;
        EXPECT_TRUE(Near(Pixel(inside, 50), kRed)) << c.m_fPercent << " " << Text(Pixel(inside, 50));
        EXPECT_TRUE(Near(Pixel(200 - inside, 50), kRed)) << c.m_fPercent;
        EXPECT_TRUE(Near(Pixel(outside, 50), Checker(outside, 50, 15))) << c.m_fPercent << " " << Text(Pixel(outside, 50));
        EXPECT_TRUE(Near(Pixel(100, 5), kRed)) << "full height " << Text(Pixel(100, 5));
    }
    // A fresh preview with no picture: one zoom-out gives 50%, so zooming does not need an image.
    CTestPreview out;
    out.ZoomOut();
    EXPECT_DOUBLE_EQ(out.GetZoomPercent(), 50.0);
}

TEST_F(CTextureSelGLTest, PreviewWidePictureTakesHalfTheHeight)
{
    // 64 x 16 (ta = 4) in 200 x 100 (wa = 2): sy = 0.5, y from 26 to 74.
    const std::string wide = WriteImage(m_Dir, "wide.tga", 64, 16, kBlue, kBlue, 64);
    CTestPreview preview;
    preview.Size(200, 100);
    ASSERT_TRUE(preview.LoadImage(wide));
    ClearTo(kMagenta);
    preview.Draw();
    // Rows 28 and 72 lie 2 pixels inside the 26..74 band, rows 22 and 78 4 pixels outside it,
    // where the checkerboard shows.
    EXPECT_TRUE(Near(Pixel(100, 28), kBlue)) << Text(Pixel(100, 28));
    EXPECT_TRUE(Near(Pixel(100, 72), kBlue));
    EXPECT_TRUE(Near(Pixel(5, 50), kBlue)) << "full width";
    EXPECT_TRUE(Near(Pixel(100, 22), Checker(100, 22, 15))) << Text(Pixel(100, 22));
    EXPECT_TRUE(Near(Pixel(100, 78), Checker(100, 78, 15)));
}

TEST_F(CTextureSelGLTest, PreviewTilingRepeatsThePicture)
{
    // Left half red, right half blue; square in square with zoom 2: s runs
    // from -0.5 to 1.5 over the 96 inset pixels, a repeat every 48.
    const std::string halves = WriteImage(m_Dir, "halves.tga", 64, 64, kRed, kBlue, 32);
    CTestPreview preview;
    preview.Size(100, 100);
    ASSERT_TRUE(preview.LoadImage(halves));
    preview.ZoomOut();
    preview.SetTile(true);
    ClearTo(kMagenta);
    preview.Draw();
    // With s = -0.5 + (x - 2) / 48: x = 14 gives -0.25, repeating as 0.75 in the blue half; 38
    // gives 0.25, red; 62 gives 0.75, blue; 86 gives 1.25, repeating as 0.25, red. Rows 10, 50 and
    // 90 check the repeat holds at every height.
    const struct {
        int m_nX;
        SRGB m_Color;
    } columns[] = {{14, kBlue}, {38, kRed}, {62, kBlue}, {86, kRed}};
    for (const auto& column : columns)
        for (int y : {10, 50, 90})
            EXPECT_TRUE(Near(Pixel(column.m_nX, y), column.m_Color)) << column.m_nX << "," << y << " "
                                                                     << Text(Pixel(column.m_nX, y));
    // Without tiling the same zoom shows the picture at half size.
    preview.SetTile(false);
    ClearTo(kMagenta);
    preview.Draw();
    // Untiled at 50% the picture covers only about x 26..74, so x = 10 shows the checkerboard.
    EXPECT_TRUE(Near(Pixel(10, 50), Checker(10, 50, 15)));
}

TEST_F(CTextureSelGLTest, PreviewOriginCrossStandsAtTheFittedOrigin)
{
    const std::string tall = WriteImage(m_Dir, "tall.tga", 16, 64, kRed, kRed, 16);
    CTestPreview preview;
    preview.Size(200, 100);
    ASSERT_TRUE(preview.LoadImage(tall));
    // The origin is set as (u, v) fractions of the picture; it is kept even while no cross is
    // drawn.
    preview.SetOrigin(CVec(0.5f, 0.25f));
    // Bounding box of every yellow pixel in the 200 x 100 area; if none is found x1 stays -1.
    auto yellowBox = [&](int& x0, int& y0, int& x1, int& y1) {
        x0 = y0 = 1000;
        x1 = y1 = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (Near(Pixel(x, y), kYellow)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
    };
    int x0, y0, x1, y1;
    ClearTo(kMagenta);
    preview.Draw();
    yellowBox(x0, y0, x1, y1);
    EXPECT_EQ(x1, -1) << "no cross while not picking";

    preview.SetOriginMode(true, true);
    ClearTo(kMagenta);
    preview.Draw();
    yellowBox(x0, y0, x1, y1);
    ASSERT_GE(x1, 0);
    // The viewport over the fitted picture starts at trunc((1 - sx) w / 2) =
    // 87; the cross stands at (w u sx, h v sy) = (12.5, 25) inside it.
    EXPECT_NEAR((x0 + x1 + 1) / 2.0, 87 + 12.5, 1.5);
    EXPECT_NEAR((y0 + y1 + 1) / 2.0, 25.0, 1.5);
    EXPECT_NEAR(x1 - x0 + 1, 10, 2) << "arms of 5";
}

TEST_F(CTextureSelGLTest, PickingMapsPressesOntoTheFittedPicture)
{
    // Worked cases: the tall picture spans x 87.5..112.5, 25 pixels, so x = 94 gives (94 - 87.5) /
    // 25 = 0.26 and y = 25 of 100 gives 0.25; presses outside it, x = 0 or y = 100, clamp to 0 or
    // 1. The wide one spans y 25..75, so y = 60 gives 35 / 50 = 0.7.
    struct SCase {
        int m_nImageWidth, m_nImageHeight;
        int m_nX, m_nY;
        float m_fU, m_fV;
    };
    // 200 x 100 window: a tall picture (sx = 0.125) and a wide one (sy = 0.5).
    const SCase cases[] = {
        {16, 64, 100, 50, 0.5f, 0.5f}, {16, 64, 0, 50, 0.0f, 0.5f},     {16, 64, 199, 100, 1.0f, 1.0f},
        {16, 64, 94, 25, 0.26f, 0.25f}, {64, 16, 100, 25, 0.5f, 0.0f}, {64, 16, 50, 75, 0.25f, 1.0f},
        {64, 16, 100, 60, 0.5f, 0.7f},
    };
    for (const SCase& c : cases) {
        // Split 0 gives an all-red picture; the same file name is rewritten for each case.
        const std::string file = WriteImage(m_Dir, "pick.tga", c.m_nImageWidth, c.m_nImageHeight, kRed, kRed, 0);
        CTestPreview preview;
        preview.Size(200, 100);
        ASSERT_TRUE(preview.LoadImage(file));
        // A press while not picking must leave the default origin of 0.5.
        preview.Press(c.m_nX, c.m_nY);
        EXPECT_FLOAT_EQ(preview.GetOrigin().x, 0.5f) << "no picking, no change";
        preview.SetOriginMode(true, true);
        preview.Press(c.m_nX, c.m_nY);
        EXPECT_NEAR(preview.GetOrigin().x, c.m_fU, 1e-4) << c.m_nX << "," << c.m_nY;
        EXPECT_NEAR(preview.GetOrigin().y, c.m_fV, 1e-4) << c.m_nX << "," << c.m_nY;
    }
}

TEST_F(CTextureSelGLTest, PreviewWithoutAClientAreaDrawsAndPicksNothing)
{
    const std::string tall = WriteImage(m_Dir, "tall.tga", 16, 64, kRed, kRed, 16);
    CTestPreview preview;
    ASSERT_TRUE(preview.LoadImage(tall));
    preview.SetOriginMode(true, true);
    // Two empty client areas: 200 x 0 first, then 0 x 100.
    for (int height : {0, 100}) {
        preview.Size(height ? 0 : 200, height);
        ClearTo(kMagenta);
        preview.Draw();
        // Nothing drawn, so the clear colour stays; a press then picks nothing, leaving the
        // default (0.5, 0.5).
        EXPECT_TRUE(Near(Pixel(10, 10), kMagenta));
        preview.Press(10, 10);
        EXPECT_FLOAT_EQ(preview.GetOrigin().x, 0.5f);
        EXPECT_FLOAT_EQ(preview.GetOrigin().y, 0.5f);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CTextureSelGLTest, ZoomStaysWithinItsBounds)
{
    CTestPreview in, out, wheel;
    // 40 steps run past both bounds: the factor stops at 2^-20 zooming in and 2^20 zooming out,
    // and a positive wheel delta zooms out as ZoomOut does.
    for (int i = 0; i < 40; ++i) {
        in.ZoomIn();
        out.ZoomOut();
        wheel.Wheel(120);
    }
    EXPECT_EQ(in.GetZoomFactor(), std::ldexp(1.0f, -20));
    EXPECT_EQ(out.GetZoomFactor(), std::ldexp(1.0f, 20));
    EXPECT_EQ(wheel.GetZoomFactor(), std::ldexp(1.0f, 20));
    EXPECT_TRUE(std::isfinite(in.GetZoomPercent()));
    EXPECT_GT(out.GetZoomPercent(), 0.0);
    // 60 negative steps from 2^20 are more than the 40 needed to reach 2^-20, where the factor
    // stops.
    for (int i = 0; i < 60; ++i)
        wheel.Wheel(-120);
    EXPECT_EQ(wheel.GetZoomFactor(), std::ldexp(1.0f, -20));
    // While picking, zoom steps only put the zoom back to 1 and tiling off.
    in.SetTile(true);
    in.SetOriginMode(true, true);
    in.SetTile(true);
    in.ZoomOut();
    EXPECT_EQ(in.GetZoomFactor(), 1.0f);
    EXPECT_FALSE(in.IsTiled());
}

TEST_F(CTextureSelGLTest, KeyColourBecomesTransparentAndGreyImagesReloadUnchanged)
{
    // 8 x 8 picture: columns 0..3 black, 4..7 white.
    const std::string keyed = WriteImage(m_Dir, "keyed.tga", 8, 8, SRGB{0, 0, 0}, kWhite, 4);
    CTestPreview preview;
    ASSERT_TRUE(preview.LoadImage(keyed));
    // Reads level 0 of the preview's current texture as RGBA and returns the alpha of column x in
    // row 4, at byte (4 * 8 + x) * 4 + 3.
    auto alphaOf = [&](int x) {
        std::vector<unsigned char> texels(8 * 8 * 4);
        glBindTexture(GL_TEXTURE_2D, preview.GetImage().GetTexture());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return static_cast<int>(texels[static_cast<size_t>(4 * 8 + x) * 4 + 3]);
    };
    EXPECT_EQ(alphaOf(1), 255);
    // Kept to check that the transparent reload deletes the opaque texture it replaces.
    const unsigned opaque = preview.GetImage().GetTexture();

    // Black with tolerance 0, so only exact black becomes transparent.
    preview.SetTransparentColor(0, 0, 0);
    preview.SetTolerance(0);
    testing::internal::CaptureStderr();
    // A transparent reload of an RGB picture logs its conversion to RGBA once on stderr.
    preview.LoadWithTransparency();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "ConvertRGBtoRGBA took "), 1u) << err;
    EXPECT_EQ(alphaOf(1), 0) << "black is the key";
    EXPECT_EQ(alphaOf(6), 255);
    EXPECT_EQ(preview.GetImage().GetDepth(), 4);
    EXPECT_FALSE(glIsTexture(opaque)) << "the replaced texture is deleted at once";

    preview.ClearTransparency();
    preview.LoadWithTransparency();
    EXPECT_EQ(alphaOf(1), 255) << "transparency off gives the opaque texture back";

    // A one-channel picture: the transparent reload does no RGB-to-RGBA conversion and keeps a
    // valid texture of depth 1.
    const std::string grey = WriteGrey(m_Dir, "grey.tga", 8, 8);
    CTestPreview greyPreview;
    ASSERT_TRUE(greyPreview.LoadImage(grey));
    EXPECT_EQ(greyPreview.GetImage().GetDepth(), 1);
    greyPreview.SetTransparentColor(0, 0, 0);
    testing::internal::CaptureStderr();
    greyPreview.LoadWithTransparency();
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "ConvertRGBtoRGBA took"), 0u) << err;
    EXPECT_TRUE(glIsTexture(greyPreview.GetImage().GetTexture()));
    EXPECT_EQ(greyPreview.GetImage().GetDepth(), 1);
}

TEST_F(CTextureSelGLTest, BadImagesLeaveTheDescriptionAndTextureAlone)
{
    const std::string good = WriteImage(m_Dir, "good.tga", 16, 16, kRed, kRed, 16);
    std::string tga;
    {
        std::ifstream in(good, std::ios::binary);
        tga.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A Targa header claiming 65535 x 65535 pixels over a few bytes.
    std::string huge = tga.substr(0, 18);
    huge[12] = huge[13] = huge[14] = huge[15] = '\xff';
    huge += std::string(32, '\0');
    // Five failures: an absent file, one cut to 30 bytes, text under an image extension, a header
    // with an impossible size and an empty file.
    const std::string files[] = {
        m_Dir / "missing.tga",
        m_Dir.Write("truncated.tga", tga.substr(0, 30)),
        m_Dir.Write("magic.png", "this is not a picture at all, just some words"),
        m_Dir.Write("huge.tga", huge),
        m_Dir.Write("empty.tga", ""),
    };
    // Message boxes are recorded instead of shown while boxes lives.
    CRecordedBoxes boxes;
    CTestPreview preview;
    preview.Size(64, 64);
    ASSERT_TRUE(preview.LoadImage(good));
    // The good load's texture name and memory, compared after each failure.
    const unsigned texture = preview.GetImage().GetTexture();
    const float memory = preview.GetTextureMemory();
    for (const std::string& file : files) {
        // Each failure must log one LoadImage line and show one box while the good picture's
        // description, texture and memory stay as they were.
        CRecordedBoxes::Shown().clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(preview.LoadImage(file)) << file;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(err, "LoadImage\n"), 1u) << file << ": " << err;
        ASSERT_EQ(CRecordedBoxes::Shown().size(), 1u) << file;
        EXPECT_EQ(preview.GetImage().GetFilename(), good);
        EXPECT_EQ(preview.GetImage().GetTexture(), texture);
        EXPECT_EQ(preview.GetImage().GetWidth(), 16);
        EXPECT_EQ(preview.GetTextureMemory(), memory);
        EXPECT_TRUE(glIsTexture(texture)) << file;
    }
    ClearTo(kMagenta);
    preview.Draw();
    EXPECT_TRUE(Near(Pixel(32, 32), kRed)) << "the old picture stays";
}

TEST_F(CTextureSelGLTest, DrawReadsAFileAgainAndReportsAFailureOnce)
{
    const std::string good = WriteImage(m_Dir, "good.tga", 16, 16, kRed, kRed, 16);
    // A description carrying a texture name the preview did not make; SetImage drops it to 0 and
    // the first Draw reads the file again.
    CQorTextureInfo info;
    info.SetFilename(good);
    info.SetTexture(12345); // a name of another context
    CTestPreview preview;
    preview.Size(64, 64);
    preview.SetImage(info);
    EXPECT_EQ(preview.GetImage().GetTexture(), 0u);
    ClearTo(kMagenta);
    preview.Draw();
    EXPECT_TRUE(Near(Pixel(32, 32), kRed));
    EXPECT_NE(preview.GetImage().GetTexture(), 0u);
    EXPECT_EQ(preview.GetImage().GetWidth(), 16);

    CQorTextureInfo missing;
    missing.SetFilename(m_Dir / "gone.tga");
    testing::internal::CaptureStderr();
    preview.SetImage(missing);
    // Three draws of a missing file log one failure; the second SetImage logs once more, 2 in all.
    for (int i = 0; i < 3; ++i)
        preview.Draw();
    preview.SetImage(missing); // a new description is tried again
    preview.Draw();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "could not be read again"), 2u) << err;
    EXPECT_EQ(preview.GetImage().GetTexture(), 0u);
    // Without a texture the checkerboard shows at the centre.
    EXPECT_TRUE(Near(Pixel(32, 32), Checker(32, 32, 15)));
}

TEST_F(CTextureSelGLTest, ControlCheckerboardOf5PixelsAndAFittedQuad)
{
    CTestControl empty;
    empty.Size(100, 100);
    ClearTo(kMagenta);
    empty.Draw();
    // Centres of alternate 5-pixel cells, x = 5 i + 2 for i = 1, 3 .. 17, on every third row; the
    // outermost cells are left out for the border.
    for (int j = 1; j < 19; j += 3)
        for (int i = 1; i < 19; i += 2) {
            const int x = 5 * i + 2, y = 5 * j + 2;
            EXPECT_TRUE(Near(Pixel(x, y), Checker(x, y, 5))) << x << "," << y << " " << Text(Pixel(x, y));
        }
    // Column 0 is the control's border in the system shadow colour.
    EXPECT_TRUE(Near(Pixel(0, 50), SysColor(COLOR_BTNSHADOW))) << Text(Pixel(0, 50));

    // Twice as wide as high in a square: full width, half the height.
    const std::string wide = WriteImage(m_Dir, "wide.tga", 64, 32, kRed, kRed, 64);
    CTestControl control;
    control.Size(100, 100);
    control.SetImageFilename(wide);
    ClearTo(kMagenta);
    control.Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));
    EXPECT_TRUE(Near(Pixel(4, 50), kRed)) << Text(Pixel(4, 50));
    // Half the 100-pixel height, centred: about y 25..75, so 28 and 72 are inside and 22 and 78
    // outside.
    EXPECT_TRUE(Near(Pixel(50, 28), kRed)) << Text(Pixel(50, 28));
    EXPECT_TRUE(Near(Pixel(50, 72), kRed));
    EXPECT_TRUE(Near(Pixel(50, 22), Checker(50, 22, 5))) << Text(Pixel(50, 22));
    EXPECT_TRUE(Near(Pixel(50, 78), Checker(50, 78, 5)));
    EXPECT_EQ(control.GetImage().GetWidth(), 64);
    EXPECT_EQ(control.GetImage().GetHeight(), 32);
}

TEST_F(CTextureSelGLTest, ControlNeverBindsOrDeletesANameItDidNotMake)
{
    const std::string red = WriteImage(m_Dir, "red.tga", 16, 16, kRed, kRed, 16);
    const std::string blue = WriteImage(m_Dir, "blue.tga", 16, 16, kBlue, kBlue, 16);
    // A caller's texture: a blue picture under a name the control must leave alone.
    CQorImage callers(blue);
    // A texture made in the test's context from the blue file and handed to the control inside the
    // description.
    const unsigned foreign = callers.MakeTexture(GL_LINEAR, GL_LINEAR);
    ASSERT_TRUE(glIsTexture(foreign));
    CQorTextureInfo info;
    info.SetFilename(red);
    info.SetTexture(foreign);
    CTestControl control;
    control.Size(64, 64);
    control.SetImage(info);
    ClearTo(kMagenta);
    control.Draw();
    EXPECT_TRUE(Near(Pixel(32, 32), kRed)) << "the file is read, not the caller's name bound " << Text(Pixel(32, 32));
    const unsigned own = control.GetImage().GetTexture();
    EXPECT_NE(own, foreign);
    // Replacing the description deletes the control's own texture only.
    control.SetImage(info);
    EXPECT_FALSE(glIsTexture(own));
    EXPECT_TRUE(glIsTexture(foreign));

    // The same file name keeps the texture; another one drops it.
    control.Draw();
    const unsigned kept = control.GetImage().GetTexture();
    control.SetImageFilename(red);
    EXPECT_EQ(control.GetImage().GetTexture(), kept);
    EXPECT_TRUE(glIsTexture(kept));
    control.SetImageFilename(blue);
    EXPECT_EQ(control.GetImage().GetTexture(), 0u);
    EXPECT_FALSE(glIsTexture(kept));
    EXPECT_TRUE(glIsTexture(foreign));
    ClearTo(kMagenta);
    control.Draw();
    EXPECT_TRUE(Near(Pixel(32, 32), kBlue));

    // A missing file: reported once, drawn as the empty checkerboard.
    testing::internal::CaptureStderr();
    control.SetImageFilename(m_Dir / "gone.tga");
    for (int i = 0; i < 3; ++i)
        control.Draw();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "could not be read again"), 1u) << err;
    EXPECT_TRUE(glIsTexture(foreign));
}

TEST_F(CTextureSelGLTest, WheelColoursEnabledAndDisabled)
{
    const SRGB face = SysColor(COLOR_BTNFACE);
    // Disabled ribs are expected halfway between the button face and 51, the dark rib shade of the
    // enabled wheel.
    const SRGB disabledRibs{(face.r + 51) / 2, (face.g + 51) / 2, (face.b + 51) / 2};
    CTestWheel wheel;
    wheel.SetColor(1.0f, 0.0f, 0.0f);
    wheel.FirstExposure();
    // Counts pixels within tolerance of a colour over the 200 x 40 area.
    auto count = [](const SRGB& colour) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                n += Near(Pixel(x, y), colour);
        return n;
    };
    wheel.Draw(200, 40, true);
    EXPECT_GT(count(kRed), 200) << "the enabled wheel in its colour";
    EXPECT_GT(count(SRGB{51, 51, 51}), 20) << "dark ribs";
    EXPECT_TRUE(Near(Pixel(2, 2), face)) << "button-face background";
    wheel.Draw(200, 40, false);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_GT(count(disabledRibs), 20) << "ribs in the lighter blend of the face";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CTextureSelGLTest, WheelResetButtonGreysFollowTheValue)
{
    const SRGB light{192, 192, 192}, dark{153, 153, 153};
    // Horizontal 200 x 40: the button's viewport is (188, 0, 12, 40), its
    // points centred on (194, 20): the 4-pixel dot covers 192..195, the
    // 6-pixel one 191..196.
    CTestWheel wheel;
    // Reset value 75 with the wheel's starting value: the inner dot dark and the ring around it
    // light; after SetValue(20) the two greys swap.
    wheel.SetDrawReset(true);
    wheel.SetResetValue(75.0f);
    wheel.FirstExposure();
    wheel.Draw(200, 40, true);
    EXPECT_TRUE(Near(Pixel(193, 20), dark)) << Text(Pixel(193, 20));
    EXPECT_TRUE(Near(Pixel(191, 20), light)) << Text(Pixel(191, 20));
    wheel.SetValue(20.0f);
    wheel.Draw(200, 40, true);
    EXPECT_TRUE(Near(Pixel(193, 20), light)) << Text(Pixel(193, 20));
    EXPECT_TRUE(Near(Pixel(191, 20), dark)) << Text(Pixel(191, 20));
    // A client area the strip fills: only the background.
    const SRGB face = SysColor(COLOR_BTNFACE);
    // A 12-pixel width is the reset button's strip alone.
    wheel.Draw(12, 40, true);
    for (int x = 0; x < 12; ++x)
        EXPECT_TRUE(Near(Pixel(x, 20), face)) << x;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
