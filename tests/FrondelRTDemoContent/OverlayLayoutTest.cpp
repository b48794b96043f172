// Screen overlays: the quad of an image by alignment and size rule, the
// statistics bar's tables, the pie chart sectors, the rate graph, and the
// lens flares' places and glare.
#include "FlareLayout.h"
#include "Overlay.h"
#include "RateGraph.h"
#include "StatsLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const float kUnits = 1e-5f; // overlay units are fractions of the screen

TEST(OverlayTest, QuadFollowsAlignmentAndSizeRule)
{
    struct {
        const char* what;
        bool reference;
        int screenWidth, screenHeight, horizontal, vertical;
        float x, y;
        SOverlayQuad quad;
    } cases[] = {
        // A 1280-wide logo of 256 x 140 at aspect 2.35: centred, top at 0.21;
        // the height is the screen width's value 0.11667.
        {"logo, 2.35", false, 1280, 544, 2, 3, 0.5f, 0.21f, {0.4f, 0.21f - 0.11667f, 0.6f, 0.21f}},
        // Aspect 1.33: lower right corner at (0.98, 0.02).
        {"logo, 1.33", false, 1280, 960, 1, 4, 0.98f, 0.02f, {0.78f, 0.02f, 0.98f, 0.02f + 0.11667f}},
        // An unknown width keeps the image's own share of the screen height.
        {"other width", false, 1000, 500, 0, 2, 0.1f, 0.5f, {0.1f, 0.5f - 0.14f, 0.356f, 0.5f + 0.14f}},
        // The help screen against the 1600 x 1200 reference, centred.
        {"reference size", true, 640, 480, 2, 2, 0.5f, 0.5f, {0.5f - 0.4f, 0.5f - 0.3f, 0.5f + 0.4f, 0.5f + 0.3f}},
    };
    for (const auto& c : cases) {
        COverlay overlay;
        overlay.m_bReferenceSize = c.reference;
        overlay.m_nImageWidth = c.reference ? 1280 : 256;
        overlay.m_nImageHeight = c.reference ? 720 : 140;
        overlay.SetPlacement(c.screenWidth, c.screenHeight, c.horizontal, c.vertical, c.x, c.y, 0.0f);
        const SOverlayQuad q = overlay.ComputeQuad();
        EXPECT_NEAR(q.m_fLeft, c.quad.m_fLeft, kUnits) << c.what;
        EXPECT_NEAR(q.m_fBottom, c.quad.m_fBottom, kUnits) << c.what;
        EXPECT_NEAR(q.m_fRight, c.quad.m_fRight, kUnits) << c.what;
        EXPECT_NEAR(q.m_fTop, c.quad.m_fTop, kUnits) << c.what;
    }
    // No screen and no image: an empty quad, no division by zero.
    COverlay empty;
    const SOverlayQuad q = empty.ComputeQuad();
    EXPECT_EQ(q.m_fLeft, q.m_fRight);
}

TEST(StatsLayoutTest, TextSizesLogoFilesAndPlacements)
{
    struct {
        int height, stats, rate;
    } sizes[] = {{480, 8, 6}, {600, 10, 7}, {768, 12, 8}, {1024, 14, 9}, {1200, 18, 10}, {1050, 16, 8}};
    for (const auto& s : sizes) {
        EXPECT_EQ(StatsTextSize(s.height), s.stats) << s.height;
        EXPECT_EQ(RateTextSize(s.height), s.rate) << s.height;
    }
    EXPECT_EQ(LogoFile(640), "..\\data\\FrondelLogo_640.png");
    EXPECT_EQ(LogoFile(1280), "..\\data\\FrondelLogo_1280.png");
    EXPECT_EQ(LogoFile(1920), "..\\data\\FrondelLogo_1600.png");
    struct {
        float aspect;
        int horizontal, vertical;
        float x, y;
    } placements[] = {{2.35f, 2, 3, 0.5f, 0.21f}, {1.77f, 2, 3, 0.5f, 0.12f}, {1.83f, 2, 3, 0.5f, 0.13f},
                      {1.33f, 1, 4, 0.98f, 0.02f}, {2.3500001f, 1, 4, 0.98f, 0.02f}};
    for (const auto& p : placements) {
        const SLogoPlacement got = LogoPlacement(p.aspect);
        EXPECT_EQ(got.m_nHorizontal, p.horizontal) << p.aspect;
        EXPECT_EQ(got.m_nVertical, p.vertical) << p.aspect;
        EXPECT_EQ(got.m_fX, p.x);
        EXPECT_EQ(got.m_fY, p.y);
    }
}

TEST(StatsLayoutTest, PieSectorsShareTheDisc)
{
    EXPECT_TRUE(PieSectors(0, 0, 0).empty());
    const auto half = PieSectors(500, 0, 500);
    ASSERT_EQ(half.size(), 2u); // the frustum sector has no segment
    EXPECT_NEAR(half[0].m_fAngle, 3.14159265f, 1e-5f);
    EXPECT_EQ(half[0].m_nSegments, 15);
    EXPECT_NEAR(half[1].m_fStart, 3.14159265f, 1e-5f);
    EXPECT_TRUE(half[1].m_bClosesDisc);
    const auto thirds = PieSectors(100, 100, 100);
    ASSERT_EQ(thirds.size(), 3u);
    float sum = 0;
    for (const SPieSector& s : thirds) {
        EXPECT_EQ(s.m_nSegments, 10);
        sum += s.m_fAngle;
    }
    EXPECT_NEAR(sum, 6.2831853f, 1e-5f);
    // Nothing drawn still gives the drawn sector one segment.
    const auto hidden = PieSectors(0, 10, 0);
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden[0].m_nSegments, 1);
    EXPECT_EQ(hidden[2].m_nSegments, 0); // a sliver up to angle 0
}

TEST(StatsLayoutTest, PieSectorsFollowEachOtherWithoutAGap)
{
    // A frustum share too small for a segment is left out, and the occluded
    // sector then starts where the drawn one ends (2 pi x drawn / total).
    const struct {
        int drawn, frustum, occluded;
        size_t sectors;
        float lastStart;
    } cases[] = {
        {900, 20, 80, 2, 5.6548668f},  {950, 30, 20, 2, 5.9690260f}, {500, 0, 500, 2, 3.1415927f},
        {100, 100, 100, 3, 4.1887902f}, {0, 10, 0, 3, 6.2831853f},    {1, 0, 0, 2, 6.2831853f},
    };
    for (const auto& c : cases) {
        const auto sectors = PieSectors(c.drawn, c.frustum, c.occluded);
        const std::string what =
            std::to_string(c.drawn) + ", " + std::to_string(c.frustum) + ", " + std::to_string(c.occluded);
        ASSERT_EQ(sectors.size(), c.sectors) << what;
        EXPECT_EQ(sectors[0].m_fStart, 0.0f) << what;
        for (size_t k = 1; k < sectors.size(); ++k)
            EXPECT_NEAR(sectors[k].m_fStart, sectors[k - 1].m_fStart + sectors[k - 1].m_fAngle, kUnits) << what;
        EXPECT_NEAR(sectors.back().m_fStart, c.lastStart, kUnits) << what;
        EXPECT_TRUE(sectors.back().m_bClosesDisc) << what;
    }
}

TEST(RateGraphTest, RatesLargestAndGrid)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        const char* what;
        std::vector<double> history;
        bool line;
        double largest;
        size_t gridLines;
    } cases[] = {
        {"steady 50 and 25 Hz", {0.02, 0.04, 0.02}, true, 50.0, 6}, // 0, 10, ..., 50
        {"zero times are left out", {0.0, 0.01, 0.0, 0.02}, true, 100.0, 6},
        {"no-number times are left out", {nan, 0.02, inf, 0.025}, true, 50.0, 6},
        {"one rate draws nothing", {0.02}, false, 50.0, 0},
        {"empty history", {}, false, 0.0, 0},
        {"negative times only", {-0.02, -0.01}, false, 0.0, 0},
        {"a denormal time gives an infinite rate, left out", {1e-310, 0.02, 0.04}, true, 50.0, 6},
    };
    for (const auto& c : cases) {
        CRateGraph graph(c.history);
        EXPECT_EQ(graph.HasLine(), c.line) << c.what;
        EXPECT_NEAR(graph.GetLargest(), c.largest, 1e-9) << c.what;
        EXPECT_EQ(graph.GridRates().size(), c.gridLines) << c.what;
    }
}

TEST(FlareLayoutTest, ElementsAlongTheLineThroughTheCentre)
{
    ASSERT_EQ(CFlareLayout::kTable[8].m_pFile[0], '\0');
    EXPECT_EQ(CFlareLayout::kTable[7].m_fHalfSize, 250.0f);
    // Sun at (600, 400) in a 640 x 480 window: M = (280, 160).
    SFlareElement onSun = CFlareLayout::kTable[0];
    onSun.m_fPosition = -1.0f;
    onSun.m_fHalfSize = 10.0f;
    SFlareQuad q = CFlareLayout::Place(onSun, 600.7f, 400.2f, 640, 480);
    EXPECT_EQ(q.m_nLeft, 590);
    EXPECT_EQ(q.m_nBottom, 390);
    EXPECT_EQ(q.m_nRight, 610);
    EXPECT_EQ(q.m_nTop, 410);
    SFlareElement mirrored = onSun;
    mirrored.m_fPosition = 1.0f;
    q = CFlareLayout::Place(mirrored, 600.0f, 400.0f, 640, 480);
    EXPECT_EQ(q.m_nLeft + 10, 40);   // 600 - 2 x 280
    EXPECT_EQ(q.m_nBottom + 10, 80); // 400 - 2 x 160
    // The centre element (position 0) sits on the window centre.
    SFlareElement centred = onSun;
    centred.m_fPosition = 0.0f;
    q = CFlareLayout::Place(centred, 600.0f, 400.0f, 640, 480);
    EXPECT_EQ(q.m_nLeft + 10, 320);
    EXPECT_EQ(q.m_nBottom + 10, 240);
    // Far off-screen suns stay integers.
    q = CFlareLayout::Place(CFlareLayout::kTable[7], 1e30f, -1e30f, 640, 480);
    EXPECT_LE(q.m_nLeft, q.m_nRight);
}

TEST(FlareLayoutTest, GlareStrength)
{
    EXPECT_NEAR(CFlareLayout::GlareFromPosition(0.5f, 0.8f, false), 1.0f, 1e-6f);
    EXPECT_NEAR(CFlareLayout::GlareFromPosition(0.5f, 0.8f, true), 0.1f, 1e-6f);
    EXPECT_NEAR(CFlareLayout::GlareFromPosition(0.8f, 0.4f, false), 0.5f, 1e-6f);
    EXPECT_EQ(CFlareLayout::GlareFromPosition(3.0f, -2.0f, false), 0.0f);
    EXPECT_NEAR(CFlareLayout::GlareAfterOcclusion(0.8f, 200, 400), 0.3f, 1e-6f);
    EXPECT_EQ(CFlareLayout::GlareAfterOcclusion(0.8f, 0, 400), 0.0f);
    EXPECT_EQ(CFlareLayout::GlareAfterOcclusion(0.8f, 10, 0), 0.0f);
    EXPECT_FALSE(CFlareLayout::Shows(true, 0.0f));
    EXPECT_FALSE(CFlareLayout::Shows(false, 0.5f));
    EXPECT_TRUE(CFlareLayout::Shows(true, 0.01f));
}

} // namespace
