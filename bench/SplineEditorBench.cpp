// Curve editor: one drag step of an interior control point (the step is
// checked for staying a function of x, then the curve is sampled again and
// its segment points found) on curves of 5 and 50 points.
#include <benchmark/benchmark.h>

#include "BezierSplineEditControl.h"

#include <string>

namespace {

class CBenchEditControl : public CBezierSplineEditControl {
public:
    using CBezierSplineEditControl::OnLButtonDown;
    using CBezierSplineEditControl::OnMouseMove;
    using CBezierSplineEditControl::OnSize;

protected:
    void Notify(unsigned) override {}
};

// A gentle wave through count points from x = 0 to 1.
std::string Wave(int count)
{
    std::string text = "{ " + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(count - 1);
        float y = 0.5f + 0.2f * static_cast<float>((i % 2) * 2 - 1);
        text += " " + std::to_string(x) + " " + std::to_string(y) + " 1 0 " + std::to_string(0.25f / (count - 1));
    }
    return text + " }";
}

void DragStep(benchmark::State& state)
{
    int count = static_cast<int>(state.range(0));
    CBenchEditControl control;
    control.OnSize(SIZE_RESTORED, 1000, 1000);
    std::string text = Wave(count);
    control.SetSplineData(text);
    // Press on the middle control point, then move up and down by a pixel.
    const CVec& point = control.GetPolygon()[static_cast<size_t>(3 * (count / 2))];
    CPoint at(static_cast<int>(point.x * 1000.0f + 0.5f), 1000 - static_cast<int>(point.y * 1000.0f + 0.5f));
    control.OnLButtonDown(MK_LBUTTON, at);
    int direction = 1;
    for (auto _ : state) {
        at.y += direction;
        direction = -direction;
        control.OnMouseMove(MK_LBUTTON, at);
        benchmark::DoNotOptimize(control.GetCurveSamples().data());
    }
}

} // namespace

BENCHMARK(DragStep)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
