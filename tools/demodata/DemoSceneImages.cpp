// Skies, water, effects, billboards, brush, flares and spotlight maps.
#include "DemoSceneImages.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "DemoNoise.h"

namespace {

const double kPi = 3.14159265358979323846;

SDemoColour Scale(const SDemoColour& c, double k) { return DemoRgb(c.r * k, c.g * k, c.b * k, c.a); }

// Sky colour for a direction's elevation (-1 down .. 1 up) and azimuth.
SDemoColour SkyColour(int kind, double elevation, double azimuth, double cloudU, double cloudV)
{
    SDemoColour horizon, zenith, ground;
    double cloudAmount;
    SDemoColour cloud;
    if (kind == 0) {
        horizon = DemoRgb(0.72, 0.80, 0.88);
        zenith = DemoRgb(0.22, 0.42, 0.78);
        ground = DemoRgb(0.20, 0.28, 0.14);
        cloud = DemoRgb(0.97, 0.97, 0.98);
        cloudAmount = 0.4;
    } else if (kind == 1) {
        horizon = DemoRgb(0.78, 0.79, 0.80);
        zenith = DemoRgb(0.52, 0.55, 0.60);
        ground = DemoRgb(0.70, 0.72, 0.75);
        cloud = DemoRgb(0.86, 0.86, 0.87);
        cloudAmount = 0.85;
    } else {
        horizon = DemoRgb(0.06, 0.08, 0.14);
        zenith = DemoRgb(0.01, 0.01, 0.04);
        ground = DemoRgb(0.02, 0.03, 0.02);
        cloud = DemoRgb(0.10, 0.11, 0.15);
        cloudAmount = 0.4;
    }
    if (elevation < 0.0)
        return DemoMix(horizon, ground, DemoSmoothStep(0.0, 0.15, -elevation));
    SDemoColour c = DemoMix(horizon, zenith, std::pow(DemoClamp(elevation, 0.0, 1.0), 0.55));
    const double clouds = DemoFbm(cloudU, cloudV, 77u + static_cast<uint32_t>(kind), 5, 0.5, 0);
    const double cover = DemoSmoothStep(0.55 - cloudAmount * 0.5, 0.9 - cloudAmount * 0.3, clouds * 0.5 + 0.5);
    c = DemoMix(c, cloud, cover * DemoSmoothStep(0.0, 0.08, elevation) * 0.9);
    if (kind == 2) {
        // Stars.
        const double s = DemoHash(static_cast<int64_t>(cloudU * 90), static_cast<int64_t>(cloudV * 90), 9);
        if (s > 0.996 && elevation > 0.1)
            c = DemoMix(c, DemoRgb(0.9, 0.9, 1.0), (s - 0.996) * 250 * (1 - cover));
    }
    (void)azimuth;
    return c;
}

} // namespace

CDemoImage DemoSky(int kind, int width, int height)
{
    CDemoImage img(width, height, 3);
    img.Shade([&](double u, double v) {
        // u runs round the horizon (tiling), v from the horizon to the zenith.
        const double az = u * 2 * kPi;
        const double el = v;
        const double r = (1.0 - v) * 3.0;
        const double cu = std::cos(az) * r + 10, cv = std::sin(az) * r + 10;
        return SkyColour(kind, el, az, cu * 2.0, cv * 2.0);
    });
    return img;
}

CDemoImage DemoCubeFace(bool winter, int face, int size)
{
    CDemoImage img(size, size, 3);
    img.Shade([&](double s, double t) {
        // Direction of the texel by the cube-map face layout.
        const double sc = 2 * s - 1, tc = 2 * t - 1;
        double d[3];
        switch (face) {
        case 0: d[0] = -1; d[1] = -tc; d[2] = sc; break;   // -x
        case 1: d[0] = sc; d[1] = -1; d[2] = -tc; break;   // -y
        case 2: d[0] = -sc; d[1] = -tc; d[2] = -1; break;  // -z
        case 3: d[0] = 1; d[1] = -tc; d[2] = -sc; break;   // +x
        case 4: d[0] = sc; d[1] = 1; d[2] = tc; break;     // +y
        default: d[0] = sc; d[1] = -tc; d[2] = 1; break;   // +z
        }
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // The scene is z-up: elevation is the z component.
        const double el = d[2] / len;
        const double az = std::atan2(d[1], d[0]);
        const double r = (1.0 - std::max(0.0, el)) * 3.0;
        SDemoColour c = SkyColour(winter ? 1 : 0, el, az, std::cos(az) * r * 2 + 20, std::sin(az) * r * 2 + 20);
        // A dark tree line round the horizon.
        const double line = 0.04 + 0.05 * (DemoNoise(az * 12, 0, 5) * 0.5 + 0.5);
        if (el < line && el > -0.05)
            c = winter ? DemoRgb(0.35, 0.38, 0.36) : DemoRgb(0.10, 0.18, 0.10);
        return c;
    });
    return img;
}

CDemoImage DemoWaterTexture(int id, int size)
{
    const uint32_t seed = static_cast<uint32_t>(id);
    if (id == 136) {
        CDemoImage img(size, size, 4);
        img.Shade([&](double u, double v) {
            const double n = DemoFbm(u * 4, v * 4, seed, 4, 0.5, 4) * 0.5 + 0.5;
            return DemoRgb(0.22 + 0.1 * n, 0.36 + 0.1 * n, 0.40 + 0.08 * n, 0.85);
        });
        return img;
    }
    CDemoImage img(size, size, id == 138 ? 4 : 3);
    img.Shade([&](double u, double v) {
        const double w1 = std::sin(2 * kPi * (u * 6 + 0.6 * DemoFbm(u * 4, v * 4, seed, 3, 0.5, 4)));
        const double w2 = DemoFbm(u * 16, v * 16, seed + 1, 3, 0.5, 16);
        const double k = DemoClamp(0.5 + 0.3 * w1 * 0.5 + 0.35 * w2, 0.0, 1.0);
        if (id == 138)
            return DemoRgb(0.55 + 0.4 * k, 0.62 + 0.35 * k, 0.70 + 0.3 * k, 0.6 + 0.3 * k);
        return DemoRgb(0.35 + 0.5 * k, 0.45 + 0.45 * k, 0.5 + 0.45 * k);
    });
    return img;
}

std::vector<std::pair<int, int>> DemoExplosionCells()
{
    std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 0}};
    std::set<std::pair<int, int>> used(cells.begin(), cells.end());
    for (int row = 0; row < 16 && cells.size() < 210; ++row)
        for (int col = 0; col < 16 && cells.size() < 210; ++col)
            if (used.insert({col, row}).second)
                cells.push_back({col, row});
    return cells;
}

std::vector<std::pair<int, int>> DemoSmokeCells()
{
    std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::set<std::pair<int, int>> used(cells.begin(), cells.end());
    for (int row = 0; row < 8 && cells.size() < 53; ++row)
        for (int col = 0; col < 8 && cells.size() < 53; ++col)
            if (used.insert({col, row}).second)
                cells.push_back({col, row});
    return cells;
}

// Explosion cells are drawn alpha blended on a quad that shows each cell up to
// 0.02 of the atlas below its top, that is its lower 0.68. The fireball stays
// inside that part and fades out before every edge, and clear pixels carry
// the smoke colour, so filtering leaves neither a box nor a dark rim.
CDemoImage DemoExplosionAtlas(int size)
{
    const SDemoColour smoke = DemoRgb(0.22, 0.2, 0.18);
    CDemoImage img(size, size, 4);
    img.Fill(DemoRgb(smoke.r, smoke.g, smoke.b, 0));
    const std::vector<std::pair<int, int>> cells = DemoExplosionCells();
    const double cell = size / 16.0;
    const double shown = 1.0 - 0.02 * 16.0;
    for (size_t f = 0; f < cells.size(); ++f) {
        const double age = static_cast<double>(f) / (cells.size() - 1);
        const double x0 = cells[f].first * cell, y0 = cells[f].second * cell;
        for (int y = 0; y < static_cast<int>(cell); ++y)
            for (int x = 0; x < static_cast<int>(cell); ++x) {
                // A fireball standing on the ground, cooling to smoke; in units
                // of the drawn quad's height (1000), x from its centre.
                const double u = ((x + 0.5) / cell - 0.5) * 1.4;
                const double v = (y + 0.5) / cell / shown;
                const double radius = 0.16 + 0.22 * std::sqrt(age);
                const double cy = 0.04 + radius / 0.9;
                const double d = std::hypot(u, (v - cy) * 0.9) / radius;
                const double turb = DemoFbm(u * 4 + f * 0.05, v * 4 - age * 3, 900, 4) * 0.25;
                const double edge = (1.0 - DemoSmoothStep(0.82, 0.94, v)) * DemoSmoothStep(0.0, 0.04, v) *
                                    (1.0 - DemoSmoothStep(0.55, 0.64, std::fabs(u)));
                const double k = DemoClamp(1.0 - (d + turb), 0.0, 1.0) * edge;
                if (k <= 0.0)
                    continue;
                const double heat = DemoClamp((1.0 - age * 1.3) * (0.6 + k), 0.0, 1.0);
                SDemoColour fire = DemoMix(DemoRgb(0.9, 0.3, 0.05), DemoRgb(1.0, 0.95, 0.6), heat * k);
                SDemoColour c = DemoMix(smoke, fire, heat);
                c.a = DemoClamp(k * 2.0, 0.0, 1.0) * (1.0 - std::pow(age, 3.0));
                img.Set(static_cast<int>(x0) + x, static_cast<int>(y0) + y, c);
            }
    }
    return img;
}

// Smoke is drawn blending by its source colour, which ignores alpha: a pixel
// there moves towards the puff's colour as far as that colour is bright, so a
// puff is light grey where it is dense and black where there is none. It
// thins by breaking up (a rising density threshold) rather than by getting
// darker, which would darken the sky behind an old trail, and it ends well
// inside its cell so that no mip level carries it to the cell's edge. Alpha
// holds the coverage too.
CDemoImage DemoSmokeAtlas(int size)
{
    CDemoImage img(size, size, 4);
    img.Fill(DemoRgb(0, 0, 0, 0));
    const std::vector<std::pair<int, int>> cells = DemoSmokeCells();
    const double cell = size / 8.0;
    for (size_t f = 0; f < cells.size(); ++f) {
        const double age = static_cast<double>(f) / (cells.size() - 1);
        const double x0 = cells[f].first * cell, y0 = cells[f].second * cell;
        const double threshold = 1.2 * age * age * age;
        const double grey = 0.9 - 0.2 * age;
        for (int y = 0; y < static_cast<int>(cell); ++y)
            for (int x = 0; x < static_cast<int>(cell); ++x) {
                const double u = (x + 0.5) / cell - 0.5, v = (y + 0.5) / cell - 0.5;
                const double r = std::hypot(u, v);
                const double d = r / (0.26 + 0.14 * age);
                const double turb = DemoFbm(u * 5 + age, v * 5, 950, 4) * 0.3;
                const double edge = 1.0 - DemoSmoothStep(0.34, 0.46, r);
                const double k = DemoSmoothStep(threshold, threshold + 0.3, 1.0 - d - turb) * edge;
                img.Set(static_cast<int>(x0) + x, static_cast<int>(y0) + y,
                        DemoRgb(grey * k, grey * k, grey * k, k));
            }
    }
    return img;
}

namespace {

struct STreeLook {
    SDemoColour foliage, light, trunk;
    bool bare;
    bool snow;
};

STreeLook Look(EDemoSeason season, bool conifer, int type)
{
    STreeLook l{DemoRgb(0.13, 0.28, 0.12), DemoRgb(0.30, 0.45, 0.20), DemoRgb(0.30, 0.22, 0.15), false, false};
    if (!conifer) {
        l.foliage = DemoRgb(0.22, 0.42, 0.14);
        l.light = DemoRgb(0.42, 0.60, 0.24);
        if (season == EDS_FALL) {
            l.foliage = type == 1 ? DemoRgb(0.72, 0.22, 0.06) : DemoRgb(0.78, 0.60, 0.12);
            l.light = type == 1 ? DemoRgb(0.95, 0.50, 0.12) : DemoRgb(0.95, 0.82, 0.30);
        }
        if (season == EDS_WINTER)
            l.bare = true;
    } else if (season == EDS_WINTER) {
        l.snow = true;
    }
    if (season == EDS_NIGHT) {
        l.foliage = Scale(l.foliage, 0.3);
        l.light = Scale(l.light, 0.3);
        l.trunk = Scale(l.trunk, 0.3);
    }
    return l;
}

// A tree filling the cell (x0, y0)..(x1, y1), trunk base at the bottom centre.
void PaintTree(CDemoImage& img, double x0, double y0, double x1, double y1, int type, EDemoSeason season,
               uint32_t seed)
{
    const bool conifer = type == 0 || type == 3;
    const STreeLook look = Look(season, conifer, type);
    CDemoRandom rng(seed);
    const double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) * 0.5;
    const double trunkW = w * (conifer ? 0.05 : 0.07);
    img.Rect(cx - trunkW * 0.5, y0, cx + trunkW * 0.5, y0 + h * (conifer ? 0.9 : 0.55), look.trunk);
    if (conifer) {
        // Layered drooping tiers, widest at the bottom.
        const int tiers = type == 0 ? 14 : 10;
        for (int i = 0; i < tiers; ++i) {
            const double t = static_cast<double>(i) / tiers;
            const double base = y0 + h * (0.08 + 0.88 * t);
            const double half = w * 0.48 * (1.0 - t) * (type == 3 ? rng.Uniform(0.75, 1.05) : 1.0) + w * 0.03;
            const double tierH = h * 0.13;
            std::vector<std::pair<double, double>> pts = {
                {cx - half, base - tierH * 0.25}, {cx, base + tierH}, {cx + half, base - tierH * 0.25},
                {cx, base + tierH * 0.05}};
            img.Polygon(pts, DemoMix(look.foliage, look.light, rng.Unit() * 0.5));
            if (look.snow)
                img.Polygon({{cx - half * 0.8, base - tierH * 0.05}, {cx, base + tierH * 0.75},
                             {cx + half * 0.8, base - tierH * 0.05}, {cx, base + tierH * 0.3}},
                            DemoRgb(0.92, 0.94, 0.97));
            for (int k = 0; k < 30; ++k) {
                const double px = cx + rng.Uniform(-half, half) * 0.9;
                const double py = base + rng.Uniform(-0.2, 0.6) * tierH;
                img.Disc(px, py, w * 0.012, look.snow ? DemoRgb(0.95, 0.96, 0.98) : look.light, 1.0);
            }
        }
        return;
    }
    // Broadleaf: limbs, then (unless bare) a crown of leafy blobs.
    for (int k = 0; k < 7; ++k) {
        const double a = kPi * (0.2 + 0.6 * k / 6.0) + rng.Uniform(-0.1, 0.1);
        const double sx = cx, sy = y0 + h * rng.Uniform(0.35, 0.55);
        const double len = h * rng.Uniform(0.3, 0.45);
        const double ex = sx + std::cos(a) * len * (w / h) * 1.4, ey = sy + std::sin(a) * len;
        img.Line(sx, sy, ex, ey, trunkW * 0.45, look.trunk);
        for (int j = 0; j < 4; ++j) {
            const double b = a + rng.Uniform(-0.6, 0.6);
            const double l2 = len * 0.4;
            img.Line(ex, ey, ex + std::cos(b) * l2 * (w / h) * 1.4, ey + std::sin(b) * l2, trunkW * 0.18, look.trunk);
        }
    }
    if (look.bare)
        return;
    const double crownY = y0 + h * 0.62, crownRx = w * 0.44, crownRy = h * 0.34;
    for (int k = 0; k < 90; ++k) {
        const double a = rng.Uniform(0, 2 * kPi), r = std::sqrt(rng.Unit());
        const double px = cx + std::cos(a) * crownRx * r, py = crownY + std::sin(a) * crownRy * r;
        const double shade = 0.7 + 0.5 * (py - (crownY - crownRy)) / (2 * crownRy);
        img.Disc(px, py, w * rng.Uniform(0.06, 0.11), Scale(DemoMix(look.foliage, look.light, rng.Unit()), shade),
                 1.5);
    }
}

} // namespace

CDemoImage DemoBillboardComposite(EDemoSeason season, int size)
{
    CDemoImage img(size, size, 4);
    img.Fill(DemoRgb(0.2, 0.25, 0.15, 0));
    const double s = size;
    PaintTree(img, 0, 0, 0.25 * s, 0.48 * s, 0, season, 11);
    PaintTree(img, 0.25 * s, 0, 0.75 * s, 0.48 * s, 1, season, 12);
    PaintTree(img, 0, 0.5 * s, 0.5 * s, 1.0 * s, 2, season, 13);
    PaintTree(img, 0.75 * s, 0, 1.0 * s, 0.48 * s, 3, season, 14);
    return img;
}

CDemoImage DemoBillboardSingle(int type, int width, int height)
{
    CDemoImage img(width, height, 3);
    img.Fill(DemoRgb(0.55, 0.62, 0.70));
    PaintTree(img, 0, 0, width, height, type, EDS_SPRING, 11u + static_cast<uint32_t>(type));
    return img;
}

CDemoImage DemoUnderbrush(int width, int height)
{
    CDemoImage img(width, height, 4);
    img.Fill(DemoRgb(0.6, 0.65, 0.55, 0));
    CDemoRandom rng(21);
    // Left half: a leafy bush; right half: tall grass and ferns. Light, so the
    // colour map's tint sets the hue.
    const double half = width * 0.5;
    for (int k = 0; k < 160; ++k) {
        const double a = rng.Uniform(0.15, kPi - 0.15), r = std::sqrt(rng.Unit());
        const double px = half * 0.5 + std::cos(a) * half * 0.45 * r;
        const double py = std::sin(a) * height * 0.85 * r;
        const double g = rng.Uniform(0.65, 1.0);
        img.Disc(px, py, half * rng.Uniform(0.04, 0.08), DemoRgb(0.78 * g, 0.9 * g, 0.7 * g), 1.2);
    }
    for (int k = 0; k < 120; ++k) {
        const double bx = half + half * rng.Uniform(0.08, 0.92);
        const double lean = rng.Uniform(-0.35, 0.35);
        const double len = height * rng.Uniform(0.45, 0.92);
        const double g = rng.Uniform(0.6, 1.0);
        img.Line(bx, 0, bx + lean * len, len, rng.Uniform(1.5, 3.0), DemoRgb(0.75 * g, 0.92 * g, 0.62 * g));
    }
    return img;
}

CDemoImage DemoFlare(int kind, int size)
{
    CDemoImage img(size, size, 4);
    const double c = size * 0.5;
    img.Shade([&](double u, double v) {
        const double d = std::hypot(u - 0.5, v - 0.5) * 2.0;  // 0 centre, 1 edge
        const double a = std::atan2(v - 0.5, u - 0.5);
        double k = 0.0;
        SDemoColour col = DemoRgb(1, 1, 1);
        switch (kind) {
        case 0:  // sun: bright core, glow and faint rays
            k = std::exp(-d * d * 14.0) + 0.35 * std::exp(-d * 3.5) * (0.8 + 0.2 * std::cos(a * 12));
            col = DemoRgb(1.0, 0.97, 0.85);
            break;
        case 1:  // moon: a disc with maria and a soft halo
            k = d < 0.42 ? 1.0 : std::exp(-(d - 0.42) * 9.0) * 0.35;
            col = d < 0.42 ? Scale(DemoRgb(0.92, 0.93, 0.96), 0.85 + 0.15 * DemoFbm(u * 6, v * 6, 3, 3))
                           : DemoRgb(0.7, 0.75, 0.9);
            break;
        case 2:  // flare1: soft disc
            k = std::exp(-d * d * 4.0);
            break;
        case 3:  // flare2: small hard dot
            k = DemoClamp((0.6 - d) * 5.0, 0.0, 1.0);
            break;
        case 4:  // flare3: big faint ring
            k = std::exp(-std::pow((d - 0.75) * 8.0, 2.0)) * 0.8;
            break;
        case 5:  // flare4: hexagon
            k = DemoClamp((0.7 - d * std::cos(std::fmod(a + kPi, kPi / 3) - kPi / 6) / std::cos(kPi / 6)) * 6.0, 0.0,
                          1.0) * 0.7;
            break;
        default:  // flare6: halo ring with a glow
            k = std::exp(-std::pow((d - 0.55) * 6.0, 2.0)) * 0.7 + 0.2 * std::exp(-d * 4.0);
            break;
        }
        // Every sprite fades to nothing at its edge.
        k *= 1.0 - DemoSmoothStep(0.85, 1.0, d);
        col.a = DemoClamp(k, 0.0, 1.0);
        return col;
    });
    (void)c;
    return img;
}

CDemoImage DemoSpotlightImage(int kind, int size)
{
    // The black map and both cube faces carry no alpha; the cube's faces
    // share one layout.
    CDemoImage img(size, size, kind == 1 || kind == 4 || kind == 5 ? 3 : 4);
    img.Shade([&](double u, double v) {
        const double d = std::hypot(u - 0.5, v - 0.5) * 2.0;
        switch (kind) {
        case 0: {  // the lamp's pattern: bright centre, soft rim
            const double k = 1.0 - DemoSmoothStep(0.55, 0.95, d);
            return DemoRgb(k, k, k * 0.95, 1.0);
        }
        case 2: {  // cone smoke, tiling
            const double n = DemoFbm(u * 4, v * 4, 31, 4, 0.5, 4) * 0.5 + 0.5;
            return DemoRgb(0.8 * n + 0.2, 0.8 * n + 0.2, 0.85 * n + 0.15, 0.4 + 0.6 * n);
        }
        case 3: {  // glare
            const double k = std::exp(-d * d * 6.0) * (1.0 - DemoSmoothStep(0.8, 1.0, d));
            return DemoRgb(1.0, 0.98, 0.9, k);
        }
        case 5: {  // mask face: the lamp's round window
            const double k = 1.0 - DemoSmoothStep(0.62, 0.7, d);
            return DemoRgb(k, k, k, 1.0);
        }
        default:
            return DemoRgb(0, 0, 0, 1);
        }
    });
    return img;
}

CDemoImage DemoDiagonalLines(int width, int height)
{
    CDemoImage img(width, height, 4);
    img.Shade([&](double u, double v) {
        const double stripe = std::fmod(u * 8.0 + v * 2.0, 1.0);
        const double k = stripe < 0.5 ? 1.0 : 0.0;
        const double edge = std::min(v, 1.0 - v);
        return DemoRgb(1, 1, 1, k * DemoSmoothStep(0.0, 0.2, edge) * 0.9);
    });
    return img;
}
