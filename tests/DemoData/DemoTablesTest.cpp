// Keyed tables: camera paths fly level, smooth and above the ground, cutting
// only at their cut keys; the machine walks with its head key; missiles fly
// in their windows; gusts and atlases have their forms; the embedded copies
// match the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "DemoSetFixture.h"
#include "QorDemoResources.h"

using namespace DemoSet;

namespace {

// Reads the demo's keyed tables through ReadTable and checks their shape and contents key by key;
// kKeys is the number of keys every keyed table holds. Path tables store one column-major 4×4
// matrix per key, 16 floats each, read through Col, with column 3 as the position. Gust tables
// hold one float per key, and atlases hold four floats per cell. Ground checks ask
// Ground().HeightAt for the terrain height, and most apply only where that call reports terrain.
// The last test compares the compiled-in resources and tables byte for byte with the files.
const int kKeys = 2250;

// One camera's expectations: its first eye position, and the keys where the path may jump. Keys in
// cuts are exempt from the per-key continuity limits.
struct SCameraCase {
    int camera;
    float eye[3];
    std::vector<int> cuts;
};

// Camera 1 has no cuts, so all 2249 key-to-key steps of its path must stay within the step and
// turn limits.
const SCameraCase kCameras[] = {
    {1, {5648.45f, -23906.5f, 49.03f}, {}},
    {2, {1914.29f, -3909.71f, 296.32f}, {192, 366, 548, 750, 980, 1339, 1557, 1803, 2043}},
    {3, {4647.12f, -13174.1f, 211.68f}, {249, 500, 749, 899, 1100, 1290, 1500, 1720, 1984}},
};

// Returns the element at (row, col) of a key's matrix, with 16 floats per key stored column by
// column. Col(t, k, 3, i) is therefore the i-th coordinate of the position. There is no bounds
// check, so callers check the table size first.
float Col(const std::vector<float>& t, int key, int col, int row) { return t[key * 16 + col * 4 + row]; }

}  // namespace

class DemoCameraPaths : public ::testing::TestWithParam<SCameraCase> {};

TEST_P(DemoCameraPaths, FlyLevelSmoothAndAboveTheGround)
{
    const SCameraCase& c = GetParam();
    const std::vector<float> t = ReadTable("camera_path_" + std::to_string(c.camera));
    // Stops the case before any indexing if the table is not exactly kKeys matrices.
    ASSERT_EQ(t.size(), static_cast<size_t>(kKeys) * 16);
    // The first key's translation column must be the recorded eye, within 0.01 on each axis.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Col(t, 0, 3, i), c.eye[i], 0.01f);
    const std::set<int> cuts(c.cuts.begin(), c.cuts.end());
    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        // A zero z entry in column 0 means the camera's side axis has no vertical tilt.
        ASSERT_EQ(Col(t, k, 0, 2), 0.0f);  // the horizon stays level
        // The upper 3×3 columns must be orthonormal: each pair's dot product is 1 on the diagonal
        // and 0 off it, within 1e-4, so the matrix carries no scale or shear.
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                float dot = 0;
                for (int i = 0; i < 3; ++i)
                    dot += Col(t, k, a, i) * Col(t, k, b, i);
                ASSERT_NEAR(dot, a == b ? 1.0f : 0.0f, 1e-4f);
            }
            // A bottom row of 0, 0, 0, 1 keeps the matrix affine.
            ASSERT_EQ(Col(t, k, a, 3), 0.0f);
        }
        ASSERT_EQ(Col(t, k, 3, 3), 1.0f);
        float ground = 0;
        // The 20-unit clearance applies only where HeightAt reports terrain under the eye;
        // positions off the terrain are not height-checked.
        if (Ground().HeightAt(Col(t, k, 3, 0), Col(t, k, 3, 1), ground))
            ASSERT_GE(Col(t, k, 3, 2), ground + 20.0f);
        // Key 0 has no predecessor, and a jump at a cut is expected, so both skip the continuity
        // checks.
        if (k == 0 || cuts.count(k))
            continue;
        // The eye may move at most 100 units between consecutive keys.
        const float step = std::hypot(Col(t, k, 3, 0) - Col(t, k - 1, 3, 0), Col(t, k, 3, 1) - Col(t, k - 1, 3, 1),
                                      Col(t, k, 3, 2) - Col(t, k - 1, 3, 2));
        ASSERT_LE(step, 100.0f);
        float cosine = 0;
        for (int i = 0; i < 3; ++i)
            cosine += Col(t, k, 2, i) * Col(t, k - 1, 2, i);
        // Both view columns have unit length, so their dot product is the cosine of the turn. It
        // must be at least cos 3° ≈ 0.99863, which limits the view to 3 degrees of turn per key.
        ASSERT_GE(cosine, std::cos(3.0f * 3.14159265f / 180.0f));
    }
    // Every cut is a change of shot.
    for (int k : c.cuts)
        EXPECT_GT(std::hypot(Col(t, k, 3, 0) - Col(t, k - 1, 3, 0), Col(t, k, 3, 1) - Col(t, k - 1, 3, 1)), 100.0f) << k;
}

// Runs the test once for each entry of kCameras.
INSTANTIATE_TEST_SUITE_P(Cameras, DemoCameraPaths, ::testing::ValuesIn(kCameras));

TEST(DemoTables, FirstCameraKeyAndLastEyeAreTheRecordedOnes)
{
    const std::vector<float> t = ReadTable("camera_path_1");
    // Key 0's matrix in storage order. Indices 12–14 are the eye and are checked to 0.01; the
    // rotation entries are checked to 1e-5; index 15 is the constant 1.
    const float first[16] = {0.973047f, 0.230607f, 0,         0, -0.000502f, 0.002119f, 0.999998f, 0,
                             0.230607f, -0.973045f, 0.002178f, 0, 5648.45f,   -23906.5f, 49.03f,    1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(t[i], first[i], i >= 12 ? 0.01f : 1e-5f) << i;
    // Only the last key's eye is checked, to within half a unit.
    EXPECT_NEAR(Col(t, kKeys - 1, 3, 0), 2772.25f, 0.5f);
    EXPECT_NEAR(Col(t, kKeys - 1, 3, 1), -5370.34f, 0.5f);
    EXPECT_NEAR(Col(t, kKeys - 1, 3, 2), 607.86f, 0.5f);
}

TEST(DemoTables, MachineWalksOnTheGroundAroundItsTable)
{
    std::vector<std::vector<float>> parts;
    for (int p = 1; p <= 20; ++p) {
        char name[32];
        // Names are zero-padded, so part 1 is machine_track_01.
        std::snprintf(name, sizeof(name), "machine_track_%02d", p);
        parts.push_back(ReadTable(name));
        ASSERT_EQ(parts.back().size(), static_cast<size_t>(kKeys) * 16);
    }
    // Each of the head's x/y entries has a magnitude near 3.44, and its z-axis entry is 4.875. The
    // signs are left free.
    const std::vector<float>& head = parts[0];
    EXPECT_NEAR(std::fabs(head[0]), 3.44f, 0.02f);
    EXPECT_NEAR(std::fabs(head[1]), 3.44f, 0.02f);
    EXPECT_NEAR(std::fabs(head[4]), 3.44f, 0.02f);
    EXPECT_NEAR(std::fabs(head[5]), 3.44f, 0.02f);
    EXPECT_NEAR(head[10], 4.875f, 1e-4f);
    EXPECT_NEAR(head[12], -496.42f, 0.01f);
    EXPECT_NEAR(head[13], -736.83f, 0.01f);
    EXPECT_NEAR(head[14], 272.071f, 0.01f);
    // Samples every fifth key of all 20 parts. Each of the three axis columns must have length
    // 4.875, so every part is scaled evenly.
    for (int k = 0; k < kKeys; k += 5)
        for (const std::vector<float>& p : parts) {
            // Uniform scale 4.875 on every column.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(std::hypot(Col(p, k, c, 0), Col(p, k, c, 1), Col(p, k, c, 2)), 4.875f, 1e-3f);
            // Each part must stay within 300 units of parts[1] on x and y, and within 260 on z.
            ASSERT_LE(std::fabs(Col(p, k, 3, 0) - Col(parts[1], k, 3, 0)), 300.0f);
            ASSERT_LE(std::fabs(Col(p, k, 3, 1) - Col(parts[1], k, 3, 1)), 300.0f);
            ASSERT_LE(std::fabs(Col(p, k, 3, 2) - Col(parts[1], k, 3, 2)), 260.0f);
        }
    // The feet stand on the ground when they are down, and never sink into it.
    int planted = 0;
    // Parts 4 and 7 are sampled every tenth key, 225 keys each (0 to 2240), for 450 samples in
    // all. HeightAt must find terrain under every sample.
    for (int foot : {4, 7})
        for (int k = 0; k < kKeys; k += 10) {
            float ground = 0;
            ASSERT_TRUE(Ground().HeightAt(Col(parts[foot], k, 3, 0), Col(parts[foot], k, 3, 1), ground));
            // The part's height, less the 14.625 offset, is compared with the ground. More than 6
            // below fails; within 6 either way counts as planted.
            const float above = Col(parts[foot], k, 3, 2) - 14.625f - ground;
            EXPECT_GT(above, -6.0f) << k;
            planted += std::fabs(above) < 6.0f;
        }
    // More than 150 of the 450 samples, a third, must be planted.
    EXPECT_GT(planted, 150);
    // It walks: the table moves well over a thousand units.
    EXPECT_GT(std::hypot(Col(parts[1], kKeys - 1, 3, 0) - Col(parts[1], 0, 3, 0),
                         Col(parts[1], kKeys - 1, 3, 1) - Col(parts[1], 0, 3, 1)),
              1000.0f);
}

TEST(DemoTables, MissilesFlyInTheirWindowsAtScaleNine)
{
    // Each missile's flight window, as a fraction of the key range [0, 1].
    const double windows[5][2] = {{0.5577778, 0.5973333}, {0.616, 0.64}, {0.844, 0.8857778}, {0.9177778, 0.96},
                                  {0.9555556, 1.0}};
    for (int m = 1; m <= 5; ++m) {
        const std::vector<float> t = ReadTable("smoke_path_" + std::to_string(m));
        ASSERT_EQ(t.size(), static_cast<size_t>(kKeys) * 16);
        // The window start rounds up and the end rounds down, so only keys inside the window are
        // checked. For missile 1, ceil(0.5577778 × 2249) = 1255 and floor(0.5973333 × 2249) =
        // 1343. The last window ends at 1.0, which is key 2249.
        const int k0 = static_cast<int>(std::ceil(windows[m - 1][0] * (kKeys - 1)));
        const int k1 = static_cast<int>(windows[m - 1][1] * (kKeys - 1));
        for (int k = k0; k <= k1; ++k) {
            // Column 0's length is the missile's scale, 9.
            ASSERT_NEAR(std::hypot(Col(t, k, 0, 0), Col(t, k, 0, 1), Col(t, k, 0, 2)), 9.0f, 1e-3f);
            float ground = 0;
            // The missile may touch the ground but not go below it; keys off the terrain are not
            // checked.
            if (Ground().HeightAt(Col(t, k, 3, 0), Col(t, k, 3, 1), ground))
                ASSERT_GE(Col(t, k, 3, 2), ground) << m << " key " << k;
        }
        // Measures the horizontal distance between the window's first and last keys, not the
        // length of the path flown.
        const float flown = std::hypot(Col(t, k1, 3, 0) - Col(t, k0, 3, 0), Col(t, k1, 3, 1) - Col(t, k0, 3, 1));
        EXPECT_GT(flown, 1000.0f) << m;
    }
}

TEST(DemoTables, GustsAreMostlyCalmWithSingleGustsOfTheirStrength)
{
    // Holds a copy of each table, so the final count shows that no two gust files are equal.
    std::set<std::vector<float>> distinct;
    for (int g = 1; g <= 6; ++g) {
        const std::vector<float> t = ReadTable("gust_" + std::to_string(g));
        // Gust tables hold one value per key rather than a matrix.
        ASSERT_EQ(t.size(), static_cast<size_t>(kKeys));
        distinct.insert(t);
        int calm = 0, gusts = 0;
        float peak = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            ASSERT_GE(t[i], 0.0f);
            ASSERT_LE(t[i], 100.0f);
            calm += t[i] == 0.0f;
            // Tracks the peak of the current nonzero run.
            if (t[i] > 0.0f)
                peak = std::max(peak, t[i]);
            // A run ends at its first zero; its peak must lie in [49, 92], and then it is reset. A
            // run still going at the last key is neither counted nor checked.
            if (t[i] == 0.0f && i > 0 && t[i - 1] > 0.0f) {
                EXPECT_GE(peak, 49.0f) << g;
                EXPECT_LE(peak, 92.0f) << g;
                peak = 0;
                ++gusts;
            }
        }
        // More than half the keys, over 1125, must be zero.
        EXPECT_GT(calm, kKeys / 2) << g;
        EXPECT_GE(gusts, 1) << g;
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST(DemoTables, AtlasesStartAsRecordedWithDistinctCells)
{
    // Each cell is four floats, read below as x0, y0, x1, y1. start lists the expected first
    // cells: eight for the explosion atlas, four for smoke.
    struct SAtlas {
        const char* name;
        size_t cells;
        float size;
        std::vector<float> start;
    } atlases[] = {{"explosion_atlas", 210, 0.0625f,
                    {0, 0, 0.0625f, 0.0625f, 0.0625f, 0, 0.125f, 0.0625f, 0, 0.0625f, 0.0625f, 0.125f, 0.0625f, 0.0625f,
                     0.125f, 0.125f, 0.125f, 0, 0.1875f, 0.0625f, 0.125f, 0.0625f, 0.1875f, 0.125f, 0.1875f, 0.0625f,
                     0.25f, 0.125f, 0.1875f, 0, 0.25f, 0.0625f}},
                   {"smoke_atlas", 53, 0.125f,
                    {0, 0, 0.125f, 0.125f, 0.125f, 0, 0.25f, 0.125f, 0, 0.125f, 0.125f, 0.25f, 0.125f, 0.125f, 0.25f, 0.25f}}};
    for (const SAtlas& a : atlases) {
        const std::vector<float> t = ReadTable(a.name);
        // The explosion atlas must be 840 floats, and the smoke atlas 212.
        ASSERT_EQ(t.size(), a.cells * 4) << a.name;
        for (size_t i = 0; i < a.start.size(); ++i)
            EXPECT_FLOAT_EQ(t[i], a.start[i]) << a.name << " " << i;
        std::set<std::pair<float, float>> seen;
        for (size_t c = 0; c < a.cells; ++c) {
            // Every cell must be a square of the atlas's size.
            EXPECT_FLOAT_EQ(t[c * 4 + 2] - t[c * 4], a.size);
            EXPECT_FLOAT_EQ(t[c * 4 + 3] - t[c * 4 + 1], a.size);
            // Only the second corner's y is bounded by 1.
            EXPECT_LE(t[c * 4 + 3], 1.0f);
            // set::insert sets .second to false for a repeated first corner, so no two cells may
            // share one.
            EXPECT_TRUE(seen.insert({t[c * 4], t[c * 4 + 1]}).second) << a.name << " cell " << c;
        }
    }
}

TEST(DemoTables, EmbeddedResourcesAreTheFilesOfTheSet)
{
    size_t size = 0;
    // For each id, the embedded bytes must equal the file Resources/IMAGES/<id>.<kind>, where the
    // extension comes from QorDemoResourceKind.
    for (unsigned id : {136u, 137u, 154u, 162u, 173u, 175u, 178u, 187u, 188u, 190u}) {
        const unsigned char* bytes = QorDemoResource("IMAGES", id, &size);
        ASSERT_NE(bytes, nullptr) << id;
        const std::string file = ReadBytes(Path("Resources/IMAGES/" + std::to_string(id) + "." + QorDemoResourceKind(id)));
        ASSERT_EQ(size, file.size()) << id;
        EXPECT_EQ(std::memcmp(bytes, file.data(), size), 0) << id;
    }
    // An id that is not listed returns null and writes 0 to size.
    EXPECT_EQ(QorDemoResource("IMAGES", 176, &size), nullptr);
    EXPECT_EQ(size, 0u);
    // The type name is part of the lookup, so the same id under ICONS is not found.
    EXPECT_EQ(QorDemoResource("ICONS", 136, &size), nullptr);
    size_t count = 0;
    const float* camera = QorDemoTable("camera_path_2", &count);
    ASSERT_NE(camera, nullptr);
    // 36000 floats is 2250 keys × 16.
    EXPECT_EQ(count, 36000u);
    // Compares count × 4 bytes, four bytes per float, with the table read from the file.
    EXPECT_EQ(std::memcmp(camera, ReadTable("camera_path_2").data(), count * 4), 0);
    EXPECT_NE(QorDemoTable("gust_6", &count), nullptr);
    EXPECT_EQ(count, 2250u);
    // An unknown table name returns null and resets count to 0.
    EXPECT_EQ(QorDemoTable("gust_7", &count), nullptr);
    EXPECT_EQ(count, 0u);
}
