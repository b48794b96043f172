// Grows the branches of a tree from its level records and a seed: the
// vertex count estimate, the recursive generation of nodes, rings, vertices,
// strips and children, the strip collection for drawing, and the process-wide
// state of one generation pass. Every draw comes from one generation source
// reseeded in a fixed pattern, so a file and a seed give the same branches.
#ifndef FRONDEL_BRANCH_GENERATOR_H
#define FRONDEL_BRANCH_GENERATOR_H

#include <atomic>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "BillboardLeaf.h"
#include "BranchNode.h"
#include "LeafSpacingLayers.h"
#include "QorRandom.h"
#include "QorVector.h"
#include "TreeParams.h"

class CBillboardLeaf;
class CLeafSet;

// State shared by the branch generation and the leaf placement; one per
// process, prepared by the tree before each pass.
struct SGenerationStatics {
    std::unique_ptr<CQorRandom> random; // the generation source
    std::vector<SBranchLevel> levels;   // copies of the tree's levels, by depth
    CRegion bounds;                     // ring centres of the pass
    float maxSizeMeasure = 0.0f;        // largest node size of the latest pass
    float treePosition[3] = {0.0f, 0.0f, 0.0f};
    CLeafSet* leafSet = nullptr;
    int branchWindLevel = 1;
    int windIndexCounter = 0;           // never reset by a pass
    std::vector<CBillboardLeaf*> branchLeaves; // spacing per branch
    std::vector<int> tipList;           // texture variants of tip textures
    std::vector<int> otherList;
    CLeafSpacingLayers treeGrid;        // positions of the pass's leaves
    CLeafSpacingLayers branchGrid;      // positions of branchLeaves
    // Owner of the leaves made in the pass until the tree packs them.
    std::deque<CBillboardLeaf>* leafOwner = nullptr;
    // When set, leaves go here first while it has room (it never grows, so
    // addresses stay put); the owner takes the rest.
    std::vector<CBillboardLeaf>* leafPool = nullptr;
    long long leafCandidates = 0;       // stems tried in this pass
    // When set, nodes come from here first (emptied nodes of the tree's
    // previous pass, which keep the storage of their lists), taken from the back.
    std::vector<std::unique_ptr<CBranchNode>>* spareNodes = nullptr;
};

class CBranchGenerator {
public:
    // Limits of one tree; a tree that would exceed them is refused.
    static constexpr int kMaxLevels = 32;
    static constexpr long long kMaxBranchVertices = 2000000;
    static constexpr long long kMaxLeafCandidates = 1000000;
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 256;
    static constexpr int kMinSegments = 1;
    static constexpr int kMaxSegments = 256;

    // Made on first use; the generation asks for it several times per leaf,
    // so later calls are one load.
    static SGenerationStatics& Statics()
    {
        SGenerationStatics* statics = s_pStatics.load(std::memory_order_acquire);
        return statics ? *statics : MakeStatics();
    }
    // New generation source from the process sequence, wind counter and pass
    // maximum back to zero; for tests that repeat a run.
    static void ResetStatics();

    static std::unique_ptr<SBranchHandle> CreateHandle(SBranchHandle* parent, bool asLeafStem);
    // Deletes the handle and everything under it, but keeps its nodes,
    // emptied, in spare, ordered so that a pass generating the same tree
    // takes back each node it had before.
    static void KeepNodes(std::unique_ptr<SBranchHandle>& handle, std::vector<std::unique_ptr<CBranchNode>>& spare);
    static void DeleteHandle(std::unique_ptr<SBranchHandle>& handle) { handle.reset(); }

    // Counts the vertices GenerateBranch will write, with the same seeds and
    // draws; throws std::runtime_error when the tree exceeds the limits.
    static void EstimateVertices(SBranchHandle* trunk, int seed, float size, int depth, float t,
                                 long long& vertexCounter);

    static void GenerateBranch(SBranchHandle* handle, int seed, float size, int depth,
                               const float basePosition[3], float t,
                               const CRotTransform& parentFrame, const float parentDirection[3],
                               std::vector<float>& buffer, int& floatCounter,
                               std::vector<CBillboardLeaf*>& leaves, float weight, int windIndex);

    // One record per branch in pre-order; at fraction 1 the nodes' own
    // strips, otherwise copies of the strips of nodes that pass the size test.
    static void CollectStrips(const SBranchHandle* handle, std::vector<SBranchStrip>& strips,
                              float fraction, int depth = 0);

    static CRegion GetBounds() { return Statics().bounds; }
    static SBranchHandle* ParentOf(const SBranchHandle* handle)
    {
        if (!handle)
            return nullptr;
        if (handle->node)
            return handle->node->parent;
        if (handle->stem)
            return handle->stem->parent;
        return nullptr;
    }
    // A node's t; a stem answers the relative position it was given.
    static float PositionOnParent(const SBranchHandle* handle, float stemRelative)
    {
        return handle && handle->node ? handle->node->t : stemRelative;
    }
    // Refuses the pass ("tree refused: <what> positions are not finite") when
    // a ring centre or leaf tip overflowed.
    static void RequireFinitePosition(const float position[3], const char* what)
    {
        if (!std::isfinite(position[0]) || !std::isfinite(position[1]) || !std::isfinite(position[2]))
            RefuseNotFinite(what);
    }
    [[noreturn]] static void RefuseNotFinite(const char* what);

    // Frame product used by the droop bend: frame on the left.
    static void DroopBend(CBranchNode& node, SBranchRing& ring, int ringIndex,
                          const SBranchLevel& level);

private:
    static SGenerationStatics& MakeStatics();
    static std::atomic<SGenerationStatics*> s_pStatics;
};

#endif
