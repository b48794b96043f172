// Clamped B-spline whose order equals its number of control points, so the
// curve is one polynomial piece; Cox-de Boor blending on integer knots in
// double precision.
#ifndef BSPLINE_H
#define BSPLINE_H

#include "QorSpline.h"

class CBSpline : public CQorSpline {
public:
    CBSpline();
    CBSpline(const CBSpline& other);
    CBSpline& operator=(const CBSpline& other);
    virtual ~CBSpline();

    // Stores the dimension clamped to 1 .. 4.
    virtual void SetDimension(int dimension) override;
    virtual void AddControlPoint(CVec point) override;
    // Needs at least 4 control points.
    virtual CVec GetPoint(float x) const override;

private:
    CVec Bspline(int n, int t, const std::vector<CVec>& control, float v) const;
    void Compute_intervals(int* u, int n, int t) const;
    void Compute_point(const int* u, int n, int t, double v, const std::vector<CVec>& control,
                       CVec* output) const;
    double Blend(int k, int t, const int* u, double v) const;
};

#endif
