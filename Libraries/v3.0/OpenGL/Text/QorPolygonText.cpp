// Polygon text: outline lists in em units, measured from the glyph metrics,
// scaled by the constraint, aligned in world units; glPrintf on top.
#include "QorPolygonText.h"

#include "QorWgl.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// True only for bytes 32 to 126, the characters that have display lists and metrics. For example,
// 'A' (65) passes, while a tab (9) or byte 127 fails.
bool IsGlyph(unsigned char c)
{
    return c >= CQorGLTextBase::FirstCharacter && c < CQorGLTextBase::FirstCharacter + CQorGLTextBase::CharacterCount;
}

// Passed as the chordal deviation to wglUseFontOutlines when low resolution is chosen; high
// resolution passes 0 instead.
const float g_fLowResDeviation = 10.0f;

} // namespace

// The object starts with no lists of its own. The first Draw, or a GetExtents with a current
// context, builds them through RebuildIfNeeded.
CQorPolygonText::CQorPolygonText()
{
    CQorGLTextBase::Reset();
    SetDefaults();
}

CQorPolygonText::~CQorPolygonText() = default;

// Zeroed glyph metrics mean that text measured before the first build comes out with width and
// height 0.
void CQorPolygonText::SetDefaults()
{
    m_bDrawBoundingBox = false;
    m_bHighRes = true;
    m_bOutlineMode = false;
    m_bDrawingPolygon = false;
    m_bTwoSided = false;
    m_nPolygonMaterial = 0;
    m_nTextMaterial = 0;
    m_nConstraintType = ConstrainSize;
    m_fConstraintValue = 1.0f;
    m_fFontDepth = 0.0f;
    m_fSize = 10.0f;
    std::memset(m_GlyphMetrics, 0, sizeof(m_GlyphMetrics));
    // A negative red means no colour of its own: the current colour decides.
    for (float& component : m_fColor)
        component = -1.0f;
}

// The base reset runs first so that SetDefaults has the last word on the colour, which ends as -1
// in every component.
void CQorPolygonText::Reset()
{
    CQorGLTextBase::Reset();
    SetDefaults();
}

// SelectNewFont supplies the device context with the font selected and the list base.
// wglUseFontOutlines then fills the 95 lists and m_GlyphMetrics in em units, extruded by
// m_fFontDepth and built as lines or polygons.
void CQorPolygonText::Init()
{
    m_bRebuild = false;
    HDC dc = SelectNewFont();
    FLOAT deviation = m_bHighRes ? 0.0f : g_fLowResDeviation;
    int format = m_bOutlineMode ? WGL_FONT_LINES : WGL_FONT_POLYGONS;
    // A failed build is tried once more. Only a second failure is reported, with the Windows error
    // code.
    if (!wglUseFontOutlinesA(dc, FirstCharacter, CharacterCount, m_nListBase, deviation, m_fFontDepth, format,
                             m_GlyphMetrics)) {
        if (!wglUseFontOutlinesA(dc, FirstCharacter, CharacterCount, m_nListBase, deviation, m_fFontDepth, format,
                                 m_GlyphMetrics))
            std::printf("wglUseFontOutlines returned error : %d\n", static_cast<int>(GetLastError()));
    }
}

// Needs a current OpenGL context. It rebuilds when a setter has flagged a change, or when the list
// base is not a list in that context.
void CQorPolygonText::RebuildIfNeeded()
{
    if (m_bRebuild || !glIsList(m_nListBase)) {
        Init();
        m_bRebuild = false;
    }
}

// Characters outside 32 to 126 get one shared all-zero record rather than an index outside the
// array. For example, 'A' reads entry 33.
const GLYPHMETRICSFLOAT& CQorPolygonText::GetGlyphMetrics(int character) const
{
    static const GLYPHMETRICSFLOAT s_None = {};
    if (character < 0 || character > 255 || !IsGlyph(static_cast<unsigned char>(character)))
        return s_None;
    return m_GlyphMetrics[character - FirstCharacter];
}

// Width is the sum of cell advances and height the tallest black box, both unscaled. The loop
// stops at the first byte without a glyph. For example, "ab\tc" measures only "ab".
void CQorPolygonText::ReadExtents()
{
    float width = 0.0f, height = 0.0f;
    bool stopped = false;
    for (unsigned char c : m_sText) {
        if (!IsGlyph(c)) {
            stopped = true;
            break;
        }
        const GLYPHMETRICSFLOAT& metrics = m_GlyphMetrics[c - FirstCharacter];
        if (metrics.gmfBlackBoxY > height)
            height = metrics.gmfBlackBoxY;
        width += metrics.gmfCellIncX;
    }
    // Only text that was read to its end has its height raised to at least that of 'A'. Empty text
    // therefore gets width 0 and the height of 'A'.
    if (!stopped) {
        float capital = m_GlyphMetrics['A' - FirstCharacter].gmfBlackBoxY;
        if (capital > height)
            height = capital;
    }
    m_fWidth = width;
    m_fHeight = height;
}

// A width constraint gives value / width. A line-height constraint gives value / (1.3 × height),
// and any other type gives size / (1.3 × height). For example, size 10 with a height of 0.7 gives
// 10 / 0.91 ≈ 10.99.
float CQorPolygonText::AdjustForConstraints(bool apply)
{
    float denominator = 0.0f, wanted = 0.0f;
    if (m_nConstraintType == ConstrainWidth) {
        wanted = m_fConstraintValue;
        denominator = m_fWidth;
    } else {
        wanted = m_nConstraintType == ConstrainLineHeight ? m_fConstraintValue : m_fSize;
        denominator = 1.3f * m_fHeight;
    }
    // A text that measures 0 (empty, or stopped at once) is left unscaled.
    float scale = 1.0f;
    // A quotient that overflows to infinity also keeps the scale at 1.
    if (denominator != 0.0f && std::isfinite(wanted / denominator))
        scale = wanted / denominator;

    // The box is scaled to world units. A two-sided plate on flat text gets a depth of 0.1 × the
    // unscaled height.
    float w = m_fWidth * scale, h = m_fHeight * scale, d = m_fFontDepth * scale;
    if (m_bTwoSided && m_bDrawingPolygon && m_fFontDepth == 0.0f)
        d = 0.1f * m_fHeight;
    // Align translates before glScalef is applied, so its offsets are in world units while the
    // lists draw in em units.
    Align(w, h, d, apply);
    if (apply)
        glScalef(scale, scale, scale);
    return scale;
}

// Column shifts x by 0, -w/2 or -w. Row picks the y offset and box. For example, BaselineCenter
// (7) is column 1, row 2: x shifts by -w/2, there is no y offset, and the box runs from -0.3h to
// h. Types outside 0 to 11 leave the matrix and extents as they were.
void CQorPolygonText::Align(float w, float h, float d, bool apply)
{
    int type = m_nAlignType;
    if (type < 0 || type > 11)
        return;
    int column = type % 3, row = type / 3;
    float shiftX = column == 0 ? 0.0f : (column == 1 ? -w / 2 : -w);
    const float minY[4] = {-1.3f * h, -0.8f * h, -0.3f * h, 0.0f};
    const float maxY[4] = {0.0f, 0.5f * h, h, 1.3f * h};
    const float offsetY[4] = {-h, -0.5f * h, 0.0f, 0.3f * h};
    m_Extents.m_vMin = CVec(shiftX, minY[row], -d / 2);
    m_Extents.m_vMax = CVec(shiftX + w, maxY[row], d / 2);
    // The box is always centred on z = 0. Only extruded text is moved by half its depth.
    if (apply)
        glTranslatef(shiftX, offsetY[row], m_fFontDepth > 0.0f ? d / 2 : 0.0f);
}

// The order matters: measure, translate to the position, then scale and align, all inside the
// pushed matrix. The bounding box is drawn after the pop, in the caller's frame.
void CQorPolygonText::Draw(std::string text, float x, float y, float z)
{
    m_sText = std::move(text);
    RebuildIfNeeded();

    glPushMatrix();
    ReadExtents();
    glTranslatef(x, y, z);
    AdjustForConstraints(true);

    glPushAttrib(GL_POLYGON_BIT | GL_LIGHTING_BIT);
    if (m_nTextMaterial != 0)
        glCallList(m_nTextMaterial);
    // A colour is applied only once SetColor has given a non-negative red; otherwise the current
    // colour is used.
    if (m_fColor[0] >= 0.0f)
        glColor4fv(m_fColor);
    // Only glyph characters reach glCallLists: any other byte would call a
    // list that is no glyph of ours.
    std::string glyphs;
    for (unsigned char c : m_sText) {
        if (IsGlyph(c))
            glyphs.push_back(static_cast<char>(c));
    }
    // Nothing is called when the list base is 0 or no character has a glyph.
    bool haveLists = m_nListBase != 0 && !glyphs.empty();
    // Offsetting the base by 32 lets each byte call its own list. For example, 'A' (65) calls base
    // + 33.
    glListBase(m_nListBase - FirstCharacter);
    // Each glyph list ends with a move by its advance, so the second pass starts at the end of the
    // text. Turned 180° about y, it runs back over the same span, facing the other way. With back
    // faces culled, each side shows only its own copy.
    if (m_bTwoSided && m_fFontDepth <= 0.0f) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        if (m_bDrawingPolygon)
            DrawPolygon();
        if (haveLists) {
            glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
            glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
            glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
        }
    } else {
        if (m_bDrawingPolygon)
            DrawPolygon();
        if (haveLists)
            glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    }
    glPopAttrib();
    glPopMatrix();

    if (m_bDrawBoundingBox)
        DrawBoundingBox(x, y, z);
}

// The plate is drawn only for flat text, in em units under the text's scale. With
// counter-clockwise front faces, only the quad farther from the viewer survives culling, so the
// plate always sits behind the text from either side.
void CQorPolygonText::DrawPolygon()
{
    if (m_fFontDepth > 0.0f)
        return;
    float W = m_fWidth, H = m_fHeight;
    glPushAttrib(GL_POLYGON_BIT | GL_LIGHTING_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (m_nPolygonMaterial != 0) {
        glCallList(m_nPolygonMaterial);
    } else {
        // Without a plate material, the plate is drawn unlit in plain red.
        glDisable(GL_LIGHTING);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    }
    glBegin(GL_QUADS);
    glVertex3f(0.0f, -0.3f * H, -0.05f * H);
    glVertex3f(W, -0.3f * H, -0.05f * H);
    glVertex3f(W, H, -0.05f * H);
    glVertex3f(0.0f, H, -0.05f * H);
    glVertex3f(0.0f, -0.3f * H, 0.05f * H);
    glVertex3f(0.0f, H, 0.05f * H);
    glVertex3f(W, H, 0.05f * H);
    glVertex3f(W, -0.3f * H, 0.05f * H);
    glEnd();
    glPopAttrib();
}

// The extents are shifted by the position only while the 12 edges are drawn. They are then
// restored, so GetExtents keeps reporting a box relative to the position.
void CQorPolygonText::DrawBoundingBox(float x, float y, float z)
{
    CRegion saved = m_Extents;
    CVec offset(x, y, z);
    m_Extents.m_vMin += offset;
    m_Extents.m_vMax += offset;
    const CVec& lo = m_Extents.m_vMin;
    const CVec& hi = m_Extents.m_vMax;
    const float corners[8][3] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                 {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto& edge : edges) {
        glVertex3fv(corners[edge[0]]);
        glVertex3fv(corners[edge[1]]);
    }
    glEnd();
    m_Extents = saved;
}

// Measures without drawing. Without a current context nothing is rebuilt, so the last metrics are
// used; before any build, those are zero. Passing apply = false leaves the matrix untouched.
const CRegion& CQorPolygonText::GetExtents(std::string text)
{
    m_sText = std::move(text);
    if (wglGetCurrentContext())
        RebuildIfNeeded();
    ReadExtents();
    AdjustForConstraints(false);
    return m_Extents;
}

// Only the scale depends on the constraint, so no rebuild is flagged. The new values take effect
// at the next Draw or GetExtents.
void CQorPolygonText::SetConstraintType(EConstraintType type, float value)
{
    m_nConstraintType = type;
    m_fConstraintValue = value;
}

// The extrusion is built into the lists, so a new depth means a rebuild.
void CQorPolygonText::SetFontDepth(float depth)
{
    if (depth != m_fFontDepth) {
        m_fFontDepth = depth;
        m_bRebuild = true;
    }
}

void CQorPolygonText::SetHighRes()
{
    if (!m_bHighRes) {
        m_bHighRes = true;
        m_bRebuild = true;
    }
}

void CQorPolygonText::SetLowRes()
{
    if (m_bHighRes) {
        m_bHighRes = false;
        m_bRebuild = true;
    }
}

// Turning outline mode on also turns two-sided mode off.
void CQorPolygonText::SetOutlineMode(bool outline)
{
    if (outline == m_bOutlineMode)
        return;
    m_bOutlineMode = outline;
    if (outline)
        m_bTwoSided = false;
    m_bRebuild = true;
}

// Turning two-sided mode on forces flat, filled glyphs and a rebuild. Turning it off changes only
// how Draw calls the lists.
void CQorPolygonText::SetTwoSided(bool twoSided)
{
    if (twoSided == m_bTwoSided)
        return;
    m_bTwoSided = twoSided;
    if (twoSided) {
        m_fFontDepth = 0.0f;
        m_bOutlineMode = false;
        m_bRebuild = true;
    }
}

void CQorPolygonText::SetDrawingPolygon(bool plate)
{
    if (plate != m_bDrawingPolygon) {
        m_bDrawingPolygon = plate;
        m_bRebuild = true;
    }
}

namespace {

// Output past the buffer is cut; vsnprintf never writes beyond it.
void DrawFormatted(CQorGLTextBase& text, float x, float y, float z, const char* format, va_list args)
{
    // A null format draws an empty string.
    char buffer[512];
    buffer[0] = '\0';
    if (format)
        std::vsnprintf(buffer, sizeof(buffer), format, args);
    text.Draw(buffer, x, y, z);
}

} // namespace

void glPrintf(CQorGLTextBase& text, float x, float y, float z, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    DrawFormatted(text, x, y, z, format, args);
    va_end(args);
}

// Draws at the origin of the current matrix.
void glPrintf(CQorGLTextBase& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    DrawFormatted(text, 0.0f, 0.0f, 0.0f, format, args);
    va_end(args);
}

// Integer positions become floats, and z is 0.
void glPrintf(CQorGLTextBase& text, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    DrawFormatted(text, static_cast<float>(x), static_cast<float>(y), 0.0f, format, args);
    va_end(args);
}
