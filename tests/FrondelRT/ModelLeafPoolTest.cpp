// Leaf storage of a pass: leaves are made straight into the packed array while
// the estimate's room lasts, and the rest are copied in after the pass. Either
// way the packed array holds every leaf in list order, at its stem's tip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BranchGenerator.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"

namespace {

class LeafPool : public ::testing::Test {
protected:
    void SetUp() override { QorResetTreeRuntime(); }
    const SQorTreeData& D() const { return m_pTree->Data(); }

    void Compute()
    {
        testing::internal::CaptureStderr();
        ComputeTree(*m_pTree);
        testing::internal::GetCapturedStderr();
    }

    // Tips of the stems that kept a leaf, in generation order.
    std::vector<const float*> KeptTips() const
    {
        std::vector<const float*> tips;
        ForEachNode(D().trunk.get(), [&tips](const CBranchNode& node, int) {
            if (!node.childrenAreLeaves)
                return;
            for (const SBranchChild& child : node.children)
                if (child.child && child.child->stem)
                    tips.push_back(child.child->stem->rings[1].position);
        });
        return tips;
    }

    // Leaves packed in list order, each at the tip of its stem.
    void ExpectPackedAtTips() const
    {
        EXPECT_TRUE(D().looseLeaves.empty());
        ASSERT_EQ(D().packedLeaves.size(), D().leaves.size());
        const std::vector<const float*> tips = KeptTips();
        ASSERT_EQ(tips.size(), D().leaves.size());
        for (size_t i = 0; i < D().leaves.size(); ++i) {
            ASSERT_EQ(D().leaves[i], &D().packedLeaves[i]) << "leaf " << i;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(D().leaves[i]->m_fSource[k], tips[i][k]) << "leaf " << i;
                EXPECT_EQ(D().leaves[i]->Position()[k], tips[i][k]) << "leaf " << i;
            }
        }
    }

    std::unique_ptr<CQorTree> m_pTree = std::make_unique<CQorTree>();
};

TEST_F(LeafPool, TestTreesKeepTheirLeavesInListOrderAcrossPasses)
{
    for (ETestTree kind : {ETestTree::Small, ETestTree::Medium}) {
        SCOPED_TRACE(int(kind));
        SetupTestTree(*m_pTree, kind);
        Compute();
        ExpectPackedAtTips();
        // A second pass makes its leaves in the array the first one left.
        Compute();
        ExpectPackedAtTips();
    }
}

TEST_F(LeafPool, LeavesBeyondTheEstimateAreCopiedInAfterThePass)
{
    bool outran = false;
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        // Varying lengths make the generation try more stems than the
        // estimate counted; without spacing every stem keeps its leaf.
        SLevelShape trunk = TrunkShape(8.0f);
        trunk.lengthVariance = 0.3f;
        SLevelShape branch;
        branch.length = 0.3f;
        branch.lengthVariance = 0.3f;
        branch.childCount = 12.0f;
        SLevelShape leaf;
        leaf.length = 0.02f;
        // A new tree each time: its room is this pass's estimate alone.
        m_pTree = std::make_unique<CQorTree>();
        SetupTree(*m_pTree, {trunk, branch, leaf}, {MakeLeafTexture(0.02f, 0.02f)}, 50.0f, seed);
        m_pTree->LeafSet().spacingMode = 0;
        Compute();
        ExpectPackedAtTips();

        // The estimate of the pass, counted again.
        SGenerationStatics& statics = CBranchGenerator::Statics();
        statics.leafCandidates = 0;
        long long vertices = 0;
        CBranchGenerator::EstimateVertices(D().trunk.get(), seed, 50.0f, 0, 0.0f, vertices);
        outran = outran || (long long)D().leaves.size() > statics.leafCandidates;
    }
    EXPECT_TRUE(outran) << "no seed made more leaves than the estimate";
}

} // namespace
