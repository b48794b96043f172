// Screenshots a second: SaveScreenshot reading a 640 x 480 and a 1280 x 960
// frame back from the headless software context and writing it as a Targa
// file (the movie mode's frame), and the Targa writer alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "QorOpenGLExtensions.h"
#include "SaveScreenshot.h"
#include "ScreenshotWriters.h"
#include "TestGLContext.h"

namespace {

// Builds a path under TMPDIR, or under /tmp when TMPDIR is unset, with the process id in the name
// so runs at the same time use different files.
std::string FramePath()
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/qor-bench-frame-" + std::to_string(getpid()) + ".tga";
}

void BM_SaveScreenshot(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // The context is sized to the frame from the two arguments, width first and then height.
    CTestGLContext context(width, height);
    if (!context.IsValid()) {
        state.SkipWithError(context.GetError().c_str());
        return;
    }
    // The frame is cleared once before the loop, so each iteration reads back the same unchanged
    // pixels.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string path = FramePath();
    for (auto _ : state) {
        // Any nonzero result ends the run as an error; the file is still removed afterwards.
        if (SaveScreenshot(0, 0, width, height, path.c_str(), 1) != 0) {
            state.SkipWithError("SaveScreenshot failed");
            break;
        }
    }
    std::remove(path.c_str());
    // kIsRate turns the iteration count into screenshots a second over the real time measured.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveScreenshot)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteTarga(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // Three bytes per pixel, each set to 128: 640 x 480 gives 921,600 bytes and 1280 x 960 gives
    // 3,686,400.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 128);
    const std::string path = FramePath();
    // Only the writer is timed here; no OpenGL context or readback is involved.
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTargaScreenshot(path.c_str(), width, height, pixels.data()));
    std::remove(path.c_str());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteTarga)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
