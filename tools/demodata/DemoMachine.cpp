// A two-legged walker. The body follows a smooth path at constant speed and
// keeps its height over the ground; each foot swings forward while the other
// stands, the knees solved from hip and ankle; three claws on each foot.
#include "DemoMachine.h"

#include <cmath>

#include "DemoNoise.h"
#include "DemoTerrain.h"

using namespace DemoMachineShape;

namespace {

const double kPi = 3.14159265358979323846;
// Part dimensions in the models' own units.
const double kThigh = 28.0, kShin = 30.0, kAnkle = 3.0, kHipHalf = 11.0, kHeadLift = 8.0;
// Two legs half a cycle apart give two steps per cycle, so the bob below repeats every 120 units.
const double kStride = 240.0;   // world units the body moves per gait cycle
const double kLift = 40.0;      // world units a swinging foot rises

// Parallel arrays of equal length: distance[i] is the summed chord length up to samples[i],
// starting at 0 and never decreasing, so it stands in for arc length.
struct SPath {
    std::vector<SDemoVec> samples;  // dense points along the path
    std::vector<double> distance;   // distance from the start at each sample
};

// Uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), with tangents half of p2 - p0 and
// half of p3 - p1; p0 and p3 only shape the tangents.
SDemoVec CatmullRom(const SDemoVec& p0, const SDemoVec& p1, const SDemoVec& p2, const SDemoVec& p3, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 + (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
           0.5;
}

const SPath& Path()
{
    // Built once, on the first call, and shared by every later call. Seven control points give six
    // segments of 200 samples each, plus the final point: 1201 samples.
    static SPath path = [] {
        // The heading's direction is (sin h, -cos h), about (0.707, -0.707) at 45 degrees, the
        // same forward convention HeadingFrame uses.
        const double h = kHeadingDegrees * kPi / 180.0;
        const SDemoVec start{kHeadX, kHeadY, 0};
        // The first leg keeps the heading of the head's first key.
        std::vector<SDemoVec> pts = {start, start + SDemoVec{std::sin(h), -std::cos(h), 0} * 560.0,
                                     {450, -1330, 0},   {1050, -1340, 0}, {1600, -1150, 0},
                                     {2050, -920, 0},   {2400, -1000, 0}};
        SPath p;
        const int per = 200;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // Neighbours are clamped at the ends, so the last segment uses its own end point as
            // p3.
            const SDemoVec& a = pts[i > 0 ? i - 1 : 0];
            const SDemoVec& d = pts[i + 2 < pts.size() ? i + 2 : pts.size() - 1];
            for (int k = 0; k < per; ++k) {
                // The first segment's start tangent is the first leg itself.
                const SDemoVec aa = i == 0 ? pts[0] - (pts[1] - pts[0]) : a;
                // k / per stops short of 1, so each segment leaves its end point to the next
                // segment's first sample and no point is doubled.
                p.samples.push_back(CatmullRom(aa, pts[i], pts[i + 1], d, static_cast<double>(k) / per));
            }
        }
        // The last control point closes the sample list.
        p.samples.push_back(pts.back());
        p.distance.push_back(0);
        for (size_t i = 1; i < p.samples.size(); ++i)
            p.distance.push_back(p.distance.back() + Length(p.samples[i] - p.samples[i - 1]));
        return p;
    }();
    return path;
}

// Point and unit direction at a distance along the path.
void PathAt(double d, SDemoVec& point, SDemoVec& dir)
{
    const SPath& p = Path();
    // Negative distances, which a leg's swing start reaches near the start, continue the first
    // sample step backwards in a straight line.
    if (d <= 0) {
        point = p.samples[0] + Normalised(p.samples[1] - p.samples[0]) * d;
        dir = Normalised(p.samples[1] - p.samples[0]);
        return;
    }
    // Linear scan for the first sample at or beyond d, stopping at the last sample.
    size_t i = 1;
    while (i + 1 < p.distance.size() && p.distance[i] < d)
        ++i;
    const double seg = p.distance[i] - p.distance[i - 1];
    // A zero-length step between two samples gives t = 0 instead of a division by zero.
    const double t = seg > 0 ? (d - p.distance[i - 1]) / seg : 0.0;
    dir = Normalised(p.samples[i] - p.samples[i - 1]);
    point = p.samples[i - 1] + (p.samples[i] - p.samples[i - 1]) * t;
    // Beyond the end the point runs on along the last step's direction.
    if (d > p.distance.back())
        point = p.samples.back() + dir * (d - p.distance.back());
}

// The body covers the path length less one unit in kDuration seconds, so the last key sits one
// unit before the end of the samples.
double Speed() { return (Path().distance.back() - 1.0) / kDuration; }

// Height of the hips over the ground, fixed by the head's first key.
double Clearance()
{
    // At the start this puts the hips kHeadLift * kScale (39 units) below kHeadZ; the tracks add
    // this same clearance to the ground under the body at every key.
    return kHeadZ - kHeadLift * kScale - CDemoTerrain::Height(kHeadX, kHeadY);
}

SDemoFrame HeadingFrame(const SDemoVec& origin, const SDemoVec& forward)
{
    // Forward is the parts' local -y; x is to the right.
    SDemoFrame f;
    f.o = origin;
    // Only the horizontal part of forward counts; y points backwards, z up, and x = y × z lies to
    // the right: forward (0, -1, 0) gives x = (1, 0, 0).
    f.y = Normalised(SDemoVec{-forward.x, -forward.y, 0});
    f.z = {0, 0, 1};
    f.x = Cross(f.y, f.z);
    return f;
}

// Writes a 4 x 4 matrix axis by axis, each axis a column scaled by kScale and the origin in the
// last four floats, 16 floats per key; table must hold (key + 1) * 16 floats.
void PutKey(std::vector<float>& table, int key, const SDemoFrame& f)
{
    const double s = kScale;
    const double m[16] = {f.x.x * s, f.x.y * s, f.x.z * s, 0, f.y.x * s, f.y.y * s, f.y.z * s, 0,
                          f.z.x * s, f.z.y * s, f.z.z * s, 0, f.o.x,     f.o.y,     f.o.z,     1};
    for (int i = 0; i < 16; ++i)
        table[static_cast<size_t>(key) * 16 + i] = static_cast<float>(m[i]);
}

// A frame whose -z runs from a to b, x kept near the given side direction.
SDemoFrame Bone(const SDemoVec& a, const SDemoVec& b, const SDemoVec& side)
{
    SDemoFrame f;
    f.o = a;
    // z points from b back to a; x is side with its part along z removed, and y = z × x completes
    // a right-handed frame.
    f.z = Normalised(a - b);
    f.x = Normalised(side - f.z * Dot(side, f.z));
    f.y = Cross(f.z, f.x);
    return f;
}

} // namespace

SDemoVec DemoMachineBody(double seconds)
{
    SDemoVec p, dir;
    // Same path position as the tracks give the table, but without the step bob.
    PathAt(Speed() * seconds, p, dir);
    p.z = CDemoTerrain::Height(p.x, p.y) + Clearance();
    return p;
}

std::vector<std::vector<float>> DemoMachineTracks()
{
    // Track order: 0 head, 1 table, 2 to 4 left thigh, shin and foot, 5 to 7 the right ones, 8 to
    // 10 left knuckles, 11 to 13 left toes, 14 to 16 right knuckles, 17 to 19 right toes; 36000
    // floats per track.
    std::vector<std::vector<float>> tracks(20, std::vector<float>(static_cast<size_t>(kKeys) * 16));
    const double speed = Speed();
    for (int k = 0; k < kKeys; ++k) {
        // Keys are spread evenly from 0 to kDuration: key 2249 falls at 60 seconds.
        const double t = kDuration * k / (kKeys - 1);
        const double s = speed * t;
        SDemoVec body, dir;
        PathAt(s, body, dir);
        const double clearance = Clearance();
        const double ground = CDemoTerrain::Height(body.x, body.y);
        // A small bob with each step; none at the first key.
        const double bob = -6.0 * std::fabs(std::sin(2 * kPi * s / kStride));
        body.z = ground + clearance + bob;
        const SDemoFrame bodyFrame = HeadingFrame(body, dir);
        // Head: above the table, looking a little left and right.
        const double yaw = 9.0 * std::sin(2 * kPi * t / 11.0) * kPi / 180.0;
        SDemoVec look{dir.x * std::cos(yaw) - dir.y * std::sin(yaw), dir.x * std::sin(yaw) + dir.y * std::cos(yaw), 0};
        // Subtracting the bob keeps the head at ground + clearance + 39 while the body dips
        // beneath it.
        SDemoFrame head = HeadingFrame(body + SDemoVec{0, 0, kHeadLift * kScale - bob}, look);
        if (k == 0) {
            // The first key is the one the scene was laid out around.
            const double h = kHeadingDegrees * kPi / 180.0;
            // At t = 0 yaw is zero and the path starts on this heading, so this pins key 0 exactly
            // to the head's first key.
            head = HeadingFrame({kHeadX, kHeadY, kHeadZ}, {std::sin(h), -std::cos(h), 0});
        }
        PutKey(tracks[0], k, head);
        PutKey(tracks[1], k, bodyFrame);
        for (int leg = 0; leg < 2; ++leg) {
            const double side = leg == 0 ? -1.0 : 1.0;  // left, right
            // The right leg runs half a cycle behind the left.
            const double phase = leg == 0 ? 0.0 : 0.5;
            const double u = s / kStride - phase;
            const double cycle = std::floor(u);
            // f in [0, 1) is this leg's phase: it swings while f < 0.5 and stands otherwise.
            const double f = u - cycle;
            // Each swing moves the foot one stride, from a quarter stride behind the body to a
            // quarter stride ahead; through the stance the body gains half a stride and ends a
            // quarter stride past the foot, where the next swing starts. Left leg at s = 300: u =
            // 1.25, cycle 1, f = 0.25, from 180, to 420.
            const double from = (cycle - 0.25 + phase) * kStride, to = (cycle + 0.75 + phase) * kStride;
            double footD = to, lift = 0.0;
            if (f < 0.5) {
                // p goes from 0 to 1 over the swing; lift = sin(pi p) * 40 is zero at both ends
                // and peaks midway.
                const double p = DemoSmoothStep(0.0, 1.0, f / 0.5);
                footD = DemoLerp(from, to, p);
                lift = std::sin(kPi * p) * kLift;
            }
            SDemoVec fp, fdir;
            PathAt(footD, fp, fdir);
            const SDemoFrame footHeading = HeadingFrame(fp, fdir);
            // The foot is set sideways by kHipHalf * kScale (53.625) along the path's right axis
            // at the foot's own distance, then put onto the terrain plus lift.
            fp = fp + footHeading.x * (side * kHipHalf * kScale);
            fp.z = CDemoTerrain::Height(fp.x, fp.y) + lift;
            // The ankle stands kAnkle * kScale (14.625) above the sole, as the foot model's box
            // hangs kAnkle below its origin.
            const SDemoVec ankle = fp + SDemoVec{0, 0, kAnkle * kScale};
            const SDemoVec hip = bodyFrame.Point(side * kHipHalf * kScale, 0, 0);
            // Knee by two-bone solution, bending forward.
            const double a = kThigh * kScale, b = kShin * kScale;
            SDemoVec d = ankle - hip;
            double len = Length(d);
            // The knee is solved as if the ankle were at most a + b - 0.01 from the hip, so the
            // leg never reaches full stretch.
            len = std::min(len, a + b - 0.01);
            // Law of cosines: along is how far the knee's projection lies along hip-to-ankle, out
            // its distance off that line. With a = 136.5, b = 146.25 and len = 200, along is about
            // 93.1 and out about 99.8.
            const double along = (a * a - b * b + len * len) / (2 * len);
            // When the ankle is closer than b - a (9.75) the square would go negative; the clamp
            // then leaves the knee on the line.
            const double out = std::sqrt(std::max(0.0, a * a - along * along));
            const SDemoVec dn = Normalised(d);
            SDemoVec fwd = bodyFrame.y * -1.0;
            // The body's forward, made perpendicular to the leg line, so the knee bends forward in
            // that plane.
            fwd = Normalised(fwd - dn * Dot(fwd, dn));
            const SDemoVec knee = hip + dn * along + fwd * out;
            const SDemoFrame thigh = Bone(hip, knee, bodyFrame.x);
            const SDemoFrame shin = Bone(knee, ankle, bodyFrame.x);
            SDemoFrame foot = footHeading;
            foot.o = ankle;
            const int base = leg == 0 ? 2 : 5;
            PutKey(tracks[base], k, thigh);
            PutKey(tracks[base + 1], k, shin);
            PutKey(tracks[base + 2], k, foot);
            // Claws: three spread forward, knuckles then toes, curling while the foot swings.
            const double curl = (f < 0.5 ? std::sin(kPi * f / 0.5) : 0.0) * 0.5;
            for (int c = 0; c < 3; ++c) {
                // Claws point at -32, 0 and +32 degrees about the foot's forward.
                const double spread = (c - 1) * 32.0 * kPi / 180.0;
                const SDemoVec fw = foot.y * -1.0;
                const SDemoVec dirc = Normalised(fw * std::cos(spread) + foot.x * std::sin(spread));
                // Claws start 24.375 ahead of the ankle and 7.3125 below it.
                const SDemoVec start = ankle + dirc * (5.0 * kScale) + SDemoVec{0, 0, -1.5 * kScale};
                const double pitch1 = 0.35 + curl;
                const SDemoVec kd = Normalised(dirc * std::cos(pitch1) + SDemoVec{0, 0, -std::sin(pitch1)});
                // Bone lengths of 6 and 5 times kScale match the knuckle and toe models' lengths,
                // so the parts meet end to end; at full curl the knuckle pitch reaches 0.85 rad
                // and the toe 0.95 rad.
                const SDemoVec kEnd = start + kd * (6.0 * kScale);
                const double pitch2 = 0.2 + curl * 1.5;
                const SDemoVec td = Normalised(dirc * std::cos(pitch2) + SDemoVec{0, 0, -std::sin(pitch2)});
                const SDemoVec tEnd = kEnd + td * (5.0 * kScale);
                const SDemoVec sideDir = Cross(dirc, SDemoVec{0, 0, 1});
                const int knuckleTrack = 8 + leg * 6 + c;
                PutKey(tracks[knuckleTrack], k, Bone(start, kEnd, sideDir));
                PutKey(tracks[knuckleTrack + 3], k, Bone(kEnd, tEnd, sideDir));
            }
        }
    }
    return tracks;
}

std::vector<SDemoPartModel> DemoMachineModels()
{
    std::vector<SDemoPartModel> parts;
    const SDemoMaterial armour = DemoMaterialOf(0.36, 0.38, 0.40, 0.4);
    const SDemoMaterial yellow = DemoMaterialOf(0.85, 0.62, 0.12, 0.3);
    const SDemoMaterial dark = DemoMaterialOf(0.15, 0.15, 0.17, 0.2);
    // Each part is built twice by the same function, with 12 sides for m_Full and 5 for m_Low;
    // parts come out in call order, which differs from the track order.
    auto make = [&](const std::string& name, const SDemoMaterial& m, auto build) {
        SDemoPartModel p;
        p.m_strName = name;
        p.m_Material = m;
        build(p.m_Full, 12);
        build(p.m_Low, 5);
        parts.push_back(std::move(p));
    };
    // An identity frame at the origin.
    SDemoFrame id;
    make("head", yellow, [&](CDemoMesh& mesh, int sides) {
        // Cockpit running forward (-y) to the lamp on its nose.
        mesh.Box(DemoFrameAt(0, -11, -3), 14, 26, 9);
        mesh.Box(DemoFrameAt(0, -13, 6), 10, 16, 3);
        SDemoFrame lamp;
        lamp.o = {kLampX, kLampY + 3.0, kLampZ};
        lamp.z = {0, -1, 0};
        lamp.x = {1, 0, 0};
        // With z forward along -y and x to the right, y comes out as (0, 0, 1).
        lamp.y = Cross(lamp.z, lamp.x);
        // Runs 3.2 along -y, from 3 behind the lamp point to 0.2 past it.
        mesh.Cylinder(lamp, 2.2, 1.8, 3.2, sides, true);
        for (int s = -1; s <= 1; s += 2) {
            SDemoFrame gun;
            gun.o = {s * 8.5, -8.0, 1.0};
            gun.z = {0, -1, 0};
            gun.x = {1, 0, 0};
            gun.y = Cross(gun.z, gun.x);
            // Guns get sides / 2 + 3 sides: 9 at full detail, 5 at low.
            mesh.Cylinder(gun, 1.2, 1.0, 18, sides / 2 + 3, true);
        }
        (void)id;
    });
    make("table", armour, [&](CDemoMesh& mesh, int sides) {
        mesh.Box(DemoFrameAt(0, 0, -2), 30, 20, 8);
        // Only the full model (12 sides) gets the upper box and the hip spheres.
        if (sides > 6) {
            mesh.Box(DemoFrameAt(0, 1, 6), 16, 14, 3);
            // Spheres at x = ±11, the hip offset kHipHalf that the tracks use.
            for (int s = -1; s <= 1; s += 2)
                mesh.Sphere(DemoFrameAt(s * 11.0, 0, 0), 3.8, 6, sides);
        }
    });
    // Shared by both thighs. The cylinder runs down local -z for kThigh, the direction Bone gives
    // from hip to knee, so after kScale it spans the 136.5 used in the knee solution.
    auto thighBuild = [&](CDemoMesh& mesh, int sides) {
        mesh.Sphere(id, 3.5, sides / 2 + 2, sides);
        SDemoFrame down;
        down.z = {0, 0, -1};
        down.x = {1, 0, 0};
        down.y = Cross(down.z, down.x);
        mesh.Cylinder(down, 3.0, 2.4, kThigh, sides, false);
        // Standing on z = -22.4, this box reaches up to -5.6.
        mesh.Box(DemoFrameAt(0, 0, -kThigh * 0.8), 5, 6, kThigh * 0.6);
    };
    make("left_thigh", armour, thighBuild);
    make("right_thigh", armour, thighBuild);
    make("right_leg", dark, [&](CDemoMesh& mesh, int sides) {
        mesh.Sphere(id, 3.0, sides / 2 + 2, sides);
        SDemoFrame down;
        down.z = {0, 0, -1};
        down.x = {1, 0, 0};
        down.y = Cross(down.z, down.x);
        mesh.Cylinder(down, 2.2, 1.6, kShin, sides, false);
        mesh.Box(DemoFrameAt(0, 1.5, -kShin * 0.55), 3.5, 2.5, kShin * 0.5);
    });
    make("foot", yellow, [&](CDemoMesh& mesh, int sides) {
        // The sole box hangs kAnkle below the ankle point at the origin.
        mesh.Box(DemoFrameAt(0, -1, -kAnkle), 9, 12, kAnkle);
        mesh.Sphere(id, 2.0, sides / 2 + 2, sides);
    });
    // Returns a build function holding length and radius by value, so it outlives this call; each
    // claw tapers to half its radius, with at least 4 sides (6 at full detail, 4 at low).
    auto clawBuild = [&](double length, double radius) {
        return [&, length, radius](CDemoMesh& mesh, int sides) {
            SDemoFrame down;
            down.z = {0, 0, -1};
            down.x = {1, 0, 0};
            down.y = Cross(down.z, down.x);
            mesh.Cylinder(down, radius, radius * 0.5, length, std::max(4, sides / 2), true);
        };
    };
    make("knuckle", dark, clawBuild(6.0, 1.3));
    make("toe", armour, clawBuild(5.0, 1.0));
    return parts;
}
