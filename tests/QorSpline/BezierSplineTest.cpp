// Bezier curve: handle rules, evaluation, sampling as y(x), the functional
// test and the point-list text.
#include <BezierSpline.h>

#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Float results built from a handful of float operations.
const float Tolerance = 1e-5f;

void ExpectVec(const CVec& actual, float x, float y, float tolerance = Tolerance)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

CVec Length(float value)
{
    CVec length;
    length[0] = value;
    return length;
}

// Two points with given handles: (0, 0) leaving along +x with length a, and
// (1, 1) arriving along +x with length b.
CBezierSpline SCurve(float a, float b)
{
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0), CVec(1, 0), Length(a));
    curve.AddControlPoint(CVec(1, 1), CVec(1, 0), Length(b));
    return curve;
}

TEST(BezierSpline, AutomaticHandlesFollowChordsAndFeedTangents)
{
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0));
    curve.AddControlPoint(CVec(1, 1));

    const std::vector<CVec>& polygon = curve.GetSplinePoints();
    ASSERT_EQ(polygon.size(), 4u);
    ExpectVec(polygon[0], 0, 0);
    ExpectVec(polygon[1], 0.333f, 0.333f);
    ExpectVec(polygon[2], 0.6666f, 0.6666f);
    ExpectVec(polygon[3], 1, 1);
    // Two points: both tangents are the raw chord, lengths stay 0.
    ExpectVec(curve.GetControlPointTan(0), 1, 1);
    ExpectVec(curve.GetControlPointTan(1), 1, 1);
    EXPECT_EQ(curve.GetControlPointTanLength(0)[0], 0.0f);
    EXPECT_EQ(curve.GetControlPointTanLength(1)[0], 0.0f);

    curve.AddControlPoint(CVec(2, 0));
    EXPECT_EQ(curve.GetSplinePoints().size(), 7u);
    float root2 = std::sqrt(2.0f);
    EXPECT_NEAR(curve.GetControlPointTanLength(2)[0], root2 * 0.33333334f, Tolerance);
    EXPECT_NEAR(curve.GetControlPointTanLength(1)[0], root2 * 0.16666667f, Tolerance);
    // ((1, 1) + (1, -1)) / 2 normalized, and the last chord normalized.
    ExpectVec(curve.GetControlPointTan(1), 1, 0);
    ExpectVec(curve.GetControlPointTan(2), 1 / root2, -1 / root2);
    // The polygon keeps running along the chords.
    ExpectVec(curve.GetSplinePoints()[4], 1.333f, 1 - 0.333f);

    // A fourth point adds its sixth to the length its predecessor already has.
    curve.AddControlPoint(CVec(3, 1));
    EXPECT_NEAR(curve.GetControlPointTanLength(2)[0],
                root2 * 0.33333334f + root2 * 0.16666667f, Tolerance);
}

TEST(BezierSpline, GivenHandlesAreNormalizedAndPlacedAlongTangents)
{
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0), CVec(0, 2));
    curve.AddControlPoint(CVec(1, 0), CVec(3, 4), Length(0.5f));

    ExpectVec(curve.GetControlPointTan(0), 0, 1);
    EXPECT_FLOAT_EQ(curve.GetControlPointTanLength(0)[0], 2.0f);
    ExpectVec(curve.GetControlPointTan(1), 0.6f, 0.8f);

    const std::vector<CVec>& polygon = curve.GetSplinePoints();
    ASSERT_EQ(polygon.size(), 4u);
    ExpectVec(polygon[1], 0, 2);                       // out-handle: P0 + T0 * 2
    ExpectVec(polygon[2], 1 - 0.3f, -0.4f);            // in-handle: P1 - T1 * 0.5
}

TEST(BezierSpline, TangentReadsOutsideTheListGiveTheEmptyVector)
{
    CBezierSpline curve = SCurve(0.2f, 0.2f);
    for (int i : {-1, 2, 1000}) {
        EXPECT_EQ(curve.GetControlPointTan(i).GetSize(), 0) << i;
        EXPECT_EQ(curve.GetControlPointTan(i), CVec(0)) << i;
        EXPECT_EQ(curve.GetControlPointTanLength(i), CVec(0)) << i;
    }
}

TEST(BezierSpline, GetPointIsTheCubicOfItsSegment)
{
    // Three points, so x = 0.5 is the joint and x = 0.25 is segment 0 at t = 0.5.
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0), CVec(1, 0), Length(0.25f));
    curve.AddControlPoint(CVec(0.5f, 1), CVec(1, 0), Length(0.25f));
    curve.AddControlPoint(CVec(1, 0), CVec(1, 0), Length(0.25f));

    // Segment 0: (0,0) (0.25,0) (0.25,1) (0.5,1); segment 1: (0.5,1) (0.75,1) (0.75,0) (1,0).
    struct SCase {
        float x;
        float expectX;
        float expectY;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.25f, (0 + 3 * 0.25f + 3 * 0.25f + 0.5f) / 8, (0 + 0 + 3 * 1 + 1) / 8.0f},
        {0.5f, 0.5f, 1.0f},
        {0.625f, 0.6484375f, 0.84375f}, // segment 1 at t = 0.25
        {1.0f, 1.0f, 0.0f},
        {7.0f, 1.0f, 0.0f},
        {-3.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.x);
        ExpectVec(curve.GetPoint(c.x), c.expectX, c.expectY);
    }
    // The end is the last control point itself, not a computed value.
    EXPECT_EQ(curve.GetPoint(1.0f), CVec(1, 0));
}

TEST(BezierSpline, TooFewPointsWriteTheMessageAndGiveTheEmptyVector)
{
    CBezierSpline empty;
    CBezierSpline single;
    single.AddControlPoint(CVec(0.5f, 0.5f));
    for (CBezierSpline* curve : {&empty, &single}) {
        testing::internal::CaptureStderr();
        CVec point = curve->GetPoint(0.5f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough control points\n");
        EXPECT_EQ(point, CVec(0));
    }
}

TEST(BezierSpline, EvenlySpacedSamplesReadTheCurveAsAFunctionOfX)
{
    CBezierSpline straight;
    straight.AddControlPoint(CVec(0, 0));
    straight.AddControlPoint(CVec(1, 1));
    std::vector<CVec> line = straight.ComputeEvenlySpaced2DPoints(50);
    ASSERT_EQ(line.size(), 50u);
    for (size_t k = 0; k < line.size(); ++k) {
        EXPECT_FLOAT_EQ(line[k].x, float(k) / 49.0f) << k;
        EXPECT_NEAR(line[k].y, line[k].x, Tolerance) << k;
    }

    // An S curve whose x runs unevenly with the parameter: every sample must
    // lie on the curve at its own x. The reference inverts x(t) by bisection.
    CBezierSpline s = SCurve(0.6f, 0.6f);
    std::vector<CVec> samples = s.ComputeEvenlySpaced2DPoints(50);
    ASSERT_EQ(samples.size(), 50u);
    for (size_t k = 1; k + 1 < samples.size(); ++k) {
        float a = float(k) / 49.0f;
        EXPECT_FLOAT_EQ(samples[k].x, a);
        float lo = 0, hi = 1;
        for (int i = 0; i < 40; ++i) {
            float mid = (lo + hi) / 2;
            (s.GetPoint(mid).x < a ? lo : hi) = mid;
        }
        // Linear reading between 50 dense curve points.
        EXPECT_NEAR(samples[k].y, s.GetPoint(lo).y, 2e-3f) << k;
    }
    EXPECT_EQ(samples.front(), CVec(0, 0));
    EXPECT_EQ(samples.back(), CVec(1, 1));
}

TEST(BezierSpline, EvenlySpacedSampleCountsAndDegenerateCurves)
{
    CBezierSpline curve = SCurve(0.2f, 0.2f);
    for (int n : {-4, 0, 1, 2}) {
        std::vector<CVec> ends = curve.ComputeEvenlySpaced2DPoints(n);
        ASSERT_EQ(ends.size(), 2u) << n;
        EXPECT_EQ(ends[0], CVec(0, 0));
        EXPECT_EQ(ends[1], CVec(1, 1));
    }
    EXPECT_EQ(curve.ComputeEvenlySpaced2DPoints(3).size(), 3u);

    EXPECT_TRUE(CBezierSpline().ComputeEvenlySpaced2DPoints(50).empty());

    // One point: a flat curve at its height, and no message per sample.
    CBezierSpline single;
    single.AddControlPoint(CVec(0.3f, 0.7f));
    testing::internal::CaptureStderr();
    std::vector<CVec> flat = single.ComputeEvenlySpaced2DPoints(50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(flat.size(), 50u);
    for (const CVec& p : flat)
        EXPECT_EQ(p.y, 0.7f);
}

TEST(BezierSpline, SamplesStayFiniteWhenXStallsOrRunsBackwards)
{
    struct SCase {
        const char* name;
        std::vector<CVec> points;
    } cases[] = {
        {"vertical step", {CVec(0, 0), CVec(0.5f, 0), CVec(0.5f, 1), CVec(1, 1)}},
        {"all at one x", {CVec(0.3f, 0), CVec(0.3f, 1), CVec(0.3f, 0.5f)}},
        {"repeated point", {CVec(0, 0), CVec(0, 0), CVec(1, 1)}},
        {"backwards", {CVec(1, 0), CVec(0, 1)}},
        {"outside the unit range", {CVec(-2, 0), CVec(3, 1)}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBezierSpline curve;
        for (const CVec& p : c.points)
            curve.AddControlPoint(p);
        std::vector<CVec> samples = curve.ComputeEvenlySpaced2DPoints(50);
        ASSERT_EQ(samples.size(), 50u);
        for (const CVec& p : samples) {
            EXPECT_TRUE(std::isfinite(p.x));
            EXPECT_TRUE(std::isfinite(p.y));
        }
    }
}

TEST(BezierSpline, IsFunctionalFollowsXAndTheValueRange)
{
    CBezierSpline rising = SCurve(0.3f, 0.3f);
    EXPECT_TRUE(rising.IsFunctional(100, -0.001f, 1.001f));
    EXPECT_TRUE(rising.IsFunctional(100, 0, 0));     // min == max: y ignored
    EXPECT_FALSE(rising.IsFunctional(100, 0, 0.5f)); // climbs above 0.5
    EXPECT_TRUE(rising.IsFunctional(0, 0, 0.5f));

    CBezierSpline back;
    back.AddControlPoint(CVec(0, 0));
    back.AddControlPoint(CVec(1, 0));
    back.AddControlPoint(CVec(0.5f, 1));
    EXPECT_FALSE(back.IsFunctional(100, 0, 0));

    CBezierSpline negative;
    negative.AddControlPoint(CVec(-0.1f, 0));
    negative.AddControlPoint(CVec(1, 1));
    EXPECT_FALSE(negative.IsFunctional(10, 0, 0));

    // Handles long enough to loop back in x.
    CBezierSpline loop;
    loop.AddControlPoint(CVec(0, 0), CVec(1, 0), Length(0.1f));
    loop.AddControlPoint(CVec(0.5f, 1), CVec(-1, 0), Length(2.0f));
    loop.AddControlPoint(CVec(1, 0), CVec(1, 0), Length(0.1f));
    EXPECT_FALSE(loop.IsFunctional(200, 0, 0));
}

TEST(BezierSpline, SaveWritesThePointListAndParseRebuildsTheCurve)
{
    CBezierSpline curve = SCurve(0.5f, 0.25f);
    EXPECT_EQ(curve.Save(), "\n\t2\n\t0 0 1 0 0.5\n\t1 1 1 0 0.25\n\n");

    CBezierSpline three;
    three.AddControlPoint(CVec(0, 0.1f), CVec(1, 1), Length(0.123456789f));
    three.AddControlPoint(CVec(0.4f, 0.9f), CVec(1, -0.2f), Length(0.2f));
    three.AddControlPoint(CVec(1, 0.000782381f), CVec(0.6f, -0.8f), Length(0.1f));

    CBezierSpline copy;
    copy.AddControlPoint(CVec(5, 5)); // replaced by Parse
    copy.Parse(three.Save());
    const std::vector<CVec>& a = three.GetSplinePoints();
    const std::vector<CVec>& b = copy.GetSplinePoints();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ExpectVec(b[i], a[i].x, a[i].y, 1e-5f);
    EXPECT_EQ(copy.Save(), three.Save());
}

TEST(BezierSpline, ParseReadsAnySpacingAndSmoothsAnAutomaticCurve)
{
    // Automatic handles run along the chords; the text keeps the tangents and
    // lengths, so the read-back curve has real handles.
    CBezierSpline automatic;
    automatic.AddControlPoint(CVec(0, 0));
    automatic.AddControlPoint(CVec(0.5f, 1));
    automatic.AddControlPoint(CVec(1, 0));
    CBezierSpline smooth;
    smooth.Parse(automatic.Save());
    ASSERT_EQ(smooth.GetSplinePoints().size(), 7u);
    // In-handle of the middle point: along its unit tangent (1, 0), by the
    // sixth of the following chord.
    ExpectVec(smooth.GetSplinePoints()[2], 0.5f - std::sqrt(1.25f) * 0.16666667f, 1.0f);
    ExpectVec(automatic.GetSplinePoints()[2], 0.3333f, 0.6666f);

    CBezierSpline spaced;
    spaced.Parse("  2\n0 0\t1 0 0.5\n\n 1 1 1 0 0.25 extra tokens } here");
    EXPECT_EQ(spaced.Save(), "\n\t2\n\t0 0 1 0 0.5\n\t1 1 1 0 0.25\n\n");
}

TEST(BezierSpline, ParseFailuresThrowAndKeepThePointsReadSoFar)
{
    struct SCase {
        const char* text;
        size_t pointsKept;
    } cases[] = {
        {"", 0},
        {"{ 2 0 0 1 0 0.5 1 1 1 0 0.25 }", 0},      // braces belong to the sampled curve
        {"2 0 0 1 0 0.5 1 1 1 0", 1},
        {"3 0 0 1 0 0.5 1 1 1 0 0.25", 2},
        {"2 0 0 1 0 x 1 1 1 0 0.25", 0},
        {"1 1e39 0 1 0 0.1", 0},                     // not a float
        {"1 0 0 1 0 -1e300", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CBezierSpline curve;
        EXPECT_THROW(curve.Parse(c.text), std::runtime_error);
        EXPECT_EQ(curve.ComputeEvenlySpaced2DPoints(2).size(), c.pointsKept ? 2u : 0u);
        if (c.pointsKept) {
            EXPECT_EQ(curve.GetSplinePoints().size(), 3 * c.pointsKept - 2);
        }
    }

    // The error names the place in the text.
    try {
        CBezierSpline curve;
        curve.Parse("1 0 1e39 1 0 0.1");
        ADD_FAILURE() << "no error";
    } catch (const QorFileError& error) {
        std::string text = error.what();
        EXPECT_EQ(text.rfind("Error parsing buffer\n", 0), 0u) << text;
        EXPECT_NE(text.find("Curve numbers must be finite"), std::string::npos) << text;
    }

    for (const char* empty : {"0", "-5 1 2 3"}) {
        CBezierSpline curve = SCurve(0.1f, 0.1f);
        curve.Parse(empty);
        EXPECT_TRUE(curve.GetSplinePoints().empty()) << empty;
    }
}

TEST(BezierSpline, CopiesAreIndependent)
{
    CBezierSpline original = SCurve(0.2f, 0.2f);
    CBezierSpline copy(original);
    CBezierSpline assigned;
    assigned = original;
    copy.AddControlPoint(CVec(2, 0));
    assigned.Parse("1 0 0 1 0 0");
    EXPECT_EQ(original.GetSplinePoints().size(), 4u);
    EXPECT_EQ(original.Save(), SCurve(0.2f, 0.2f).Save());
}

} // namespace
