// Leaf quads from a pre-sorted leaf list: the passes of one draw (one level
// or two cross-faded ones), the alpha byte that carries the threshold in
// vertex-array mode, the split into sets, and the immediate and vertex-array
// paths, each still or swaying in the wind.
#ifndef FRONDEL_LEAF_DRAWING_H
#define FRONDEL_LEAF_DRAWING_H

#include <cstddef>
#include <vector>

#include "FrondelRT.h"
#include "LeafDrawList.h"

class CQorVertexArrayMgr;

struct SLeafPass {
    int level = 0;
    float weight = 1.0f;
    float threshold = 0.0f; // alpha-test threshold of the pass
};

class CLeafDrawing {
public:
    static constexpr int kLeavesPerSet = 10000;

    // crossFade false: the current level alone at the base threshold.
    static std::vector<SLeafPass> PlanPasses(bool crossFade, float fraction, int levelCount,
                                             int currentLevel, int transition, float alphaTest);
    // 0.1 / threshold x 255, truncated, kept within 0..255 (255 for a zero,
    // negative or undefined threshold).
    static unsigned char AlphaByte(float threshold);
    // Leaves per set: full sets of kLeavesPerSet, then the rest.
    static std::vector<int> SplitIntoSets(size_t leaves);

    // Centre of a leaf in the world: still, or swayed by its wind matrix. An
    // index outside the table leaves the leaf unswayed.
    static void LeafCentre(const SLeafDrawEntry& leaf, const float treePosition[3], bool windy,
                           const std::vector<SWindMatrix>& wind, float centre[3]);

    // Both paths return the triangles they account for (2 per leaf, also for
    // leaves they cannot draw).
    static int DrawImmediate(const SLeafDrawList& list, const float treePosition[3], bool windy,
                             const std::vector<SWindMatrix>& wind);
    static int DrawVertexArrays(const SLeafDrawList& list, const float treePosition[3], bool windy,
                                unsigned char alphaByte, const std::vector<SWindMatrix>& wind,
                                CQorVertexArrayMgr& arrays);
};

#endif
