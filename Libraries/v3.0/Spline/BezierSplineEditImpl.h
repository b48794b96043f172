// The edit control's private record and the window-free rules it shares
// between its files: the curve built from a polygon and the text form.
#ifndef BEZIER_SPLINE_EDIT_IMPL_H
#define BEZIER_SPLINE_EDIT_IMPL_H

#include "BezierSpline.h"
#include "BezierSplineEditControl.h"

#include "QorBitmapText.h"

#include <cstdint>
#include <string>
#include <vector>

struct SBezierSplineEditImpl {
    std::vector<CVec> m_vPolygon;
    std::vector<CVec> m_vSamples;
    std::vector<CVec> m_vSegmentPoints;
    int32_t m_nSelected = -1;
    CVec m_Colors[CBezierSplineEditControl::ColorCount];
    float m_fViewRange[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    bool m_bAddMode = false;
    bool m_bShowTangents = true;
    bool m_bShowVariance = true;
    float m_fMouse[2] = {0.5f, 0.5f};
    bool m_bDeleteMode = false;
    uint32_t m_nSegments = 10;
    int32_t m_nGridDivisions[2] = {10, 20};
    CBezierSplineEditControl::ESegmentRenderType m_eSegmentRenderType = CBezierSplineEditControl::SegmentsDashed;
    CQorBitmapText m_LabelText;
    std::string m_sLabel;
    float m_fVariance = 1.0f;
};

// Samples taken of the curve for drawing and hit tests.
const int kSplineEditSampleCount = 1000;

// The curve of a polygon: per control point the tangent from its handles
// (first: out-handle - point, last: point - in-handle, else point - in-handle)
// and the length of its out-handle (the last point: of its in-handle).
void QorBuildCurveFromPolygon(const std::vector<CVec>& polygon, CBezierSpline& curve);

// "{", the count, five numbers a point, "}", in the "C" locale.
std::string QorWriteSplineEditText(const std::vector<CVec>& polygon);

// Reads the text form into curve; throws on a text that cannot make a curve:
// a syntax error, fewer than 2 points, numbers or samples that are not finite.
void QorReadSplineEditText(std::string text, CBezierSpline& curve);

// Throws QorFileError unless the curve has at least 2 points and finite
// polygon entries and samples.
void QorCheckEditableCurve(const CBezierSpline& curve, const std::vector<CVec>& samples);

#endif
