// Vectors: sizes through arithmetic, lengths, products, angles and text form.
#include <QorVector.h>
#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <type_traits>

static_assert(std::is_trivially_copyable<CVec>::value, "CVec must copy bitwise");

namespace {

const float Pi = 3.14159265f;

void ExpectVec(const CVec& actual, const CVec& expected, float tolerance = 1e-6f)
{
    EXPECT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

} // namespace

TEST(Vec, ConstructorsSetSizeAndZeroTheRest)
{
    struct SCase {
        CVec vec;
        int size;
        float components[5];
    };
    const SCase cases[] = {
        {CVec(), 0, {0, 0, 0, 0, 0}},
        {CVec(0), 0, {0, 0, 0, 0, 0}},
        {CVec(1, 2), 2, {1, 2, 0, 0, 0}},
        {CVec(1, 2, 3), 3, {1, 2, 3, 0, 0}},
        {CVec(1, 2, 3, 4), 4, {1, 2, 3, 4, 0}},
        {CVec(1, 2, 3, 4, 5), 5, {1, 2, 3, 4, 5}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.vec.GetSize(), c.size);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.vec[i], c.components[i]) << "size " << c.size << " component " << i;
    }
    // The floats lie first and in order, so the address can go to OpenGL.
    CVec vec(1, 2, 3, 4, 5);
    const float* data = &vec.x;
    EXPECT_EQ(data[3], 4.0f);
    EXPECT_EQ(data[4], 5.0f);
}

TEST(Vec, ArithmeticTakesTheLargerSize)
{
    ExpectVec(CVec(1, 2) + CVec(10, 20, 30), CVec(11, 22, 30));
    ExpectVec(CVec(1, 2, 3, 4, 5) - CVec(1, 1), CVec(0, 1, 3, 4, 5));
    ExpectVec(CVec(1, -2, 3) * 2.0f, CVec(2, -4, 6));
    ExpectVec(0.5f * CVec(2, 4), CVec(1, 2));
    ExpectVec(CVec(2, 4, 6, 8) / 2.0f, CVec(1, 2, 3, 4));
    ExpectVec(-CVec(1, -2), CVec(-1, 2));

    CVec sum(1, 1);
    sum += CVec(1, 2, 3);
    ExpectVec(sum, CVec(2, 3, 3));
    sum -= CVec(2, 3, 3, 1);
    ExpectVec(sum, CVec(0, 0, 0, -1));
    sum *= 3.0f;
    sum /= -1.0f;
    ExpectVec(sum, CVec(0, 0, 0, 3));
}

TEST(Vec, IndexAndSizeOutOfRangeThrow)
{
    CVec vec(1, 2, 3);
    vec[4] = 7.0f;
    EXPECT_EQ(vec.v, 7.0f);
    EXPECT_EQ(vec.GetSize(), 3) << "writing a component must not change the size";
    for (int bad : {-1, 5, 1000}) {
        EXPECT_THROW(vec[bad], QorBadArgumentError) << bad;
        const CVec& constant = vec;
        EXPECT_THROW(constant[bad], QorBadArgumentError) << bad;
    }
    for (int bad : {-1, 6})
        EXPECT_THROW(vec.SetSize(bad), QorBadArgumentError) << bad;

    CVec shrunk(1, 2, 3, 4, 5);
    shrunk.SetSize(2);
    ExpectVec(shrunk, CVec(1, 2));
    shrunk.SetSize(4);
    ExpectVec(shrunk, CVec(1, 2, 0, 0));
}

TEST(Vec, EqualityComparesSizeAndComponents)
{
    // Materials start from three-component (-1, -1, -1) and must differ from
    // any four-component colour, even one with the same first three.
    EXPECT_NE(CVec(-1, -1, -1), CVec(-1, -1, -1, 0));
    EXPECT_NE(CVec(0.2f, 0.2f, 0.2f, 1), CVec(0.2f, 0.2f, 0.2f, 0.9f));
    EXPECT_EQ(CVec(0.2f, 0.2f, 0.2f, 1), CVec(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(CVec(), CVec(0));
}

TEST(Vec, LengthsAndNormalize)
{
    EXPECT_FLOAT_EQ(CVec(3, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(CVec(1, 2, 2, 4, 0).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(CVec(1, 1, 1).Distance(CVec(4, 5, 1)), 5.0f);
    // Large components must not overflow to infinity on the way.
    EXPECT_FLOAT_EQ(CVec(3e30f, 4e30f).Magnitude(), 5e30f);

    CVec unit(0, 3, 4);
    unit.Normalize();
    ExpectVec(unit, CVec(0, 0.6f, 0.8f));
    CVec zero(0, 0, 0);
    zero.Normalize();
    ExpectVec(zero, CVec(0, 0, 0));
    // Components near the float limit have a length beyond it; the direction
    // must still come out as a unit vector, not as zero.
    CVec huge(3e38f, -3e38f, 0);
    huge.Normalize();
    ExpectVec(huge, CVec(0.70710677f, -0.70710677f, 0));

    // Callers fill a default vector through x, y, z; its length still counts them.
    CVec filled;
    filled.x = 3;
    filled.z = 4;
    EXPECT_FLOAT_EQ(filled.Magnitude(), 5.0f);
}

TEST(Vec, DotCrossAndAngle)
{
    EXPECT_FLOAT_EQ(CVec(1, 2, 3).Dot(CVec(4, -5, 6)), 12.0f);
    // w and v stay out of the dot product.
    EXPECT_FLOAT_EQ(CVec(1, 0, 0, 9, 9).Dot(CVec(1, 0, 0, 9, 9)), 1.0f);
    ExpectVec(CVec(1, 0, 0).Cross(CVec(0, 1, 0)), CVec(0, 0, 1));
    ExpectVec(CVec(1, 2, 3).Cross(CVec(4, 5, 6)), CVec(-3, 6, -3));

    struct SCase {
        CVec a, b;
        float angle;
    };
    const SCase cases[] = {
        {CVec(1, 0, 0), CVec(0, 2, 0), Pi / 2},
        {CVec(1, 0, 0), CVec(-3, 0, 0), Pi},
        {CVec(1, 1, 0), CVec(1, 0, 0), Pi / 4},
        // Rounding may push the cosine past 1; the angle must stay a number.
        {CVec(0.1f, 0.7f, 0.3f), CVec(0.1f, 0.7f, 0.3f) * 3.0f, 0.0f},
        {CVec(0, 0, 0), CVec(1, 0, 0), 0.0f},
    };
    for (const SCase& c : cases) {
        float angle = c.a.AngleBetween(c.b);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.angle, 1e-3f) << c.a << " " << c.b;
    }
}

TEST(Vec, TextForm)
{
    struct SCase {
        CVec vec;
        const char* text;
    };
    const SCase cases[] = {
        {CVec(0), "()"},
        {CVec(1, -2.5f), "(1, -2.5)"},
        {CVec(1, 2, 3, 4, 5), "(1, 2, 3, 4, 5)"},
    };
    for (const SCase& c : cases) {
        std::ostringstream out;
        out << c.vec;
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST(Vec3, DifferenceAndConversion)
{
    CVec3 d = CVec3(5, 7, 9) - CVec3(1, 2, 3);
    EXPECT_EQ(d.x, 4.0f);
    EXPECT_EQ(d.y, 5.0f);
    EXPECT_EQ(d.z, 6.0f);
    ExpectVec(d.ToVec(), CVec(4, 5, 6));
    ExpectVec(CVec3().ToVec(), CVec(0, 0, 0));
}
