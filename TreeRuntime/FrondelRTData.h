// The private record of one runtime object, shared by the runtime's sources.
#ifndef FRONDEL_RT_DATA_H
#define FRONDEL_RT_DATA_H

#include <vector>

#include "BranchLighting.h"

class CQorTree;

struct SFrondelRTData {
    CQorTree* tree = nullptr;
    int branchLightingMethod = 1;
    int leafLightingMethod = 0;
    SMaterialParams material{};
    int lodMethod = 0;
    float* branchVertices = nullptr;
    unsigned int firstBranchList = 0;
    int branchLodCount = 10;
    int leafTriangles = 0;
    int branchTriangles = 0;
    std::vector<int> branchLodTriangles;
    float alphaTestValue = 0.35f;
    int leafLodTransition = 0;
};

#endif
