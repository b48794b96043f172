// Sampled-curve costs: building one from the text a tree file carries, and
// the readings a tree makes while it grows.
#include <SplineEval.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string PresetText(CSplineEval::EPreset preset)
{
    CSplineEval eval;
    eval.SetPreset(preset, 0.0f, 1.0f, 0.1f, 1);
    return eval.Save();
}

void BM_ConstructFromText(benchmark::State& state)
{
    // Two points (Droop) and three points (Round).
    std::string text = PresetText(state.range(0) == 2 ? CSplineEval::Droop : CSplineEval::Round);
    for (auto _ : state) {
        CSplineEval eval(text);
        benchmark::DoNotOptimize(eval.GetPoint(0.5f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConstructFromText)->Arg(2)->Arg(3);

void BM_Evaluate(benchmark::State& state)
{
    CSplineEval eval(PresetText(CSplineEval::Round));
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval.Evaluate(x));
        x += 0.0137f;
        if (x > 1.0f)
            x -= 1.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate);

void BM_ScaledVariance(benchmark::State& state)
{
    CSplineEval eval(PresetText(CSplineEval::Round));
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval.ScaledVariance(x));
        x += 0.0137f;
        if (x > 1.0f)
            x -= 1.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScaledVariance);

} // namespace
