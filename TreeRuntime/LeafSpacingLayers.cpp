// One spacing grid per reach class. A query uses the grid of the smallest
// cell that holds its reach, so it visits a few cells about its own size.
#include "LeafSpacingLayers.h"

#include <algorithm>
#include <cmath>

namespace {

// Every grid holds every point, so the classes are few: a file may list
// thousands of textures of every size.
const size_t kMaxClasses = 8;

// The power of two at or above the reach (the reach itself when that power
// is beyond the float range).
float ClassCell(float reach)
{
    int exponent = 0;
    const float mantissa = std::frexp(reach, &exponent);
    if (mantissa == 0.5f)
        return reach;
    const float cell = std::ldexp(1.0f, exponent);
    return std::isfinite(cell) ? cell : reach;
}

} // namespace

CLeafSpacingLayers::CLeafSpacingLayers()
{
    Reset({});
}

void CLeafSpacingLayers::Reset(const std::vector<float>& reaches)
{
    std::vector<float> cells;
    for (float reach : reaches)
        if (std::isfinite(reach) && reach > 0.0f)
            cells.push_back(ClassCell(reach));
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    // Beyond the limit keep classes spread evenly, the largest always, so
    // every finite reach still has a cell that holds it.
    if (cells.size() > kMaxClasses) {
        std::vector<float> kept;
        for (size_t i = 0; i < kMaxClasses; ++i)
            kept.push_back(cells[((i + 1) * cells.size() + kMaxClasses - 1) / kMaxClasses - 1]);
        cells.swap(kept);
    }
    // The same classes as before (every pass of one tree): the grids keep
    // their grown tables and only forget their points.
    if (cells != m_vCells || m_vGrids.size() != std::max<size_t>(cells.size(), 1)) {
        m_vCells.swap(cells);
        // Without a class one grid keeps the points and scans them.
        m_vGrids.assign(std::max<size_t>(m_vCells.size(), 1), CLeafSpacingGrid());
    }
    Clear();
}

void CLeafSpacingLayers::Clear()
{
    for (size_t i = 0; i < m_vGrids.size(); ++i)
        m_vGrids[i].Reset(i < m_vCells.size() ? m_vCells[i] : 0.0f);
}

void CLeafSpacingLayers::Add(const float point[3])
{
    for (CLeafSpacingGrid& grid : m_vGrids)
        grid.Add(point);
}

bool CLeafSpacingLayers::AnyWithin(const float point[3], float reach) const
{
    // A reach above every class (or NaN) goes to the last grid, which scans
    // when its cell is too small; every grid holds every point.
    const size_t at = size_t(std::lower_bound(m_vCells.begin(), m_vCells.end(), reach) - m_vCells.begin());
    return m_vGrids[std::min(at, m_vGrids.size() - 1)].AnyWithin(point, reach);
}
