// Video texture costs under a headless context on 640 x 480 files of 120
// frames: loading every frame as textures, streaming frame changes (decode,
// stretch, convert, upload) and, on a B-frame stream, a jump to a random frame.
#include "AviWriter.h"
#include "QorAnimatedTexture.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Frames in each fixture; it also scales the load rate and bounds the random jumps.
const int g_nFrames = 120;

bool MakeHeadlessContext()
{
    // Made on the first call and kept for the whole run; every benchmark checks it before touching
    // a texture.
    static CTestGLContext context(64, 64);
    return context.IsValid();
}

// The fixture of a codec, written once for the run.
std::string Fixture(EQorAviCodec codec)
{
    // Static, so each codec's file is written once, on its first request, and reused by later
    // benchmarks and arguments.
    static CTestTempDir folder;
    static std::map<EQorAviCodec, std::string> written;
    auto found = written.find(codec);
    if (found != written.end())
        return found->second;
    SQorAviLayout layout;
    layout.m_eCodec = codec;
    layout.m_nWidth = 640;
    layout.m_nHeight = 480;
    layout.m_nFrames = g_nFrames;
    const std::string path = folder / (std::string(QorAviCodecName(codec)) + ".avi");
    std::string error;
    // A failed write is only reported; the path is still remembered and returned.
    if (!QorWriteAvi(path, layout, &error))
        std::fprintf(stderr, "VideoTextureBench: %s\n", error.c_str());
    return written[codec] = path;
}

// The texture prints a line per load or frame change; the run's output stays readable.
class CQuietStdout {
public:
    CQuietStdout()
    {
        // Flushes first, so output buffered before the redirect still reaches the real standard
        // output.
        std::fflush(stdout);
        // Keeps the original descriptor so the destructor can put it back.
        m_nSaved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~CQuietStdout()
    {
        // Flushes the texture's buffered lines into /dev/null before the original standard output
        // returns.
        std::fflush(stdout);
        dup2(m_nSaved, 1);
        close(m_nSaved);
    }

private:
    int m_nSaved;
};

EQorAviCodec CodecOf(const benchmark::State& state)
{
    // Argument 0 selects Mjpeg; any other value selects Mpeg4.
    return state.range(0) == 0 ? EQorAviCodec::Mjpeg : EQorAviCodec::Mpeg4;
}

void AllFramesLoad(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const std::string path = Fixture(CodecOf(state));
    state.SetLabel(QorAviCodecName(CodecOf(state)));
    CQuietStdout quiet;
    for (auto _ : state) {
        // A new texture on each iteration, so every timed load starts empty and its destruction is
        // timed too.
        CQorAnimatedTexture texture;
        texture.LoadAviFile(path);
        glFinish();
    }
    // Each iteration loads all 120 frames; for example, 5 loads a second report 600 frames/s.
    state.counters["frames/s"] = benchmark::Counter(double(g_nFrames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(AllFramesLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void StreamingFrameChanges(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const std::string path = Fixture(CodecOf(state));
    state.SetLabel(QorAviCodecName(CodecOf(state)));
    CQuietStdout quiet;
    CQorAnimatedTexture texture;
    // Called before LoadAviFile, so the load is made for streaming and each Advance pays the
    // decode-to-upload chain.
    texture.StoreAllFrames(false);
    texture.LoadAviFile(path);
    for (auto _ : state) {
        texture.Advance();
        glFinish();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(StreamingFrameChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void StreamingRandomJump(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const std::string path = Fixture(EQorAviCodec::Mpeg4);
    state.SetLabel("mpeg4, two B-frames");
    CQuietStdout quiet;
    CQorAnimatedTexture texture;
    texture.StoreAllFrames(false);
    texture.LoadAviFile(path);
    // A fixed seed, so every run jumps through the same frame sequence.
    uint32_t seed = 1;
    for (auto _ : state) {
        // A linear congruential step; from seed 1 it gives 1015568748, which the next line turns
        // into 3967065 % 119 = frame 81.
        seed = seed * 1664525u + 1013904223u;
        // The index runs from 0 to 118.
        texture.SetFrame(int((seed >> 8) % (g_nFrames - 1)));
        glFinish();
    }
}
BENCHMARK(StreamingRandomJump)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
