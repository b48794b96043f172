// The 4 x 4 transform: building, products and inversion.
#include "Transform.h"

#include "MatrixProduct.h"

#include <QorGlobals_v3.0.h>

#include <cmath>
#include <ostream>

namespace {

// Element (row r, column c) lives at 4 * c + r; both subscript operators throw outside 0 to 15.
void CheckIndex(int i)
{
    if (i < 0 || i > 15)
        throw QorBadArgumentError(FormatString("CTransform element index out of range [%d]", i));
}

} // namespace

CTransform::CTransform()
{
    LoadIdentity();
}

float& CTransform::operator[](int i)
{
    CheckIndex(i);
    return m_fElements[i];
}

const float& CTransform::operator[](int i) const
{
    CheckIndex(i);
    return m_fElements[i];
}

void CTransform::LoadIdentity()
{
    // In column-major 4 x 4 storage the diagonal sits at 0, 5, 10 and 15, the indices divisible by
    // 5.
    for (int i = 0; i < 16; ++i)
        m_fElements[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void CTransform::Translate(float x, float y, float z)
{
    float* m = m_fElements;
    // Right-multiplies by a translation: column 3 gains x times column 0, y times column 1 and z
    // times column 2, so the offset is in the current local frame. Example: identity translated by
    // (1, 2, 3) gets m[12], m[13], m[14] = 1, 2, 3.
    for (int r = 0; r < 4; ++r)
        m[12 + r] += m[r] * x + m[4 + r] * y + m[8 + r] * z;
}

void CTransform::Rotate(float degrees, char axis)
{
    int a;
    int b;
    // Each axis names the pair of columns (a, b) that rotate; any other character throws before
    // the matrix is touched.
    switch (axis) {
    case 'x': case 'X': a = 1; b = 2; break;
    case 'y': case 'Y': a = 2; b = 0; break;
    case 'z': case 'Z': a = 0; b = 1; break;
    default:
        throw QorBadArgumentError(FormatString("CTransform::Rotate - bad axis [%c]", axis));
    }
    double radians = double(degrees) * (3.14159265358979323846 / 180.0);
    double c = std::cos(radians);
    double s = std::sin(radians);
    // Right-multiplying by a rotation in the (a, b) plane mixes columns a and b.
    float* m = m_fElements;
    // Both old column values are read before either is written, as each new column needs both.
    // Example: 90 degrees about z makes column 0 the old column 1 and column 1 minus the old
    // column 0.
    for (int r = 0; r < 4; ++r) {
        double colA = m[4 * a + r];
        double colB = m[4 * b + r];
        m[4 * a + r] = float(colA * c + colB * s);
        m[4 * b + r] = float(colB * c - colA * s);
    }
}

void CTransform::LookAt(const CVec& eye, const CVec& centre, const CVec& up)
{
    CVec forward = CVec(centre.x - eye.x, centre.y - eye.y, centre.z - eye.z);
    // Coincident eye and centre look down -z instead of normalising a zero vector.
    if (forward.Magnitude() == 0.0f)
        forward = CVec(0.0f, 0.0f, -1.0f);
    forward.Normalize();
    CVec upward(up.x, up.y, up.z);
    CVec side = forward.Cross(upward);
    // A zero up vector or one parallel to forward gives a near-zero side; the axis then taken is
    // the one along which forward is smallest, so it is far from parallel. Example: forward (0, 0,
    // -1) picks x.
    if (!(side.Magnitude() > 1e-6f * upward.Magnitude())) {
        float ax = std::fabs(forward.x);
        float ay = std::fabs(forward.y);
        float az = std::fabs(forward.z);
        if (ax <= ay && ax <= az)
            upward = CVec(1.0f, 0.0f, 0.0f);
        else if (ay <= az)
            upward = CVec(0.0f, 1.0f, 0.0f);
        else
            upward = CVec(0.0f, 0.0f, 1.0f);
        side = forward.Cross(upward);
    }
    side.Normalize();
    CVec trueUp = side.Cross(forward);
    float* m = m_fElements;
    // Rows 0 to 2 hold side, trueUp and -forward, so the eye looks along -z in the result.
    m[0] = side.x;     m[4] = side.y;     m[8] = side.z;
    m[1] = trueUp.x;   m[5] = trueUp.y;   m[9] = trueUp.z;
    m[2] = -forward.x; m[6] = -forward.y; m[10] = -forward.z;
    m[3] = 0.0f;       m[7] = 0.0f;       m[11] = 0.0f;
    CVec at(eye.x, eye.y, eye.z);
    // The translation is minus the rotated eye, which maps the eye to the origin; row 2 is
    // -forward, so its entry is +forward . eye.
    m[12] = -side.Dot(at);
    m[13] = -trueUp.Dot(at);
    m[14] = forward.Dot(at);
    m[15] = 1.0f;
}

bool CTransform::Invert()
{
    // Cofactor expansion in double.
    double a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m_fElements[i];
    double inv[16];
    // Each inv entry is a signed 3 x 3 cofactor, already placed in transposed (adjugate) position.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along column 0, elements a[0] to a[3], with the cofactors just computed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero or non-finite determinant is refused; a nearly singular matrix still
    // inverts when every element fits a float.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    // Results go to a temporary, so on any failure the transform is left unchanged.
    float result[16];
    for (int i = 0; i < 16; ++i) {
        double value = inv[i] / det;
        result[i] = float(value);
        if (!std::isfinite(result[i]))
            return false;
    }
    for (int i = 0; i < 16; ++i)
        m_fElements[i] = result[i];
    return true;
}

CTransform CTransform::operator*(const CTransform& right) const
{
    // Column-major storage is the row-order storage of the transpose, and
    // (this * right)^T = right^T * this^T.
    CTransform result;
    // result is a separate object, as QorRowOrderProduct requires, so t = t * u is fine.
    QorRowOrderProduct<4>(right.m_fElements, m_fElements, result.m_fElements);
    return result;
}

CVec CTransform::operator*(const CVec& vec) const
{
    const float* m = m_fElements;
    // With four or more components w is used, so w = 0 skips the translation; a shorter vector is
    // a point with w = 1 and gets three components back, out[3] dropped and no division by w.
    bool homogeneous = vec.GetSize() >= 4;
    float w = homogeneous ? vec.w : 1.0f;
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * vec.x + m[4 + r] * vec.y + m[8 + r] * vec.z + m[12 + r] * w;
    if (homogeneous)
        return CVec(out[0], out[1], out[2], out[3]);
    return CVec(out[0], out[1], out[2]);
}

std::ostream& operator<<(std::ostream& stream, const CTransform& transform)
{
    for (int r = 0; r < 4; ++r) {
        stream << '[';
        for (int c = 0; c < 4; ++c) {
            if (c > 0)
                stream << ' ';
            // Element 4 * c + r is row r, column c, so each line is one matrix row; identity
            // translated by (1, 2, 3) prints [1 0 0 1] first.
            stream << transform.m_fElements[4 * c + r];
        }
        stream << "]\n";
    }
    return stream;
}
