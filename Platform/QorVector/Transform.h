// A 4 x 4 float matrix in OpenGL storage order (column after column, the
// translation in elements 12 to 14), ready for glLoadMatrixf. A new one is
// identity. Row r, column c is element 4 * c + r.
#ifndef QOR_TRANSFORM_H
#define QOR_TRANSFORM_H

#include "Vec.h"

#include <iosfwd>

class CTransform {
public:
    float m_fElements[16];

    CTransform();

    // Index 0..15 in storage order; others throw QorBadArgumentError.
    float& operator[](int i);
    const float& operator[](int i) const;
    const float* GetData() const { return m_fElements; }

    void LoadIdentity();
    // Multiplies on the right, as the fixed pipeline's matrix calls do: the
    // new transform applies the translation (or rotation) first.
    void Translate(float x, float y, float z);
    // Angle in degrees, right-handed, about axis 'x', 'y' or 'z' (either
    // case); another axis throws QorBadArgumentError.
    void Rotate(float degrees, char axis);
    // Replaces the matrix with the viewing transform that puts the eye at the
    // origin looking at the centre with up towards +y. When eye and centre
    // coincide the view looks down -z; when up is parallel to the view the
    // world axis least aligned with the view serves as up.
    void LookAt(const CVec& eye, const CVec& centre, const CVec& up);
    // Inverts in place; false, matrix unchanged, when it has no finite inverse.
    bool Invert();

    // This matrix times the right one (the right one applies first).
    CTransform operator*(const CTransform& right) const;
    // A vector of up to three components is a point (w = 1) and gives three
    // components; with four or five components w is used and the result has
    // four (x, y, z, w).
    CVec operator*(const CVec& vec) const;
};

// Writes the four rows, one a line: "[m00 m01 m02 m03]".
std::ostream& operator<<(std::ostream& stream, const CTransform& transform);

#endif
