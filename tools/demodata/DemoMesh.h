// Triangle meshes built from boxes, cylinders, cones and spheres, turned
// into Gm3 groups (one material and at most one texture layer each).
#ifndef QOR_DEMO_MESH_H
#define QOR_DEMO_MESH_H

#include <array>
#include <string>
#include <vector>

#include "Gm3Writer.h"

struct SDemoVec {
    double x = 0, y = 0, z = 0;
};
SDemoVec operator+(const SDemoVec& a, const SDemoVec& b);
SDemoVec operator-(const SDemoVec& a, const SDemoVec& b);
SDemoVec operator*(const SDemoVec& a, double k);
double Dot(const SDemoVec& a, const SDemoVec& b);
SDemoVec Cross(const SDemoVec& a, const SDemoVec& b);
SDemoVec Normalised(const SDemoVec& a);
double Length(const SDemoVec& a);

// A placement: origin and three axes (the columns of a rotation and scale).
struct SDemoFrame {
    SDemoVec o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    SDemoVec Point(double a, double b, double c) const { return o + x * a + y * b + z * c; }
    SDemoVec Dir(double a, double b, double c) const { return Normalised(x * a + y * b + z * c); }
};
SDemoFrame DemoFrameAt(double x, double y, double z, double headingDegrees = 0.0);

struct SDemoMaterial {
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 20.0f;
};
SDemoMaterial DemoMaterialOf(double r, double g, double b, double specular = 0.1);

class CDemoMesh {
public:
    struct SVertex {
        SDemoVec p, n;
        double u = 0, v = 0;
    };
    // uvScale: texture repeats per world unit on boxes and cylinders.
    void Box(const SDemoFrame& f, double sx, double sy, double sz, double uvScale = 0.0);
    void Cylinder(const SDemoFrame& f, double r0, double r1, double height, int sides, bool caps, double uvScale = 0.0);
    void Sphere(const SDemoFrame& f, double radius, int rings, int sides);
    // A flat quad (counter-clockwise seen from its front).
    void Quad(const SDemoVec& a, const SDemoVec& b, const SDemoVec& c, const SDemoVec& d, double uvScale = 0.0);
    void Triangle(const SVertex& a, const SVertex& b, const SVertex& c);
    void Append(const CDemoMesh& other);

    size_t TriangleCount() const { return m_vTriangles.size(); }
    const std::vector<SVertex>& Vertices() const { return m_vVertices; }

    // A group: coordinates, normals, one texture table when texture is set,
    // one strip per triangle.
    SGm3WriterGroup ToGroup(const SDemoMaterial& material, const std::string& texture,
                            const std::string& properties = "") const;

private:
    int Add(const SVertex& v);
    std::vector<SVertex> m_vVertices;
    std::vector<std::array<int, 3>> m_vTriangles;
};

#endif
