// Gm3 loading speed (plain and compressed files of a generated grid of
// 100,000 triangles) and display-list building on the headless context.
#include "Gm3ModelLoader.h"
#include "Gm3Writer.h"
#if !defined(QOR_GM3_BENCH_NO_GL)
#include "TestGLContext.h"
#endif

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// 250 x 200 cells, two triangles a cell.
const int kColumns = 250;
const int kRows = 200;
// 2 x 250 x 200 = 100,000, kept as a double for the rate counters.
const double kTriangles = 2.0 * kColumns * kRows;

// The files are written once into a fresh mkdtemp folder. The destructor, run at program exit,
// removes both files and then the folder.
struct SBenchFiles {
    std::string m_strText;
    std::string m_strPlain;
    std::string m_strCompressed;

    SBenchFiles()
    {
        char folder[] = "/tmp/gm3benchXXXXXX";
        // None of the benchmarks can run without these files, so failure aborts.
        if (mkdtemp(folder) == nullptr)
            std::abort();
        SGm3WriterGroup grid = CGm3Writer::MakeGrid(kColumns, kRows, 0.1f);
        grid.m_vLayers.push_back(SGm3WriterLayer{"Buffer", ""});
        // The text is kept so BM_Gm3LoadBuffer parses exactly what the two files hold.
        m_strText = CGm3Writer::WriteText({grid});
        m_strPlain = std::string(folder) + "/grid.gm3";
        m_strCompressed = std::string(folder) + "/grid-z.gm3";
        if (!CGm3Writer::WriteFile(m_strPlain, m_strText) ||
            !CGm3Writer::WriteFile(m_strCompressed, CGm3Writer::Compress(m_strText)))
            std::abort();
        m_strFolder = folder;
    }
    ~SBenchFiles()
    {
        std::remove(m_strPlain.c_str());
        std::remove(m_strCompressed.c_str());
        rmdir(m_strFolder.c_str());
    }
    std::string m_strFolder;
};

const SBenchFiles& Files()
{
    // Built on the first benchmark that asks, then reused by all the others.
    static SBenchFiles s_Files;
    return s_Files;
}

void LoadFile(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        // The loader is constructed inside the loop, so its set-up and teardown are timed too.
        CGm3ModelLoader loader;
        // A nonzero result or a short triangle count means the grid was not fully read.
        if (loader.Load(path, false) != 0 || loader.GetTriangleCount() != static_cast<int>(kTriangles))
            state.SkipWithError("the generated model did not load");
        benchmark::DoNotOptimize(loader.GetTriangleCount());
    }
    // An iteration-invariant rate multiplies 100,000 by the iterations and divides by the elapsed
    // time, giving triangles per second.
    state.counters["triangles/s"] = benchmark::Counter(kTriangles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Gm3LoadPlain(benchmark::State& state) { LoadFile(state, Files().m_strPlain); }
void BM_Gm3LoadCompressed(benchmark::State& state) { LoadFile(state, Files().m_strCompressed); }

// The text already in memory: the reader alone, without file or zlib work.
void BM_Gm3LoadBuffer(benchmark::State& state)
{
    // The copy is made once, outside the timed loop.
    std::string text = Files().m_strText;
    for (auto _ : state) {
        CGm3ModelLoader loader;
        if (loader.LoadBuffer(text, false) != 0)
            state.SkipWithError("the generated model did not load");
    }
    state.counters["triangles/s"] = benchmark::Counter(kTriangles, benchmark::Counter::kIsIterationInvariantRate);
}

#if !defined(QOR_GM3_BENCH_NO_GL)
void BM_Gm3MakeDisplayList(benchmark::State& state)
{
    CTestGLContext context(256, 256);
    if (!context.IsValid()) {
        state.SkipWithError(context.GetError().c_str());
        return;
    }
    CGm3ModelLoader loader;
    if (loader.Load(Files().m_strPlain, false) != 0) {
        state.SkipWithError("the generated model did not load");
        return;
    }
    for (auto _ : state) {
        // Each list is deleted after glFinish, so lists do not pile up across iterations.
        GLuint list = loader.MakeDisplayList(Gm3RenderTextured);
        glFinish();
        glDeleteLists(list, 1);
    }
    state.counters["triangles/s"] = benchmark::Counter(kTriangles, benchmark::Counter::kIsIterationInvariantRate);
}
#endif

} // namespace

BENCHMARK(BM_Gm3LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gm3LoadCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gm3LoadBuffer)->Unit(benchmark::kMillisecond);
#if !defined(QOR_GM3_BENCH_NO_GL)
BENCHMARK(BM_Gm3MakeDisplayList)->Unit(benchmark::kMillisecond);
#endif
