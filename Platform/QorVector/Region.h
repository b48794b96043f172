// An axis-aligned box of two corners, minimum first. A new region is empty:
// its minimum is +FLT_MAX and its maximum -FLT_MAX, so widening a corner
// component by component with plain comparisons works from the start.
#ifndef QOR_REGION_H
#define QOR_REGION_H

#include "Vec.h"

class CRegion {
public:
    CVec m_vMin;
    CVec m_vMax;

    CRegion();

    // Empty again.
    void Initialize();
    // True while some minimum component (x, y or z) lies above its maximum.
    bool IsEmpty() const;

    // Grown to hold the point's x, y and z; a NaN coordinate leaves its axis.
    CRegion operator^(const CVec& point) const;
    CRegion& operator^=(const CVec& point);
    // The smallest box holding both; an empty operand adds nothing.
    CRegion operator+(const CRegion& other) const;

    // Centre of the box; the origin for an empty region.
    CVec Midpoint() const;
    // The largest of the x, y and z extents; 0 for an empty region.
    float LongestExtent() const;

    // The box's twelve edges as OpenGL lines in the current colour and
    // transform (immediate mode); nothing for an empty region.
    void Draw3D() const;
};

#endif
