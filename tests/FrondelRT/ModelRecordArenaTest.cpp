// The record arena of a tree pass: records made inside a scope come from the
// arena, others from the heap, any of them may be deleted, and a tree's
// records go back to its arena when it drops or recomputes its branches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <thread>

#include "BranchGenerator.h"
#include "BranchNode.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeRecordArena.h"

namespace {

TEST(RecordArena, ScopesDecideWhereRecordsComeFrom)
{
    CTreeRecordArena arena;
    std::unique_ptr<SBranchHandle> before = CBranchGenerator::CreateHandle(nullptr, true);
    EXPECT_EQ(arena.Used(), 0u) << "no scope: the heap";
    std::unique_ptr<SBranchHandle> inside, other, nested;
    {
        const CTreeRecordArena::CScope scope(&arena);
        inside = CBranchGenerator::CreateHandle(before.get(), true);
        const size_t used = arena.Used();
        EXPECT_GE(used, sizeof(SBranchHandle) + sizeof(SLeafStem));
        // Another thread has no scope of its own.
        std::thread([&other] { other = CBranchGenerator::CreateHandle(nullptr, false); }).join();
        EXPECT_EQ(arena.Used(), used);
        {
            CTreeRecordArena second;
            const CTreeRecordArena::CScope inner(&second);
            nested = CBranchGenerator::CreateHandle(nullptr, true);
            EXPECT_GT(second.Used(), 0u);
            EXPECT_EQ(arena.Used(), used);
            nested.reset(); // before its arena goes
        }
        // The outer scope is current again.
        std::unique_ptr<SBranchHandle> again = CBranchGenerator::CreateHandle(nullptr, true);
        EXPECT_GT(arena.Used(), used);
    }
    std::unique_ptr<SBranchHandle> after = CBranchGenerator::CreateHandle(nullptr, true);
    ASSERT_TRUE(inside && inside->stem && other && other->node && after);
    EXPECT_EQ(inside->stem->parent, before.get());
    EXPECT_EQ(inside->stem->ringCount, 2) << "arena records are constructed like any other";
    // Arena and heap records alike are deleted through their handles.
    inside.reset();
    before.reset();
    other.reset();
    after.reset();
    arena.Reset();
    EXPECT_EQ(arena.Used(), 0u);
}

TEST(RecordArena, EachPassStartsFromAnEmptyArena)
{
    QorResetTreeRuntime();
    CQorTree tree;
    SetupTestTree(tree, ETestTree::Small);
    tree.Compute(false);
    const size_t first = tree.Data().recordArena.Used();
    // One handle and one stem per kept or discarded leaf at least.
    EXPECT_GE(first, tree.Data().leaves.size() * (sizeof(SBranchHandle) + sizeof(SLeafStem)));
    // Branches follow the seed alone (leaves also follow the process).
    const std::vector<float> branches = tree.Data().branchVertices;
    tree.Compute(false);
    EXPECT_LE(tree.Data().recordArena.Used(), first + first / 4) << "the arena starts empty each pass";
    EXPECT_EQ(tree.Data().branchVertices, branches);
    tree.ReleaseBranchGeometry();
    EXPECT_EQ(tree.Data().recordArena.Used(), 0u);
    EXPECT_EQ(tree.Data().trunk, nullptr);
    tree.Compute(false);
    EXPECT_EQ(tree.Data().branchVertices, branches);
}

} // namespace
