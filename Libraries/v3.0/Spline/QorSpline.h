// The abstract curve: a parameter x in [0, 1] maps to a point. Kinds keep
// their control points here (the Bezier kind keeps its own lists), sample
// themselves evenly and hand out a sampled evaluator of themselves.
#ifndef QOR_SPLINE_H
#define QOR_SPLINE_H

#include <QorVector.h>

#include <memory>
#include <string>
#include <vector>

class CSplineEval;

class CQorSpline {
public:
    CQorSpline();
    CQorSpline(const CQorSpline& other);
    CQorSpline& operator=(const CQorSpline& other);
    virtual ~CQorSpline();

    virtual CVec GetPoint(float x) const = 0;
    virtual void AddControlPoint(CVec point) = 0;
    virtual void SetDimension(int dimension);
    // The first control point, GetPoint at k / (n - 1) for k = 1 .. n-2, the
    // last control point; 2 points for n below 2, none for a curve without
    // control points.
    virtual std::vector<CVec> ComputeEvenlySpaced2DPoints(int n) const;
    // A new evaluator of this curve; the caller owns it.
    virtual CSplineEval* GetEval(float min, float max, float var, int axis) const;
    // The base kinds carry no text: "{ }" out, nothing read.
    virtual std::string Save() const;
    virtual void Parse(std::string text);

protected:
    // Below `needed` points: "Not enough control points" on the error stream
    // and false.
    static bool HasEnoughPoints(size_t count, size_t needed);
    // x limited to [0, 1]; NaN reads as 0, the start of the curve.
    static float ClampParameter(float x);
    // The segment that clamped x falls in when count points are spaced
    // evenly over [0, 1], and in t the position inside it; count - 1 at the end.
    static size_t SegmentAt(float x, size_t count, float& t);

    struct SPrivate;
    // Holds nothing yet; every curve owns its own.
    std::unique_ptr<SPrivate> m_pPrivate;
    std::vector<CVec> m_vControlPoints;
    // Leading components computed by the Catmull-Rom and B-spline kinds.
    int m_nDimension;
};

#endif
