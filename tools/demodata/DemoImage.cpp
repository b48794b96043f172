// Painting primitives of the generated pictures.
#include "DemoImage.h"

#include <algorithm>
#include <cmath>

#include "DemoNoise.h"

namespace {

uint8_t ToByte(double v)
{
    // Clamps to 0..1 before scaling so out-of-range colours saturate instead of wrapping; the
    // added 0.5 rounds to nearest, e.g. 0.5 gives 127.5 + 0.5 = 128.
    const double c = DemoClamp(v, 0.0, 1.0) * 255.0 + 0.5;
    return static_cast<uint8_t>(c);
}

} // namespace

SDemoColour DemoRgb(double r, double g, double b, double a) { return SDemoColour{r, g, b, a}; }

SDemoColour DemoMix(const SDemoColour& x, const SDemoColour& y, double t)
{
    return SDemoColour{DemoLerp(x.r, y.r, t), DemoLerp(x.g, y.g, t), DemoLerp(x.b, y.b, t), DemoLerp(x.a, y.a, t)};
}

CDemoImage::CDemoImage(int width, int height, int channels)
    : m_nWidth(width), m_nHeight(height), m_nChannels(channels),
      m_vPixels(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels), 0)
{
}

SDemoColour CDemoImage::Get(int x, int y) const
{
    const uint8_t* p = Pixel(x, y);
    SDemoColour c;
    // One or two channels are grey, the second being alpha; three or four are RGB, the fourth
    // being alpha; a missing alpha channel reads as fully opaque.
    if (m_nChannels >= 3) {
        c.r = p[0] / 255.0;
        c.g = p[1] / 255.0;
        c.b = p[2] / 255.0;
        c.a = m_nChannels == 4 ? p[3] / 255.0 : 1.0;
    } else {
        c.r = c.g = c.b = p[0] / 255.0;
        c.a = m_nChannels == 2 ? p[1] / 255.0 : 1.0;
    }
    return c;
}

void CDemoImage::Set(int x, int y, const SDemoColour& c)
{
    // Writes outside the image are dropped silently, which Paste relies on when src hangs over an
    // edge.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    uint8_t* p = Pixel(x, y);
    if (m_nChannels >= 3) {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        if (m_nChannels == 4)
            p[3] = ToByte(c.a);
    } else {
        // Grey images store the plain mean of r, g and b.
        p[0] = ToByte((c.r + c.g + c.b) / 3.0);
        if (m_nChannels == 2)
            p[1] = ToByte(c.a);
    }
}

void CDemoImage::Blend(int x, int y, const SDemoColour& c, double k)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    // Coverage scales the colour's own alpha; nothing is painted when the product is zero or
    // below, so such a pixel keeps its exact bytes.
    const double a = DemoClamp(c.a * k, 0.0, 1.0);
    if (a <= 0.0)
        return;
    SDemoColour d = Get(x, y);
    // Porter-Duff over with straight, not premultiplied, colours: c at alpha 0.5 over an opaque
    // pixel gives outA = 0.5 + 1 × 0.5 = 1 and each channel half c, half the old value. The result
    // goes through Set, so it is quantised to bytes again.
    const double outA = a + d.a * (1.0 - a);
    SDemoColour o;
    if (outA > 0.0) {
        o.r = (c.r * a + d.r * d.a * (1.0 - a)) / outA;
        o.g = (c.g * a + d.g * d.a * (1.0 - a)) / outA;
        o.b = (c.b * a + d.b * d.a * (1.0 - a)) / outA;
    }
    o.a = outA;
    Set(x, y, o);
}

void CDemoImage::Fill(const SDemoColour& c)
{
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            Set(x, y, c);
}

void CDemoImage::Shade(const std::function<SDemoColour(double, double)>& f)
{
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            Set(x, y, f((x + 0.5) / m_nWidth, (y + 0.5) / m_nHeight));
}

void CDemoImage::Disc(double cx, double cy, double radius, const SDemoColour& c, double soft)
{
    // Box around the disc, padded by a pixel and clipped to the image, so only pixels the disc can
    // touch are visited.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
    const int x1 = std::min(m_nWidth - 1, static_cast<int>(std::ceil(cx + radius + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
    const int y1 = std::min(m_nHeight - 1, static_cast<int>(std::ceil(cy + radius + 1)));
    // The floor keeps the division below finite; a tiny soft gives a nearly hard edge.
    soft = std::max(soft, 1e-3);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Coverage ramps from 0 at the radius to 1 at radius - soft: with radius 5 and soft 1,
            // a pixel centre 4.5 away gets k = 0.5.
            const double k = DemoClamp((radius - d) / soft, 0.0, 1.0);
            if (k > 0.0)
                Blend(x, y, c, k);
        }
}

void CDemoImage::Line(double x0, double y0, double x1, double y1, double width, const SDemoColour& c)
{
    const double half = width * 0.5;
    const int bx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - half - 1)));
    const int bx1 = std::min(m_nWidth - 1, static_cast<int>(std::ceil(std::max(x0, x1) + half + 1)));
    const int by0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - half - 1)));
    const int by1 = std::min(m_nHeight - 1, static_cast<int>(std::ceil(std::max(y0, y1) + half + 1)));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            // t is the pixel centre's projection onto the segment, clamped to its ends, so the
            // ends come out round; a zero-length line has t = 0 and paints a dot at (x0, y0).
            const double t = len2 > 0 ? DemoClamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(px - t * dx, py - t * dy);
            // One-pixel antialiasing ramp around the half-width: for width 2, a centre at distance
            // 1 gets k = 0.5, and one at 1.5 or more gets nothing.
            const double k = DemoClamp(half + 0.5 - d, 0.0, 1.0);
            if (k > 0.0)
                Blend(x, y, c, k);
        }
}

void CDemoImage::Polygon(const std::vector<std::pair<double, double>>& points, const SDemoColour& c)
{
    if (points.size() < 3)
        return;
    double minY = points[0].second, maxY = points[0].second;
    for (const auto& p : points) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(m_nHeight - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        // Scanlines run through pixel centres.
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            // Half-open crossing test: a vertex lying on the scanline counts for only one of its
            // two edges, and horizontal edges never qualify, so the division below never sees
            // zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up even-odd into spans; a pixel is filled when its centre x + 0.5
        // lies inside a span, e.g. crossings 2.0 and 5.0 fill pixels 2, 3 and 4.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(m_nWidth - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x)
                Blend(x, y, c);
        }
    }
}

void CDemoImage::Rect(double x0, double y0, double x1, double y1, const SDemoColour& c)
{
    // Through the centre rule, Rect(0, 0, 4, 2) fills exactly the pixels x 0..3, y 0..1.
    Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

void CDemoImage::Paste(const CDemoImage& src, int x, int y)
{
    for (int j = 0; j < src.Height(); ++j)
        for (int i = 0; i < src.Width(); ++i) {
            const SDemoColour c = src.Get(i, j);
            // Sources with an alpha channel, two or four channels, are composited; others
            // overwrite. Pixels landing off this image are dropped by the bounds checks in Blend
            // and Set.
            if (src.Channels() == 4 || src.Channels() == 2)
                Blend(x + i, y + j, c);
            else
                Set(x + i, y + j, c);
        }
}

CDemoImage CDemoImage::Half() const
{
    const int w = std::max(1, m_nWidth / 2);
    const int h = std::max(1, m_nHeight / 2);
    CDemoImage out(w, h, m_nChannels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < m_nChannels; ++k) {
                int sum = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Clamped source indices repeat the last row or column when a side is 1,
                        // e.g. 1 x 4 becomes 1 x 2; for an odd side such as 5 the last column is
                        // left out of every average.
                        const int sx = std::min(m_nWidth - 1, x * 2 + dx);
                        const int sy = std::min(m_nHeight - 1, y * 2 + dy);
                        sum += Pixel(sx, sy)[k];
                        ++n;
                    }
                // n is always 4 here; adding n / 2 rounds the average to nearest.
                out.Pixel(x, y)[k] = static_cast<uint8_t>((sum + n / 2) / n);
            }
    return out;
}

CDemoImage CDemoImage::Resized(int width, int height) const
{
    CDemoImage out(width, height, m_nChannels);
    const double sx = static_cast<double>(m_nWidth) / width;
    const double sy = static_cast<double>(m_nHeight) / height;
    for (int y = 0; y < height; ++y) {
        // Each output pixel averages the source span [floor(y × sy), ceil((y + 1) × sy)), at least
        // one pixel wide. Shrinking 4 to 3 columns gives spans 0–1, 1–2 and 2–3; growing 2 to 4
        // repeats each source pixel twice.
        const int ya = static_cast<int>(std::floor(y * sy));
        const int yb = std::max(ya + 1, std::min(m_nHeight, static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < width; ++x) {
            const int xa = static_cast<int>(std::floor(x * sx));
            const int xb = std::max(xa + 1, std::min(m_nWidth, static_cast<int>(std::ceil((x + 1) * sx))));
            // Each byte channel is averaged on its own, so colour is not weighted by alpha.
            for (int k = 0; k < m_nChannels; ++k) {
                int sum = 0;
                int n = 0;
                for (int j = ya; j < yb; ++j)
                    for (int i = xa; i < xb; ++i) {
                        sum += Pixel(std::min(i, m_nWidth - 1), std::min(j, m_nHeight - 1))[k];
                        ++n;
                    }
                out.Pixel(x, y)[k] = static_cast<uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return out;
}

CDemoImage CDemoImage::WithChannels(int channels) const
{
    CDemoImage out(m_nWidth, m_nHeight, channels);
    // Goes through Get and Set: RGB to grey takes the mean, an added alpha channel comes out
    // opaque (255), and a dropped one is discarded.
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            out.Set(x, y, Get(x, y));
    return out;
}
