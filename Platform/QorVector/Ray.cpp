// Ray against triangle by barycentric coordinates (edge cross products).
#include "Ray.h"

#include <cmath>

// Only x, y and z of the origin and the direction are kept.
CRay::CRay(const CVec& origin, const CVec& direction)
    : m_vOrigin(origin.x, origin.y, origin.z),
      m_vDirection(CVec(direction.x, direction.y, direction.z).Normalize())
{
}

bool CRay::IntersectsTriangle(const CVec& a, const CVec& b, const CVec& c,
                              float* distance) const
{
    // In double: thin triangles far from the origin lose too much in float.
    double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    double d[3] = {m_vDirection.x, m_vDirection.y, m_vDirection.z};
    // p = d x e2, and det = e1 . p is zero when the direction lies in the triangle's plane.
    double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                   d[0] * e2[1] - d[1] * e2[0]};
    double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    // The negated comparison also rejects a NaN det.
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det))
        return false;
    double inv = 1.0 / det;
    double s[3] = {double(m_vOrigin.x) - a.x, double(m_vOrigin.y) - a.y,
                   double(m_vOrigin.z) - a.z};
    // u and v are the barycentric weights of b and c. Example: triangle (0,0,0), (1,0,0), (0,1,0),
    // origin (0.25, 0.25, 1), direction (0, 0, -1) gives det 1, u 0.25, v 0.25, t 1.
    double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if (u < 0.0 || u > 1.0)
        return false;
    double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                   s[0] * e1[1] - s[1] * e1[0]};
    double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
    if (v < 0.0 || u + v > 1.0)
        return false;
    double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
    // The negated test also rejects a NaN t; t = 0, an origin on the triangle, counts as a hit.
    if (!(t >= 0.0))
        return false;
    if (distance)
        *distance = float(t);
    return true;
}
