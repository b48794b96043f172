// The arithmetic of leaf drawing: cross-fade passes and their thresholds,
// the alpha byte of vertex-array mode, the split into sets, and where a leaf
// sways to; plus what the vertex-array path writes for a small list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LeafDrawing.h"
#include "GraphicsSyntheticList.h"

namespace {

// Four levels and base threshold 0.35 throughout; in these cases a fraction inside a band gives
// passes for two adjacent levels, and otherwise one pass of the current level at weight 1 and
// threshold base.
TEST(GraphicsPlan, CrossFadePasses)
{
    const float base = 0.35f;
    // 0.35 + 0.25 * 0.65 = 0.5125, the threshold each half-weight pass in the table expects.
    const float half = base + 0.25f * (1.0f - base); // weight 0.5
    struct SCase {
        const char* what;
        bool crossFade;
        float fraction;
        int current, transition;
        std::vector<SLeafPass> passes;
    } cases[] = {
        {"no cross-fade: the current level alone", false, 0.75f, 1, 0, {{1, 1.0f, base}}},
        {"0.75 lies in the band of level 1", true, 0.75f, 1, 0, {{0, 0.5f, half}, {1, 0.5f, half}}},
        {"0.5 lies in the band of level 2", true, 0.5f, 2, 0, {{1, 0.5f, half}, {2, 0.5f, half}}},
        {"0.95 lies in no band: the current level", true, 0.95f, 0, 0, {{0, 1.0f, base}}},
        {"0.0 lies in no band", true, 0.0f, 3, 0, {{3, 1.0f, base}}},
        // Transition 1, band 0.1: below the middle the upper level is whole.
        {"transition 1 below the middle", true, 0.7f, 1, 1, {{0, 0.5f, half}, {1, 1.0f, base}}},
        {"transition 1 above the middle", true, 0.8f, 0, 1, {{0, 1.0f, base}, {1, 0.5f, half}}},
    };
    for (const SCase& c : cases) {
        const std::vector<SLeafPass> passes =
            CLeafDrawing::PlanPasses(c.crossFade, c.fraction, 4, c.current, c.transition, base);
        ASSERT_EQ(passes.size(), c.passes.size()) << c.what;
        for (size_t k = 0; k < passes.size(); ++k) {
            EXPECT_EQ(passes[k].level, c.passes[k].level) << c.what << ", pass " << k;
            EXPECT_NEAR(passes[k].weight, c.passes[k].weight, 1e-5f) << c.what << ", pass " << k;
            EXPECT_NEAR(passes[k].threshold, c.passes[k].threshold, 1e-5f) << c.what << ", pass " << k;
        }
    }
    // A level with weight 0 lets nothing through.
    const std::vector<SLeafPass> edge = CLeafDrawing::PlanPasses(true, 0.68f + 1e-4f, 4, 1, 0, base);
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_NEAR(edge[0].threshold, 1.0f, 1e-2f);
    EXPECT_NEAR(edge[1].threshold, base, 1e-2f);
}

// The table pins larger thresholds to smaller bytes, and thresholds of 0.099 or less, negative
// ones and NaN all to 255.
TEST(GraphicsPlan, AlphaByteCarriesTheThresholdWithinAByte)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase {
        float threshold;
        int alpha;
    } cases[] = {{0.35f, 72}, {1.0f, 25}, {0.2f, 127}, {0.099f, 255},
                 {0.05f, 255}, {0.0f, 255}, {-0.3f, 255}, {nan, 255}};
    for (const SCase& c : cases)
        EXPECT_EQ(CLeafDrawing::AlphaByte(c.threshold), c.alpha) << "threshold " << c.threshold;
}

// At most 10000 per set with the remainder last; no leaves give no sets, and 25000 gives 10000,
// 10000, 5000.
TEST(GraphicsPlan, LeavesGoOutInSetsOfTenThousand)
{
    struct SCase {
        size_t leaves;
        std::vector<int> sets;
    } cases[] = {{0, {}},
                 {1, {1}},
                 {10000, {10000}},
                 {10001, {10000, 1}},
                 {20000, {10000, 10000}},
                 {25000, {10000, 10000, 5000}}};
    for (const SCase& c : cases)
        EXPECT_EQ(CLeafDrawing::SplitIntoSets(c.leaves), c.sets) << c.leaves << " leaves";
}

// Leaf 2 of the synthetic list sits at (2, 0, 0), so unswayed it lands at tree + (2, 0, 0) = (12,
// 20, 30); index 1 picks turn, which maps the offset to (0, 2, 0).
TEST(GraphicsPlan, SwayUsesTheLeafsMatrixAndWeight)
{
    // A quarter turn about z: (x, y, z) -> (-y, x, z) in the storage order of the table.
    SWindMatrix turn = {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    const std::vector<SWindMatrix> wind = {SWindMatrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}}, turn};
    const float tree[3] = {10.0f, 20.0f, 30.0f};
    struct SCase {
        const char* what;
        bool windy;
        int index;
        float weight;
        float expected[3];
    } cases[] = {
        {"still", false, 1, 0.0f, {12.0f, 20.0f, 30.0f}},
        {"full sway", true, 1, 0.0f, {10.0f, 22.0f, 30.0f}},
        {"half sway", true, 1, 0.5f, {11.0f, 21.0f, 30.0f}},
        {"weight 1 stays", true, 1, 1.0f, {12.0f, 20.0f, 30.0f}},
        {"index past the table stays", true, 2, 0.0f, {12.0f, 20.0f, 30.0f}},
        {"negative index stays", true, -1, 0.0f, {12.0f, 20.0f, 30.0f}},
    };
    // Weight 0 is full sway and 1 none: weight 0.5 gives the midpoint (11, 21, 30) of (10, 22, 30)
    // and (12, 20, 30); an index outside the two-matrix table, or wind off, leaves the leaf
    // unswayed.
    for (const SCase& c : cases) {
        // Three leaves so that entry 2 exists; the colour plays no part in the centre.
        SSyntheticList synthetic(3, c.index, c.weight, 0xFFFFFFFFu);
        float centre[3];
        CLeafDrawing::LeafCentre(synthetic.list.entries[2], tree, c.windy, wind, centre);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(centre[i], c.expected[i], 1e-5f) << c.what << ", axis " << i;
    }
}

} // namespace
