// The edit control's state and public operations: modes, segments, colours,
// presets, and the curve exchanged as text, as a curve or from an evaluator.
#include "BezierSplineEditImpl.h"

#include "SplineEval.h"
#include "SplinePresets.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>

namespace {

// One default per EColors slot, in the enum's declaration order; the constructor copies them into
// the impl.
const CVec kDefaultColors[CBezierSplineEditControl::ColorCount] = {
    CVec(0.0f, 1.0f, 0.3f, 1.0f),  CVec(0.8f, 0.1f, 0.1f, 1.0f), CVec(0.0f, 0.9f, 0.0f, 1.0f),
    CVec(1.0f, 1.0f, 0.0f, 1.0f),  CVec(0.0f, 0.0f, 0.9f, 1.0f), CVec(1.0f, 1.0f, 0.0f, 1.0f),
    CVec(0.7f, 0.7f, 0.7f, 1.0f),  CVec(0.0f, 0.0f, 0.8f, 1.0f), CVec(0.0f, 0.6f, 0.8f, 1.0f),
    CVec(0.1f, 0.1f, 0.1f, 1.0f),  CVec(0.3f, 0.3f, 0.3f, 1.0f), CVec(0.6f, 0.6f, 0.6f, 1.0f)};

void ReportReadError(const char* what)
{
    std::cerr << "Error = " << what << std::endl;
}

} // namespace

BEGIN_MESSAGE_MAP(CBezierSplineEditControl, CQorOpenGLWnd)
END_MESSAGE_MAP()

CBezierSplineEditControl::CBezierSplineEditControl() : m_pImpl(new SBezierSplineEditImpl)
{
    for (int i = 0; i < ColorCount; ++i)
        m_pImpl->m_Colors[i] = kDefaultColors[i];
    SetTrackMouse(true);
    // The starting curve has five points at x = 0, 0.25, 0.5, 0.75 and 1, all at y 0.5: a flat
    // line at half height whose polygon has 3·5 − 2 = 13 entries.
    CBezierSpline initial;
    initial.SetDimension(2);
    for (int i = 0; i < 5; ++i)
        initial.AddControlPoint(CVec(0.25f * static_cast<float>(i), 0.5f));
    m_pImpl->m_vPolygon = initial.GetSplinePoints();
    // Samples must be in place before CalcSegmentPoints, which picks its points from them.
    m_pImpl->m_vSamples = initial.ComputeEvenlySpaced2DPoints(kSplineEditSampleCount);
    CalcSegmentPoints();
    SetSharedContext(false);
}

CBezierSplineEditControl::~CBezierSplineEditControl()
{
    delete m_pImpl;
}

void CBezierSplineEditControl::Notify(unsigned code)
{
    SetCode(code);
    PostUpdate();
}

void CBezierSplineEditControl::RequestRedraw()
{
    WindowForceUpdate(false);
}

bool CBezierSplineEditControl::ShowTangents(bool show, bool toggle)
{
    // With toggle set, the flag flips and show is ignored. The new state is returned either way,
    // and a redraw is asked for only when the state changes. ShowVariance below follows the same
    // rule.
    bool next = toggle ? !m_pImpl->m_bShowTangents : show;
    if (next == m_pImpl->m_bShowTangents)
        return next;
    m_pImpl->m_bShowTangents = next;
    RequestRedraw();
    return next;
}

bool CBezierSplineEditControl::ShowVariance(bool show, bool toggle)
{
    bool next = toggle ? !m_pImpl->m_bShowVariance : show;
    if (next == m_pImpl->m_bShowVariance)
        return next;
    m_pImpl->m_bShowVariance = next;
    RequestRedraw();
    return next;
}

void CBezierSplineEditControl::AddControlPoint()
{
    // Each call flips add mode. Add and delete mode exclude each other: switching add on while
    // delete is on clears delete and sends code 1. Switching add off sends nothing.
    m_pImpl->m_bAddMode = !m_pImpl->m_bAddMode;
    if (m_pImpl->m_bAddMode && m_pImpl->m_bDeleteMode) {
        m_pImpl->m_bDeleteMode = false;
        Notify(1);
    }
}

void CBezierSplineEditControl::DeleteControlPoint()
{
    // This mirrors AddControlPoint: turning delete on over add mode clears add and sends code 2.
    m_pImpl->m_bDeleteMode = !m_pImpl->m_bDeleteMode;
    if (m_pImpl->m_bAddMode && m_pImpl->m_bDeleteMode) {
        m_pImpl->m_bAddMode = false;
        Notify(2);
    }
}

void CBezierSplineEditControl::SetSegments(unsigned segments)
{
    // Segment points are recomputed at once, but a redraw is asked for only with a window, so this
    // works without a display. Zero segments leave no segment points.
    m_pImpl->m_nSegments = segments;
    CalcSegmentPoints();
    if (GetSafeHwnd())
        RequestRedraw();
}

void CBezierSplineEditControl::SetSegmentRenderType(ESegmentRenderType type)
{
    m_pImpl->m_eSegmentRenderType = type;
}

CBezierSplineEditControl::ESegmentRenderType CBezierSplineEditControl::GetSegmentRenderType()
{
    return m_pImpl->m_eSegmentRenderType;
}

void CBezierSplineEditControl::AdvanceSegmentRenderType()
{
    // Cycles Dashed, then Hidden, then Strokes, then back to Dashed. Any other stored value goes
    // to Dashed.
    switch (m_pImpl->m_eSegmentRenderType) {
    case SegmentsDashed:
        m_pImpl->m_eSegmentRenderType = SegmentsHidden;
        break;
    case SegmentsHidden:
        m_pImpl->m_eSegmentRenderType = SegmentsStrokes;
        break;
    default:
        m_pImpl->m_eSegmentRenderType = SegmentsDashed;
        break;
    }
    RequestRedraw();
}

void CBezierSplineEditControl::DontRenderSegments()
{
    // Unlike AdvanceSegmentRenderType, this does not ask for a redraw.
    m_pImpl->m_eSegmentRenderType = SegmentsHidden;
}

std::string CBezierSplineEditControl::GetSplineData()
{
    return QorWriteSplineEditText(m_pImpl->m_vPolygon);
}

void CBezierSplineEditControl::TakeCurve(const CBezierSpline& curve)
{
    // The order matters: polygon first, then samples, then segment points, since CalcSegmentPoints
    // reads the samples.
    m_pImpl->m_vPolygon = curve.GetSplinePoints();
    m_pImpl->m_vSamples = curve.ComputeEvenlySpaced2DPoints(kSplineEditSampleCount);
    // The old selection may lie past the new polygon.
    m_pImpl->m_nSelected = -1;
    CalcSegmentPoints();
}

void CBezierSplineEditControl::SetSplineData(std::string& text)
{
    // The text is read into a local curve, so an exception leaves the shown polygon, samples and
    // selection untouched. The redraw below runs on success and on failure.
    try {
        CBezierSpline curve;
        QorReadSplineEditText(text, curve);
        TakeCurve(curve);
    } catch (const std::exception& error) {
        ReportReadError(error.what());
    }
    RequestRedraw();
}

void CBezierSplineEditControl::SetSplineEval(CSplineEval& eval)
{
    // The profile is parsed and checked on a local curve, so a failure thrown by any step leaves
    // the control as it was. Unlike SetSplineData, no redraw is requested.
    try {
        CBezierSpline curve;
        curve.Parse(eval.GetSplineProfile());
        QorCheckEditableCurve(curve, curve.ComputeEvenlySpaced2DPoints(kSplineEditSampleCount));
        TakeCurve(curve);
    } catch (const std::exception& error) {
        ReportReadError(error.what());
    }
}

void CBezierSplineEditControl::SetPreset(int preset)
{
    // Out-of-range preset numbers are ignored, with no redraw.
    if (preset < 0 || preset >= CSplinePresets::PresetCount)
        return;
    TakeCurve(CSplinePresets::GetCurve(preset));
    RequestRedraw();
}

void CBezierSplineEditControl::SetColor(EColors slot, CVec color)
{
    if (slot < 0 || slot >= ColorCount)
        return;
    m_pImpl->m_Colors[slot] = color;
}

CBezierSpline* CBezierSplineEditControl::GetSpline()
{
    // Each call builds a fresh curve from the current polygon; the caller must delete it.
    CBezierSpline* curve = new CBezierSpline();
    QorBuildCurveFromPolygon(m_pImpl->m_vPolygon, *curve);
    return curve;
}

void CBezierSplineEditControl::SetVar(float variance)
{
    m_pImpl->m_fVariance = variance;
    if (GetSafeHwnd())
        RequestRedraw();
}

void CBezierSplineEditControl::SetGridSpacing(int x, int y)
{
    // Grid lines per unit along x and along y. No check is made here; GridLines draws nothing for
    // a count of zero or less.
    m_pImpl->m_nGridDivisions[0] = x;
    m_pImpl->m_nGridDivisions[1] = y;
}

void CBezierSplineEditControl::GetMousePos(float& x, float& y)
{
    x = m_pImpl->m_fMouse[0];
    y = m_pImpl->m_fMouse[1];
}

void CBezierSplineEditControl::UpdateMousePosition(std::string label)
{
    m_pImpl->m_sLabel = std::move(label);
    RequestRedraw();
}

void CBezierSplineEditControl::CalcSegmentPoints()
{
    std::vector<CVec>& points = m_pImpl->m_vSegmentPoints;
    const std::vector<CVec>& samples = m_pImpl->m_vSamples;
    points.clear();
    if (samples.empty())
        return;
    // For each segment i, the target is x = i / n, and the sample whose x lies nearest is taken,
    // the first one on ties because the test is strict. For n = 4, the targets are 0, 0.25, 0.5
    // and 0.75, so x = 1 gets no point.
    for (uint32_t i = 0; i < m_pImpl->m_nSegments; ++i) {
        float target = static_cast<float>(i) / static_cast<float>(m_pImpl->m_nSegments);
        size_t nearest = 0;
        float best = std::numeric_limits<float>::infinity();
        for (size_t k = 0; k < samples.size(); ++k) {
            float distance = std::fabs(samples[k].x - target);
            if (distance < best) {
                best = distance;
                nearest = k;
            }
        }
        points.push_back(samples[nearest]);
    }
}

bool CBezierSplineEditControl::AcceptEdit()
{
    CBezierSpline curve;
    QorBuildCurveFromPolygon(m_pImpl->m_vPolygon, curve);
    // When the rebuilt curve fails IsFunctional, the samples and segment points keep their old
    // values. The polygon itself is not restored here.
    if (!curve.IsFunctional(kSplineEditSampleCount, 0.0f, 0.0f))
        return false;
    m_pImpl->m_vSamples = curve.ComputeEvenlySpaced2DPoints(kSplineEditSampleCount);
    CalcSegmentPoints();
    return true;
}

const std::vector<CVec>& CBezierSplineEditControl::GetPolygon() const { return m_pImpl->m_vPolygon; }
const std::vector<CVec>& CBezierSplineEditControl::GetCurveSamples() const { return m_pImpl->m_vSamples; }
const std::vector<CVec>& CBezierSplineEditControl::GetSegmentPoints() const { return m_pImpl->m_vSegmentPoints; }
int CBezierSplineEditControl::GetSelected() const { return m_pImpl->m_nSelected; }
bool CBezierSplineEditControl::IsAddMode() const { return m_pImpl->m_bAddMode; }
bool CBezierSplineEditControl::IsDeleteMode() const { return m_pImpl->m_bDeleteMode; }
bool CBezierSplineEditControl::AreTangentsShown() const { return m_pImpl->m_bShowTangents; }
bool CBezierSplineEditControl::IsVarianceShown() const { return m_pImpl->m_bShowVariance; }
float CBezierSplineEditControl::GetVar() const { return m_pImpl->m_fVariance; }
unsigned CBezierSplineEditControl::GetSegments() const { return m_pImpl->m_nSegments; }
const std::string& CBezierSplineEditControl::GetLabel() const { return m_pImpl->m_sLabel; }

CVec CBezierSplineEditControl::GetColor(EColors slot) const
{
    if (slot < 0 || slot >= ColorCount)
        return CVec();
    return m_pImpl->m_Colors[slot];
}

void CBezierSplineEditControl::GetViewRange(float range[4]) const
{
    for (int i = 0; i < 4; ++i)
        range[i] = m_pImpl->m_fViewRange[i];
}

// The callbacks the control leaves empty.
void CBezierSplineEditControl::vWindowDestroyed() {}
void CBezierSplineEditControl::vWindowMouseButtonDoublePress(CMouseState&) {}
void CBezierSplineEditControl::vWindowMouseWheelMotion(CMouseState&, short) {}
void CBezierSplineEditControl::vWindowExposure() {}
void CBezierSplineEditControl::vWindowPostSwap() {}
void CBezierSplineEditControl::vWindowResized(int, int) {}
void CBezierSplineEditControl::vWindowAnimatingOverride() {}
void CBezierSplineEditControl::vWindowMenuItemSelected(unsigned) {}
