// A tree read from a tree-definition file grows exactly like the same tree
// described in code, and keeps the model's invariants.
#include <gtest/gtest.h>

#include <string>

#include "FdlWriter.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"

namespace {

// A constant curve in the file's text form.
std::string Constant(const char* value)
{
    // The quoted text holds the value twice, followed by a fixed control block copied unchanged,
    // so every curve built here differs only in that value.
    return std::string("\"BezierSpline ") + value + " " + value +
           " 0 { 2 0 0.5 1 0 0.08325 1 0.5 1 0 0.08335 }\"";
}

// Builds one level line with the given sides, segments and child placement, constant length,
// radius and angle curves, and fixed gravity, flex, flex-profile and taper curves. The strings are
// spliced in unchanged, so they must already be numbers in the file's text form.
std::string Level(int sides, int segments, const char* length, const char* radius, const char* angle,
                  const char* density, const char* start)
{
    return "level sides " + std::to_string(sides) + " segments " + std::to_string(segments) +
           " childStart " + start + " childEnd 1 childDensity " + density +
           " lengthCurve " + Constant(length) + " radiusCurve " + Constant(radius) +
           " angleCurve " + Constant(angle) + " gravityCurve " + Constant("0") +
           " flexCurve " + Constant("0") + " flexProfileCurve " + Constant("1") +
           " taperCurve " + Constant("1") + " end_level\n";
}

TEST(TreeFromFile, GrowsLikeTheSameTreeBuiltInCode)
{
    // Three levels (trunk, branches, leaf stems) and a single leaf texture of 0.05 by 0.05, the
    // same size the in-code tree gets from MakeLeafTexture below.
    const std::string description =
        "begin_file header \"__QorFdl_02_\"\n"
        "general seed 1200 size 50 sizeVariance 0 branches 3\n" +
        Level(8, 4, "1", "0.05", "-90", "6", "0.3") + Level(5, 4, "0.4", "0.01", "45", "12.5", "0") +
        Level(6, 1, "0.04", "0.02", "45", "0", "0") +
        "end_branches end_general\n"
        "leaf textures 0 1 texture 0 leafSize 0.05 0.05 0 fileName \"leaf.png\" end_texture "
        "end_textures 0 end_leaf\n"
        "end_file\n";
    const std::vector<uint8_t> bytes = CFdlWriter::FromDescription(description);

    // Shared runtime state is reset before each tree, so both growths start from the same state.
    // Without it the hashes compared below could differ even though the descriptions agree.
    QorResetTreeRuntime();
    CQorTree fromFile;
    // The grower's stderr is captured and thrown away only to keep the test output quiet.
    testing::internal::CaptureStderr();
    fromFile.Parse(bytes.data(), bytes.size(), "trees/test.fdl", true, -1);
    testing::internal::GetCapturedStderr();

    QorResetTreeRuntime();
    CQorTree inCode;
    SetupTree(inCode, {TrunkShape(6.0f), BranchShape(5.0f), LeafShape()}, {MakeLeafTexture(0.05f, 0.05f)});
    testing::internal::CaptureStderr();
    ComputeTree(inCode);
    testing::internal::GetCapturedStderr();

    const SQorTreeData& d = fromFile.Data();
    ASSERT_EQ(d.levels.size(), 3u);
    // Nine floats per vertex and (sides + 1) × rings vertices per node. The trunk, with 8 sides
    // and 4 segments, gives 9 × 5. The second term is six nodes of 5 sides at 6 × 5 each. Leaf
    // stems add no branch floats.
    EXPECT_EQ(d.branchFloatCount, (9 * 5 + 6 * 6 * 5) * 9);
    ASSERT_FALSE(d.leaves.empty());
    EXPECT_EQ(d.branchVertices, inCode.Data().branchVertices);
    EXPECT_EQ(HashTree(fromFile), HashTree(inCode));
    EXPECT_TRUE(fromFile.LeafSet().HasTables());
    // Every node's strip stays inside its own vertices.
    ForEachNode(d.trunk.get(), [&](const CBranchNode& node, int) {
        // firstFloat counts floats, so dividing by 9 gives the node's first vertex. For example,
        // firstFloat 405 gives vertex 45, the first vertex after the trunk's 45.
        const int base = node.firstFloat / 9, count = (node.sides + 1) * node.ringCount;
        for (int index : node.strip) {
            ASSERT_GE(index, base);
            ASSERT_LT(index, base + count);
        }
    });
}

} // namespace
