// Water data files (good, malformed, hostile), the wet stretches of the
// grid's strips with the primitive count, and the wave constants.
#include "WaterDataFile.h"
#include "WaterStrips.h"
#include "WaterWaves.h"

#include "QorRandom.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the four bytes low byte first: 0x01020304 goes out as 04 03 02 01.
void PutInt(std::string& bytes, int32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>(static_cast<uint32_t>(value) >> (8 * k));
}

void PutFloat(std::string& bytes, float value)
{
    // Copying the float's bytes into an integer writes its raw bits in the same low-byte-first
    // order.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutInt(bytes, static_cast<int32_t>(bits));
}

// A file of R x C vertices; masks given row by row as '1' and '0'.
std::string WaterFile(int rows, int columns, const std::vector<std::string>& masks, float wave = 3.0f,
                      float weight = 0.5f)
{
    // Layout: rows and columns as two 32-bit counts, then per vertex two position floats, then two
    // detail floats, then three wave floats, then one mask byte.
    std::string bytes;
    PutInt(bytes, rows);
    PutInt(bytes, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Vertex (row, column) sits at x = column * 10 and y = row * -5, so vertex (1, 1) is
            // at (10, -5).
            PutFloat(bytes, float(c) * 10.0f);
            PutFloat(bytes, float(r) * -5.0f);
        }
    for (int v = 0; v < rows * columns; ++v) {
        // The first detail coordinate is the vertex index and the second is 0.5, so vertex 5 gets
        // 5.0.
        PutFloat(bytes, float(v));
        PutFloat(bytes, 0.5f);
    }
    for (int v = 0; v < rows * columns; ++v) {
        // Each vertex gets the wave index, then 0, then the weight.
        PutFloat(bytes, wave);
        PutFloat(bytes, 0.0f);
        PutFloat(bytes, weight);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            bytes += masks.empty() ? '\1' : static_cast<char>(masks[size_t(r)][size_t(c)] == '1');
    return bytes;
}

TEST(WaterDataFileTest, ReadsTheFourArrays)
{
    CTestTempDir dir;
    const std::string path = dir.Write("data/water/data.dat", WaterFile(2, 3, {"011", "110"}));
    CWaterDataFile data;
    // The file is written in lower case with forward slashes and read back through a path in upper
    // case with backslashes, so Read must find it either way.
    ASSERT_TRUE(data.Read(dir.Path() + "\\Data\\Water\\DATA.DAT"));
    EXPECT_EQ(data.m_nRows, 2);
    EXPECT_EQ(data.m_nColumns, 3);
    // A 2 x 3 grid has 6 vertices of two floats each, 12 in all.
    ASSERT_EQ(data.m_vPositions.size(), 12u);
    // Vertex (1, 1) is index 1 * 3 + 1 = 4, so its x is at 2 * 4.
    EXPECT_EQ(data.m_vPositions[2 * 4], 10.0f); // vertex (1, 1)
    EXPECT_EQ(data.m_vPositions[2 * 4 + 1], -5.0f);
    // Index 2 * 5 is vertex 5's first detail coordinate, which equals its index 5.
    EXPECT_EQ(data.m_vDetailCoords[2 * 5], 5.0f);
    EXPECT_EQ(data.m_vWaveAttribs[3 * 2], 3.0f);
    EXPECT_EQ(data.m_vWaveAttribs[3 * 2 + 2], 0.5f);
    // IsWet takes row then column; with masks "011" and "110", (0, 1) is wet and (0, 0) and (1, 2)
    // are dry.
    EXPECT_FALSE(data.IsWet(0, 0));
    EXPECT_TRUE(data.IsWet(0, 1));
    EXPECT_FALSE(data.IsWet(1, 2));
    EXPECT_FALSE(data.IsWet(2, 0)); // outside the grid
}

TEST(WaterDataFileTest, WaveIndicesAndWeightsAreClamped)
{
    CTestTempDir dir;
    // The wave index is clamped to 0..9 and cut to a whole number (4.7 gives 4), and the weight to
    // 0..1; NaN gives 0 for both, and infinities go to the nearer bound.
    struct {
        float wave, weight;
        float expectedWave, expectedWeight;
    } cases[] = {
        {-3.0f, -0.5f, 0.0f, 0.0f}, {12.0f, 7.0f, 9.0f, 1.0f}, {4.7f, 0.25f, 4.0f, 0.25f},
        {std::nanf(""), std::nanf(""), 0.0f, 0.0f}, {INFINITY, -INFINITY, 9.0f, 0.0f},
    };
    for (const auto& c : cases) {
        CWaterDataFile data;
        ASSERT_TRUE(data.Read(dir.Write("data.dat", WaterFile(1, 1, {}, c.wave, c.weight))));
        EXPECT_EQ(data.m_vWaveAttribs[0], c.expectedWave) << c.wave;
        EXPECT_EQ(data.m_vWaveAttribs[2], c.expectedWeight) << c.weight;
    }
}

TEST(WaterDataFileTest, MalformedFilesGiveOneLineAndNoGrid)
{
    CTestTempDir dir;
    const std::string good = WaterFile(3, 4, {});
    std::string huge;
    // 100000 x 100000 is ten billion vertices, with nothing after the header.
    PutInt(huge, 100000);
    PutInt(huge, 100000);
    std::string overflow;
    // 0x7FFFFFFF times itself does not fit in 32 bits.
    PutInt(overflow, 0x7FFFFFFF);
    PutInt(overflow, 0x7FFFFFFF);
    std::string negative = good;
    // All four bytes 0xFF make the row count -1.
    negative[0] = '\xFF';
    negative[1] = '\xFF';
    negative[2] = '\xFF';
    negative[3] = '\xFF';
    std::string zeroColumns = good;
    // Bytes 4 to 7 hold the column count, so zeroing them leaves no columns.
    std::memset(&zeroColumns[4], 0, 4);
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"half a header", good.substr(0, 6)},
        {"truncated arrays", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 8)},
        {"rows below 1", negative},
        {"no columns", zeroColumns},
        {"ten billion vertices", huge},
        {"counts that overflow 32 bits", overflow},
    };
    for (const auto& c : cases) {
        CWaterDataFile data;
        // Stderr is captured so every malformed case must print exactly one line.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(data.Read(dir.Write("data.dat", c.bytes))) << c.what;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ": " << errors;
        // A failed read leaves the arrays empty, and Build then returns no strips.
        EXPECT_TRUE(data.m_vPositions.empty() && data.m_vMask.empty()) << c.what;
        EXPECT_TRUE(CWaterStrips::Build(data).empty()) << c.what;
    }
    // A missing file is silent: only the far plane.
    CWaterDataFile data;
    testing::internal::CaptureStderr();
    // A missing file still returns false, but with nothing printed.
    EXPECT_FALSE(data.Read(dir / "none.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Strips of a grid given as mask rows: the first column and pairs of each
// row pair's stretch.
std::vector<SWaterStrip> StripsOf(const std::vector<std::string>& masks)
{
    // Only the grid size and mask are set; positions and the other arrays stay empty.
    CWaterDataFile data;
    data.m_nRows = int(masks.size());
    data.m_nColumns = int(masks[0].size());
    for (const std::string& row : masks)
        for (char m : row)
            data.m_vMask.push_back(m == '1');
    return CWaterStrips::Build(data);
}

TEST(WaterStripsTest, OneWetStretchPerRowPair)
{
    struct {
        const char* what;
        std::vector<std::string> masks;
        int first, pairs;
    } cases[] = {
        {"wet from column 0 starts there", {"1111111111", "1111111111"}, 0, 9},
        {"wet later starts one column before", {"0001111111", "0001111111"}, 2, 7},
        {"dry after five pairs ends the stretch", {"0011111000000", "0011111000000"}, 1, 6},
        {"dry too early is passed over", {"0110011100000", "0110011100000"}, 0, 8},
        {"one wet row alone is not a start", {"1111000000", "0000000000"}, 0, 0},
        {"all dry: an empty strip", {"00000000", "00000000"}, 0, 0},
        {"a start in the last column emits it alone", {"0000001", "0000001"}, 5, 1},
        {"mixed columns keep the stretch going", {"0110101010000", "0101010100000"}, 0, 9},
    };
    // For "0001111111" the wet stretch starts at column 3, so the strip begins one column earlier
    // at 2 and runs 7 pairs to column 8, leaving out the last column 9.
    for (const auto& c : cases) {
        const auto strips = StripsOf(c.masks);
        // Each row pair gives exactly one strip, even when it has no pairs.
        ASSERT_EQ(strips.size(), 1u) << c.what;
        EXPECT_EQ(strips[0].m_nPairs, c.pairs) << c.what;
        if (c.pairs > 0) {
            EXPECT_EQ(strips[0].m_nFirstColumn, c.first) << c.what;
            // Emitted columns stay inside the grid and short of its last column.
            EXPECT_LE(strips[0].m_nFirstColumn + strips[0].m_nPairs - 1, int(c.masks[0].size()) - 2) << c.what;
        }
    }
}

TEST(WaterStripsTest, PrimitiveCounts)
{
    // One row: no strip, the far plane's 2.
    EXPECT_EQ(CWaterStrips::PrimitiveCount(StripsOf({"1111"})), 2);
    EXPECT_TRUE(StripsOf({"1111"}).empty());
    // Four row pairs: 9 pairs, none, none, 7 pairs.
    const auto strips = StripsOf({"1111111111", "1111111111", "0000000000", "0001111111", "0001111111"});
    ASSERT_EQ(strips.size(), 4u);
    // A strip of n pairs adds 2 * (n - 1) triangles: 9 pairs add 16, 7 pairs add 12, and empty
    // strips add nothing.
    EXPECT_EQ(CWaterStrips::PrimitiveCount(strips), 2 + 16 + 0 + 0 + 12);
    // A strip of one pair draws no triangle.
    EXPECT_EQ(CWaterStrips::PrimitiveCount({{0, 5, 1}}), 2);
}

TEST(WaterStripsTest, MapCoordinates)
{
    float s = 0, t = 0;
    // Moving x from 0 to 8925 moves s from 0.475 to 1, and raising y by 0.25 / 0.00002755368 moves
    // t from -1 to 0.
    WaterMapCoords(0.0f, -23863.342f, s, t);
    EXPECT_NEAR(s, 0.475f, 1e-6f);
    EXPECT_NEAR(t, -1.0f, 1e-5f);
    WaterMapCoords(8925.0f, -23863.342f + 0.25f / 0.00002755368f, s, t);
    EXPECT_NEAR(s, 1.0f, 1e-5f);
    EXPECT_NEAR(t, 0.0f, 1e-4f);
}

TEST(WaterWavesTest, ParametersAmplitudesAndConstants)
{
    CQorRandom random(false);
    // A fixed seed makes the drawn phases and frequencies repeat from run to run.
    random.Reseed(3);
    CWaterWaves waves;
    waves.Init(random, 0.05f);
    for (int i = 0; i < CWaterWaves::kWaves; ++i) {
        EXPECT_GE(waves.m_afPhase[i], 0.0f);
        EXPECT_LE(waves.m_afPhase[i], 6.2832f);
        // Init scales frequencies by the 0.05 passed, so axis k lies between 0.25 and 4 times 0.05
        // times its factor; the bounds are widened by 0.01% for rounding.
        const float factors[4] = {6.28f, 6.28f, 12.28f, 25.28f};
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(waves.m_afFrequency[i][k], 0.25f * 0.05f * factors[k] * 0.9999f);
            EXPECT_LE(waves.m_afFrequency[i][k], 4.0f * 0.05f * factors[k] * 1.0001f);
        }
    }
    waves.SetAmplitudes(-6461, 9000, -600, 0);
    EXPECT_NEAR(waves.m_fAmplitudeX, 1.2884f, 1e-4f);
    EXPECT_NEAR(waves.m_fAmplitudeY, 5.0f, 1e-5f);

    float displacement[10][4], normal[10][4];
    for (float time : {0.0f, 1.5f, 37.25f}) {
        // Constants fills one row of four displacement values and one of four normal values per
        // wave, for the given time.
        waves.Constants(time, 3.5f, 0.15f, displacement, normal);
        for (int i = 0; i < 10; ++i) {
            const float sx = std::sin(waves.m_afFrequency[i][0] * time + waves.m_afPhase[i]);
            const float sz = std::sin(waves.m_afFrequency[i][2] * time + waves.m_afPhase[i]);
            // The table's steps are 2 pi / 4096, so a sine is off by at most
            // half a step.
            EXPECT_NEAR(displacement[i][0], sx * waves.m_fAmplitudeX, 1.2884f * 0.0008f);
            // The z value scales its sine by the 3.5 passed to Constants and shifts it by -42.
            EXPECT_NEAR(displacement[i][2], sz * 3.5f - 42.0f, 3.5f * 0.0008f);
            // The fourth value stays within the 0.15 passed on either side of 0.85.
            EXPECT_GE(displacement[i][3], 0.85f - 0.15f);
            EXPECT_LE(displacement[i][3], 0.85f + 0.15f);
            const float length = std::sqrt(normal[i][0] * normal[i][0] + normal[i][1] * normal[i][1] +
                                           normal[i][2] * normal[i][2]);
            // Every normal comes out unit length.
            EXPECT_NEAR(length, 1.0f, 1e-5f);
            EXPECT_GE(normal[i][2], 0.9975f); // tilted by at most 0.05 per axis
        }
    }
}

} // namespace
