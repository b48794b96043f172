// The OpenGL framework's costs under a display (run it under
// tests/support/run-under-xvfb.sh): a 4096 x 4096 capture rendered in tiles
// of a 512 x 512 window (seconds and peak resident memory), and frames a
// second of 1, 4 and 16 controls swapped through the manager's queue.
#include <benchmark/benchmark.h>

#include "GLHosts.h"
#include "GLManager.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

// A minimal OpenGL child window. Each draw clears to one fixed colour and fills one yellow
// triangle, so the timings reflect the framework and not the scene.
class CBenchHost : public CGLWnd {
public:
    BOOL Make(CWnd* parent, int x, int y, int width, int height)
    {
        // Registers the framework's window class before CreateEx names it as "OpenGLWnd".
        CGLWnd::RegisterOpenGLWindowClass();
        return CreateEx(0, "OpenGLWnd", "bench", WS_CHILD | WS_VISIBLE, x, y, width, height, parent->GetSafeHwnd(),
                        nullptr);
    }

protected:
    void vWindowDraw() override
    {
        int width = 0, height = 0;
        WindowGetSize(width, height);
        WindowSetViewport(0, 0, width, height);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Both matrices are reset to identity, so the vertices below are read directly in
        // normalized device coordinates, where -1 to 1 spans the viewport.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_TRIANGLES);
        glColor3f(1, 1, 0);
        glVertex2f(-0.8f, -0.8f);
        glVertex2f(0.8f, -0.6f);
        glVertex2f(0.0f, 0.9f);
        glEnd();
    }
};

bool HaveDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY"))
        return true;
    state.SkipWithError("no display: run under tests/support/run-under-xvfb.sh");
    return false;
}

void BM_TiledCapture4096(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    CWnd frame;
    if (!frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 520, 520, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    CBenchHost host;
    host.Make(&frame, 0, 0, 512, 512);
    for (auto _ : state) {
        // The buffer is held by a unique_ptr for arrays, so it is freed with delete[] at the end
        // of each iteration and only one capture is alive at a time.
        std::unique_ptr<unsigned char[]> image(host.WindowSaveBuffer(4096, 4096, 4, false));
        benchmark::DoNotOptimize(image.get());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the peak of the
    // whole process, read once after the three captures.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    host.DestroyWindow();
    frame.DestroyWindow();
}
BENCHMARK(BM_TiledCapture4096)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SwapQueueFrames(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    const int controls = static_cast<int>(state.range(0));
    CWnd frame;
    if (!frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 4 * 70, 4 * 70, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<std::unique_ptr<CBenchHost>> hosts;
    // The grid has four 70-pixel cells a side. Control i sits at column i % 4 and row i / 4, so i
    // = 5 lands at (70, 70), and 16 controls of 64 x 64 fill the 280 x 280 frame.
    for (int i = 0; i < controls; ++i) {
        hosts.push_back(std::make_unique<CBenchHost>());
        hosts.back()->Make(&frame, (i % 4) * 70, (i / 4) * 70, 64, 64);
    }
    CGLManager* manager = GetGLManager();
    // Swapping several windows through the queue is switched on only for the loop and switched off
    // again after it.
    manager->SetSwapMultiple(true);
    for (auto _ : state) {
        // Every control is forced to redraw before the manager swaps, so each iteration is one
        // frame of all the controls.
        for (auto& host : hosts)
            host->WindowForceUpdate(true);
        manager->Swap();
    }
    manager->SetSwapMultiple(false);
    // kIsRate divides the iteration count by the elapsed time, which gives frames per second at
    // one Swap per frame.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (auto& host : hosts)
        host->DestroyWindow();
    frame.DestroyWindow();
}
BENCHMARK(BM_SwapQueueFrames)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
