// Screens, logos, help and the statistics bar.
#include "DemoScreens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DemoHelpKeys.h"
#include "DemoNoise.h"

namespace {

// A forest silhouette against an evening sky over the lower part of a picture.
void Landscape(CDemoImage& img, uint32_t seed, double brightness)
{
    // Paints a vertical gradient from a warm colour at v = 0 to a dark blue at v = 1, then stacks
    // three bands of triangular trees. Each band's colours are scaled by brightness, so 0.8 gives
    // a dimmer copy of the same scene.
    const int w = img.Width(), h = img.Height();
    img.Shade([&](double u, double v) {
        const SDemoColour top = DemoRgb(0.08 * brightness, 0.12 * brightness, 0.22 * brightness);
        const SDemoColour low = DemoRgb(0.55 * brightness, 0.45 * brightness, 0.35 * brightness);
        // The exponent 0.7 pulls the mix towards the top colour early: at v = 0.5 the weight is
        // about 0.62 rather than 0.5.
        SDemoColour c = DemoMix(low, top, std::pow(v, 0.7));
        const double n = DemoFbm(u * 6, v * 3, seed, 4) * 0.06;
        return DemoRgb(c.r + n, c.g + n, c.b + n);
    });
    // Seeded with the same value as the sky noise, so the seed chosen by each screen fixes its
    // tree layout.
    CDemoRandom rng(seed);
    // Layer 0 is drawn first, highest and palest (base 0.32 h, shade 0.28). Layer 2 is drawn last,
    // lowest and darkest (base 0.14 h, shade 0.12), so nearer bands cover the feet of the farther
    // ones.
    for (int layer = 0; layer < 3; ++layer) {
        const double baseY = h * (0.32 - 0.09 * layer);
        const double shade = 0.12 + 0.08 * (2 - layer);
        const SDemoColour col = DemoRgb(shade * 0.5 * brightness, shade * brightness, shade * 0.55 * brightness);
        // The band is filled from y 0 up to its base line, so nothing of the sky gradient is left
        // below a band.
        img.Rect(0, 0, w, baseY, col);
        // The step is scaled by w / 1600, so at a width of 1600 trees fall 28 to 68 pixels apart.
        // Running on to w + 40 lets the last tree's half-width reach past the right edge, leaving
        // no gap there.
        for (double x = rng.Uniform(0, 30); x < w + 40; x += rng.Uniform(14, 34) * w / 1600.0 * 2.0) {
            const double th = h * rng.Uniform(0.08, 0.2) * (1.0 - 0.25 * layer);
            const double tw = th * 0.32;
            // The base sits one pixel inside the band so no seam of sky shows between band and
            // trees. The width is 0.32 of the height, so a tree 100 pixels tall is 64 wide.
            img.Polygon({{x - tw, baseY - 1}, {x, baseY + th}, {x + tw, baseY - 1}}, col);
        }
    }
}

SDemoColour Gold() { return DemoRgb(0.93, 0.82, 0.45); }

} // namespace

CDemoImage DemoLoadingScreen(CDemoFont& font, int width, int height)
{
    // Four channels, because the bar's rectangle is made transparent below.
    CDemoImage img(width, height, 4);
    Landscape(img, 41, 1.0);
    const int title = height / 9;
    font.Draw(img, "Frondel Forest", width * 0.5, height * 0.62, title, Gold(), 1);
    font.Draw(img, "real-time trees in four seasons", width * 0.5, height * 0.62 - title * 0.9, title / 3,
              DemoRgb(0.9, 0.9, 0.9), 1);
    // Placed at the bar's left edge just above its top (kY1 is the larger fraction), with an
    // offset of 1.5% of the height.
    font.Draw(img, "Loading...", width * DemoBar::kX0, height * DemoBar::kY1 + height * 0.015, height / 30,
              DemoRgb(0.9, 0.9, 0.9), 0);
    // Frame round the bar, and the bar's own rectangle left clear so the
    // progress drawn under the picture shows through.
    const double x0 = width * DemoBar::kX0, x1 = width * DemoBar::kX1;
    const double y0 = height * DemoBar::kY0, y1 = height * DemoBar::kY1;
    // Frame thickness is at least 2 pixels. At 1600 x 1200 it is 6, the bar spans x 378..1426, and
    // the light rectangle reaches 12 pixels past it on each side.
    const double f = std::max(2.0, height / 200.0);
    img.Rect(x0 - f * 2, y0 - f * 2, x1 + f * 2, y1 + f * 2, DemoRgb(0.85, 0.85, 0.8));
    // Clears the bar grown by f, leaving a light ring f wide between the cleared area and the
    // outer rectangle. The bounds check keeps the grown rectangle inside the picture.
    for (int y = static_cast<int>(std::floor(y0 - f)); y < static_cast<int>(std::ceil(y1 + f)); ++y)
        for (int x = static_cast<int>(std::floor(x0 - f)); x < static_cast<int>(std::ceil(x1 + f)); ++x)
            if (x >= 0 && y >= 0 && x < width && y < height)
                img.Set(x, y, DemoRgb(0.05, 0.05, 0.05, 0.0));
    return img;
}

CDemoImage DemoClosingScreen(CDemoFont& font, int width, int height)
{
    // Three channels: unlike the loading screen, nothing is cut out of this picture.
    CDemoImage img(width, height, 3);
    Landscape(img, 43, 0.8);
    const int title = height / 10;
    font.Draw(img, "Thank you for watching", width * 0.5, height * 0.6, title, Gold(), 1);
    font.Draw(img, "Frondel real-time tree rendering", width * 0.5, height * 0.6 - title, title / 2,
              DemoRgb(0.92, 0.92, 0.92), 1);
    font.Draw(img, "Every tree, leaf and season in this forest was grown as you watched.", width * 0.5,
              height * 0.6 - title * 1.7, title / 3, DemoRgb(0.8, 0.8, 0.8), 1);
    return img;
}

CDemoImage DemoLogo(CDemoFont& font, int height)
{
    // The picture is four times as wide as it is tall, to hold the tree mark and the name side by
    // side.
    const int width = height * 4;
    CDemoImage img(width, height, 4);
    img.Fill(DemoRgb(0, 0, 0, 0));
    // A small tree mark and the name.
    const double cx = height * 0.5;
    img.Rect(cx - height * 0.04, height * 0.1, cx + height * 0.04, height * 0.35, DemoRgb(0.35, 0.25, 0.15));
    // Three tiers narrowing upwards. The bases are at 0.25, 0.45 and 0.65 of the height with
    // half-widths 0.38, 0.28 and 0.18, and each apex is 0.35 above its base, so the top tier ends
    // exactly at the picture's top.
    for (int i = 0; i < 3; ++i) {
        const double b = height * (0.25 + 0.2 * i), hw = height * (0.38 - 0.1 * i);
        img.Polygon({{cx - hw, b}, {cx, b + height * 0.35}, {cx + hw, b}}, DemoRgb(0.25, 0.55, 0.22));
    }
    font.Draw(img, "Frondel", height * 1.05, height * 0.3, static_cast<int>(height * 0.62), DemoRgb(1, 1, 1, 0.9), 0);
    return img;
}

CDemoImage DemoHelpScreen(CDemoFont& font)
{
    // Drawn against a 1600 x 1200 reference and centred on the window, this
    // size keeps it inside the narrowest picture (2.35 letterbox: 0.567 of
    // the height), clear of the logo below it and the statistics bar above.
    const int width = 1440, height = 640;
    CDemoImage img(width, height, 4);
    img.Fill(DemoRgb(0.05, 0.07, 0.1, 0.72));
    const SDemoColour edge = DemoRgb(0.7, 0.65, 0.4, 0.9);
    img.Rect(0, 0, width, 3, edge);
    img.Rect(0, height - 3, width, height, edge);
    const SDemoColour gold = DemoRgb(0.95, 0.85, 0.45), white = DemoRgb(0.92, 0.92, 0.92);
    font.Draw(img, "Keys", width * 0.5, height - 62, 44, gold, 1);

    // Two columns; the text shrinks until the widest key and action fit one.
    const std::vector<SDemoHelpRow>& rows = DemoHelpRows();
    // Rounds up, so with an odd count the left column gets the extra row: 13 rows give 7 on the
    // left and 6 on the right.
    const size_t perColumn = (rows.size() + 1) / 2;
    // Each column is 620 pixels wide: half of 1440, less a 50-pixel margin on each side.
    const double margin = 50, gap = 30, column = width * 0.5 - 2 * margin;
    int size = 28;
    double keyWidth = 0;
    // The test comes before the decrement, so the loop ends holding the first size that fits, or
    // 12 if none does; text at 12 may still overflow.
    for (;; --size) {
        keyWidth = 0;
        double actionWidth = 0;
        for (const SDemoHelpRow& row : rows) {
            keyWidth = std::max(keyWidth, font.Measure(DemoHelpKeyLabel(row), size));
            actionWidth = std::max(actionWidth, font.Measure(row.m_sAction, size));
        }
        if (keyWidth + gap + actionWidth <= column || size <= 12)
            break;
    }
    const double top = height - 120, bottom = 36;
    // With 7 rows per column the pitch is (520 - 36) / 6, about 80.7 pixels. With one row or none
    // the pitch is 0, which avoids dividing by zero.
    const double pitch = perColumn > 1 ? (top - bottom) / static_cast<double>(perColumn - 1) : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double x = margin + (i < perColumn ? 0 : width * 0.5);
        const double y = top - pitch * static_cast<double>(i % perColumn);
        font.Draw(img, DemoHelpKeyLabel(rows[i]), x, y, size, gold, 0);
        // Every action starts at the widest key's width plus the gap, so all actions in a column
        // line up.
        font.Draw(img, rows[i].m_sAction, x + keyWidth + gap, y, size, white, 0);
    }
    return img;
}

CDemoImage DemoStatsBar(CDemoFont& font)
{
    using namespace DemoStats;
    // 141 pixels is 0.1175 of a 1200-high window, which is the part the bar covers above kBarY0.
    const int width = 1600, height = 141;
    CDemoImage img(width, height, 4);
    // Window fraction to bar pixel: the bar spans y 0.8825..1 of the window.
    auto px = [&](double fx) { return fx * width; };
    // Maps a window fraction to a bar row: py(0.8825) is 0 and py(0.975) is about 111.
    auto py = [&](double fy) { return (fy - kBarY0) / (1.0 - kBarY0) * height; };
    // No frame line along the top: the demonstration's first row of values
    // reaches the window's top edge, and a line there would run through it.
    img.Shade([&](double, double v) { return DemoRgb(0.08, 0.1, 0.12, 0.55 + 0.2 * v); });
    const SDemoColour label = DemoRgb(0.85, 0.85, 0.8);
    // Clear the pie, the gauge and the graph so they show through.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples the pixel's centre in window fractions, so the clearing tests use the same
            // frame as the constants in DemoStats.
            const double fx = (x + 0.5) / width, fy = kBarY0 + (y + 0.5) / height * (1.0 - kBarY0);
            // Ellipse test with 5% slack, so the pie's edge pixels are cleared too.
            const bool pie = std::pow((fx - kPieX) / kPieRx, 2) + std::pow((fy - kPieY) / kPieRy, 2) <= 1.05;
            // The gauge is widened by 0.001 on each side and has only a lower bound in y, so it is
            // cleared up to the bar's top.
            const bool gauge = fx >= kGaugeX0 - 0.001 && fx <= kGaugeX1 + 0.001 && fy >= kGaugeY0;
            const bool graph = fx >= kGraphX0 && fx <= kGraphX1 && fy >= kGraphY0 && fy <= kGraphY1;
            if (pie || gauge || graph)
                img.Set(x, y, DemoRgb(0, 0, 0, 0));
        }
    const int text = 17;
    font.Draw(img, "Triangles", px(0.105), py(0.975), text, label, 0);
    font.Draw(img, "drawn", px(0.105), py(0.955), 14, DemoRgb(0.77, 0.22, 0.79), 0);
    font.Draw(img, "outside view", px(0.105), py(0.935), 14, DemoRgb(0.02, 0.62, 0.65), 0);
    font.Draw(img, "hidden", px(0.105), py(0.915), 14, DemoRgb(0.43, 0.47, 0.67), 0);
    font.Draw(img, "Wind", px(0.2225), py(0.8835), 13, label, 1);
    font.Draw(img, "Frame rate", px(0.4337), py(0.8835), 13, label, 1);
    const char* left[5] = {"Triangles drawn", "Tree share", "Frame rate", "Throughput", "Frame time"};
    const char* right[5] = {"Shadows", "Occlusion culling", "Frustum culling", "Fog", "Windy branches"};
    // Window fractions of the five label rows; the last equals kBarY0, so its text sits at the
    // bar's bottom row, lifted 2 pixels.
    const double rows[5] = {0.97833335, 0.954375, 0.9304167, 0.9064584, 0.8825};
    for (int i = 0; i < 5; ++i) {
        font.Draw(img, left[i], px(0.745), py(rows[i]) + 2, 15, label, 2);
        font.Draw(img, right[i], px(0.963), py(rows[i]) + 2, 15, label, 2);
    }
    return img;
}
