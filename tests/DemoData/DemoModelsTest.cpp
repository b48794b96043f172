// Models: every file loads through the model loader with its textures beside
// it; grounds meet, stay in budget and carry the river; the machine's head
// carries its lamp; the sky and the spotlight mask have their forms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DemoSetFixture.h"
#include "Gm3ModelLoader.h"

using namespace DemoSet;

namespace {

// Holds what one load yields, copied out of a loader that lives only inside Load; the tests take a
// result of 0 as a good load.
struct SModel {
    int result = -1;
    int triangles = 0;
    std::vector<SGm3TextureInfo> textures;
    std::vector<CGm3Group> groups;
};

// Takes a path relative to the set root, such as "Data/church/church.gm3", and uses a fresh loader
// on every call, so asking for one file twice loads it twice.
SModel Load(const std::string& relative)
{
    SModel m;
    CGm3ModelLoader loader;
    m.result = loader.Load(CQorFilename(Path(relative)), true);
    m.triangles = loader.GetTriangleCount();
    m.textures = loader.GetTextures();
    m.groups = loader.GetGeometry();
    return m;
}

// Keeps everything up to and including the last slash: "Data/church/church.gm3" gives
// "Data/church/". With no slash, rfind's npos plus one wraps to 0 and the result is empty.
std::string Folder(const std::string& relative) { return relative.substr(0, relative.rfind('/') + 1); }

}  // namespace

TEST(DemoModels, EveryModelLoadsWithTrianglesAndItsTexturesBesideIt)
{
    int count = 0;
    // ListFiles is recursive and returns paths relative to the root, so each entry already starts
    // with "Data/" and can go straight to Load.
    for (const std::string& file : ListFiles("Data")) {
        // The size check comes first because substr on a name shorter than four characters would
        // get a wrapped start position and throw.
        if (file.size() < 4 || file.substr(file.size() - 4) != ".gm3")
            continue;
        SCOPED_TRACE(file);
        ++count;
        const SModel m = Load(file);
        EXPECT_EQ(m.result, 0);
        EXPECT_GT(m.triangles, 0);
        for (const SGm3TextureInfo& t : m.textures) {
            // Drops any folder part, splitting on either kind of slash. A name with no slash keeps
            // npos plus one, which is 0, and stays whole. Each texture is looked for only beside
            // its model, whatever folder the model file names.
            const std::string bare = t.m_strFile.substr(t.m_strFile.find_last_of("/\\") + 1);
            // A texture named Buffer has no file to find; the sky test below expects exactly one
            // such texture.
            if (bare == "Buffer")
                continue;
            EXPECT_TRUE(std::filesystem::exists(Path(Folder(file) + bare))) << bare;
        }
    }
    // Church, graves, bridge, sky, missile, spotlight, collision, 8 grounds, 16 machine parts.
    EXPECT_EQ(count, 31);
}

TEST(DemoModels, ASeasonsModelsStayUnderTheTriangleBudget)
{
    // The empty suffix is one of the four seasons, so its grounds are ground_small.gm3 and
    // ground_large.gm3.
    const char* suffix[4] = {"_green", "", "_white", "_night"};
    int shared = 0;
    // Models shown in every season are summed once; each season then adds only its own pair of
    // grounds.
    for (const char* f : {"church/church.gm3", "graves/graves.gm3", "bridge/bridge2.gm3", "skies/sky.gm3",
                          "missile/missile.gm3", "spotlight/spotlight.gm3"})
        shared += Load(std::string("Data/") + f).triangles;
    // Every file under Data/mech counts towards the shared total, the low_detail ones included.
    for (const std::string& f : ListFiles("Data/mech"))
        shared += Load(f).triangles;
    for (const char* s : suffix) {
        const int small = Load(std::string("Data/terrain maps/ground_small") + s + ".gm3").triangles;
        const int large = Load(std::string("Data/terrain maps/ground_large") + s + ".gm3").triangles;
        EXPECT_LE(small, 40000);
        // For each season, the shared models plus both grounds must fit in 150000 triangles, and
        // the small ground alone must fit in 40000.
        EXPECT_LE(shared + small + large, 150000) << s;
    }
}

TEST(DemoModels, GroundsShareTheirHeightsAndMeetAtTheBorder)
{
    // Every vertex of the small ground lies on the collision ground, and the
    // large ground's vertices on the small ground's border line up with it.
    const SModel small = Load("Data/terrain maps/ground_small_green.gm3");
    const SModel large = Load("Data/terrain maps/ground_large_green.gm3");
    ASSERT_FALSE(small.groups.empty());
    ASSERT_FALSE(large.groups.empty());
    // Samples every seventh polygon. ASSERT ends the test at the first sampled vertex that lies
    // off the collision ground, or more than 0.05 away from it.
    for (const CGm3Group& g : small.groups)
        for (int i = 0; i < g.GetPolyCount(); i += 7)
            for (const CVec3& p : g.GetPoly(i).m_vPositions) {
                float z = 0;
                ASSERT_TRUE(Ground().HeightAt(p.x, p.y, z));
                ASSERT_NEAR(z, p.z, 0.05f);
            }
    int border = 0;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const CGm3Group& g : large.groups)
        for (int i = 0; i < g.GetPolyCount(); ++i)
            for (const CVec3& p : g.GetPoly(i).m_vPositions) {
                // The bounds are taken over every vertex of the large ground, border or not.
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
                // A border vertex lies within 0.5 of x = -9000 or x = 9000 and strictly between y
                // = -23863 and y = 12430. Only these vertices are checked against the collision
                // ground.
                const bool onBorder = (std::fabs(p.x + 9000) < 0.5f || std::fabs(p.x - 9000) < 0.5f) &&
                                      p.y > -23863.0f && p.y < 12430.0f;
                if (!onBorder)
                    continue;
                ++border;
                float z = 0;
                ASSERT_TRUE(Ground().HeightAt(p.x, p.y, z));
                ASSERT_NEAR(z, p.z, 0.05f);
            }
    // Requiring more than 100 border vertices keeps the check from passing because it met none.
    EXPECT_GT(border, 100);
    // Past the fog's end beyond the colour-map span on every side.
    EXPECT_LT(minX, -9000.0f - 35000.0f);
    EXPECT_GT(maxX, 9000.0f + 35000.0f);
    EXPECT_LT(minY, -23863.0f - 35000.0f);
    EXPECT_GT(maxY, 12430.0f + 35000.0f);
}

TEST(DemoModels, RiverBedLiesUnderTheWaterAndTheChurchGroundIsLevel)
{
    float z = 0;
    int wet = 0;
    // x runs from -6000 to 9000 in steps of 250, which is 61 columns. The expected 61 therefore
    // means every column holds a point deeper than -42.
    for (float x = -6000; x <= 9000; x += 250) {
        // A column where HeightAt finds no ground keeps 1e9 and counts as dry.
        float lowest = 1e9f;
        // Each column scans y from -600 to 0 in steps of 10 and keeps only the lowest ground it
        // finds.
        for (float y = -600; y <= 0; y += 10)
            if (Ground().HeightAt(x, y, z))
                lowest = std::min(lowest, z);
        wet += lowest < -42.0f;
    }
    EXPECT_EQ(wet, 61);
    // (-4, -1946) is the same point the church must come near below; the ground there must lie
    // between -30 and 60.
    ASSERT_TRUE(Ground().HeightAt(-4, -1946, z));
    EXPECT_LT(z, 60.0f);
    EXPECT_GT(z, -30.0f);
}

TEST(DemoModels, ChurchReachesItsTestPointAndMachineHeadCarriesItsLamp)
{
    const SModel church = Load("Data/church/church.gm3");
    float top = -1e9f, nearest = 1e9f;
    for (const CGm3Group& g : church.groups)
        for (int i = 0; i < g.GetPolyCount(); ++i)
            for (const CVec3& p : g.GetPoly(i).m_vPositions) {
                top = std::max(top, p.z);
                // Horizontal distance from each church vertex to (-4, -1946), ignoring height.
                nearest = std::min(nearest, std::hypot(p.x + 4.0f, p.y + 1946.0f));
            }
    EXPECT_GT(top, 400.0f);
    EXPECT_LT(nearest, 300.0f);
    const SModel head = Load("Data/mech/head.gm3");
    float lamp = 1e9f;
    for (const CGm3Group& g : head.groups)
        for (int i = 0; i < g.GetPolyCount(); ++i)
            for (const CVec3& p : g.GetPoly(i).m_vPositions)
                lamp = std::min(lamp, std::hypot(p.x - 1.117f, p.y + 26.557f, p.z - 6.731f));
    EXPECT_LT(lamp, 3.0f);
    for (const char* part : {"head", "table", "left_thigh", "right_thigh", "right_leg", "foot", "knuckle", "toe"}) {
        const int full = Load(std::string("Data/mech/") + part + ".gm3").triangles;
        // Low-detail parts sit in low_detail with a _low suffix, so foot becomes
        // Data/mech/low_detail/foot_low.gm3.
        const int low = Load(std::string("Data/mech/low_detail/") + part + "_low.gm3").triangles;
        EXPECT_LT(low, full) << part;
        // Loads the full part a second time only to read its texture list, which must be empty.
        EXPECT_TRUE(Load(std::string("Data/mech/") + part + ".gm3").textures.empty()) << part;
    }
}

TEST(DemoModels, SkyIsOneUnlitBufferLayerAndTheMaskHasItsHole)
{
    const SModel sky = Load("Data/skies/sky.gm3");
    // The ASSERTs come first so that the index 0 and the single group used below are in range.
    ASSERT_EQ(sky.textures.size(), 1u);
    EXPECT_EQ(sky.textures[0].m_strFile.substr(sky.textures[0].m_strFile.find_last_of("/\\") + 1), "Buffer");
    ASSERT_EQ(sky.groups.size(), 1u);
    CGm3Group skyGroup = sky.groups[0];
    EXPECT_FALSE(skyGroup.GetProperties().m_bLit);
    const SModel mask = Load("Data/spotlight/spotlight.gm3");
    float extent = 0, hole = 1e9f;
    for (const CGm3Group& g : mask.groups)
        for (int i = 0; i < g.GetPolyCount(); ++i)
            for (const CVec3& p : g.GetPoly(i).m_vPositions) {
                // Every mask vertex must lie in the z = 0 plane, within 1e-4.
                EXPECT_NEAR(p.z, 0.0f, 1e-4f);
                // Extent is the largest |x| or |y| over all vertices, a square half-width that
                // must come to 52.
                extent = std::max(extent, std::max(std::fabs(p.x), std::fabs(p.y)));
                // Hole is the closest any vertex comes to the origin; a value above 20 means no
                // vertex lies within a radius of 20.
                hole = std::min(hole, std::hypot(p.x, p.y));
            }
    EXPECT_NEAR(extent, 52.0f, 0.01f);
    EXPECT_GT(hole, 20.0f);
}
