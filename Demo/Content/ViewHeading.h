// The camera's heading in the ground plane from a view matrix in OpenGL
// order: atan2(-m[6], -m[2]) in degrees. Billboards, underbrush and the
// distance rings turn by it about the z axis.
#ifndef QOR_VIEW_HEADING_H
#define QOR_VIEW_HEADING_H

#include <cmath>

inline float ViewHeadingDegrees(const float* m)
{
    return std::atan2(-m[6], -m[2]) * 57.29578f;
}

#endif
