// The height field: rolling hills, a river valley under the water surface,
// a level churchyard, a low field where the first camera starts and
// mountains beyond the modelled land.
#include "DemoTerrain.h"

#include <algorithm>
#include <cmath>

#include "DemoNoise.h"

using namespace DemoWorld;

namespace {

const double kPi = 3.14159265358979323846;

double Base(double x, double y)
{
    double h = 55.0 * DemoFbm(x / 2600.0, y / 2600.0, 11, 5) + 18.0 * DemoFbm(x / 700.0, y / 700.0, 12, 3);
    // Broad hills, higher to the west and in the north.
    h += 260.0 * std::max(0.0, DemoFbm(x / 9000.0 + 3.1, y / 9000.0 - 1.7, 13, 3) + 0.15);
    // Mountains rise beyond the modelled land, under the fog's end.
    const double dx = std::max(0.0, std::max(kMapX0 - x, x - kMapX1));
    const double dy = std::max(0.0, std::max(kMapY0 - y, y - kMapY1));
    const double far = std::sqrt(dx * dx + dy * dy);
    h += DemoSmoothStep(1000.0, 26000.0, far) * (2600.0 + 1400.0 * DemoFbm(x / 7000.0, y / 7000.0, 14, 4));
    return h;
}

} // namespace

double CDemoTerrain::ChannelCentre(double x)
{
    return -300.0 + 170.0 * std::sin(2.0 * kPi * (x - 350.5) / 2666.0);
}

double CDemoTerrain::ChannelHalfWidth(double x)
{
    // The channel runs the whole water box and closes within 400 units past its ends.
    const double beyond = std::max(kWaterX0 - x, x - kWaterX1);
    return 85.0 * (1.0 - DemoSmoothStep(0.0, 400.0, beyond));
}

double CDemoTerrain::ChannelEdgeDistance(double x, double y)
{
    return std::fabs(y - ChannelCentre(x)) - ChannelHalfWidth(x);
}

double CDemoTerrain::Height(double x, double y)
{
    double h = Base(x, y);
    // River valley: banks fall gently to the channel's edge at the water level.
    const double s = ChannelEdgeDistance(x, y);
    if (s < 0.0) {
        h = std::max(-90.0, kWaterLevel + s * 0.5) - 0.5;
    } else {
        const double bank = kWaterLevel + 0.5 + s * 0.09;
        const double w = 1.0 - DemoSmoothStep(0.0, 750.0, s);
        h = DemoLerp(std::max(h, -20.0), bank, w);
    }
    // The churchyard is level.
    const double church = std::hypot(x - kChurchX, y - kChurchY);
    h = DemoLerp(h, 6.0, 1.0 - DemoSmoothStep(380.0, 850.0, church));
    // A low field where the first camera starts.
    const double field = std::hypot(x - 5650.0, y + 23400.0);
    h = DemoLerp(h, -2.0, 1.0 - DemoSmoothStep(900.0, 2600.0, field));
    return h;
}

void CDemoTerrain::Normal(double x, double y, double n[3])
{
    const double e = 8.0;
    const double dx = (Height(x + e, y) - Height(x - e, y)) / (2 * e);
    const double dy = (Height(x, y + e) - Height(x, y - e)) / (2 * e);
    const double len = std::sqrt(dx * dx + dy * dy + 1.0);
    n[0] = -dx / len;
    n[1] = -dy / len;
    n[2] = 1.0 / len;
}

double CDemoTerrain::MeshHeight(double x, double y)
{
    static const std::vector<double> xs = SmallColumns(), ys = SmallRows();
    if (x < xs.front() || x > xs.back() || y < ys.front() || y > ys.back())
        return Height(x, y);
    const size_t i = std::min<size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin(), xs.size() - 1) - 1;
    const size_t j = std::min<size_t>(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin(), ys.size() - 1) - 1;
    const double u = (x - xs[i]) / (xs[i + 1] - xs[i]), v = (y - ys[j]) / (ys[j + 1] - ys[j]);
    const double z00 = Height(xs[i], ys[j]), z11 = Height(xs[i + 1], ys[j + 1]);
    if (v >= u)
        return z00 + u * (z11 - Height(xs[i], ys[j + 1])) + v * (Height(xs[i], ys[j + 1]) - z00);
    return z00 + u * (Height(xs[i + 1], ys[j]) - z00) + v * (z11 - Height(xs[i + 1], ys[j]));
}

bool CDemoTerrain::IsOpenGround(double x, double y, double margin)
{
    if (Height(x, y) < kWaterLevel + 4.0)
        return false;
    if (x > kWaterX0 - 500.0 && x < kWaterX1 + 500.0 && ChannelEdgeDistance(x, y) < margin)
        return false;
    return !kChurchBox.Contains(x, y, margin) && !kGravesBox.Contains(x, y, margin) &&
           !kBridgeBox.Contains(x, y, margin);
}

double CDemoTerrain::BridgeDeck(double y)
{
    const double y0 = kBridgeBox.y0 + 30.0;
    const double y1 = kBridgeBox.y1 - 30.0;
    const double t = DemoClamp((y - y0) / (y1 - y0), 0.0, 1.0);
    const double ends = DemoLerp(Height(kBridgeX, y0), Height(kBridgeX, y1), t);
    // A shallow arch over the river.
    return ends + (18.0 - std::min(Height(kBridgeX, y0), Height(kBridgeX, y1))) * std::sin(kPi * t) + 4.0;
}

std::vector<double> CDemoTerrain::SmallColumns()
{
    std::vector<double> xs;
    const int n = 96;
    for (int i = 0; i <= n; ++i)
        xs.push_back(kMapX0 + (kMapX1 - kMapX0) * i / n);
    return xs;
}

std::vector<double> CDemoTerrain::SmallRows()
{
    // Dense across the river so the channel is modelled, coarser elsewhere.
    std::vector<double> ys;
    const double denseY0 = -760.0, denseY1 = 160.0;
    const int south = 116, dense = 46, north = 38;
    for (int i = 0; i < south; ++i)
        ys.push_back(kMapY0 + (denseY0 - kMapY0) * i / south);
    for (int i = 0; i < dense; ++i)
        ys.push_back(denseY0 + (denseY1 - denseY0) * i / dense);
    for (int i = 0; i <= north; ++i)
        ys.push_back(denseY1 + (kMapY1 - denseY1) * i / north);
    return ys;
}

namespace {

// Grid lines growing outward from the inner ones until past the reach.
std::vector<double> Extend(const std::vector<double>& inner, double reach)
{
    std::vector<double> low, high;
    double step = inner[1] - inner[0];
    for (double v = inner.front(); v > inner.front() - reach;) {
        step *= 1.45;
        v -= step;
        low.push_back(v);
    }
    step = inner[inner.size() - 1] - inner[inner.size() - 2];
    for (double v = inner.back(); v < inner.back() + reach;) {
        step *= 1.45;
        v += step;
        high.push_back(v);
    }
    std::vector<double> all(low.rbegin(), low.rend());
    all.insert(all.end(), inner.begin(), inner.end());
    all.insert(all.end(), high.begin(), high.end());
    return all;
}

} // namespace

std::vector<double> CDemoTerrain::LargeColumns() { return Extend(SmallColumns(), kFogEnd + 9000.0); }

std::vector<double> CDemoTerrain::LargeRows() { return Extend(SmallRows(), kFogEnd + 9000.0); }
