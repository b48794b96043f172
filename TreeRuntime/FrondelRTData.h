// The private record of one runtime object, shared by the runtime's sources.
#ifndef FRONDEL_RT_DATA_H
#define FRONDEL_RT_DATA_H

#include <memory>
#include <string>
#include <vector>

#include "BranchLighting.h"

class CQorTree;
class CQorMultipleTexture;
struct SBranchListRange;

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

    // Drawing side. The owner of the branch display lists: its deleter frees
    // them when an OpenGL context is current, so the record needs no OpenGL.
    std::shared_ptr<SBranchListRange> branchLists;
    // Texture loading: the bark texture name, the composite leaf texture (the
    // cache of shared atlases holds it too) and its texture name.
    std::string barkTextureName;
    std::shared_ptr<CQorMultipleTexture> leafAtlas;
    unsigned int leafTextureName = 0;
};

#endif
