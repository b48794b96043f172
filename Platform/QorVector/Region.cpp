// Growth, union and drawing of the axis-aligned box.
#include "Region.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>

CRegion::CRegion()
{
    Initialize();
}

void CRegion::Initialize()
{
    // Opposite extremes make the first point grown in set both corners to it, as min(FLT_MAX, x)
    // and max(-FLT_MAX, x) are both x.
    m_vMin = CVec(FLT_MAX, FLT_MAX, FLT_MAX);
    m_vMax = CVec(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

bool CRegion::IsEmpty() const
{
    // Written so that a NaN corner also counts as empty.
    return !(m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z);
}

CRegion CRegion::operator^(const CVec& point) const
{
    CRegion result(*this);
    result ^= point;
    return result;
}

CRegion& CRegion::operator^=(const CVec& point)
{
    // std::min and std::max return their first argument when the comparison is false, so a NaN
    // point coordinate leaves that corner as it was.
    m_vMin.x = std::min(m_vMin.x, point.x);
    m_vMin.y = std::min(m_vMin.y, point.y);
    m_vMin.z = std::min(m_vMin.z, point.z);
    m_vMax.x = std::max(m_vMax.x, point.x);
    m_vMax.y = std::max(m_vMax.y, point.y);
    m_vMax.z = std::max(m_vMax.z, point.z);
    return *this;
}

CRegion CRegion::operator+(const CRegion& other) const
{
    // Returning the other operand whole keeps a NaN corner, which IsEmpty counts as empty, out of
    // the union.
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    CRegion result(*this);
    result.m_vMin.x = std::min(m_vMin.x, other.m_vMin.x);
    result.m_vMin.y = std::min(m_vMin.y, other.m_vMin.y);
    result.m_vMin.z = std::min(m_vMin.z, other.m_vMin.z);
    result.m_vMax.x = std::max(m_vMax.x, other.m_vMax.x);
    result.m_vMax.y = std::max(m_vMax.y, other.m_vMax.y);
    result.m_vMax.z = std::max(m_vMax.z, other.m_vMax.z);
    return result;
}

CVec CRegion::Midpoint() const
{
    // Past this check the corners are ordered; with both x corners at FLT_MAX, summing first would
    // give infinity, while the halves give FLT_MAX.
    if (IsEmpty())
        return CVec(0.0f, 0.0f, 0.0f);
    // Halves first, so corners near FLT_MAX do not overflow.
    return CVec(m_vMin.x * 0.5f + m_vMax.x * 0.5f, m_vMin.y * 0.5f + m_vMax.y * 0.5f,
                m_vMin.z * 0.5f + m_vMax.z * 0.5f);
}

float CRegion::LongestExtent() const
{
    if (IsEmpty())
        return 0.0f;
    // A non-empty box has no negative extent; a box grown from one point gives 0.
    return std::max({m_vMax.x - m_vMin.x, m_vMax.y - m_vMin.y, m_vMax.z - m_vMin.z});
}

void CRegion::Draw3D() const
{
    if (IsEmpty())
        return;
    const float xs[2] = {m_vMin.x, m_vMax.x};
    const float ys[2] = {m_vMin.y, m_vMax.y};
    const float zs[2] = {m_vMin.z, m_vMax.z};
    glBegin(GL_LINES);
    // Each of the four (a, b) pairs adds one edge along x, one along y and one along z, 12 edges
    // as 24 vertices that GL_LINES pairs in order.
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            // Four edges along each axis.
            glVertex3f(xs[0], ys[a], zs[b]);
            glVertex3f(xs[1], ys[a], zs[b]);
            glVertex3f(xs[a], ys[0], zs[b]);
            glVertex3f(xs[a], ys[1], zs[b]);
            glVertex3f(xs[a], ys[b], zs[0]);
            glVertex3f(xs[a], ys[b], zs[1]);
        }
    }
    glEnd();
}
