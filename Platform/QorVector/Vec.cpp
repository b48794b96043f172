// Arithmetic, lengths and text output of the five-component vector.
#include "Vec.h"

#include <QorGlobals_v3.0.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Vector arithmetic, lengths and text output. Components treats the five floats from x on as one
// array, so indexing, SetSize, Normalize and WideLength can loop over them. Arithmetic always runs
// on all five components, and unused ones hold zero. Sums and differences take the larger size.
// Magnitude, Distance and Normalize go through WideLength, which sums in double. Dot, Cross and
// AngleBetween read only x, y and z.
float* Components(CVec& vec) { return &vec.x; }
const float* Components(const CVec& vec) { return &vec.x; }

// In double, so large components do not overflow on the way.
double WideLength(const CVec& vec)
{
    // Squares are summed in double. For x = 3e20 and y = 4e20 the result is 5e20, where float
    // squares would overflow to infinity.
    const float* c = Components(vec);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += double(c[i]) * c[i];
    return std::sqrt(sum);
}

void CheckIndex(int i)
{
    // The check is on the storage slots 0..4, not on m_nSize, so component 4 of a two-component
    // vector can be read.
    if (i < 0 || i > 4)
        throw QorBadArgumentError(FormatString("CVec component index out of range [%d]", i));
}

} // namespace

float& CVec::operator[](int i)
{
    CheckIndex(i);
    return Components(*this)[i];
}

const float& CVec::operator[](int i) const
{
    CheckIndex(i);
    return Components(*this)[i];
}

void CVec::SetSize(int n)
{
    if (n < 0 || n > 5)
        throw QorBadArgumentError(FormatString("CVec size out of range [%d]", n));
    // Zeroing from n on keeps the rule that unused components are zero. Magnitude and == read all
    // five, so they depend on it. For example, (1, 2, 3) with SetSize(2) becomes (1, 2) with z =
    // 0.
    float* c = Components(*this);
    for (int i = n; i < 5; ++i)
        c[i] = 0.0f;
    m_nSize = n;
}

CVec CVec::operator+(const CVec& other) const
{
    CVec result(*this);
    result += other;
    return result;
}

CVec CVec::operator-(const CVec& other) const
{
    CVec result(*this);
    result -= other;
    return result;
}

CVec& CVec::operator+=(const CVec& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    w += other.w;
    v += other.v;
    // For example, (1, 2) + (0, 0, 5) gives (1, 2, 5) with size 3. The missing z of the first
    // vector was already zero.
    m_nSize = std::max(m_nSize, other.m_nSize);
    return *this;
}

CVec& CVec::operator-=(const CVec& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    w -= other.w;
    v -= other.v;
    m_nSize = std::max(m_nSize, other.m_nSize);
    return *this;
}

CVec CVec::operator*(float factor) const
{
    CVec result(*this);
    result *= factor;
    return result;
}

CVec CVec::operator/(float divisor) const
{
    CVec result(*this);
    result /= divisor;
    return result;
}

CVec& CVec::operator*=(float factor)
{
    x *= factor;
    y *= factor;
    z *= factor;
    w *= factor;
    v *= factor;
    return *this;
}

CVec& CVec::operator/=(float divisor)
{
    x /= divisor;
    y /= divisor;
    z /= divisor;
    w /= divisor;
    v /= divisor;
    return *this;
}

CVec CVec::operator-() const
{
    CVec result(*this);
    result *= -1.0f;
    return result;
}

bool CVec::operator==(const CVec& other) const
{
    // Floats are compared exactly, and the sizes must match too. So (1, 2) with size 2 is not
    // equal to (1, 2, 0) with size 3.
    return m_nSize == other.m_nSize && x == other.x && y == other.y && z == other.z &&
           w == other.w && v == other.v;
}

float CVec::Magnitude() const
{
    return float(WideLength(*this));
}

CVec& CVec::Normalize()
{
    float length = Magnitude();
    if (std::isinf(length)) {
        // The length passes the float range although every component is
        // finite: divide in double, or the direction would become zero.
        double wide = WideLength(*this);
        for (float* c = Components(*this); c != Components(*this) + 5; ++c)
            *c = float(*c / wide);
    } else if (length > 0.0f) {
        *this /= length;
    }
    return *this;
}

float CVec::Distance(const CVec& other) const
{
    // The difference spans all five components, so w and v count towards the distance.
    return (*this - other).Magnitude();
}

float CVec::Dot(const CVec& other) const
{
    return x * other.x + y * other.y + z * other.z;
}

CVec CVec::Cross(const CVec& other) const
{
    return CVec(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
}

float CVec::AngleBetween(const CVec& other) const
{
    // Copying only x, y and z keeps w and v out of the lengths.
    CVec a(x, y, z);
    CVec b(other.x, other.y, other.z);
    double lengths = double(a.Magnitude()) * double(b.Magnitude());
    // Written as a negated test so that a NaN product also returns 0.
    if (!(lengths > 0.0))
        return 0.0f;
    double cosine = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / lengths;
    // Rounding can push the cosine of nearly parallel vectors just past 1. Without the clamp, acos
    // would then return NaN.
    return float(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

std::ostream& operator<<(std::ostream& stream, const CVec& vec)
{
    stream << '(';
    // Only GetSize components are written, so an empty vector prints "()".
    for (int i = 0; i < vec.GetSize(); ++i) {
        if (i > 0)
            stream << ", ";
        stream << vec[i];
    }
    return stream << ')';
}
