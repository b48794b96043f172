// The vector library: five-component vectors, boxes, 3 x 3 and 4 x 4
// transforms, planes, rays and table sine and cosine.
#ifndef QOR_VECTOR_H
#define QOR_VECTOR_H

#include "Vec.h"
#include "Vec3.h"
#include "Region.h"
#include "RotTransform.h"
#include "Transform.h"
#include "Plane.h"
#include "Ray.h"
#include "FastTrig.h"

#endif
