// Small numeric helpers of the tree model: the approximate square root used
// for arc lengths, sizes and distances, the frame builders of the branch and
// leaf generation, and float-to-int conversions that never overflow.
#ifndef FRONDEL_TREE_MATH_H
#define FRONDEL_TREE_MATH_H

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QorGlobals_v3.0.h>

#include "QorVector.h"
#include "TreeTrig.h"

// Exact at powers of four, above the true root in between (at most about
// 6 percent); FastSqrt(0) is a tiny positive number, not zero.
inline float FastSqrt(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits >> 1) + 0x1FC00000;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// Truncation toward zero with NaN giving 0 and out-of-range values the
// nearest int, so a wild parameter cannot make the conversion undefined.
inline int QorTruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int(value);
}

// Rotation about the unit axis (x, y, z) by an angle given as its cosine and
// sine, into the nine elements e.
inline void QorAxisRotation(const float axis[3], float c, float s, float e[9])
{
    const float x = axis[0], y = axis[1], z = axis[2];
    const float t = 1.0f - c;
    e[0] = t * x * x + c;
    e[1] = t * x * y + s * z;
    e[2] = t * x * z - s * y;
    e[3] = t * x * y - s * z;
    e[4] = t * y * y + c;
    e[5] = t * y * z + s * x;
    e[6] = t * x * z + s * y;
    e[7] = t * y * z - s * x;
    e[8] = t * z * z + c;
}

inline CRotTransform QorAxisRotation(const float axis[3], float c, float s)
{
    CRotTransform m;
    QorAxisRotation(axis, c, s, m.m_fElements);
    return m;
}

// Tilt a and twist b in degrees, both by the degree table.
inline CRotTransform QorTiltTwist(float a, float b)
{
    float ca, sa, cb, sb;
    QorTreeSinCos(a, QorTableStepsPerDegree, sa, ca);
    QorTreeSinCos(b, QorTableStepsPerDegree, sb, cb);
    CRotTransform m;
    float* e = m.m_fElements;
    e[0] = ca * cb;
    e[1] = ca * sb;
    e[2] = -sa;
    e[3] = -sb;
    e[4] = cb;
    e[5] = 0.0f;
    e[6] = sa * cb;
    e[7] = sa * sb;
    e[8] = ca;
    return m;
}

// Row i of a frame.
inline void QorFrameRow(const CRotTransform& frame, int row, float out[3])
{
    out[0] = frame.m_fElements[3 * row];
    out[1] = frame.m_fElements[3 * row + 1];
    out[2] = frame.m_fElements[3 * row + 2];
}

// The frame applied to a vector: component i is row i dotted with v.
inline void QorFrameApply(const CRotTransform& frame, const float v[3], float out[3])
{
    const float* e = frame.m_fElements;
    out[0] = e[0] * v[0] + e[1] * v[1] + e[2] * v[2];
    out[1] = e[3] * v[0] + e[4] * v[1] + e[5] * v[2];
    out[2] = e[6] * v[0] + e[7] * v[1] + e[8] * v[2];
}

// o = l * r for frames as nine floats, with the vector library's sums (row
// order, each sum from zero with k rising), inline: the generation forms two
// per leaf. o must be neither l nor r.
inline void QorFrameProduct(const float* l, const float* r, float* o)
{
#if defined(__SSE2__)
    // A row of the product at once: each lane takes the same steps as the
    // scalar sum, so the results are the same bits. The fourth lanes carry
    // neighbouring elements along; each row's store is overwritten by the next.
    const __m128 rows[3] = {_mm_loadu_ps(r), _mm_loadu_ps(r + 3),
                            _mm_shuffle_ps(_mm_loadu_ps(r + 5), _mm_loadu_ps(r + 5), _MM_SHUFFLE(3, 3, 2, 1))};
    __m128 sums[3];
    for (int i = 0; i < 3; ++i) {
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < 3; ++k)
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(l[3 * i + k]), rows[k]));
        sums[i] = sum;
    }
    _mm_storeu_ps(o, sums[0]);
    _mm_storeu_ps(o + 3, sums[1]);
    // o[5] again, then row 2 in o[6..8].
    const __m128 last = _mm_move_ss(_mm_shuffle_ps(sums[2], sums[2], _MM_SHUFFLE(2, 1, 0, 0)),
                                    _mm_shuffle_ps(sums[1], sums[1], _MM_SHUFFLE(2, 2, 2, 2)));
    _mm_storeu_ps(o + 5, last);
#else
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += l[3 * i + k] * r[3 * k + j];
            o[3 * i + j] = sum;
        }
#endif
}

// out = a * b; out must be neither a nor b.
inline void QorFrameProduct(const CRotTransform& a, const CRotTransform& b, CRotTransform& out)
{
    QorFrameProduct(a.m_fElements, b.m_fElements, out.m_fElements);
}

// The frame at the base of a branch or stem: the parent frame turned by roll
// about the parent's axis, then by tiltTwist (a QorTiltTwist frame). frame
// must not be parentFrame.
inline void QorBaseFrame(const CRotTransform& parentFrame, const float parentDirection[3], float roll,
                         const CRotTransform& tiltTwist, CRotTransform& frame)
{
    float axis[3];
    QorFrameApply(parentFrame, parentDirection, axis);
    float s, c;
    QorTreeSinCos(roll, QorTableStepsPerDegree, s, c);
    float turn[9], turned[9];
    QorAxisRotation(axis, c, s, turn);
    QorFrameProduct(turn, parentFrame.m_fElements, turned);
    QorFrameProduct(tiltTwist.m_fElements, turned, frame.m_fElements);
}

inline CRotTransform QorBaseFrame(const CRotTransform& parentFrame, const float parentDirection[3],
                                  float roll, const CRotTransform& tiltTwist)
{
    CRotTransform frame;
    QorBaseFrame(parentFrame, parentDirection, roll, tiltTwist, frame);
    return frame;
}

// The same, tilted and twisted by the given angles, all by the degree table.
inline CRotTransform QorBaseFrame(const CRotTransform& parentFrame, const float parentDirection[3],
                                  float roll, float tilt, float twist)
{
    return QorBaseFrame(parentFrame, parentDirection, roll, QorTiltTwist(tilt, twist));
}

inline float QorSquaredDistance(const float a[3], const float b[3])
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Unit length in place with full-precision root; a zero vector stays zero.
inline void QorNormalize(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

#endif
