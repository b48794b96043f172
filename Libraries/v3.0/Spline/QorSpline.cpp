// The abstract curve's value semantics, base sampling and empty text form.
#include "QorSpline.h"

#include "SplineEval.h"

struct CQorSpline::SPrivate {};

CQorSpline::CQorSpline() : m_pPrivate(new SPrivate), m_nDimension(0) {}

CQorSpline::CQorSpline(const CQorSpline& other)
    : m_pPrivate(new SPrivate), m_vControlPoints(other.m_vControlPoints),
      m_nDimension(other.m_nDimension)
{
}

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
    points.push_back(m_vControlPoints.front());
    for (int k = 1; k < n - 1; ++k)
        points.push_back(GetPoint(float(k) / float(n - 1)));
    points.push_back(m_vControlPoints.back());
    return points;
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
