// Random numbers for the curves, the tree runtime and the demo. The generator
// is xoshiro256** (256-bit state, period 2^256 - 1, passes the usual
// statistical batteries), its state filled from a 64-bit seed by splitmix64.
// Conversions are our own, so every platform draws the same values:
// - GetUniform: one 64-bit draw, its top 53 bits over 2^53 - 1, so both
//   bounds can come out; the result always lies between the two bounds,
//   whichever order they are given in.
// - GetNormal: Box-Muller on two uniforms; two draws per call, nothing kept
//   between calls.
// Seeding: a generator takes its first seed from a process-wide seed
// sequence, so two generators differ while a whole run repeats exactly.
// There are two such sequences: the constructor's argument picks the second
// one (true: generators that are reseeded by their owner or shared by the
// whole process) or the first (false: per-use generators), so making a
// generator of one kind never shifts the seeds of the other kind. Reseed
// makes the following draws a function of the seed alone.
#ifndef QOR_RANDOM_H
#define QOR_RANDOM_H

#include <cstdint>

class CQorRandom {
public:
    explicit CQorRandom(bool secondSequence);

    // A draw in [minimum, maximum], both included; the bounds may come in
    // either order. Bounds that are NaN or infinite throw QorBadArgumentError.
    double GetUniform(double minimum, double maximum);
    // A normal draw with the given mean and standard deviation; NaN or
    // infinite arguments throw QorBadArgumentError.
    double GetNormal(double mean = 0.0, double deviation = 1.0);
    // The following draws depend on the seed alone.
    void Reseed(int seed);

    // The next raw 64-bit value.
    uint64_t GetNext();

    // The conversion GetUniform applies to one raw value: its top 53 bits
    // over 2^53 - 1 give u in [0, 1]; u = 0 gives the minimum and u = 1 the
    // maximum exactly. Bounds are not checked here.
    static double MapUniform(uint64_t bits, double minimum, double maximum);

    // Restarts both process-wide seed sequences, so tests can repeat a run.
    static void ResetProcessSequence();

private:
    void SeedState(uint64_t seed);

    uint64_t m_nState[4];
};

#endif
