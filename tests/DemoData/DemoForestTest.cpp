// Forest and billboard files: readable by the demonstration's formats, trees
// on the shadow points and on dry open ground, names the reader keeps whole,
// billboards and underbrush where they belong.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "DemoSetFixture.h"

using namespace DemoSet;

namespace {

// Ground (x, y) points; each must have a tree within 0.5 in both x and y.
const float kPoints[24][2] = {
    {327.93f, -834.065f},    {-117.761f, -654.94f},   {989.921f, -1492.6f},    {63.472f, 585.099f},
    {833.893f, -2571.081f},  {1723.998f, -2621.254f}, {-409.061f, -2489.277f}, {-339.509f, -3602.21f},
    {2346.394f, -3359.829f}, {2064.897f, -3523.573f}, {2944.211f, -2795.888f}, {3031.535f, -2039.542f},
    {2874.353f, -1070.687f}, {3106.395f, -766.173f},  {2349.619f, -201.109f},  {1157.176f, -700.316f},
    {1016.853f, -432.255f},  {703.153f, 1044.337f},   {2798.488f, -6127.534f}, {356.718f, -1907.042f},
    {441.938f, -1895.407f},  {350.384f, -2038.664f},  {409.172f, -2055.487f},  {461.441f, -2048.03f}};

std::vector<STreeLine> AllTrees()
{
    std::vector<STreeLine> all;
    // The three forest files are joined in this order; the later tests check all of their trees
    // together.
    for (const char* f : {"Data/HandPlaced.fdk", "Data/Forest.fdk", "Data/EffectTrees.fdk"}) {
        const std::vector<STreeLine> lines = ReadForest(f);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
}

std::vector<std::array<float, 3>> Eyes()
{
    std::vector<std::array<float, 3>> eyes;
    for (int c = 1; c <= 3; ++c) {
        // Each camera path is a flat float table of 16-value records, one 4 x 4 matrix each;
        // elements 12 to 14, where a column-major matrix keeps its translation, give the eye
        // position, and a trailing partial record is ignored.
        const std::vector<float> t = ReadTable("camera_path_" + std::to_string(c));
        for (size_t k = 0; k + 16 <= t.size(); k += 16)
            eyes.push_back({t[k + 12], t[k + 13], t[k + 14]});
    }
    return eyes;
}

// Church, graves and bridge as laid out on the ground (x0, y0, x1, y1).
const float kBuildings[3][4] = {{-134, -2276, 126, -1696}, {-430, -2080, -220, -1820}, {180, -700, 320, 20}};

}  // namespace

TEST(DemoForest, FilesHoldTheirCountsAndNamesTheReaderKeepsWhole)
{
    const std::vector<STreeLine> hand = ReadForest("Data/HandPlaced.fdk");
    const std::vector<STreeLine> forest = ReadForest("Data/Forest.fdk");
    const std::vector<STreeLine> effect = ReadForest("Data/EffectTrees.fdk");
    EXPECT_GT(hand.size(), 2u);  // the third hand-placed tree gets its own detail limits
    EXPECT_EQ(effect.size(), 10u);
    const size_t total = hand.size() + forest.size() + effect.size();
    EXPECT_GE(total, 200u);
    EXPECT_LE(total, 300u);
    std::map<std::string, int> uses;
    // Counts the uses of each name in Forest.fdk alone: ten names, each used at least four times.
    for (const STreeLine& l : forest)
        ++uses[l.name];
    EXPECT_EQ(uses.size(), 10u);
    for (const auto& u : uses)
        EXPECT_GE(u.second, 4) << u.first;
    for (const STreeLine& l : AllTrees()) {
        // Names shorter than 64 characters and free of blanks and tabs are the ones the reader
        // keeps whole.
        EXPECT_LT(l.name.size(), 64u);
        EXPECT_EQ(l.name.find_first_of(" \t"), std::string::npos);
        EXPECT_EQ(l.name.substr(l.name.size() - 4), ".fdl") << l.name;
        EXPECT_GT(l.size, 0.0f);
    }
}

TEST(DemoForest, ShadowPointsEachHaveATree)
{
    const std::vector<STreeLine> trees = AllTrees();
    // A linear search over every tree for each of the 24 points.
    for (const auto& p : kPoints) {
        bool found = false;
        for (const STreeLine& t : trees)
            found = found || (std::fabs(t.x - p[0]) < 0.5f && std::fabs(t.y - p[1]) < 0.5f);
        EXPECT_TRUE(found) << p[0] << ", " << p[1];
    }
}

TEST(DemoForest, TreesStandOnDryOpenGroundApartAndClearOfTheFlights)
{
    const std::vector<STreeLine> trees = AllTrees();
    const auto eyes = Eyes();
    for (size_t i = 0; i < trees.size(); ++i) {
        const STreeLine& t = trees[i];
        SCOPED_TRACE(t.name + " at " + std::to_string(t.x) + ", " + std::to_string(t.y));
        float ground = 0;
        // The assertion ends the test at the first tree off the ground mesh, since no height
        // exists there to compare.
        ASSERT_TRUE(Ground().HeightAt(t.x, t.y, ground));
        // z is the ground (within the mesh's interpolation, less than the 12 the reader sinks it).
        EXPECT_NEAR(t.z, ground, 10.0f);
        EXPECT_GT(ground, -42.0f);
        // Open rectangles: a tree strictly inside a building's rectangle fails, while one exactly
        // on an edge passes.
        for (const auto& b : kBuildings)
            EXPECT_FALSE(t.x > b[0] && t.x < b[2] && t.y > b[1] && t.y < b[3]);
        // Starting j at i + 1 checks each pair once; any two trees must stand at least 40 apart.
        for (size_t j = i + 1; j < trees.size(); ++j)
            EXPECT_GE(std::hypot(t.x - trees[j].x, t.y - trees[j].y), 40.0f) << trees[j].name;
        // No eye passes through a crown below the tree's top.
        for (const auto& e : eyes)
            if (e[2] < t.z + t.size)
                EXPECT_GE(std::hypot(e[0] - t.x, e[1] - t.y), 60.0f);
    }
}

TEST(DemoForest, BillboardsHaveKnownTypesOnTheGroundAwayFromTheEyes)
{
    const std::vector<SBillboard> boards = ReadBillboards("Data/billboards.fdw");
    ASSERT_GT(boards.size(), 500u);
    const auto eyes = Eyes();
    std::set<int> types;
    for (const SBillboard& b : boards) {
        // Types range from 0 to 3; the last check requires all four of them to appear.
        ASSERT_GE(b.type, 0);
        ASSERT_LE(b.type, 3);
        types.insert(b.type);
        float ground = 0;
        ASSERT_TRUE(Ground().HeightAt(b.x, b.y, ground));
        // Billboards are sunk 12 below the ground, within 10, so z must lie between ground - 22
        // and ground - 2.
        EXPECT_NEAR(b.z, ground - 12.0f, 10.0f);
        for (const auto& e : eyes)
            ASSERT_GE(std::hypot(e[0] - b.x, e[1] - b.y), 250.0f);
    }
    EXPECT_EQ(types.size(), 4u);
}

TEST(DemoForest, UnderbrushIsOnDryGroundInTheColourMapSpan)
{
    const std::vector<SBillboard> brush = ReadBillboards("Data/UnderBrush/lots_of_brush.fdw");
    // The demonstration uses every second record.
    const size_t used = brush.size() / 2;
    EXPECT_GE(used, 2000u);
    EXPECT_LE(used, 25000u);
    for (const SBillboard& b : brush) {
        // Every record is checked, not only the half that is used.
        ASSERT_GE(b.x, -9000.0f);
        ASSERT_LE(b.x, 9000.0f);
        ASSERT_GE(b.y, -23863.342f);
        ASSERT_LE(b.y, 12430.0f);
        float ground = 0;
        ASSERT_TRUE(Ground().HeightAt(b.x, b.y, ground));
        // The assertions end the test at the first bad record instead of reporting each of
        // thousands.
        ASSERT_NEAR(b.z, ground - 12.0f, 10.0f);
        ASSERT_GT(ground, -42.0f);
    }
}
