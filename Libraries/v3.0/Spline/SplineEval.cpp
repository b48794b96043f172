// The sampled curve: lookup, scaling, random bands and the curve text form.
#include "SplineEval.h"

#include "BezierSpline.h"
#include "SplinePresets.h"

#include <QorGlobals_v3.0.h>
#include <QorParser.h>
#include <QorRandom.h>
#include <QorVector.h>

#include <cmath>
#include <vector>

namespace {

const int SampleCount = 50;
const char* const TextWord = "BezierSpline";

// One source per operation, made on first use and never reseeded here; kept
// until process exit or ResetRandom.
std::unique_ptr<CQorRandom> g_pEvaluateRandom;
std::unique_ptr<CQorRandom> g_pVarianceRandom;

CQorRandom& Source(std::unique_ptr<CQorRandom>& source)
{
    if (!source)
        source.reset(new CQorRandom(false));
    return *source;
}

void CheckAxis(int axis)
{
    if (axis < 0 || axis > 4)
        throw QorBadArgumentError(FormatString("CSplineEval axis out of range [%d]", axis));
}

// Range and variance come from files: a value that is not finite would turn
// every reading into NaN.
float ReadRangeNumber(CQorParser& parser)
{
    float value = 0.0f;
    parser.ParseFloat(value);
    if (!std::isfinite(value))
        parser.SetParseError("Curve range and variance must be finite numbers\n");
    return value;
}

bool SamplesFinite(const std::vector<CVec>& samples)
{
    for (const CVec& sample : samples) {
        if (!std::isfinite(sample.x) || !std::isfinite(sample.y))
            return false;
    }
    return true;
}

} // namespace

struct CSplineEval::SPrivate {
    std::vector<CVec> samples;
    float min = 0.0f;
    float max = 1.0f;
    float var = 0.0f;
    int axis = 1;
    std::string curveText;
};

CSplineEval::CSplineEval() : m_pData(new SPrivate)
{
    SetPreset(LinearDecay, 0.0f, 1.0f, 0.0f, 1);
}

CSplineEval::CSplineEval(const CQorSpline& curve, float min, float max, float var, int axis)
    : m_pData(new SPrivate)
{
    Create(curve, min, max, var, axis);
}

CSplineEval::CSplineEval(const std::string& text) : m_pData(new SPrivate)
{
    Parse(text);
}

CSplineEval::CSplineEval(const CSplineEval& other) : m_pData(new SPrivate(*other.m_pData)) {}

CSplineEval& CSplineEval::operator=(const CSplineEval& other)
{
    if (this != &other)
        *m_pData = *other.m_pData;
    return *this;
}

CSplineEval::~CSplineEval() = default;

void CSplineEval::Create(const CQorSpline& curve, float min, float max, float var, int axis)
{
    CheckAxis(axis);
    m_pData->min = min;
    m_pData->max = max;
    m_pData->var = var;
    m_pData->axis = axis;
    m_pData->samples = curve.ComputeEvenlySpaced2DPoints(SampleCount);
    m_pData->curveText = curve.Save();
}

void CSplineEval::SetPreset(EPreset preset, float min, float max, float var, int axis)
{
    CheckAxis(axis);
    Create(CSplinePresets::GetCurve(preset), min, max, var, axis);
}

bool CSplineEval::HasSamples() const
{
    return m_pData->samples.size() >= size_t(SampleCount);
}

float CSplineEval::SampleAt(float x) const
{
    // Round half up onto the 50 samples; anything past either end (NaN
    // included) reads the end sample.
    float position = x * float(SampleCount - 1) + 0.5f;
    size_t index = 0;
    if (position >= float(SampleCount - 1))
        index = SampleCount - 1;
    else if (position >= 0.0f)
        index = size_t(position);
    return m_pData->samples[index][m_pData->axis];
}

float CSplineEval::GetPoint(float x) const
{
    if (!HasSamples())
        return 0.0f;
    return SampleAt(x);
}

float CSplineEval::Evaluate(float x) const
{
    if (!HasSamples())
        return 0.0f;
    const SPrivate& d = *m_pData;
    // In double, then rounded once, so a wide range cannot overflow on the way.
    float value = float((double(d.max) - double(d.min)) * SampleAt(x) + d.min);
    double draw = Source(g_pEvaluateRandom).GetUniform(-double(d.var), double(d.var));
    return float(draw + value);
}

float CSplineEval::ScaledVariance(float x) const
{
    if (!HasSamples())
        return 0.0f;
    // The product of two floats is exact in double.
    double band = double(SampleAt(x)) * double(m_pData->var);
    return float(Source(g_pVarianceRandom).GetUniform(-band, band));
}

float CSplineEval::GetMin() const
{
    return m_pData->min;
}

float CSplineEval::GetMax() const
{
    return m_pData->max;
}

float CSplineEval::GetVar() const
{
    return m_pData->var;
}

std::string CSplineEval::Save() const
{
    const SPrivate& d = *m_pData;
    std::string text = TextWord;
    text += " ";
    text += FormatString("%g\t%g\t%g\n", double(d.min), double(d.max), double(d.var));
    text += "{\n";
    text += d.curveText;
    text += "}\n";
    return text;
}

std::string CSplineEval::GetSplineProfile() const
{
    return m_pData->curveText;
}

void CSplineEval::Parse(std::string text)
{
    CQorParser parser;
    parser.OpenBuffer(text);
    if (parser.GetTokenBuffer() != TextWord)
        return;
    parser.Match(CQorScanner::Id);
    m_pData->min = ReadRangeNumber(parser);
    m_pData->max = ReadRangeNumber(parser);
    m_pData->var = ReadRangeNumber(parser);
    parser.Match(CQorScanner::LCurly);

    // The point list is re-read by the curve, whatever its spacing and lines.
    std::string body;
    while (parser.GetCurrentToken() != CQorScanner::RCurly &&
           parser.GetCurrentToken() != CQorScanner::EofSym) {
        body += " ";
        body += parser.GetTokenBuffer();
        parser.Match();
    }
    parser.Match(CQorScanner::RCurly);

    CBezierSpline curve;
    curve.Parse(body);
    std::vector<CVec> samples = curve.ComputeEvenlySpaced2DPoints(SampleCount);
    // Finite points can still overflow between them (huge handles).
    if (!SamplesFinite(samples))
        parser.SetParseError("Curve values overflow between its points\n");

    m_pData->axis = 1;
    m_pData->samples.swap(samples);
    m_pData->curveText = curve.Save();
}

void CSplineEval::ResetRandom()
{
    g_pEvaluateRandom.reset();
    g_pVarianceRandom.reset();
}
