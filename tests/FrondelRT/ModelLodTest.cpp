// Level of detail: fraction and level from the camera distance, sectors,
// depth ordering of leaves, the reduction into merged leaves and the
// pre-sorted lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "BillboardLeaf.h"
#include "LeafReduction.h"
#include "ModelTestTrees.h"
#include "QorRandom.h"
#include "QorRuntimeReset.h"
#include "QorTransparent.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeMath.h"

namespace {

// Camera state is shared through static CQorTransparent calls, so every test that places it relies
// on the fixtures' TearDown to reset it. The direction is fixed along +x; only the position
// matters to these checks.
void PlaceCamera(float x, float y, float z)
{
    const float position[3] = {x, y, z};
    const float direction[3] = {1.0f, 0.0f, 0.0f};
    CQorTransparent::SetCamera(position, direction);
}

// SetUp resets the tree runtime before each test, and TearDown resets the static camera so a
// placement cannot leak into the next test.
class LodState : public ::testing::Test {
protected:
    void SetUp() override { QorResetTreeRuntime(); }
    void TearDown() override { CQorTransparent::ResetCamera(); }
    CQorTree m_Tree;
};

TEST_F(LodState, FractionAndLevelFromTheCameraDistance)
{
    struct SCase {
        bool enabled;
        float nearDistance, farDistance, cameraX;
        float fraction;
        int level;
    };
    // With near 0 and far 4, a camera 1 away, a quarter of the way from near to far, expects
    // fraction 0.75 and level 1. With LOD off the fraction is 1 and the level 0 at any distance.
    // With near equal to far, a distance of 4 is still full detail and 16 is none.
    const SCase cases[] = {
        {false, 0.0f, 4.0f, 100.0f, 1.0f, 0},
        {true, 0.0f, 4.0f, 1.0f, 0.75f, 1},  // squared distance exactly 1
        {true, 2.0f, 4.0f, 1.0f, 1.0f, 0},   // nearer than near
        {true, 0.0f, 4.0f, 16.0f, 0.0f, 3},  // beyond far
        {true, 5.0f, 5.0f, 4.0f, 1.0f, 0},   // equal limits: a step at near
        {true, 5.0f, 5.0f, 16.0f, 0.0f, 3},
    };
    // The tree sits off the origin, so the distance must be measured from the tree's position
    // rather than from the origin.
    const float tree[3] = {10.0f, -3.0f, 2.0f};
    m_Tree.SetPosition(tree);
    for (const SCase& c : cases) {
        // Offsetting only along x makes cameraX the camera's distance from the tree.
        PlaceCamera(tree[0] + c.cameraX, tree[1], tree[2]);
        m_Tree.SetLodEnabled(c.enabled);
        m_Tree.SetLodLimits(c.nearDistance, c.farDistance);
        // ComputeLod runs after the flag and limits are set for each case; the getters then report
        // what it stored.
        m_Tree.ComputeLod();
        EXPECT_FLOAT_EQ(m_Tree.GetLodFraction(), c.fraction) << c.cameraX;
        EXPECT_EQ(m_Tree.GetLodLevel(), c.level) << c.cameraX;
    }
}

TEST_F(LodState, FractionSetDirectlyGivesTheLevel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions map to levels as 1 and 0.76 to 0, 0.3 to 2 and 0 to 3; out-of-range input is
    // covered too, with -2 giving level 3 and NaN giving 0.
    const std::pair<float, int> cases[] = {{0.3f, 2}, {1.0f, 0}, {0.0f, 3}, {0.76f, 0}, {-2.0f, 3}, {nan, 0}};
    for (const auto& c : cases) {
        m_Tree.SetLodFraction(c.first);
        EXPECT_EQ(m_Tree.GetLodLevel(), c.second) << c.first;
    }
    // Fraction 0.2 puts the tree at level 3; switching LOD off then forces the fraction back to 1
    // while leaving the level where it was.
    m_Tree.SetLodFraction(0.2f);
    m_Tree.SetLodEnabled(false);
    EXPECT_EQ(m_Tree.GetLodFraction(), 1.0f);
    EXPECT_EQ(m_Tree.GetLodLevel(), 3) << "switching off keeps the level";
}

TEST_F(LodState, DistancesAndBackToFrontOrder)
{
    CQorTransparent object;
    // An object whose distance was never computed reports 0.
    EXPECT_EQ(object.GetDistance(), 0.0f);
    PlaceCamera(1.0f, 2.0f, 2.0f);
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    // The camera sits at (1, 2, 2), so the value from the origin is 1 + 4 + 4 = 9, the squared
    // distance rather than 3.
    object.ComputeDistance(origin);
    EXPECT_EQ(object.GetDistance(), 9.0f);
    CQorTransparent same;
    same.ComputeDistance(origin);
    // Two objects at equal distance compare neither greater nor less, so both comparisons are
    // strict.
    EXPECT_FALSE(object.Greater(same));
    EXPECT_FALSE(object.Less(same));

    PlaceCamera(0.0f, 0.0f, 0.0f);
    const float at1[3] = {1.0f, 0.0f, 0.0f}, at9[3] = {0.0f, 3.0f, 0.0f}, at4[3] = {0.0f, 0.0f, 2.0f};
    CBillboardLeaf a(at1, 255, 0, 0, 1, 0), b(at9, 255, 0, 0, 1, 0), c(at4, 255, 0, 0, 1, 0);
    std::vector<CBillboardLeaf*> leaves = {&a, &b, &c};
    // From a camera at the origin the squared distances are a 1, b 9 and c 4, so back-to-front
    // order is b, c, a.
    CQorTree::SortLeaves(leaves);
    EXPECT_EQ(leaves, (std::vector<CBillboardLeaf*>{&b, &c, &a}));
}

// The unique_ptr vector owns the leaves; Pointers gives the raw list the reduction calls take,
// which is valid only while the owner lives.
std::vector<std::unique_ptr<CBillboardLeaf>> MakeLeaves(const std::vector<std::array<float, 3>>& points)
{
    std::vector<std::unique_ptr<CBillboardLeaf>> leaves;
    for (const auto& p : points)
        leaves.emplace_back(new CBillboardLeaf(p.data(), 255, 0.0f, 0, 1.0f, 0));
    return leaves;
}

std::vector<CBillboardLeaf*> Pointers(const std::vector<std::unique_ptr<CBillboardLeaf>>& leaves)
{
    std::vector<CBillboardLeaf*> list;
    for (const auto& leaf : leaves)
        list.push_back(leaf.get());
    return list;
}

TEST(LeafReduction, PairsFollowListOrderAndMergeAtMidpoints)
{
    QorResetTreeRuntime();
    // A row, each leaf nearer than the cell to the next: every leaf but the
    // last pairs with its successor, a taken partner still heading its own pair.
    std::vector<std::array<float, 3>> row;
    for (int i = 0; i < 200; ++i)
        row.push_back({float(i), 0.0f, 0.0f});
    auto leaves = MakeLeaves(row);
    std::vector<int> partner;
    // partner holds one entry per leaf, the index of the leaf it pairs with or -1. With spacing 1
    // and cell 1.5 only the immediate successor is within range.
    CLeafReduction::PairLeaves(Pointers(leaves), 1.5f, partner);
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(partner[size_t(i)], i + 1);
    EXPECT_EQ(partner[199], -1);

    std::vector<CBillboardLeaf*> out;
    std::vector<std::unique_ptr<CBillboardLeaf>> owner;
    // Reduce writes the merged leaves to out and hands their ownership to owner, one owned leaf
    // per output. With 199 candidate pairs about 139 are expected to be kept, inside the 110 to
    // 170 window.
    CLeafReduction::Reduce(Pointers(leaves), 1.5f, out, owner);
    // Each pair is kept with probability 0.7.
    EXPECT_GT(out.size(), 110u);
    EXPECT_LT(out.size(), 170u);
    EXPECT_EQ(owner.size(), out.size());
    for (const CBillboardLeaf* merged : out) {
        const float x = merged->Position()[0];
        // Neighbours at integer x such as 3 and 4 merge to 3.5, so each output's fractional part
        // is exactly one half.
        EXPECT_EQ(x - std::floor(x), 0.5f) << "halfway between two neighbours";
    }

    // An isolated pair merges (when kept); a lone leaf finds no partner.
    auto sparse = MakeLeaves({{0, 0, 0}, {0.5f, 0, 0}, {100, 0, 0}});
    // partner is reused from the row, and the three expected entries show the call replaces its
    // contents. Leaf 0.5 is taken by leaf 0 and has no later neighbour within 1, and leaf 100 is
    // alone.
    CLeafReduction::PairLeaves(Pointers(sparse), 1.0f, partner);
    EXPECT_EQ(partner, (std::vector<int>{1, -1, -1}));
}

TEST(LeafReduction, TreeSearchGivesTheScanPairs)
{
    QorResetTreeRuntime();
    // Reseeding with 11 makes the generated layouts the same on every run.
    CQorRandom random(false);
    random.Reseed(11);
    struct SCase {
        int count;
        float spread, cell;
    };
    const SCase cases[] = {
        {500, 10.0f, 1.0f},    // sparse
        {2000, 10.0f, 3.0f},   // dense: most leaves see many candidates
        {1500, 50.0f, 0.5f},   // most leaves alone
        {800, 1.0f, 100.0f},   // every pair within the cell
        {800, 1.0f, std::numeric_limits<float>::infinity()},
        {300, 1.0f, std::numeric_limits<float>::quiet_NaN()}, // no key is below NaN
        {300, 1.0f, 0.0f},
    };
    // For each case PairLeaves must return exactly the pairs of the plain scan, including for
    // infinite, NaN and zero cells.
    for (const SCase& c : cases) {
        std::vector<std::array<float, 3>> points;
        for (int i = 0; i < c.count; ++i) {
            // Grid-snapped coordinates give many equal distances, so ties matter.
            points.push_back({std::round(float(random.GetUniform(0, c.spread)) * 4.0f) / 4.0f,
                              std::round(float(random.GetUniform(0, c.spread)) * 4.0f) / 4.0f,
                              float(random.GetUniform(0, c.spread))});
        }
        auto leaves = MakeLeaves(points);
        std::vector<int> fast, scan;
        CLeafReduction::PairLeaves(Pointers(leaves), c.cell, fast);
        CLeafReduction::PairLeavesByScan(Pointers(leaves), c.cell, scan);
        EXPECT_EQ(fast, scan) << c.count << " " << c.cell;
    }

    // The same agreement is then checked on the leaves of a computed small tree at three cell
    // sizes.
    CQorTree tree;
    SetupTestTree(tree, ETestTree::Small);
    ComputeTree(tree);
    const std::vector<CBillboardLeaf*>& leaves = tree.Data().leaves;
    ASSERT_GT(leaves.size(), 100u);
    for (float cell : {0.5f, 2.0f, 8.0f}) {
        std::vector<int> fast, scan;
        CLeafReduction::PairLeaves(leaves, cell, fast);
        CLeafReduction::PairLeavesByScan(leaves, cell, scan);
        EXPECT_EQ(fast, scan) << cell;
    }
}

// Each test gets a small tree placed off the origin and computed with its leaf set allocated;
// TearDown restores the static camera that the tests move.
class SortedLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        QorResetTreeRuntime();
        SetupTestTree(m_Tree, ETestTree::Small);
        const float position[3] = {5.0f, -7.0f, 1.0f};
        m_Tree.SetPosition(position);
        ComputeTree(m_Tree);
    }
    void TearDown() override { CQorTransparent::ResetCamera(); }
    const SQorTreeData& D() const { return m_Tree.Data(); }
    CQorTree m_Tree;
};

TEST_F(SortedLists, LevelSetsShrinkIntoMergedLeaves)
{
    // Level 0 is the full leaf list itself, and each further level must be strictly smaller than
    // the one before.
    ASSERT_GT(D().lodLeaves[0].size(), 100u);
    EXPECT_EQ(D().lodLeaves[0], D().leaves);
    for (int k = 1; k < 4; ++k) {
        const auto& previous = D().lodLeaves[k - 1];
        const auto& set = D().lodLeaves[k];
        EXPECT_LT(set.size(), previous.size()) << k;
        EXPECT_LE(set.size(), previous.size() / 2 + previous.size() % 2 + previous.size() / 2);
        // Every merged leaf is a clone of a leaf of the level before, moved
        // to the midpoint of that leaf and one other.
        for (const CBillboardLeaf* merged : set) {
            bool found = false;
            for (size_t i = 0; i < previous.size() && !found; ++i) {
                const CBillboardLeaf* a = previous[i];
                // A clone keeps its source's colour, texture index and source point, so only
                // leaves matching these can be its origin.
                if (a->m_nColor != merged->m_nColor || a->m_nTextureIndex != merged->m_nTextureIndex ||
                    a->m_fSource[0] != merged->m_fSource[0])
                    continue;
                // Only later leaves are tried as the second of the pair, and the midpoint must
                // match exactly in all three coordinates.
                for (size_t j = i + 1; j < previous.size() && !found; ++j) {
                    const float* p = a->Position();
                    const float* q = previous[j]->Position();
                    found = (p[0] + q[0]) * 0.5f == merged->Position()[0] &&
                            (p[1] + q[1]) * 0.5f == merged->Position()[1] &&
                            (p[2] + q[2]) * 0.5f == merged->Position()[2];
                }
            }
            ASSERT_TRUE(found) << "level " << k;
        }
    }
}

TEST_F(SortedLists, ListsRunBackToFrontForEachSector)
{
    m_Tree.BuildSortedLeafLists();
    const float tree[3] = {5.0f, -7.0f, 1.0f};
    for (int level = 0; level < 4; ++level)
        for (int sector = 0; sector < 3; ++sector) {
            SCOPED_TRACE(testing::Message() << "sector " << sector << " level " << level);
            // Lists are stored sector-major, three sectors of four levels each, so sector 2 level
            // 1 is entry 9.
            const SLeafDrawList& list = D().sortedLists[sector * 4 + level];
            ASSERT_EQ(list.LeafCount(), D().lodLeaves[level].size());
            // Without leaf lighting each entry carries five references; the lighting test below
            // sees six, the extra one being a normal.
            EXPECT_EQ(list.referencesPerLeaf, 5);
            // Sector centres lie at 60, 180 and 300 degrees; the camera is placed 100000 units out
            // along that angle at the tree's height.
            const float angle = 3.14159265f / 3.0f + float(sector) * 2.0f * 3.14159265f / 3.0f;
            const float camera[3] = {tree[0] + std::cos(angle) * 100000.0f,
                                     tree[1] + std::sin(angle) * 100000.0f, tree[2]};
            // Entries point into the leaves' own fields, so the address of m_nWindIndex identifies
            // which leaf an entry belongs to.
            std::map<const int*, const CBillboardLeaf*> leafOf;
            for (const CBillboardLeaf* leaf : D().lodLeaves[level])
                leafOf[&leaf->m_nWindIndex] = leaf;
            // Starting from a huge value lets the first entry pass; each following one must be no
            // farther than the last plus the margin.
            double previous = 1e300;
            for (const SLeafDrawEntry& entry : list.entries) {
                // Leaves are ordered by their source point (a merged leaf by
                // the source of the leaf it was cloned from), in float; far
                // from the camera float distances tie, hence the margin.
                const CBillboardLeaf* leaf = leafOf.at(entry.windIndex);
                EXPECT_EQ(*entry.color, leaf->m_nColor);
                EXPECT_EQ(entry.position[0], leaf->Position()[0]);
                const double dx = double(leaf->m_fSource[0]) - camera[0];
                const double dy = double(leaf->m_fSource[1]) - camera[1];
                const double dz = double(leaf->m_fSource[2]) - camera[2];
                const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                EXPECT_LE(distance, previous + 0.05);
                previous = distance;
                ASSERT_NE(entry.corners, nullptr);
                EXPECT_EQ(entry.normal, nullptr);
                // The corner pointer must fall inside its level's corner buffer, with the 20
                // floats starting there also inside it.
                const std::vector<float>& buffer = D().leafSet.cornerBuffers[level];
                EXPECT_GE(entry.corners, buffer.data());
                EXPECT_LE(entry.corners + 20, buffer.data() + buffer.size());
            }
        }
    // The camera is put back after the build.
    float position[3];
    CQorTransparent::GetCameraPosition(position);
    EXPECT_EQ(position[0], 0.0f);
}

TEST_F(SortedLists, ColoursAreCopiedAtBuildAndNormalsListedOnRequest)
{
    // Turning leaf lighting on before the build adds a normal reference to each entry, six in all.
    m_Tree.SetLeafLightingMethod(true);
    m_Tree.BuildSortedLeafLists();
    const SLeafDrawList& list = D().sortedLists[0];
    ASSERT_GT(list.LeafCount(), 0u);
    EXPECT_EQ(list.referencesPerLeaf, 6);
    // The colour is read right after the build so the later lighting pass can be shown not to
    // change the list's copy.
    const uint32_t before = *list.entries[0].color;
    ASSERT_NE(list.entries[0].normal, nullptr);
    m_Tree.ComputeLeafLighting(0.0f, 0.0f, -1000.0f, 0.0f);
    EXPECT_EQ(*list.entries[0].color, before) << "lighting after the build does not reach the lists";
}

TEST_F(SortedLists, SectorsFollowTheCameraAngleAroundTheTree)
{
    m_Tree.BuildSortedLeafLists();
    struct SCase {
        float dx, dy;
        int sector;
    };
    // Camera offsets from the tree and their expected sectors: +x gives 1, -x and +y give 2, -y
    // gives 0, and -x tilted slightly toward -y gives 0, so exactly -x sits at the edge between
    // sectors 2 and 0.
    const SCase cases[] = {{1, 0, 1}, {-1, 0, 2}, {0, -1, 0}, {0, 1, 2}, {-1, -0.01f, 0}};
    for (const SCase& c : cases) {
        PlaceCamera(5.0f + c.dx * 50.0f, -7.0f + c.dy * 50.0f, 1.0f);
        for (int level : {0, 2}) {
            m_Tree.SelectLeafList(level);
            // The selected list must be the one at index sector * 4 + level among the stored
            // lists.
            EXPECT_EQ(m_Tree.GetCurrentLeafList(), &D().sortedLists[c.sector * 4 + level])
                << c.dx << " " << c.dy;
        }
    }
    m_Tree.SetLodFraction(0.3f);
    // A level of -1 takes the level from the current fraction, so 0.3 gives level 2; the camera
    // left at the last case selects sector 0, which makes it entry 2.
    m_Tree.SelectLeafList(-1);
    EXPECT_EQ(m_Tree.GetCurrentLeafList(), &D().sortedLists[0 * 4 + 2]);
}

} // namespace
