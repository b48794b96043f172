// The seven built-in curves behind CSplineEval::EPreset, kept once per
// process and filled from their texts on first use; the sampled curve and
// the curve editor read them here.
#ifndef SPLINE_PRESETS_H
#define SPLINE_PRESETS_H

#include "BezierSpline.h"

class CSplinePresets {
public:
    static const int PresetCount = 7;

    // Fills the table on the first call; later calls return at once.
    static void Fill();
    // Preset curve 0 .. 6, filled if needed; other values throw
    // QorBadArgumentError.
    static const CBezierSpline& GetCurve(int preset);
};

#endif
