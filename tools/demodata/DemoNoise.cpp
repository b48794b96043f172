// Seeded random numbers and lattice value noise.
#include "DemoNoise.h"

#include <cmath>

// Each call adds a fixed odd constant to the state and scrambles the sum. The output depends only
// on the seed and how many calls came before.
uint64_t CDemoRandom::Next()
{
    // splitmix64
    uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double CDemoRandom::Unit()
{
    // The top 53 bits scaled by 2^-53 give a double in [0, 1), with each value exactly
    // representable.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int CDemoRandom::Below(int count)
{
    // Zero, one and negative counts all give 0, so the modulo never divides by zero.
    if (count <= 1)
        return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(count));
}

double DemoHash(int64_t x, int64_t y, uint32_t seed)
{
    // The coordinates and seed are mixed, then scrambled the same way on each call. The result
    // maps to [0, 1) like Unit does.
    uint64_t h = static_cast<uint64_t>(x) * 0x8DA6B343ull ^ static_cast<uint64_t>(y) * 0xD8163841ull ^
                 static_cast<uint64_t>(seed) * 0xCB1AB31Full;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// Reduces v into [0, period), so −1 with period 4 gives 3. A period of zero or less leaves v
// unchanged.
int64_t Wrap(int64_t v, int period)
{
    if (period <= 0)
        return v;
    int64_t r = v % period;
    return r < 0 ? r + period : r;
}

// A quintic curve that is flat at 0 and 1, so the noise has no creases at lattice lines.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

} // namespace

double DemoNoise(double x, double y, uint32_t seed, int period)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx);
    const int64_t iy = static_cast<int64_t>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    // Wrapping the corners makes lattice point period coincide with 0, so the noise repeats every
    // period units.
    const double a = DemoHash(Wrap(ix, period), Wrap(iy, period), seed);
    const double b = DemoHash(Wrap(ix + 1, period), Wrap(iy, period), seed);
    const double c = DemoHash(Wrap(ix, period), Wrap(iy + 1, period), seed);
    const double d = DemoHash(Wrap(ix + 1, period), Wrap(iy + 1, period), seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    // Blends the four corner values in [0, 1) bilinearly, then maps the result to [−1, 1).
    return (top + (bottom - top) * ty) * 2.0 - 1.0;
}

double DemoFbm(double x, double y, uint32_t seed, int octaves, double gain, int period)
{
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    double frequency = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // The period doubles with the frequency, so period 4 becomes 4, 8, 16, and every octave
        // tiles over the same span.
        const int p = period > 0 ? period << o : 0;
        // Each octave gets its own seed, offset by 101.
        sum += amplitude * DemoNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(o) * 101u, p);
        norm += amplitude;
        amplitude *= gain;
        frequency *= 2.0;
    }
    // Dividing by the sum of amplitudes keeps the result in [−1, 1]. Zero octaves gives 0.
    return norm > 0.0 ? sum / norm : 0.0;
}

double DemoSmoothStep(double edge0, double edge1, double x)
{
    const double t = DemoClamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double DemoClamp(double x, double low, double high) { return x < low ? low : (x > high ? high : x); }

double DemoLerp(double a, double b, double t) { return a + (b - a) * t; }
