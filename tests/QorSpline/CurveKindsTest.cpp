// Catmull-Rom and B-spline curves, the base sampling and the base text form.
#include <BSpline.h>
#include <CatmullSpline.h>
#include <SplineEval.h>

#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const float Tolerance = 1e-5f;

const CVec Zigzag[] = {CVec(0, 0, 1), CVec(0.2f, 1, 2), CVec(0.5f, -1, 0),
                       CVec(0.9f, 2, 5), CVec(1, 0.5f, 1)};

CCatmullSpline MakeCatmull(int count)
{
    CCatmullSpline curve;
    for (int i = 0; i < count; ++i)
        curve.AddControlPoint(Zigzag[i]);
    return curve;
}

TEST(CatmullSpline, PassesThroughEveryControlPoint)
{
    CCatmullSpline curve = MakeCatmull(5);
    for (int k = 0; k < 5; ++k) {
        CVec p = curve.GetPoint(float(k) / 4.0f);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], Zigzag[k][c], Tolerance) << k << " " << c;
    }
    // A parameter of 1 or more is expected to return the last point's y exactly, so the ends clamp
    // and do not extrapolate; 2.0 checks a value well past the end.
    EXPECT_EQ(curve.GetPoint(1.0f)[1], 0.5f);
    EXPECT_EQ(curve.GetPoint(2.0f)[1], 0.5f);
    // A negative parameter is expected to read the first point, so the start clamps as well.
    EXPECT_NEAR(curve.GetPoint(-1.0f)[1], 0.0f, Tolerance);
}

TEST(CatmullSpline, TangentsAreHalfTheNeighbourDifferenceAndMirroredAtTheEnds)
{
    CCatmullSpline curve = MakeCatmull(5);
    // dP/dg with g = x * (n - 1): a central difference at interior points
    // (the segments meet with equal tangents), a forward one at the start.
    auto slope = [&](int k, int c) {
        // Parameter x = k / 4 puts g at k, and a step of h in g is h / 4 in x, so dividing by h
        // gives the slope with respect to g rather than x.
        float x = float(k) / 4.0f;
        // Only a forward difference works at the start, because below 0 the curve clamps and a
        // backward step would read a flat value.
        if (k == 0) {
            const float h = 1e-4f;
            return (curve.GetPoint(x + h / 4.0f)[c] - curve.GetPoint(x)[c]) / h;
        }
        const float h = 1e-3f;
        return (curve.GetPoint(x + h / 4.0f)[c] - curve.GetPoint(x - h / 4.0f)[c]) / (2 * h);
    };
    for (int c = 0; c < 2; ++c) {
        // Mirroring p1 about p0 gives a neighbour 2 * p0 - p1, and half the neighbour difference
        // is 0.5 * (p1 - (2 * p0 - p1)) = p1 - p0, which is what is expected here.
        EXPECT_NEAR(slope(0, c), Zigzag[1][c] - Zigzag[0][c], 1e-2f);
        for (int k = 1; k < 4; ++k)
            EXPECT_NEAR(slope(k, c), 0.5f * (Zigzag[k + 1][c] - Zigzag[k - 1][c]), 1e-2f)
                << k << " " << c;
    }
}

TEST(CatmullSpline, ShapeParametersScaleTheTangents)
{
    // s0 = 1 zeroes the tangent: a segment between two such points is the
    // smoothstep, whose midpoint is the mean of its ends.
    CCatmullSpline flat;
    flat.AddControlPoint(CVec(0, 0), CVec(1, 0, 0));
    flat.AddControlPoint(CVec(1, 4), CVec(1, 0, 0));
    flat.AddControlPoint(CVec(3, 0), CVec(1, 0, 0));
    // Parameter 0.25 is the middle (t = 0.5) of the first of two segments, so the smoothstep gives
    // (0 + 4) / 2 = 2.
    EXPECT_NEAR(flat.GetPoint(0.25f)[1], 2.0f, Tolerance);
    // Parameter 0.125 is t = 0.25 in segment 0, and the smoothstep is 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, so y = 4 * 0.15625 = 0.625.
    EXPECT_NEAR(flat.GetPoint(0.125f)[1], 4.0f * (3 * 0.0625f - 2 * 0.015625f), Tolerance);

    // s2 = 1 doubles the factor to 1: at t = 0.5 the tangent term adds
    // (m0 - m1) / 8 with m0 = p1 - pPrev, m1 = pNext - p0.
    CCatmullSpline tense;
    tense.AddControlPoint(CVec(0, 0), CVec(0, 0, 1));
    tense.AddControlPoint(CVec(1, 1), CVec(0, 0, 1));
    // Mirrored neighbours: pPrev = -1, pNext = 2; m0 = 2, m1 = 2.
    EXPECT_NEAR(tense.GetPoint(0.5f)[1], 0.5f, Tolerance);
    // Hermite form h00 * p0 + h10 * m0 + h01 * p1 + h11 * m1 at t = 0.25 with p0 = 0, m0 = 2, p1 =
    // 1, m1 = 2: 0 + 0.28125 + 0.15625 - 0.09375 = 0.34375.
    EXPECT_NEAR(tense.GetPoint(0.25f)[1],
                (2 * 0.015625f - 3 * 0.0625f + 1) * 0 + (0.015625f - 2 * 0.0625f + 0.25f) * 2 +
                    (3 * 0.0625f - 2 * 0.015625f) * 1 + (0.015625f - 0.0625f) * 2,
                Tolerance);
}

TEST(CurveKinds, SetDimensionClampsAndLimitsTheComputedComponents)
{
    // The second field is how many leading components are expected to be filled: requests above 4
    // clamp to 4, and zero or negative requests clamp to 1.
    struct SCase {
        int requested;
        int computed;
    } cases[] = {{7, 4}, {4, 4}, {2, 2}, {1, 1}, {0, 1}, {-3, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.requested);
        CCatmullSpline catmull;
        CBSpline bspline;
        for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) {
            // Every component lies between 1 and 4, so a computed component at 0.5 exceeds 1 while
            // a skipped one stays 0.
            catmull.AddControlPoint(CVec(v, v, v, v, v));
            bspline.AddControlPoint(CVec(v, v, v, v, v));
        }
        catmull.SetDimension(c.requested);
        bspline.SetDimension(c.requested);
        // Both curves are read through their CQorSpline base, so code holding only the base sees
        // the same limit.
        for (CQorSpline* curve : {static_cast<CQorSpline*>(&catmull),
                                  static_cast<CQorSpline*>(&bspline)}) {
            CVec p = curve->GetPoint(0.5f);
            for (int i = 0; i < 5; ++i) {
                if (i < c.computed)
                    EXPECT_GT(p[i], 1.0f) << i;
                else
                    EXPECT_EQ(p[i], 0.0f) << i;
            }
        }
    }
    // Constructed kinds compute all five.
    CBSpline all;
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f})
        all.AddControlPoint(CVec(v, v, v, v, v));
    // A curve never given SetDimension fills index 4, although SetDimension itself caps at 4
    // components.
    EXPECT_GT(all.GetPoint(0.5f)[4], 1.0f);
}

// The Cox-de Boor recursion as written, for comparison.
double RecursiveBlend(int k, int t, const std::vector<int>& u, double v)
{
    // Order 1 is the indicator of the half-open span [u[k], u[k+1]), so v equal to the last knot
    // gets weight 0; this is why the comparison below stops short of x = 1.
    if (t == 1)
        return (u[k] <= v && v < u[k + 1]) ? 1.0 : 0.0;
    // When both denominators are zero, both terms count as zero instead of dividing 0 by 0.
    if (u[k + t - 1] == u[k] && u[k + t] == u[k + 1])
        return 0.0;
    // Only the left denominator is zero here, so only the right-hand term remains.
    if (u[k + t - 1] == u[k])
        return (u[k + t] - v) / (u[k + t] - u[k + 1]) * RecursiveBlend(k + 1, t - 1, u, v);
    if (u[k + t] == u[k + 1])
        return (v - u[k]) / (u[k + t - 1] - u[k]) * RecursiveBlend(k, t - 1, u, v);
    return (v - u[k]) / (u[k + t - 1] - u[k]) * RecursiveBlend(k, t - 1, u, v) +
           (u[k + t] - v) / (u[k + t] - u[k + 1]) * RecursiveBlend(k + 1, t - 1, u, v);
}

CVec RecursivePoint(const std::vector<CVec>& points, float x)
{
    // Order t = n + 1 equals the number of points, which makes the curve a single polynomial
    // piece.
    int n = int(points.size()) - 1;
    int t = n + 1;
    std::vector<int> u(size_t(n + t + 1));
    for (int i = 0; i <= n + t; ++i)
        u[size_t(i)] = i < t ? 0 : (i <= n ? i - t + 1 : n - t + 2);
    CVec result(0, 0, 0, 0, 0);
    for (int k = 0; k <= n; ++k) {
        // Each blend branches into two calls per level, so the cost grows like 2^t; this keeps the
        // comparison at 12 points or fewer.
        double weight = RecursiveBlend(k, t, u, x);
        for (int j = 0; j < 5; ++j)
            result[j] += points[size_t(k)][j] * weight;
    }
    return result;
}

TEST(BSpline, MatchesTheRecursiveFormExactly)
{
    for (int count = 4; count <= 12; ++count) {
        std::vector<CVec> points;
        CBSpline curve;
        for (int i = 0; i < count; ++i) {
            CVec p(float(i) / float(count - 1), std::sin(float(i) * 1.7f), float(i % 3),
                   0.25f * float(i), -float(i * i));
            points.push_back(p);
            curve.AddControlPoint(p);
        }
        for (float x : {0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 0.999f}) {
            CVec expected = RecursivePoint(points, x);
            CVec actual = curve.GetPoint(x);
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(actual[j], expected[j]) << count << " " << x << " " << j;
        }
    }
}

TEST(BSpline, FourPointsAreTheCubicBezierOfThosePoints)
{
    CBSpline curve;
    // Four points give order 4, one cubic piece, so the weights are the cubic Bernstein
    // polynomials.
    const CVec points[] = {CVec(0, 0), CVec(0, 1), CVec(1, 1), CVec(1, 0)};
    for (const CVec& p : points)
        curve.AddControlPoint(p);
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        float weights[4] = {(1 - t) * (1 - t) * (1 - t), 3 * t * (1 - t) * (1 - t),
                            3 * t * t * (1 - t), t * t * t};
        CVec expected(0, 0);
        for (int i = 0; i < 4; ++i)
            expected += points[i] * weights[i];
        CVec p = curve.GetPoint(t);
        EXPECT_NEAR(p.x, expected.x, Tolerance) << t;
        EXPECT_NEAR(p.y, expected.y, Tolerance) << t;
    }
    // The end and any parameter past it are expected to return the last point exactly.
    EXPECT_EQ(curve.GetPoint(1.0f), CVec(1, 0));
    EXPECT_EQ(curve.GetPoint(5.0f), CVec(1, 0));
}

TEST(BSpline, ManyPointsStayCheapAndSumToOne)
{
    // Order 80: the recursion would take about 2^80 steps; the blends of a
    // single polynomial piece sum to one, so equal points give that point.
    CBSpline curve;
    // Eighty identical points, so any correct set of blends sums to that point.
    for (int i = 0; i < 80; ++i)
        curve.AddControlPoint(CVec(0.25f, 0.75f, 2, 3, 4));
    for (float x : {0.0f, 0.3f, 0.6f, 0.95f}) {
        CVec p = curve.GetPoint(x);
        // The loose tolerance allows for rounding across 80 blend terms.
        EXPECT_NEAR(p.x, 0.25f, 1e-4f) << x;
        EXPECT_NEAR(p.y, 0.75f, 1e-4f) << x;
        EXPECT_NEAR(p[4], 4.0f, 1e-3f) << x;
    }
}

TEST(CurveKinds, TooFewPointsWriteTheMessage)
{
    // One point is too few for Catmull-Rom (two suffice above), and three are too few for the
    // B-spline (four suffice above).
    CCatmullSpline catmull = MakeCatmull(1);
    CBSpline bspline;
    for (int i = 0; i < 3; ++i)
        bspline.AddControlPoint(Zigzag[i]);
    for (CQorSpline* curve : {static_cast<CQorSpline*>(&catmull),
                              static_cast<CQorSpline*>(&bspline)}) {
        // stderr is captured so the exact message and its newline can be compared.
        testing::internal::CaptureStderr();
        CVec p = curve->GetPoint(0.5f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough control points\n");
        // After the message, the result is expected to be CVec(0).
        EXPECT_EQ(p, CVec(0));
    }
}

TEST(CurveKinds, BaseSamplingTakesTheParameterNotX)
{
    CCatmullSpline curve = MakeCatmull(5);
    // Nine samples are expected at parameters k / 8, not at evenly spaced x; Zigzag's uneven x
    // spacing keeps these two apart.
    std::vector<CVec> samples = curve.ComputeEvenlySpaced2DPoints(9);
    ASSERT_EQ(samples.size(), 9u);
    EXPECT_EQ(samples.front(), Zigzag[0]);
    EXPECT_EQ(samples.back(), Zigzag[4]);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(samples[size_t(k)], curve.GetPoint(float(k) / 8.0f)) << k;

    // A request for 1 sample still yields both ends.
    std::vector<CVec> ends = curve.ComputeEvenlySpaced2DPoints(1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], Zigzag[4]);
    // An empty curve yields no samples, not 50 zero points, and the test asserts nothing about
    // stderr here.
    EXPECT_TRUE(CBSpline().ComputeEvenlySpaced2DPoints(50).empty());
}

TEST(CurveKinds, CopiesKeepPointsShapesAndDimension)
{
    CCatmullSpline original;
    original.AddControlPoint(CVec(0, 0), CVec(1, 0, 0));
    original.AddControlPoint(CVec(1, 4), CVec(1, 0, 0));
    original.AddControlPoint(CVec(3, 0), CVec(1, 0, 0));
    original.SetDimension(2);
    // Reading taken before copying, to be compared after the copies are changed.
    CVec before = original.GetPoint(0.125f);

    CCatmullSpline copy(original);
    EXPECT_EQ(copy.GetPoint(0.125f), before);
    CCatmullSpline assigned;
    assigned = original;
    EXPECT_EQ(assigned.GetPoint(0.125f), before);

    // Changing the copies must leave the original's points and dimension untouched.
    copy.AddControlPoint(CVec(9, 9));
    assigned.SetDimension(1);
    EXPECT_EQ(original.GetPoint(0.125f), before);
}

TEST(CurveKinds, OtherKindsCarryNoTextAndTheirEvaluatorCannotBeReadBack)
{
    CCatmullSpline curve = MakeCatmull(5);
    // For these kinds, Save writes an empty brace pair, and Parse leaves the points as they were.
    EXPECT_EQ(curve.Save(), "{ }");
    curve.Parse("2 0 0 1 0 0.5 1 1 1 0 0.25");
    EXPECT_EQ(curve.ComputeEvenlySpaced2DPoints(5).back(), Zigzag[4]);

    // Arguments are min 1, max 2, variance 0, axis 1; the caller owns the result, and its raw
    // samples read y, from 0 up to Zigzag[4].y = 0.5.
    std::unique_ptr<CSplineEval> eval(curve.GetEval(1, 2, 0, 1));
    EXPECT_EQ(eval->GetMin(), 1.0f);
    EXPECT_EQ(eval->GetPoint(0.0f), 0.0f);
    EXPECT_EQ(eval->GetPoint(1.0f), 0.5f);
    EXPECT_EQ(eval->GetSplineProfile(), "{ }");
    CSplineEval readBack;
    // The saved body "{ }" has no count, which is one of the malformed forms rejected below.
    EXPECT_THROW(readBack.Parse(eval->Save()), std::runtime_error);
}

} // namespace
