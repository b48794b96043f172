// B-spline evaluation. The blending functions follow the Cox-de Boor
// recursion; each (k, order) value is computed once, bottom-up, so a curve
// of N points costs O(N^2) rather than the recursion's O(2^N), with the
// same numbers.
#include "BSpline.h"

#include <algorithm>

namespace {

// Blend(k, t) from Blend(k, t - 1) and Blend(k + 1, t - 1).
double BlendFromLower(int k, int t, const int* u, double v, double lowerK, double lowerK1)
{
    bool firstFlat = u[k + t - 1] == u[k];
    bool secondFlat = u[k + t] == u[k + 1];
    if (firstFlat && secondFlat)
        return 0.0;
    if (firstFlat)
        return (u[k + t] - v) / (u[k + t] - u[k + 1]) * lowerK1;
    if (secondFlat)
        return (v - u[k]) / (u[k + t - 1] - u[k]) * lowerK;
    return (v - u[k]) / (u[k + t - 1] - u[k]) * lowerK +
           (u[k + t] - v) / (u[k + t] - u[k + 1]) * lowerK1;
}

// Blend(k, t) for k = first .. first + count - 1 into values; the knots must
// reach index first + count - 1 + t.
void BlendRange(int first, int count, int t, const int* u, double v, std::vector<double>& values)
{
    // Order 1 over the widest range needed, then narrowed one order at a time;
    // ascending k lets each level overwrite the one below in place.
    int width = count + t - 1;
    values.assign(size_t(width), 0.0);
    for (int i = 0; i < width; ++i) {
        int k = first + i;
        values[size_t(i)] = (u[k] <= v && v < u[k + 1]) ? 1.0 : 0.0;
    }
    for (int order = 2; order <= t; ++order) {
        int levelWidth = count + t - order;
        for (int i = 0; i < levelWidth; ++i)
            values[size_t(i)] = BlendFromLower(first + i, order, u, v, values[size_t(i)],
                                               values[size_t(i) + 1]);
    }
    values.resize(size_t(count));
}

} // namespace

CBSpline::CBSpline()
{
    m_nDimension = 5;
}

CBSpline::CBSpline(const CBSpline& other) = default;
CBSpline& CBSpline::operator=(const CBSpline& other) = default;
CBSpline::~CBSpline() = default;

void CBSpline::SetDimension(int dimension)
{
    m_nDimension = std::clamp(dimension, 1, 4);
}

void CBSpline::AddControlPoint(CVec point)
{
    m_vControlPoints.push_back(point);
}

CVec CBSpline::GetPoint(float x) const
{
    size_t count = m_vControlPoints.size();
    if (!HasEnoughPoints(count, 4))
        return CVec(0);
    x = ClampParameter(x);
    if (x == 1.0f)
        return m_vControlPoints.back();
    int n = int(count) - 1;
    return Bspline(n, n + 1, m_vControlPoints, x);
}

CVec CBSpline::Bspline(int n, int t, const std::vector<CVec>& control, float v) const
{
    std::vector<int> knots(size_t(n) + size_t(t) + 1);
    Compute_intervals(knots.data(), n, t);
    CVec output;
    Compute_point(knots.data(), n, t, v, control, &output);
    return output;
}

void CBSpline::Compute_intervals(int* u, int n, int t) const
{
    for (int i = 0; i <= n + t; ++i) {
        if (i < t)
            u[i] = 0;
        else if (i <= n)
            u[i] = i - t + 1;
        else
            u[i] = n - t + 2;
    }
}

void CBSpline::Compute_point(const int* u, int n, int t, double v,
                             const std::vector<CVec>& control, CVec* output) const
{
    *output = CVec(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<double> blends;
    BlendRange(0, n + 1, t, u, v, blends);
    for (int k = 0; k <= n; ++k) {
        double weight = blends[size_t(k)];
        for (int j = 0; j < m_nDimension; ++j)
            (*output)[j] += control[size_t(k)][j] * weight;
    }
}

double CBSpline::Blend(int k, int t, const int* u, double v) const
{
    std::vector<double> value;
    BlendRange(k, 1, t, u, v, value);
    return value[0];
}
