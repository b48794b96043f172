// An exported triangle of a flattened group: three corners, each with its
// position, normal and texture coordinate in the same array slot.
#ifndef QOR_GM3_POLY_H
#define QOR_GM3_POLY_H

#include "QorVector.h"

class CGm3Poly {
public:
    bool m_bHasTexCoords = false;
    CVec3 m_vPositions[3];
    CVec3 m_vNormals[3];
    CVec3 m_vTexCoords[3];
};

#endif
