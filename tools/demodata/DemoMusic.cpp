// A small synthesiser: pads on a chord progression, a bass, a plucked
// melody from the key's pentatonic scale and, for some pieces, soft drums.
#include "DemoMusic.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DemoNoise.h"

using namespace DemoMusicFormat;

namespace {

const double kPi = 3.14159265358979323846;

// Equal-tempered pitch: MIDI 69 gives 440 Hz and every 12 steps doubles it, so 57 gives 220 Hz and
// 81 gives 880 Hz.
double Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Plucked string (Karplus-Strong) added into the buffer.
void Pluck(std::vector<float>& out, size_t start, double midi, double seconds, double gain, CDemoRandom& rng)
{
    // The delay line's length in samples sets the pitch; for MIDI 69 it is 44100 / 440 ≈ 100.2,
    // truncated to 100. The floor of 2 keeps the neighbour index (k + 1) % period distinct from k.
    const int period = std::max(2, static_cast<int>(kRate / Frequency(midi)));
    std::vector<double> line(period);
    // The line starts as a burst of white noise; this draws from the caller's generator, so every
    // pluck shifts the random numbers used after it.
    for (double& v : line)
        v = rng.Uniform(-1, 1);
    const size_t n = static_cast<size_t>(seconds * kRate);
    // A note that would run past the end of the buffer is cut off there.
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const size_t k = i % period;
        const double v = line[k];
        // Each sample is read before its slot is updated. Averaging it with its neighbour smooths
        // the loop on every pass, and the factor below 0.5 makes it decay, so the tone dulls and
        // fades.
        line[k] = 0.4985 * (v + line[(k + 1) % period]);
        out[start + i] += static_cast<float>(v * gain);
    }
}

// Bell: a few inharmonic partials with decay.
void Bell(std::vector<float>& out, size_t start, double midi, double seconds, double gain)
{
    const double f = Frequency(midi);
    // Each row is {frequency ratio, amplitude}.
    const double partials[4][2] = {{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.2}, {8.93, 0.1}};
    const size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2 * kPi * f * p[0] * t) * std::exp(-t * (1.5 + p[0] * 0.6));
        out[start + i] += static_cast<float>(v * gain);
    }
}

} // namespace

const std::vector<SDemoPiece>& DemoPieces()
{
    // Built once on first call. Fields follow SDemoPiece: file, seed, tempo, root, minor, style.
    static const std::vector<SDemoPiece> pieces = {
        {"cam1_all.mp3", 1, 96, 62, false, 0},    {"cam2_spring.mp3", 2, 104, 67, false, 3},
        {"cam2_winter.mp3", 3, 84, 64, true, 1},  {"cam2_night.mp3", 4, 70, 57, true, 2},
        {"cam3_spring.mp3", 5, 112, 60, false, 3}, {"cam3_winter.mp3", 6, 90, 69, false, 1},
        {"cam3_night.mp3", 7, 64, 55, true, 2},   {"free_nav.mp3", 8, 100, 65, false, 0},
    };
    return pieces;
}

std::vector<float> DemoSynthesise(const SDemoPiece& piece)
{
    const size_t total = static_cast<size_t>(kSeconds * kRate);
    std::vector<float> out(total, 0.0f);
    // The seed fixes the whole random stream of the piece, so each run produces the same samples.
    CDemoRandom rng(static_cast<uint64_t>(piece.m_nSeed) * 7919u);
    // For example, tempo 96 gives 0.625 s per beat and 2.5 s per bar.
    const double beat = 60.0 / piece.m_fTempo;
    const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = piece.m_bMinor ? minor : major;
    const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 4, 5, 3}};
    // The seed also picks the chord order; seed 1 uses {0, 3, 4, 0}.
    const int* prog = progressions[piece.m_nSeed % 4];
    const double bar = beat * 4;
    // The extra bar covers the remainder: 34 / 2.5 = 13.6 gives 13 + 1 = 14 bars. Samples past the
    // end are dropped by the loop bounds below.
    const int bars = static_cast<int>(kSeconds / bar) + 1;
    for (int b = 0; b < bars; ++b) {
        const int degree = prog[b % 4];
        // The bass sits one octave below the key, on the chord's scale step.
        const double root = piece.m_nRoot + scale[degree] - 12;
        const size_t start = static_cast<size_t>(b * bar * kRate);
        const size_t len = static_cast<size_t>(bar * kRate);
        // Pad: the triad, soft attack and release.
        for (int v = 0; v < 3; ++v) {
            // Steps 0, 2 and 4 above the degree form the triad. d can reach 9, so d % 7 wraps into
            // the scale and 12 × (d / 7) raises it an octave; degree 5 uses steps 5, 0 and 2, the
            // last two an octave up.
            const int d = degree + v * 2;
            const double note = piece.m_nRoot + scale[d % 7] + 12 * (d / 7);
            const double f = Frequency(note);
            for (size_t i = 0; i < len && start + i < total; ++i) {
                const double t = static_cast<double>(i) / kRate;
                // The pad rises over 0.6 s and falls over the last 0.4 s of the bar, so bar
                // boundaries do not click.
                const double env = std::min(1.0, t / 0.6) * std::min(1.0, (bar - t) / 0.4);
                const double tone = std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * f * 2.003 * t) +
                                    0.15 * std::sin(2 * kPi * f * 0.5 * t);
                out[start + i] += static_cast<float>(tone * env * (piece.m_nStyle == 2 ? 0.05 : 0.04));
            }
        }
        // Bass on the first and third beat.
        for (int k = 0; k < 2; ++k) {
            // Notes start on beats 0 and 2. Each lasts 1.8 beats, so it ends before the next one
            // starts.
            const size_t s = start + static_cast<size_t>(k * 2 * beat * kRate);
            const double f = Frequency(root);
            for (size_t i = 0; i < static_cast<size_t>(beat * 1.8 * kRate) && s + i < total; ++i) {
                const double t = static_cast<double>(i) / kRate;
                out[s + i] += static_cast<float>(std::sin(2 * kPi * f * t) * std::exp(-t * 1.6) * 0.16);
            }
        }
        // Melody: eighth notes from the pentatonic subset, with rests.
        const int penta[5] = {0, 1, 2, 4, 5};
        for (int e = 0; e < 8; ++e) {
            // The chance of a rest is 60% for style 2 and 35% for the other styles.
            if (rng.Unit() < (piece.m_nStyle == 2 ? 0.6 : 0.35))
                continue;
            // penta picks scale steps 0, 1, 2, 4 or 5. A 30% chance adds 7 steps, which is one
            // octave higher.
            const int d = penta[rng.Below(5)] + (rng.Unit() < 0.3 ? 7 : 0);
            const double note = piece.m_nRoot + 12 + scale[d % 7] + 12 * (d / 7);
            const size_t s = start + static_cast<size_t>(e * beat * 0.5 * kRate);
            // Style 1 uses bells; every other style uses plucked notes.
            if (piece.m_nStyle == 1)
                Bell(out, s, note, 2.5, 0.12);
            else
                Pluck(out, s, note, 1.6, piece.m_nStyle == 2 ? 0.12 : 0.18, rng);
        }
        // Soft drums for the driving pieces.
        if (piece.m_nStyle == 3)
            for (int k = 0; k < 8; ++k) {
                const size_t s = start + static_cast<size_t>(k * beat * 0.5 * kRate);
                // The kick falls on eighths 0 and 4; the other eighths get short decaying noise
                // ticks.
                const bool kick = k % 4 == 0;
                for (size_t i = 0; i < static_cast<size_t>(0.25 * kRate) && s + i < total; ++i) {
                    const double t = static_cast<double>(i) / kRate;
                    // The kick's frequency falls from 140 Hz towards 60 Hz over the first tenths
                    // of a second.
                    const double v = kick ? std::sin(2 * kPi * (60 + 80 * std::exp(-t * 30)) * t) * std::exp(-t * 12) * 0.3
                                          : rng.Uniform(-1, 1) * std::exp(-t * 40) * 0.05;
                    out[s + i] += static_cast<float>(v);
                }
            }
    }
    // Fade in and out, then level to a common peak.
    float peak = 1e-6f;
    // The piece fades in over 1.5 s and out over the last 3 s.
    for (size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 1.5) * std::min(1.0, (kSeconds - t) / 3.0);
        out[i] = static_cast<float>(out[i] * env);
        peak = std::max(peak, std::fabs(out[i]));
    }
    // Scales the buffer so the loudest sample is 0.8. The 1e-6 floor on peak avoids dividing by
    // zero when the buffer is silent.
    for (float& v : out)
        v = v / peak * 0.8f;
    return out;
}

std::string DemoEncodeMp3(const std::vector<float>& samples)
{
    lame_global_flags* gf = lame_init();
    if (gf == nullptr)
        throw std::runtime_error("the MP3 encoder could not start");
    // The output is mono, 44100 Hz, constant 96 kbps. No VBR or ID3 tag is written, so the bytes
    // are MP3 frames only.
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 96);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    // The settings must be accepted before any encoding. The handle is closed on every error path.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("the MP3 encoder refused its settings");
    }
    std::string out;
    const int chunk = 8192;
    // Sized for the worst case of an 8192-sample chunk: 8192 × 1.25 + 7200 = 17440 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk * 1.25 + 7200));
    std::vector<float> scaled(chunk);
    for (size_t at = 0; at < samples.size(); at += chunk) {
        // The last chunk is shorter: 34 s gives 1,499,400 samples, which is 183 full chunks plus
        // 264 samples.
        const int n = static_cast<int>(std::min<size_t>(chunk, samples.size() - at));
        // The float interface takes samples in [-1, 1].
        const int bytes = lame_encode_buffer_ieee_float(gf, samples.data() + at, nullptr, n, buffer.data(),
                                                        static_cast<int>(buffer.size()));
        if (bytes < 0) {
            lame_close(gf);
            throw std::runtime_error("the MP3 encoder failed");
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(bytes));
    }
    // Writes out the frames the encoder still holds. This must happen before lame_close.
    const int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    lame_close(gf);
    if (tail < 0)
        throw std::runtime_error("the MP3 encoder failed");
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(tail));
    return out;
}
