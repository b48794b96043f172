// Three plain floats for a point or direction, convertible to CVec.
#ifndef QOR_VEC3_H
#define QOR_VEC3_H

#include "Vec.h"

class CVec3 {
public:
    float x, y, z;

    CVec3() : x(0.0f), y(0.0f), z(0.0f) {}
    CVec3(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}

    CVec ToVec() const { return CVec(x, y, z); }
    CVec3 operator-(const CVec3& other) const
    {
        return CVec3(x - other.x, y - other.y, z - other.z);
    }
};

#endif
