// The edit control's text form from any bytes: a text either becomes a curve
// of at least two finite points, or leaves the curve as it was.
#include "BezierSplineEditControl.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBezierSplineEditControl* s_Control = [] {
        // Every refused text writes a line; sanitizer reports still show.
        std::cerr.setstate(std::ios::badbit);
        return new CBezierSplineEditControl();
    }();
    std::vector<CVec> before = s_Control->GetPolygon();
    std::string text(reinterpret_cast<const char*>(data), size);
    s_Control->SetSplineData(text);
    const std::vector<CVec>& polygon = s_Control->GetPolygon();
    if (polygon != before) {
        if (polygon.size() < 4 || (polygon.size() + 2) % 3 != 0)
            std::abort();
        for (const CVec& p : polygon)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                std::abort();
        if (s_Control->GetCurveSamples().size() != 1000)
            std::abort();
    }
    // What the control writes it reads again.
    std::string written = s_Control->GetSplineData();
    std::vector<CVec> kept = s_Control->GetPolygon();
    s_Control->SetSplineData(written);
    if (s_Control->GetPolygon().size() != kept.size())
        std::abort();
    return 0;
}
