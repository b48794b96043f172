// The abstract curve's value semantics, base sampling and empty text form.
#include "QorSpline.h"

#include "SplineEval.h"

#include <cstdio>

struct CQorSpline::SPrivate {};

CQorSpline::CQorSpline() : m_pPrivate(new SPrivate), m_nDimension(0) {}

// A copy gets a fresh private record rather than sharing the other curve's.
CQorSpline::CQorSpline(const CQorSpline& other)
    : m_pPrivate(new SPrivate), m_vControlPoints(other.m_vControlPoints),
      m_nDimension(other.m_nDimension)
{
}

// Assignment copies the points and dimension, and each curve keeps its own private record.
CQorSpline& CQorSpline::operator=(const CQorSpline& other)
{
    m_vControlPoints = other.m_vControlPoints;
    m_nDimension = other.m_nDimension;
    return *this;
}

CQorSpline::~CQorSpline() = default;

void CQorSpline::SetDimension(int dimension)
{
    m_nDimension = dimension;
}

std::vector<CVec> CQorSpline::ComputeEvenlySpaced2DPoints(int n) const
{
    std::vector<CVec> points;
    if (m_vControlPoints.empty())
        return points;
    // The ends come straight from the control points, not from GetPoint, so the first and last
    // samples are exact.
    points.push_back(m_vControlPoints.front());
    for (int k = 1; k < n - 1; ++k)
        points.push_back(GetPoint(float(k) / float(n - 1)));
    points.push_back(m_vControlPoints.back());
    return points;
}

bool CQorSpline::HasEnoughPoints(size_t count, size_t needed)
{
    if (count >= needed)
        return true;
    std::fputs("Not enough control points\n", stderr);
    return false;
}

float CQorSpline::ClampParameter(float x)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(x >= 0.0f))
        return 0.0f;
    return x > 1.0f ? 1.0f : x;
}

size_t CQorSpline::SegmentAt(float x, size_t count, float& t)
{
    // For example, with count 5 and x = 0.6, g = 2.4, so segment 2 and t = 0.4. With x = 1, g = 4
    // = count - 1 and t = 0.
    float g = x * float(count - 1);
    size_t i = size_t(g);
    t = g - float(i);
    return i;
}

CSplineEval* CQorSpline::GetEval(float min, float max, float var, int axis) const
{
    return new CSplineEval(*this, min, max, var, axis);
}

std::string CQorSpline::Save() const
{
    return "{ }";
}

void CQorSpline::Parse(std::string)
{
}
