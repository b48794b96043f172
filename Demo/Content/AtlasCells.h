// Cells of a texture atlas in play order, each (left s, bottom t, right s,
// top t), taken from a table of four floats a cell (the explosion's 210
// cells of a 16 x 16 grid, the smoke's 53 of an 8 x 8 grid).
#ifndef QOR_ATLAS_CELLS_H
#define QOR_ATLAS_CELLS_H

#include <cstddef>
#include <vector>

struct SAtlasCell {
    float m_fLeft, m_fBottom, m_fRight, m_fTop;
};

class CAtlasCells {
public:
    // count is the number of floats; a trailing part of a cell is dropped.
    void Set(const float* values, size_t count);
    size_t GetCount() const { return m_vCells.size(); }
    // Null for a frame outside the table.
    const SAtlasCell* Cell(int frame) const;

private:
    std::vector<SAtlasCell> m_vCells;
};

#endif
