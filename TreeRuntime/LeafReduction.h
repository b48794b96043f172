// Leaf reduction for the level-of-detail sets: near pairs of a set are found
// in list order and each kept pair becomes one leaf at the pair's midpoint.
// Pairing uses a grid of cells (a k-d tree where the grid does not fit) and
// gives exactly the pairs of the plain scan.
#ifndef FRONDEL_LEAF_REDUCTION_H
#define FRONDEL_LEAF_REDUCTION_H

#include <deque>
#include <memory>
#include <vector>

class CBillboardLeaf;
class CQorRandom;

class CLeafReduction {
public:
    // partner[i]: the leaf paired with leaf i, or -1. Leaf i scans the leaves
    // after it up to the first one already taken and pairs with the nearest
    // one closer than cell (approximate root; the first of equals wins).
    static void PairLeaves(const std::vector<CBillboardLeaf*>& list, float cell,
                           std::vector<int>& partner);
    // The same pairs by scanning every candidate; the reference for PairLeaves.
    static void PairLeavesByScan(const std::vector<CBillboardLeaf*>& list, float cell,
                                 std::vector<int>& partner);

    // One reduction step: the merged leaves are new objects handed to owner
    // and listed in out.
    static void Reduce(const std::vector<CBillboardLeaf*>& list, float cell,
                       std::vector<CBillboardLeaf*>& out,
                       std::vector<std::unique_ptr<CBillboardLeaf>>& owner);
    // The same step with the merged leaves appended to one pool, which keeps
    // them in place as it grows.
    static void Reduce(const std::vector<CBillboardLeaf*>& list, float cell,
                       std::vector<CBillboardLeaf*>& out, std::deque<CBillboardLeaf>& pool);

    // The reduction's own source: made on first use, never reseeded.
    static CQorRandom& Random();
    static void ResetRandom();
};

#endif
