// Bitmap text: glyph lists from the font, alignment from the projection and
// viewport, and the raster-position correction for starts outside the view.
#include "QorBitmapText.h"

#include "QorWgl.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>

namespace {

bool IsGlyph(unsigned char c)
{
    // Only characters in the range built by wglUseFontBitmapsA have lists and measured sizes; all
    // others are skipped when measuring and drawing.
    return c >= CQorGLTextBase::FirstCharacter && c < CQorGLTextBase::FirstCharacter + CQorGLTextBase::CharacterCount;
}

// Row and column offsets shared by the world and pixel alignments: the start
// relative to the anchor and the box, for a text W wide with ascent A.
struct SAlignment {
    float m_fStartX, m_fStartY;
    float m_fMinX, m_fMinY, m_fMaxX, m_fMaxY;
};

SAlignment AlignmentFor(int type, float W, float A)
{
    // Any type outside 0..11 starts at the position itself, with a box reaching 0.3 A below it.
    if (type < 0 || type > 11)
        return {0.0f, 0.0f, 0.0f, -0.3f * A, W, A}; // starts at the position itself
    // Row = type / 3 picks one of four vertical placements, and column = type % 3 picks left,
    // centre or right. For type 4 with W 10 and A 6, x shifts by -5, y starts at -3, and the box
    // runs x -5..5, y -4.8..3.
    int column = type % 3, row = type / 3;
    float shiftX = column == 0 ? 0.0f : (column == 1 ? -W / 2 : -W);
    const float startY[4] = {-A, -A / 2, 0.0f, 0.3f * A};
    const float minY[4] = {-1.3f * A, -0.8f * A, -0.3f * A, 0.0f};
    const float maxY[4] = {0.0f, 0.5f * A, A, 1.3f * A};
    return {shiftX, startY[row], shiftX, minY[row], shiftX + W, maxY[row]};
}

} // namespace

CQorBitmapText::CQorBitmapText() : m_pDraw(new SQorBitmapDrawRecord()), m_hDC(nullptr)
{
    std::memset(m_nGlyphSizes, 0, sizeof(m_nGlyphSizes));
    // The base Reset is called directly, clearing the font and description without going through
    // this class's Reset, which touches the list map.
    CQorGLTextBase::Reset();
}

CQorBitmapText::CQorBitmapText(const CQorBitmapText& other)
    : CQorGLTextBase(other), m_pDraw(new SQorBitmapDrawRecord())
{
    CopyFrom(other);
}

CQorBitmapText& CQorBitmapText::operator=(const CQorBitmapText& other)
{
    if (this != &other) {
        CQorGLTextBase::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

void CQorBitmapText::CopyFrom(const CQorBitmapText& other)
{
    *m_pDraw = *other.m_pDraw;
    // The lists kept are this object's own ones of the context taken over.
    auto known = m_ListBases.find(m_pDraw->m_hContext);
    // Lists of other contexts are not taken over. For a context with no lists of this object's own
    // the base is 0, and the copied rebuild flag makes the next draw build them.
    m_nListBase = known != m_ListBases.end() ? known->second : 0;
    m_hDC = other.m_hDC;
    std::memcpy(m_nGlyphSizes, other.m_nGlyphSizes, sizeof(m_nGlyphSizes));
}

CQorBitmapText::~CQorBitmapText() = default;

void CQorBitmapText::Reset()
{
    // Only this object's lists of the current context are deleted.
    UseListsOfCurrentContext();
    // The entry is erased before the base Reset deletes the names still held in m_nListBase, so
    // the map never keeps names that were already deleted.
    m_ListBases.erase(m_pDraw->m_hContext);
    CQorGLTextBase::Reset();
    m_hDC = nullptr;
}

void CQorBitmapText::UseListsOfCurrentContext()
{
    HGLRC current = wglGetCurrentContext();
    // On a context switch, the base becomes this object's base for the new context, but only if
    // glIsList still finds it there. Otherwise it is 0, so SelectNewFont generates new lists.
    if (current == m_pDraw->m_hContext)
        return;
    auto known = m_ListBases.find(current);
    m_nListBase = known != m_ListBases.end() && glIsList(known->second) ? known->second : 0;
    m_pDraw->m_hContext = current;
}

void CQorBitmapText::Init()
{
    UseListsOfCurrentContext();
    glColor4fv(m_fColor);
    HDC dc = SelectNewFont();
    m_hDC = dc;
    // SelectNewFont allocates lists when the base is 0, so here a newly made base is recorded for
    // this context.
    if (m_pDraw->m_hContext && m_nListBase != 0)
        m_ListBases[m_pDraw->m_hContext] = m_nListBase;

    for (int i = 0; i < CharacterCount; ++i) {
        char c = static_cast<char>(FirstCharacter + i);
        SIZE size = {0, 0};
        // Cell sizes are measured with the font just selected; a failed measurement counts as 0,
        // so that glyph adds no width.
        if (!GetTextExtentPoint32A(dc, &c, 1, &size))
            size.cx = size.cy = 0;
        m_nGlyphSizes[i][0] = std::abs(size.cx);
        m_nGlyphSizes[i][1] = std::abs(size.cy);
    }

    // A failed build is tried once more; if that also fails, the error code is read and dropped.
    if (m_nListBase != 0 && !wglUseFontBitmapsA(dc, FirstCharacter, CharacterCount, m_nListBase)) {
        if (!wglUseFontBitmapsA(dc, FirstCharacter, CharacterCount, m_nListBase))
            (void)GetLastError();
    }
}

void CQorBitmapText::RebuildIfNeeded()
{
    // A different current context forces a rebuild even when the description is unchanged, because
    // list names belong to a single context.
    if (wglGetCurrentContext() != m_pDraw->m_hContext)
        m_bRebuild = true;
    if (m_bRebuild || !glIsList(m_nListBase)) {
        Init();
        m_bRebuild = false;
    }
}

void CQorBitmapText::MeasurePixels(int& width, int& height) const
{
    width = 0;
    height = 0;
    // Width is the sum of the glyph cells, and height is the tallest cell: cells of 7 x 16 and 9 x
    // 16 give 16 x 16.
    for (unsigned char c : m_sText) {
        if (!IsGlyph(c))
            continue;
        width += m_nGlyphSizes[c - FirstCharacter][0];
        if (m_nGlyphSizes[c - FirstCharacter][1] > height)
            height = m_nGlyphSizes[c - FirstCharacter][1];
    }
}

// Only glyph characters reach glCallLists: any other byte would call a list
// that is no glyph of ours, perhaps one of the application's.
void CQorBitmapText::CallGlyphLists() const
{
    if (m_nListBase == 0)
        return;
    std::string glyphs;
    glyphs.reserve(m_sText.size());
    for (unsigned char c : m_sText) {
        if (IsGlyph(c))
            glyphs.push_back(static_cast<char>(c));
    }
    if (glyphs.empty())
        return;
    // Subtracting FirstCharacter makes each byte name its own list: byte FirstCharacter + i calls
    // m_nListBase + i.
    glListBase(m_nListBase - FirstCharacter);
    glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
}

void CQorBitmapText::Draw(std::string text, float x, float y, float z)
{
    glColor4fv(m_fColor);
    m_sText = std::move(text);
    RebuildIfNeeded();
    m_pDraw->m_fZ = z;
    // Nothing is drawn when the raster start could not be placed.
    if (!Align(x, y, true))
        return;
    CallGlyphLists();
}

void CQorBitmapText::Draw(std::string text, int x, int y)
{
    Draw(std::move(text), static_cast<float>(x), static_cast<float>(y), 0.0f);
}

bool CQorBitmapText::Align(float x, float y, bool place)
{
    // With no current context these defaults remain, and the zero viewport makes both W and A
    // zero.
    GLdouble projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLint viewport[4] = {0, 0, 0, 0};
    if (wglGetCurrentContext()) {
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    // World units per view-volume width and height; a degenerate projection
    // or an empty viewport measures as 0 rather than dividing by zero.
    double sx = projection[0] != 0.0 ? 2.0 / projection[0] : 0.0;
    double sy = projection[5] != 0.0 ? 2.0 / projection[5] : 0.0;
    int pixelWidth = 0, pixelHeight = 0;
    MeasurePixels(pixelWidth, pixelHeight);
    // Pixel sizes become projection units: pixels x view-volume width / viewport pixels. An ortho
    // projection over 0..200 has projection[0] = 0.01, so sx = 200, and on a 400-pixel viewport a
    // 60-pixel text is 30 units wide. The ascent is taken as 0.7 of the cell height.
    float W = viewport[2] > 0 ? static_cast<float>(pixelWidth * sx / viewport[2]) : 0.0f;
    float A = viewport[3] > 0 ? static_cast<float>(0.7 * pixelHeight * sy / viewport[3]) : 0.0f;

    SAlignment a = AlignmentFor(m_nAlignType, W, A);
    m_Extents.m_vMin = CVec(x + a.m_fMinX, y + a.m_fMinY, 0.0f);
    m_Extents.m_vMax = CVec(x + a.m_fMaxX, y + a.m_fMaxY, 0.0f);
    // When only measuring, as GetExtents does, the raster position is left alone.
    if (!place)
        return true;
    return PlaceRaster(x + a.m_fStartX, y + a.m_fStartY, m_pDraw->m_fZ);
}

bool CQorBitmapText::PlaceRaster(double x, double y, double z)
{
    glRasterPos3d(x, y, z);
    GLboolean valid = GL_FALSE;
    // A clipped point makes the raster position invalid, and bitmaps drawn at an invalid position
    // draw nothing.
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (valid)
        return true;

    // The start lies outside the view: put the raster at the viewport's corner
    // and move it to the start's window position with an empty bitmap.
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport origin is zeroed so that wx and wy are measured from the viewport corner, which
    // is where the pixel ortho set up below places its origin.
    viewport[0] = viewport[1] = 0;
    GLdouble wx = 0, wy = 0, wz = 0;
    if (!gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz))
        return false;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The raster at the viewport corner is inside the view and so valid. The empty bitmap's
    // advance of (wx, wy) then moves it to the start, and glBitmap moves a valid position without
    // clipping it again.
    glRasterPos3f(0.0f, 0.0f, static_cast<GLfloat>(-wz));
    const GLubyte empty = 0;
    glBitmap(1, 1, 0.0f, 0.0f, static_cast<GLfloat>(wx + 0.5), static_cast<GLfloat>(wy + 0.5), &empty);
    // Both matrices are restored, so the caller's transforms are unchanged.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return true;
}

void CQorBitmapText::DrawIn3D(std::string text, double x, double y, double z)
{
    glColor4fv(m_fColor);
    m_sText = std::move(text);
    RebuildIfNeeded();

    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    // A point that cannot be projected draws nothing.
    if (!gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz))
        return;

    int pixelWidth = 0, pixelHeight = 0;
    MeasurePixels(pixelWidth, pixelHeight);
    // Here the alignment is in pixels, and the extents are relative to the anchor's window
    // position rather than in object units.
    float W = static_cast<float>(pixelWidth);
    float A = 0.7f * static_cast<float>(pixelHeight);
    SAlignment a = AlignmentFor(m_nAlignType, W, A);
    m_Extents.m_vMin = CVec(a.m_fMinX, a.m_fMinY, 0.0f);
    m_Extents.m_vMax = CVec(a.m_fMaxX, a.m_fMaxY, 0.0f);

    GLdouble ox = 0, oy = 0, oz = 0;
    // The aligned start is taken back into object space at the anchor's depth, so PlaceRaster can
    // set it like any other start.
    if (!gluUnProject(wx + a.m_fStartX, wy + a.m_fStartY, wz, modelview, projection, viewport, &ox, &oy, &oz))
        return;
    if (!PlaceRaster(ox, oy, oz))
        return;
    CallGlyphLists();
}

const CRegion& CQorBitmapText::GetExtents(std::string text)
{
    // Rebuilding measures the glyph sizes; without a context, the sizes last measured are used.
    if (wglGetCurrentContext())
        RebuildIfNeeded();
    m_sText = std::move(text);
    Align(0.0f, 0.0f, false);
    return m_Extents;
}

void CQorBitmapText::SetSize(int points)
{
    if (points < 3)
        points = 3;
    if (points > 600)
        points = 600;
    // Points become a negative character height in pixels at the DC's vertical resolution: 12
    // points at 96 per inch give -16. A rebuild is marked only when the height changes.
    LONG height = -MulDiv(points, GetDeviceCaps(wglGetCurrentDC(), LOGPIXELSY), 72);
    if (height != m_LogFont.lfHeight) {
        m_LogFont.lfHeight = height;
        m_bRebuild = true;
    }
}
