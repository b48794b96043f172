// Test trees and hashes.
#include "ModelTestTrees.h"

#include <cstdio>
#include <cstring>

#include "BranchNode.h"
#include "LeafSet.h"
#include "QorRuntimeReset.h"
#include "QorTreeData.h"
#include "SplineEval.h"

namespace {

// Applies one 64-bit FNV-1a step per byte: xor the byte in, then multiply by the FNV prime. The
// result depends on the exact bytes, so float bit patterns and type widths all count.
void HashBytes(uint64_t& hash, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
}

template <class T>
void HashValue(uint64_t& hash, const T& value)
{
    // Hashes the raw bytes of value, so size_t counts contribute their full width.
    HashBytes(hash, &value, sizeof value);
}

void HashBounds(uint64_t& hash, const SQorTreeData& d)
{
    // The corners are copied into a plain float array so exactly the six coordinates are hashed.
    const float corners[6] = {d.bounds.m_vMin.x, d.bounds.m_vMin.y, d.bounds.m_vMin.z,
                              d.bounds.m_vMax.x, d.bounds.m_vMax.y, d.bounds.m_vMax.z};
    HashBytes(hash, corners, sizeof corners);
}

} // namespace

CSplineEval* ConstantCurve(float value, float variance)
{
    // Each call allocates a fresh curve holding one constant value with the given variance.
    CSplineEval* curve = new CSplineEval;
    curve->SetPreset(CSplineEval::Constant, value, value, variance, 1);
    return curve;
}

SBranchLevel MakeLevel(const SLevelShape& shape)
{
    SBranchLevel level;
    level.sides = shape.sides;
    level.segments = shape.segments;
    level.childStart = shape.childStart;
    level.childEnd = shape.childEnd;
    // Density is children per unit length: the small tree's trunk has 8 over length 1, and its
    // branches 40 over 0.4, which is 100. A zero length gives 0 instead of dividing.
    level.childDensity = shape.length != 0.0f ? shape.childCount / shape.length : 0.0f;
    // Each shape value is stored as a constant curve under its own id.
    level.SetCurve(6001, ConstantCurve(shape.gravity));
    level.SetCurve(6002, ConstantCurve(shape.flex));
    level.SetCurve(6003, ConstantCurve(shape.flexProfile));
    level.SetCurve(6004, ConstantCurve(shape.length, shape.lengthVariance));
    level.SetCurve(6005, ConstantCurve(shape.radius));
    level.SetCurve(6006, ConstantCurve(shape.taper));
    level.SetCurve(6007, ConstantCurve(shape.angle));
    return level;
}

SLevelShape TrunkShape(float childCount)
{
    SLevelShape shape;
    shape.sides = 8;
    shape.segments = 4;
    shape.length = 1.0f;
    shape.radius = 0.05f;
    shape.angle = -90.0f;
    shape.childCount = childCount;
    // The trunk places its children from 0.3 of its length to its end.
    shape.childStart = 0.3f;
    shape.childEnd = 1.0f;
    return shape;
}

SLevelShape BranchShape(float childCount)
{
    SLevelShape shape;
    shape.sides = 5;
    shape.segments = 4;
    shape.length = 0.4f;
    shape.radius = 0.01f;
    shape.angle = 45.0f;
    shape.childCount = childCount;
    return shape;
}

SLevelShape LeafShape()
{
    SLevelShape shape;
    shape.length = 0.04f;
    shape.segments = 1;
    return shape;
}

SLeafTexture MakeLeafTexture(float width, float height, bool tip)
{
    SLeafTexture texture;
    texture.isTipTexture = tip;
    texture.size = CVec3(width, height, 0.0f);
    texture.fileName = "leaf.png";
    return texture;
}

void SetupTree(CQorTree& tree, const std::vector<SLevelShape>& levels,
               const std::vector<SLeafTexture>& textures, float size, int seed)
{
    SQorTreeData& d = tree.Data();
    // Levels are cleared first so setting up a tree again replaces them instead of appending.
    d.levels.clear();
    for (const SLevelShape& shape : levels)
        d.levels.push_back(MakeLevel(shape));
    tree.SetLeafTexture(textures);
    tree.SetSize(size, 0.0f);
    tree.SetSeed(seed);
}

void ComputeTree(CQorTree& tree)
{
    // Compute alone leaves the leaf set unallocated; here it is sized to the tree's texture count.
    tree.Compute(false);
    tree.LeafSet().Allocate(int(tree.LeafSet().textures.size()), true);
}

void SetupTestTree(CQorTree& tree, ETestTree kind, int seed)
{
    std::vector<SLevelShape> levels;
    SLevelShape branch;
    branch.sides = 6;
    branch.segments = 3;
    branch.length = 0.4f;
    branch.radius = 0.015f;
    branch.angle = 50.0f;
    branch.childStart = 0.2f;
    branch.gravity = 0.3f;
    branch.flex = 0.5f;
    // The twig is copied from the branch, so it inherits childStart, gravity and flex and changes
    // only its size and angle.
    SLevelShape twig = branch;
    twig.sides = 4;
    twig.segments = 2;
    twig.length = 0.15f;
    twig.radius = 0.005f;
    twig.angle = 40.0f;
    SLevelShape leaf;
    leaf.length = 0.02f;
    leaf.segments = 1;
    switch (kind) {
    case ETestTree::Small:
        branch.childCount = 40.0f;
        levels = {TrunkShape(8.0f), branch, leaf};
        break;
    case ETestTree::Medium:
        branch.childCount = 10.0f;
        twig.childCount = 54.0f;
        levels = {TrunkShape(12.0f), branch, twig, leaf};
        break;
    case ETestTree::Large:
        branch.childCount = 16.0f;
        twig.childCount = 14.0f;
        // fine is copied before twig.sides becomes 5, so fine keeps four sides.
        SLevelShape fine = twig;
        fine.length = 0.06f;
        fine.radius = 0.002f;
        fine.childCount = 19.0f;
        twig.sides = 5;
        levels = {TrunkShape(16.0f), branch, twig, fine, leaf};
        break;
    }
    std::vector<SLeafTexture> textures = {MakeLeafTexture(0.03f, 0.03f),
                                          MakeLeafTexture(0.02f, 0.04f)};
    SetupTree(tree, levels, textures, 50.0f, seed);
    // Leaf spacing is set after SetupTree and applies to every kind.
    tree.LeafSet().spacingFactor = 0.05f;
}

uint64_t HashTree(const CQorTree& tree)
{
    const SQorTreeData& d = tree.Data();
    // Starts from the FNV offset basis; hashing each set's size before its leaves keeps leaves
    // that move between levels from hashing alike.
    uint64_t hash = 0xCBF29CE484222325ull;
    HashValue(hash, d.branchFloatCount);
    HashBytes(hash, d.branchVertices.data(), d.branchVertices.size() * sizeof(float));
    for (const std::vector<CBillboardLeaf*>& set : d.lodLeaves) {
        HashValue(hash, set.size());
        for (const CBillboardLeaf* leaf : set) {
            HashBytes(hash, leaf->Position(), 3 * sizeof(float));
            HashBytes(hash, leaf->m_fNormal, sizeof leaf->m_fNormal);
            HashValue(hash, leaf->m_nColor);
            HashValue(hash, leaf->m_nTextureIndex);
            HashValue(hash, leaf->m_nRockIndex);
            HashValue(hash, leaf->m_nWindIndex);
            HashValue(hash, leaf->m_fWindWeight);
        }
    }
    HashBounds(hash, d);
    return hash;
}

uint64_t HashSeedBound(const CQorTree& tree)
{
    const SQorTreeData& d = tree.Data();
    // Covers only the branch vertices, the full leaf list with position, normal and brightness,
    // and the bounds; level sets, colours, textures and wind are left out.
    uint64_t hash = 0xCBF29CE484222325ull;
    HashBytes(hash, d.branchVertices.data(), d.branchVertices.size() * sizeof(float));
    HashValue(hash, d.leaves.size());
    for (const CBillboardLeaf* leaf : d.leaves) {
        HashBytes(hash, leaf->Position(), 3 * sizeof(float));
        HashBytes(hash, leaf->m_fNormal, sizeof leaf->m_fNormal);
        HashValue(hash, leaf->m_nBrightness);
    }
    HashBounds(hash, d);
    return hash;
}

std::string TestTreeHashes(int seed)
{
    // The runtime is reset once before both trees, so each call starts from the same state.
    QorResetTreeRuntime();
    std::string lines;
    for (ETestTree kind : {ETestTree::Small, ETestTree::Medium}) {
        CQorTree tree;
        SetupTestTree(tree, kind, seed);
        ComputeTree(tree);
        tree.BuildSortedLeafLists();
        // Two 16-digit hex values, a space and a newline take 34 characters, well within the
        // 64-byte buffer.
        char line[64];
        std::snprintf(line, sizeof line, "%016llx %016llx\n", (unsigned long long)HashTree(tree),
                      (unsigned long long)HashSeedBound(tree));
        lines += line;
    }
    return lines;
}
