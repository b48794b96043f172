// Camera paths are shots: eye and target splines over a run of keys, lifted
// smoothly where the ground comes near; the second and third cameras cut
// from shot to shot only at their cut keys.
#include "DemoTracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DemoMachine.h"
#include "DemoNoise.h"
#include "DemoSceneImages.h"
#include "DemoTerrain.h"

namespace {

// Used for the orbit, arc and gust angles below.
const double kPi = 3.14159265358979323846;
// Every camera, smoke and gust table holds one entry per key, and KeySeconds spreads these keys
// over 60 seconds.
const int kKeys = 2250;

// One camera shot covering keys first up to last, with eye and target control points splined over
// its length.
struct SShot {
    int first, last;  // keys [first, last)
    std::vector<SDemoVec> eyes, targets;
    // When set, eye and target are offsets from the machine's body.
    bool followMachine = false;
};

// Uniform Catmull-Rom: returns p1 at t = 0 and p2 at t = 1 and bends through them using p0 and p3.
SDemoVec CatmullRom(const SDemoVec& p0, const SDemoVec& p1, const SDemoVec& p2, const SDemoVec& p3, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 + (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
           0.5;
}

// Maps u in 0..1 across all control points; with 3 points, u = 0.75 gives x = 1.5, so segment 1 at
// t = 0.5.
SDemoVec Spline(const std::vector<SDemoVec>& pts, double u)
{
    if (pts.size() == 1)
        return pts[0];
    const double x = DemoClamp(u, 0.0, 1.0) * (pts.size() - 1);
    // Capping at size - 2 makes u = 1 land on the last segment with t = 1, returning the last
    // point.
    size_t i = std::min(static_cast<size_t>(x), pts.size() - 2);
    const double t = x - i;
    const SDemoVec& p0 = pts[i > 0 ? i - 1 : 0];
    const SDemoVec& p3 = pts[i + 2 < pts.size() ? i + 2 : pts.size() - 1];
    // Ends extend the first and last segment so the path does not bend back.
    const SDemoVec a = i == 0 ? pts[0] * 2.0 - pts[1] : p0;
    const SDemoVec d = i + 2 >= pts.size() ? pts.back() * 2.0 - pts[pts.size() - 2] : p3;
    return CatmullRom(a, pts[i], pts[i + 1], d, t);
}

// Key 0 maps to 0 seconds and the last key, 2249, to 60.
double KeySeconds(int key) { return 60.0 * key / (kKeys - 1); }

// Camera 1 is one shot over all keys; camera 2 and any other camera number get shot lists whose
// boundaries are exactly the cut keys that Cuts returns for cameras 2 and 3.
std::vector<SShot> Shots(int camera)
{
    std::vector<SShot> s;
    const SDemoVec church{DemoWorld::kChurchX, DemoWorld::kChurchY, 150};
    const SDemoVec blast{1500, -3000, 200};
    if (camera == 1) {
        const SDemoVec e0{5648.45, -23906.5, 49.03};
        const SDemoVec f0{-0.230607, 0.973045, -0.002178};
        // The first target lies 2000 units along the recorded forward direction f0, so the spline
        // starts looking where the recorded key looks.
        s.push_back({0, kKeys,
                     {e0, {5420, -22900, 60}, {5100, -21000, 140}, {4600, -18500, 260}, {4200, -15500, 300},
                      {3800, -12500, 330}, {3400, -9800, 420}, {3050, -7500, 520}, {2772.25, -5370.34, 607.86}},
                     {e0 + f0 * 2000.0, {5000, -20800, 60}, {4500, -18400, 100}, {3900, -15500, 160},
                      {3500, -12400, 170}, {3100, -9500, 200}, {2400, -6800, 200}, {1200, -4200, 150}, church}});
        return s;
    }
    if (camera == 2) {
        s.push_back({0, 192, {{1914.29, -3909.71, 296.32}, {1450, -3300, 250}, {900, -2800, 200}},
                     {{-4, -1946, 120}, {-4, -1946, 150}}});
        std::vector<SDemoVec> river, riverAhead;
        // Nine eye points follow the channel centre from x 3200 to 1600, each looking at the
        // channel 900 units further along and below the eye.
        for (double x = 3200; x >= 1600; x -= 200) {
            river.push_back({x, CDemoTerrain::ChannelCentre(x), 10});
            riverAhead.push_back({x - 900, CDemoTerrain::ChannelCentre(x - 900), -20});
        }
        s.push_back({192, 366, river, riverAhead});
        std::vector<SDemoVec> orbit, centre;
        // Thirteen points from 30 to 150 degrees at radius 600 around the bridge.
        for (int a = 30; a <= 150; a += 10) {
            const double r = a * kPi / 180.0;
            orbit.push_back({DemoWorld::kBridgeX + 600 * std::cos(r), -340 + 600 * std::sin(r), 110});
        }
        centre.push_back({DemoWorld::kBridgeX, -340, -10});
        s.push_back({366, 548, orbit, centre});
        s.push_back({548, 750, {{1800, -1600, 70}, {2300, -2000, 80}, {2800, -2300, 90}},
                     {{2400, -2300, 60}, {3300, -2700, 80}, {3800, -2900, 100}}});
        // Its eyes and target are offsets that DemoCameraPath adds to the machine's position at
        // each key.
        SShot machine{750, 980, {}, {}, true};
        // Seven offsets from 210 to 270 degrees at radius 650, sweeping a quarter turn around the
        // body.
        for (int a = 0; a <= 60; a += 10) {
            const double r = (210 + a) * kPi / 180.0;
            machine.eyes.push_back({650 * std::cos(r), 650 * std::sin(r), -40});
        }
        machine.targets.push_back({0, 0, -60});
        s.push_back(machine);
        s.push_back({980, 1339, {{4200, -6500, 1100}, {2800, -4800, 1000}, {1200, -3200, 900}},
                     {{2500, -3500, 0}, {800, -2200, 0}, {-4, -1946, 0}}});
        s.push_back({1339, 1557, {{-800, -2350, 60}, {-650, -2000, 70}, {-560, -1650, 90}},
                     {{-320, -1950, 30}, {-200, -1950, 60}, church}});
        s.push_back({1557, 1803, {{3500, -8000, 150}, {3000, -9500, 200}, {2600, -11000, 300}},
                     {{3100, -9500, 100}, {2500, -11500, 150}, {2000, -13500, 250}}});
        s.push_back({1803, 2043, {{2900, -4300, 250}, {2800, -4150, 240}}, {blast + SDemoVec{0, 0, 100}, blast}});
        s.push_back({2043, kKeys, {{900, -2600, 300}, {1800, -4200, 900}, {2600, -6000, 1500}},
                     {{-4, -1946, 100}, {0, -1500, 0}, {-200, -1000, 0}}});
        return s;
    }
    s.push_back({0, 249, {{4647.12, -13174.1, 211.68}, {4300, -12000, 230}, {3900, -10800, 260}},
                 {{4000, -11000, 120}, {3500, -9500, 150}, {3000, -8200, 150}}});
    s.push_back({249, 500, {{600, 1500, 250}, {350, 500, 180}, {150, -400, 120}}, {church}});
    s.push_back({500, 749, {{5500, -5000, 120}, {5000, -6200, 110}, {4500, -7400, 130}},
                 {{5000, -6200, 80}, {4500, -7400, 80}, {4000, -8600, 100}}});
    SShot front{749, 899, {}, {}, true};
    for (int a = 0; a <= 30; a += 10) {
        const double r = (-40 + a) * kPi / 180.0;
        front.eyes.push_back({700 * std::cos(r), 700 * std::sin(r), -20});
    }
    front.targets.push_back({0, 0, -40});
    s.push_back(front);
    std::vector<SDemoVec> orbit;
    for (int a = 0; a <= 100; a += 10) {
        const double r = a * kPi / 180.0;
        orbit.push_back({church.x + 700 * std::cos(r), church.y + 700 * std::sin(r), 250});
    }
    s.push_back({899, 1100, orbit, {church}});
    std::vector<SDemoVec> west, westAhead;
    for (double x = -1000; x >= -2600; x -= 200) {
        west.push_back({x, CDemoTerrain::ChannelCentre(x), 5});
        westAhead.push_back({x - 900, CDemoTerrain::ChannelCentre(x - 900), -25});
    }
    s.push_back({1100, 1290, west, westAhead});
    s.push_back({1290, 1500, {{-1600, -3400, 700}, {-1200, -3000, 700}}, {{400, -1200, 150}, {600, -1300, 150}}});
    s.push_back({1500, 1720, {{-3000, -6000, 500}, {-1500, -7500, 450}, {0, -9000, 500}},
                 {{-1500, -7500, 300}, {0, -9000, 300}, {1500, -10500, 300}}});
    s.push_back({1720, 1984, {{300, -4300, 300}, {400, -4200, 300}}, {blast}});
    s.push_back({1984, kKeys, {{-600, -2600, 80}, {-800, -3200, 600}, {-1200, -4200, 1400}}, {church}});
    return s;
}

// Writes one camera matrix as 16 floats at key * 16: the right, up and backward axes and then the
// eye position, each as a group of four.
void PutCamera(std::vector<float>& table, int key, const SDemoVec& eye, const SDemoVec& target)
{
    const SDemoVec f = Normalised(target - eye);
    const SDemoVec b = f * -1.0;
    // The right axis is kept horizontal, so the camera never rolls.
    const SDemoVec r = Normalised(SDemoVec{f.y, -f.x, 0});
    const SDemoVec u = Cross(b, r);
    const double m[16] = {r.x, r.y, 0, 0, u.x, u.y, u.z, 0, b.x, b.y, b.z, 0, eye.x, eye.y, eye.z, 1};
    for (int i = 0; i < 16; ++i)
        table[static_cast<size_t>(key) * 16 + i] = static_cast<float>(m[i]);
}

} // namespace

// The cut keys equal the first key of every shot after the first, for cameras 2 and 3; other
// cameras have none.
const std::vector<int>& DemoCameraCuts::Cuts(int camera)
{
    static const std::vector<int> none;
    static const std::vector<int> second = {192, 366, 548, 750, 980, 1339, 1557, 1803, 2043};
    static const std::vector<int> third = {249, 500, 749, 899, 1100, 1290, 1500, 1720, 1984};
    return camera == 2 ? second : (camera == 3 ? third : none);
}

// Fills every key's camera matrix shot by shot: eyes and targets are splined per key, moved with
// the machine when the shot follows it, lifted clear of the ground, then written.
std::vector<float> DemoCameraPath(int camera)
{
    std::vector<float> table(static_cast<size_t>(kKeys) * 16);
    for (const SShot& shot : Shots(camera)) {
        const int n = shot.last - shot.first;
        std::vector<SDemoVec> eyes(n), targets(n);
        for (int i = 0; i < n; ++i) {
            // A one-key shot takes the first control point.
            const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
            eyes[i] = Spline(shot.eyes, u);
            targets[i] = Spline(shot.targets, u);
            if (shot.followMachine) {
                const SDemoVec body = DemoMachineBody(KeySeconds(shot.first + i));
                eyes[i] = eyes[i] + body;
                targets[i] = targets[i] + body;
            }
        }
        // Lift where the ground comes within reach, smoothly: a running
        // maximum then a running mean never falls below the need.
        const int reach = 40;
        std::vector<double> need(n), widest(n), lift(n);
        for (int i = 0; i < n; ++i)
            need[i] = std::max(0.0, CDemoTerrain::Height(eyes[i].x, eyes[i].y) + 45.0 - eyes[i].z);
        // A running maximum over 40 keys either side, so a need at one key also covers its
        // neighbours.
        for (int i = 0; i < n; ++i) {
            double m = 0;
            for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach); ++j)
                m = std::max(m, need[j]);
            widest[i] = m;
        }
        // The mean of 81 samples, edge keys repeated; a single need of 10 at one key gives the
        // full 10 within 40 keys of it, falling to 0 at 80 keys away.
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            int count = 0;
            for (int j = i - reach; j <= i + reach; ++j) {
                sum += widest[std::clamp(j, 0, n - 1)];
                ++count;
            }
            lift[i] = sum / count;
        }
        for (int i = 0; i < n; ++i) {
            eyes[i].z += lift[i];
            // The target rises by the same amount, so lifting does not tip the view.
            targets[i].z += lift[i];
            PutCamera(table, shot.first + i, eyes[i], targets[i]);
        }
    }
    if (camera == 1) {
        // The first key as recorded.
        const float first[16] = {0.973047f, 0.230607f, 0.0f,      0.0f, -0.000502f, 0.002119f, 0.999998f, 0.0f,
                                 0.230607f, -0.973045f, 0.002178f, 0.0f, 5648.45f,  -23906.5f, 49.03f,    1.0f};
        // Replaces the splined first key with the recorded matrix.
        std::copy(first, first + 16, table.begin());
    }
    return table;
}

// Eye positions for all keys of cameras 1, 2 and 3 in that order, read from translation entries 12
// to 14 of each matrix.
std::vector<SDemoVec> DemoCameraEyes()
{
    std::vector<SDemoVec> eyes;
    for (int camera = 1; camera <= 3; ++camera) {
        const std::vector<float> t = DemoCameraPath(camera);
        for (int k = 0; k < kKeys; ++k)
            eyes.push_back({t[k * 16 + 12], t[k * 16 + 13], t[k * 16 + 14]});
    }
    return eyes;
}

void DemoSmokeWindow(int k, double& start, double& end)
{
    static const double windows[5][2] = {
        {0.5577778, 0.5973333}, {0.616, 0.64}, {0.844, 0.8857778}, {0.9177778, 0.96}, {0.9555556, 1.0}};
    // k runs from 1; past 5 it wraps, so 6 reuses the first window. Both bounds are fractions of
    // the whole key range.
    start = windows[(k - 1) % 5][0];
    end = windows[(k - 1) % 5][1];
}

// Builds one smoke shell's matrix per key: it waits at its launch point before its window, flies a
// raised arc during it, and stays at the impact after it.
std::vector<float> DemoSmokePath(int k)
{
    // Launch points high over the hills, impacts on open ground.
    static const SDemoVec from[5] = {
        {-3000, 3000, 1800}, {4000, 2000, 2000}, {-2500, 1500, 2200}, {5000, -8000, 2500}, {-4000, -6000, 2400}};
    static const SDemoVec to[5] = {{700, -2600, 0}, {1800, -2200, 0}, {1500, -3000, 0}, {2600, -3600, 0},
                                   {-800, -3000, 0}};
    double start, end;
    DemoSmokeWindow(k, start, end);
    // Unlike the window lookup, these index without wrapping, so k must be 1 to 5.
    const SDemoVec a = from[k - 1];
    SDemoVec b = to[k - 1];
    // The impact point sits 5 units above the terrain at its x and y.
    b.z = CDemoTerrain::Height(b.x, b.y) + 5.0;
    std::vector<float> table(static_cast<size_t>(kKeys) * 16);
    for (int key = 0; key < kKeys; ++key) {
        const double fraction = static_cast<double>(key) / (kKeys - 1);
        // Progress is 0 before the window and 1 after it; e.g. a window 0.616..0.64 at fraction
        // 0.628 gives 0.5.
        const double u = DemoClamp((fraction - start) / (end - start), 0.0, 1.0);
        auto at = [&](double v) {
            SDemoVec p = a + (b - a) * v;
            // The arc adds 600 units of height at mid-flight and none at either end.
            p.z += std::sin(kPi * v) * 600.0;  // a shallow arc
            return p;
        };
        const SDemoVec p = at(u);
        // Central difference along the arc, clamped at the ends, gives the direction of flight.
        const SDemoVec x = Normalised(at(std::min(1.0, u + 0.01)) - at(std::max(0.0, u - 0.01)));
        // World up crossed with the flight direction gives a horizontal side axis, and the next
        // cross product completes a right-handed frame.
        const SDemoVec y = Normalised(Cross(SDemoVec{0, 0, 1}, x));
        const SDemoVec z = Cross(x, y);
        // All three axes are scaled by 9, setting the drawn size of the shell.
        const double s = 9.0;
        const double m[16] = {x.x * s, x.y * s, x.z * s, 0, y.x * s, y.y * s, y.z * s, 0,
                              z.x * s, z.y * s, z.z * s, 0, p.x,     p.y,     p.z,     1};
        for (int i = 0; i < 16; ++i)
            table[static_cast<size_t>(key) * 16 + i] = static_cast<float>(m[i]);
    }
    return table;
}

// Builds one gust strength per key: zero except for a few random pulses, seeded per k so each k
// repeats.
std::vector<float> DemoGust(int k)
{
    std::vector<float> table(kKeys, 0.0f);
    CDemoRandom rng(7000 + static_cast<uint64_t>(k));
    const int gusts = 2 + rng.Below(2);
    int at = 150 + rng.Below(300);
    // No gust starts within 250 keys of the end, so any gust narrower than 250 keys stays inside
    // the table.
    for (int g = 0; g < gusts && at < kKeys - 250; ++g) {
        const int width = 90 + rng.Below(140);
        const double peak = 49.0 + rng.Unit() * 43.0;
        // Quick rise, slower fall.
        for (int i = 0; i < width; ++i) {
            const double t = static_cast<double>(i) / width;
            // A rising quarter sine over the first 35% and a falling quarter cosine over the rest;
            // squared, both ends are 0 and t = 0.35 reaches the peak.
            const double shape = t < 0.35 ? std::sin(kPi * 0.5 * t / 0.35) : std::cos(kPi * 0.5 * (t - 0.35) / 0.65);
            table[at + i] = static_cast<float>(peak * shape * shape);
        }
        // Each next gust starts at least 250 keys after this one ends.
        at += width + 250 + rng.Below(500);
    }
    return table;
}

namespace {

// Four floats per cell: the cell's low and high corners in texture units, cell index times cell
// size; e.g. cell (3, 1) at 0.125 gives 0.375, 0.125, 0.5, 0.25.
std::vector<float> AtlasTable(const std::vector<std::pair<int, int>>& cells, double size)
{
    std::vector<float> table;
    for (const auto& c : cells) {
        table.push_back(static_cast<float>(c.first * size));
        table.push_back(static_cast<float>(c.second * size));
        table.push_back(static_cast<float>((c.first + 1) * size));
        table.push_back(static_cast<float>((c.second + 1) * size));
    }
    return table;
}

} // namespace

// A cell size of 0.0625 puts 16 cells across each axis of the atlas.
std::vector<float> DemoExplosionTable() { return AtlasTable(DemoExplosionCells(), 0.0625); }

// A cell size of 0.125 puts 8 cells across each axis of the atlas.
std::vector<float> DemoSmokeTable() { return AtlasTable(DemoSmokeCells(), 0.125); }
