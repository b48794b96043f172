// 3 x 3 and 4 x 4 transforms: hand-computed products, axis rotations,
// the viewing transform, inversion and text form.
#include <QorVector.h>
#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

void ExpectXyz(const CVec& actual, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

CRotTransform Rows(std::initializer_list<float> values)
{
    CRotTransform m;
    int i = 0;
    for (float value : values)
        m.m_fElements[i++] = value;
    return m;
}

// A transform with rotation, uneven scale and translation, far from identity.
CTransform General()
{
    CTransform m;
    m.Translate(3, -2, 7);
    m.Rotate(30, 'x');
    m.Rotate(-55, 'y');
    m.Rotate(120, 'z');
    m[0] *= 2.0f;
    m[5] *= 0.5f;
    m[10] *= 3.0f;
    return m;
}

} // namespace

TEST(RotTransform, ProductIsRowOrderLeftFirst)
{
    // Hand-computed: row i of A times column j of B.
    CRotTransform a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    CRotTransform b = Rows({9, 8, 7, 6, 5, 4, 3, 2, 1});
    const float ab[9] = {30, 24, 18, 84, 69, 54, 138, 114, 90};
    const float ba[9] = {90, 114, 138, 54, 69, 84, 18, 24, 30};
    CRotTransform p = a * b;
    CRotTransform q = b * a;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p.m_fElements[i], ab[i]) << i;
        EXPECT_EQ(q.m_fElements[i], ba[i]) << i;
    }
    CRotTransform identity;
    CRotTransform same = a * identity;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(same.m_fElements[i], a.m_fElements[i]);
}

TEST(RotTransform, ColumnAndRowVectorProducts)
{
    CRotTransform m = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    ExpectXyz(m * CVec(1, 0, 0), 1, 4, 7);
    // A frame's direction is (1, 0, 0) times the frame: its row 0.
    ExpectXyz(CVec(1, 0, 0) * m, 1, 2, 3);
    ExpectXyz(CVec(1, 1, 2) * m, 19, 23, 27);
    EXPECT_EQ((m * CVec(1, 1)).GetSize(), 3);
}

TEST(Transform, NewAndIdentityAndElementAccess)
{
    CTransform m;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], (i == 0 || i == 5 || i == 10 || i == 15) ? 1.0f : 0.0f) << i;
    m[13] = 4.0f;
    EXPECT_EQ(m.GetData()[13], 4.0f);
    ExpectXyz(m * CVec(1, 1, 1), 1, 5, 1);
    m.LoadIdentity();
    EXPECT_EQ(m[13], 0.0f);
    for (int bad : {-1, 16})
        EXPECT_THROW(m[bad], QorBadArgumentError) << bad;
}

TEST(Transform, RotationsAboutEachAxis)
{
    // Right-handed quarter turns carry each axis to the next.
    struct SCase {
        char axis;
        CVec in;
        CVec out;
    };
    const SCase cases[] = {
        {'z', CVec(1, 0, 0), CVec(0, 1, 0)},
        {'Z', CVec(0, 1, 0), CVec(-1, 0, 0)},
        {'x', CVec(0, 1, 0), CVec(0, 0, 1)},
        {'x', CVec(0, 0, 1), CVec(0, -1, 0)},
        {'y', CVec(0, 0, 1), CVec(1, 0, 0)},
        {'y', CVec(1, 0, 0), CVec(0, 0, -1)},
    };
    for (const SCase& c : cases) {
        CTransform m;
        m.Rotate(90, c.axis);
        SCOPED_TRACE(c.axis);
        ExpectXyz(m * c.in, c.out.x, c.out.y, c.out.z);
    }
    CTransform m;
    EXPECT_THROW(m.Rotate(10, 'w'), QorBadArgumentError);
}

TEST(Transform, CallsApplyOnTheRightLikeTheFixedPipeline)
{
    // Translate then Rotate: the point is rotated first, then moved.
    CTransform m;
    m.Translate(10, 0, 0);
    m.Rotate(90, 'z');
    ExpectXyz(m * CVec(1, 0, 0), 10, 1, 0);
    // The translation lands in elements 12 to 14.
    EXPECT_FLOAT_EQ(m[12], 10.0f);

    // The product applies the right operand first and matches the calls.
    CTransform t;
    t.Translate(10, 0, 0);
    CTransform r;
    r.Rotate(90, 'z');
    CTransform product = t * r;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], m[i], 1e-6f) << i;
    ExpectXyz((r * t) * CVec(1, 0, 0), 0, 11, 0);

    // With four components w counts: a direction (w = 0) ignores translation.
    CVec direction = m * CVec(1, 0, 0, 0);
    EXPECT_EQ(direction.GetSize(), 4);
    ExpectXyz(direction, 0, 1, 0);
    EXPECT_EQ(direction.w, 0.0f);
}

TEST(Transform, LookAtHandComputed)
{
    // Eye on -y looking at the origin with +z up: the view's x is world x,
    // its y is world z and it looks along world +y; the eye goes to the origin.
    CTransform m;
    m.Translate(5, 5, 5); // replaced, not combined
    m.LookAt(CVec(0, -10, 0), CVec(0, 0, 0), CVec(0, 0, 1));
    const float expected[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -10, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
    ExpectXyz(m * CVec(0, -10, 0), 0, 0, 0);
    ExpectXyz(m * CVec(0, 0, 1), 0, 1, -10);
    ExpectXyz(m * CVec(1, 0, 0), 1, 0, -10);

    // An oblique view: the centre lies straight ahead at its distance.
    CVec eye(-480, -7755, 1627);
    CVec centre(277, -1993, 290);
    m.LookAt(eye, centre, CVec(0, 0, 1));
    ExpectXyz(m * centre, 0, 0, -eye.Distance(centre), 0.05f);
}

TEST(Transform, LookAtDegenerateInputsStayOrthonormal)
{
    struct SCase {
        CVec eye, centre, up;
    };
    const SCase cases[] = {
        {CVec(0, 0, 10), CVec(0, 0, 0), CVec(0, 0, 1)}, // up along the view
        {CVec(1, 2, 3), CVec(1, 2, 3), CVec(0, 1, 0)},  // no view direction
        {CVec(0, 0, 0), CVec(1, 0, 0), CVec(0, 0, 0)},  // no up
    };
    for (const SCase& c : cases) {
        CTransform m;
        m.LookAt(c.eye, c.centre, c.up);
        SCOPED_TRACE(testing::Message() << c.eye << c.centre << c.up);
        for (int i = 0; i < 16; ++i)
            ASSERT_TRUE(std::isfinite(m[i])) << i;
        // The rotation part stays orthonormal: columns of unit length and
        // the eye still maps to the origin.
        for (int col = 0; col < 3; ++col) {
            CVec column(m[4 * col], m[4 * col + 1], m[4 * col + 2]);
            EXPECT_NEAR(column.Magnitude(), 1.0f, 1e-5f);
        }
        ExpectXyz(m * c.eye, 0, 0, 0, 1e-4f);
    }
}

TEST(Transform, InvertRoundTrips)
{
    CTransform cases[3];
    cases[1] = General();
    cases[2].LookAt(CVec(-480, -7755, 1627), CVec(277, -1993, 290), CVec(0, 0, 1));
    for (const CTransform& m : cases) {
        CTransform inverse = m;
        ASSERT_TRUE(inverse.Invert());
        CTransform left = inverse * m;
        CTransform right = m * inverse;
        for (int i = 0; i < 16; ++i) {
            float identity = (i % 5 == 0) ? 1.0f : 0.0f;
            // Float elements with translations in the thousands: 1e-3 absolute.
            EXPECT_NEAR(left[i], identity, 1e-3f) << i;
            EXPECT_NEAR(right[i], identity, 1e-3f) << i;
        }
        CTransform twice = inverse;
        ASSERT_TRUE(twice.Invert());
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(twice[i], m[i], 1e-3f * (1.0f + std::fabs(m[i]))) << i;
    }
}

TEST(Transform, InvertRefusesSingularAndNonFinite)
{
    CTransform flat;
    flat[10] = 0.0f; // z squashed
    CTransform zero;
    for (int i = 0; i < 16; ++i)
        zero[i] = 0.0f;
    CTransform nan;
    nan[3] = std::numeric_limits<float>::quiet_NaN();
    CTransform huge;
    huge[0] = huge[5] = huge[10] = 1e-39f; // the inverse overflows float
    for (const CTransform& m : {flat, zero, nan, huge}) {
        CTransform copy = m;
        EXPECT_FALSE(copy.Invert());
        for (int i = 0; i < 16; ++i) {
            if (std::isnan(m[i]))
                EXPECT_TRUE(std::isnan(copy[i]));
            else
                EXPECT_EQ(copy[i], m[i]) << "a refused inversion must leave the matrix";
        }
    }
}

TEST(Transform, TextFormShowsRows)
{
    CTransform m;
    m.Translate(5, 6, 7);
    std::ostringstream out;
    out << m;
    EXPECT_EQ(out.str(), "[1 0 0 5]\n[0 1 0 6]\n[0 0 1 7]\n[0 0 0 1]\n");
}
