// Table sine and cosine: index rounding and wrapping, table values, and
// angles that must not reach an integer conversion.
#include <QorVector.h>
#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Used to build reference sine and cosine values in double precision.
const double TwoPi = 6.283185307179586476925286766559;

} // namespace

// A 90 degree angle giving index 1024 means 4096 steps per turn. With that scale, 30 degrees is
// 341.33, which rounds to 341, and -30 degrees becomes 4096 - 341 = 3755. At scale 1.25, 2 gives
// 2.5, which rounds away from zero to 3, and -2.5 becomes -3, then 4093. NaN and infinite products
// must give index 0.
TEST(FastTrig, IndexRoundsToNearestAndWraps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase {
        float angle;
        double scale;
        int index;
    };
    const SCase cases[] = {
        {0.0f, QorTableStepsPerDegree, 0},
        {90.0f, QorTableStepsPerDegree, 1024},
        {-90.0f, QorTableStepsPerDegree, 3072},
        {360.0f, QorTableStepsPerDegree, 0},
        {-720.0f, QorTableStepsPerDegree, 0},
        {30.0f, QorTableStepsPerDegree, 341},   // 341.33
        {-30.0f, QorTableStepsPerDegree, 3755}, // -341 wraps
        {1.0f, QorTableStepsPerDegree, 11},     // 11.38
        {2.0f, 1.25, 3},                        // 2.5: halves away from zero
        {-2.0f, 1.25, 4093},                    // -2.5 -> -3
        {4095.6f, 1.0, 0},                      // rounds up onto the wrap
        {-0.4f, 1.0, 0},
        {3.14159265f, QorTableStepsPerRadian, 2048},
        {-1.5707963f, QorTableStepsPerRadian, 3072},
        {1e10f, 1.0, 1024}, // 1e10 = 2441406 * 4096 + 1024
        {-1e10f, 1.0, 3072},
        {1e30f, 1.0, 0}, // floats this large are multiples of 4096
        {nan, QorTableStepsPerDegree, 0},
        {inf, QorTableStepsPerDegree, 0},
        {-inf, QorTableStepsPerRadian, 0},
        {3e38f, 1e300, 0}, // the product overflows to infinity
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorFastTrigIndex(c.angle, c.scale), c.index) << c.angle << " x " << c.scale;
}

// Every index must fall in [0, 4096). The sum of squares near 1 shows both lookups return a real
// table entry rather than garbage.
TEST(FastTrig, HugeAnglesStayInTheTable)
{
    for (float angle : {1e20f, -1e20f, 3e38f, -3e38f, 123456789.0f, -987654321.0f}) {
        for (double scale : {QorTableStepsPerDegree, QorTableStepsPerRadian}) {
            int index = QorFastTrigIndex(angle, scale);
            EXPECT_GE(index, 0) << angle;
            EXPECT_LT(index, 4096) << angle;
            float s = FastSin(angle, scale);
            float c = FastCos(angle, scale);
            EXPECT_NEAR(s * s + c * c, 1.0f, 1e-5f) << angle;
        }
    }
}

TEST(FastTrig, ValuesAreTheTableEntries)
{
    // With scale 1.0 the angle is the index itself, so each value must equal sin or cos of
    // 2π·i/4096, rounded to float.
    for (int i : {0, 1, 341, 1024, 2047, 3072, 4095}) {
        EXPECT_FLOAT_EQ(FastSin(float(i), 1.0), float(std::sin(TwoPi * i / 4096))) << i;
        EXPECT_FLOAT_EQ(FastCos(float(i), 1.0), float(std::cos(TwoPi * i / 4096))) << i;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN angle maps to index 0, so sine gives 0 and cosine gives 1.
    EXPECT_EQ(FastSin(nan, QorTableStepsPerDegree), 0.0f);
    EXPECT_EQ(FastCos(nan, QorTableStepsPerDegree), 1.0f);
}

TEST(FastTrig, CloseToFullPrecisionInDegreesAndRadians)
{
    // Half a table step of error in the angle: pi / 4096 in sine or cosine.
    const double tolerance = TwoPi / 4096 / 2 + 1e-6;
    // The reference radians come from the same float degrees in double, so only table rounding
    // separates the two results. The radian path then rounds the angle to float once more before
    // lookup.
    for (float degrees = -1000.0f; degrees <= 1000.0f; degrees += 0.7f) {
        double radians = degrees * TwoPi / 360.0;
        EXPECT_NEAR(FastSin(degrees, QorTableStepsPerDegree), std::sin(radians), tolerance)
            << degrees;
        EXPECT_NEAR(FastCos(degrees, QorTableStepsPerDegree), std::cos(radians), tolerance)
            << degrees;
        EXPECT_NEAR(FastSin(float(radians), QorTableStepsPerRadian), std::sin(radians),
                    tolerance)
            << radians;
        EXPECT_NEAR(FastCos(float(radians), QorTableStepsPerRadian), std::cos(radians),
                    tolerance)
            << radians;
    }
}
