// Curve texts as they come from tree files: reading any text either fails
// with an exception or gives finite samples and no NaN reading anywhere.
#include <BezierSpline.h>
#include <SplineEval.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CSplineEval eval(text);
        for (int k = -3; k <= 53; ++k) {
            float x = float(k) / 49.0f;
            // Scaled readings may pass the float range (inf), never NaN.
            if (!std::isfinite(eval.GetPoint(x)) || std::isnan(eval.Evaluate(x)) ||
                std::isnan(eval.ScaledVariance(x)))
                std::abort();
        }
        CSplineEval again(eval.Save());
    } catch (const std::exception&) {
    }
    try {
        CBezierSpline curve;
        curve.Parse(text);
        curve.ComputeEvenlySpaced2DPoints(50);
        curve.IsFunctional(64, 0, 1);
    } catch (const std::exception&) {
    }
    return 0;
}
