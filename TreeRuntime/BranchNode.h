// The generated branch structure of a tree: one node per branch with its
// rings (cross sections), vertex strip and child list, leaf stems that hold
// one leaf each, and the strip records that drawing collects from them.
#ifndef FRONDEL_BRANCH_NODE_H
#define FRONDEL_BRANCH_NODE_H

#include <cstddef>
#include <memory>
#include <vector>

#include "QorVector.h"

class CBillboardLeaf;
class CBranchNode;
struct SLeafStem;

// One cross section of a branch.
struct SBranchRing {
    float twist = 0.0f;              // degrees, first jitter draw
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float flex = 0.0f;
    float tilt = 0.0f;               // degrees, second jitter draw
    float position[3] = {0.0f, 0.0f, 0.0f}; // ring centre
    float t = 0.0f;                  // ring index / (ringCount - 1)
    float radius = 0.0f;
    CRotTransform frame;             // identity when new
};

// A node or a leaf stem; exactly one of the two is set.
struct SBranchHandle {
    std::unique_ptr<CBranchNode> node;
    std::unique_ptr<SLeafStem> stem;
    SBranchHandle();
    ~SBranchHandle();
    // From the tree's record arena during a pass (see TreeRecordArena.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};

struct SBranchChild {
    int lower = 0;
    int upper = 0;
    std::unique_ptr<SBranchHandle> child;
    float fraction = 0.0f; // the child's base between the two ring centres
};

// The holder of one leaf: a short straight stem of two rings.
struct SLeafStem {
    float roll = 0.0f;
    SBranchHandle* parent = nullptr;
    float segmentLength = 0.0f;
    float tilt = 60.0f;
    SBranchRing rings[2];
    int ringCount = 2;
    // From the tree's record arena during a pass (see TreeRecordArena.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};

// One generated branch. Vertices live in the tree's shared buffer from
// firstFloat on, 9 floats each: s, t, normal x, y, z, position x, y, z,
// wind weight.
class CBranchNode {
public:
    float roll = 0.0f;
    int sides = 0;
    float flex = 0.0f;
    float length = 0.0f;
    float t = 0.0f;
    bool childrenAreLeaves = false;
    float radius = 0.0f;
    float segmentLength = 0.0f;
    float angle = 0.0f;
    int firstFloat = 0;
    float uRepeat = 0.0f;
    float vRepeat = 0.0f;
    std::vector<SBranchRing> rings;
    int ringCount = 0;
    float sizeMeasure = 0.0f;
    std::vector<SBranchChild> children;
    CRegion bounds;
    SBranchHandle* parent = nullptr;
    std::vector<CBillboardLeaf*> leaves; // not owned; emptied once the leaves are packed
    int stripCount = 0;
    std::vector<int> strip;              // vertex numbers of the triangle strip
    const std::vector<float>* vertexBuffer = nullptr;
    float phase = 0.0f;
    int windIndex = 0;
    std::vector<float> sinTable;
    std::vector<float> cosTable;
    float gravity = 0.0f;
    std::vector<float> bendFactor;       // one per ring
};

// One branch strip handed to drawing.
struct SBranchStrip {
    const int* indices = nullptr;
    int depth = 0;
    int childCount = 0;
    int indexCount = 0;
    int windIndex = 0;
    // Set for a copy collected below full detail; the copy lives as long as
    // any record sharing it. Null for a strip the node itself owns.
    std::shared_ptr<std::vector<int>> copy;
};

#endif
