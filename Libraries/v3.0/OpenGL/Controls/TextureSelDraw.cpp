// The texture selector's shared drawing and picture geometry.
#include "TextureSelDraw.h"

#include "QorMfc.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Sets only RGB, so the current alpha stays as the last glColor4f or glColor3f call left it.
void Color(const SQorFrameColor& color) { glColor3f(color.m_fRed, color.m_fGreen, color.m_fBlue); }

void Line(float x0, float y0, float x1, float y1)
{
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
}

// Lines on integer coordinates lie between two pixel rows or columns; a
// small shift puts a line at k onto the pixels at k, so the frame lies on
// the window's outermost pixels.
class CPixelLines {
public:
    // Shifts the modelview for the lifetime of this object only; the destructor pops the same
    // matrix, so the caller's modelview comes back even when the drawing returns early.
    CPixelLines()
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(0.375f, 0.375f, 0.0f);
    }
    ~CPixelLines()
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
};

} // namespace

// GetSysColor gives 0..255 per channel; dividing by 255 maps, for example, 128 to about 0.502.
SQorFrameColor QorSystemFrameColor(int index)
{
    COLORREF color = ::GetSysColor(index);
    SQorFrameColor out;
    out.m_fRed = GetRValue(color) / 255.0f;
    out.m_fGreen = GetGValue(color) / 255.0f;
    out.m_fBlue = GetBValue(color) / 255.0f;
    return out;
}

void QorDrawCheckerboard(int width, int height, int cell)
{
    // The projection is set before the cell check so the frames drawn afterwards still get pixel
    // coordinates when cell is zero or negative. Without the check a zero cell would never advance
    // the loops.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, width, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (cell <= 0)
        return;
    glBegin(GL_QUADS);
    bool rowGrey = true;
    // The last row and column may run past width or height; the viewport clips them. With cell 15
    // on a 40-pixel width, the squares start at 0, 15 and 30.
    for (int y = 0; y < height; y += cell) {
        bool grey = rowGrey;
        for (int x = 0; x < width; x += cell) {
            const float shade = grey ? 0.7f : 1.0f;
            glColor4f(shade, shade, shade, 1.0f);
            glVertex2i(x, y);
            glVertex2i(x + cell, y);
            glVertex2i(x + cell, y + cell);
            glVertex2i(x, y + cell);
            grey = !grey;
        }
        rowGrey = !rowGrey;
    }
    glEnd();
}

// The top edge starts one pixel in and the right edge stops one short, so the corners meet without
// drawing a pixel twice in different colours.
void QorDrawSunkenFrame(int width, int height, const SQorFrameColor& topLeft, const SQorFrameColor& bottomRight)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    CPixelLines lines;
    glBegin(GL_LINES);
    Color(topLeft);
    Line(1, h - 1, w - 1, h - 1);
    Line(0, 0, 0, h);
    Color(bottomRight);
    Line(0, 0, w, 0);
    Line(w - 1, 1, w - 1, h - 1);
    glEnd();
}

// The colour order depends on the width. At 80 the highlight takes the top and left edges. At 200
// the shadow does, and an inner ring follows one pixel further in.
void QorDrawPreviewBevel(int width, int height, const SQorFrameColor& shadow, const SQorFrameColor& highlight)
{
    const SQorFrameColor& a = width < 100 ? highlight : shadow;
    const SQorFrameColor& b = width <= 100 ? shadow : highlight;
    QorDrawSunkenFrame(width, height, a, b);
    if (width < 101)
        return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    CPixelLines lines;
    glBegin(GL_LINES);
    Color(a);
    Line(2, h - 2, w - 2, h - 2);
    Line(1, 1, 1, h - 1);
    Color(b);
    Line(w - 2, 2, w - 2, h - 2);
    Line(1, 1, w - 1, 1);
    glEnd();
}

// Zero or negative sizes keep the full 1 x 1 extent. For a 100 x 100 window and aspect 2, the
// window aspect is 1, so m_fY becomes 0.5; aspect 0.5 gives m_fX 0.5 instead.
SQorFittedExtent QorFitPicture(float textureAspect, int width, int height)
{
    SQorFittedExtent extent;
    if (width <= 0 || height <= 0)
        return extent;
    const float windowAspect = static_cast<float>(width) / static_cast<float>(height);
    if (textureAspect <= windowAspect)
        extent.m_fX = textureAspect / windowAspect;
    else
        extent.m_fY = windowAspect / textureAspect;
    return extent;
}

void QorDrawOriginMarker(int width, int height, const SQorFittedExtent& extent, float u, float v)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The viewport is centred over the fitted picture, so u and v scale by its pixel size.
    glViewport(static_cast<int>((1.0f - extent.m_fX) * w / 2.0f), static_cast<int>((1.0f - extent.m_fY) * h / 2.0f),
               static_cast<int>(w * extent.m_fX), static_cast<int>(h * extent.m_fY));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, w * extent.m_fX, 0.0, h * extent.m_fY, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(w * u * extent.m_fX, h * v * extent.m_fY, 0.0f);
    auto cross = [](float arm) {
        glBegin(GL_LINES);
        Line(-arm, 0, arm, 0);
        Line(0, -arm, 0, arm);
        glEnd();
    };
    // A wider black cross under a narrower yellow one outlines the marker, so it shows on light
    // and dark pixels alike.
    glLineWidth(3.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    cross(6.0f);
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 0.0f);
    cross(5.0f);
}

// This undoes the fitting of QorFitPicture. For a 200 x 100 window and aspect 1, s is 0.5, and x
// 100 gives pu (0.5 - 0.25) / 0.5 = 0.5. x 50 gives 0, and x 25 gives a negative value that is
// clamped to 0. An aspect of 0 skips the fitting.
bool QorPickOrigin(int x, int y, int width, int height, float textureAspect, float& u, float& v)
{
    if (width <= 0 || height <= 0)
        return false;
    float pu = static_cast<float>(x) / static_cast<float>(width);
    float pv = static_cast<float>(y) / static_cast<float>(height);
    if (textureAspect != 0.0f) {
        const float windowAspect = static_cast<float>(width) / static_cast<float>(height);
        if (textureAspect > windowAspect) {
            const float s = windowAspect / textureAspect;
            pv = (pv - (1.0f - s) / 2.0f) / s;
        } else {
            const float s = textureAspect / windowAspect;
            pu = (pu - (1.0f - s) / 2.0f) / s;
        }
    }
    // Written as !(value >= 0) so that NaN also becomes 0.
    auto clamp = [](float value) { return !(value >= 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value; };
    u = clamp(pu);
    v = clamp(pv);
    return true;
}

// Written as !(zoom >= low) so that zero, negative and NaN factors all become the lower limit.
float QorClampZoom(float zoom)
{
    const float low = 1.0f / 1048576.0f, high = 1048576.0f;
    if (!(zoom >= low))
        return low;
    return zoom > high ? high : zoom;
}
