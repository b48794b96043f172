// A curve sampled once at 50 evenly spaced x and then read cheaply, scaled
// into [min, max] and jittered by a random band; carries the curve's text so
// it can be written and read back ("BezierSpline min max var { ... }").
#ifndef SPLINE_EVAL_H
#define SPLINE_EVAL_H

#include <cstdint>
#include <memory>
#include <string>

class CQorSpline;

class CSplineEval {
public:
    // The built-in curves, in the order the curve editor lists them.
    enum EPreset : int32_t {
        LinearDecay = 0,
        LinearGrowth = 1,
        Conical = 2,
        Constant = 3,
        Round = 4,
        Droop = 5,
        Rise = 6
    };

    // The Linear Decay preset over [0, 1] without variance.
    CSplineEval();
    // axis: the sample component read as the curve value (0 .. 4; 1 is y).
    CSplineEval(const CQorSpline& curve, float min, float max, float var, int axis);
    // Defaults, then Parse of the text; an empty or foreign text leaves an
    // object without samples, which reads 0 everywhere.
    explicit CSplineEval(const std::string& text);
    CSplineEval(const CSplineEval& other);
    CSplineEval& operator=(const CSplineEval& other);
    virtual ~CSplineEval();

    void Create(const CQorSpline& curve, float min, float max, float var, int axis);
    // Presets outside LinearDecay .. Rise throw QorBadArgumentError.
    void SetPreset(EPreset preset, float min, float max, float var, int axis);

    // x outside [0, 1] (and NaN, read as 0) reads the nearest end sample.
    // The raw curve value, without range or variance.
    float GetPoint(float x) const;
    // (max - min) * value + min, plus a uniform draw in [-var, var].
    float Evaluate(float x) const;
    // A uniform draw in [-(value * var), value * var].
    float ScaledVariance(float x) const;
    float GetMin() const;
    float GetMax() const;
    float GetVar() const;

    std::string Save() const;
    // The stored curve text alone, as CBezierSpline::Parse reads it.
    std::string GetSplineProfile() const;
    // Reads the text form; a text that does not start with the word
    // BezierSpline changes nothing. Malformed text throws the parser's error.
    void Parse(std::string text);

    // Drops the random sources of Evaluate and ScaledVariance; the next call of
    // each makes a new one, as the first call in a process does (pair it with
    // CQorRandom::ResetProcessSequence to repeat a run). For tests.
    static void ResetRandom();

private:
    struct SPrivate;

    bool HasSamples() const;
    float SampleAt(float x) const;

    std::unique_ptr<SPrivate> m_pData;
};

#endif
