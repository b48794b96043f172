// Products of the 3 x 3 row-order rotation.
#include "RotTransform.h"

#include "MatrixProduct.h"

CRotTransform::CRotTransform() : m_fElements{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

CRotTransform CRotTransform::operator*(const CRotTransform& right) const
{
    CRotTransform result;
    // result is a separate object, as QorRowOrderProduct requires; its identity elements are all
    // overwritten.
    QorRowOrderProduct<3>(m_fElements, right.m_fElements, result.m_fElements);
    return result;
}

CVec CRotTransform::operator*(const CVec& column) const
{
    const float* m = m_fElements;
    return CVec(m[0] * column.x + m[1] * column.y + m[2] * column.z,
                m[3] * column.x + m[4] * column.y + m[5] * column.z,
                m[6] * column.x + m[7] * column.y + m[8] * column.z);
}

// The row times the matrix equals the transpose times the column; for an orthonormal rotation that
// is the inverse rotation.
CVec operator*(const CVec& row, const CRotTransform& matrix)
{
    const float* m = matrix.m_fElements;
    return CVec(row.x * m[0] + row.y * m[3] + row.z * m[6],
                row.x * m[1] + row.y * m[4] + row.z * m[7],
                row.x * m[2] + row.y * m[5] + row.z * m[8]);
}
