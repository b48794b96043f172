// Side tests against a plane given by three points.
#include "Plane.h"

CPlane::CPlane() : m_vNormal(0.0f, 0.0f, 1.0f), m_fOffset(0.0f), m_bDegenerate(false) {}

CPlane::CPlane(const CVec& a, const CVec& b, const CVec& c)
    : m_vNormal(0.0f, 0.0f, 0.0f), m_fOffset(0.0f), m_bDegenerate(true)
{
    CVec ab(b.x - a.x, b.y - a.y, b.z - a.z);
    CVec ac(c.x - a.x, c.y - a.y, c.z - a.z);
    CVec normal = ab.Cross(ac);
    float length = normal.Magnitude();
    // Relative to the edge lengths, so small and large triangles behave alike.
    if (!(length > 1e-7f * ab.Magnitude() * ac.Magnitude()))
        return;
    m_vNormal = normal / length;
    m_fOffset = -m_vNormal.Dot(CVec(a.x, a.y, a.z));
    m_bDegenerate = false;
}

float CPlane::Distance(const CVec& point) const
{
    if (m_bDegenerate)
        return 0.0f;
    return m_vNormal.Dot(point) + m_fOffset;
}

bool CPlane::IsAbove(const CVec& point, float tolerance) const
{
    if (m_bDegenerate)
        return false;
    return Distance(point) > tolerance;
}
