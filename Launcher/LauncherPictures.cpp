// Pictures of the launcher: a sky, hills and stylised trees, and a glowing
// orb for the effects box, all from a few shapes.
#include "LauncherPictures.h"

#include "Resource.h"

#include <algorithm>
#include <cmath>

namespace {

// Packs the channels as 0x00RRGGBB, clamping each first: Rgb(300, -5, 10) gives red 255, green 0,
// blue 10.
uint32_t Rgb(int r, int g, int b)
{
    return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) | (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
           static_cast<uint32_t>(std::clamp(b, 0, 255));
}

// Builds one row-major SLauncherPicture whose pixels all start at 0. Later shapes paint over
// earlier ones, so the order of the drawing calls sets the layering.
class CCanvas {
public:
    CCanvas(int width, int height)
    {
        m_Picture.m_nWidth = width;
        m_Picture.m_nHeight = height;
        m_Picture.m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    }
    // Pixels outside the picture are dropped, so any shape may overhang the edges.
    void Set(int x, int y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < m_Picture.m_nWidth && y < m_Picture.m_nHeight)
            m_Picture.m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Picture.m_nWidth) + static_cast<size_t>(x)] =
                colour;
    }
    // Sky from top to horizon, then ground.
    void Sky(int horizon, uint32_t top, uint32_t low, uint32_t ground)
    {
        for (int y = 0; y < m_Picture.m_nHeight; ++y) {
            uint32_t colour = ground;
            if (y < horizon) {
                // t runs from 0 at the top row to 1 at row horizon - 1. With horizon 190, row 94
                // gets an even mix of the two colours. A horizon of 1 or less uses the top colour
                // only.
                const double t = horizon > 1 ? double(y) / double(horizon - 1) : 0.0;
                colour = Mix(top, low, t);
            }
            for (int x = 0; x < m_Picture.m_nWidth; ++x)
                Set(x, y, colour);
        }
    }
    void Hill(double centre, double top, double halfWidth, uint32_t colour)
    {
        for (int x = 0; x < m_Picture.m_nWidth; ++x) {
            // d runs from -1 to 1 across the hill, and columns outside that range are left alone.
            // The hill's upper edge falls parabolically. For example, with height 305 and top 170,
            // the edge is at row 170 at the centre and at row 251 at d = ±1 (170 + 135 × 0.6).
            const double d = (x - centre) / halfWidth;
            if (d < -1.0 || d > 1.0)
                continue;
            const int from = static_cast<int>(top + (m_Picture.m_nHeight - top) * d * d * 0.6);
            for (int y = from; y < m_Picture.m_nHeight; ++y)
                Set(x, y, colour);
        }
    }
    void Disc(double cx, double cy, double radius, uint32_t colour)
    {
        // Scans the bounding square (bounds truncated toward zero) and paints only points within
        // the radius.
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    Set(x, y, colour);
    }
    void Box(int left, int top, int right, int bottom, uint32_t colour)
    {
        // right and bottom are exclusive.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, colour);
    }
    // A trunk and a crown of overlapping discs, darker below.
    void Tree(double x, double base, double height)
    {
        // The trunk is 0.07 of the height wide and rises 0.45 of the height from base. The two
        // dark lower discs are drawn first, then the larger middle disc and the small light top
        // disc over them.
        const double crown = height * 0.3;
        Box(static_cast<int>(x - height * 0.035), static_cast<int>(base - height * 0.45),
            static_cast<int>(x + height * 0.035) + 1, static_cast<int>(base), Rgb(96, 64, 40));
        const double cy = base - height + crown;
        Disc(x - crown * 0.55, cy + crown * 0.45, crown * 0.7, Rgb(34, 92, 40));
        Disc(x + crown * 0.55, cy + crown * 0.45, crown * 0.7, Rgb(34, 92, 40));
        Disc(x, cy + crown * 0.2, crown * 0.85, Rgb(48, 120, 52));
        Disc(x - crown * 0.25, cy - crown * 0.15, crown * 0.45, Rgb(78, 150, 70));
    }
    // Moves the pixels out of the canvas, so each canvas is taken once, after all drawing.
    SLauncherPicture Take() { return std::move(m_Picture); }

private:
    static uint32_t Mix(uint32_t a, uint32_t b, double t)
    {
        // Blends each channel linearly, truncating the result: 70 toward 200 at t = 0.5 gives 135.
        auto channel = [t](uint32_t ca, uint32_t cb) { return static_cast<int>(ca + (double(cb) - double(ca)) * t); };
        return Rgb(channel((a >> 16) & 0xFF, (b >> 16) & 0xFF), channel((a >> 8) & 0xFF, (b >> 8) & 0xFF),
                   channel(a & 0xFF, b & 0xFF));
    }
    SLauncherPicture m_Picture;
};

SLauncherPicture Forest(int width, int height)
{
    CCanvas canvas(width, height);
    // The horizon sits at 5/8 of the height: 190 for a height of 305.
    const int horizon = height * 5 / 8;
    canvas.Sky(horizon, Rgb(70, 120, 200), Rgb(200, 220, 240), Rgb(70, 110, 50));
    canvas.Disc(width * 0.78, height * 0.16, width * 0.07, Rgb(255, 240, 190));
    canvas.Hill(width * 0.2, horizon - height * 0.08, width * 0.5, Rgb(90, 130, 70));
    canvas.Hill(width * 0.85, horizon - height * 0.05, width * 0.45, Rgb(80, 120, 64));
    // Each row holds the tree's x as a fraction of the width, and its base and height as fractions
    // of the height. Later rows are drawn over earlier ones, so the last two trees, whose bases
    // are lowest, stand in front.
    const double trees[][3] = {{0.18, 0.72, 0.30}, {0.42, 0.80, 0.45}, {0.70, 0.76, 0.36}, {0.88, 0.86, 0.28},
                               {0.30, 0.95, 0.40}, {0.60, 0.98, 0.52}};
    for (const auto& tree : trees)
        canvas.Tree(width * tree[0], height * tree[1], height * tree[2]);
    return canvas.Take();
}

SLauncherPicture Orb(int width, int height)
{
    CCanvas canvas(width, height);
    canvas.Sky(height, Rgb(20, 20, 30), Rgb(20, 20, 30), Rgb(20, 20, 30));
    const double radius = std::min(width, height) * 0.45;
    // Concentric discs, largest first, each smaller one lighter than the one before. Step 12 fills
    // the full radius with Rgb(118, 185, 0); step 1 fills radius / 12 with Rgb(239, 240, 110).
    for (int step = 12; step >= 1; --step) {
        const double r = radius * step / 12.0;
        canvas.Disc(width / 2.0, height / 2.0, r, Rgb(118 + (12 - step) * 11, 185 + (12 - step) * 5, 0 + (12 - step) * 10));
    }
    return canvas.Take();
}

SLauncherPicture SmallTree(int width, int height)
{
    CCanvas canvas(width, height);
    canvas.Sky(height * 3 / 4, Rgb(110, 160, 220), Rgb(210, 230, 245), Rgb(80, 120, 60));
    canvas.Tree(width / 2.0, height * 0.92, height * 0.85);
    return canvas.Take();
}

} // namespace

// Forest is drawn at two sizes, and all its positions scale with width and height. An unknown id
// gives a default-constructed SLauncherPicture.
SLauncherPicture LauncherDrawPicture(unsigned int id)
{
    switch (id) {
    case IDB_FRONDEL_PICTURE: return Forest(255, 305);
    case IDB_PRODUCT_SMALL: return SmallTree(45, 48);
    case IDB_CG_SMALL: return Orb(45, 48);
    case IDB_ABOUT_PICTURE: return Forest(150, 90);
    default: return SLauncherPicture();
    }
}
