// The curve controls' drawing on the headless context, read back by pixels:
// background, unit square and grid, curve, band, segment strokes, point
// markers, the preview's frame and band, and nothing for a
// client area without size. Smooth lines of width 1 cover two pixels by
// about half each, blended over what lies below, so lines are recognised by
// which channels lead within a pixel or two of where they belong; filled
// areas are compared with their colour to a step of rounding.
#include <gtest/gtest.h>

#include "BezierSplineControl.h"
#include "EditControlFixture.h"
#include "SplineEval.h"
#include "TestGLContext.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

struct SRgb {
    int r, g, b;
};

SRgb PixelAt(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// 8-bit channels of a float colour, a step of rounding either way.
bool Near(SRgb p, float r, float g, float b, int tolerance = 3)
{
    return std::abs(p.r - static_cast<int>(std::lround(r * 255))) <= tolerance &&
           std::abs(p.g - static_cast<int>(std::lround(g * 255))) <= tolerance &&
           std::abs(p.b - static_cast<int>(std::lround(b * 255))) <= tolerance;
}

// Any pixel within radius of (x, y) satisfies the test.
bool AnyNear(int x, int y, int radius, const std::function<bool(SRgb)>& test)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(PixelAt(x + dx, y + dy)))
                return true;
    return false;
}

// The window pixel of a curve position in the edit control's inset view.
void EditPixel(const CTestEditControl& control, int width, int height, float x, float y, int& px, int& py)
{
    float view[4];
    control.GetViewRange(view);
    px = 2 + static_cast<int>((x - view[0]) / (view[1] - view[0]) * (width - 4));
    py = 2 + static_cast<int>((y - view[2]) / (view[3] - view[2]) * (height - 4));
}

class CEditDrawTest : public ::testing::Test {
protected:
    static const int kWidth = 400;
    static const int kHeight = 200;
    CEditDrawTest() : m_Context(kWidth, kHeight), m_Control(kWidth, kHeight) {}
    void SetUp() override { QOR_REQUIRE_GL_CONTEXT(m_Context); }
    // Input handlers end by making no context current, as after any
    // callback of the window base: the test's context is made current again.
    void Draw()
    {
        m_Context.MakeCurrent();
        m_Control.vWindowDraw();
    }
    SRgb At(float x, float y)
    {
        int px = 0, py = 0;
        EditPixel(m_Control, kWidth, kHeight, x, y, px, py);
        return PixelAt(px, py);
    }
    bool AnyAt(float x, float y, int radius, const std::function<bool(SRgb)>& test)
    {
        int px = 0, py = 0;
        EditPixel(m_Control, kWidth, kHeight, x, y, px, py);
        return AnyNear(px, py, radius, test);
    }
    CTestGLContext m_Context;
    CTestEditControl m_Control;
};

TEST_F(CEditDrawTest, ANewCurveOnItsSquareAndGrid)
{
    Draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The 2-pixel border outside the viewport keeps the background.
    EXPECT_TRUE(Near(PixelAt(0, 0), 0.6f, 0.6f, 0.6f));
    EXPECT_TRUE(Near(PixelAt(kWidth - 1, kHeight - 1), 0.6f, 0.6f, 0.6f));
    // Inside a grid cell (lines every 0.1 in x and 0.05 in y): the square.
    EXPECT_TRUE(Near(At(0.15f, 0.275f), 0.1f, 0.1f, 0.1f));
    // A grid line.
    EXPECT_TRUE(AnyAt(0.3f, 0.275f, 1, [](SRgb p) { return Near(p, 0.3f, 0.3f, 0.3f, 12); }));
    // The flat curve at half height (where no dashes of the segment line lie
    // over it).
    m_Control.SetSegmentRenderType(CBezierSplineEditControl::SegmentsHidden);
    Draw();
    EXPECT_TRUE(AnyAt(0.15f, 0.5f, 1, [](SRgb p) { return p.g > p.r + 60 && p.g > p.b + 20; }));
    // The view takes in the polygon and 0.001 more on each side.
    float view[4];
    m_Control.GetViewRange(view);
    EXPECT_FLOAT_EQ(view[0], -0.001f);
    EXPECT_FLOAT_EQ(view[1], 1.001f);
}

TEST_F(CEditDrawTest, TheBandFollowsTheCurveWhileShown)
{
    // Off the grid lines (every 0.05): the band is the lighter grey there.
    m_Control.SetVar(0.22f);
    Draw();
    auto band = [](SRgb p) { return p.r > 45 && std::abs(p.r - p.g) <= 3 && std::abs(p.r - p.b) <= 3; };
    EXPECT_TRUE(AnyAt(0.15f, 0.28f, 1, band));
    EXPECT_TRUE(AnyAt(0.15f, 0.72f, 1, band));
    m_Control.ShowVariance(false, false);
    Draw();
    EXPECT_FALSE(AnyAt(0.15f, 0.28f, 1, band));
}

TEST_F(CEditDrawTest, SegmentStrokesByRenderType)
{
    // The strokes run from y - 4 to y + 4 curve units: across the view.
    auto stroke = [](SRgb p) { return p.b > p.r + 60 && p.b > p.g + 60; };
    m_Control.SetSegmentRenderType(CBezierSplineEditControl::SegmentsStrokes);
    Draw();
    EXPECT_TRUE(AnyAt(0.3f, 0.9f, 1, stroke));
    m_Control.SetSegmentRenderType(CBezierSplineEditControl::SegmentsHidden);
    Draw();
    EXPECT_FALSE(AnyAt(0.3f, 0.9f, 1, stroke));
}

TEST_F(CEditDrawTest, PointsAreMarkedOnlyOnControlsWiderThan100Pixels)
{
    auto ring = [](SRgb p) { return p.r > 150 && p.g > 150 && p.b < 100; };
    Draw();
    EXPECT_TRUE(AnyAt(0.25f, 0.5f, 4, ring));

    CTestEditControl narrow(100, kHeight);
    m_Context.MakeCurrent();
    narrow.vWindowDraw();
    int px = 0, py = 0;
    EditPixel(narrow, 100, kHeight, 0.25f, 0.5f, px, py);
    EXPECT_FALSE(AnyNear(px, py, 4, ring));
}

TEST_F(CEditDrawTest, DeleteModeCrossesThePointADeleteWouldTake)
{
    m_Control.DeleteControlPoint();
    m_Control.Hover(0.5f, 0.52f);
    Draw();
    auto red = [](SRgb p) { return p.r > p.g + 60 && p.r > p.b + 60; };
    // The cross's arms reach 0.02 out from the point.
    EXPECT_TRUE(AnyAt(0.515f, 0.515f, 2, red));
    EXPECT_FALSE(AnyAt(0.265f, 0.515f, 2, red));
}

TEST_F(CEditDrawTest, AClientAreaWithoutSizeDrawsNothing)
{
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& size : {std::make_pair(0, 50), std::make_pair(50, 0)}) {
        CTestEditControl empty(size.first, size.second);
        m_Context.MakeCurrent();
        empty.vWindowDraw();
        EXPECT_TRUE(Near(PixelAt(20, 20), 1.0f, 0.0f, 1.0f));
    }
}

class CTestPreview : public CBezierSplineControl {
public:
    using CBezierSplineControl::OnSize;
    using CBezierSplineControl::vWindowDraw;
};

class CPreviewDrawTest : public ::testing::Test {
protected:
    static const int kWidth = 102;
    static const int kHeight = 52;
    CPreviewDrawTest() : m_Context(kWidth, kHeight) { m_Preview.OnSize(SIZE_RESTORED, kWidth, kHeight); }
    void SetUp() override { QOR_REQUIRE_GL_CONTEXT(m_Context); }
    void Draw()
    {
        m_Context.MakeCurrent();
        m_Preview.vWindowDraw();
    }
    // A pixel of the inner area (inset by one) at curve position (x, y).
    bool AnyInner(float x, float y, const std::function<bool(SRgb)>& test)
    {
        int px = 1 + static_cast<int>(x * (kWidth - 2));
        int py = 1 + static_cast<int>(y * (kHeight - 2));
        return AnyNear(px, py, 1, test);
    }
    CTestGLContext m_Context;
    CTestPreview m_Preview;
};

bool PreviewCurve(SRgb p) { return p.g > p.r + 50 && p.g > p.b + 50; }
// The background has no blue: grey pixels are the band's.
bool PreviewBand(SRgb p) { return p.r > 40 && std::abs(p.r - p.g) <= 3 && std::abs(p.r - p.b) <= 3; }

TEST_F(CPreviewDrawTest, ANewPreviewShowsAFlatLineInASunkenFrame)
{
    Draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(AnyInner(0.5f, 0.5f, PreviewCurve));
    EXPECT_FALSE(AnyInner(0.5f, 0.8f, PreviewCurve));
    EXPECT_TRUE(Near(PixelAt(50, 10), 0.1f, 0.1f, 0.0f));
    // Dark edges at the top and left, light edges at the bottom and right.
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    auto is = [](SRgb p, COLORREF c) {
        return Near(p, GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f);
    };
    EXPECT_TRUE(is(PixelAt(kWidth / 2, kHeight - 1), dark));
    EXPECT_TRUE(is(PixelAt(0, kHeight / 2), dark));
    EXPECT_TRUE(is(PixelAt(kWidth / 2, 0), light));
    EXPECT_TRUE(is(PixelAt(kWidth - 1, kHeight / 2), light));
}

TEST_F(CPreviewDrawTest, TheBandSitsAtTheVarianceOverTheRange)
{
    CSplineEval eval;
    eval.SetPreset(CSplineEval::Constant, 0.0f, 2.0f, 0.5f, 1);
    m_Preview.SetSplineEval(eval);
    Draw();
    EXPECT_TRUE(AnyInner(0.5f, 0.75f, PreviewBand));
    EXPECT_TRUE(AnyInner(0.5f, 0.25f, PreviewBand));
}

TEST_F(CPreviewDrawTest, EqualEndsOfTheRangeDrawNoBand)
{
    CSplineEval eval;
    eval.SetPreset(CSplineEval::Constant, 1.0f, 1.0f, 0.5f, 1);
    m_Preview.SetSplineEval(eval);
    Draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(AnyInner(0.5f, 0.5f, PreviewCurve));
    for (float y = 0.05f; y < 1.0f; y += 0.1f)
        EXPECT_FALSE(AnyInner(0.5f, y, PreviewBand)) << y;
}

} // namespace
