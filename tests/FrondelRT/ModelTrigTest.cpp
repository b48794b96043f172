// The tree generation's inline sine and cosine lookups and frame product
// against the vector library's: the same index for every kind of angle, the
// same table values, the same products bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <QorGlobals_v3.0.h>

#include "QorRandom.h"
#include "TreeMath.h"
#include "TreeTrig.h"

namespace {

TEST(TreeTrig, IndexMatchesTheLibraryOnHardAngles)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float angles[] = {
        0.0f, -0.0f, 1e-45f, -1e-45f, 1e-38f,
        // Steps of exactly half an entry, both signs, near and far from zero.
        360.0f / 8192.0f, -360.0f / 8192.0f, 3.0f * 360.0f / 8192.0f, -3.0f * 360.0f / 8192.0f,
        4095.5f * 360.0f / 4096.0f, 45.0f, -45.0f, 60.0f, 90.0f, 180.0f, -180.0f, 270.0f, 359.99f,
        360.0f, -360.0f, 720.5f, 1e6f, -1e6f, 123456.789f,
        // Past 2^52 steps the value is an integer; past 2^62 the general path.
        1e15f, -1e15f, 3e17f, 4e17f, 1e18f, -1e18f, 1e30f, -1e30f, 3.4e38f, -3.4e38f,
        inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    const double scales[] = {QorTableStepsPerDegree, QorTableStepsPerRadian, 1.0, 0.5, 1e10};
    for (double scale : scales)
        for (float angle : angles)
            EXPECT_EQ(QorTreeTrigIndex(angle, scale), QorFastTrigIndex(angle, scale))
                << angle << " at " << scale;
}

TEST(TreeTrig, IndexMatchesTheLibraryOnEveryHalfStep)
{
    // Every half step of the degree table over several turns each way, then
    // random angles of every size.
    for (int half = -3 * 8192; half <= 3 * 8192; ++half) {
        const float angle = float(half * (360.0 / 8192.0));
        ASSERT_EQ(QorTreeTrigIndex(angle, QorTableStepsPerDegree),
                  QorFastTrigIndex(angle, QorTableStepsPerDegree))
            << angle;
    }
    CQorRandom random(false);
    random.Reseed(9);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = uint32_t(random.GetNext());
        float angle;
        std::memcpy(&angle, &bits, sizeof angle);
        ASSERT_EQ(QorTreeTrigIndex(angle, QorTableStepsPerDegree),
                  QorFastTrigIndex(angle, QorTableStepsPerDegree))
            << angle;
    }
}

TEST(TreeTrig, TablesAreTheLibrarys)
{
    for (float angle : {0.0f, 1.0f, 29.9f, 60.0f, -75.25f, 181.0f, 1000.0f}) {
        float sine, cosine;
        QorTreeSinCos(angle, QorTableStepsPerDegree, sine, cosine);
        EXPECT_EQ(sine, FastSin(angle, QorTableStepsPerDegree)) << angle;
        EXPECT_EQ(cosine, FastCos(angle, QorTableStepsPerDegree)) << angle;
        EXPECT_EQ(QorTreeSin(angle, QorTableStepsPerRadian), FastSin(angle, QorTableStepsPerRadian));
        EXPECT_EQ(QorTreeCos(angle, QorTableStepsPerRadian), FastCos(angle, QorTableStepsPerRadian));
    }
    const STreeTrigTables& tables = QorTreeTrigTables();
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(tables.Sine(i), FastSin(float(i), 1.0)) << i;
        ASSERT_EQ(tables.Cosine(i), FastCos(float(i), 1.0)) << i;
    }
}

TEST(TreeFrames, ProductMatchesTheLibrary)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-45f, 3e38f, -3e38f, inf, -inf,
                             std::numeric_limits<float>::quiet_NaN(), 0.1f, 1.0f / 3.0f};
    CQorRandom random(false);
    random.Reseed(4);
    auto pick = [&](int round) {
        CRotTransform m;
        for (float& e : m.m_fElements) {
            // Mostly rotation-sized values, with the special ones mixed in.
            const uint64_t draw = random.GetNext();
            e = (round % 4 == 0 && draw % 3 == 0) ? special[draw % 12] : float(random.GetUniform(-1.0, 1.0));
        }
        return m;
    };
    for (int round = 0; round < 4000; ++round) {
        const CRotTransform a = pick(round), b = pick(round);
        const CRotTransform library = a * b;
        CRotTransform inlined;
        QorFrameProduct(a, b, inlined);
        ASSERT_EQ(std::memcmp(library.m_fElements, inlined.m_fElements, sizeof library.m_fElements), 0)
            << "round " << round;
    }
}

} // namespace
