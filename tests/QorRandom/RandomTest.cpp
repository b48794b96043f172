// The random generator: repeatable seeding, bounds of the uniform draw and
// the rough shape of both distributions.
#include <QorRandom.h>
#include <QorGlobals_v3.0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

std::vector<double> Draws(CQorRandom& random, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.GetUniform(0.0, 1000.0));
    return values;
}

struct SMoments {
    double mean;
    double variance;
};

template <typename Draw>
SMoments Moments(int count, Draw draw)
{
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        double value = draw();
        sum += value;
        squares += value * value;
    }
    double mean = sum / count;
    return {mean, squares / count - mean * mean};
}

} // namespace

TEST(Random, ProcessSequenceGivesDifferentButRepeatableGenerators)
{
    CQorRandom::ResetProcessSequence();
    CQorRandom first(false);
    CQorRandom second(false);
    std::vector<double> a = Draws(first, 8);
    std::vector<double> b = Draws(second, 8);
    EXPECT_NE(a, b) << "two generators must not repeat each other";

    CQorRandom::ResetProcessSequence();
    CQorRandom again(false);
    CQorRandom againSecond(false);
    EXPECT_EQ(Draws(again, 8), a) << "a reset must repeat the run";
    EXPECT_EQ(Draws(againSecond, 8), b);
}

TEST(Random, TheTwoKindsDrawFromSeparateSequences)
{
    // Making a generator with true must not shift the seeds that generators
    // made with false receive, and the two kinds must not coincide.
    CQorRandom::ResetProcessSequence();
    CQorRandom plain(false);
    std::vector<double> expected = Draws(plain, 8);

    CQorRandom::ResetProcessSequence();
    CQorRandom owned(true);
    CQorRandom owned2(true);
    CQorRandom plainAfter(false);
    EXPECT_EQ(Draws(plainAfter, 8), expected);
    EXPECT_NE(Draws(owned, 8), expected);
    EXPECT_NE(Draws(owned, 8), Draws(owned2, 8));
}

TEST(Random, ReseedDependsOnTheSeedAlone)
{
    CQorRandom::ResetProcessSequence();
    CQorRandom a(false);
    CQorRandom b(true);
    Draws(b, 5); // a different history must not matter
    for (int seed : {0, 1, 12345, -1, std::numeric_limits<int>::min()}) {
        a.Reseed(seed);
        b.Reseed(seed);
        EXPECT_EQ(Draws(a, 16), Draws(b, 16)) << seed;
    }
    a.Reseed(1);
    b.Reseed(2);
    EXPECT_NE(Draws(a, 4), Draws(b, 4));
    // A reseed must not be undone by or leak into the process sequence.
    a.Reseed(7);
    std::vector<double> seven = Draws(a, 4);
    CQorRandom::ResetProcessSequence();
    a.Reseed(7);
    EXPECT_EQ(Draws(a, 4), seven);
}

TEST(Random, SeededSequenceIsStable)
{
    // Tree shapes derive from these values; a change here changes every tree.
    // Worked out apart from this code: splitmix64 from 12345 ^ 0xD1B54A32D192ED03
    // fills the state, then three xoshiro256** steps.
    CQorRandom random(false);
    random.Reseed(12345);
    const uint64_t expected[3] = {UINT64_C(0x9b60c1aae09d917a), UINT64_C(0x8918a4585fd4946f),
                                  UINT64_C(0xbc1fca6e4fe131be)};
    for (uint64_t value : expected)
        EXPECT_EQ(random.GetNext(), value);
}

TEST(Random, UniformStaysBetweenTheBounds)
{
    struct SCase {
        double a, b;
    };
    const SCase cases[] = {
        {0.0, 1.0},
        {5.0, 1.0},       // minimum above maximum
        {-3.0, -3.0},     // equal bounds
        {-1e308, 1e308},  // the span overflows a double
        {2.0, std::nextafter(2.0, 3.0)},
        {-10000.0, 0.0},
    };
    CQorRandom random(false);
    random.Reseed(99);
    for (const SCase& c : cases) {
        double low = std::fmin(c.a, c.b);
        double high = std::fmax(c.a, c.b);
        double seenLow = high;
        double seenHigh = low;
        for (int i = 0; i < 20000; ++i) {
            double value = random.GetUniform(c.a, c.b);
            ASSERT_GE(value, low) << c.a << " " << c.b;
            ASSERT_LE(value, high) << c.a << " " << c.b;
            seenLow = std::fmin(seenLow, value);
            seenHigh = std::fmax(seenHigh, value);
        }
        if (c.a == c.b) {
            EXPECT_EQ(seenLow, c.a);
        } else if (high - low > 1.0) {
            // Halves first: the span of the widest case overflows.
            EXPECT_GT(seenHigh / 2 - seenLow / 2, 0.99 * (high / 2 - low / 2))
                << "draws must fill the range";
        }
    }
}

TEST(Random, UniformMappingReachesBothBounds)
{
    const uint64_t top = ~UINT64_C(0);
    struct SCase {
        uint64_t bits;
        double minimum, maximum, expected;
    };
    const SCase cases[] = {
        {0, 2.0, 7.0, 2.0},
        {top, 2.0, 7.0, 7.0},
        {top, 7.0, 2.0, 2.0},     // the maximum argument, even when smaller
        {0, 7.0, 2.0, 7.0},
        {top, 0.1, 0.3, 0.3},     // exactly, with no rounding in the sum
        {UINT64_C(1) << 63, 0.0, 8.0, 4.0 * (1.0 + 1.0 / 9007199254740991.0)},
        {top, -1e308, 1e308, 1e308},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CQorRandom::MapUniform(c.bits, c.minimum, c.maximum), c.expected)
            << c.minimum << " " << c.maximum;
}

TEST(Random, NonFiniteArgumentsThrow)
{
    CQorRandom random(false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(random.GetUniform(nan, 1.0), QorBadArgumentError);
    EXPECT_THROW(random.GetUniform(0.0, inf), QorBadArgumentError);
    EXPECT_THROW(random.GetNormal(nan, 1.0), QorBadArgumentError);
    EXPECT_THROW(random.GetNormal(0.0, -inf), QorBadArgumentError);
}

TEST(Random, MomentsOfUniformAndNormal)
{
    // 200000 draws: the standard error of the uniform mean on [0, 1] is
    // 0.00065 and of the normal mean with deviation 2 is 0.0045; the
    // tolerances below are about seven standard errors.
    const int count = 200000;
    CQorRandom random(false);
    random.Reseed(2024);

    SMoments unit = Moments(count, [&] { return random.GetUniform(0.0, 1.0); });
    EXPECT_NEAR(unit.mean, 0.5, 0.005);
    EXPECT_NEAR(unit.variance, 1.0 / 12.0, 0.002);

    SMoments reversed = Moments(count, [&] { return random.GetUniform(10.0, -10.0); });
    EXPECT_NEAR(reversed.mean, 0.0, 0.1);
    EXPECT_NEAR(reversed.variance, 400.0 / 12.0, 0.7);

    SMoments normal = Moments(count, [&] { return random.GetNormal(3.0, 2.0); });
    EXPECT_NEAR(normal.mean, 3.0, 0.03);
    EXPECT_NEAR(std::sqrt(normal.variance), 2.0, 0.03);

    SMoments standard = Moments(count, [&] { return random.GetNormal(); });
    EXPECT_NEAR(standard.mean, 0.0, 0.015);
    EXPECT_NEAR(standard.variance, 1.0, 0.015);

    // About 68.3 percent within one deviation: the shape, not just two moments.
    int inside = 0;
    for (int i = 0; i < count; ++i)
        inside += std::fabs(random.GetNormal()) < 1.0 ? 1 : 0;
    EXPECT_NEAR(double(inside) / count, 0.6827, 0.007);
}
