// One cell of a season's underbrush grid: a culled scene object holding the
// brushes that fall in it, drawn as one block of swaying quads while the
// camera is within 8500 units.
#ifndef QOR_BRUSH_CELL_H
#define QOR_BRUSH_CELL_H

#include "BrushTypes.h"
#include "CulledObject.h"

#include <vector>

class CBrushCell : public CCulledObject {
public:
    static constexpr float kFarthest = 8500.0f;

    CBrushCell() : CCulledObject("") {}
    virtual ~CBrushCell() = default;

    int TypeId() const override { return 0; }
    // Nothing beyond the farthest distance; else one quad a brush with the
    // kinds' turned corners.
    void Draw() override;
    // Whether F6 is held for this frame's cells: the field asks once a frame,
    // as every key-state question costs a round trip to the X server.
    static void SetLowerTranslucent(bool held);
    // The brushes' box grown to hold their quads; triangles = 2 a brush.
    void ComputeBounds();

    float m_fDistance = 0.0f;
    std::vector<SBrush> m_vBrushes;
};

#endif
