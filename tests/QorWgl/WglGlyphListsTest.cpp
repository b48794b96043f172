// Glyph display lists: bitmaps on the baseline with the cell advance, and
// outlines in em units with extrusion, side walls, holes and face winding.
#include "QorWgl.h"
#include "TestGLContext.h"
#include "WglTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Side in pixels of the test context and of every view set up below.
const int g_nSize = 128;

// Each test gets a g_nSize-square context and a 32-pixel Arial (a negative height gives the
// character height) selected into the current DC. It also reserves 95 lists for characters 32 to
// 126.
class WglGlyphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError();
        m_hDC = wglGetCurrentDC();
        m_hFont = CreateFontA(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                              "Arial");
        ASSERT_NE(m_hFont, nullptr);
        SelectObject(m_hDC, m_hFont);
        m_nBase = glGenLists(95);
        ASSERT_NE(m_nBase, 0u);
    }
    void TearDown() override
    {
        if (m_hFont)
            DeleteObject(m_hFont);
    }
    // Character 32 maps to the base list, so 'A' (65) maps to base + 33.
    GLuint List(char c) const { return m_nBase + static_cast<GLuint>(c - 32); }
    // The GDI advance of one character, which the bitmap lists are expected to move the raster
    // position by.
    int Advance(char c) const
    {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(m_hDC, &c, 1, &size);
        return size.cx;
    }

    CTestGLContext m_Context{g_nSize, g_nSize};
    HDC m_hDC = nullptr;
    HFONT m_hFont = nullptr;
    GLuint m_nBase = 0;
};

struct SFeedback {
    // Pass-through values and the vertices of points and bitmaps are read past without being
    // stored.
    std::vector<std::vector<float>> m_Polygons; // x, y, depth per vertex
    int m_nLines = 0;
};

// Runs the list in feedback mode and collects its polygons and lines.
SFeedback Feedback(GLuint list)
{
    // 2^20 floats gives room for an extruded glyph's triangles; glRenderMode returns a negative
    // count if the buffer overflows.
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    // The push and pop discard the translation each list ends with, so repeated calls start at the
    // same origin.
    glPushMatrix();
    glCallList(list);
    glPopMatrix();
    GLint used = glRenderMode(GL_RENDER);
    SFeedback out;
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    // GL_3D gives 3 floats per vertex. A polygon token is followed by its vertex count and 3n
    // floats, a line by 2 vertices (6 floats), and point, bitmap and pixel tokens by 1 vertex (3
    // floats). A pass-through token is followed by one value.
    for (GLint i = 0; i < used;) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            GLint n = static_cast<GLint>(buffer[i++]);
            out.m_Polygons.emplace_back(buffer.begin() + i, buffer.begin() + i + 3 * n);
            i += 3 * n;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            out.m_nLines++;
            i += 6;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else {
            i += 1; // pass-through value
        }
    }
    return out;
}

// Eye z from window depth under glOrtho(..., -1, 1): z = 1 - 2 * depth.
float EyeZ(float depth)
{
    // For example, depth 0.5 gives z = 0, and depth 1 gives z = -1.
    return 1.0f - 2.0f * depth;
}

// x and y span -1 to 2, which holds a glyph about one em wide that starts at the origin. z spans
// -1 to 1, which holds the front face at 0 and extrusions down to -0.5.
void FeedbackView()
{
    glViewport(0, 0, g_nSize, g_nSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 2, -1, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

TEST_F(WglGlyphs, BitmapsStandOnTheBaselineAndMoveByTheCellAdvance)
{
    // Bitmap lists are built on their own here, with no outline lists built first.
    ASSERT_TRUE(wglUseFontBitmapsA(m_hDC, 32, 95, m_nBase));
    struct SCase {
        char m_cCharacter;
        bool m_bDescends;
    } cases[] = {{'H', false}, {'x', false}, {'g', true}, {'p', true}};
    for (const SCase& c : cases) {
        PixelView(g_nSize, g_nSize);
        glRasterPos2i(20, 40);
        glCallList(List(c.m_cCharacter));
        GLfloat raster[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        // After one character, the raster position has moved right by exactly the GDI advance and
        // has not moved vertically.
        EXPECT_FLOAT_EQ(raster[0], 20.0f + Advance(c.m_cCharacter)) << c.m_cCharacter;
        EXPECT_FLOAT_EQ(raster[1], 40.0f);
        SLitBox box = ReadLitBox(g_nSize, g_nSize);
        ASSERT_FALSE(box.Empty()) << c.m_cCharacter;
        EXPECT_GE(box.m_nMinX, 20);
        EXPECT_LE(box.m_nMaxX, 20 + Advance(c.m_cCharacter));
        // Descenders must have ink at least 5 rows under the baseline at y = 40; other letters'
        // lowest ink row is the baseline itself.
        if (c.m_bDescends)
            EXPECT_LT(box.m_nMinY, 36) << c.m_cCharacter;
        else
            EXPECT_EQ(box.m_nMinY, 40) << c.m_cCharacter;
    }
    // The capital's height is the face's cap height (0.716 em) at 32 pixels.
    PixelView(g_nSize, g_nSize);
    glRasterPos2i(20, 40);
    glCallList(List('H'));
    SLitBox capital = ReadLitBox(g_nSize, g_nSize);
    // 0.716 em at 32 pixels is about 22.9, so 23 rows, give or take one.
    EXPECT_NEAR(capital.m_nMaxY - capital.m_nMinY + 1, 23, 1);

    // The space draws nothing and still moves.
    PixelView(g_nSize, g_nSize);
    glRasterPos2i(20, 40);
    glCallList(List(' '));
    EXPECT_TRUE(ReadLitBox(g_nSize, g_nSize).Empty());
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_FLOAT_EQ(raster[0], 20.0f + Advance(' '));
}

TEST_F(WglGlyphs, GlyphCallsFailWithoutWhatTheyNeed)
{
    // A null DC fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(wglUseFontBitmapsA(nullptr, 32, 95, m_nBase));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // List base 0 is refused.
    EXPECT_FALSE(wglUseFontBitmapsA(m_hDC, 32, 95, 0));
    // 250 + 10 - 1 = 259, which runs past the last single-byte character.
    EXPECT_FALSE(wglUseFontBitmapsA(m_hDC, 250, 10, m_nBase)) << "characters past 255";
    // A negative deviation is refused, as is format 7 on the next line, which is neither
    // WGL_FONT_LINES nor WGL_FONT_POLYGONS.
    EXPECT_FALSE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, -1.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
    EXPECT_FALSE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, 7, nullptr));
    // Only the last failure's error code is checked here.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    m_Context.ReleaseCurrent();
    EXPECT_FALSE(wglUseFontBitmapsA(m_hDC, 32, 95, m_nBase)) << "no current OpenGL context";
    EXPECT_FALSE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
    // Makes the context current again so the rest of the fixture's GL calls have one.
    ASSERT_TRUE(m_Context.MakeCurrent());
}

TEST_F(WglGlyphs, OutlineMetricsAreInEmUnits)
{
    GLYPHMETRICSFLOAT metrics[95];
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, metrics));
    const GLYPHMETRICSFLOAT& a = metrics['A' - 32];
    // Arial's capital A: 1366 units wide in a 2048-unit em, sitting on the
    // baseline; the free face's capitals are 0.69 em tall (Arial's 0.72).
    EXPECT_NEAR(a.gmfCellIncX, 1366.0f / 2048.0f, 1e-4f);
    EXPECT_NEAR(a.gmfBlackBoxY, 0.70f, 0.03f);
    // The origin is the black box's top-left corner, so origin y equal to the box height puts the
    // bottom at y = 0.
    EXPECT_NEAR(a.gmfptGlyphOrigin.y, a.gmfBlackBoxY, 1e-4f) << "the A's bottom is the baseline";
    EXPECT_FLOAT_EQ(a.gmfCellIncY, 0.0f);
    const GLYPHMETRICSFLOAT& g = metrics['g' - 32];
    EXPECT_LT(g.gmfptGlyphOrigin.y - g.gmfBlackBoxY, -0.1f) << "g descends below the baseline";
    // metrics[0] is the space: 569 / 2048 (about 0.278 em) of advance and an empty black box.
    EXPECT_NEAR(metrics[0].gmfCellIncX, 569.0f / 2048.0f, 1e-4f);
    EXPECT_FLOAT_EQ(metrics[0].gmfBlackBoxX, 0.0f);

    // Each list ends by moving along x by the cell advance.
    FeedbackView();
    glCallList(List('A'));
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // In the column-major matrix, element 12 is the x translation. FeedbackView loaded the
    // identity, so it holds exactly the translation the list left behind.
    EXPECT_NEAR(modelview[12], a.gmfCellIncX, 1e-5f);
}

TEST_F(WglGlyphs, ExtrusionAddsABackFaceAndSideWallsTowardsMinusZ)
{
    struct SCase {
        float m_fExtrusion;
    } cases[] = {{0.0f}, {0.5f}, {0.25f}};
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
    FeedbackView();
    size_t flatPolygons = Feedback(List('H')).m_Polygons.size();
    // A simple polygon of n corners triangulates into n - 2 triangles, so 12 corners give 10.
    EXPECT_EQ(flatPolygons, 10u) << "a 12-corner polygon makes 10 triangles";
    for (const SCase& c : cases) {
        ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, c.m_fExtrusion, WGL_FONT_POLYGONS, nullptr));
        FeedbackView();
        SFeedback fb = Feedback(List('H'));
        ASSERT_FALSE(fb.m_Polygons.empty());
        float lowest = 1e9f, highest = -1e9f;
        for (const std::vector<float>& polygon : fb.m_Polygons) {
            // Element 2 of each x, y, depth triple is the window depth.
            for (size_t i = 2; i < polygon.size(); i += 3) {
                lowest = std::min(lowest, EyeZ(polygon[i]));
                highest = std::max(highest, EyeZ(polygon[i]));
            }
        }
        // Walls stand edge-on in the front view; turned, every face has an area.
        FeedbackView();
        // Seen straight on, the walls have no area and would be dropped from feedback; the turn
        // gives every face an area.
        glRotatef(40.0f, 1.0f, 1.0f, 0.0f);
        glScalef(0.5f, 0.5f, 0.5f);
        SFeedback turned = Feedback(List('H'));
        // Removes the front triangles, plus the back ones when extruded. At extrusion 0.5 this is
        // 44 - 2 * 10 = 24 walls.
        size_t walls = turned.m_Polygons.size() - (c.m_fExtrusion > 0.0f ? 2 : 1) * flatPolygons;
        fb = turned;
        // Depth buffer resolution of the feedback depth: well under 1e-3.
        EXPECT_NEAR(highest, 0.0f, 1e-3f) << "front face at z = 0";
        EXPECT_NEAR(lowest, -c.m_fExtrusion, 1e-3f) << "back face at z = -extrusion";
        // H is one contour of 12 edges: a wall of two triangles for each,
        // plus a back for every front triangle.
        if (c.m_fExtrusion > 0.0f) {
            EXPECT_EQ(walls, 24u);
        }
    }
}

TEST_F(WglGlyphs, FrontFacesWindTowardsPlusZAndBackFacesTheOtherWay)
{
    GLYPHMETRICSFLOAT metrics[95];
    struct SCase {
        float m_fExtrusion;
        bool m_bSeenFromBehind;
    } cases[] = {{0.2f, false}, {0.2f, true}, {0.0f, false}, {0.0f, true}};
    for (const SCase& c : cases) {
        ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, c.m_fExtrusion, WGL_FONT_POLYGONS, metrics));
        PixelView(g_nSize, g_nSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Replaces PixelView's projection with one deep enough for the scaled extrusion, since 0.2
        // em at scale 80 is 16 units.
        glOrtho(0, g_nSize, 0, g_nSize, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_CULL_FACE);
        // With back faces culled, turning the glyph 180 degrees about y hides a flat glyph. An
        // extruded glyph stays visible through its back face, which winds towards -z.
        glCullFace(GL_BACK);
        glTranslatef(64, 20, 0);
        if (c.m_bSeenFromBehind)
            glRotatef(180, 0, 1, 0);
        // Scales the em to 80 pixels, drawn from an origin at (64, 20).
        glScalef(80, 80, 80);
        glCallList(List('H'));
        glDisable(GL_CULL_FACE);
        bool expectVisible = c.m_fExtrusion > 0.0f || !c.m_bSeenFromBehind;
        EXPECT_EQ(!ReadLitBox(g_nSize, g_nSize).Empty(), expectVisible)
            << "extrusion " << c.m_fExtrusion << (c.m_bSeenFromBehind ? " from behind" : " from the front");
    }
}

TEST_F(WglGlyphs, FilledOutlinesKeepTheirHoles)
{
    GLYPHMETRICSFLOAT metrics[95];
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, metrics));
    const GLYPHMETRICSFLOAT& o = metrics['O' - 32];
    const float scale = 100.0f, left = 10.0f, bottom = 10.0f;
    PixelView(g_nSize, g_nSize);
    glTranslatef(left, bottom, 0);
    glScalef(scale, scale, scale);
    glCallList(List('O'));
    int centreX = static_cast<int>(left + scale * (o.gmfptGlyphOrigin.x + o.gmfBlackBoxX / 2));
    // The origin is the black box's top-left corner, so the vertical centre is half the box height
    // below it.
    int centreY = static_cast<int>(bottom + scale * (o.gmfptGlyphOrigin.y - o.gmfBlackBoxY / 2));
    EXPECT_FALSE(PixelLit(centreX, centreY)) << "the counter of the O stays open";
    // Arial's O stroke is about 0.09 em thick; 0.03 em in from the left edge is ink.
    int strokeX = static_cast<int>(left + scale * (o.gmfptGlyphOrigin.x + 0.03f));
    EXPECT_TRUE(PixelLit(strokeX, centreY));
}

TEST_F(WglGlyphs, LineOutlinesAreLoopsOnly)
{
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.0f, WGL_FONT_LINES, nullptr));
    FeedbackView();
    SFeedback flat = Feedback(List('O'));
    // WGL_FONT_LINES produces only segments; the O's two contours need more than 8 of them at the
    // finest deviation.
    EXPECT_TRUE(flat.m_Polygons.empty());
    EXPECT_GT(flat.m_nLines, 8);

    // A coarse deviation gives fewer segments than the finest one.
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 10.0f, 0.0f, WGL_FONT_LINES, nullptr));
    FeedbackView();
    SFeedback coarse = Feedback(List('O'));
    EXPECT_LT(coarse.m_nLines, flat.m_nLines);
    EXPECT_GE(coarse.m_nLines, 4);
}

// Lit by a directional light along +x, only the wall facing +x turns bright:
// side-wall normals are unit length and point out of the glyph, and the
// faces' normals are along z.
TEST_F(WglGlyphs, SideWallNormalsPointOutOfTheGlyph)
{
    ASSERT_TRUE(wglUseFontOutlinesA(m_hDC, 32, 95, m_nBase, 0.0f, 0.05f, WGL_FONT_POLYGONS, nullptr));
    FeedbackView();
    // No scaling: lighting then uses the normals exactly as stored.
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, alongX[4] = {1, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    // The w of 0 makes the light directional. It is set after the rotation, so its direction is
    // fixed in the glyph's own frame.
    glLightfv(GL_LIGHT0, GL_POSITION, alongX); // in the glyph's own frame
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);

    std::vector<GLfloat> buffer(1 << 18);
    // GL_3D_COLOR gives 7 floats per vertex, x, y, z and RGBA, so red sits at offset 3.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(List('I'));
    GLint used = glRenderMode(GL_RENDER);
    glDisable(GL_LIGHTING);
    ASSERT_GT(used, 0);

    int bright = 0, between = 0, all = 0;
    double brightX = 0, allX = 0;
    for (GLint i = 0; i < used;) {
        // Every token is expected to be a polygon, with no lines or pass-through values.
        ASSERT_EQ(static_cast<GLint>(buffer[i++]), GL_POLYGON_TOKEN);
        GLint n = static_cast<GLint>(buffer[i++]);
        for (GLint k = 0; k < n; ++k, i += 7) {
            float red = buffer[i + 3];
            all++;
            allX += buffer[i];
            if (red > 0.99f) {
                bright++;
                brightX += buffer[i];
            } else if (red > 0.01f) {
                between++;
            }
        }
    }
    // The I is one rectangle: its +x wall is two triangles.
    EXPECT_EQ(bright, 6);
    EXPECT_EQ(between, 0) << "no normal leans towards the light";
    ASSERT_GT(bright, 0);
    // The mean x of the bright vertices must exceed the mean x of all vertices.
    EXPECT_GT(brightX / bright, allX / all) << "the lit wall is the one on the +x side";
}
