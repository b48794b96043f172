// Mesh primitives and their Gm3 groups.
#include "DemoMesh.h"

#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
}

SDemoVec operator+(const SDemoVec& a, const SDemoVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
SDemoVec operator-(const SDemoVec& a, const SDemoVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
SDemoVec operator*(const SDemoVec& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(const SDemoVec& a, const SDemoVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SDemoVec Cross(const SDemoVec& a, const SDemoVec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const SDemoVec& a) { return std::sqrt(Dot(a, a)); }
SDemoVec Normalised(const SDemoVec& a)
{
    const double l = Length(a);
    // A zero vector gives +z instead of a division by zero.
    return l > 0 ? a * (1.0 / l) : SDemoVec{0, 0, 1};
}

SDemoFrame DemoFrameAt(double x, double y, double z, double headingDegrees)
{
    // Heading turns x and y about z from +x toward +y: 90 degrees gives x = (0, 1, 0) and y = (-1,
    // 0, 0).
    const double h = headingDegrees * kPi / 180.0;
    SDemoFrame f;
    f.o = {x, y, z};
    f.x = {std::cos(h), std::sin(h), 0};
    f.y = {-std::sin(h), std::cos(h), 0};
    f.z = {0, 0, 1};
    return f;
}

SDemoMaterial DemoMaterialOf(double r, double g, double b, double specular)
{
    SDemoMaterial m;
    m.diffuse[0] = static_cast<float>(r);
    m.diffuse[1] = static_cast<float>(g);
    m.diffuse[2] = static_cast<float>(b);
    // Ambient is 45% of diffuse; alpha and shininess keep their defaults.
    m.ambient[0] = static_cast<float>(r * 0.45);
    m.ambient[1] = static_cast<float>(g * 0.45);
    m.ambient[2] = static_cast<float>(b * 0.45);
    m.specular[0] = m.specular[1] = m.specular[2] = static_cast<float>(specular);
    return m;
}

int CDemoMesh::Add(const SVertex& v)
{
    // Returns the new vertex's index; Triangle adds three fresh vertices every time, so no vertex
    // is shared and normals stay per face.
    m_vVertices.push_back(v);
    return static_cast<int>(m_vVertices.size()) - 1;
}

void CDemoMesh::Triangle(const SVertex& a, const SVertex& b, const SVertex& c)
{
    m_vTriangles.push_back({Add(a), Add(b), Add(c)});
}

void CDemoMesh::Quad(const SDemoVec& a, const SDemoVec& b, const SDemoVec& c, const SDemoVec& d, double uvScale)
{
    // The normal comes from the a-b and a-d edges, so the four points are taken as planar; a to b
    // runs along u, a to d along v.
    const SDemoVec n = Normalised(Cross(b - a, d - a));
    const double w = Length(b - a) * uvScale, h = Length(d - a) * uvScale;
    // With uvScale 0 the quad takes the picture once; otherwise u and v count repeats, so a
    // 200-wide wall at 1/160 reaches u = 1.25.
    const double uw = uvScale > 0 ? w : 1.0, vh = uvScale > 0 ? h : 1.0;
    SVertex va{a, n, 0, 0}, vb{b, n, uw, 0}, vc{c, n, uw, vh}, vd{d, n, 0, vh};
    Triangle(va, vb, vc);
    Triangle(va, vc, vd);
}

void CDemoMesh::Box(const SDemoFrame& f, double sx, double sy, double sz, double uvScale)
{
    // Centred on the frame's origin in x and y, standing on it in z.
    const double hx = sx * 0.5, hy = sy * 0.5;
    auto P = [&](double a, double b, double c) { return f.Point(a, b, c); };
    // Corners are ordered so each face's normal points out of the box: on the -y face (b - a) × (d
    // - a) points along -y.
    Quad(P(-hx, -hy, 0), P(hx, -hy, 0), P(hx, -hy, sz), P(-hx, -hy, sz), uvScale);  // -y
    Quad(P(hx, -hy, 0), P(hx, hy, 0), P(hx, hy, sz), P(hx, -hy, sz), uvScale);      // +x
    Quad(P(hx, hy, 0), P(-hx, hy, 0), P(-hx, hy, sz), P(hx, hy, sz), uvScale);      // +y
    Quad(P(-hx, hy, 0), P(-hx, -hy, 0), P(-hx, -hy, sz), P(-hx, hy, sz), uvScale);  // -x
    Quad(P(-hx, -hy, sz), P(hx, -hy, sz), P(hx, hy, sz), P(-hx, hy, sz), uvScale);  // top
    Quad(P(-hx, hy, 0), P(hx, hy, 0), P(hx, -hy, 0), P(-hx, -hy, 0), uvScale);      // bottom
}

void CDemoMesh::Cylinder(const SDemoFrame& f, double r0, double r1, double height, int sides, bool caps,
                         double uvScale)
{
    // Tilting each side normal by the radius change per unit height makes it square to a cone's
    // slant.
    const double slope = (r0 - r1) / height;
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
        const SDemoVec n0 = f.Dir(std::cos(a0), std::sin(a0), slope), n1 = f.Dir(std::cos(a1), std::sin(a1), slope);
        // With uvScale set, u is arc length at the base radius; otherwise u runs from 0 to 1 once
        // round.
        const double u0 = uvScale > 0 ? a0 * r0 * uvScale : static_cast<double>(i) / sides;
        const double u1 = uvScale > 0 ? a1 * r0 * uvScale : static_cast<double>(i + 1) / sides;
        const double vt = uvScale > 0 ? height * uvScale : 1.0;
        SVertex b0{f.Point(std::cos(a0) * r0, std::sin(a0) * r0, 0), n0, u0, 0};
        SVertex b1{f.Point(std::cos(a1) * r0, std::sin(a1) * r0, 0), n1, u1, 0};
        SVertex t0{f.Point(std::cos(a0) * r1, std::sin(a0) * r1, height), n0, u0, vt};
        SVertex t1{f.Point(std::cos(a1) * r1, std::sin(a1) * r1, height), n1, u1, vt};
        Triangle(b0, b1, t1);
        // With r1 = 0 the top edge is a single point, so one triangle per side forms a cone and
        // its top cap is left out.
        if (r1 > 0)
            Triangle(b0, t1, t0);
        if (caps) {
            const SDemoVec up = f.Dir(0, 0, 1), down = up * -1.0;
            if (r1 > 0)
                Triangle({f.Point(0, 0, height), up, 0.5, 0.5}, {t0.p, up, 0, 0}, {t1.p, up, 1, 0});
            // The bottom cap is wound the other way so it faces down.
            Triangle({f.Point(0, 0, 0), down, 0.5, 0.5}, {b1.p, down, 1, 0}, {b0.p, down, 0, 0});
        }
    }
}

void CDemoMesh::Sphere(const SDemoFrame& f, double radius, int rings, int sides)
{
    for (int r = 0; r < rings; ++r) {
        // Latitudes run from the south pole (-pi/2) to the north pole.
        const double p0 = kPi * r / rings - kPi / 2, p1 = kPi * (r + 1) / rings - kPi / 2;
        for (int s = 0; s < sides; ++s) {
            const double a0 = 2 * kPi * s / sides, a1 = 2 * kPi * (s + 1) / sides;
            auto V = [&](double p, double a) {
                const SDemoVec n = f.Dir(std::cos(p) * std::cos(a), std::cos(p) * std::sin(a), std::sin(p));
                // u follows longitude and v latitude, both from 0 to 1.
                return SVertex{f.Point(std::cos(p) * std::cos(a) * radius, std::cos(p) * std::sin(a) * radius,
                                       std::sin(p) * radius),
                               n, a / (2 * kPi), (p + kPi / 2) / kPi};
            };
            // At a pole one triangle of each quad collapses to a line and is skipped: sides * (2 *
            // rings - 2) triangles in all, 168 for 8 rings and 12 sides.
            if (r > 0)
                Triangle(V(p0, a0), V(p0, a1), V(p1, a1));
            if (r + 1 < rings)
                Triangle(V(p0, a0), V(p1, a1), V(p1, a0));
        }
    }
}

void CDemoMesh::Append(const CDemoMesh& other)
{
    // Other's indices are shifted by this mesh's vertex count before they are added.
    const int base = static_cast<int>(m_vVertices.size());
    m_vVertices.insert(m_vVertices.end(), other.m_vVertices.begin(), other.m_vVertices.end());
    for (const auto& t : other.m_vTriangles)
        m_vTriangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

SGm3WriterGroup CDemoMesh::ToGroup(const SDemoMaterial& material, const std::string& texture,
                                  const std::string& properties) const
{
    SGm3WriterGroup g;
    g.m_strProperties = properties;
    g.m_bMaterial = true;
    // All four components are copied, alpha included.
    for (int i = 0; i < 4; ++i) {
        g.m_fDiffuse[i] = material.diffuse[i];
        g.m_fAmbient[i] = material.ambient[i];
        g.m_fSpecular[i] = material.specular[i];
    }
    g.m_fShininess = material.shininess;
    std::vector<std::array<float, 2>> uv;
    for (const SVertex& v : m_vVertices) {
        g.m_vCoords.push_back({static_cast<float>(v.p.x), static_cast<float>(v.p.y), static_cast<float>(v.p.z)});
        g.m_vNormals.push_back({static_cast<float>(v.n.x), static_cast<float>(v.n.y), static_cast<float>(v.n.z)});
        uv.push_back({static_cast<float>(v.u), static_cast<float>(v.v)});
    }
    // Each triangle becomes its own three-index strip, and the normals use the same indices.
    for (const auto& t : m_vTriangles)
        g.m_vStrips.push_back({t[0], t[1], t[2]});
    g.m_vNormalStrips = g.m_vStrips;
    // The per-vertex uv table goes out only with a texture; otherwise it is dropped.
    if (!texture.empty()) {
        g.m_vLayers.push_back({texture, ""});
        g.m_vTexTables.push_back(uv);
        g.m_vTexStrips.push_back(g.m_vStrips);
    }
    return g;
}
