// The 20 x 20 grid the underbrush is split into: cells as wide as a
// twentieth of the brushes' x and y extents, and each cell's culling box.
#ifndef QOR_BRUSH_GRID_H
#define QOR_BRUSH_GRID_H

#include "BrushTypes.h"

#include <vector>

class CBrushGrid {
public:
    static constexpr int kSide = 20;
    static constexpr int kCells = kSide * kSide;

    // The grid over the x and y of the brushes.
    explicit CBrushGrid(const std::vector<SBrush>& brushes);

    // Cell i x 20 + j of a point: i from x, j from y, each clamped to 0..19;
    // a zero extent puts every brush in row (or column) 0.
    int CellOf(float x, float y) const;

    // The brushes split into the 400 cells, in their order.
    std::vector<std::vector<SBrush>> Split(const std::vector<SBrush>& brushes) const;

    // The box of the brushes' positions grown by a twentieth of its extent in
    // each axis, then by the quad margin sideways and upwards, so that every
    // turned and swaying quad stays inside. False
    // (box untouched) for no brushes.
    static bool CellBounds(const std::vector<SBrush>& brushes, float min[3], float max[3]);
    // The margin: the tallest brush quad's reach with its sway.
    static const float kQuadMargin;

private:
    float m_fMinX = 0.0f, m_fMinY = 0.0f;
    float m_fCellWidth = 0.0f, m_fCellDepth = 0.0f;
};

#endif
