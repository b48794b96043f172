// Catmull-Rom curve evaluation with per-point shape parameters.
#include "CatmullSpline.h"

#include <algorithm>

namespace {

// Tangent scale of one point: 0.5 for the plain curve.
float ShapeFactor(const CVec& shape)
{
    // Components 0 and 1 shrink the tangent and component 2 enlarges it. For example, (0, 0, 0)
    // gives 0.5, either of the first two at 1 gives 0 (a flat tangent), and (0, 0, 1) gives 1.0.
    return 0.5f * (1.0f - shape[0]) * (1.0f - shape[1]) * (1.0f + shape[2]);
}

} // namespace

CCatmullSpline::CCatmullSpline()
{
    m_nDimension = 5;
}

CCatmullSpline::CCatmullSpline(const CCatmullSpline& other) = default;
CCatmullSpline& CCatmullSpline::operator=(const CCatmullSpline& other) = default;
CCatmullSpline::~CCatmullSpline() = default;

void CCatmullSpline::SetDimension(int dimension)
{
    m_nDimension = std::clamp(dimension, 1, 4);
}

void CCatmullSpline::AddControlPoint(CVec point)
{
    AddControlPoint(point, CVec(0.0f, 0.0f, 0.0f));
}

void CCatmullSpline::AddControlPoint(CVec point, CVec shape)
{
    m_vControlPoints.push_back(point);
    m_vShapes.push_back(shape);
}

CVec CCatmullSpline::GetPoint(float x) const
{
    size_t n = m_vControlPoints.size();
    // With fewer than 2 points the result is the zero vector, after the error message.
    if (!HasEnoughPoints(n, 2))
        return CVec(0);
    float t = 0.0f;
    size_t j = SegmentAt(ClampParameter(x), n, t);

    CVec result;
    for (int c = 0; c < m_nDimension; ++c) {
        // At x = 1, SegmentAt returns n - 1, which has no next point, so each component is the
        // last point's.
        if (j >= n - 1) {
            result[c] = m_vControlPoints[n - 1][c];
            continue;
        }
        float p0 = m_vControlPoints[j][c];
        float p1 = m_vControlPoints[j + 1][c];
        // Missing neighbours at the ends are mirrored.
        float pNext = j + 2 < n ? m_vControlPoints[j + 2][c] : 2.0f * p1 - p0;
        float pPrev = j >= 1 ? m_vControlPoints[j - 1][c] : 2.0f * p0 - p1;
        result[c] = SplineInterp(pPrev, p0, p1, pNext, t, m_vShapes[j], m_vShapes[j + 1]);
    }
    return result;
}

float CCatmullSpline::SplineInterp(float pPrev, float p0, float p1, float pNext, float t,
                                   CVec shape0, CVec shape1) const
{
    // These are the cubic Hermite tangents; the four polynomials below are the Hermite basis, so t
    // = 0 gives p0 and t = 1 gives p1.
    float m0 = ShapeFactor(shape0) * (p1 - pPrev);
    float m1 = ShapeFactor(shape1) * (pNext - p0);
    float t2 = t * t;
    float t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (t3 - 2.0f * t2 + t) * m0 +
           (3.0f * t2 - 2.0f * t3) * p1 + (t3 - t2) * m1;
}
