// Cubic Bezier curve through control points, each with a unit tangent and a
// handle length; evaluated by de Casteljau's construction, sampled as a
// function y(x), and written and read as the plain point-list text.
#ifndef BEZIER_SPLINE_H
#define BEZIER_SPLINE_H

#include "QorSpline.h"

class CBezierSpline : public CQorSpline {
public:
    CBezierSpline();
    CBezierSpline(const CBezierSpline& other);
    CBezierSpline& operator=(const CBezierSpline& other);
    virtual ~CBezierSpline();

    // Appends a point with automatic handles (along the chords).
    virtual void AddControlPoint(CVec point) override;
    // Appends a point with the given tangent direction and the handle length
    // in component 0 of length.
    virtual void AddControlPoint(CVec point, CVec tangent, CVec length);
    // Handle length = the tangent's magnitude; the tangent is normalized.
    void AddControlPoint(CVec point, CVec tangent);

    // CVec(0) when i is out of range.
    CVec GetControlPointTan(int i) const;
    CVec GetControlPointTanLength(int i) const;
    // The Bezier polygon: P0, then per further point the previous point's
    // out-handle, the point's in-handle and the point (3n - 2 entries).
    std::vector<CVec>& GetSplinePoints();
    const std::vector<CVec>& GetSplinePoints() const;

    virtual CVec GetPoint(float x) const override;
    virtual std::vector<CVec> ComputeEvenlySpaced2DPoints(int n) const override;
    bool IsFunctional(int n, float min, float max) const;
    virtual std::string Save() const override;
    virtual void Parse(std::string text) override;

private:
    CVec SplineInterp(CVec p0, CVec p1, CVec p2, CVec p3, float t) const;

    std::vector<CVec> m_vPoints;
    std::vector<CVec> m_vTangents;
    std::vector<CVec> m_vLengths;
    std::vector<CVec> m_vPolygon;
};

#endif
