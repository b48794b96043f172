// Leaf pairing for the level-of-detail sets: the cube grid, the short-window
// reading and the fallbacks beside them all give the pairs of the plain scan,
// on layouts chosen to reach each path and the edges between cubes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "BillboardLeaf.h"
#include "LeafReduction.h"
#include "QorRandom.h"
#include "TreeMath.h"

namespace {

struct SLayout {
    const char* name;
    int count;
    float step;    // random-walk step between consecutive leaves
    float jump;    // every 16th leaf jumps this far instead (twig to twig)
    float snap;    // coordinates rounded to multiples of snap (0: not)
    float offset;  // added to every coordinate
    float box;     // the walk wraps around inside a cube this wide (0: free)
    float cell;
    int clump;     // leaves put on one point at the start of the list
};

std::vector<std::unique_ptr<CBillboardLeaf>> MakeLayout(const SLayout& layout)
{
    CQorRandom random(false);
    random.Reseed(layout.count);
    std::vector<std::unique_ptr<CBillboardLeaf>> leaves;
    float p[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < layout.count; ++i) {
        const float reach = (i % 16 == 15) ? layout.jump : layout.step;
        if (i >= layout.clump)
            for (float& v : p) {
                v += float(random.GetUniform(-reach, reach));
                if (layout.box > 0.0f)
                    v -= std::floor(v / layout.box) * layout.box;
            }
        float q[3];
        for (int k = 0; k < 3; ++k) {
            q[k] = layout.snap > 0.0f ? std::round(p[k] / layout.snap) * layout.snap : p[k];
            q[k] += layout.offset;
        }
        leaves.emplace_back(new CBillboardLeaf(q, 255, 0.0f, 0, 1.0f, 0));
    }
    return leaves;
}

TEST(LeafPairing, EveryPathGivesTheScanPairs)
{
    const SLayout layouts[] = {
        // Twigs: short windows read in place, long ones through the grid.
        {"twigs", 4000, 0.3f, 6.0f, 0.0f, 0.0f, 30.0f, 1.0f, 0},
        {"sparse, long windows", 3000, 1.5f, 6.0f, 0.0f, 0.0f, 20.0f, 0.5f, 0},
        // Leaves on cube faces and at exactly the cell from each other, whose
        // key equals the cell and must not pair.
        {"on cube faces", 3000, 0.6f, 3.0f, 0.25f, 0.0f, 10.0f, 0.25f, 0},
        {"many equal distances", 2000, 0.5f, 2.0f, 0.125f, 0.0f, 0.0f, 0.5f, 0},
        {"far from the origin", 3000, 0.3f, 6.0f, 0.0f, 1.0e6f, 0.0f, 1.0f, 0},
        // Few leaves for their box (the coarser sets of detail): cubes wider
        // than two cells.
        {"few leaves in a wide box", 600, 0.6f, 40.0f, 0.0f, 0.0f, 60.0f, 0.5f, 0},
        // Fallbacks: a crowded cube, a box of too many cubes, coordinates
        // whose squared distances could overflow, and a cell below the grid's range.
        {"one crowded point", 2000, 0.3f, 6.0f, 0.0f, 0.0f, 0.0f, 1.0f, 300},
        {"too many cubes", 2000, 0.5f, 400.0f, 0.0f, 0.0f, 0.0f, 0.05f, 0},
        {"huge coordinates", 500, 3.0e17f, 6.0e18f, 0.0f, 4.0e18f, 0.0f, 1.0e18f, 0},
        // Runs of equal leaves, whose key (the smallest root) is below the cell.
        {"tiny cell", 500, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0e-16f, 0},
    };
    for (const SLayout& layout : layouts) {
        const auto leaves = MakeLayout(layout);
        std::vector<CBillboardLeaf*> list;
        for (const auto& leaf : leaves)
            list.push_back(leaf.get());
        std::vector<int> fast, scan;
        CLeafReduction::PairLeaves(list, layout.cell, fast);
        CLeafReduction::PairLeavesByScan(list, layout.cell, scan);
        EXPECT_EQ(fast, scan) << layout.name;
        int pairs = 0;
        for (int partner : scan)
            pairs += partner >= 0;
        // Each layout must pair some leaves and leave others (besides the
        // last) alone, or it would not tell a wrong window or a missed cube
        // from a right one.
        EXPECT_GT(pairs, 0) << layout.name;
        EXPECT_LT(pairs, layout.count - 1) << layout.name;
    }
}

TEST(LeafPairing, PartnersAtTheEdgeOfTheCellAreFound)
{
    // The longest step along one axis whose key is still below the cell, on
    // a grid of 2^-19 so that a coordinate below 32 plus the step is exact.
    const float cell = 1.0f;
    const float unit = 1.0f / 524288.0f;
    float step = cell;
    while (!(FastSqrt(step * step) < cell))
        step -= unit;
    ASSERT_GT(step, 0.9999f);
    auto coordinate = [&](CQorRandom& random) {
        return std::round(float(random.GetUniform(1, 23)) / unit) * unit;
    };
    // Blocks of 64 leaves followed by their partners in reverse order, one
    // step away along a random axis and sign: each window reaches its
    // partner past many others, so the grid answers it. The step crosses a
    // cube face (cubes are two cells wide) by one grid unit, so a search box
    // any narrower than the step misses the partner.
    CQorRandom random(false);
    random.Reseed(3);
    std::vector<std::unique_ptr<CBillboardLeaf>> leaves;
    for (int block = 0; block < 32; ++block) {
        std::vector<std::array<float, 3>> first, second;
        for (int i = 0; i < 64; ++i) {
            std::array<float, 3> p = {coordinate(random), coordinate(random), coordinate(random)};
            const size_t axis = size_t(random.GetNext() % 3);
            const float face = 2.0f * std::round(p[axis] / 2.0f);
            const float sign = (random.GetNext() & 1) ? 1.0f : -1.0f;
            p[axis] = face - sign * (step - unit);
            first.push_back(p);
            p[axis] += sign * step;
            second.push_back(p);
        }
        for (const auto& p : first)
            leaves.emplace_back(new CBillboardLeaf(p.data(), 255, 0.0f, 0, 1.0f, 0));
        for (auto it = second.rbegin(); it != second.rend(); ++it)
            leaves.emplace_back(new CBillboardLeaf(it->data(), 255, 0.0f, 0, 1.0f, 0));
    }
    std::vector<CBillboardLeaf*> list;
    for (const auto& leaf : leaves)
        list.push_back(leaf.get());
    std::vector<int> fast, scan;
    CLeafReduction::PairLeaves(list, cell, fast);
    CLeafReduction::PairLeavesByScan(list, cell, scan);
    EXPECT_EQ(fast, scan);
    int edge = 0;
    for (size_t i = 0; i < scan.size(); ++i)
        edge += i % 128 < 64 && scan[i] == int(i - i % 128 + 127 - i % 128);
    EXPECT_GT(edge, 500) << "most leaves pair with their partner at the edge";
}

TEST(LeafPairing, MergedLeavesInAPoolMatchTheOwnedOnes)
{
    CQorRandom random(false);
    random.Reseed(5);
    std::vector<std::unique_ptr<CBillboardLeaf>> leaves;
    for (int i = 0; i < 500; ++i) {
        const float p[3] = {float(random.GetUniform(0, 5)), float(random.GetUniform(0, 5)),
                            float(random.GetUniform(0, 5))};
        leaves.emplace_back(new CBillboardLeaf(p, 200, 0.5f, i % 3, 0.25f, i % 4));
        leaves.back()->m_nTextureIndex = i % 5;
    }
    std::vector<CBillboardLeaf*> list;
    for (const auto& leaf : leaves)
        list.push_back(leaf.get());

    // The reduction draws from its own source, seeded from the process
    // sequence: both forms start it from the same place.
    CQorRandom::ResetProcessSequence();
    CLeafReduction::ResetRandom();
    std::vector<CBillboardLeaf*> owned;
    std::vector<std::unique_ptr<CBillboardLeaf>> owner;
    CLeafReduction::Reduce(list, 1.0f, owned, owner);
    CQorRandom::ResetProcessSequence();
    CLeafReduction::ResetRandom();
    std::vector<CBillboardLeaf*> pooled;
    std::deque<CBillboardLeaf> pool;
    CLeafReduction::Reduce(list, 1.0f, pooled, pool);

    ASSERT_EQ(pooled.size(), owned.size());
    ASSERT_EQ(pool.size(), pooled.size());
    ASSERT_GT(pooled.size(), 50u);
    for (size_t i = 0; i < pooled.size(); ++i) {
        EXPECT_EQ(pooled[i], &pool[i]);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pooled[i]->Position()[k], owned[i]->Position()[k]);
        EXPECT_EQ(pooled[i]->m_nTextureIndex, owned[i]->m_nTextureIndex);
        EXPECT_EQ(pooled[i]->m_nRockIndex, owned[i]->m_nRockIndex);
        EXPECT_EQ(pooled[i]->m_nWindIndex, owned[i]->m_nWindIndex);
        EXPECT_EQ(pooled[i]->m_nColor, owned[i]->m_nColor);
    }
}

} // namespace
