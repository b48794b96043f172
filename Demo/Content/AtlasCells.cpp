// Atlas cells copied from a float table.
#include "AtlasCells.h"

void CAtlasCells::Set(const float* values, size_t count)
{
    m_vCells.clear();
    if (values == nullptr)
        return;
    // Written as i + 4 <= count so nothing is subtracted from count: 10 floats give two cells and
    // the last two floats are dropped.
    for (size_t i = 0; i + 4 <= count; i += 4)
        m_vCells.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
}

const SAtlasCell* CAtlasCells::Cell(int frame) const
{
    // Negative frames are rejected before the cast to size_t.
    if (frame < 0 || static_cast<size_t>(frame) >= m_vCells.size())
        return nullptr;
    return &m_vCells[static_cast<size_t>(frame)];
}
