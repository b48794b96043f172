// The tree model behind one runtime object: it owns the parameter records,
// grows branches and leaves from them and a seed (Compute), keeps the leaf
// level-of-detail sets and pre-sorted lists, the wind and level-of-detail
// state, and lights the leaves. It is placed and ordered as a transparent object.
#ifndef FRONDEL_QOR_TREE_H
#define FRONDEL_QOR_TREE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BranchNode.h"
#include "LeafDrawList.h"
#include "QorTransparent.h"
#include "QorVector.h"
#include "TreeParams.h"

class CBillboardLeaf;
class CLeafSet;
struct SQorTreeData;

class CQorTree : public CQorTransparent {
public:
    static constexpr int kLodLevelCount = 4;

    CQorTree();
    ~CQorTree() override;
    CQorTree(const CQorTree&) = delete;
    CQorTree& operator=(const CQorTree&) = delete;

    SQorTreeData& Data() { return *m_pData; }
    const SQorTreeData& Data() const { return *m_pData; }

    // Reads a tree-definition file image into the records and, when compute
    // is true, grows the tree; throws QorFileError on a format error.
    void Parse(const uint8_t* bytes, size_t count, const std::string& path, bool compute, int seed);

    // Grows the tree from the records; newSeed draws a new seed first.
    // Failures are reported on the error stream; nothing is thrown.
    void Compute(bool newSeed);

    void SetBranchWindLevel(int level);
    void SetSeed(int seed);
    void SetSize(float size, float variance);
    void OverrideSize(float size, float variance);
    void ClearBranchLevels();
    void ResolveBranchTexture(const std::string& name);
    void SetLeafTexture(const std::vector<SLeafTexture>& textures);
    std::string GetBranchTextureName() const;
    std::string& BranchTextureName();
    std::vector<SLeafTexture> GetLeafTextures() const;
    CLeafSet& LeafSet();
    float GetTime() const;
    void SetTime(float time);
    void SetWind(const float direction[3], float strength);
    void SetWindEnabled(bool enabled);
    void SetLeafLightingMethod(bool normals);
    CRegion GetBounds() const;
    void GetBranchVertices(float*& vertices, int& floatCount);
    void CollectBranchStrips(std::vector<SBranchStrip>& strips, float fraction) const;
    void ReleaseBranchGeometry();

    // Level of detail.
    void ComputeLod();
    void SetLodLimits(float nearDistance, float farDistance);
    void SetLodEnabled(bool enabled);
    void SetLodFraction(float fraction);
    float GetLodFraction() const;
    int GetLodLevel() const;
    int GetLodLevelCount() const { return kLodLevelCount; }
    void BuildLeafLods();
    void BuildSortedLeafLists();
    void SelectLeafList(int level);
    const SLeafDrawList* GetCurrentLeafList() const;
    // Corner records of a level (-1: the current one) for the shared camera direction.
    void UpdateLeafGeometry(int row);

    // Lights every leaf of the four level-of-detail sets from one point.
    void ComputeLeafLighting(float lightX, float lightY, float lightZ, float ambient);

    // Back to front by the distance of each leaf's source point to the camera.
    static void SortLeaves(std::vector<CBillboardLeaf*>& leaves);

private:
    void PackLeaves();
    void DropGeneratedParts();
    void PrepareLevels();

    SQorTreeData* m_pData;
};

#endif
