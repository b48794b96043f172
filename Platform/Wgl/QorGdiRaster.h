// Pixel work of the GDI calls on a locked target, in device pixels and
// clipped to the target: spans filled with a brush, pen lines in GDI's rule
// (the last point is not drawn), ellipses, polygons and one-bit glyphs.
// Internal to the GDI calls.
#ifndef QOR_GDI_RASTER_H
#define QOR_GDI_RASTER_H

#include "QorGdiObjects.h"
#include "QorGdiState.h"

#include <vector>

class CQorGdiFont;

class CQorRaster {
public:
    explicit CQorRaster(CQorGdiTarget& target) : m_Target(target) {}

    // The pen and brush selected in the DC (stock defaults when none).
    SQorPen& Pen();
    SQorBrush& Brush();
    COLORREF PenColor();

    // One pixel in the pen colour under the DC's line operation.
    void PenPixel(int x, int y, uint32_t pixel);
    // Fills [left, right) x [top, bottom) with the brush (nothing for a null brush).
    void FillRect(RECT rect, const SQorBrush& brush);
    // Fills with one colour, replacing the pixels.
    void FillSolid(RECT rect, COLORREF color);
    // Inverts the pixels.
    void Invert(RECT rect);
    // A pen line from (x0, y0) towards (x1, y1), the end point left out.
    void Line(int x0, int y0, int x1, int y1);
    // Fills the polygon (device points) by the DC's fill mode with the brush.
    void FillPolygon(const std::vector<POINT>& points, const std::vector<int>& counts);
    // Ellipse inside [left, right) x [top, bottom): fill with the brush, outline with the pen.
    void Ellipse(RECT box);
    // One glyph row set of a text: draws the set bits of a one-bit glyph with
    // its top-left corner at (x, y) in the colour.
    void Glyph(const uint8_t* bits, int width, int height, int x, int y, uint32_t pixel);

private:
    void Span(int y, int left, int right, const SQorBrush& brush);
    uint32_t BrushPixel(const SQorBrush& brush, int x, int y, bool& draw);
    bool Inside(int x, int y) const;

    CQorGdiTarget& m_Target;
};

#endif
