// Leaf placement on the stems of the last branch level: whether a leaf is
// made, its texture variant, spacing from its neighbours, dimming, normal,
// colour and registration with its branch and the tree.
#ifndef FRONDEL_LEAF_PLACEMENT_H
#define FRONDEL_LEAF_PLACEMENT_H

#include <vector>

#include "BranchNode.h"

class CBillboardLeaf;
class CLeafSet;
class CQorRandom;
struct SLeafTexture;

class CLeafPlacement {
public:
    // Grows the stem and asks for a leaf at its tip; true when no leaf was
    // made and the stem is to be discarded.
    static bool PlaceLeafOnStem(SBranchHandle* stemHandle, float size, int depth,
                                const float basePoint[3], float relative,
                                const CRotTransform& parentFrame, const float parentDirection[3],
                                std::vector<CBillboardLeaf*>& leaves, float weight, int windIndex);

    static bool MakeLeaf(const float tip[3], float relative, SBranchHandle* stemHandle,
                         float axis[3], float outward[3], float weight, int windIndex,
                         std::vector<CBillboardLeaf*>& leaves);

    // Start of a pass: texture variants into the tip and the other list,
    // spacing grids emptied.
    static void RebuildTextureLists();
    static bool ChooseTipList(SBranchHandle* stemHandle, float relative);
    // The value the tip choice and the dimming look at: the position on its
    // parent of the ancestor tipAncestorLevels up, or relative.
    static float AncestorPosition(const CLeafSet& set, SBranchHandle* stemHandle, float relative);
    // The tip list for that value (draws from a source made for the call).
    static bool TipListFor(const CLeafSet& set, float value);
    // True unless a leaf of the list lies strictly within reach on all axes.
    static bool HasRoom(const float position[3], const SLeafTexture& texture, bool perBranch);

    // The placement's own source: made on first use, never reseeded.
    static CQorRandom& Random();
    static void ResetRandom();
};

#endif
