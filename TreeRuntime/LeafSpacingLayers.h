// Leaf spacing for leaf textures of very different reach: one spacing grid
// per power-of-two reach class, so a small reach never walks the long cell
// chains that the cells of a much larger reach gather.
#ifndef FRONDEL_LEAF_SPACING_LAYERS_H
#define FRONDEL_LEAF_SPACING_LAYERS_H

#include <vector>

#include "LeafSpacingGrid.h"

class CLeafSpacingLayers {
public:
    CLeafSpacingLayers();

    // The reaches queries will use; reaches that are not positive finite
    // numbers need no grid (the grids answer them exactly all the same).
    void Reset(const std::vector<float>& reaches);
    // Forgets every point and keeps the classes.
    void Clear();
    void Add(const float point[3]);
    // Same answer as testing every point added since the last Reset or Clear.
    bool AnyWithin(const float point[3], float reach) const;
    size_t Count() const { return m_vGrids.front().Count(); }

private:
    std::vector<float> m_vCells;          // ascending; empty: scan only
    std::vector<CLeafSpacingGrid> m_vGrids; // one per cell, or one scanning grid
};

#endif
