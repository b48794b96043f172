// A 3 x 3 rotation of nine floats in row order that callers fill themselves;
// element (row i, column j) is m_fElements[3 * i + j]. A new one is identity.
#ifndef QOR_ROT_TRANSFORM_H
#define QOR_ROT_TRANSFORM_H

#include "Vec.h"

class CRotTransform {
public:
    float m_fElements[9];

    CRotTransform();

    // The row-order product, left operand first:
    // (A * B)(i, j) = sum over k of A(i, k) * B(k, j).
    CRotTransform operator*(const CRotTransform& right) const;
    // The matrix times the column (x, y, z); the result has three components.
    CVec operator*(const CVec& column) const;
};

// The row (x, y, z) times the matrix, so (1, 0, 0) * R is row 0 of R; the
// result has three components.
CVec operator*(const CVec& row, const CRotTransform& matrix);

#endif
