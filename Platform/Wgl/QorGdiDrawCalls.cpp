// Line, shape, fill and pixel calls of GDI, on any DC of the layers.
#include "QorGdi.h"

#include "QorGdiRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// FillRect also takes a system colour index plus one in place of a brush.
SQorBrush BrushOrColor(HBRUSH brush, bool& valid)
{
    // Values 1 to 31 are read as a system colour index plus one; for example (HBRUSH)(COLOR_WINDOW
    // + 1), which is 6, gives GetSysColor(5). Any other value must be a known brush, or valid
    // becomes false.
    valid = true;
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= 31) {
        SQorBrush solid;
        solid.m_crColor = GetSysColor(static_cast<int>(value - 1));
        return solid;
    }
    SQorBrush* found = CQorGdiObjects::FindBrush(brush);
    if (!found) {
        valid = false;
        return SQorBrush();
    }
    // The brush is returned by value, so the caller draws with a copy of the table entry.
    return *found;
}

RECT DeviceRect(CQorGdiTarget& target, const RECT& rect)
{
    // Each edge is mapped on its own and the result is not reordered, so a mapping that flips an
    // axis can give left > right.
    return RECT{target.DeviceX(rect.left), target.DeviceY(rect.top), target.DeviceX(rect.right),
                target.DeviceY(rect.bottom)};
}

RECT Ordered(int left, int top, int right, int bottom)
{
    // Swaps so that left <= right and top <= bottom; for example (10, 20, 2, 5) becomes {2, 5, 10,
    // 20}.
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The pen outline of a shape drawn inside [left, right) x [top, bottom).
void Outline(CQorRaster& raster, const RECT& box)
{
    // The lines run along the last pixel inside the box. For example, box {0, 0, 10, 5} is
    // outlined through x = 9 and y = 4.
    int right = box.right - 1, bottom = box.bottom - 1;
    raster.Line(box.left, box.top, right, box.top);
    raster.Line(right, box.top, right, bottom);
    raster.Line(right, bottom, box.left, bottom);
    raster.Line(box.left, bottom, box.left, box.top);
}

// points holds every polygon back to back, and counts gives the vertex count of each one. Every
// count is checked before anything is drawn, so one count below 2 fails the whole call with
// nothing painted. A DC without pixels succeeds and draws nothing.
bool DrawPolygons(HDC dc, const POINT* points, const int* counts, int polygons)
{
    if (!points || !counts || polygons < 1)
        return false;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return false;
    if (!target.HasPixels())
        return true;
    std::vector<POINT> device;
    std::vector<int> sizes;
    size_t offset = 0;
    for (int p = 0; p < polygons; ++p) {
        if (counts[p] < 2)
            return false;
        for (int i = 0; i < counts[p]; ++i) {
            // offset is the sum of the earlier counts. With counts {3, 4}, the second polygon
            // reads points 3 to 6.
            const POINT& point = points[offset + static_cast<size_t>(i)];
            device.push_back(POINT{target.DeviceX(point.x), target.DeviceY(point.y)});
        }
        sizes.push_back(counts[p]);
        offset += static_cast<size_t>(counts[p]);
    }
    CQorRaster raster(target);
    // All polygons are filled in one call before any outline is drawn, so the outlines lie on top
    // of the fill.
    raster.FillPolygon(device, sizes);
    size_t start = 0;
    for (int size : sizes) {
        for (int i = 0; i < size; ++i) {
            const POINT& a = device[start + static_cast<size_t>(i)];
            // The modulo joins the last vertex back to the first, closing each outline.
            const POINT& b = device[start + static_cast<size_t>((i + 1) % size)];
            raster.Line(a.x, a.y, b.x, b.y);
        }
        start += static_cast<size_t>(size);
    }
    return true;
}

} // namespace

// The position is kept in logical coordinates. The old value is copied out before it is
// overwritten.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorDCState* state = QorGdiStateOf(dc);
    if (!state)
        return FALSE;
    if (previous)
        *previous = state->m_Position;
    state->m_Position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position)
{
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    SQorDCState* state = QorGdiStateOf(dc);
    if (!state || !position)
        return FALSE;
    *position = state->m_Position;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    // LineTo draws from the stored logical position, mapping both ends to device pixels.
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    POINT from = target.State().m_Position;
    if (target.HasPixels()) {
        CQorRaster raster(target);
        raster.Line(target.DeviceX(from.x), target.DeviceY(from.y), target.DeviceX(x), target.DeviceY(y));
    }
    // The new position is the logical end point. It is updated even when the DC has no pixels to
    // draw on.
    target.State().m_Position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    if (!target.HasPixels())
        return TRUE;
    CQorRaster raster(target);
    // count points give count - 1 segments. Polyline neither reads nor moves the current position.
    for (int i = 0; i + 1 < count; ++i)
        raster.Line(target.DeviceX(points[i].x), target.DeviceY(points[i].y), target.DeviceX(points[i + 1].x),
                    target.DeviceY(points[i + 1].y));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    // The address of count serves as a one-element counts array.
    return DrawPolygons(dc, points, &count, 1) ? TRUE : FALSE;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons)
{
    return DrawPolygons(dc, points, counts, polygons) ? TRUE : FALSE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    if (!target.HasPixels())
        return TRUE;
    // The corners are put in order first, so swapped arguments draw the same box.
    RECT box = DeviceRect(target, Ordered(left, top, right, bottom));
    CQorRaster raster(target);
    if (raster.Pen().m_nStyle == PS_NULL) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        raster.FillRect(RECT{box.left, box.top, box.right - 1, box.bottom - 1}, raster.Brush());
        return TRUE;
    }
    // PS_INSIDEFRAME pulls the outline in by half the pen width. For example, width 4 moves each
    // side 2 pixels inward; other pens use 0.
    int inset = raster.Pen().m_nStyle == PS_INSIDEFRAME ? raster.Pen().m_nWidth / 2 : 0;
    // The fill leaves out the outer one-pixel ring that Outline draws. It is taken before the
    // inset, so it stays the same size whatever the pen.
    raster.FillRect(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, raster.Brush());
    InflateRect(&box, -inset, -inset);
    Outline(raster, box);
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height)
{
    // Corner sizes of 2 or less leave no visible rounding, so a plain Rectangle is drawn.
    if (width <= 2 || height <= 2)
        return Rectangle(dc, left, top, right, bottom);
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    if (!target.HasPixels())
        return TRUE;
    RECT box = DeviceRect(target, Ordered(left, top, right, bottom));
    // The corner ellipse is clamped to the box, so it never becomes wider or taller than the
    // rectangle.
    width = std::min(width, static_cast<int>(box.right - box.left));
    height = std::min(height, static_cast<int>(box.bottom - box.top));
    // The four corners are quarters of one ellipse; the sides join them.
    std::vector<POINT> points;
    // Each corner gives steps + 1 = 9 points, 36 in all. The straight sides are the edges between
    // the last point of one corner and the first point of the next.
    const int steps = 8;
    const double rx = width / 2.0, ry = height / 2.0;
    const double pi = 3.14159265358979323846;
    struct SCorner {
        double cx, cy, start;
    } corners[4] = {{box.right - rx, box.top + ry, -pi / 2},
                    {box.right - rx, box.bottom - ry, 0},
                    {box.left + rx, box.bottom - ry, pi / 2},
                    {box.left + rx, box.top + ry, pi}};
    for (const SCorner& corner : corners)
        for (int i = 0; i <= steps; ++i) {
            double angle = corner.start + (pi / 2) * i / steps;
            // 1 is taken off where the point lies on the right or bottom half, so it lands on the
            // last pixel inside [left, right). For example, box left 0, right 20, width 10 gives
            // rx 5 and cx 15; at angle 0, x = 15 + 5 - 1 + 0.5 = 19.5, which truncates to 19.
            points.push_back(POINT{static_cast<LONG>(corner.cx + rx * std::cos(angle) - (std::cos(angle) > 0 ? 1 : 0) + 0.5),
                                   static_cast<LONG>(corner.cy + ry * std::sin(angle) - (std::sin(angle) > 0 ? 1 : 0) + 0.5)});
        }
    CQorRaster raster(target);
    // The whole outline is filled as one polygon.
    std::vector<int> counts{static_cast<int>(points.size())};
    raster.FillPolygon(points, counts);
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % points.size()];
        raster.Line(a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    if (!target.HasPixels())
        return TRUE;
    CQorRaster raster(target);
    // The box is put in order and mapped to device pixels before the ellipse is drawn.
    raster.Ellipse(DeviceRect(target, Ordered(left, top, right, bottom)));
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    // Returns 0 for a null rectangle, an unknown brush or a non-DC. It returns 1 even when the DC
    // has no pixels. The rectangle is mapped as given and is not put in order.
    if (!rect)
        return 0;
    CQorGdiTarget target(dc);
    bool valid = false;
    SQorBrush fill = BrushOrColor(brush, valid);
    if (!target.IsDC() || !valid)
        return 0;
    if (target.HasPixels()) {
        CQorRaster raster(target);
        raster.FillRect(DeviceRect(target, *rect), fill);
    }
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return 0;
    CQorGdiTarget target(dc);
    bool valid = false;
    SQorBrush fill = BrushOrColor(brush, valid);
    if (!target.IsDC() || !valid)
        return 0;
    // Empty or inverted rectangles, tested in logical coordinates, draw nothing but still return
    // 1.
    if (target.HasPixels() && rect->right > rect->left && rect->bottom > rect->top) {
        RECT box = DeviceRect(target, *rect);
        CQorRaster raster(target);
        // The top and bottom strips span the full width. The side strips run only between them, so
        // no corner pixel is filled twice.
        raster.FillRect(RECT{box.left, box.top, box.right, box.top + 1}, fill);
        raster.FillRect(RECT{box.left, box.bottom - 1, box.right, box.bottom}, fill);
        raster.FillRect(RECT{box.left, box.top + 1, box.left + 1, box.bottom - 1}, fill);
        raster.FillRect(RECT{box.right - 1, box.top + 1, box.right, box.bottom - 1}, fill);
    }
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    if (target.HasPixels()) {
        CQorRaster raster(target);
        // Inverting is its own undo: calling it again on the same rectangle restores the pixels.
        raster.Invert(DeviceRect(target, *rect));
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    // Empty or inverted rectangles are a successful no-op.
    if (!target.HasPixels() || rect->right <= rect->left || rect->bottom <= rect->top)
        return TRUE;
    // Every other pixel of the border inverted, so a second call takes it away.
    RECT box = DeviceRect(target, *rect);
    CQorRaster raster(target);
    // For example, box {0, 0, 5, 4} inverts the top and bottom rows at x = 0, 2 and 4, and the
    // side columns only at y = 2. The columns start at top + 2 and stop before bottom - 1, so no
    // pixel is inverted twice, which would cancel out.
    for (int x = box.left; x < box.right; x += 2) {
        raster.Invert(RECT{x, box.top, x + 1, box.top + 1});
        // A one-row box has its bottom row equal to its top row, so it is inverted only once.
        if (box.bottom - 1 > box.top)
            raster.Invert(RECT{x, box.bottom - 1, x + 1, box.bottom});
    }
    for (int y = box.top + 2; y < box.bottom - 1; y += 2) {
        raster.Invert(RECT{box.left, y, box.left + 1, y + 1});
        if (box.right - 1 > box.left)
            raster.Invert(RECT{box.right - 1, y, box.right, y + 1});
    }
    return TRUE;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return FALSE;
    RECT box = *rect;
    struct SLayer {
        UINT raised, sunken;
        int topLeftRaised, bottomRightRaised, topLeftSunken, bottomRightSunken;
    };
    // The outer layer comes first. Sunken swaps which system colours go on the top-left and the
    // bottom-right sides.
    const SLayer layers[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW, COLOR_3DHILIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    CQorRaster raster(target);
    for (const SLayer& layer : layers) {
        // When an edge asks for both raised and sunken on one layer, raised wins.
        bool raised = (edge & layer.raised) != 0, sunken = (edge & layer.sunken) != 0;
        if (!raised && !sunken)
            continue;
        COLORREF topLeft = GetSysColor(raised ? layer.topLeftRaised : layer.topLeftSunken);
        COLORREF bottomRight = GetSysColor(raised ? layer.bottomRightRaised : layer.bottomRightSunken);
        // BF_MONO is tested before BF_FLAT and wins when both are set.
        if (flags & BF_MONO)
            topLeft = bottomRight = GetSysColor(COLOR_WINDOWFRAME);
        else if (flags & BF_FLAT)
            topLeft = bottomRight = GetSysColor(COLOR_3DSHADOW);
        if (target.HasPixels()) {
            RECT d = DeviceRect(target, box);
            // Top and left are painted before bottom and right, so the bottom-right colour owns
            // the top-right and bottom-left corner pixels.
            if (flags & BF_TOP)
                raster.FillSolid(RECT{d.left, d.top, d.right, d.top + 1}, topLeft);
            if (flags & BF_LEFT)
                raster.FillSolid(RECT{d.left, d.top, d.left + 1, d.bottom}, topLeft);
            if (flags & BF_BOTTOM)
                raster.FillSolid(RECT{d.left, d.bottom - 1, d.right, d.bottom}, bottomRight);
            if (flags & BF_RIGHT)
                raster.FillSolid(RECT{d.right - 1, d.top, d.right, d.bottom}, bottomRight);
        }
        // The box shrinks by one on each drawn side, so the inner layer sits just inside the outer
        // one. It shrinks even without pixels, so BF_ADJUST gives the same result either way.
        if (flags & BF_TOP)
            ++box.top;
        if (flags & BF_LEFT)
            ++box.left;
        if (flags & BF_BOTTOM)
            --box.bottom;
        if (flags & BF_RIGHT)
            --box.right;
    }
    if ((flags & BF_MIDDLE) && target.HasPixels())
        raster.FillSolid(DeviceRect(target, box), GetSysColor(COLOR_3DFACE));
    if (flags & BF_ADJUST)
        *rect = box;
    return TRUE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    RECT box;
    // Only the region's bounding box is filled, through FillRect, so a non-rectangular region has
    // its whole box painted.
    if (GetRgnBox(region, &box) == RGN_ERROR)
        return FALSE;
    return FillRect(dc, &box, brush) ? TRUE : FALSE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    CQorGdiTarget target(dc);
    if (!target.IsDC() || !target.HasPixels())
        return CLR_INVALID;
    int dx = target.DeviceX(x), dy = target.DeviceY(y);
    const RECT& clip = target.Clip();
    // The clip rectangle is half-open, so right and bottom are outside it.
    if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom)
        return CLR_INVALID;
    target.View().Row(dy)[dx] = QorPixelFromColor(color);
    // The one-pixel rectangle just written is passed to Touch.
    target.Touch(dx, dy, dx + 1, dy + 1);
    // A one-bit bitmap keeps the nearest of black and white.
    if (target.View().m_bMono)
        return (((color & 0xFFu) * 299u + ((color >> 8) & 0xFFu) * 587u + ((color >> 16) & 0xFFu) * 114u) / 1000u) >= 128
                   ? 0xFFFFFFu
                   : 0u;
    // The top byte is cleared, so the colour returned is plain RGB.
    return color & 0xFFFFFFu;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color)
{
    // This is TRUE exactly when SetPixel did not return CLR_INVALID.
    return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    CQorGdiTarget target(dc);
    if (!target.IsDC() || !target.HasPixels())
        return CLR_INVALID;
    int dx = target.DeviceX(x), dy = target.DeviceY(y);
    const RECT& clip = target.Clip();
    if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom)
        return CLR_INVALID;
    // The stored pixel's top byte is masked off before conversion, so it never reaches the
    // returned colour.
    return QorColorFromPixel(target.View().Row(dy)[dx] & 0xFFFFFFu);
}
