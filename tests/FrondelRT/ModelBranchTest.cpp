// Branch generation: vertex and strip layout, ring geometry, spacing, child
// angles, bounds, wind weights and indices, strip collection by level of detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BranchGenerator.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeMath.h"

namespace {

// Each branch vertex takes 9 floats. The tests read 0 and 1 as texture coordinates, 2 to 4 as the
// normal, 5 to 7 as the position and 8 as the wind weight. The index is counted in vertices, not
// floats, and is not range-checked.
const float* Vertex(const SQorTreeData& d, int index) { return &d.branchVertices[9 * size_t(index)]; }

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Euclidean length of a 3-vector, used for normal lengths, ring offsets and triangle edges.
float Length(const float* a) { return std::sqrt(Dot(a, a)); }

// A tree of trunk, branches and leaf stems with known constant curves.
class BranchTree : public ::testing::Test {
protected:
    // The tree runtime is reset before each test, so every test starts from the same runtime state
    // and not from whatever an earlier test left.
    void SetUp() override { QorResetTreeRuntime(); }

    // Sets up the levels with one 0.05 by 0.05 leaf texture, sets the wind level (1 unless given)
    // and computes. It may be called more than once on the same m_Tree, as the one-and-two-level
    // test does.
    void Build(const std::vector<SLevelShape>& levels, int windLevel = 1)
    {
        SetupTree(m_Tree, levels, {MakeLeafTexture(0.05f, 0.05f)});
        m_Tree.SetBranchWindLevel(windLevel);
        ComputeTree(m_Tree);
    }

    const SQorTreeData& D() const { return m_Tree.Data(); }

    CQorTree m_Tree;
};

TEST_F(BranchTree, TrunkAloneHasTheLayoutOfOneNode)
{
    SLevelShape trunk = TrunkShape(0.0f);
    trunk.sides = 6;
    trunk.segments = 3;
    Build({trunk});
    const CBranchNode& node = *D().trunk->node;
    // 6 sides give 7 vertices per ring, because the seam vertex is repeated. 3 segments give 4
    // rings, so there are 7 * 4 = 28 vertices of 9 floats each.
    EXPECT_EQ(D().branchFloatCount, 28 * 9);
    // Each of the 3 ring pairs gives 2 * 7 interleaved indices plus 2 join indices, 16 in all, so
    // 3 * 16 = 48.
    EXPECT_EQ(node.strip.size(), 48u);
    EXPECT_EQ(node.stripCount, 48);
    EXPECT_EQ(node.ringCount, 4);
    EXPECT_TRUE(node.children.empty());
    EXPECT_TRUE(D().leaves.empty());
    // The strip: each ring pair upper then lower vertex, then the next ring's
    // first vertex twice.
    const std::vector<int> firstPair = {7, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 7, 7};
    // Indices 7 to 13 are ring 1 and 0 to 6 are ring 0, so the upper ring of each pair comes first
    // in the strip.
    EXPECT_EQ(std::vector<int>(node.strip.begin(), node.strip.begin() + 16), firstPair);
    // The last pair also ends with its two join indices: the first vertex of the top ring, 3 * 7 =
    // 21.
    EXPECT_EQ(node.strip.back(), 21);
}

TEST_F(BranchTree, UprightTrunkHasExactSpacingRingsAndUnitNormals)
{
    Build({TrunkShape(0.0f)});
    const CBranchNode& node = *D().trunk->node;
    // The default trunk has 4 segments, so rings sit 50 / 4 = 12.5 apart, with a radius of 0.05 *
    // 50 = 2.5.
    const float length = 50.0f, segment = length / 4.0f, radius = 0.05f * 50.0f;
    ASSERT_EQ(node.ringCount, 5);
    for (int r = 0; r < node.ringCount; ++r) {
        const SBranchRing& ring = node.rings[size_t(r)];
        SCOPED_TRACE(r);
        // The trunk rises along +z; the table cosine of -90 degrees is not
        // exactly 0, hence the small tolerance across.
        EXPECT_NEAR(ring.position[0], 0.0f, 1e-5f);
        EXPECT_NEAR(ring.position[1], 0.0f, 1e-5f);
        EXPECT_NEAR(ring.position[2], segment * float(r), 1e-4f);
        EXPECT_NEAR(ring.direction[2], 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(ring.radius, radius);
        for (int j = 0; j <= node.sides; ++j) {
            // Ring r of a node starts r * (sides + 1) vertices after the node's first vertex,
            // which is firstFloat / 9.
            const float* v = Vertex(D(), node.firstFloat / 9 + r * (node.sides + 1) + j);
            const float offset[3] = {v[5] - ring.position[0], v[6] - ring.position[1],
                                     v[7] - ring.position[2]};
            // Floats 2 to 4 are the normal, and each must have unit length.
            EXPECT_NEAR(Length(v + 2), 1.0f, 1e-5f);
            EXPECT_NEAR(Length(offset), radius, 1e-4f);
            // In the ring's plane: across the branch direction.
            EXPECT_NEAR(Dot(offset, ring.direction), 0.0f, 1e-4f);
            // u runs from 0 at the first vertex to uRepeat at the seam repeat. This is why the
            // seam needs its own vertex at the same position.
            EXPECT_NEAR(v[0], float(j) / float(node.sides) * node.uRepeat, 1e-5f);
            // v is vRepeat scaled by the ring's t, its fraction along the branch.
            EXPECT_FLOAT_EQ(v[1], node.vRepeat * ring.t);
        }
        // The last vertex of a ring repeats the first position.
        const float* first = Vertex(D(), r * (node.sides + 1));
        const float* last = Vertex(D(), r * (node.sides + 1) + node.sides);
        for (int k = 5; k < 8; ++k)
            EXPECT_NEAR(first[k], last[k], 1e-5f);
    }
}

TEST_F(BranchTree, EveryNodeOwnsItsVerticesAndStripIndices)
{
    Build({TrunkShape(6.0f), BranchShape(5.0f), BranchShape(4.0f), LeafShape()});
    // A running total of vertices in visit order. With the check below it shows each node's block
    // starts right where the previous one ended.
    long long vertices = 0;
    int nodes = 0;
    ForEachNode(D().trunk.get(), [&](const CBranchNode& node, int) {
        ++nodes;
        const int count = (node.sides + 1) * node.ringCount;
        EXPECT_EQ(node.firstFloat, vertices * 9) << "nodes are written one after the other";
        vertices += count;
        // For the default trunk (8 sides, 5 rings) this gives 8 * 10 = 80, the strip size the dump
        // reports.
        ASSERT_EQ(int(node.strip.size()), (2 * node.ringCount - 2) * (node.sides + 2));
        const int base = node.firstFloat / 9;
        for (int v = base; v < base + count; ++v)
            ASSERT_NEAR(Length(Vertex(D(), v) + 2), 1.0f, 1e-5f) << "unit normals";
        int flat = 0, degenerate = 0;
        for (size_t i = 0; i < node.strip.size(); ++i) {
            // Every index must fall inside the node's own vertex block and never reach into a
            // neighbour's.
            ASSERT_GE(node.strip[i], base);
            ASSERT_LT(node.strip[i], base + count);
            // A strip triangle needs three indices, so triangles start at the third.
            if (i < 2)
                continue;
            const float* a = Vertex(D(), node.strip[i - 2]);
            const float* b = Vertex(D(), node.strip[i - 1]);
            const float* c = Vertex(D(), node.strip[i]);
            // Two edges from the first corner. The length of their cross product is twice the
            // triangle's area.
            const float ab[3] = {b[5] - a[5], b[6] - a[6], b[7] - a[7]};
            const float ac[3] = {c[5] - a[5], c[6] - a[6], c[7] - a[7]};
            const float cross[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                                    ab[0] * ac[1] - ab[1] * ac[0]};
            // Sine of the corner angle: the ring joins give slivers between
            // a ring's first vertex and its repeat, which coincide.
            const float bc[3] = {c[5] - b[5], c[6] - b[6], c[7] - b[7]};
            // Dividing by the squared longest edge makes the test independent of branch size. A
            // triangle whose corners all coincide has edge 0 and counts as degenerate.
            const float edge = std::max({Length(ab), Length(ac), Length(bc)});
            (edge > 0.0f && Length(cross) / (edge * edge) > 1e-4f ? flat : degenerate)++;
        }
        // Two real triangles per side and segment; the rest join the rings.
        EXPECT_EQ(flat, 2 * node.sides * (node.ringCount - 1));
        // A strip of n indices holds n - 2 triangles. For the 48-index trunk above, that is 46: 36
        // real and 10 joins.
        EXPECT_EQ(flat + degenerate, int(node.strip.size()) - 2);
    });
    // 1 trunk, 6 branches, and 5 children on each branch. Level-2 children are leaf stems, which
    // ForEachNode does not visit.
    EXPECT_EQ(nodes, 1 + 6 + 6 * 5);
    // branchFloatCount is set from the estimate, so this shows the estimate matched generation for
    // this tree.
    EXPECT_EQ(D().branchFloatCount, vertices * 9) << "estimate and generation agree";
}

TEST_F(BranchTree, ChildrenLeaveAtTheLevelAngleWithoutGravity)
{
    Build({TrunkShape(6.0f), BranchShape(5.0f), LeafShape()});
    int checked = 0;
    ForEachNode(D().trunk.get(), [&](const CBranchNode& node, int) {
        for (const SBranchChild& child : node.children) {
            // Leaf stems have no node, so they are skipped.
            if (!child.child->node)
                continue;
            const CBranchNode& branch = *child.child->node;
            // The child sits on the parent segment between ring lower and ring upper.
            const SBranchRing& low = node.rings[size_t(child.lower)];
            // Straight branches: the angle to the parent's direction is the
            // level's angle, 45 degrees, by the table cosine.
            EXPECT_NEAR(Dot(branch.rings[0].direction, low.direction),
                        FastCos(45.0f, QorTableStepsPerDegree), 1e-5f);
            // Without gravity or jitter a branch stays straight, its rings
            // exactly one segment length apart.
            for (const SBranchRing& ring : branch.rings)
                EXPECT_NEAR(Dot(ring.direction, branch.rings[0].direction), 1.0f, 1e-5f);
            // Expects 0.4 * 50 / 4 = 5 per segment. The loop below checks that consecutive ring
            // centres are exactly that far apart.
            EXPECT_FLOAT_EQ(branch.segmentLength, 0.4f * 50.0f / 4.0f);
            for (size_t r = 1; r < branch.rings.size(); ++r)
                EXPECT_NEAR(std::sqrt(QorSquaredDistance(branch.rings[r].position, branch.rings[r - 1].position)),
                            branch.segmentLength, 1e-4f);
            // The base lies on the parent segment at the stored fraction.
            const SBranchRing& high = node.rings[size_t(child.upper)];
            // Linear interpolation between the two parent ring centres at child.fraction.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(branch.rings[0].position[k],
                            low.position[k] + (high.position[k] - low.position[k]) * child.fraction,
                            1e-4f);
            EXPECT_GE(child.fraction, 0.0f);
            EXPECT_LE(child.fraction, 1.0f);
            ++checked;
        }
    });
    // Only the trunk's 6 branch children have nodes. The branches' own children are leaf stems.
    EXPECT_EQ(checked, 6);
}

TEST_F(BranchTree, BoundsAreTheExtremesOfTheRingCentres)
{
    SLevelShape branch = BranchShape(5.0f);
    branch.gravity = 0.7f; // drooping branches give curved outlines
    Build({TrunkShape(6.0f), branch, LeafShape()});
    // Starting from ±1e30, the first ring centre replaces both extremes.
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    ForEachNode(D().trunk.get(), [&](const CBranchNode& node, int) {
        for (const SBranchRing& ring : node.rings)
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], ring.position[k]);
                high[k] = std::max(high[k], ring.position[k]);
            }
    });
    // The match is exact, not approximate. The bounds come from ring centres alone, so ring radii
    // and vertex positions play no part.
    const CRegion bounds = m_Tree.GetBounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bounds.m_vMin[k], low[k]);
        EXPECT_EQ(bounds.m_vMax[k], high[k]);
    }
    // Reads x, y and z as three consecutive floats starting at center.x.
    const float* centre = &D().general.center.x;
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(centre[k], (low[k] + high[k]) * 0.5f);
}

TEST_F(BranchTree, WindWeightsFollowTheWindLevel)
{
    SLevelShape branch = BranchShape(4.0f);
    branch.flex = 0.5f;
    branch.flexProfile = 0.8f;
    SLevelShape twig = BranchShape(3.0f);
    // Wind level 1: level-1 branches take the wind index and flex, and deeper twigs copy them.
    Build({TrunkShape(5.0f), branch, twig, LeafShape()}, 1);
    std::set<int> windIndices;
    ForEachNode(D().trunk.get(), [&](const CBranchNode& node, int depth) {
        for (int r = 0; r < node.ringCount; ++r) {
            const SBranchRing& ring = node.rings[size_t(r)];
            const float* v = Vertex(D(), node.firstFloat / 9 + r * (node.sides + 1));
            // The trunk's weight is 1 on every ring.
            if (depth == 0) {
                EXPECT_EQ(v[8], 1.0f);
            } else if (depth == 1) {
                // For example, a ring at t = 1 gets 1 - 0.8 * 0.5 = 0.6.
                EXPECT_FLOAT_EQ(v[8], 1.0f - ring.t * 0.8f * 0.5f);
            }
        }
        if (depth == 1) {
            // Five trunk branches with the counter taken modulo 4 give 0, 1, 2, 3, 0, so the set
            // has all four values.
            windIndices.insert(node.windIndex);
            for (const SBranchChild& child : node.children) {
                // Below the wind level a branch keeps the weight of its base:
                // 1 - position * flex profile * flex (start 0, end 1: position = t).
                const CBranchNode* twigNode = child.child->node.get();
                ASSERT_NE(twigNode, nullptr);
                const float* v = Vertex(D(), twigNode->firstFloat / 9);
                // The twig's t is its place along the parent branch. The first ring of a twig at t
                // = 0.5 gets 1 - 0.5 * 0.4 = 0.8.
                EXPECT_FLOAT_EQ(v[8], 1.0f - twigNode->t * (0.8f * 0.5f));
                EXPECT_EQ(twigNode->windIndex, node.windIndex);
            }
        }
        if (depth == 0) {
            EXPECT_EQ(node.windIndex, 0);
        }
    });
    // Branches of the wind level take the counter modulo 4 in turn.
    EXPECT_EQ(windIndices, (std::set<int>{0, 1, 2, 3}));
    // Leaf weights stay between the lowest branch weight, 0.6 at a branch tip, and 1.
    for (const CBillboardLeaf* leaf : D().leaves) {
        EXPECT_GE(leaf->m_fWindWeight, 1.0f - 0.4f - 1e-6f);
        EXPECT_LE(leaf->m_fWindWeight, 1.0f);
    }
}

TEST_F(BranchTree, OneAndTwoLevelTreesAndAnEmptyLevelList)
{
    // With one level the trunk has no children, yet childrenAreLeaves is still set.
    Build({TrunkShape(10.0f)});
    EXPECT_TRUE(D().trunk->node->children.empty());
    EXPECT_TRUE(D().trunk->node->childrenAreLeaves);

    // The same m_Tree is rebuilt with a leaf level. All the trunk's children are then stems, one
    // leaf each.
    Build({TrunkShape(10.0f), LeafShape()});
    int stems = 0;
    for (const SBranchChild& child : D().trunk->node->children) {
        EXPECT_TRUE(child.child->stem != nullptr);
        ++stems;
    }
    EXPECT_EQ(stems, int(D().leaves.size()));
    EXPECT_GT(stems, 0);
    // Only the trunk's 9 * 5 vertices are written: 405 floats.
    EXPECT_EQ(D().branchFloatCount, (8 + 1) * 5 * 9) << "stems write no vertices";

    // An empty level list still leaves a trunk object, but with no vertices, no leaves and empty
    // bounds.
    Build({});
    ASSERT_NE(D().trunk, nullptr);
    EXPECT_EQ(D().branchFloatCount, 0);
    EXPECT_TRUE(D().leaves.empty());
    EXPECT_TRUE(D().bounds.IsEmpty());
}

TEST_F(BranchTree, DensityGivesTheChildCountAndTheFirstChildBand)
{
    SLevelShape trunk = TrunkShape(7.0f);
    trunk.childStart = 0.2f;
    trunk.childEnd = 0.6f;
    Build({trunk, BranchShape(0.0f), LeafShape()});
    const CBranchNode& node = *D().trunk->node;
    // A trunk count of 7 gives exactly 7 children.
    ASSERT_EQ(node.children.size(), 7u);
    // The first branch child lies in the top tenth of the range (0.85..0.95).
    const float first = node.children[0].child->node->t;
    EXPECT_GE(first, 0.85f - 1e-5f);
    EXPECT_LE(first, 0.95f + 1e-5f);
    for (const SBranchChild& child : node.children) {
        // Every child's t is a fraction along the trunk, within [0, 1].
        EXPECT_GE(child.child->node->t, 0.0f);
        EXPECT_LE(child.child->node->t, 1.0f);
        EXPECT_TRUE(child.child->node->children.empty()) << "count 0 leaves no children";
    }
}

TEST_F(BranchTree, StripCollectionKeepsLargerBranchesAsDetailFalls)
{
    Build({TrunkShape(6.0f), BranchShape(5.0f), BranchShape(3.0f), LeafShape()});
    std::vector<SBranchStrip> full;
    // At fraction 1 every node gives one strip, with the trunk first.
    m_Tree.CollectBranchStrips(full, 1.0f);
    int nodes = 0;
    ForEachNode(D().trunk.get(), [&](const CBranchNode&, int) { ++nodes; });
    ASSERT_EQ(int(full.size()), nodes);
    EXPECT_EQ(full[0].depth, 0);
    // Full detail points straight into each node's own strip and does not copy it.
    EXPECT_EQ(full[0].indices, D().trunk->node->strip.data()) << "full detail uses the nodes' strips";
    EXPECT_EQ(full[0].childCount, int(D().trunk->node->children.size()));

    size_t previous = full.size();
    for (float fraction : {0.9f, 0.6f, 0.3f, 0.0f}) {
        std::vector<SBranchStrip> strips;
        m_Tree.CollectBranchStrips(strips, fraction);
        // The strip count never grows as the detail fraction falls.
        EXPECT_LE(strips.size(), previous) << fraction;
        previous = strips.size();
        for (const SBranchStrip& strip : strips) {
            // Below full detail each strip owns a copy of its indices, whose size must match
            // indexCount.
            ASSERT_TRUE(strip.copy);
            EXPECT_EQ(int(strip.copy->size()), strip.indexCount);
        }
        if (fraction == 0.0f) {
            // Even at fraction 0 at least one strip stays.
            EXPECT_GE(strips.size(), 1u) << "the trunk is the largest node";
        }
    }
}

} // namespace
