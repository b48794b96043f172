// The whole scene of the generated data set in all four seasons ("-loop"),
// drawn on the headless context at fixed path times: every season's
// billboards, underbrush, water and models are built; winter's ground is
// white, night is dark with the lamp lit; the switches change the parts of
// the picture they own.
#include "DemoGLFixture.h"

#include "BrushCell.h"
#include "TestGLContext.h"

#include <DemoSeasons.h>
#include <DemoWindow.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The picture band of 2.35 at 640 x 480.
const int kTop = 104;
const int kHeight = 272;

struct SPicture {
    std::vector<unsigned char> m_Pixels; // RGB, rows from the bottom

    const unsigned char* At(int x, int y) const { return &m_Pixels[(static_cast<size_t>(y) * 640 + x) * 3]; }
    // Mean grey (0 to 1) of rows [y0, y1) of the band, counted from its top.
    double Grey(int y0, int y1) const
    {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 640; ++x) {
                const unsigned char* p = At(x, kTop + kHeight - 1 - y);
                sum += (p[0] + p[1] + p[2]) / (3.0 * 255.0);
            }
        return sum / (640.0 * (y1 - y0));
    }
    // Share of the band's lower half at least as blue as green: the water.
    double Water() const
    {
        int n = 0;
        for (int y = kHeight / 2; y < kHeight; ++y)
            for (int x = 0; x < 640; ++x) {
                const unsigned char* p = At(x, kTop + kHeight - 1 - y);
                n += p[2] >= p[1] && p[0] < 128 ? 1 : 0;
            }
        return n / (640.0 * kHeight / 2);
    }
    // Share of the frame's pixels that differ by more than 8 levels.
    double Changed(const SPicture& other) const
    {
        int n = 0;
        for (size_t i = 0; i < m_Pixels.size(); i += 3) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(m_Pixels[i + c] - other.m_Pixels[i + c]));
            n += d > 8 ? 1 : 0;
        }
        return n / static_cast<double>(m_Pixels.size() / 3);
    }
};

size_t FileSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in.good() ? static_cast<size_t>(in.tellg()) : 0;
}

class SeasonsGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pContext = &DemoContext();
        if (!s_pContext->IsValid())
            return;
        SDemoOptions options;
        options.m_bMusic = false;
        options.m_bLoop = true;
        options.m_nCamera = 1;
        s_pWindow = OpenDemoWindow(options);
        ASSERT_NE(nullptr, s_pWindow);
        // The path clock of movie mode: a frame is 1/30 s at a time we set.
        s_pWindow->m_bMovie = true;
    }
    static void TearDownTestSuite()
    {
        CloseDemoWindow(s_pWindow);
        s_pWindow = nullptr;
    }

    static void Season(int season)
    {
        s_pWindow->m_nSeason = season;
        s_pWindow->m_nCamera = 1;
        s_pWindow->m_bRefreshMap0 = s_pWindow->m_bRefreshMap1 = true;
        s_pWindow->SetupSeason();
        s_pWindow->SetTrackDuration(60.0f);
    }

    // Frames at one path time until the culling's late query results have
    // settled; the picture of the last.
    static SPicture Picture(double time)
    {
        for (int i = 0; i < 3; ++i) {
            s_pWindow->m_dMovieTime = time - 1.0 / 30.0;
            s_pWindow->Draw();
        }
        SPicture picture;
        picture.m_Pixels.resize(static_cast<size_t>(640) * 480 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, picture.m_Pixels.data());
        return picture;
    }

    static CTestGLContext* s_pContext;
    static CDemoWindow* s_pWindow;
};

CTestGLContext* SeasonsGLTest::s_pContext = nullptr;
CDemoWindow* SeasonsGLTest::s_pWindow = nullptr;

TEST_F(SeasonsGLTest, EverySeasonIsBuilt)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    ASSERT_FALSE(window.m_bFrameSuppressed);
    const size_t billboards = FileSize("../Data/billboards.fdw") / 16;
    const size_t brushRecords = FileSize("../Data/UnderBrush/lots_of_brush.fdw") / 16;
    ASSERT_GT(billboards, 0u);
    ASSERT_GT(brushRecords, 0u);
    for (int s = 0; s < 4; ++s) {
        const SSeasonRecord& season = window.m_Seasons[s];
        EXPECT_EQ(billboards, season.m_vBillboards.size()) << s;
        EXPECT_NE(0u, season.m_nBillboardTexture) << s;
        // Every second record, and in winter every fiftieth.
        size_t brushes = 0;
        ASSERT_EQ(400u, season.m_Underbrush.m_vCells.size()) << s;
        for (const CBrushCell* cell : season.m_Underbrush.m_vCells)
            brushes += cell->m_vBrushes.size();
        EXPECT_EQ(s == QorWinter ? brushRecords / 50 : brushRecords / 2, brushes) << s;
        EXPECT_EQ(s != QorWinter, season.m_Underbrush.m_vCells[0]->m_bCullingEnabled) << s;
        // Each water with its season's look and its own cube map.
        EXPECT_EQ(s, season.m_pWater->m_nSeason) << s;
        EXPECT_NE(0u, season.m_pWater->m_nDisplayList) << s;
        EXPECT_NE(0u, season.m_pWater->m_nCubeMap) << s;
        EXPECT_GT(season.m_pWater->m_nPrimitives, 2) << s;
        EXPECT_NE(0u, season.m_pSky->m_nDisplayList) << s;
        EXPECT_NE(0u, season.m_pSmallGround->m_nDisplayList) << s;
        EXPECT_GT(season.m_pLargeGround->m_nTriangleCount, 0) << s;
        ASSERT_NE(nullptr, season.m_pTrees) << s;
        EXPECT_FALSE(season.m_pTrees->empty()) << s;
    }
    for (const auto& part : window.m_pMachine) {
        EXPECT_NE(0u, part->m_nDisplayList);
        EXPECT_NE(0u, part->m_nLowDetailList);
    }
    EXPECT_EQ(5u, window.m_vMissiles.size());
    EXPECT_NE(0u, window.m_nSpotlightCubeMap);
    EXPECT_NE(0u, window.m_nSpotlightList);
    EXPECT_EQ(8u, window.m_LensFlare.m_vFlares.size());
}

TEST_F(SeasonsGLTest, SeasonsShowTheirLooks)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    // Four seconds into the second camera's path: open ground ahead.
    SPicture pictures[4];
    for (int s = 0; s < 4; ++s) {
        Season(s);
        pictures[s] = Picture(4.0);
        EXPECT_GT(pictures[s].Grey(0, kHeight), 0.02) << "season " << s << " is black";
    }
    Season(QorSpring);
    const double spring = pictures[QorSpring].Grey(kHeight / 2, kHeight);
    EXPECT_GT(pictures[QorWinter].Grey(kHeight / 2, kHeight), spring + 0.2) << "winter's ground is not white";
    EXPECT_LT(pictures[QorNight].Grey(0, kHeight), pictures[QorSpring].Grey(0, kHeight) * 0.5) << "night is light";
    // Fall has its own leaves, billboards and ground.
    EXPECT_GT(pictures[QorFall].Changed(pictures[QorSpring]), 0.1);
}

TEST_F(SeasonsGLTest, NightLampLightsItsPool)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    Season(QorNight);
    // At 22 s the second camera looks at the walking machine and its lamp.
    const SPicture lit = Picture(22.0);
    int bright = 0;
    for (int y = kTop; y < kTop + kHeight; ++y)
        for (int x = 0; x < 640; ++x)
            bright += lit.At(x, y)[0] > 150 ? 1 : 0;
    EXPECT_GT(bright, 100) << "no lamp, cone or pool";
    // The cone and glare are the spotlight's own: without the lamp's light
    // and the shadow map's pattern, fewer bright pixels stay.
    window.m_bShadows = false;
    const SPicture plain = Picture(22.0);
    window.m_bShadows = true;
    EXPECT_GT(lit.Changed(plain), 0.01);
    Season(QorSpring);
}

TEST_F(SeasonsGLTest, SwitchesChangeTheirParts)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    Season(QorSpring);
    // At 8 s the second camera flies over the lake.
    const SPicture water = Picture(8.0);
    window.m_bWater = false;
    const SPicture dry = Picture(8.0);
    window.m_bWater = true;
    EXPECT_GT(water.Water(), 0.1);
    EXPECT_LT(dry.Water(), water.Water() / 3.0);

    const SPicture all = Picture(13.0);
    const struct {
        const char* m_pName;
        bool CDemoWindow::*m_pSwitch;
        double m_dLeast;
    } switches[] = {
        {"shadows", &CDemoWindow::m_bShadows, 0.02},
        {"billboards and underbrush", &CDemoWindow::m_bBillboards, 0.05},
        {"scenery", &CDemoWindow::m_bScenery, 0.15},
    };
    for (const auto& s : switches) {
        window.*s.m_pSwitch = false;
        const SPicture without = Picture(13.0);
        window.*s.m_pSwitch = true;
        EXPECT_GT(all.Changed(without), s.m_dLeast) << s.m_pName;
    }
    // The same time and switches give the same picture.
    EXPECT_LT(all.Changed(Picture(13.0)), 0.001);
}

} // namespace
