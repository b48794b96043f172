// A plane through three points; points on the side the normal
// (b - a) x (c - a) points to lie above it.
#ifndef QOR_PLANE_H
#define QOR_PLANE_H

#include "Vec.h"

class CPlane {
public:
    // The plane z = 0 with the normal +z.
    CPlane();
    // Collinear or coincident points make a degenerate plane above which
    // nothing lies.
    CPlane(const CVec& a, const CVec& b, const CVec& c);

    // Signed distance of the point from the plane along the unit normal;
    // 0 for a degenerate plane.
    float Distance(const CVec& point) const;
    // True when the point lies more than the tolerance above the plane.
    bool IsAbove(const CVec& point, float tolerance) const;
    bool IsDegenerate() const { return m_bDegenerate; }
    const CVec& GetNormal() const { return m_vNormal; }

private:
    CVec m_vNormal;
    float m_fOffset;
    bool m_bDegenerate;
};

#endif
