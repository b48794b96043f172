// A float vector of up to five components that knows how many it uses.
// The floats come first, so &vec.x can be handed to OpenGL; copied bitwise.
#ifndef QOR_VEC_H
#define QOR_VEC_H

#include <iosfwd>

class CVec {
public:
    // Floats first: OpenGL calls receive &x.
    float x, y, z, w, v;

    CVec() : x(0.0f), y(0.0f), z(0.0f), w(0.0f), v(0.0f), m_nSize(0) {}
    // The empty vector; the argument is not a size.
    explicit CVec(int) : CVec() {}
    CVec(float fx, float fy) : x(fx), y(fy), z(0.0f), w(0.0f), v(0.0f), m_nSize(2) {}
    CVec(float fx, float fy, float fz) : x(fx), y(fy), z(fz), w(0.0f), v(0.0f), m_nSize(3) {}
    CVec(float fx, float fy, float fz, float fw)
        : x(fx), y(fy), z(fz), w(fw), v(0.0f), m_nSize(4) {}
    CVec(float fx, float fy, float fz, float fw, float fv)
        : x(fx), y(fy), z(fz), w(fw), v(fv), m_nSize(5) {}

    // Component i in 0..4 (x, y, z, w, v) whatever the size; other indices
    // throw QorBadArgumentError. Writing does not change the size.
    float& operator[](int i);
    const float& operator[](int i) const;

    int GetSize() const { return m_nSize; }
    // n in 0..5; components from n on become zero. Other sizes throw
    // QorBadArgumentError.
    void SetSize(int n);

    // Component-wise on all five; the result has the larger of the two sizes.
    CVec operator+(const CVec& other) const;
    CVec operator-(const CVec& other) const;
    CVec& operator+=(const CVec& other);
    CVec& operator-=(const CVec& other);
    CVec operator*(float factor) const;
    CVec operator/(float divisor) const;
    CVec& operator*=(float factor);
    CVec& operator/=(float divisor);
    CVec operator-() const;

    // Same size and all five components equal.
    bool operator==(const CVec& other) const;
    bool operator!=(const CVec& other) const { return !(*this == other); }

    // Length over all five components (unused ones are zero).
    float Magnitude() const;
    // Scales to unit length; the zero vector stays zero.
    CVec& Normalize();
    float Distance(const CVec& other) const;
    // On x, y and z.
    float Dot(const CVec& other) const;
    // On x, y and z; the result has three components.
    CVec Cross(const CVec& other) const;
    // Angle in radians between the x, y, z parts, in [0, pi]; 0 when either
    // vector is zero.
    float AngleBetween(const CVec& other) const;

private:
    int m_nSize;
};

inline CVec operator*(float factor, const CVec& vec) { return vec * factor; }

// Writes "(x, y, z)" with as many components as the vector has.
std::ostream& operator<<(std::ostream& stream, const CVec& vec);

#endif
