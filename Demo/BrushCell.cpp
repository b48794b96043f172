// An underbrush cell's box and quads.
#include "BrushCell.h"

#include "BrushField.h"
#include "BrushGrid.h"

#include <QorOpenGLExtensions.h>

namespace {

// One flag read by every cell; the field sets it once before any cell draws.
bool g_bLowerTranslucent = false;

} // namespace

void CBrushCell::SetLowerTranslucent(bool held) { g_bLowerTranslucent = held; }

void CBrushCell::ComputeBounds()
{
    float min[3];
    float max[3];
    if (CBrushGrid::CellBounds(m_vBrushes, min, max))
        SetBounds(CVec3(min[0], min[1], min[2]), CVec3(max[0], max[1], max[2]));
    // Two triangles per quad: 37 brushes count 74. A cell with no brushes keeps its earlier bounds
    // and counts 0.
    m_nTriangleCount = 2 * static_cast<int>(m_vBrushes.size());
}

void CBrushCell::Draw()
{
    // The distance comes from CBrushField::UpdateDistances; a cell never measured stays at 0 and
    // always draws.
    if (m_fDistance > kFarthest)
        return;
    // Counted again here so the figure follows m_vBrushes even if it changed after ComputeBounds.
    m_nTriangleCount = 2 * static_cast<int>(m_vBrushes.size());
    m_nDrawnTriangles = m_nTriangleCount;
    const std::vector<SBrushType>& types = CBrushField::Types();
    if (types.empty() || m_vBrushes.empty())
        return;
    // F6 held shows the quads' lower edges translucent.
    const bool lowerTranslucent = g_bLowerTranslucent;
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (const SBrush& brush : m_vBrushes) {
        // The modulo keeps any kind index in range: kind 11 with eight kinds draws kind 3.
        const SBrushType& type = types[static_cast<size_t>(brush.m_nType) % types.size()];
        // Corners 0 and 1 are the bottom edge (t0) and 2 and 3 the top (t1); s runs s0, s1, s1, s0
        // around the quad.
        const float s[4] = {type.m_fS0, type.m_fS1, type.m_fS1, type.m_fS0};
        const float t[4] = {type.m_fT0, type.m_fT0, type.m_fT1, type.m_fT1};
        for (int c = 0; c < 4; ++c) {
            // Only the two bottom corners take alpha 0.55, so the quad fades towards its base
            // while the top keeps full alpha.
            if (lowerTranslucent && c < 2)
                glColor4f(brush.m_fR, brush.m_fG, brush.m_fB, 0.55f);
            else
                glColor3f(brush.m_fR, brush.m_fG, brush.m_fB);
            glTexCoord2f(s[c], t[c]);
            // Kinds share their turned corners; each brush only adds its own position.
            glVertex3f(type.m_fTurned[c][0] + brush.m_fX, type.m_fTurned[c][1] + brush.m_fY,
                       type.m_fTurned[c][2] + brush.m_fZ);
        }
    }
    glEnd();
}
