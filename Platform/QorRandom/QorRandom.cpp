// xoshiro256** with splitmix64 seeding and our own float conversions.
#include "QorRandom.h"

#include <QorGlobals_v3.0.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

const uint64_t FirstSequenceStart = 0x51ED2701F3A5C9B1ull;
const uint64_t SecondSequenceStart = 0x8C3F6E2D94B7A015ull;
// Keeps Reseed's states apart from the process sequences' seeds.
const uint64_t ReseedSalt = 0xD1B54A32D192ED03ull;

std::mutex g_SequenceLock;
uint64_t g_nSequence[2] = {FirstSequenceStart, SecondSequenceStart};

uint64_t SplitMix64(uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

uint64_t NextProcessSeed(int sequence)
{
    std::lock_guard<std::mutex> lock(g_SequenceLock);
    return SplitMix64(g_nSequence[sequence]);
}

void CheckFinite(double a, double b, const char* operation)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        throw QorBadArgumentError(
            FormatString("CQorRandom::%s - bounds must be finite [%g, %g]", operation, a, b));
}

} // namespace

CQorRandom::CQorRandom(bool secondSequence)
{
    SeedState(NextProcessSeed(secondSequence ? 1 : 0));
}

void CQorRandom::ResetProcessSequence()
{
    std::lock_guard<std::mutex> lock(g_SequenceLock);
    g_nSequence[0] = FirstSequenceStart;
    g_nSequence[1] = SecondSequenceStart;
}

void CQorRandom::Reseed(int seed)
{
    SeedState(uint64_t(uint32_t(seed)) ^ ReseedSalt);
}

void CQorRandom::SeedState(uint64_t seed)
{
    // The all-zero state, which never leaves zero, cannot arise: splitmix64's
    // output is a bijection of its counter, so at most one of the four
    // consecutive words is zero.
    uint64_t mix = seed;
    for (uint64_t& word : m_nState)
        word = SplitMix64(mix);
}

uint64_t CQorRandom::GetNext()
{
    uint64_t* s = m_nState;
    uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

double CQorRandom::GetUniform(double minimum, double maximum)
{
    CheckFinite(minimum, maximum, "GetUniform");
    return MapUniform(GetNext(), minimum, maximum);
}

double CQorRandom::MapUniform(uint64_t bits, double minimum, double maximum)
{
    // A division, not a product with the reciprocal, so the largest value
    // gives exactly 1.
    double u = double(bits >> 11) / 9007199254740991.0;
    if (u == 1.0)
        return maximum;
    // The weighted form cannot overflow for any finite bounds.
    double value = minimum * (1.0 - u) + maximum * u;
    return std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
}

double CQorRandom::GetNormal(double mean, double deviation)
{
    CheckFinite(mean, deviation, "GetNormal");
    // u1 in (0, 1] keeps the logarithm finite.
    double u1 = double((GetNext() >> 11) + 1) * (1.0 / 9007199254740992.0);
    double u2 = double(GetNext() >> 11) * (1.0 / 9007199254740992.0);
    double radius = std::sqrt(-2.0 * std::log(u1));
    double z = radius * std::cos(6.283185307179586476925286766559 * u2);
    return mean + deviation * z;
}
