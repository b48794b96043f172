// Tree computation speed: Compute for a small, a medium (about 5,000 leaves)
// and a large (about 50,000 leaves) tree, level-of-detail sets included,
// reported as trees and output triangles per second (branch triangles at
// full detail plus two per leaf), and the leaf level-of-detail reduction of
// the large tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "LeafReduction.h"
#include "ModelTestTrees.h"
#include "BranchNode.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"

namespace {

// The tree model writes its level-of-detail trace to the error stream;
// keep it out of the benchmark's output and timing.
class CQuietErrors {
public:
    CQuietErrors() : m_nSaved(dup(2))
    {
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 2);
            std::fclose(null);
        }
    }
    ~CQuietErrors()
    {
        if (m_nSaved >= 0) {
            dup2(m_nSaved, 2);
            close(m_nSaved);
        }
    }

private:
    int m_nSaved;
};

// Branch triangles at full detail (two per side between consecutive rings)
// plus two per leaf: what a pass makes for drawing.
long long OutputTriangles(const CQorTree& tree)
{
    long long triangles = 2 * (long long)tree.Data().leaves.size();
    ForEachNode(tree.Data().trunk.get(), [&triangles](const CBranchNode& node, int) {
        triangles += 2LL * node.sides * std::max(0, node.ringCount - 1);
    });
    return triangles;
}

// The large test tree, computed once from a fresh runtime.
void ComputeLargeTree(CQorTree& tree)
{
    QorResetTreeRuntime();
    SetupTestTree(tree, ETestTree::Large);
    tree.Compute(false);
}

void BM_Compute(benchmark::State& state)
{
    CQuietErrors quiet;
    const ETestTree kind = ETestTree(state.range(0));
    QorResetTreeRuntime();
    CQorTree tree;
    SetupTestTree(tree, kind);
    long long triangles = 0;
    for (auto _ : state) {
        tree.Compute(false);
        state.PauseTiming();
        triangles += OutputTriangles(tree);
        state.ResumeTiming();
    }
    state.counters["trees/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles/s"] = benchmark::Counter(double(triangles), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(OutputTriangles(tree));
    state.counters["vertices"] = double(tree.Data().branchFloatCount / 9);
    state.counters["leaves"] = double(tree.Data().leaves.size());
}
BENCHMARK(BM_Compute)
    ->Arg(int(ETestTree::Small))
    ->Arg(int(ETestTree::Medium))
    ->Arg(int(ETestTree::Large))
    ->Unit(benchmark::kMillisecond);

// The three reduction steps of the large tree, as Compute runs them.
void BM_LeafLods(benchmark::State& state)
{
    CQuietErrors quiet;
    CQorTree tree;
    ComputeLargeTree(tree);
    for (auto _ : state)
        tree.BuildLeafLods();
    const SQorTreeData& d = tree.Data();
    state.counters["leaves"] = double(d.lodLeaves[0].size());
    state.counters["lod3"] = double(d.lodLeaves[3].size());
}
BENCHMARK(BM_LeafLods)->Unit(benchmark::kMillisecond);

// The pairing alone on the large tree's leaves: arg 0 picks the search (0)
// or the scan it replaces (1), which give the same pairs.
void BM_PairLeaves(benchmark::State& state)
{
    CQuietErrors quiet;
    CQorTree tree;
    ComputeLargeTree(tree);
    const SQorTreeData& d = tree.Data();
    float reach = 0.0f;
    for (const SLeafTexture& texture : d.leafSet.textures)
        reach = std::max(reach, std::max(texture.scaledSize.x, texture.scaledSize.y));
    // Arg 1: the cell of the level-of-detail build; a cell a tenth as wide
    // finds few partners, so the scan runs to the end of the list for most leaves.
    const float cell = reach * d.leafSet.spacingFactor * 10.0f / float(state.range(1));
    std::vector<int> partner;
    for (auto _ : state) {
        if (state.range(0))
            CLeafReduction::PairLeavesByScan(d.leaves, cell, partner);
        else
            CLeafReduction::PairLeaves(d.leaves, cell, partner);
        benchmark::DoNotOptimize(partner.data());
    }
    state.counters["leaves"] = double(d.leaves.size());
}
BENCHMARK(BM_PairLeaves)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
