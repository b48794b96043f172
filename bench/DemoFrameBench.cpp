// Frames per second of the demonstration's own frame (CDemoWindow::Draw and
// the buffer swap, finished on the processor) at 640 x 480 on the software
// renderer: the spring forest of the generated data set seen by the second
// camera with its path time held at 10, 30 or 50 s, level of detail in force
// or not and leaves drawn in immediate mode or through the leaf vertex arrays;
// then, at 30 s, the same frame with one part left out, to show where the
// time goes.
#include <DemoShared.h>
#include <DemoWindow.h>
#include <FrondelRT.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorResources.h>
#include <TreeInstance.h>
#include <WindowHost.h>

#include "TestGLContext.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

class CFinishingHost : public CQorWindowHost {
public:
    int ChoosePixelFormat(int) override { return 1; }
    bool CreateContext() override { return true; }
    void MakeCurrent() override {}
    void DeleteContext() override {}
    // The renderer works until the picture is done, as a real swap waits.
    void SwapBuffers() override { glFinish(); }
    void SetSwapInterval(int) override {}
    void Invalidate() override {}
    void GetWindowRect(int rect[4]) override
    {
        rect[0] = rect[1] = 0;
        rect[2] = 640;
        rect[3] = 480;
    }
    void ShowCursor(bool) override {}
    void SetTopmost() override {}
    void SetFocus() override {}
    void SetCapture(bool) override {}
    int PumpEvents() override { return 0; }
};

struct SScene {
    CTestGLContext context{640, 480};
    CFinishingHost host;
    std::unique_ptr<CDemoWindow> window;
    bool ready = false;

    SScene()
    {
        if (!context.IsValid() || chdir(QOR_DEMO_DATA_DIR "/Exe") != 0)
            return;
        QorSetResourceProvider(QorDemoResource);
        QorSetDemoTableProvider(QorDemoTable);
        window.reset(new CDemoWindow());
        SDemoOptions options;
        options.m_bMusic = false;
        options.m_bLod = true;
        options.m_nCamera = 1;
        window->ApplyOptions(options);
        window->SetHost(&host);
        window->HandleSize(640, 480);
        window->HandlePaint();
        ready = !window->m_bFrameSuppressed && !window->m_vGreenTrees.empty();
    }
};

SScene& Scene()
{
    static SScene s_Scene;
    return s_Scene;
}

void Configure(CDemoWindow& window, bool lod, bool var)
{
    QorDemoShared().m_bLodInForce = lod;
    window.m_bVar = var;
    CFrondelRT::SetUseVertexArrayRange(var);
}

void RunFrames(benchmark::State& state, CDemoWindow& window, double pathTime)
{
    // A few frames first: occlusion results arrive one test late.
    for (int i = 0; i < 3; ++i) {
        window.m_PathTimer = pathTime;
        window.HandlePaint();
    }
    timespec before;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    for (auto _ : state) {
        window.m_PathTimer = pathTime;
        window.HandlePaint();
    }
    timespec after;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    // Processor time of every thread: the renderer's threads rasterise.
    const double cpu = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    state.counters["all threads ms"] = state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) : 0.0;
    // Frames a second of wall-clock time: the renderer's own threads do most of the work.
    state.SetItemsProcessed(state.iterations());
    int drawn = 0;
    double branches = 0.0;
    double leaves = 0.0;
    for (CTreeInstance* tree : window.CurrentTrees()) {
        if (tree->m_nState != CCulledObject::Drawn)
            continue;
        ++drawn;
        int b = 0;
        int l = 0;
        if (tree->m_pTree != nullptr)
            tree->m_pTree->GetTriangleCounts(b, l);
        branches += b;
        leaves += l;
    }
    state.counters["trees drawn"] = drawn;
    state.counters["branch tris"] = branches;
    state.counters["leaf tris"] = leaves;
}

// Arguments: path time (s), level of detail in force, vertex arrays.
void BM_DemoFrame(benchmark::State& state)
{
    SScene& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no context or no data set");
        return;
    }
    Configure(*scene.window, state.range(1) != 0, state.range(2) != 0);
    RunFrames(state, *scene.window, static_cast<double>(state.range(0)));
    Configure(*scene.window, true, false);
}
BENCHMARK(BM_DemoFrame)
    ->ArgNames({"time", "lod", "var"})
    ->ArgsProduct({{10, 30, 50}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

// At 30 s as the program runs by default (level of detail off): 0 whole frame, 1 no leaves, 2 no branches,
// 3 no occlusion queries, 4 no frustum culling, 5 no trees, 6 no billboards
// or underbrush, 7 no scenery, 8 no shadow maps.
void BM_DemoFrameWithout(benchmark::State& state)
{
    SScene& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no context or no data set");
        return;
    }
    CDemoWindow& window = *scene.window;
    Configure(window, false, false);
    const int part = static_cast<int>(state.range(0));
    window.m_bLeaves = part != 1;
    window.m_bBranches = part != 2;
    window.m_bOcclusionCulling = part != 3;
    window.m_bFrustumCulling = part != 4;
    window.m_bTrees = part != 5;
    window.m_bBillboards = part != 6;
    window.m_bScenery = part != 7;
    window.m_bShadows = part != 8;
    RunFrames(state, window, 30.0);
    window.m_bLeaves = window.m_bBranches = window.m_bOcclusionCulling = window.m_bFrustumCulling =
        window.m_bTrees = window.m_bBillboards = window.m_bScenery = window.m_bShadows = true;
    Configure(window, true, false);
}
BENCHMARK(BM_DemoFrameWithout)
    ->ArgName("without")
    ->DenseRange(0, 8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

} // namespace
