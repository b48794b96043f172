// A half-line from an origin along a direction, for picking and ground
// height queries against triangles.
#ifndef QOR_RAY_H
#define QOR_RAY_H

#include "Vec.h"

class CRay {
public:
    // The direction is kept normalised, so hit distances are lengths; a zero
    // direction hits nothing.
    CRay(const CVec& origin, const CVec& direction);

    // True when the ray meets the triangle at or beyond its origin; the
    // distance from the origin goes to *distance when given. Rays in the
    // triangle's plane and degenerate triangles never hit.
    bool IntersectsTriangle(const CVec& a, const CVec& b, const CVec& c,
                            float* distance = nullptr) const;

    const CVec& GetOrigin() const { return m_vOrigin; }
    const CVec& GetDirection() const { return m_vDirection; }

private:
    CVec m_vOrigin;
    CVec m_vDirection;
};

#endif
