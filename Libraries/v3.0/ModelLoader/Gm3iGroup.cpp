// Reading and drawing a Gm3 group.
#include "Gm3iGroup.h"

#include "Gm3Keywords.h"
#include "Gm3iTokens.h"
#include "QorOpenGLExtensions.h"
#include "QorParser.h"

#include <GL/gl.h>

namespace {

// -1 not asked yet, 0 absent, 1 present.
int g_nMultitexture = -1;
// Reads one group block in fixed order: properties, materials, texture blocks, the coordinate and
// normal tables, texture tables, the coordinate strips, then the attribute lists. Every index is
// checked against its table as it is read. The coordinate list fixes the strips' shape, which
// every later attribute list must repeat. Drawing applies material and textures, pushes state for
// the properties, then emits triangle strips or wire edges. While this flag is true, the next
// multitexture query answers absent without asking the driver.
bool g_bMultitextureForcedOff = false;

// Attribute pushes and Begin/End pairs stay balanced when drawing throws,
// so a display list that is being compiled closes cleanly.
class CAttribScope {
public:
    explicit CAttribScope(GLbitfield bits) { glPushAttrib(bits); }
    ~CAttribScope() { glPopAttrib(); }
    CAttribScope(const CAttribScope&) = delete;
    CAttribScope& operator=(const CAttribScope&) = delete;
};

class CPrimitiveScope {
public:
    explicit CPrimitiveScope(GLenum mode) { glBegin(mode); }
    ~CPrimitiveScope() { glEnd(); }
    CPrimitiveScope(const CPrimitiveScope&) = delete;
    CPrimitiveScope& operator=(const CPrimitiveScope&) = delete;
};

// Reports through the parser's error rather than clamping; the message gives the index and the
// table size.
void CheckIndex(CQorParser& parser, int index, const CGm3iTable& table, const char* tableName)
{
    if (!table.Contains(index))
        parser.SetParseError("Index [%d] is outside the %s table of %zu entries", index, tableName, table.GetSize());
}

// An index outside the table emits no vertex, so that line strip gets one point fewer.
void LineVertex(const CGm3iTable& coords, const CGm3iVertex& vertex)
{
    int index = vertex.m_nIndex[CGm3iVertex::Coord];
    if (coords.Contains(index))
        glVertex3fv(coords.Entry(index));
}

} // namespace

void CGm3iGroup::Parse(CQorParser& parser)
{
    parser.Match(Gm3KwGroup);
    parser.Match(CQorScanner::LCurly);
    if (parser.GetCurrentToken() == Gm3KwProperties)
        m_Properties.Parse(parser);
    // Each mat block replaces the last, so only the final one counts.
    while (parser.GetCurrentToken() == Gm3KwMat) {
        CGm3iMaterial material;
        material.Parse(parser);
        m_Material = material;
    }
    int blocks = 0;
    while (parser.GetCurrentToken() == Gm3KwTexture) {
        CGm3iTexture layer;
        layer.Parse(parser);
        // Blocks after the fourth are read and dropped.
        if (blocks < MaxLayers) {
            m_Textures[blocks] = layer;
            // The count follows the kept blocks, so layers 0 to m_nLayerCount-1 are filled without
            // gaps.
            m_nLayerCount = ++blocks;
        }
    }
    parser.Match(Gm3KwCoordTable);
    m_Coords.Parse(parser, 3);
    parser.Match(Gm3KwNormalTable);
    m_Normals.Parse(parser, 3);
    // Texture tables fill layers in file order; a fifth table and later ones are parsed and
    // dropped.
    int tables = 0;
    while (Gm3Accept(parser, Gm3KwTextureTable)) {
        CGm3iTable table;
        table.Parse(parser, 2);
        if (tables < MaxLayers)
            m_TexCoords[tables++] = table;
    }
    parser.Match(Gm3KwCoords);
    ParseCoordList(parser);
    if (Gm3Accept(parser, Gm3KwNormals))
        ParseAttributeList(parser, CGm3iVertex::Normal, &m_Normals, "normal");
    // The materials list is skipped token by token up to its closing brace, or to the end of
    // input.
    if (Gm3Accept(parser, Gm3KwMaterials)) {
        parser.Match(CQorScanner::LCurly);
        while (parser.GetCurrentToken() != CQorScanner::RCurly && parser.GetCurrentToken() != CQorScanner::EofSym)
            parser.Match(parser.GetCurrentToken());
        parser.Match(CQorScanner::RCurly);
    }
    int lists = 0;
    while (Gm3Accept(parser, Gm3KwTexture)) {
        // The number names a layer but the lists fill layers in order.
        Gm3Accept(parser, CQorScanner::Literal);
        if (lists < MaxLayers) {
            ParseAttributeList(parser, CGm3iVertex::Texture0 + lists, &m_TexCoords[lists], "texture coordinate");
            ++lists;
        } else {
            // Past four layers the list is still consumed, so the group's closing brace is found.
            ParseAttributeList(parser, -1, nullptr, nullptr);
        }
    }
    parser.Match(CQorScanner::RCurly);
}

void CGm3iGroup::ParseCoordList(CQorParser& parser)
{
    parser.Match(CQorScanner::LCurly);
    m_vStrips.clear();
    m_vStrips.emplace_back();
    // A -1 ends the current strip, and a new strip opens only when another number follows. So 0 1
    // 2 -1 2 1 3 -1 gives strips {0,1,2} and {2,1,3}, with no empty third strip; an empty list
    // leaves one empty strip, which drawing skips.
    while (parser.GetCurrentToken() != CQorScanner::RCurly && parser.GetCurrentToken() != CQorScanner::EofSym) {
        int value = Gm3ParseInt(parser);
        if (value != -1) {
            CheckIndex(parser, value, m_Coords, "coordinate");
            m_vStrips.back().m_vVertices.emplace_back(value);
        } else if (parser.GetCurrentToken() == CQorScanner::Literal) {
            m_vStrips.emplace_back();
        }
    }
    parser.Match(CQorScanner::RCurly);
}

void CGm3iGroup::ParseAttributeList(CQorParser& parser, int slot, const CGm3iTable* table, const char* tableName)
{
    parser.Match(CQorScanner::LCurly);
    // With "same", one value goes to every vertex; it is checked only when some vertex took it and
    // it is not Unset.
    if (Gm3Accept(parser, Gm3KwSame)) {
        int value = Gm3ParseInt(parser);
        if (slot >= 0) {
            bool used = false;
            for (CGm3iStrip& strip : m_vStrips)
                for (CGm3iVertex& vertex : strip.m_vVertices) {
                    vertex.m_nIndex[slot] = value;
                    used = true;
                }
            if (used && value != CGm3iVertex::Unset)
                CheckIndex(parser, value, *table, tableName);
        }
    } else {
        // Otherwise there is one value per vertex in strip order, then each strip's end mark, so
        // the list must repeat the coordinate list's shape.
        for (CGm3iStrip& strip : m_vStrips) {
            for (CGm3iVertex& vertex : strip.m_vVertices) {
                int value = Gm3ParseInt(parser);
                if (slot < 0)
                    continue;
                // Unset (-2) passes unchecked and later makes drawing skip that attribute.
                if (value != CGm3iVertex::Unset)
                    CheckIndex(parser, value, *table, tableName);
                vertex.m_nIndex[slot] = value;
            }
            Gm3ParseInt(parser); // the strip's end mark
        }
    }
    parser.Match(CQorScanner::RCurly);
}

// Starts from an empty region and folds in each position whose index is inside the coordinate
// table.
void CGm3iGroup::ComputeExtents()
{
    m_Extents = CRegion();
    for (const CGm3iStrip& strip : m_vStrips)
        for (const CGm3iVertex& vertex : strip.m_vVertices) {
            int index = vertex.m_nIndex[CGm3iVertex::Coord];
            if (!m_Coords.Contains(index))
                continue;
            const float* p = m_Coords.Entry(index);
            m_Extents ^= CVec(p[0], p[1], p[2]);
        }
}

int CGm3iGroup::QueryTextureUnits()
{
    GLint units = -1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    // -1 means the query left units untouched; that, or more than three, gives four. For example,
    // 2 gives 2, 8 gives 4 and 0 gives 1.
    if (units == -1 || units > 3)
        return MaxLayers;
    return units < 1 ? 1 : units;
}

bool CGm3iGroup::HasMultitexture()
{
    // The answer is cached until ResetMultitextureQuery clears it.
    if (g_nMultitexture < 0) {
        bool present = !g_bMultitextureForcedOff && QorUCheckExtension("GL_ARB_multitexture");
        // The entry points may not be loaded yet when drawing comes first.
        if (present && (glActiveTextureARB == nullptr || glMultiTexCoord2fvARB == nullptr))
            present = QorULoadMultiTextureExt();
        // Present only if the extension is listed and both entry points used by drawing are
        // loaded.
        g_nMultitexture = present && glActiveTextureARB != nullptr && glMultiTexCoord2fvARB != nullptr ? 1 : 0;
    }
    return g_nMultitexture == 1;
}

void CGm3iGroup::ResetMultitextureQuery(bool forceOff)
{
    g_nMultitexture = -1;
    g_bMultitextureForcedOff = forceOff;
}

void CGm3iGroup::Draw(int mode, const CVec3& wireColour)
{
    const bool multitexture = HasMultitexture();
    const int units = QueryTextureUnits();
    // Material and texture setup come before the push, so the pop leaves them current, which is
    // what the material's last-sent record assumes.
    m_Material.Apply();
    SetupTextures(units, multitexture);
    CAttribScope groupState(GL_LIGHTING_BIT | GL_POLYGON_BIT);
    // Properties come after the push, so their lighting and polygon changes are undone when the
    // group ends.
    m_Properties.Apply();
    if (mode == 1 || mode == 2) {
        // Pushed so that lighting, and the textures disabled below, come back when the wire pass
        // ends.
        CAttribScope enables(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        DisableTextures(units, multitexture);
        if (mode == 1)
            glColor3f(wireColour.x, wireColour.y, wireColour.z);
        else
            glColor4f(m_Material.m_vDiffuse.x, m_Material.m_vDiffuse.y, m_Material.m_vDiffuse.z,
                      m_Material.m_vDiffuse.w);
        for (const CGm3iStrip& strip : m_vStrips)
            DrawWireStrip(strip);
    } else {
        for (const CGm3iStrip& strip : m_vStrips)
            DrawTexturedStrip(strip, units, multitexture);
    }
    // Textures that SetupTextures enabled are turned off before the next group draws.
    DisableTextures(units, multitexture);
}

void CGm3iGroup::SetupTextures(int units, bool multitexture)
{
    // Without multitexture only layer 0 is set up, on the current unit.
    if (multitexture) {
        for (int i = 0; i < units && i < m_nLayerCount; ++i)
            m_Textures[i].Setup(i, true);
    } else {
        m_Textures[0].Setup(0, false);
    }
}

void CGm3iGroup::DisableTextures(int units, bool multitexture) const
{
    if (!multitexture) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    // Layers beyond the driver's units were never set up.
    for (int i = 0; i < MaxLayers && i < units; ++i) {
        if (!m_Textures[i].HasFile())
            continue;
        glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(i));
        glDisable(GL_TEXTURE_2D);
    }
    // Leaves unit 0 active for whatever is drawn next.
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

void CGm3iGroup::DrawTexturedStrip(const CGm3iStrip& strip, int units, bool multitexture) const
{
    if (strip.m_vVertices.empty())
        return;
    int layers = 0;
    // With multitexture, layers is the smaller of the layer count and the units, so 3 layers on 2
    // units sends 2. Without it, one layer is sent only if layer 0 has a coordinate table and its
    // map value is not 6.
    if (multitexture) {
        layers = m_nLayerCount < units ? m_nLayerCount : units;
    } else if (!m_TexCoords[0].IsEmpty() && m_Textures[0].m_nMap != 6) {
        layers = 1;
    }
    CPrimitiveScope primitive(GL_TRIANGLE_STRIP);
    for (const CGm3iVertex& vertex : strip.m_vVertices) {
        // Texture coordinates and the normal are set before glVertex because each vertex takes the
        // current values; a layer with map value 6 or an out-of-table index sends none.
        for (int i = 0; i < layers; ++i) {
            const CGm3iTable& table = m_TexCoords[i];
            int index = vertex.m_nIndex[CGm3iVertex::Texture0 + i];
            if (m_Textures[i].m_nMap == 6 || !table.Contains(index))
                continue;
            if (multitexture)
                glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + static_cast<GLenum>(i), table.Entry(index));
            else
                glTexCoord2fv(table.Entry(index));
        }
        // An unset normal keeps the one before it.
        int normal = vertex.m_nIndex[CGm3iVertex::Normal];
        if (m_Normals.Contains(normal))
            glNormal3fv(m_Normals.Entry(normal));
        int coord = vertex.m_nIndex[CGm3iVertex::Coord];
        if (m_Coords.Contains(coord))
            glVertex3fv(m_Coords.Entry(coord));
    }
}

void CGm3iGroup::DrawWireStrip(const CGm3iStrip& strip) const
{
    // Each triangle is drawn as lines. For vertices 0 1 2 3 the lines are 1-0, then 1-2-0, then
    // 2-3-1, so each new triangle adds its two edges not yet drawn. Fewer than two vertices draw
    // nothing.
    const std::vector<CGm3iVertex>& v = strip.m_vVertices;
    if (v.size() < 2)
        return;
    {
        CPrimitiveScope line(GL_LINE_STRIP);
        LineVertex(m_Coords, v[1]);
        LineVertex(m_Coords, v[0]);
    }
    for (size_t i = 2; i < v.size(); ++i) {
        CPrimitiveScope line(GL_LINE_STRIP);
        LineVertex(m_Coords, v[i - 1]);
        LineVertex(m_Coords, v[i]);
        LineVertex(m_Coords, v[i - 2]);
    }
}
