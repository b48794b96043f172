// Underbrush fields: reading into cells, turning, distances and drawing.
#include "BrushField.h"

#include "BrushCell.h"
#include "BrushGrid.h"
#include "DemoShared.h"
#include "ViewHeading.h"

#include <QorKeyState.h>
#include <QorOpenGLExtensions.h>

#include <exception>
#include <iostream>

namespace {

// Stays at the origin until SetBrushCameraPosition is called, which must come before
// UpdateDistances.
float g_fBrushCamera[3] = {0.0f, 0.0f, 0.0f};

} // namespace

void SetBrushCameraPosition(float x, float y, float z)
{
    g_fBrushCamera[0] = x;
    g_fBrushCamera[1] = y;
    g_fBrushCamera[2] = z;
}

CBrushField::~CBrushField()
{
    // The field owns its cells; copying is deleted so each cell is freed exactly once.
    for (CBrushCell* cell : m_vCells)
        delete cell;
}

std::vector<SBrushType>& CBrushField::Types()
{
    // Built on first use and shared by every field; BuildBrushTypes appends, so a second call adds
    // another eight kinds.
    static std::vector<SBrushType> s_Types;
    return s_Types;
}

SBrushSway& CBrushField::Sway()
{
    static SBrushSway s_Sway;
    return s_Sway;
}

void CBrushField::LoadColourMap(const std::string& file)
{
    try {
        m_ColourMap.ReadFile(file);
        // A read that yields no data counts as no map, and AddBrush then leaves brushes white.
        m_bColourMap = m_ColourMap.GetData() != nullptr;
    } catch (const std::exception& error) {
        std::cerr << file << ": " << error.what() << std::endl;
        m_bColourMap = false;
    }
}

void CBrushField::BuildBrushTypes() { ::BuildBrushTypes(Types()); }

void CBrushField::AddBrush(float x, float y, float z)
{
    SBrush brush = {};
    brush.m_fX = x;
    brush.m_fY = y;
    brush.m_fZ = z + 12.0f;
    const size_t kinds = Types().size();
    // Kinds cycle through the brushes in the order they are added: with eight kinds the fifth
    // brush gets kind 4 and the ninth kind 0. Without built kinds every brush gets 0.
    brush.m_nType = kinds == 0 ? 0 : static_cast<int>(m_vPending.size() % kinds);
    CVec colour(1.0f, 1.0f, 1.0f, 1.0f);
    if (m_bColourMap) {
        float u = 0.0f;
        float v = 0.0f;
        BrushColourMapCoords(x, y, u, v);
        // GetColor writes the map's colour over the white default.
        m_ColourMap.GetColor(u, v, &colour);
    }
    SetBrushColour(brush, colour.x, colour.y, colour.z);
    m_vPending.push_back(brush);
}

void CBrushField::BuildCells()
{
    // The grid takes its cell size from all pending brushes before any are split.
    const CBrushGrid grid(m_vPending);
    // Split always gives 400 lists, empty ones included, so every build makes 400 cells.
    std::vector<std::vector<SBrush>> split = grid.Split(m_vPending);
    for (std::vector<SBrush>& brushes : split) {
        CBrushCell* cell = new CBrushCell();
        // Swapping hands over the brushes without copying them.
        cell->m_vBrushes.swap(brushes);
        m_vCells.push_back(cell);
    }
    // Clearing lets a later batch be added, but another BuildCells appends another 400 cells to
    // the existing ones.
    m_vPending.clear();
    for (CBrushCell* cell : m_vCells)
        cell->ComputeBounds();
}

void CBrushField::SetCullingEnabled(bool enabled)
{
    for (CBrushCell* cell : m_vCells)
        cell->m_bCullingEnabled = enabled;
}

void CBrushField::FaceCamera(const CTransform& view)
{
    // Every cell uses the shared kinds, so this one turn per frame moves every brush in every
    // field.
    SwayBrushTypes(Types(), ViewHeadingDegrees(view.GetData()), QorDemoShared().m_fPathTime, Sway());
}

void CBrushField::UpdateDistances()
{
    for (CBrushCell* cell : m_vCells) {
        const float dx = cell->m_fCentre[0] - g_fBrushCamera[0];
        const float dy = cell->m_fCentre[1] - g_fBrushCamera[1];
        const float dz = cell->m_fCentre[2] - g_fBrushCamera[2];
        // Compared against CBrushCell::kFarthest when the cell draws.
        cell->m_fDistance = QorFastSqrt(dx * dx + dy * dy + dz * dz);
    }
}

void CBrushField::Draw()
{
    // The state is set once here for all cells rather than per cell.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glAlphaFunc(GL_GREATER, 0.45f);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    // GetKeyState is negative while the key is down; it is asked once for all cells.
    CBrushCell::SetLowerTranslucent(GetKeyState(VK_F6) < 0);
    // Runs of hidden cells share the query boxes' state.
    CCulledObject::BeginQueryRun();
    for (CBrushCell* cell : m_vCells)
        cell->UpdateVisibility(false);
    CCulledObject::EndQueryRun();
    // The alpha threshold is set to 0.35 for what is drawn next.
    glAlphaFunc(GL_GREATER, 0.35f);
}
