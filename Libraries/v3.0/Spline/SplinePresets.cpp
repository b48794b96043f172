// Preset curve texts and the process-wide table built from them.
#include "SplinePresets.h"

#include <QorGlobals_v3.0.h>
#include <string>

namespace {

// Brace-framed point lists: count, then x, y, tangent x, tangent y and handle
// length per point. Kept byte for byte as the curves were made.
const char* const PresetTexts[CSplinePresets::PresetCount] = {
    "{  2 0 1 0.714831 -0.699297 0.079604 1 0.000782381 0.699609 -0.714526 0.107006 }",
    "{  2 0 0  0.707  0.707 0.079604 1 1  0.707 0.707 0.107006 }",
    "{ 3 0 0.000894337 0.178113 0.98401 0.2351 0.198522 0.996268 0.999773 -0.0212987 0.145584 "
    "1 0.000782381 0.560815 -0.827941 0.318499 }",
    "{ 2 0 0.5 1 0 0.08325 1 0.5 1 0 0.08335 }",
    "{ 3 0 0.00138887 0.337009 0.941501 0.132767 0.493215 0.998903 1 0.00102074 0.23702 1 "
    "-6.24607e-008 0.307222 -0.951638 0.126974 }",
    "{ 2 0 0.5 0.890265 -0.455443 0.139823 1 0 0.889822 -0.456309 0.12335 }",
    "{ 2 0 0.5 0.89466 0.446747 0.113537 1 1 0.894176 0.447715 0.109943 }",
};

struct SPresetTable {
    CBezierSpline curves[CSplinePresets::PresetCount];
    bool filled = false;
};

// Built on first use, so callers running during static start-up find it ready.
SPresetTable& Table()
{
    static SPresetTable table;
    return table;
}

// The point list between the braces is the curve's own text form.
CBezierSpline ReadPreset(const char* presetText)
{
    std::string text = presetText;
    size_t open = text.find('{');
    size_t close = text.rfind('}');
    CBezierSpline curve;
    curve.Parse(text.substr(open + 1, close - open - 1));
    return curve;
}

} // namespace

void CSplinePresets::Fill()
{
    SPresetTable& table = Table();
    if (table.filled)
        return;
    for (int k = 0; k < PresetCount; ++k)
        table.curves[k] = ReadPreset(PresetTexts[k]);
    table.filled = true;
}

const CBezierSpline& CSplinePresets::GetCurve(int preset)
{
    if (preset < 0 || preset >= PresetCount)
        throw QorBadArgumentError(FormatString("Unknown spline preset [%d]", preset));
    Fill();
    return Table().curves[preset];
}
