// Seeded random numbers and value noise for the generators: the same seed
// gives the same numbers on every machine (no library distributions).
#ifndef QOR_DEMO_NOISE_H
#define QOR_DEMO_NOISE_H

#include <cstdint>

class CDemoRandom {
public:
    explicit CDemoRandom(uint64_t seed) : m_nState(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    double Uniform(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform integer in [0, count).
    int Below(int count);

private:
    uint64_t m_nState;
};

// Hash of integer lattice coordinates and a seed, in [0, 1).
double DemoHash(int64_t x, int64_t y, uint32_t seed);
// Smooth value noise in [-1, 1]; with period > 0 it repeats every period units.
double DemoNoise(double x, double y, uint32_t seed, int period = 0);
// Sum of octaves, each twice the frequency and gain times the amplitude; the
// period (when set) doubles with the frequency so the sum stays tileable.
double DemoFbm(double x, double y, uint32_t seed, int octaves, double gain = 0.5, int period = 0);
double DemoSmoothStep(double edge0, double edge1, double x);
double DemoClamp(double x, double low, double high);
double DemoLerp(double a, double b, double t);

#endif
