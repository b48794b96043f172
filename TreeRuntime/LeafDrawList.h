// A pre-sorted leaf list of one view sector and level of detail: per leaf, in
// drawing order, references to what the leaf drawing reads, and the copies of
// colours and positions taken when the list was built.
#ifndef FRONDEL_LEAF_DRAW_LIST_H
#define FRONDEL_LEAF_DRAW_LIST_H

#include <cstdint>
#include <vector>

struct SLeafDrawEntry {
    const int* windIndex = nullptr;
    const float* normal = nullptr;     // set only when leaves carry normals
    const uint32_t* color = nullptr;   // into the list's colour copies
    const float* position = nullptr;   // into the list's position copies
    const float* windWeight = nullptr;
    const float* corners = nullptr;    // 20 floats; null when the leaf set has no tables
};

struct SLeafDrawList {
    std::vector<SLeafDrawEntry> entries;
    std::vector<uint32_t> colors;
    std::vector<float> positions;      // 3 per leaf
    // 6 with normals, else 5: the references each leaf carries.
    int referencesPerLeaf = 5;

    size_t LeafCount() const { return entries.size(); }
    void Clear()
    {
        entries.clear();
        colors.clear();
        positions.clear();
    }
};

#endif
