// Procedural surfaces. Every tiling picture draws its noise with a period
// equal to the picture so its edges meet.
#include "DemoTextures.h"

#include <algorithm>
#include <cmath>

#include "DemoNoise.h"
#include "DemoSpecies.h"
#include "DemoTerrain.h"

namespace {

// Shared by every angle below; the bark ridges, blade outlines, needle twigs and camera-free
// shapes all measure turns in radians from it.
const double kPi = 3.14159265358979323846;

// One row of the bark table: two end colours that the height value blends between, plus counts and
// weights that shape the pattern.
struct SBarkStyle {
    SDemoColour dark, light;
    double ridges;     // ridge count around
    double plates;     // plate count along
    double roughness;  // 0 smooth .. 1 deeply furrowed
    double lenticels;  // horizontal marks
    double mottle;     // patchy colour
};

// Tulip, Azalea, Buckthorn, Myrtle, Douglas fir, Oak, Pine, Sourwood, Spruce, Sugar maple.
const SBarkStyle kBark[10] = {
    {DemoRgb(0.25, 0.23, 0.20), DemoRgb(0.58, 0.55, 0.48), 7, 3, 0.8, 0.0, 0.1},
    {DemoRgb(0.30, 0.25, 0.20), DemoRgb(0.62, 0.52, 0.42), 3, 6, 0.3, 0.0, 0.4},
    {DemoRgb(0.18, 0.17, 0.16), DemoRgb(0.42, 0.40, 0.37), 2, 2, 0.15, 0.8, 0.2},
    {DemoRgb(0.45, 0.36, 0.30), DemoRgb(0.80, 0.66, 0.55), 2, 3, 0.1, 0.0, 1.0},
    {DemoRgb(0.22, 0.12, 0.07), DemoRgb(0.55, 0.35, 0.22), 6, 2, 1.0, 0.0, 0.1},
    {DemoRgb(0.17, 0.15, 0.13), DemoRgb(0.47, 0.43, 0.38), 8, 4, 0.9, 0.0, 0.2},
    {DemoRgb(0.22, 0.18, 0.15), DemoRgb(0.52, 0.44, 0.38), 5, 5, 0.7, 0.0, 0.3},
    {DemoRgb(0.20, 0.19, 0.18), DemoRgb(0.50, 0.48, 0.45), 6, 6, 0.9, 0.0, 0.15},
    {DemoRgb(0.24, 0.19, 0.16), DemoRgb(0.50, 0.42, 0.36), 4, 8, 0.5, 0.0, 0.3},
    {DemoRgb(0.26, 0.25, 0.23), DemoRgb(0.60, 0.58, 0.54), 5, 2, 0.7, 0.0, 0.2},
};

// Multiplies only the colour channels and keeps alpha, so a brightness change never alters
// coverage.
SDemoColour Scale(const SDemoColour& c, double k) { return DemoRgb(c.r * k, c.g * k, c.b * k, c.a); }

} // namespace

// Builds a square RGB bark picture in one shading pass: a ridge value across u and plate noise
// give a height, height plus mottle picks between the dark and light colours, and optional
// lenticel marks brighten single spots.
CDemoImage DemoBark(int barkIndex, int size)
{
    // Indexes past 9 wrap onto the table, e.g. 13 reuses style 3, while the seed below still
    // differs (113 against 103).
    const SBarkStyle& s = kBark[barkIndex % 10];
    const uint32_t seed = 100u + static_cast<uint32_t>(barkIndex);
    CDemoImage img(size, size, 3);
    // Rounded to an integer so that the plate noise scales and the noise period below are whole
    // numbers.
    const int px = static_cast<int>(s.ridges);
    img.Shade([&](double u, double v) {
        // Ridges run along the branch (v); a warp makes them wander and split.
        const double warp = 0.35 * DemoFbm(u * 4, v * 4, seed, 3, 0.5, 4);
        // Gives 0 in furrows and 1 on crests; a whole number of ridges makes the cosine end where
        // it started across u.
        const double ridge = 0.5 + 0.5 * std::cos(2 * kPi * (u * s.ridges + warp));
        const double plate = DemoFbm(u * px, v * s.plates, seed + 7, 2, 0.5, 0) * 0.5 + 0.5;
        // Its period px * 2 equals its u scale, so this finer plate term also meets at the left
        // and right edges.
        const double plateT = DemoNoise(u * px * 2, v * s.plates * 2, seed + 9, px * 2) * 0.5 + 0.5;
        // Roughness 0 gives a flat 0.6 and roughness 1 the full ridge profile; the 0.6 power
        // widens crests, e.g. ridge 0.5 becomes about 0.66.
        double h = DemoLerp(0.6, std::pow(ridge, 0.6) * (0.55 + 0.45 * plateT), s.roughness);
        h += 0.25 * DemoFbm(u * 16, v * 16, seed + 3, 3, 0.55, 16);
        const double mottle = DemoFbm(u * 3, v * 3, seed + 5, 3, 0.5, 3) * s.mottle;
        // The clamp keeps the blend weight in 0..1 after fine noise and mottle push h outside that
        // range.
        SDemoColour c = DemoMix(s.dark, s.light, DemoClamp(h + mottle * 0.4, 0.0, 1.0));
        // Plate noise brightens or darkens whole plates, more strongly as roughness grows; with
        // roughness 0 the factor is a flat 0.85.
        c = Scale(c, 0.85 + 0.3 * plate * s.roughness);
        // In the table only the third row has a positive value, and any positive value turns the
        // marks on; its size does not matter.
        if (s.lenticels > 0) {
            // The v scale of 64 against the u scale of 24 makes each mark narrow along v and long
            // across the ridges.
            const double l = DemoNoise(u * 24, v * 64, seed + 11, 24);
            if (l > 0.55)
                c = Scale(c, 1.35);
        }
        return c;
    });
    return img;
}

namespace {

// Three colours per leaf style: the blade body, the lighter overlay half, and the vein, twig or
// snow colour.
struct SLeafPalette {
    SDemoColour base, tip, vein;
};

// Kind 1 picks fall colours and kind 2 winter; only Myrtle and the Buckthorn/default branch have
// winter colours, other broadleaf styles fall back to their green set for kind 2, and needle
// styles ignore kind.
SLeafPalette Palette(EDemoLeafStyle style, int kind)
{
    const bool fall = kind == 1;
    switch (style) {
    case EDLS_FIR:
        return {DemoRgb(0.13, 0.27, 0.12), DemoRgb(0.30, 0.45, 0.20), DemoRgb(0.30, 0.22, 0.12)};
    case EDLS_PINE:
        return {DemoRgb(0.16, 0.33, 0.18), DemoRgb(0.38, 0.52, 0.30), DemoRgb(0.33, 0.25, 0.15)};
    case EDLS_SPRUCE_SNOW:
        return {DemoRgb(0.12, 0.24, 0.17), DemoRgb(0.25, 0.38, 0.28), DemoRgb(0.93, 0.95, 0.98)};
    case EDLS_OAK:
        return fall ? SLeafPalette{DemoRgb(0.45, 0.22, 0.08), DemoRgb(0.62, 0.36, 0.12), DemoRgb(0.35, 0.2, 0.1)}
                    : SLeafPalette{DemoRgb(0.20, 0.38, 0.12), DemoRgb(0.36, 0.52, 0.20), DemoRgb(0.5, 0.6, 0.3)};
    case EDLS_MAPLE:
        return fall ? SLeafPalette{DemoRgb(0.80, 0.22, 0.06), DemoRgb(0.95, 0.55, 0.10), DemoRgb(0.9, 0.7, 0.3)}
                    : SLeafPalette{DemoRgb(0.22, 0.45, 0.14), DemoRgb(0.42, 0.60, 0.22), DemoRgb(0.6, 0.7, 0.35)};
    case EDLS_TULIP:
        return fall ? SLeafPalette{DemoRgb(0.85, 0.68, 0.12), DemoRgb(0.95, 0.85, 0.30), DemoRgb(0.7, 0.6, 0.2)}
                    : SLeafPalette{DemoRgb(0.28, 0.50, 0.16), DemoRgb(0.48, 0.65, 0.25), DemoRgb(0.6, 0.75, 0.4)};
    case EDLS_SOURWOOD:
        return fall ? SLeafPalette{DemoRgb(0.62, 0.08, 0.10), DemoRgb(0.85, 0.25, 0.15), DemoRgb(0.5, 0.1, 0.1)}
                    : SLeafPalette{DemoRgb(0.24, 0.42, 0.15), DemoRgb(0.40, 0.56, 0.22), DemoRgb(0.5, 0.6, 0.3)};
    case EDLS_MYRTLE:
        return kind == 2 ? SLeafPalette{DemoRgb(0.40, 0.26, 0.14), DemoRgb(0.55, 0.38, 0.2), DemoRgb(0.3, 0.2, 0.1)}
               : fall    ? SLeafPalette{DemoRgb(0.78, 0.30, 0.10), DemoRgb(0.92, 0.50, 0.18), DemoRgb(0.6, 0.3, 0.1)}
                         : SLeafPalette{DemoRgb(0.25, 0.44, 0.15), DemoRgb(0.45, 0.60, 0.25), DemoRgb(0.6, 0.7, 0.4)};
    case EDLS_AZALEA:
        return fall ? SLeafPalette{DemoRgb(0.42, 0.14, 0.12), DemoRgb(0.60, 0.28, 0.18), DemoRgb(0.4, 0.2, 0.1)}
                    : SLeafPalette{DemoRgb(0.12, 0.30, 0.10), DemoRgb(0.25, 0.42, 0.16), DemoRgb(0.4, 0.5, 0.3)};
    case EDLS_BUCKTHORN:
    default:
        return kind == 2 ? SLeafPalette{DemoRgb(0.35, 0.25, 0.15), DemoRgb(0.5, 0.36, 0.2), DemoRgb(0.3, 0.2, 0.1)}
               : fall    ? SLeafPalette{DemoRgb(0.82, 0.70, 0.15), DemoRgb(0.95, 0.82, 0.35), DemoRgb(0.6, 0.5, 0.2)}
                         : SLeafPalette{DemoRgb(0.18, 0.40, 0.14), DemoRgb(0.35, 0.55, 0.22), DemoRgb(0.5, 0.6, 0.3)};
    }
}

// One leaf blade: a pointed oval (or lobed for maple and oak) from base to tip.
void Blade(CDemoImage& img, double bx, double by, double angle, double length, double width,
           EDemoLeafStyle style, const SLeafPalette& pal, double shade)
{
    // Each outline point is a position (lx, off) in the leaf's own frame, rotated by angle and
    // moved to the base point.
    const double ca = std::cos(angle), sa = std::sin(angle);
    std::vector<std::pair<double, double>> pts;
    // 29 samples per side; the two passes trace up one edge and back down the other, giving one
    // closed outline of 58 points.
    const int n = 28;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= n; ++i) {
            const double t = side == 0 ? static_cast<double>(i) / n : 1.0 - static_cast<double>(i) / n;
            // Zero at base and tip and widest where t^0.8 is 0.5, about t = 0.42, so the blade
            // bulges nearer its stem.
            double w = std::sin(kPi * std::pow(t, 0.8)) * width * 0.5;
            // Maple's factor swings between 0.75 and 1.2 to cut lobes, oak's ripples by 20%, and
            // tulip's tip is cut back to 70% width past t = 0.85.
            if (style == EDLS_MAPLE)
                w *= 0.75 + 0.45 * std::fabs(std::sin(t * kPi * 2.5));
            else if (style == EDLS_OAK)
                w *= 0.8 + 0.2 * std::sin(t * kPi * 3.0);
            else if (style == EDLS_TULIP)
                w *= t > 0.85 ? 0.7 : 1.0;
            const double off = side == 0 ? w : -w;
            const double lx = t * length;
            pts.push_back({bx + ca * lx - sa * off, by + sa * lx + ca * off});
        }
    img.Polygon(pts, Scale(pal.base, shade));
    // Lighter along one half, and a vein.
    std::vector<std::pair<double, double>> half;
    // The overlay follows only the positive side at 90% of the body width, then closes at the tip
    // point, so it covers one half of the leaf.
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double w = std::sin(kPi * std::pow(t, 0.8)) * width * 0.45;
        half.push_back({bx + ca * t * length - sa * w, by + sa * t * length + ca * w});
    }
    half.push_back({bx + ca * length, by + sa * length});
    // Drawn at alpha 0.55 so the body colour shows through the lighter half.
    img.Polygon(half, DemoRgb(pal.tip.r * shade, pal.tip.g * shade, pal.tip.b * shade, 0.55));
    // The vein stops at 92% of the length and is at least one pixel wide.
    img.Line(bx, by, bx + ca * length * 0.92, by + sa * length * 0.92, std::max(1.0, width * 0.06),
             DemoRgb(pal.vein.r, pal.vein.g, pal.vein.b, 0.7));
}

// A cluster of leaves or needles filling the rectangle, with a margin left clear.
void LeafCard(CDemoImage& img, const SDemoLeafRect& rect, int kind, uint32_t seed)
{
    // Both axes are scaled by the width, so rectangle coordinates are fractions of a square image.
    const int W = img.Width();
    const double x0 = rect.s0 * W, y0 = rect.t0 * W, x1 = rect.s1 * W, y1 = rect.t1 * W;
    const double w = x1 - x0, h = y1 - y0;
    // At least 2 pixels, or 6% of the shorter side: a 64 by 32 patch gets max(2, 1.92) = 2, so rx
    // = 30 and ry = 14.
    const double margin = std::max(2.0, std::min(w, h) * 0.06);
    const double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;
    const double rx = w * 0.5 - margin, ry = h * 0.5 - margin;
    // A patch this small cannot hold the drawing below; it gets a single soft disc and draws no
    // random numbers.
    if (rx < 1.0 || ry < 1.0) {
        // A tiny patch: one small leaf colour, inside its rectangle.
        const SLeafPalette pal = Palette(rect.m_eStyle, kind);
        img.Disc(cx, cy, std::min(w, h) * 0.3, pal.base, 0.5);
        return;
    }
    // Every draw below is taken in a fixed order, so the same seed always repeats the same
    // cluster.
    CDemoRandom rng(seed);
    const SLeafPalette pal = Palette(rect.m_eStyle, kind);
    // Lengths are measured in units of the shorter half-axis and then stretched by rx/scale and
    // ry/scale to fill the rectangle.
    const double scale = std::min(rx, ry);
    const bool needles = rect.m_eStyle == EDLS_FIR || rect.m_eStyle == EDLS_PINE || rect.m_eStyle == EDLS_SPRUCE_SNOW;
    if (needles) {
        // Twigs radiating from the centre, needles along each.
        const int twigs = rect.m_eStyle == EDLS_PINE ? 5 : 7;
        for (int k = 0; k < twigs; ++k) {
            // Twigs are evenly spaced around the centre, each turned by up to 0.3 radians.
            const double a = 2 * kPi * k / twigs + rng.Uniform(-0.3, 0.3);
            const double len = rng.Uniform(0.65, 0.95);
            const double ex = cx + std::cos(a) * rx * len, ey = cy + std::sin(a) * ry * len;
            img.Line(cx, cy, ex, ey, std::max(1.0, scale * 0.035), pal.vein);
            const int count = rect.m_eStyle == EDLS_PINE ? 14 : 26;
            for (int i = 0; i < count; ++i) {
                // Needles start 10% out from the centre and stop just short of the twig end.
                const double t = 0.1 + 0.9 * i / count;
                const double px = cx + (ex - cx) * t, py = cy + (ey - cy) * t;
                // The factor 1.15 - t * 0.5 shortens needles towards the twig end: 1.1 at t = 0.1
                // falling to 0.65 at t = 1.
                const double nl = (rect.m_eStyle == EDLS_PINE ? 0.38 : 0.16) * scale * (1.15 - t * 0.5);
                // side takes only -1 and +1, giving one needle on each side of the twig at a
                // mirrored random angle.
                for (int side = -1; side <= 1; side += 2) {
                    const double na = a + side * rng.Uniform(0.5, 1.1);
                    const double shade = rng.Uniform(0.75, 1.2);
                    const SDemoColour c = DemoMix(pal.base, pal.tip, rng.Unit());
                    img.Line(px, py, px + std::cos(na) * nl * rx / scale, py + std::sin(na) * nl * ry / scale,
                             std::max(1.0, scale * 0.022), Scale(c, shade));
                }
            }
        }
        // Snow blobs cover snowy spruce in any kind, and other needle styles only in winter.
        if (rect.m_eStyle == EDLS_SPRUCE_SNOW || kind == 2) {
            const int blobs = rect.m_eStyle == EDLS_SPRUCE_SNOW ? 18 : 9;
            for (int i = 0; i < blobs; ++i) {
                // The square root spreads blob centres evenly over the area of the ellipse instead
                // of bunching them at the centre.
                const double a = rng.Uniform(0, 2 * kPi), r = std::sqrt(rng.Unit()) * 0.75;
                // The y offset is squashed by 0.8 and shifted by 0.1 of ry, so snow sits lower in
                // the patch.
                img.Disc(cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r * 0.8 + ry * 0.1,
                         scale * rng.Uniform(0.06, 0.13), DemoRgb(0.92, 0.94, 0.97), 1.5);
            }
        }
        return;
    }
    // Broad leaves: blades from a short stem, largest at the outside.
    int blades = 7;
    if (rect.m_eStyle == EDLS_BUCKTHORN || rect.m_eStyle == EDLS_AZALEA)
        blades = 9;
    // This check comes after the count of 9, so winter Buckthorn drops from 9 blades to 4.
    if (kind == 2 && (rect.m_eStyle == EDLS_MYRTLE || rect.m_eStyle == EDLS_BUCKTHORN))
        blades = 4;  // dry leaves hanging on in winter
    for (int k = 0; k < blades; ++k) {
        // The jitter is a quarter of one blade's share of the circle, so neighbouring blades keep
        // their order around the centre.
        const double a = 2 * kPi * (k + rng.Uniform(-0.25, 0.25)) / blades;
        const double len = scale * rng.Uniform(0.6, 0.95);
        const double wid = len * (rect.m_eStyle == EDLS_MAPLE || rect.m_eStyle == EDLS_TULIP ? 0.8 : 0.5);
        // Blades start a tenth of the way out, around a short stem, instead of all at the centre
        // point.
        const double sx = cx + std::cos(a) * rx * 0.1, sy = cy + std::sin(a) * ry * 0.1;
        // Stretch to the rectangle's shape.
        const double ex = std::cos(a) * rx, ey = std::sin(a) * ry;
        // The direction to the stretched rim point differs from a whenever rx and ry differ, so
        // blades lean along the rectangle's long side.
        const double ang = std::atan2(ey, ex);
        const double reach = std::hypot(ex, ey) * rng.Uniform(0.7, 0.92);
        // The blade length is the shorter of a random 70 to 92% of the rim distance and the
        // blade's own length stretched to that direction.
        Blade(img, sx, sy, ang, std::min(reach, len * std::hypot(ex, ey) / scale), wid, rect.m_eStyle, pal,
              rng.Uniform(0.8, 1.15));
    }
    // Winter azalea gets six snow discs, all offset to the positive-y half of the patch.
    if (kind == 2 && rect.m_eStyle == EDLS_AZALEA)
        for (int i = 0; i < 6; ++i)
            img.Disc(cx + rng.Uniform(-0.5, 0.5) * rx, cy + rng.Uniform(0, 0.6) * ry, scale * 0.1,
                     DemoRgb(0.93, 0.95, 0.98), 1.5);
}

} // namespace

// Draws every leaf rectangle of the chosen table into one RGBA picture, each from its own seed,
// then sets the colour of the fully clear pixels.
CDemoImage DemoLeafComposite(int kind, int size)
{
    CDemoImage img(size, size, 4);
    // Alpha 0 leaves the whole picture clear until a leaf is drawn.
    img.Fill(DemoRgb(0.2, 0.3, 0.1, 0.0));
    const std::vector<SDemoLeafRect>& table = kind == 2 ? DemoWinterLeafTable() : DemoGreenLeafTable();
    // Seeds start at 500, 550 or 600 by kind and rise by one per drawn rectangle; skipped
    // rectangles take no seed.
    uint32_t seed = 500u + static_cast<uint32_t>(kind) * 50u;
    for (const SDemoLeafRect& rect : table) {
        // Winter's bare broadleaf patches stay clear: the trees lose their leaves.
        if (kind == 2 && rect.s0 >= 0.375 && rect.t0 >= 0.875)
            continue;
        LeafCard(img, rect, kind, seed++);
    }
    // Colour under clear pixels is the cluster's average so filtering adds no halo.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = img.Pixel(x, y);
            // Only pixels no shape touched are changed; partly covered pixels keep their drawn
            // colour.
            if (p[3] == 0) {
                // Kind 1 gets a brownish colour and the others a green one, so clear pixels match
                // the season's leaves.
                p[0] = kind == 1 ? 110 : 50;
                p[1] = kind == 1 ? 70 : 80;
                p[2] = 30;
            }
        }
    return img;
}

// Builds a square RGB ground picture from broad patches, fine speckle and stretched blade streaks,
// mixed per season; each season seeds its own noise.
CDemoImage DemoGroundTile(EDemoSeason season, int size)
{
    const uint32_t seed = 300u + static_cast<uint32_t>(season);
    CDemoImage img(size, size, 3);
    img.Shade([&](double u, double v) {
        // Broad colour patches, with a period equal to the u scale of 4.
        const double large = DemoFbm(u * 4, v * 4, seed, 4, 0.55, 4) * 0.5 + 0.5;
        const double fine = DemoFbm(u * 32, v * 32, seed + 1, 3, 0.6, 32) * 0.5 + 0.5;
        // The u scale of 160 against a v scale of 48 stretches each noise cell along v, drawing
        // grass-like streaks.
        const double blades = DemoNoise(u * 160, v * 48, seed + 2, 160) * 0.5 + 0.5;
        switch (season) {
        case EDS_FALL: {
            SDemoColour c = DemoMix(DemoRgb(0.42, 0.36, 0.18), DemoRgb(0.62, 0.42, 0.18), large);
            // Rust colour appears only where fine noise exceeds 0.55, e.g. fine 0.8 gives a weight
            // of 0.4.
            c = DemoMix(c, DemoRgb(0.70, 0.32, 0.10), std::max(0.0, fine - 0.55) * 1.6);
            return Scale(c, 0.8 + 0.35 * blades);
        }
        case EDS_WINTER: {
            SDemoColour c = DemoMix(DemoRgb(0.82, 0.84, 0.88), DemoRgb(0.97, 0.97, 0.99), large);
            // Snow varies only slightly, from 0.94 to 1.02 brightness, and uses no blade streaks.
            return Scale(c, 0.94 + 0.08 * fine);
        }
        case EDS_NIGHT: {
            SDemoColour c = DemoMix(DemoRgb(0.10, 0.16, 0.10), DemoRgb(0.18, 0.26, 0.16), large);
            return Scale(c, 0.8 + 0.35 * blades);
        }
        case EDS_SPRING:
        default: {
            SDemoColour c = DemoMix(DemoRgb(0.26, 0.42, 0.14), DemoRgb(0.46, 0.58, 0.22), large);
            // Bare earth shows only where fine noise passes 0.62, fewer spots than the fall tile's
            // rust.
            c = DemoMix(c, DemoRgb(0.45, 0.38, 0.22), std::max(0.0, fine - 0.62) * 1.5);
            return Scale(c, 0.78 + 0.38 * blades);
        }
        }
    });
    return img;
}

// Bakes one grey channel of lighting over the box x0..x1 by y0..y1 of the height field, with u and
// v running across the box.
CDemoImage DemoLightMap(double x0, double y0, double x1, double y1, int width, int height)
{
    CDemoImage img(width, height, 1);
    // Light from the sun's side, raised so the low sun does not blacken slopes.
    double l[3] = {-0.21, -0.97, 0.75};
    // Normalising lets the dot product with the terrain normal give the cosine of the angle to the
    // light; the length here is about 1.244.
    const double len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    for (double& c : l)
        c /= len;
    img.Shade([&](double u, double v) {
        const double x = DemoLerp(x0, x1, u), y = DemoLerp(y0, y1, v);
        double n[3];
        CDemoTerrain::Normal(x, y, n);
        // Slopes facing away clamp to 0, and the 0.5 base below still lights them half.
        const double diffuse = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
        // Darker where the ground dips, lighter on crests (a cheap occlusion term).
        const double h = CDemoTerrain::Height(x, y);
        // The mean of four heights 120 units away in x and y, compared with the point's own
        // height.
        const double around = (CDemoTerrain::Height(x + 120, y) + CDemoTerrain::Height(x - 120, y) +
                               CDemoTerrain::Height(x, y + 120) + CDemoTerrain::Height(x, y - 120)) * 0.25;
        // 0.004 per unit of height difference, clamped: 25 units above the neighbours reaches the
        // 1.1 cap, 50 below reaches the 0.8 floor.
        const double occlusion = DemoClamp(1.0 + (h - around) * 0.004, 0.8, 1.1);
        // Full light on a raised crest gives 1.05 * 1.1, about 1.16, so the final clamp caps grey
        // values at 1.
        const double k = DemoClamp((0.5 + 0.55 * diffuse) * occlusion, 0.0, 1.0);
        return DemoRgb(k, k, k);
    });
    return img;
}

// Spreads the colour picture over the DemoWorld map bounds, mixing two season colours by broad
// noise and pulling low ground toward a wet colour.
CDemoImage DemoColourMap(EDemoSeason season, int width, int height)
{
    using namespace DemoWorld;
    CDemoImage img(width, height, 3);
    // The seed is the same for every season, so the patches fall in the same places in each
    // season's map.
    const uint32_t seed = 400u;
    img.Shade([&](double u, double v) {
        const double x = DemoLerp(kMapX0, kMapX1, u), y = DemoLerp(kMapY0, kMapY1, v);
        // Patches about 1500 world units across, at the map's own scale instead of the picture's.
        const double patch = DemoFbm(x / 1500.0, y / 1500.0, seed, 4) * 0.5 + 0.5;
        const double h = CDemoTerrain::Height(x, y);
        // Fully wet at or below height -42 and dry from -20 upward; midway, at -31, wet is 0.5.
        const double wet = 1.0 - DemoSmoothStep(-42.0, -20.0, h);
        switch (season) {
        case EDS_FALL:
            return DemoMix(DemoMix(DemoRgb(0.55, 0.45, 0.22), DemoRgb(0.72, 0.45, 0.18), patch),
                           DemoRgb(0.35, 0.30, 0.18), wet);
        case EDS_WINTER:
            return DemoMix(DemoMix(DemoRgb(0.80, 0.82, 0.86), DemoRgb(0.93, 0.94, 0.97), patch),
                           DemoRgb(0.55, 0.58, 0.62), wet);
        case EDS_NIGHT:
            return DemoMix(DemoMix(DemoRgb(0.16, 0.22, 0.16), DemoRgb(0.22, 0.28, 0.20), patch),
                           DemoRgb(0.10, 0.12, 0.12), wet);
        case EDS_SPRING:
        default:
            return DemoMix(DemoMix(DemoRgb(0.38, 0.55, 0.20), DemoRgb(0.55, 0.66, 0.28), patch),
                           DemoRgb(0.30, 0.36, 0.22), wet);
        }
    });
    return img;
}

// Builds a square RGB building material; one shared noise value n sets shading, and kind picks the
// pattern, with any kind above 3 giving plain rough stone.
CDemoImage DemoMaterial(int kind, int size)
{
    const uint32_t seed = 600u + static_cast<uint32_t>(kind);
    CDemoImage img(size, size, 3);
    img.Shade([&](double u, double v) {
        // Period 8 matches the u and v scale of 8, so the shared noise tiles across all materials.
        const double n = DemoFbm(u * 8, v * 8, seed, 4, 0.5, 8) * 0.5 + 0.5;
        switch (kind) {
        case 0: {  // coursed stone: rows of blocks with mortar
            const double rows = 8.0, cols = 4.0;
            const double row = std::floor(v * rows);
            // Odd rows shift by half a block, giving a running bond.
            const double cu = u * cols + (static_cast<int>(row) % 2) * 0.5;
            const double fu = cu - std::floor(cu), fv = v * rows - row;
            // A block's outer 4% across and 6% down draw as mortar.
            const bool mortar = fu < 0.04 || fu > 0.96 || fv < 0.06 || fv > 0.94;
            // The column wraps modulo 4 so the half block at the end of a shifted row (column 4)
            // takes column 0's tone and matches it across the tile edge.
            const double tone = DemoHash(static_cast<int64_t>(std::floor(cu)) % 4, static_cast<int64_t>(row), seed);
            SDemoColour c = DemoMix(DemoRgb(0.62, 0.58, 0.52), DemoRgb(0.78, 0.74, 0.66), tone);
            c = Scale(c, 0.85 + 0.25 * n);
            return mortar ? DemoRgb(0.45, 0.43, 0.40) : c;
        }
        case 1: {  // slate
            const double row = std::floor(v * 12);
            const double fu = u * 6 + (static_cast<int>(row) % 2) * 0.5;
            // Only the left 5% and top 8% of each slate are darkened, so each edge line is drawn
            // once between neighbours.
            const bool edge = fu - std::floor(fu) < 0.05 || v * 12 - row < 0.08;
            SDemoColour c = DemoMix(DemoRgb(0.20, 0.22, 0.26), DemoRgb(0.32, 0.34, 0.38), n);
            return edge ? Scale(c, 0.6) : c;
        }
        case 2:  // weathered grave stone with lichen
            return DemoMix(DemoMix(DemoRgb(0.55, 0.55, 0.53), DemoRgb(0.72, 0.71, 0.68), n),
                           DemoRgb(0.45, 0.5, 0.3), std::max(0.0, DemoFbm(u * 5, v * 5, seed + 1, 3, 0.5, 5) - 0.3));
        case 3: {  // planks
            const double plank = std::floor(u * 6);
            const double fu = u * 6 - plank;
            // The u scale of 18 equals the period, so the grain tiles; the v scale of 40 stretches
            // grain along the planks.
            const double grain = DemoNoise(u * 6 * 3, v * 40, seed + 2, 18) * 0.5 + 0.5;
            SDemoColour c = DemoMix(DemoRgb(0.36, 0.25, 0.15), DemoRgb(0.55, 0.40, 0.25), grain);
            // Each of the six planks gets one hashed brightness, so neighbouring boards differ.
            c = Scale(c, 0.85 + 0.3 * DemoHash(static_cast<int64_t>(plank), 0, seed));
            // The first 4% of each plank draws as a dark gap.
            return fu < 0.04 ? DemoRgb(0.12, 0.08, 0.05) : c;
        }
        default:  // rough stone
            return DemoMix(DemoRgb(0.40, 0.38, 0.35), DemoRgb(0.62, 0.60, 0.56), n);
        }
    });
    return img;
}
