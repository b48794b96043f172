// Trees built in code for the model tests, the hash dump program and the
// benchmarks: constant curves (so geometry is known exactly), a few level
// layouts, and a hash over everything a computed tree holds.
#ifndef MODEL_TEST_TREES_H
#define MODEL_TEST_TREES_H

#include <cstdint>
#include <string>
#include <vector>

#include "QorTree.h"
#include "TreeParams.h"

class CSplineEval;

// One branch level with constant curves; the values are what the curve reads
// everywhere (length and radius are fractions of the tree size).
struct SLevelShape {
    int sides = 6;
    int segments = 3;
    float length = 1.0f;
    float radius = 0.02f;
    float angle = 45.0f;
    float childCount = 0.0f; // children per node at this level: density = count / length
    float childStart = 0.0f;
    float childEnd = 1.0f;
    float gravity = 0.0f;
    float flex = 0.0f;
    float flexProfile = 1.0f;
    float taper = 1.0f;
    float lengthVariance = 0.0f;
};

CSplineEval* ConstantCurve(float value, float variance = 0.0f);
SBranchLevel MakeLevel(const SLevelShape& shape);

// The trunk stands upright with angle -90.
SLevelShape TrunkShape(float childCount);
// A five-sided branch of 0.4 tree sizes at 45 degrees, and short leaf stems.
SLevelShape BranchShape(float childCount);
SLevelShape LeafShape();

// One plain leaf texture of the given size (fractions of the tree size).
SLeafTexture MakeLeafTexture(float width, float height, bool tip = false);

// Levels, leaf textures (with their tables allocated) and size set on the tree.
void SetupTree(CQorTree& tree, const std::vector<SLevelShape>& levels,
               const std::vector<SLeafTexture>& textures, float size = 50.0f, int seed = 1200);
// Compute followed by the table allocation, as a file load does it.
void ComputeTree(CQorTree& tree);

enum class ETestTree { Small, Medium, Large };
// Small: a few hundred leaves; Medium: about 5,000; Large: about 50,000.
void SetupTestTree(CQorTree& tree, ETestTree kind, int seed = 1200);

// FNV-1a over the vertex buffer, the leaves of every level of detail (position,
// colour, normal, indices) and the bounds.
uint64_t HashTree(const CQorTree& tree);
// Only what the seed decides: branch vertices, leaf positions, normals,
// brightness and bounds.
uint64_t HashSeedBound(const CQorTree& tree);
// Resets the runtime, computes the small and medium trees with the seed and
// their sorted lists, and gives one line per tree: both hashes in hex. The
// determinism test compares this process's lines with a fresh process's.
std::string TestTreeHashes(int seed);

// Visits every node of the computed tree, parent before children.
template <class F>
void ForEachNode(const SBranchHandle* handle, F&& visit, int depth = 0)
{
    if (!handle || !handle->node)
        return;
    visit(*handle->node, depth);
    for (const SBranchChild& child : handle->node->children)
        ForEachNode(child.child.get(), visit, depth + 1);
}

#endif
