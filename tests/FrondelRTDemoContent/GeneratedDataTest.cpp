// The content readers on the generated data set: the atlases of the
// explosion and the smoke, the billboard and underbrush files, the water
// grid, the smoke paths, and the music on the dummy audio driver.
#include "AtlasCells.h"
#include "BrushGrid.h"
#include "FdwReader.h"
#include "MissilePath.h"
#include "WaterDataFile.h"
#include "WaterStrips.h"

#include "QorDemoResources.h"
#include "QorMciWnd.h"
#include "QorMp3Probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace {

// This slash-separated path serves the MP3 probe. The readers and MCIWndCreate instead get
// backslash names built from QOR_DEMO_DIR.
const std::string kData = std::string(QOR_DEMO_DIR) + "/Data/";

// QorDemoTable reports the number of floats, and Set turns every four of them into one cell.
CAtlasCells Atlas(const char* name)
{
    size_t count = 0;
    const float* values = QorDemoTable(name, &count);
    CAtlasCells atlas;
    atlas.Set(values, count);
    return atlas;
}

// Every cell one whole cell of its grid, none twice.
void ExpectGridCells(const CAtlasCells& atlas, float cell, const char* what)
{
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < atlas.GetCount(); ++i) {
        const SAtlasCell* c = atlas.Cell(int(i));
        EXPECT_NEAR(c->m_fRight - c->m_fLeft, cell, 1e-6f) << what << " cell " << i;
        EXPECT_NEAR(c->m_fTop - c->m_fBottom, cell, 1e-6f) << what << " cell " << i;
        EXPECT_GE(c->m_fLeft, 0.0f);
        EXPECT_LE(c->m_fTop, 1.0f);
        // Rounding left / cell and bottom / cell gives the column and row. For example, left
        // 0.1875 over 0.0625 is column 3, so a repeated pair would mean two cells share one place.
        EXPECT_TRUE(seen.insert({int(std::lround(c->m_fLeft / cell)), int(std::lround(c->m_fBottom / cell))}).second)
            << what << " cell " << i << " repeats";
    }
}

TEST(GeneratedDataTest, ExplosionAndSmokeAtlases)
{
    const CAtlasCells explosion = Atlas("explosion_atlas");
    ASSERT_EQ(explosion.GetCount(), 210u);
    // The first eight cells walk through 2 x 2 blocks rather than along a row. As columns and rows
    // they are (0,0), (1,0), (0,1), (1,1), then (2,0), (2,1), (3,1), (3,0).
    const float first[8][4] = {{0, 0, 0.0625f, 0.0625f},          {0.0625f, 0, 0.125f, 0.0625f},
                               {0, 0.0625f, 0.0625f, 0.125f},      {0.0625f, 0.0625f, 0.125f, 0.125f},
                               {0.125f, 0, 0.1875f, 0.0625f},      {0.125f, 0.0625f, 0.1875f, 0.125f},
                               {0.1875f, 0.0625f, 0.25f, 0.125f},  {0.1875f, 0, 0.25f, 0.0625f}};
    for (int i = 0; i < 8; ++i) {
        const SAtlasCell* c = explosion.Cell(i);
        EXPECT_EQ(c->m_fLeft, first[i][0]) << i;
        EXPECT_EQ(c->m_fBottom, first[i][1]) << i;
        EXPECT_EQ(c->m_fRight, first[i][2]) << i;
        EXPECT_EQ(c->m_fTop, first[i][3]) << i;
    }
    ExpectGridCells(explosion, 0.0625f, "explosion");

    const CAtlasCells smoke = Atlas("smoke_atlas");
    // The smoke atlas uses a grid of 0.125. Its 53 cells are the frames a smoke particle passes
    // before it dies.
    ASSERT_EQ(smoke.GetCount(), 53u);
    const float smokeFirst[4][4] = {{0, 0, 0.125f, 0.125f}, {0.125f, 0, 0.25f, 0.125f}, {0, 0.125f, 0.125f, 0.25f},
                                    {0.125f, 0.125f, 0.25f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(smoke.Cell(i)->m_fLeft, smokeFirst[i][0]) << i;
        EXPECT_EQ(smoke.Cell(i)->m_fBottom, smokeFirst[i][1]) << i;
    }
    ExpectGridCells(smoke, 0.125f, "smoke");
}

TEST(GeneratedDataTest, BillboardAndUnderbrushFiles)
{
    CFdwReader billboards;
    testing::internal::CaptureStdout();
    // Read prints to stdout, so its output is captured and thrown away.
    ASSERT_EQ(billboards.Read(std::string(QOR_DEMO_DIR) + "\\Data\\billboards.fdw"), CFdwReader::Loaded);
    testing::internal::GetCapturedStdout();
    EXPECT_GT(billboards.GetRecordCount(), 0);
    EXPECT_EQ(size_t(billboards.GetRecordCount()), billboards.GetRecords().size());
    for (const SFdwRecord& r : billboards.GetRecords()) {
        EXPECT_GE(r.m_nType, 0);
        EXPECT_LE(r.m_nType, 3);
    }

    CFdwReader brush;
    testing::internal::CaptureStdout();
    ASSERT_EQ(brush.Read(std::string(QOR_DEMO_DIR) + "\\Data\\UnderBrush\\lots_of_brush.fdw"), CFdwReader::Loaded);
    testing::internal::GetCapturedStdout();
    // Every second record is used: 2,000 to 25,000 of them.
    EXPECT_GE(brush.GetRecordCount() / 2, 2000);
    EXPECT_LE(brush.GetRecordCount() / 2, 25000);
    std::vector<SBrush> used;
    for (const SFdwRecord& r : brush.GetRecords())
        if (r.m_nNumber % 2 == 0)
            used.push_back({r.m_fX, r.m_fY, r.m_fZ + 12, 0, 0, 0, {0, 0, 0, 255}, 0});
    CBrushGrid grid(used);
    size_t filled = 0;
    // Split sorts the brushes into the grid's cells, and each non-empty cell adds one to filled.
    for (const auto& cell : grid.Split(used))
        filled += !cell.empty();
    // The brushes spread over the grid rather than piling into a corner.
    EXPECT_GT(filled, 40u);
}

TEST(GeneratedDataTest, WaterGrid)
{
    CWaterDataFile data;
    ASSERT_TRUE(data.Read(std::string(QOR_DEMO_DIR) + "\\data\\water\\data.dat"));
    EXPECT_EQ(data.m_nRows, 300);
    EXPECT_EQ(data.m_nColumns, 30);
    for (size_t v = 0; v < data.m_vMask.size(); ++v) {
        // Each vertex has three wave attributes. The first must be a whole number, and the third,
        // its weight, must be 0 wherever the mask marks the vertex dry.
        const float wave = data.m_vWaveAttribs[3 * v];
        EXPECT_EQ(wave, std::floor(wave));
        if (data.m_vMask[v] == 0) {
            EXPECT_EQ(data.m_vWaveAttribs[3 * v + 2], 0.0f) << "dry vertex " << v << " has a weight";
        }
    }
    const auto strips = CWaterStrips::Build(data);
    // There is one strip between each pair of neighbouring rows, so 300 rows give 299.
    ASSERT_EQ(strips.size(), 299u);
    int wet = 0;
    for (const SWaterStrip& s : strips)
        wet += s.m_nPairs > 0;
    EXPECT_GT(wet, 100);
    EXPECT_GT(CWaterStrips::PrimitiveCount(strips), 2 + 2 * wet);
}

TEST(GeneratedDataTest, MissilesFlyAlongTheirSmokePaths)
{
    for (int k = 0; k < 5; ++k) {
        const std::string name = "smoke_path_" + std::to_string(k + 1);
        size_t count = 0;
        const float* keys = QorDemoTable(name.c_str(), &count);
        // Each path table holds 2250 keys of 16 floats.
        ASSERT_EQ(count, 2250u * 16u) << name;
        CMissilePath path(CMissilePath::kFractions[k][0], CMissilePath::kFractions[k][0], CMissilePath::kFractions[k][1],
                          CMissilePath::RateOf(k));
        path.m_Track.Fill(keys, 2250);
        path.m_Track.SetDuration(60.0f);
        // Through its window the missile moves, and smoke follows it.
        const float start = path.m_fStartFraction * 60.0f, end = path.m_fEndFraction * 60.0f;
        const CVec a = path.m_Track.PositionAt(start + 0.01f), b = path.m_Track.PositionAt(end - 0.01f);
        EXPECT_GT(a.Distance(b), 100.0f) << name;
        // Passing t / 60 as the fraction keeps it in step with the track time, so the emitter runs
        // while the steps are inside its window.
        for (float t = start; t < end; t += 0.1f)
            path.UpdateSmoke(t, t / 60.0f);
        EXPECT_FALSE(path.m_Emitter.GetParticles().empty()) << name;
        for (const CSmokeParticle* p : path.m_Emitter.GetParticles())
            EXPECT_TRUE(std::isfinite(p->m_vPosition.x) && std::isfinite(p->m_vPosition.z)) << name;
        path.m_Emitter.Clear();
    }
}

TEST(GeneratedDataTest, MusicOpensOnTheDummyDriver)
{
    // The dummy SDL audio driver lets each file open and play with no sound device present.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* file : {"cam1_all.mp3", "cam2_spring.mp3", "cam2_winter.mp3", "cam2_night.mp3", "cam3_spring.mp3",
                             "cam3_winter.mp3", "cam3_night.mp3", "free_nav.mp3"}) {
        std::string error;
        EXPECT_TRUE(QorProbeMp3File(kData + file, error)) << file << ": " << error;
        const std::string windowsName = std::string(QOR_DEMO_DIR) + "\\data\\" + file;
        testing::internal::CaptureStderr();
        HWND window = MCIWndCreate(nullptr, nullptr, 0, windowsName.c_str());
        // Opening must write nothing to stderr, so any warning raised while opening counts as a
        // failure.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << file;
        ASSERT_NE(window, nullptr) << file;
        EXPECT_EQ(MCIWndSeek(window, MCIWND_START), 0);
        EXPECT_EQ(MCIWndPlayFrom(window, 0), 0);
        EXPECT_TRUE(QorMciWndIsPlaying(window)) << file;
        EXPECT_EQ(MCIWndStop(window), 0);
        EXPECT_EQ(MCIWndDestroy(window), 0);
    }
}

} // namespace
