// Compute as a whole: determinism within and across processes, what the seed
// decides, vertex buffer growth, refusal and clamping of values that cannot
// be generated, branch texture resolution, the dump and geometry release.
#include <gtest/gtest.h>

#include <QorGlobals_v3.0.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <regex>
#include <string>

#include "BranchGenerator.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TestTempDir.h"
#include "TreeDump.h"

namespace {

// Runs the hash program built into the tests for the given seed, throwing away its stderr, and
// returns everything it printed. It returns an empty string if the process cannot be started and
// expects exit status 0.
std::string RunHashProgram(int seed)
{
    const std::string command = std::string(MODEL_TREE_HASH_PROGRAM) + " " + std::to_string(seed) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::string();
    std::string output;
    char buffer[256];
    // fgets reads at most 255 characters per call, so long lines arrive in pieces and are joined
    // here.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    return output;
}

TEST(TreeDeterminism, FreshProcessesAndThisOneGiveTheSameTrees)
{
    // Stderr is captured only to silence the model's reports while this process computes its
    // hashes.
    testing::internal::CaptureStderr();
    const std::string here = TestTreeHashes(1200);
    testing::internal::GetCapturedStderr();
    // Two separate processes with the same seed must agree with each other and with this process.
    const std::string first = RunHashProgram(1200);
    const std::string second = RunHashProgram(1200);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, here);
    // Stored hashes, the same in every build type: a pass that changes any
    // output or the random draw order fails here.
    EXPECT_EQ(here, "8f3b5c8b37b6795e 150f11a446f371e0\n"
                    "77b9949ed646527c e6e955c9037efda9\n")
        << "the small and medium test trees of seed 1200 are no longer what they were";
    // Another seed changes what the seed decides.
    const std::string other = RunHashProgram(1201);
    // Each output line is two 16-digit hex hashes, a space and a newline: 34 characters. So 17 and
    // 51 pick out the second hash of the first and the second line.
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other.substr(17, 16), first.substr(17, 16));
    EXPECT_NE(other.substr(51, 16), first.substr(51, 16));
}

class ComputeFixture : public ::testing::Test {
protected:
    // Each compute test starts from a reset runtime.
    void SetUp() override { QorResetTreeRuntime(); }
    const SQorTreeData& D() const { return m_Tree.Data(); }

    // Computes with stderr captured and returns the text, so tests can search it for reports.
    std::string ComputeCapturing()
    {
        testing::internal::CaptureStderr();
        ComputeTree(m_Tree);
        return testing::internal::GetCapturedStderr();
    }

    CQorTree m_Tree;
};

TEST_F(ComputeFixture, RecomputingWithTheSameSeedRepeatsTheBranches)
{
    SetupTestTree(m_Tree, ETestTree::Small);
    ComputeCapturing();
    // Copied, because the next compute overwrites the vertices.
    const std::vector<float> first = D().branchVertices;
    // No reset in between: with three or more levels the estimate reseeds the
    // generation source before the trunk draws, and curves do not vary.
    ComputeCapturing();
    EXPECT_EQ(D().branchVertices, first);
    // Recomputing must not draw a new seed.
    EXPECT_EQ(D().general.seed, 1200) << "the reader's Compute keeps the seed";
}

TEST_F(ComputeFixture, SizeIsDrawnFromTheSeedWithinTheVariance)
{
    // Trunk only, with no leaf textures, at the default size of 50.
    SetupTree(m_Tree, {TrunkShape(0.0f)}, {});
    ComputeCapturing();
    EXPECT_FLOAT_EQ(D().trunk->node->length, 50.0f) << "no variance: the size itself";

    std::vector<float> lengths;
    // Seed 1 comes twice, so the first and last lengths must match, while seeds 1 and 2 must
    // differ.
    for (int seed : {1, 2, 3, 1}) {
        // The size is set again before each seed so every draw uses 50 ± 10.
        m_Tree.SetSize(50.0f, 10.0f);
        m_Tree.SetSeed(seed);
        ComputeCapturing();
        lengths.push_back(D().trunk->node->length);
        EXPECT_GE(lengths.back(), 40.0f);
        EXPECT_LE(lengths.back(), 60.0f);
    }
    EXPECT_EQ(lengths[0], lengths[3]);
    EXPECT_NE(lengths[0], lengths[1]);

    // Compute(true) draws a fresh seed, which the test expects in [0, 1000000].
    m_Tree.Compute(true);
    EXPECT_NE(D().general.seed, 1) << "a new seed is drawn";
    EXPECT_GE(D().general.seed, 0);
    EXPECT_LE(D().general.seed, 1000000);
}

TEST_F(ComputeFixture, VertexBufferGrowsWhenVaryingCurvesOutrunTheEstimate)
{
    // The first number is what generation produced and the second is the estimate. The buffer grew
    // when the first is larger.
    const std::regex mismatch("ESTIMATE DOES NOT MATCH ACTUAL! (\\d+) vs\\. (\\d+)");
    bool grew = false;
    // Seeds are tried in turn until one makes generation overrun its estimate, up to 12.
    for (int seed = 1; seed <= 12 && !grew; ++seed) {
        SLevelShape trunk = TrunkShape(8.0f);
        // Length variance on the trunk and branches lets generated curves differ from what the
        // estimate assumed.
        trunk.lengthVariance = 0.3f;
        SLevelShape branch;
        branch.length = 0.3f;
        branch.lengthVariance = 0.2f;
        branch.childCount = 6.0f;
        SLevelShape twig;
        twig.length = 0.1f;
        SetupTree(m_Tree, {trunk, branch, twig, SLevelShape()}, {}, 50.0f, seed);
        const std::string errors = ComputeCapturing();
        long long vertices = 0;
        ForEachNode(D().trunk.get(), [&](const CBranchNode& node, int) {
            vertices += (node.sides + 1) * node.ringCount;
            // Every strip index must point inside the buffer as it ended up, even after growth.
            for (int index : node.strip)
                ASSERT_LT(index, D().branchFloatCount / 9);
        });
        // The buffer may end larger than the vertices written, but never smaller.
        EXPECT_GE(D().branchFloatCount, vertices * 9);
        EXPECT_EQ(D().branchVertices.size(), size_t(D().branchFloatCount));
        std::smatch match;
        if (std::regex_search(errors, match, mismatch)) {
            EXPECT_EQ(std::stoll(match[1]), vertices);
            grew = std::stoll(match[1]) > std::stoll(match[2]);
        }
    }
    EXPECT_TRUE(grew) << "no seed made the generation exceed its estimate";
}

TEST_F(ComputeFixture, ValuesThatCannotBeGeneratedAreClampedWithAReport)
{
    struct SCase {
        int sides, segments;
        int usedSides, usedSegments;
        const char* report;
    };
    // Sides are clamped into [3, 256] and segments into [1, 256]. In the last case both are out of
    // range, giving 256 sides and 1 segment; only the sides report is searched for.
    const SCase cases[] = {
        {0, 3, 3, 3, "sides 0 out of [3, 256], using 3"},
        {6, 0, 6, 1, "segments 0 out of [1, 256], using 1"},
        {100000, -4, 256, 1, "sides 100000 out of [3, 256], using 256"},
    };
    for (const SCase& c : cases) {
        SLevelShape trunk = TrunkShape(0.0f);
        trunk.sides = c.sides;
        trunk.segments = c.segments;
        SetupTree(m_Tree, {trunk}, {});
        const std::string errors = ComputeCapturing();
        EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
        EXPECT_EQ(D().trunk->node->sides, c.usedSides);
        // One segment more than the clamped count, as a ring count.
        EXPECT_EQ(D().trunk->node->ringCount, c.usedSegments + 1);
        // The clamp applies to the node, while the level record keeps the raw input.
        EXPECT_EQ(D().levels[0].sides, c.sides) << "the record keeps what was read";
        // Clamped values must still yield only finite vertex floats.
        for (float value : D().branchVertices)
            ASSERT_TRUE(std::isfinite(value));
    }

    SLevelShape trunk = TrunkShape(5.0f);
    // An empty child range is reported, and the test expects all five children at t = 0.
    trunk.childStart = trunk.childEnd = 0.5f;
    SetupTree(m_Tree, {trunk, SLevelShape(), SLevelShape()}, {});
    const std::string errors = ComputeCapturing();
    EXPECT_NE(errors.find("child start equals child end"), std::string::npos);
    ASSERT_EQ(D().trunk->node->children.size(), 5u);
    for (const SBranchChild& child : D().trunk->node->children)
        EXPECT_EQ(child.child->node->t, 0.0f);
}

TEST_F(ComputeFixture, TreesBeyondTheLimitsOrWithoutFiniteValuesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase {
        const char* name;
        std::vector<SLevelShape> levels;
        float size, variance;
        const char* report;
    };
    // 1e9 trunk children, each carrying leaves, goes past the 1000000 leaf-position limit.
    SLevelShape dense = TrunkShape(1e9f);
    // 3000 trunk branches with 3000 children each exceed the 2000000 branch-vertex limit.
    SLevelShape branchy = TrunkShape(3000.0f);
    SLevelShape bushy;
    bushy.childCount = 3000.0f;
    SLevelShape nanStart = TrunkShape(4.0f);
    nanStart.childStart = nan;
    // 40 identical levels, against a limit of 32.
    const std::vector<SLevelShape> deep(40, TrunkShape(1.0f));
    // At the largest float size a length factor of 2 overflows.
    const float huge = 3.0e38f;
    SLevelShape longTrunk = TrunkShape(0.0f);
    longTrunk.length = 2.0f;
    SLevelShape longStem;
    longStem.length = 2.0f;
    const SCase cases[] = {
        {"leaves", {dense, SLevelShape()}, 50.0f, 0.0f, "tree refused: more than 1000000 leaf positions"},
        {"vertices", {branchy, bushy, SLevelShape(), SLevelShape()}, 50.0f, 0.0f,
         "tree refused: more than 2000000 branch vertices"},
        {"levels", deep, 50.0f, 0.0f, "tree refused: 40 branch levels, at most 32"},
        {"size", {TrunkShape(3.0f)}, inf, 0.0f, "bounds must be finite"},
        {"variance", {TrunkShape(3.0f)}, 50.0f, nan, "bounds must be finite"},
        {"child start", {nanStart, SLevelShape(), SLevelShape()}, 50.0f, 0.0f, "bounds must be finite"},
        // Leaf positions are drawn only while generating, after the trunk is written.
        {"leaf start", {nanStart, SLevelShape()}, 50.0f, 0.0f, "bounds must be finite"},
        {"branch overflow", {longTrunk}, huge, 0.0f, "tree refused: branch positions are not finite"},
        {"leaf overflow", {TrunkShape(3.0f), longStem}, huge, 0.0f,
         "tree refused: leaf positions are not finite"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetupTree(m_Tree, c.levels, {MakeLeafTexture(0.01f, 0.01f)});
        m_Tree.SetSize(c.size, c.variance);
        const std::string errors = ComputeCapturing();
        // Every refusal is reported under this prefix, followed by the specific reason.
        EXPECT_NE(errors.find("CQorTree::Compute exception: ["), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
        // Nothing half made stays behind: no vertices, strips or leaves.
        EXPECT_EQ(D().branchFloatCount, 0);
        EXPECT_TRUE(D().branchVertices.empty());
        EXPECT_TRUE(D().leaves.empty());
        EXPECT_TRUE(D().looseLeaves.empty());
        ASSERT_NE(D().trunk, nullptr);
        EXPECT_EQ(D().trunk->node->ringCount, 0);
        std::vector<SBranchStrip> strips;
        m_Tree.CollectBranchStrips(strips, 1.0f);
        // Strip collection gives at most one empty strip.
        EXPECT_TRUE(strips.size() <= 1 && (strips.empty() || strips[0].indexCount == 0));
        // The tree stays usable: queries, lists and the dump work.
        m_Tree.BuildSortedLeafLists();
        EXPECT_FALSE(QorDumpTree(m_Tree).empty());
    }
}

TEST_F(ComputeFixture, BranchTextureIsLookedForBesideTheTreeFile)
{
    CTestTempDir dir;
    // Only the file's existence matters to the lookup, so its content is a single byte.
    dir.Write("bark.png", "x");
    SQorTreeData& d = m_Tree.Data();
    // The folder ends in a slash, and the resolved name adds another, hence the double slash
    // expected below.
    d.fileFolder = dir.Path() + "/";
    // Given a Windows-style relative path, the base name is found directly in the tree file's
    // folder.
    m_Tree.ResolveBranchTexture("..\\textures\\bark.png");
    EXPECT_EQ(m_Tree.GetBranchTextureName(), dir.Path() + "//bark.png");
    // When no file is found, the name given is kept unchanged.
    m_Tree.ResolveBranchTexture("textures/missing.png");
    EXPECT_EQ(m_Tree.GetBranchTextureName(), "textures/missing.png");
}

TEST_F(ComputeFixture, DumpGivesCountsBoundsAndPerLevelFigures)
{
    SetupTree(m_Tree, {TrunkShape(0.0f)}, {});
    ComputeCapturing();
    const std::string dump = QorDumpTree(m_Tree);
    // One trunk of 8 sides and 5 rings: 9 * 5 = 45 vertices, 405 floats, 80 strip indices and 80 -
    // 2 = 78 triangles.
    for (const char* line :
         {"tree seed 1200 size 50 variance 0 levels 1\n", "branch vertices 45 floats 405\n",
          "level 0 nodes 1 vertices 45 strip indices 80 triangles 78 children 0 leaf stems 0 "
          "length 50..50 mean 50 radius 2.5..2.5\n",
          "strips 1 triangles 78\n", "leaves 0 lod 0 0 0 0\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    EXPECT_NE(dump.find("max "), std::string::npos);

    SetupTestTree(m_Tree, ETestTree::Small);
    ComputeCapturing();
    const std::string small = QorDumpTree(m_Tree);
    std::smatch match;
    // The small tree has 8 level-1 nodes. Its leaf stems are counted on that level.
    ASSERT_TRUE(std::regex_search(small, match, std::regex("level 1 nodes 8 [^\n]* leaf stems (\\d+) ")))
        << small;
    EXPECT_EQ(std::stoi(match[1]), int(D().leaves.size())) << "every leaf hangs on a stem of level 1";
    // Leaf stems are not nodes, so no level-2 line appears.
    EXPECT_EQ(small.find("level 2 "), std::string::npos) << "stems are not branches";
    // The first level of detail keeps every leaf.
    EXPECT_NE(small.find(FormatString("leaves %d lod %d", int(D().leaves.size()), int(D().leaves.size()))),
              std::string::npos);
}

// What the seed decides of a tree's branches, node by node: vertices, strip,
// place and bounds, and the child count of nodes whose children are branches
// (leaves, and so leaf stems, also follow the process-wide sources).
std::string BranchRecord(const CQorTree& tree)
{
    const SQorTreeData& d = tree.Data();
    // %a prints floats in hex, so the record captures exact bits rather than rounded decimals.
    std::string record = FormatString("floats %d bounds %a %a\n", d.branchFloatCount, double(d.bounds.m_vMin.z),
                                      double(d.bounds.m_vMax.z));
    ForEachNode(d.trunk.get(), [&](const CBranchNode& node, int depth) {
        record += FormatString("node %d: t %a size %a bounds %a %a %a %a %a %a rings %d", depth, double(node.t),
                               double(node.sizeMeasure), double(node.bounds.m_vMin.x), double(node.bounds.m_vMin.y),
                               double(node.bounds.m_vMin.z), double(node.bounds.m_vMax.x),
                               double(node.bounds.m_vMax.y), double(node.bounds.m_vMax.z), int(node.rings.size()));
        // Child counts are recorded only for nodes with branch children, because leaf stems follow
        // sources the seed does not control.
        if (!node.childrenAreLeaves)
            record += FormatString(" children %d", int(node.children.size()));
        record += "\n strip";
        for (int index : node.strip)
            record += FormatString(" %d", index);
        // The node's vertices, by their bits.
        uint64_t hash = 0xCBF29CE484222325ull;
        // The node's vertex block size in floats: (sides + 1) * rings * 9.
        const size_t floats = size_t((node.sides + 1) * node.ringCount * 9);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&d.branchVertices[size_t(node.firstFloat)]);
        for (size_t k = 0; k < floats * sizeof(float); ++k)
            hash = (hash ^ bytes[k]) * 0x100000001B3ull;
        record += FormatString("\n vertices %d at %d %016llx\n", int(floats), node.firstFloat, (unsigned long long)hash);
    });
    return record;
}

// A tree reuses the branch nodes of its previous pass: whatever that pass
// was (more, fewer or other branches), the nodes come out as a new tree's.
TEST_F(ComputeFixture, BranchesAfterAnotherPassAreThoseOfANewTree)
{
    // Medium, small, large, then medium again: each pass reuses nodes left by a larger, smaller or
    // different tree.
    const ETestTree order[] = {ETestTree::Medium, ETestTree::Small, ETestTree::Large, ETestTree::Medium};
    testing::internal::CaptureStderr();
    for (ETestTree kind : order) {
        SetupTestTree(m_Tree, kind, 77);
        m_Tree.Compute(false);
        // A fresh tree computed the same way is the reference for the reused one.
        CQorTree fresh;
        SetupTestTree(fresh, kind, 77);
        fresh.Compute(false);
        EXPECT_EQ(BranchRecord(m_Tree), BranchRecord(fresh)) << int(kind);
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(ComputeFixture, LeavesOutliveTheReleasedBranchGeometry)
{
    SetupTestTree(m_Tree, ETestTree::Small);
    ComputeCapturing();
    const size_t leaves = D().leaves.size();
    m_Tree.ReleaseBranchGeometry();
    // The pointer and count start as values that cannot be returned, so the test sees both
    // overwritten.
    float* vertices = reinterpret_cast<float*>(1);
    int count = -1;
    m_Tree.GetBranchVertices(vertices, count);
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(count, 0);
    std::vector<SBranchStrip> strips;
    m_Tree.CollectBranchStrips(strips, 1.0f);
    // Once the geometry is released, no strips remain to collect.
    EXPECT_TRUE(strips.empty());
    // Sorting measures from each leaf's stem tip, which the leaf keeps itself.
    m_Tree.BuildSortedLeafLists();
    m_Tree.ComputeLeafLighting(0.0f, 0.0f, 100.0f, 0.1f);
    EXPECT_EQ(D().sortedLists[5].LeafCount(), D().lodLeaves[1].size());
    // Releasing branch geometry leaves the leaf list untouched.
    EXPECT_EQ(D().leaves.size(), leaves);
}

} // namespace
