// A picture being painted: 8-bit channels, rows bottom first (row 0 is
// t = 0, as the image library and OpenGL hold them), y counted upward.
#ifndef QOR_DEMO_IMAGE_H
#define QOR_DEMO_IMAGE_H

#include <cstdint>
#include <functional>
#include <vector>

struct SDemoColour {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1
};

SDemoColour DemoRgb(double r, double g, double b, double a = 1.0);
SDemoColour DemoMix(const SDemoColour& x, const SDemoColour& y, double t);

class CDemoImage {
public:
    CDemoImage() = default;
    CDemoImage(int width, int height, int channels);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Channels() const { return m_nChannels; }
    uint8_t* Pixel(int x, int y) { return &m_vPixels[(static_cast<size_t>(y) * m_nWidth + x) * m_nChannels]; }
    const uint8_t* Pixel(int x, int y) const
    {
        return &m_vPixels[(static_cast<size_t>(y) * m_nWidth + x) * m_nChannels];
    }
    std::vector<uint8_t>& Pixels() { return m_vPixels; }
    const std::vector<uint8_t>& Pixels() const { return m_vPixels; }

    SDemoColour Get(int x, int y) const;
    void Set(int x, int y, const SDemoColour& c);
    // Paints c over the pixel with coverage k (alpha compositing).
    void Blend(int x, int y, const SDemoColour& c, double k = 1.0);
    void Fill(const SDemoColour& c);
    // Every pixel from f(u, v), u and v in [0, 1] at pixel centres.
    void Shade(const std::function<SDemoColour(double u, double v)>& f);
    // Soft-edged disc (pixel units): full inside radius - soft, none past radius.
    void Disc(double cx, double cy, double radius, const SDemoColour& c, double soft = 1.0);
    void Line(double x0, double y0, double x1, double y1, double width, const SDemoColour& c);
    // Filled polygon (even-odd, pixel centres), painted over with c.
    void Polygon(const std::vector<std::pair<double, double>>& points, const SDemoColour& c);
    void Rect(double x0, double y0, double x1, double y1, const SDemoColour& c);
    // Copies src over this image at (x, y), blending by src alpha when it has one.
    void Paste(const CDemoImage& src, int x, int y);
    // Half size by 2 x 2 box averages (odd sides round down, at least 1).
    CDemoImage Half() const;
    // Resampled copy (box filter over the covered source pixels).
    CDemoImage Resized(int width, int height) const;
    CDemoImage WithChannels(int channels) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nChannels = 0;
    std::vector<uint8_t> m_vPixels;
};

#endif
