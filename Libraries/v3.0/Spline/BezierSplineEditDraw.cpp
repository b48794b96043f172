// The edit control's drawing: the unit square and grid, the curve with its
// band, handles and segment points, the point markers and the mouse label.
#include "BezierSplineEditImpl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A view widened by huge handles would ask for millions of grid lines.
const double kMaxGridLines = 4096.0;

// Sets the current GL colour, alpha included, from a CVec.
void Color(const CVec& c) { glColor4f(c[0], c[1], c[2], c[3]); }

// Draws the line from the first polygon point through the samples to the last, shifted up by
// offset. The ends are added because the samples need not land exactly on them.
void Strip(const CVec& first, const std::vector<CVec>& samples, const CVec& last, float offset)
{
    glBegin(GL_LINE_STRIP);
    glVertex2f(first.x, first.y + offset);
    for (const CVec& p : samples)
        glVertex2f(p.x, p.y + offset);
    glVertex2f(last.x, last.y + offset);
    glEnd();
}

// Lines at the multiples of 1 / divisions from the first at or below low up
// to, not including, the first at or above high; across from the first
// multiple of 1 / crossDivisions at or below crossLow to the first at or
// above crossHigh.
void GridLines(int divisions, float low, float high, int crossDivisions, float crossLow, float crossHigh,
               bool vertical)
{
    // A count of zero or less draws nothing, which also keeps the divisions below from dividing by
    // zero.
    if (divisions <= 0 || crossDivisions <= 0)
        return;
    // With 4 divisions and a range of −0.001 to 1.001, first is −1 and end is 5. That gives lines
    // at −0.25, 0, 0.25, 0.5, 0.75 and 1.
    double first = std::floor(double(low) * divisions);
    double end = std::ceil(double(high) * divisions);
    // The negated test also fails for NaN bounds, so a view that is not finite draws no grid.
    if (!(end - first <= kMaxGridLines))
        return;
    // The lines' other extent is widened outward to the nearest multiples of the crossing spacing.
    float from = float(std::floor(double(crossLow) * crossDivisions) / crossDivisions);
    float to = float(std::ceil(double(crossHigh) * crossDivisions) / crossDivisions);
    glBegin(GL_LINES);
    for (double k = first; k < end; k += 1.0) {
        float at = float(k / divisions);
        if (vertical) {
            glVertex2f(at, from);
            glVertex2f(at, to);
        } else {
            glVertex2f(from, at);
            glVertex2f(to, at);
        }
    }
    glEnd();
}

void Point(float x, float y, float size)
{
    glPointSize(size);
    glBegin(GL_POINTS);
    glVertex2f(x, y);
    glEnd();
}

} // namespace

void CBezierSplineEditControl::vWindowDraw()
{
    // Hands the client size to DrawButton, which does all the drawing.
    DrawButton(GetWidth(), GetHeight());
}

void CBezierSplineEditControl::vWindowInitialExposure()
{
    // The label font is set on the first exposure.
    m_pImpl->m_LabelText.SetFontType(CQorGLTextBase::Arial);
    m_pImpl->m_LabelText.SetSize(8);
}

void CBezierSplineEditControl::DrawBorder(float xMin, float xMax, float yMin, float yMax)
{
    const SBezierSplineEditImpl& d = *m_pImpl;
    // Fills the unit square, then draws the grid over the whole view with smoothing off and a 0.5
    // width. Smoothing and width 1 are restored afterwards for the curve.
    Color(d.m_Colors[UnitSquareColor]);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();

    glDisable(GL_LINE_SMOOTH);
    glLineWidth(0.5f);
    Color(d.m_Colors[GridColor]);
    GridLines(d.m_nGridDivisions[0], xMin, xMax, d.m_nGridDivisions[1], yMin, yMax, true);
    GridLines(d.m_nGridDivisions[1], yMin, yMax, d.m_nGridDivisions[0], xMin, xMax, false);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(1.0f);
}

void CBezierSplineEditControl::DrawButton(int width, int height)
{
    // Nothing to draw into, and the view would divide by the size.
    if (width <= 0 || height <= 0)
        return;
    SBezierSplineEditImpl& d = *m_pImpl;
    const CVec& background = d.m_Colors[BackgroundColor];
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Leaves a 2-pixel margin on every side; the max keeps the size from going negative in tiny
    // windows.
    glViewport(2, 2, std::max(0, width - 4), std::max(0, height - 4));

    // The view starts as the unit square and grows to hold every polygon entry, handles included,
    // then is padded by 0.001. For example, entries with x from −0.2 to 1 give a view x range of
    // −0.201 to 1.001. The result is kept for GetViewRange and the label test below.
    float* view = d.m_fViewRange;
    view[0] = 0.0f;
    view[1] = 1.0f;
    view[2] = 0.0f;
    view[3] = 1.0f;
    for (const CVec& p : d.m_vPolygon) {
        view[0] = std::min(view[0], p.x);
        view[1] = std::max(view[1], p.x);
        view[2] = std::min(view[2], p.y);
        view[3] = std::max(view[3], p.y);
    }
    view[0] -= 0.001f;
    view[1] += 0.001f;
    view[2] -= 0.001f;
    view[3] += 0.001f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view[0], view[1], view[2], view[3]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    DrawBorder(view[0], view[1], view[2], view[3]);

    const std::vector<CVec>& polygon = d.m_vPolygon;
    if (!polygon.empty()) {
        const CVec& first = polygon.front();
        const CVec& last = polygon.back();
        Color(d.m_Colors[CurveColor]);
        Strip(first, d.m_vSamples, last, 0.0f);

        // The band is ±variance in curve units, not scaled by a range as in the preview control.
        if (d.m_bShowVariance && d.m_fVariance > 0.0f) {
            Color(d.m_Colors[VarianceColor]);
            Strip(first, d.m_vSamples, last, -d.m_fVariance);
            Strip(first, d.m_vSamples, last, d.m_fVariance);
        }

        size_t size = polygon.size();
        // Draws P0 to its out-handle, then for each inner control point (multiples of 3) its
        // in-handle to its out-handle, then the last in-handle to the last point. With 13 entries,
        // the inner points are 3, 6 and 9.
        if (d.m_bShowTangents && size >= 2) {
            Color(d.m_Colors[TangentColor]);
            glBegin(GL_LINES);
            glVertex2f(polygon[0].x, polygon[0].y);
            glVertex2f(polygon[1].x, polygon[1].y);
            for (size_t i = 3; i + 1 < size; i += 3) {
                glVertex2f(polygon[i - 1].x, polygon[i - 1].y);
                glVertex2f(polygon[i + 1].x, polygon[i + 1].y);
            }
            glVertex2f(polygon[size - 2].x, polygon[size - 2].y);
            glVertex2f(last.x, last.y);
            glEnd();
        }

        if (d.m_eSegmentRenderType == SegmentsDashed) {
            Color(d.m_Colors[SegmentLineColor]);
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xF0F0);
            Strip(first, d.m_vSegmentPoints, last, 0.0f);
            glDisable(GL_LINE_STIPPLE);
        } else if (d.m_eSegmentRenderType == SegmentsStrokes) {
            Color(d.m_Colors[SegmentStrokeColor]);
            glBegin(GL_LINES);
            for (const CVec& p : d.m_vSegmentPoints) {
                // The strokes reach 4 curve units above and below each segment point, not 4
                // pixels.
                glVertex2f(p.x, p.y - 4.0f);
                glVertex2f(p.x, p.y + 4.0f);
            }
            glEnd();
        }
    }

    DrawCircles(width, height);

    glDisable(GL_LINE_SMOOTH);
    if (!d.m_sLabel.empty()) {
        CQorBitmapText& text = d.m_LabelText;
        text.SetColor(1.0f, 1.0f, 1.0f, 0.75f);
        text.SetAlignType(CQorGLTextBase::TopLeft);
        const CRegion& extents = text.GetExtents(d.m_sLabel);
        float labelWidth = extents.m_vMax.x - extents.m_vMin.x;
        float labelHeight = extents.m_vMax.y - extents.m_vMin.y;
        // The label flips to the left of the mouse when its width would pass the view's right
        // edge, and above when its height would pass the bottom. The text extents are compared
        // directly with the view bounds.
        bool left = d.m_fMouse[0] + labelWidth > view[1];
        bool above = d.m_fMouse[1] - labelHeight < view[2];
        int align = (left ? 2 : 0) + (above ? 9 : 0);
        text.SetAlignType(static_cast<CQorGLTextBase::EAlignType>(align));
        text.Draw(d.m_sLabel, d.m_fMouse[0], d.m_fMouse[1], 0.0f);
    }
    glDisable(GL_BLEND);
}

void CBezierSplineEditControl::DrawCircles(int width, int)
{
    // A control 100 pixels wide or less draws no point markers.
    if (width <= 100)
        return;
    SBezierSplineEditImpl& d = *m_pImpl;
    const std::vector<CVec>& polygon = d.m_vPolygon;
    int size = static_cast<int>(polygon.size());
    bool noMode = !d.m_bAddMode && !d.m_bDeleteMode;
    // The control point a delete would take.
    int crossed = -1;
    // In delete mode, a selected handle or point from 2 to size − 3 maps to the control point a
    // delete would remove: entries 2, 3 and 4 give 3, and 5, 6 and 7 give 6. The first and last
    // control points are never crossed.
    if (d.m_bDeleteMode && d.m_nSelected >= 2 && d.m_nSelected <= size - 3)
        crossed = ((d.m_nSelected + 1) / 3) * 3;

    for (int i = 0; i < size; ++i) {
        // Control points are the multiples of 3. Handles are drawn only while tangents are shown,
        // at half the marker size.
        bool controlPoint = (i % 3 == 0);
        if (!controlPoint && !d.m_bShowTangents)
            continue;
        float factor = controlPoint ? 1.0f : 0.5f;
        if (controlPoint)
            glEnable(GL_POINT_SMOOTH);
        else
            glDisable(GL_POINT_SMOOTH);
        const CVec& p = polygon[static_cast<size_t>(i)];
        const CVec& centre = d.m_Colors[controlPoint ? ControlPointColor : HandleColor];
        // The selection highlight appears only outside add and delete modes.
        if (noMode && i == d.m_nSelected) {
            Color(centre);
            Point(p.x, p.y, 10.0f * factor);
        }
        if (i == crossed) {
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            glBegin(GL_LINES);
            glVertex2f(p.x - 0.02f, p.y + 0.02f);
            glVertex2f(p.x + 0.02f, p.y - 0.02f);
            glVertex2f(p.x - 0.02f, p.y - 0.02f);
            glVertex2f(p.x + 0.02f, p.y + 0.02f);
            glEnd();
        }
        // The ring is drawn first and the centre over it; reversing the order would hide the
        // centre.
        Color(d.m_Colors[RingColor]);
        Point(p.x, p.y, 8.0f * factor);
        Color(centre);
        Point(p.x, p.y, 4.0f * factor);
    }

    // In add mode, a yellow ring marks the sample whose x lies nearest the mouse.
    if (d.m_bAddMode && !d.m_vSamples.empty()) {
        const CVec* marker = &d.m_vSamples.front();
        float best = std::numeric_limits<float>::infinity();
        for (const CVec& s : d.m_vSamples) {
            float distance = std::fabs(s.x - d.m_fMouse[0]);
            if (distance < best) {
                best = distance;
                marker = &s;
            }
        }
        glEnable(GL_POINT_SMOOTH);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        Point(marker->x, marker->y, 10.0f);
        Point(marker->x, marker->y, 8.0f);
        Color(d.m_Colors[HandleColor]);
        Point(marker->x, marker->y, 4.0f);
    }
    // Restores point size 1 and turns point smoothing off for later drawing.
    glPointSize(1.0f);
    glDisable(GL_POINT_SMOOTH);
}
