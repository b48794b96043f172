// Flattening an internal group into triangles, and the exported group's
// small drawing helpers.
#include "Gm3Group.h"

#include "Gm3iGroup.h"

#include <GL/gl.h>
#include <cstdio>

namespace {

// An index outside the table gives a default CVec3 rather than reading outside it.
CVec3 TableVec(const CGm3iTable& table, int index)
{
    if (!table.Contains(index))
        return CVec3();
    const float* p = table.Entry(index);
    return CVec3(p[0], p[1], p[2]);
}

} // namespace

CGm3Group::CGm3Group() = default;
CGm3Group::CGm3Group(const CGm3Group& other) = default;
CGm3Group& CGm3Group::operator=(const CGm3Group& other) = default;
CGm3Group::~CGm3Group() = default;

CGm3Poly CGm3Group::GetPoly(int i) const
{
    // Unlike DrawPoly, an invalid index throws, and the message names both the index and the
    // count.
    if (i < 0 || i >= GetPolyCount())
        throw QorBadArgumentError(FormatString("CGm3Group::GetPoly - triangle [%d] of %d", i, GetPolyCount()));
    return m_vTriangles[static_cast<size_t>(i)];
}

void CGm3Group::Copy(const CGm3iGroup* group)
{
    // A null group leaves the object unchanged.
    if (group == nullptr)
        return;
    // The internal records extend the exported ones: assignment copies the
    // shared values.
    m_Material = group->m_Material;

    // Only the first texture layer is copied, and its file name is logged to stderr.
    const CGm3iTexture& layer = group->m_Textures[0];
    std::fprintf(stderr, "copying texture: %s\n", Gm3TextureFile(layer.m_Texture).c_str());
    // The planar axes are not part of the copy.
    const CVec3 axis1 = m_Texture.m_vPlanarAxis1;
    const CVec3 axis2 = m_Texture.m_vPlanarAxis2;
    m_Texture = layer;
    m_Texture.m_vPlanarAxis1 = axis1;
    m_Texture.m_vPlanarAxis2 = axis2;

    for (const CGm3iStrip& strip : group->m_vStrips) {
        const std::vector<CGm3iVertex>& v = strip.m_vVertices;
        // A strip of n vertices gives n - 2 triangles: 5 vertices give (0,1,2), (3,2,1) and
        // (2,3,4).
        for (size_t i = 2; i < v.size(); ++i) {
            // Odd steps reverse the corners so every triangle keeps the
            // strip's winding.
            const CGm3iVertex* corners[3];
            if (i % 2 == 0) {
                corners[0] = &v[i - 2];
                corners[1] = &v[i - 1];
                corners[2] = &v[i];
            } else {
                corners[0] = &v[i];
                corners[1] = &v[i - 1];
                corners[2] = &v[i - 2];
            }
            CGm3Poly poly;
            // One missing or out-of-range texture index leaves the whole triangle without texture
            // coordinates, and its m_vTexCoords stay default.
            bool textured = true;
            for (int c = 0; c < 3; ++c) {
                poly.m_vPositions[c] = TableVec(group->m_Coords, corners[c]->m_nIndex[CGm3iVertex::Coord]);
                poly.m_vNormals[c] = TableVec(group->m_Normals, corners[c]->m_nIndex[CGm3iVertex::Normal]);
                int texture = corners[c]->m_nIndex[CGm3iVertex::Texture0];
                textured = textured && texture >= 0 && group->m_TexCoords[0].Contains(texture);
            }
            if (textured) {
                poly.m_bHasTexCoords = true;
                for (int c = 0; c < 3; ++c)
                    poly.m_vTexCoords[c] = TableVec(group->m_TexCoords[0], corners[c]->m_nIndex[CGm3iVertex::Texture0]);
            }
            // The triangle list is never cleared, so a second Copy appends to the triangles
            // already there.
            m_vTriangles.push_back(poly);
        }
    }

    m_Properties = group->m_Properties;
}

void CGm3Group::DrawPoly(int i) const
{
    // An invalid index is ignored, with no exception.
    if (i < 0 || i >= GetPolyCount())
        return;
    const CGm3Poly& poly = m_vTriangles[static_cast<size_t>(i)];
    // Only normals and positions are sent; texture coordinates and material are left to the
    // caller, for instance InitDraw for the material.
    glBegin(GL_TRIANGLES);
    for (int c = 0; c < 3; ++c) {
        glNormal3f(poly.m_vNormals[c].x, poly.m_vNormals[c].y, poly.m_vNormals[c].z);
        glVertex3f(poly.m_vPositions[c].x, poly.m_vPositions[c].y, poly.m_vPositions[c].z);
    }
    glEnd();
}

void CGm3Group::InitDraw() const
{
    GLfloat colour[4];
    // The four colours are set in the order of their GL names in the matching array below, each as
    // x, y, z, w.
    const CVec* values[4] = {&m_Material.m_vAmbient, &m_Material.m_vDiffuse, &m_Material.m_vEmission,
                             &m_Material.m_vSpecular};
    const GLenum names[4] = {GL_AMBIENT, GL_DIFFUSE, GL_EMISSION, GL_SPECULAR};
    for (int k = 0; k < 4; ++k) {
        colour[0] = values[k]->x;
        colour[1] = values[k]->y;
        colour[2] = values[k]->z;
        colour[3] = values[k]->w;
        glMaterialfv(GL_FRONT_AND_BACK, names[k], colour);
    }
    // Front and back faces get the same material.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_Material.m_fShininess);
}
