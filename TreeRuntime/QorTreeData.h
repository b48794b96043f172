// The private record of one tree model, shared by the tree's own sources and
// the file reader that fills its parameter records.
#ifndef FRONDEL_QOR_TREE_DATA_H
#define FRONDEL_QOR_TREE_DATA_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BillboardLeaf.h"
#include "BranchNode.h"
#include "LeafDrawList.h"
#include "LeafSet.h"
#include "QorRandom.h"
#include "QorVector.h"
#include "TreeParams.h"
#include "TreeRecordArena.h"

struct SQorTreeData {
    static constexpr int kLodLevels = 4;
    static constexpr int kSectors = 3;

    int branchWindLevel = 1;
    // Holds the branch handles and leaf stems of a pass; declared before the
    // trunk so that it outlives every record in it.
    CTreeRecordArena recordArena;
    std::unique_ptr<SBranchHandle> trunk;
    // The emptied nodes of the previous pass, for the next one to fill.
    std::vector<std::unique_ptr<CBranchNode>> spareNodes;
    std::vector<SBranchLevel> levels;
    CRegion bounds;
    float sizeOverride = -1.0f;
    float sizeVarianceOverride = 0.0f;
    SGeneralParams general;
    std::vector<CBillboardLeaf*> leaves;      // every leaf (level 0)
    CLeafSet leafSet;
    bool leafNormals = false;
    SLeafDrawList sortedLists[kSectors * kLodLevels]; // sector * 4 + level
    std::vector<CBillboardLeaf*> lodLeaves[kLodLevels];
    SLeafDrawList* currentList = nullptr;
    SWindParams wind;
    int lodLevel = 0;
    float lodFraction = 1.0f;
    int branchFloatCount = 0;
    std::vector<float> branchVertices;        // 9 floats per vertex
    std::string fileFolder;
    CQorRandom random{false};

    // Storage of the leaves: made during a pass, then packed into one array;
    // the merged leaves of levels 1 to 3 have a pool of their own.
    std::deque<CBillboardLeaf> looseLeaves;
    std::vector<CBillboardLeaf> packedLeaves;
    std::deque<CBillboardLeaf> mergedLeaves;
};

#endif
