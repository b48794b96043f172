// Catmull-Rom curve: cubic Hermite segments whose tangents are the
// neighbours' differences scaled per point by three shape parameters
// (all zero gives the plain Catmull-Rom curve).
#ifndef CATMULL_SPLINE_H
#define CATMULL_SPLINE_H

#include "QorSpline.h"

class CCatmullSpline : public CQorSpline {
public:
    CCatmullSpline();
    CCatmullSpline(const CCatmullSpline& other);
    CCatmullSpline& operator=(const CCatmullSpline& other);
    virtual ~CCatmullSpline();

    // Stores the dimension clamped to 1 .. 4.
    virtual void SetDimension(int dimension) override;
    // Appends the point with shape parameters (0, 0, 0).
    virtual void AddControlPoint(CVec point) override;
    // Appends the point with the given shape parameters in components 0 .. 2.
    void AddControlPoint(CVec point, CVec shape);

    virtual CVec GetPoint(float x) const override;

private:
    float SplineInterp(float pPrev, float p0, float p1, float pNext, float t, CVec shape0,
                       CVec shape1) const;

    std::vector<CVec> m_vShapes;
};

#endif
