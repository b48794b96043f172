// Glyph outlines of the selected font as display lists in em units: filled
// faces tessellated with GLU, extruded towards -z with side walls and flat
// normals, or line loops; each list ends with the move by the cell advance.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// Per-glyph state handed to every *_DATA tessellator callback as the polygon data; it must outlive
// gluTessEndPolygon because the pointers it collects are read afterwards.
struct STessellation {
    // A deque keeps the addresses of existing elements when push_back adds more, which TessCombine
    // needs because it hands out pointers into its elements.
    std::deque<std::array<double, 3>> m_Extra; // points the tessellator adds
    // Not owned: each pointer points either into the points copied by Tessellate or into m_Extra,
    // so the list is only usable while both are alive.
    std::vector<const double*> m_Triangles;    // three points a triangle
    bool m_bFailed = false;
};

// Begin and end are ignored because, with the edge-flag callback registered, every vertex belongs
// to a plain triangle, so vertices arrive in groups of three.
void GLAPIENTRY TessBegin(GLenum, void*) {}
void GLAPIENTRY TessEnd(void*) {}
// Registering an edge-flag callback makes the tessellator emit plain triangles.
void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}

// The vertex data is the point's own coordinate array, passed as the third argument of
// gluTessVertex.
void GLAPIENTRY TessVertex(void* vertex, void* data)
{
    static_cast<STessellation*>(data)->m_Triangles.push_back(static_cast<const double*>(vertex));
}

// Called where contours cross; only the coordinates are kept, because a vertex's data is nothing
// but its position, so the neighbour weights are not needed.
void GLAPIENTRY TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    STessellation* tess = static_cast<STessellation*>(data);
    tess->m_Extra.push_back({coords[0], coords[1], coords[2]});
    *out = tess->m_Extra.back().data();
}

// Any tessellator error marks the whole glyph as failed; Tessellate then returns no triangles, so
// the filled face (and the back face) come out empty.
void GLAPIENTRY TessError(GLenum, void* data)
{
    static_cast<STessellation*>(data)->m_bFailed = true;
}

// Triangles of the glyph's filled region (nonzero winding), counter-clockwise
// seen from +z, as a flat list of x, y pairs.
std::vector<double> Tessellate(GLUtesselator* tessellator, const SQorGlyphOutline& glyph)
{
    // Contours are copied into three-component points first, because gluTessVertex reads x, y, z
    // and keeps the pointers until gluTessEndPolygon; all copying ends before the first pointer is
    // handed out, and a trailing odd coordinate is dropped.
    std::vector<std::vector<std::array<double, 3>>> points;
    for (const std::vector<double>& contour : glyph.m_Contours) {
        points.emplace_back();
        for (size_t i = 0; i + 1 < contour.size(); i += 2)
            points.back().push_back({contour[i], contour[i + 1], 0.0});
    }
    STessellation tess;
    // The address of tess is what each callback receives as its last argument.
    gluTessBeginPolygon(tessellator, &tess);
    for (auto& contour : points) {
        gluTessBeginContour(tessellator);
        for (auto& point : contour)
            gluTessVertex(tessellator, point.data(), point.data());
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);

    std::vector<double> triangles;
    if (tess.m_bFailed)
        return triangles;
    // A trailing group of fewer than three vertices is skipped.
    for (size_t i = 0; i + 2 < tess.m_Triangles.size(); i += 3) {
        const double* a = tess.m_Triangles[i];
        const double* b = tess.m_Triangles[i + 1];
        const double* c = tess.m_Triangles[i + 2];
        // Twice the signed area; negative means clockwise, so b and c are swapped. Example:
        // a(0,0), b(0,1), c(1,0) gives 0*0 - 1*1 = -1, and the triangle is emitted as a, c, b.
        double area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        if (area < 0)
            std::swap(b, c);
        for (const double* p : {a, b, c}) {
            triangles.push_back(p[0]);
            triangles.push_back(p[1]);
        }
    }
    return triangles;
}

// The front face lies at z = 0 with normal +z; the back face lies at z = -extrusion, with each
// triangle taken as a, c, b so that it is counter-clockwise seen from -z.
void EmitPolygons(GLUtesselator* tessellator, const SQorGlyphOutline& glyph, float extrusion)
{
    std::vector<double> triangles = Tessellate(tessellator, glyph);
    float back = -extrusion;
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i + 1 < triangles.size(); i += 2)
        glVertex3d(triangles[i], triangles[i + 1], 0.0);
    if (extrusion > 0.0f) {
        glNormal3f(0.0f, 0.0f, -1.0f);
        for (size_t i = 0; i + 5 < triangles.size(); i += 6) {
            glVertex3d(triangles[i], triangles[i + 1], back);
            glVertex3d(triangles[i + 4], triangles[i + 5], back);
            glVertex3d(triangles[i + 2], triangles[i + 3], back);
        }
    }
    // Zero and negative extrusion are treated alike: only the front face is drawn.
    if (!(extrusion > 0.0f)) {
        glEnd();
        return;
    }
    // Side walls face away from the filled region: two triangles an edge, in
    // the same primitive as the faces.
    for (const std::vector<double>& contour : glyph.m_Contours) {
        // The edge from the last point back to the first closes the contour through the modulo;
        // zero-length edges are skipped so the normal is never divided by zero.
        size_t n = contour.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            double ax = contour[2 * i], ay = contour[2 * i + 1];
            double bx = contour[2 * ((i + 1) % n)], by = contour[2 * ((i + 1) % n) + 1];
            double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
            if (length <= 0.0)
                continue;
            double corners[4][3];
            // The normal points to the side opposite the fill. Example: edge (0,0) to (1,0) with
            // fill on the right gives normal (0,1); triangle 0-1-2 has cross product (0,e,0),
            // which is counter-clockwise seen from +y. The other branch reverses the quad to match
            // its normal (0,-1).
            if (glyph.m_bFillRight) {
                glNormal3d(-dy / length, dx / length, 0.0);
                double quad[4][3] = {{ax, ay, 0.0}, {bx, by, 0.0}, {bx, by, back}, {ax, ay, back}};
                std::copy(&quad[0][0], &quad[0][0] + 12, &corners[0][0]);
            } else {
                glNormal3d(dy / length, -dx / length, 0.0);
                double quad[4][3] = {{ax, ay, back}, {bx, by, back}, {bx, by, 0.0}, {ax, ay, 0.0}};
                std::copy(&quad[0][0], &quad[0][0] + 12, &corners[0][0]);
            }
            // The quad is split along its 0-2 diagonal.
            for (int corner : {0, 1, 2, 0, 2, 3})
                glVertex3dv(corners[corner]);
        }
    }
    glEnd();
}

// Outline mode draws a loop per contour at z = 0; with a positive extrusion it also draws the same
// loop at the back and one connecting segment per point.
void EmitLines(const SQorGlyphOutline& glyph, float extrusion)
{
    for (const std::vector<double>& contour : glyph.m_Contours) {
        glBegin(GL_LINE_LOOP);
        for (size_t i = 0; i + 1 < contour.size(); i += 2)
            glVertex3d(contour[i], contour[i + 1], 0.0);
        glEnd();
        if (!(extrusion > 0.0f))
            continue;
        glBegin(GL_LINE_LOOP);
        for (size_t i = 0; i + 1 < contour.size(); i += 2)
            glVertex3d(contour[i], contour[i + 1], -extrusion);
        glEnd();
        glBegin(GL_LINES);
        for (size_t i = 0; i + 1 < contour.size(); i += 2) {
            glVertex3d(contour[i], contour[i + 1], 0.0);
            glVertex3d(contour[i], contour[i + 1], -extrusion);
        }
        glEnd();
    }
}

} // namespace

BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics)
{
    // NaN fails deviation >= 0, and infinite values fail isfinite; the result is handed to
    // GlyphListFont, and a null font ends the call with FALSE before any list is compiled.
    bool argumentsValid = deviation >= 0.0f && std::isfinite(deviation) && std::isfinite(extrusion) &&
                          (format == WGL_FONT_LINES || format == WGL_FONT_POLYGONS);
    CQorGdiFont* font = CQorDeviceContext::GlyphListFont(dc, first, count, listBase, argumentsValid);
    if (!font)
        return FALSE;
    // Only polygon output uses a tessellator; outline output never touches it.
    GLUtesselator* tessellator = nullptr;
    if (format == WGL_FONT_POLYGONS) {
        tessellator = gluNewTess();
        if (!tessellator) {
            // Failing here leaves every list of the range uncompiled.
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        // The *_DATA variants pass &tess from Tessellate as each callback's last argument; the
        // cast fits gluTessCallback's generic pointer type.
        gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(TessBegin));
        gluTessCallback(tessellator, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(TessEnd));
        gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
        gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(TessVertex));
        gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
        gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(TessError));
        // Nonzero winding fills overlapping contours, and the fixed +z normal makes the output
        // orientation independent of the tessellator's own guess.
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tessellator, 0.0, 0.0, 1.0);
    }
    SQorGlyphOutline glyph;
    for (DWORD i = 0; i < count; ++i) {
        // Codes wrap at 8 bits while list ids keep counting. Example: first 250 and count 10 give
        // codes 250..255, then 0..3, for lists listBase+0..9.
        unsigned char code = static_cast<unsigned char>(first + i);
        if (!font->LoadOutline(code, deviation, glyph))
            glyph = SQorGlyphOutline(); // a missing glyph draws nothing and moves nothing
        if (metrics) {
            // metrics, when given, must have room for count entries; the origin is the black box's
            // top-left corner, (minX, maxY).
            GLYPHMETRICSFLOAT& m = metrics[i];
            m.gmfBlackBoxX = static_cast<FLOAT>(glyph.m_fMaxX - glyph.m_fMinX);
            m.gmfBlackBoxY = static_cast<FLOAT>(glyph.m_fMaxY - glyph.m_fMinY);
            m.gmfptGlyphOrigin.x = static_cast<FLOAT>(glyph.m_fMinX);
            m.gmfptGlyphOrigin.y = static_cast<FLOAT>(glyph.m_fMaxY);
            m.gmfCellIncX = static_cast<FLOAT>(glyph.m_fAdvance);
            m.gmfCellIncY = 0.0f;
        }
        glNewList(listBase + i, GL_COMPILE);
        if (format == WGL_FONT_POLYGONS)
            EmitPolygons(tessellator, glyph, extrusion);
        else
            EmitLines(glyph, extrusion);
        // The move is compiled into the list, so calling consecutive lists lays glyphs out along
        // x.
        glTranslatef(static_cast<GLfloat>(glyph.m_fAdvance), 0.0f, 0.0f);
        glEndList();
    }
    if (tessellator)
        gluDeleteTess(tessellator);
    return TRUE;
}
