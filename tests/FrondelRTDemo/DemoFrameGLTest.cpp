// The whole scene loaded from the generated data set on the headless context
// and drawn: the forest stands in the letterbox, trees are culled, the water
// surfaces know their seasons, movie frames take the window's size, the keys
// end the program or switch what is drawn, the help screen stays inside the
// picture, and frame rates are taken from drawn frames only.
#include "DemoGLFixture.h"

#include "TestGLContext.h"
#include "TestTempDir.h"

#include <DemoShared.h>
#include <DemoWindow.h>
#include <TreeInstance.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SExitCalled : std::runtime_error {
    explicit SExitCalled(int code) : std::runtime_error("exit"), m_nCode(code) {}
    int m_nCode;
};

[[noreturn]] void ThrowingExit(int code)
{
    throw SExitCalled(code);
}

// Fraction of lit pixels in rows [y0, y1) of the frame buffer.
double LitFraction(int y0, int y1)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(640) * static_cast<size_t>(y1 - y0) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, y0, 640, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30)
            ++lit;
    return static_cast<double>(lit) / static_cast<double>(pixels.size() / 4);
}

// The whole frame buffer, RGBA rows from the bottom.
std::vector<unsigned char> ReadFrame()
{
    std::vector<unsigned char> pixels(static_cast<size_t>(640) * 480 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The path clock stopped at the time given.
void HoldPathTime(CDemoWindow& window, double seconds)
{
    window.m_PathTimer.Stop();
    window.m_PathTimer = seconds;
}

class CDemoFrameGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Context = &DemoContext();
        if (!s_Context->IsValid())
            return;
        SDemoOptions options;
        options.m_bMusic = false;
        options.m_bRecord = true;
        options.m_bBenchmark = true;
        s_pWindow = OpenDemoWindow(options);
        ASSERT_NE(nullptr, s_pWindow);
        // What the first paint (set-up, then the first frame) left.
        s_nFirstRecordSize = s_pWindow->m_Record.GetSize();
        s_nFirstFrameCount = s_pWindow->m_Overlay.m_nFrameCount;
        s_fFirstRateSum = s_pWindow->m_Overlay.m_fRateSum;
    }
    static void TearDownTestSuite()
    {
        CloseDemoWindow(s_pWindow);
        s_pWindow = nullptr;
    }

    static CTestGLContext* s_Context;
    static CDemoWindow* s_pWindow;
    static size_t s_nFirstRecordSize;
    static int s_nFirstFrameCount;
    static float s_fFirstRateSum;
};

CTestGLContext* CDemoFrameGLTest::s_Context = nullptr;
CDemoWindow* CDemoFrameGLTest::s_pWindow = nullptr;
size_t CDemoFrameGLTest::s_nFirstRecordSize = 0;
int CDemoFrameGLTest::s_nFirstFrameCount = 0;
float CDemoFrameGLTest::s_fFirstRateSum = 0.0f;

TEST_F(CDemoFrameGLTest, SceneLoadsOneSeasonOfTrees)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    EXPECT_TRUE(window.IsInitialised());
    EXPECT_FALSE(window.m_bFrameSuppressed);
    EXPECT_GT(window.m_vGreenTrees.size(), 100u);
    EXPECT_TRUE(window.m_vWinterTrees.empty());
    EXPECT_EQ(&window.m_vGreenTrees, window.m_Seasons[0].m_pTrees);
    EXPECT_NE(0u, window.m_Seasons[0].m_nLeafTexture);
    // Trees of the forest proper share loaded trees, three per file at most.
    size_t shared = 0;
    for (CTreeInstance* tree : window.m_vGreenTrees)
        if (tree->m_bShared) {
            ++shared;
            EXPECT_FALSE(tree->m_pSource->m_bShared);
            EXPECT_EQ(tree->m_pSource->m_pTree, tree->m_pTree);
        }
    EXPECT_GT(shared, 0u);
    for (const STreeVariantEntry& entry : CTreeInstance::VariantCache())
        EXPECT_LE(entry.m_vVariants.size(), 3u);
    // Every season's water carries its own season, loaded or not.
    for (int season = 0; season < 4; ++season)
        EXPECT_EQ(season, window.m_Seasons[season].m_pWater->m_nSeason);
    EXPECT_EQ(60.0f, window.m_CameraTrack.GetDuration());
    EXPECT_GE(DemoHost().m_nSwaps, 2);
}

TEST_F(CDemoFrameGLTest, FramesShowTheForestInTheLetterbox)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    // Ten seconds into the path: past the fade from black. The path clock
    // stands still there, however long a frame takes on a loaded machine.
    HoldPathTime(window, 10.0);
    for (int i = 0; i < 3; ++i)
        window.HandlePaint();
    EXPECT_NEAR(window.m_dPathTime, 10.0, 1e-6);
    // 2.35 at 640 x 480: the picture runs from row 104 to row 376.
    EXPECT_EQ(104, window.m_nViewport[1]);
    EXPECT_EQ(272, window.m_nViewport[3]);
    EXPECT_GT(LitFraction(104, 376), 0.05);
    // Below the picture only the logo (its top edge at 0.21 of the height).
    EXPECT_EQ(0.0, LitFraction(0, 40));
    EXPECT_EQ(0.0, LitFraction(380, 480));

    // Trees are culled somewhere along the way, and drawn nearest first.
    std::vector<CTreeInstance*>& trees = window.CurrentTrees();
    size_t drawn = 0;
    size_t culled = 0;
    for (size_t i = 0; i < trees.size(); ++i) {
        if (trees[i]->m_nState == CCulledObject::Drawn)
            ++drawn;
        else
            ++culled;
        if (i > 0) {
            EXPECT_LE(trees[i - 1]->m_fDistance, trees[i]->m_fDistance);
        }
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_GT(culled, 0u);

    // Without trees, scenery and underbrush the band is dark.
    window.m_bTrees = window.m_bScenery = window.m_bBillboards = false;
    window.HandlePaint();
    EXPECT_LT(LitFraction(104, 376), 0.01);
    window.m_bTrees = window.m_bScenery = window.m_bBillboards = true;
}

TEST_F(CDemoFrameGLTest, HelpScreenStaysInsideThePicture)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    HoldPathTime(window, 10.0);
    window.m_bHelp = false;
    window.HandlePaint();
    const std::vector<unsigned char> without = ReadFrame();
    window.m_bHelp = true;
    window.HandlePaint();
    const std::vector<unsigned char> with = ReadFrame();
    window.m_bHelp = false;
    // The rows the help screen changed lie between the letterbox bars (2.35
    // at 640 x 480: rows 104 to 375), so no row of it is cut off.
    int lowest = 480, highest = -1;
    for (int y = 0; y < 480; ++y)
        for (size_t i = static_cast<size_t>(y) * 640 * 4; i < static_cast<size_t>(y + 1) * 640 * 4; ++i)
            if (std::abs(with[i] - without[i]) > 8) {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
                break;
            }
    ASSERT_GE(highest, 0) << "the help screen changed nothing";
    EXPECT_GE(lowest, window.m_nViewport[1]);
    EXPECT_LT(highest, window.m_nViewport[1] + window.m_nViewport[3]);
}

TEST_F(CDemoFrameGLTest, MovieFramesTakeTheWindowSize)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    CTestTempDir movies;
    setenv("QOR_DEMO_MOVIE_DIR", movies.Path().c_str(), 1);
    window.m_bMovie = true;
    window.HandlePaint();
    window.HandlePaint();
    window.m_bMovie = false;
    unsetenv("QOR_DEMO_MOVIE_DIR");
    for (const char* name : {"frame_00000.tga", "frame_00001.tga"}) {
        std::ifstream in((movies / name).c_str(), std::ios::binary);
        ASSERT_TRUE(in.good()) << name;
        unsigned char header[18] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_EQ(640, header[12] | (header[13] << 8)) << name;
        EXPECT_EQ(480, header[14] | (header[15] << 8)) << name;
    }
}

TEST_F(CDemoFrameGLTest, NextSeasonMovesOnAndKeepsDrawing)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    window.m_bRefreshMap0 = window.m_bRefreshMap1 = false;
    window.NextSeason();
    EXPECT_EQ(1, window.m_nSeason);
    // Fall: the first, the third or the second camera by the draw.
    EXPECT_GE(window.m_nCamera, 0);
    EXPECT_LE(window.m_nCamera, 2);
    EXPECT_TRUE(window.m_bRefreshMap0);
    EXPECT_TRUE(window.m_bRefreshMap1);
    EXPECT_EQ(60.0f, window.m_CameraTrack.GetDuration());
    EXPECT_EQ(60.0f, window.m_pMachine[0]->m_Track.GetDuration());
    // Fall shares the green trees of spring.
    EXPECT_EQ(&window.m_vGreenTrees, &window.CurrentTrees());
    // The first camera's path starts far out; the second flies through the forest.
    window.m_nCamera = 1;
    window.SetupSeason();
    HoldPathTime(window, 22.0); // 20 s is a cut of this camera: black
    window.HandlePaint();
    EXPECT_GT(LitFraction(window.m_nViewport[1], window.m_nViewport[1] + window.m_nViewport[3]), 0.02);
}

TEST_F(CDemoFrameGLTest, FrameRatesComeFromDrawnFramesOnly)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    // The first frame follows set-up, not a frame: it gives no rate.
    EXPECT_EQ(0u, s_nFirstRecordSize);
    EXPECT_EQ(0, s_nFirstFrameCount);
    EXPECT_EQ(0.0f, s_fFirstRateSum);

    // A frame's time spans at least the paint before it, so no rate is above
    // one over the shortest paint.
    double shortest = 1e9;
    auto paint = [&] {
        const auto start = std::chrono::steady_clock::now();
        window.HandlePaint();
        shortest = std::min(shortest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    const size_t before = window.m_Record.GetSize();
    const int counted = window.m_Overlay.m_nFrameCount;
    for (int i = 0; i < 3; ++i)
        paint();
    ASSERT_EQ(before + 3, window.m_Record.GetSize());
    EXPECT_EQ(counted + 3, window.m_Overlay.m_nFrameCount);
    const float highest = static_cast<float>(1.1 / shortest);
    for (size_t i = before + 1; i < before + 3; ++i)
        EXPECT_LE(window.m_Record.GetPairs()[i].second, highest) << "frame " << i;

    // The path ends: the record is written, the closing screen shown.
    CTestTempDir records;
    setenv("QOR_DEMO_RECORD_DIR", records.Path().c_str(), 1);
    HoldPathTime(window, 60.0);
    window.HandlePaint();
    unsetenv("QOR_DEMO_RECORD_DIR");
    const size_t recorded = window.m_Record.GetSize();
    std::ifstream in((records / "FrondelRecord.txt").c_str());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ("Time\tRate", line);
    size_t rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        float time = -1.0f, rate = -1.0f;
        ASSERT_TRUE(fields >> time >> rate) << line;
        EXPECT_GT(rate, 0.0f) << "row " << rows;
        // The first frame's scene differs from the ones timed above: a
        // generous bound, far below the rate of a frame that spans nothing.
        if (rows == 0) {
            EXPECT_LE(rate, 10.0f * highest) << "the first row is no drawn frame: " << line;
        }
        ++rows;
    }
    EXPECT_EQ(recorded, rows);

    // The closing screen starts the benchmark over. The frame finished after
    // it and the next, whose time spans the closing screen, give no rate;
    // the one after that does.
    EXPECT_EQ(0, window.m_Overlay.m_nFrameCount);
    EXPECT_EQ(0.0f, window.m_Overlay.m_fRateSum);
    HoldPathTime(window, 10.0);
    paint();
    EXPECT_EQ(0, window.m_Overlay.m_nFrameCount);
    EXPECT_EQ(recorded, window.m_Record.GetSize());
    paint();
    EXPECT_EQ(1, window.m_Overlay.m_nFrameCount);
    ASSERT_EQ(recorded + 1, window.m_Record.GetSize());
    EXPECT_LE(window.m_Record.GetPairs().back().second, static_cast<float>(1.1 / shortest));
    EXPECT_FLOAT_EQ(window.m_Record.GetPairs().back().second, window.m_Overlay.m_fRateSum);
}

TEST_F(CDemoFrameGLTest, KeysSwitchAndEscapeEnds)
{
    QOR_REQUIRE_GL_CONTEXT(*s_Context);
    CDemoWindow& window = *s_pWindow;
    const QorExitFunction previous = QorSetDemoExit(ThrowingExit);
    const struct {
        int virtualKey;
        bool CDemoWindow::*m_pSwitch;
    } toggles[] = {
        {'K', &CDemoWindow::m_bBranches}, {'L', &CDemoWindow::m_bLeaves}, {'T', &CDemoWindow::m_bTrees},
        {'B', &CDemoWindow::m_bBillboards}, {'V', &CDemoWindow::m_bFrustumCulling},
        {'O', &CDemoWindow::m_bOcclusionCulling}, {'F', &CDemoWindow::m_bFog}, {'X', &CDemoWindow::m_bWater},
        {'H', &CDemoWindow::m_bHelp}, {0x70, &CDemoWindow::m_bHelp}, {' ', &CDemoWindow::m_bRateMode},
    };
    for (const auto& t : toggles) {
        const bool before = window.*t.m_pSwitch;
        window.HandleKeyDown(t.virtualKey);
        window.HandleKeyUp(t.virtualKey);
        EXPECT_NE(before, window.*t.m_pSwitch) << "key " << t.virtualKey;
        window.HandleKeyDown(t.virtualKey);
        window.HandleKeyUp(t.virtualKey);
        EXPECT_EQ(before, window.*t.m_pSwitch) << "key " << t.virtualKey;
    }
    // The LOD keys reach every tree of the season and show the rings for a
    // second, which are not shown before any change.
    EXPECT_GE(window.m_Rings.m_Timer.Elapsed(CQorTimer::Seconds), 1.0);
    window.HandleKeyDown(0xBC); // ','
    window.HandleKeyUp(0xBC);
    EXPECT_EQ(3462.5f, window.m_fLodNear);
    EXPECT_LT(window.m_Rings.m_Timer.Elapsed(CQorTimer::Seconds), 1.0);
    window.HandleKeyDown(0xBF); // '/'
    window.HandleKeyUp(0xBF);
    EXPECT_EQ(3500.0f, window.m_fLodNear);
    // ']' raises the wind by 0.01.
    const float wind = QorDemoShared().m_fWindStrength;
    window.HandleKeyDown(0xDD);
    window.HandleKeyUp(0xDD);
    EXPECT_FLOAT_EQ(wind + 0.01f, QorDemoShared().m_fWindStrength);

    try {
        window.HandleKeyDown(0x1B);
        ADD_FAILURE() << "Escape did not end the program";
    } catch (const SExitCalled& exit) {
        EXPECT_EQ(0, exit.m_nCode);
    }
    window.HandleKeyUp(0x1B);
    QorSetDemoExit(previous);
}

} // namespace
