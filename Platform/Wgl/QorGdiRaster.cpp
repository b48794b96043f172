// Spans, lines, ellipses, polygons and glyphs on a locked GDI target.
#include "QorGdiRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// Hatch patterns, one byte a row, the high bit leftmost.
const uint8_t g_Hatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

// On and off runs of the styled pens, in pixels.
const int g_Dash[] = {18, 6};
const int g_Dot[] = {3, 3};
// Even entries are drawn runs and odd entries are gaps, and Line walks each table in a cycle from
// entry 0, so each table needs an even count; the 2, 4 and 6 entries here match the runCount
// values set in Line.
const int g_DashDot[] = {9, 6, 3, 6};
const int g_DashDotDot[] = {9, 3, 3, 3, 3, 3};

// Combines a 24-bit pen pixel with a 24-bit destination pixel by the DC's line mode; modes not
// listed, R2_COPYPEN among them, return the pen unchanged.
uint32_t Rop2(int mode, uint32_t pen, uint32_t dest)
{
    // Negation sets the top byte, so results are cut back to 0x00RRGGBB; the AND and OR modes need
    // no mask because both inputs already fit in 24 bits.
    const uint32_t mask = 0xFFFFFFu;
    switch (mode) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(dest | pen) & mask;
    case R2_MASKNOTPEN: return dest & ~pen & mask;
    case R2_NOTCOPYPEN: return ~pen & mask;
    case R2_MASKPENNOT: return pen & ~dest & mask;
    case R2_NOT: return ~dest & mask;
    case R2_XORPEN: return (dest ^ pen) & mask;
    case R2_NOTMASKPEN: return ~(dest & pen) & mask;
    case R2_MASKPEN: return dest & pen;
    case R2_NOTXORPEN: return ~(dest ^ pen) & mask;
    case R2_NOP: return dest;
    case R2_MERGENOTPEN: return (dest | ~pen) & mask;
    case R2_MERGEPENNOT: return (pen | ~dest) & mask;
    case R2_MERGEPEN: return dest | pen;
    case R2_WHITE: return mask;
    default: return pen;
    }
}

} // namespace

SQorPen& CQorRaster::Pen()
{
    // A null or unknown pen handle falls back to the stock black pen, so callers always get a pen.
    SQorPen* pen = CQorGdiObjects::FindPen(m_Target.State().m_hPen);
    return pen ? *pen : *CQorGdiObjects::StockPen(BLACK_PEN);
}

SQorBrush& CQorRaster::Brush()
{
    SQorBrush* brush = CQorGdiObjects::FindBrush(m_Target.State().m_hBrush);
    return brush ? *brush : *CQorGdiObjects::StockBrush(WHITE_BRUSH);
}

COLORREF CQorRaster::PenColor()
{
    SQorPen& pen = Pen();
    // A DC pen takes its colour from the DC state rather than from the pen object.
    return pen.m_bDCPen ? m_Target.State().m_crDCPen : pen.m_crColor;
}

bool CQorRaster::Inside(int x, int y) const
{
    const RECT& clip = m_Target.Clip();
    // The clip is half-open: right and bottom themselves lie outside.
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

void CQorRaster::PenPixel(int x, int y, uint32_t pixel)
{
    if (!Inside(x, y))
        return;
    uint32_t& dest = m_Target.View().Row(y)[x];
    // The destination's top byte is dropped before the mode is applied, and the result replaces
    // the whole pixel.
    dest = Rop2(m_Target.State().m_nRop2, pixel, dest & 0xFFFFFFu);
    m_Target.Touch(x, y, x + 1, y + 1);
}

uint32_t CQorRaster::BrushPixel(const SQorBrush& brush, int x, int y, bool& draw)
{
    const SQorDCState& state = m_Target.State();
    // draw starts true and is cleared only for hatch gaps in transparent mode and for styles with
    // no pixel rule.
    draw = true;
    switch (brush.m_nStyle) {
    case BS_SOLID:
        return QorPixelFromColor(brush.m_bDCBrush ? state.m_crDCBrush : brush.m_crColor);
    case BS_HATCHED: {
        // The double modulo keeps the index in 0..7 left of or above the brush origin: y - org =
        // -3 gives -3 % 8 = -3, then +8 gives 5.
        int row = ((y - state.m_BrushOrg.y) % 8 + 8) % 8;
        int column = ((x - state.m_BrushOrg.x) % 8 + 8) % 8;
        // Column 0 tests the high bit (0x80) of the row byte, matching the hatch table's layout.
        if ((g_Hatches[brush.m_nHatch][row] >> (7 - column)) & 1u)
            return QorPixelFromColor(brush.m_crColor);
        if (state.m_nBkMode == TRANSPARENT) {
            draw = false;
            return 0;
        }
        return QorPixelFromColor(state.m_crBk);
    }
    case BS_PATTERN: {
        int row = ((y - state.m_BrushOrg.y) % 8 + 8) % 8;
        int column = ((x - state.m_BrushOrg.x) % 8 + 8) % 8;
        // Pattern brushes hold 64 ready pixels in row-major order, returned without colour
        // conversion.
        return brush.m_Pattern[row * 8 + column];
    }
    default:
        draw = false;
        return 0;
    }
}

void CQorRaster::Span(int y, int left, int right, const SQorBrush& brush)
{
    const RECT& clip = m_Target.Clip();
    // A row outside the clip or a null brush draws nothing and touches nothing.
    if (y < clip.top || y >= clip.bottom || brush.m_nStyle == BS_NULL)
        return;
    left = std::max(left, static_cast<int>(clip.left));
    right = std::min(right, static_cast<int>(clip.right));
    if (left >= right)
        return;
    uint32_t* row = m_Target.View().Row(y);
    // Solid fills are written straight into the row; neither this path nor the per-pixel path goes
    // through the line mode.
    if (brush.m_nStyle == BS_SOLID) {
        std::fill(row + left, row + right, QorPixelFromColor(brush.m_bDCBrush ? m_Target.State().m_crDCBrush : brush.m_crColor));
    } else {
        for (int x = left; x < right; ++x) {
            bool draw = false;
            uint32_t pixel = BrushPixel(brush, x, y, draw);
            if (draw)
                row[x] = pixel;
        }
    }
    // Only the clamped span is reported as changed.
    m_Target.Touch(left, y, right, y + 1);
}

void CQorRaster::FillRect(RECT rect, const SQorBrush& brush)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        Span(y, rect.left, rect.right, brush);
}

void CQorRaster::FillSolid(RECT rect, COLORREF color)
{
    // Only the colour is set and the rest comes from SQorBrush's defaults; the fill still passes
    // through Span, so it keeps to the clip.
    SQorBrush brush;
    brush.m_crColor = color & 0xFFFFFFu;
    FillRect(rect, brush);
}

void CQorRaster::Invert(RECT rect)
{
    RECT clipped;
    // An empty intersection means no pixel lies inside the clip, so nothing is inverted or
    // touched.
    if (!IntersectRect(&clipped, &rect, &m_Target.Clip()))
        return;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        uint32_t* row = m_Target.View().Row(y);
        for (int x = clipped.left; x < clipped.right; ++x)
            row[x] = ~row[x] & 0xFFFFFFu;
    }
    m_Target.Touch(clipped);
}

void CQorRaster::Line(int x0, int y0, int x1, int y1)
{
    SQorPen& pen = Pen();
    if (pen.m_nStyle == PS_NULL)
        return;
    // Converted once from COLORREF order (0x00BBGGRR) to pixel order (0x00RRGGBB).
    const uint32_t pixel = QorPixelFromColor(PenColor());
    const int* runs = nullptr;
    int runCount = 0;
    switch (pen.m_nStyle) {
    case PS_DASH: runs = g_Dash; runCount = 2; break;
    case PS_DOT: runs = g_Dot; runCount = 2; break;
    case PS_DASHDOT: runs = g_DashDot; runCount = 4; break;
    case PS_DASHDOTDOT: runs = g_DashDotDot; runCount = 6; break;
    default: break;
    }
    // Widths below 1 draw as 1. A wide pen stamps a width-by-width square around each point: width
    // 3 gives half 1 and covers x-1..x+1; width 4 also gives half 1 and covers x-1..x+2, so even
    // widths lean right and down.
    const int width = std::max(1, pen.m_nWidth);
    const int half = (width - 1) / 2;
    // All-octant Bresenham: dy is kept negative so a single error term steers both axes.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int run = 0, inRun = 0;
    bool on = true;
    int x = x0, y = y0;
    // The loop ends on reaching (x1, y1) before plotting it, so the end point is never drawn and a
    // zero-length line draws nothing.
    while (x != x1 || y != y1) {
        if (on) {
            if (width == 1) {
                PenPixel(x, y, pixel);
            } else {
                for (int py = y - half; py < y - half + width; ++py)
                    for (int px = x - half; px < x - half + width; ++px)
                        PenPixel(px, py, pixel);
            }
        } else if (m_Target.State().m_nBkMode == OPAQUE) {
            // Gaps in opaque mode are filled one pixel wide in the background colour, whatever the
            // pen width.
            PenPixel(x, y, QorPixelFromColor(m_Target.State().m_crBk));
        }
        // After runs[run] pixels the next run starts, and even run indices draw; with g_Dash that
        // gives 18 pixels on, then 6 off. The pattern restarts at every call.
        if (runs && ++inRun >= runs[run]) {
            inRun = 0;
            run = (run + 1) % runCount;
            on = (run % 2) == 0;
        }
        // Both tests can pass, which makes a diagonal step.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void CQorRaster::FillPolygon(const std::vector<POINT>& points, const std::vector<int>& counts)
{
    SQorBrush& brush = Brush();
    if (brush.m_nStyle == BS_NULL || points.empty())
        return;
    // Each edge is stored top to bottom; dir records whether it ran downward (+1) or upward (-1),
    // which the winding count needs.
    struct SEdge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<SEdge> edges;
    size_t start = 0;
    // counts gives each polygon's vertex count in turn, and points must hold at least their sum;
    // each polygon closes back to its own first vertex.
    int top = points[0].y, bottom = points[0].y;
    for (int count : counts) {
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[start + static_cast<size_t>(i)];
            const POINT& b = points[start + static_cast<size_t>((i + 1) % count)];
            top = std::min(top, static_cast<int>(a.y));
            bottom = std::max(bottom, static_cast<int>(a.y));
            // Horizontal edges are never crossed by a row centre, so they add no crossing.
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
            else
                edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
        }
        start += static_cast<size_t>(count);
    }
    const RECT& clip = m_Target.Clip();
    // The vertical range is limited to the clip rows; Span then clips horizontally.
    top = std::max(top, static_cast<int>(clip.top));
    bottom = std::min(bottom, static_cast<int>(clip.bottom));
    const bool winding = m_Target.State().m_nPolyFill == WINDING;
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y < bottom; ++y) {
        double centre = y + 0.5;
        crossings.clear();
        for (const SEdge& edge : edges) {
            // Edges are half-open in y, so a vertex shared by two edges is crossed only once.
            if (centre < edge.y0 || centre >= edge.y1)
                continue;
            double t = (centre - edge.y0) / (edge.y1 - edge.y0);
            crossings.emplace_back(edge.x0 + t * (edge.x1 - edge.x0), edge.dir);
        }
        // Crossings sort by x, with ties broken by direction.
        std::sort(crossings.begin(), crossings.end());
        int inside = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Winding mode sums the directions and fills wherever the sum is not 0; alternate mode
            // flips parity at each crossing.
            inside = winding ? inside + crossings[i].second : inside ^ 1;
            if (inside == 0)
                continue;
            // Pixels whose centres lie in [a, b).
            int left = static_cast<int>(std::ceil(crossings[i].first - 0.5));
            int right = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
            Span(y, left, right, brush);
        }
    }
}

void CQorRaster::Ellipse(RECT box)
{
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    // a and b are the semi-axes and (cx, cy) is the centre; a box from 0 to 10 gives a = 5 and cx
    // = 5.
    const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    const double cx = box.left + a, cy = box.top + b;
    const int rows = box.bottom - box.top;
    std::vector<int> lefts(static_cast<size_t>(rows)), rights(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        // The row centre's offset from cy, scaled so that -1 and 1 lie on the box edges.
        double dy = (box.top + i + 0.5 - cy) / b;
        double half = dy * dy < 1.0 ? a * std::sqrt(1.0 - dy * dy) : 0.0;
        // For each row, left is the first pixel centre inside the ellipse and right is one past
        // the last; with cx = 5 and half = 5 this gives 0 and floor(9.5) + 1 = 10.
        lefts[static_cast<size_t>(i)] = static_cast<int>(std::ceil(cx - half - 0.5));
        rights[static_cast<size_t>(i)] = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        if (rights[static_cast<size_t>(i)] <= lefts[static_cast<size_t>(i)]) {
            // The thinnest rows still show one pixel at the centre.
            lefts[static_cast<size_t>(i)] = static_cast<int>(std::floor(cx - 0.5));
            rights[static_cast<size_t>(i)] = lefts[static_cast<size_t>(i)] + 1;
        }
    }
    SQorBrush& brush = Brush();
    // The fill is drawn first so that the outline pixels land on top of it.
    for (int i = 0; i < rows; ++i)
        Span(box.top + i, lefts[static_cast<size_t>(i)], rights[static_cast<size_t>(i)], brush);
    SQorPen& pen = Pen();
    if (pen.m_nStyle == PS_NULL)
        return;
    const uint32_t pixel = QorPixelFromColor(PenColor());
    // Rows outside the box count as uncovered, so the top and bottom rows are all outline.
    auto covered = [&](int row, int x) {
        return row >= 0 && row < rows && x >= lefts[static_cast<size_t>(row)] && x < rights[static_cast<size_t>(row)];
    };
    for (int i = 0; i < rows; ++i) {
        for (int x = lefts[static_cast<size_t>(i)]; x < rights[static_cast<size_t>(i)]; ++x) {
            // A pixel is outline if it ends its row or has no filled pixel directly above or
            // below; the outline is one pixel thick whatever the pen width, and it passes through
            // the line mode.
            if (x == lefts[static_cast<size_t>(i)] || x == rights[static_cast<size_t>(i)] - 1 || !covered(i - 1, x) ||
                !covered(i + 1, x))
                PenPixel(x, box.top + i, pixel);
        }
    }
}

void CQorRaster::Glyph(const uint8_t* bits, int width, int height, int x, int y, uint32_t pixel)
{
    // Glyph rows are padded only to whole bytes: a width of 10 uses 2 bytes per row.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    const RECT& clip = m_Target.Clip();
    for (int row = 0; row < height; ++row) {
        int py = y + row;
        if (py < clip.top || py >= clip.bottom)
            continue;
        const uint8_t* line = bits + static_cast<size_t>(row) * rowBytes;
        uint32_t* dest = m_Target.View().Row(py);
        for (int column = 0; column < width; ++column) {
            int px = x + column;
            if (px < clip.left || px >= clip.right)
                continue;
            // High bit leftmost; set bits replace the pixel outright, and clear bits leave the
            // destination as it was.
            if ((line[column / 8] >> (7 - column % 8)) & 1u)
                dest[px] = pixel;
        }
    }
    // The unclipped glyph box is passed on, and Touch clips it.
    m_Target.Touch(x, y, x + width, y + height);
}
