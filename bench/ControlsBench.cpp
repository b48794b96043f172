// Costs of the controls' values: the preset library's build (once a process,
// so it is timed once), the chooser's search of a material among all presets,
// the mat block, and the texture description's line.
#include "QorMaterial.h"
#include "QorTextureInfo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sstream>
#include <string>

namespace {

void BM_PresetBuild(benchmark::State& state)
{
    // The build prints its acknowledgement; keep it out of the report.
    std::fflush(stdout);
    int report = dup(1);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    for (auto _ : state) {
        CQorMaterial first;
        benchmark::DoNotOptimize(CQorMaterial::GetPresetGroupCount());
    }
    std::fflush(stdout);
    dup2(report, 1);
    close(quiet);
    close(report);
}
// Only the first construction in the process builds the library.
BENCHMARK(BM_PresetBuild)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_FindPresetGroup(benchmark::State& state)
{
    CQorMaterial builds;
    CQorMaterial wanted = CQorMaterial::GetPresetMaterial(12, 35);
    for (auto _ : state) {
        int found = -1;
        for (int g = 0; g < CQorMaterial::GetPresetGroupCount() && found < 0; ++g)
            for (int i = 0; i < CQorMaterial::GetPresetGroupSize(g) && found < 0; ++i)
                if (CQorMaterial::GetPresetMaterial(g, i) == wanted)
                    found = g;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindPresetGroup)->Unit(benchmark::kMicrosecond);

void BM_SaveBlock(benchmark::State& state)
{
    CQorMaterial builds;
    CQorMaterial material = CQorMaterial::GetPresetMaterial(2, 0);
    for (auto _ : state) {
        std::ostringstream stream;
        material.SaveFile(stream);
        benchmark::DoNotOptimize(stream.str());
    }
}
BENCHMARK(BM_SaveBlock);

void BM_TextureLineRoundTrip(benchmark::State& state)
{
    CQorTextureInfo info;
    info.SetFilename("C:\\Program Files\\Tools\\textures\\bark\\oak_bark_1024.tga");
    info.SetOptFlags(0x00410003u);
    for (auto _ : state) {
        CQorTextureInfo loaded;
        loaded.Load(info.Save());
        benchmark::DoNotOptimize(loaded.GetOptFlags());
    }
}
BENCHMARK(BM_TextureLineRoundTrip);

} // namespace
