// Underbrush cells by position, and their culling boxes.
#include "BrushGrid.h"

#include <algorithm>
#include <cmath>

// Half the widest quad (232.5 / 2) plus the widest sway (0.2 x 155) across,
// the tallest quad (82.5) upwards: 150 covers both.
const float CBrushGrid::kQuadMargin = 150.0f;

namespace {

int Clamped(float offset, float size)
{
    // !(size > 0) also catches a NaN width, not only a zero one.
    if (!(size > 0.0f))
        return 0;
    const float index = std::floor(offset / size);
    // Negative offsets and NaN fall into index 0.
    if (!(index >= 0.0f))
        return 0;
    // The brush at the largest x has offset 20 x width, index 20, and is clamped into 19.
    return index >= static_cast<float>(CBrushGrid::kSide - 1) ? CBrushGrid::kSide - 1 : static_cast<int>(index);
}

} // namespace

CBrushGrid::CBrushGrid(const std::vector<SBrush>& brushes)
{
    if (brushes.empty())
        return;
    // Minima and maxima start from the first brush, which the empty check above guarantees exists.
    float maxX = brushes[0].m_fX, maxY = brushes[0].m_fY;
    m_fMinX = maxX;
    m_fMinY = maxY;
    for (const SBrush& brush : brushes) {
        m_fMinX = std::min(m_fMinX, brush.m_fX);
        m_fMinY = std::min(m_fMinY, brush.m_fY);
        maxX = std::max(maxX, brush.m_fX);
        maxY = std::max(maxY, brush.m_fY);
    }
    // A twentieth of the extent: x from -9000 to 9000 gives cells 900 wide.
    m_fCellWidth = 0.05f * (maxX - m_fMinX);
    m_fCellDepth = 0.05f * (maxY - m_fMinY);
}

int CBrushGrid::CellOf(float x, float y) const
{
    // With width 900 and depth 900, offsets (1850, 450) give i 2, j 0 and cell 40.
    return Clamped(x - m_fMinX, m_fCellWidth) * kSide + Clamped(y - m_fMinY, m_fCellDepth);
}

std::vector<std::vector<SBrush>> CBrushGrid::Split(const std::vector<SBrush>& brushes) const
{
    // Always 400 lists, so cell indices line up with the grid even where no brush falls.
    std::vector<std::vector<SBrush>> cells(kCells);
    for (const SBrush& brush : brushes)
        cells[static_cast<size_t>(CellOf(brush.m_fX, brush.m_fY))].push_back(brush);
    return cells;
}

bool CBrushGrid::CellBounds(const std::vector<SBrush>& brushes, float min[3], float max[3])
{
    if (brushes.empty())
        return false;
    float lo[3] = {brushes[0].m_fX, brushes[0].m_fY, brushes[0].m_fZ};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const SBrush& brush : brushes) {
        const float p[3] = {brush.m_fX, brush.m_fY, brush.m_fZ};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        // A single brush grows by 0, but the quad margin below still applies.
        const float grow = 0.05f * (hi[k] - lo[k]);
        // Quads reach sideways both ways from their base, upwards only.
        min[k] = lo[k] - grow - (k < 2 ? kQuadMargin : 0.0f);
        max[k] = hi[k] + grow + kQuadMargin;
    }
    return true;
}
