// The runtime object without graphics: loading and its error reports, the
// marker switch, queries, wind, time, camera, level of detail and lighting
// set-up. Reports go to the error stream, which the tests capture.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "FdlWriter.h"
#include "FrondelRT.h"
#include "FrondelRTData.h"
#include "QorTransparent.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "ReaderFixtures.h"
#include "TestTempDir.h"

namespace {

// A small tree: a trunk and one branch level, one leaf texture.
const char kSmallTree[] = R"(
begin_file
header "__QorFdl_02_"
general
  branchTextureName "bark.png"
  seed 31
  size 20
  branches 2
    level sides 4 segments 2 childStart 0.5 childEnd 1 childDensity 6 end_level
    level sides 3 segments 1 end_level
  end_branches
end_general
leaf
  textures 0 2
    texture 0 fileName "leafA.png" end_texture
    texture 0 fileName "leafB.png" isTipTexture 1 end_texture
  end_textures 0
end_leaf
wind swayResponse 0.25 0.75 0 end_wind
end_file
)";

// Turns the text description into file bytes with CFdlWriter, writes them under the temporary
// folder and returns the written file's path.
std::string WriteTree(const CTestTempDir& dir, const std::string& name, const std::string& description)
{
    const std::vector<uint8_t> bytes = CFdlWriter::FromDescription(description);
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

// Reaches the tree's data through the runtime's data block, so tests can check what loading and
// the setters stored.
SQorTreeData& TreeData(CFrondelRT& rt)
{
    return rt.GetData()->tree->Data();
}

// Every report on the error stream is a fixed header line, the message and a newline.
std::string Report(const std::string& text)
{
    return "ERROR -------\n" + text + "\n";
}

// Marker check and the wind settings are static, shared by every CFrondelRT, so TearDown sets them
// to 1, 1, 0.2 and +x after each test to keep one test's changes out of the next.
class FrondelRTApi : public ::testing::Test {
protected:
    void TearDown() override
    {
        CFrondelRT::SetMarkerCheck(1);
        CFrondelRT::SetWindMode(1);
        CFrondelRT::SetWindStrength(0.2f);
        CFrondelRT::SetWindDirection(1.0f, 0.0f, 0.0f);
    }
    CTestTempDir m_dir;
};

TEST_F(FrondelRTApi, LoadFailuresReportAndReturnFalse)
{
    const std::string missing = m_dir / "missing.fdl";
    const std::string empty = m_dir.Write("empty.fdl", "");
    const std::string badHeader =
        WriteTree(m_dir, "bad.fdl", "begin_file header \"__QorFdl_02\" general seed 1 end_general end_file");
    const std::string noEnd =
        WriteTree(m_dir, "noend.fdl", "begin_file header \"__QorFdl_02_\" general seed 1 end_general");

    struct SCase {
        const char* path;
        std::string report;
    };
    // Cases: a null name; a missing file, with ENOENT's text; an empty file, whose seek fails with
    // the text for errno 0; a header lacking its final underscore; and a file without end_file.
    const SCase cases[] = {
        {nullptr, Report("CFrondelRT::LoadTree - filename was null pointer")},
        {missing.c_str(), Report("CFrondelRT::LoadTree - failed to load file '" + missing + "' [" +
                                 std::strerror(ENOENT) + "]")},
        {empty.c_str(), Report("CFrondelRT::LoadTree - file seek failed on '" + empty + "' [" +
                               std::strerror(0) + "]")},
        {badHeader.c_str(), Report("CFrondelRT::LoadTree - general load failure for '" + badHeader +
                                   "' [not a valid Frondel v1.0 file []]")},
        {noEnd.c_str(), Report("CFrondelRT::LoadTree - general load failure for '" + noEnd +
                               "' [malformed Frondel v1.0 file []]")},
    };
    for (const SCase& c : cases) {
        CFrondelRT rt;
        // Capturing per case compares each case's whole report by itself.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(rt.LoadTree(c.path, 5));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report) << (c.path ? c.path : "null");
    }
}

TEST_F(FrondelRTApi, LoadRefusesAFolderAndAHugeFile)
{
    const std::string huge = m_dir.Write("huge.fdl", "x");
    // 65 * 1024 * 1024 = 68157440, the byte count the report must quote.
    ASSERT_EQ(truncate(huge.c_str(), 65LL * 1024 * 1024), 0); // sparse: no real bytes
    struct SCase {
        std::string path;
        std::string report;
    };
    // A folder fails to open with EISDIR's text; the large file is refused by its size alone, with
    // no format report.
    const SCase cases[] = {
        {m_dir.Path(), Report("CFrondelRT::LoadTree - failed to load file '" + m_dir.Path() + "' [" +
                              std::strerror(EISDIR) + "]")},
        {huge, Report("CFrondelRT::LoadTree - file '" + huge + "' is too large [68157440 bytes]")},
    };
    for (const SCase& c : cases) {
        CFrondelRT rt;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(rt.LoadTree(c.path.c_str(), -1)) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    }
}

// Seed -1 keeps the file's seed 31 and size 20, and a fresh runtime's time is 0; seed 7 replaces
// the seed, and OverrideTreeSize, called before LoadTree, replaces size and variance in what is
// loaded.
TEST_F(FrondelRTApi, SeedSizeOverrideAndMarkerCheck)
{
    const std::string path = WriteTree(m_dir, "Small.fdl", kSmallTree);
    {
        CFrondelRT rt;
        ASSERT_TRUE(rt.LoadTree(path.c_str(), -1));
        EXPECT_EQ(TreeData(rt).general.seed, 31);
        EXPECT_EQ(TreeData(rt).general.size, 20.0f);
        EXPECT_EQ(rt.GetTime(), 0.0f);
    }
    {
        CFrondelRT rt;
        rt.OverrideTreeSize(12.5f, 0.0f);
        ASSERT_TRUE(rt.LoadTree(path.c_str(), 7));
        EXPECT_EQ(TreeData(rt).general.seed, 7);
        EXPECT_EQ(TreeData(rt).general.size, 12.5f);
        EXPECT_EQ(TreeData(rt).general.sizeVariance, 0.0f);
    }
    // Paths go through the resolver: another case of the name finds the file.
    {
        CFrondelRT rt;
        EXPECT_TRUE(rt.LoadTree((m_dir / "SMALL.FDL").c_str(), -1));
    }

    // A file without begin_file fails while marker checking is on; SetMarkerCheck(0) is static, so
    // the object made after it loads the same file, and TearDown turns the check back on.
    const std::string bare = WriteTree(m_dir, "bare.fdl", "general seed 3 end_general end_file");
    CFrondelRT strict;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(strict.LoadTree(bare.c_str(), -1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[missing begin_file token []]"), std::string::npos);
    CFrondelRT::SetMarkerCheck(0);
    CFrondelRT lenient;
    EXPECT_TRUE(lenient.LoadTree(bare.c_str(), -1));
    EXPECT_EQ(TreeData(lenient).general.seed, 3);
}

TEST_F(FrondelRTApi, Queries)
{
    const std::string path = WriteTree(m_dir, "small.fdl", kSmallTree);
    CFrondelRT rt;
    ASSERT_TRUE(rt.LoadTree(path.c_str(), -1));
    ASSERT_NE(rt.QueryBranchTextureFilename(), nullptr);
    EXPECT_STREQ(rt.QueryBranchTextureFilename(), "bark.png");
    EXPECT_EQ(rt.QueryLeafTextureCount(), 2);
    EXPECT_STREQ(rt.QueryLeafTextureFilenames(0), "leafA.png");
    EXPECT_STREQ(rt.QueryLeafTextureFilenames(1), "leafB.png");
    // Index -1 and index 2, one past the last of the two textures, both return null and report;
    // rfind from position 0 tests only that the report starts with the prefix.
    for (int index : {-1, 2}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(rt.QueryLeafTextureFilenames(index), nullptr);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(report.rfind("ERROR -------\nCFrondelRT::QueryLeafTextureFilenames - failed [", 0), 0u)
            << report;
    }

    float box[6];
    // The outputs are compared with the tree's bounds: slots 0 and 3 with minimum and maximum x,
    // slots 2 and 5 with minimum and maximum z.
    rt.GetOrthoBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5]);
    const CRegion bounds = TreeData(rt).bounds;
    EXPECT_EQ(box[0], bounds.m_vMin.x);
    EXPECT_EQ(box[2], bounds.m_vMin.z);
    EXPECT_EQ(box[3], bounds.m_vMax.x);
    EXPECT_EQ(box[5], bounds.m_vMax.z);
    EXPECT_LE(box[2], box[5]);

    int branches = -1, leaves = -1;
    // Loading alone leaves both triangle counts at zero in this test.
    rt.GetTriangleCounts(branches, leaves);
    EXPECT_EQ(branches, 0);
    EXPECT_EQ(leaves, 0);
}

// Across modes 0 to 4, modes 1 and 3 turn wind on and 0, 2 and 4 off; after AdvanceWind the tree
// holds the direction (0, 2, 0) at unit length and the strength unchanged.
TEST_F(FrondelRTApi, WindModesAndStep)
{
    CFrondelRT rt;
    CFrondelRT::SetWindDirection(0.0f, 2.0f, 0.0f);
    CFrondelRT::SetWindStrength(0.5f);
    struct SCase { int mode; bool on; };
    for (const SCase& c : {SCase{0, false}, SCase{1, true}, SCase{2, false}, SCase{3, true}, SCase{4, false}}) {
        CFrondelRT::SetWindMode(c.mode);
        rt.AdvanceWind();
        EXPECT_EQ(TreeData(rt).wind.windEnabled, c.on) << c.mode;
    }
    const SWindParams& wind = TreeData(rt).wind;
    EXPECT_EQ(wind.direction.y, 1.0f);
    EXPECT_EQ(wind.strength, 0.5f);
    EXPECT_FLOAT_EQ(wind.swayTerms.x, 0.75f);
    EXPECT_FLOAT_EQ(wind.rockTerms.y, 45.0f);

    rt.SetTime(2.5f);
    EXPECT_EQ(rt.GetTime(), 2.5f);
}

TEST_F(FrondelRTApi, WindMatricesAreCopied)
{
    // Element i's entry k holds i * 9 + k, so the last entry of the fourth matrix is 3 * 9 + 8 =
    // 35.
    std::vector<SWindMatrix> matrices(4);
    for (size_t i = 0; i < matrices.size(); ++i)
        for (int k = 0; k < 9; ++k)
            matrices[i].m[k] = static_cast<float>(i * 9 + static_cast<size_t>(k));
    CFrondelRT::SetWindMatrices(matrices);
    // Changing the caller's vector after the call leaves the stored table at 0, showing
    // SetWindMatrices keeps its own copy.
    matrices[0].m[0] = -1.0f;
    ASSERT_EQ(CFrondelRT::GetWindMatrices().size(), 4u);
    EXPECT_EQ(CFrondelRT::GetWindMatrices()[0].m[0], 0.0f);
    EXPECT_EQ(CFrondelRT::GetWindMatrices()[3].m[8], 35.0f);
    // Handing the runtime its own table changes nothing.
    CFrondelRT::SetWindMatrices(CFrondelRT::GetWindMatrices());
    EXPECT_EQ(CFrondelRT::GetWindMatrices().size(), 4u);
    EXPECT_EQ(CFrondelRT::GetWindMatrices()[3].m[8], 35.0f);
}

TEST_F(FrondelRTApi, CameraAndLevelOfDetail)
{
    // Camera at (1, 2, 2) looking along -z; the same values come back from CFrondelRT and from
    // CQorTransparent.
    CFrondelRT::SetCameraPos(1.0f, 2.0f, 2.0f, 0.0f, 0.0f, -1.0f);
    float position[3], direction[3];
    CFrondelRT::GetCameraPos(position);
    EXPECT_EQ(position[1], 2.0f);
    CQorTransparent::GetCameraPosition(position);
    CQorTransparent::GetCameraDirection(direction);
    EXPECT_EQ(position[2], 2.0f);
    EXPECT_EQ(direction[2], -1.0f);

    CFrondelRT rt;
    rt.SetTreePos(1.0f, 2.0f, 0.0f);
    // The tree at (1, 2, 0) puts the camera 2 above it, inside the limits 0 to 4.
    rt.SetLodLimits(0.0f, 4.0f);
    EXPECT_EQ(TreeData(rt).general.lodNearDistance, 0.0f);
    EXPECT_EQ(TreeData(rt).general.lodFarDistance, 4.0f);
    rt.SetLodMethod(1);
    EXPECT_TRUE(TreeData(rt).general.lodEnabled);
    EXPECT_EQ(rt.GetData()->lodMethod, 1);
    // Camera 2 above the tree (a power of four squared, where the fast square
    // root is exact): fraction 1 - 2/4.
    rt.ComputeLod();
    EXPECT_EQ(rt.GetData()->tree->GetLodFraction(), 0.5f);
    EXPECT_EQ(rt.GetData()->tree->GetLodLevel(), 2);
    // With level of detail off, SetLodLevel(0.3f) leaves the level at 2 from the last ComputeLod.
    rt.SetLodMethod(0);
    EXPECT_FALSE(TreeData(rt).general.lodEnabled);
    rt.SetLodLevel(0.3f);
    EXPECT_EQ(rt.GetData()->tree->GetLodLevel(), 2);
    // The camera is static state, so it is reset before the next test.
    CQorTransparent::ResetCamera();
}

// A fresh runtime has branch lighting 1, leaf lighting 0, alpha test 0.35, leaf transition 0 and
// ten branch levels; each setter writes straight into the data block, branch wind level into the
// tree's data.
TEST_F(FrondelRTApi, StoredSettingsAndDefaults)
{
    CFrondelRT rt;
    SFrondelRTData& d = *rt.GetData();
    EXPECT_EQ(d.branchLightingMethod, 1);
    EXPECT_EQ(d.leafLightingMethod, 0);
    EXPECT_EQ(d.alphaTestValue, 0.35f);
    EXPECT_EQ(d.leafLodTransition, 0);
    EXPECT_EQ(d.branchLodCount, 10);
    rt.SetBranchLightingMethod(0);
    rt.SetLeafLightingMethod(1);
    rt.SetAlphaTestValue(0.27f);
    rt.SetLeafLodTransition(1);
    rt.SetBranchWindLevel(0);
    EXPECT_EQ(d.branchLightingMethod, 0);
    EXPECT_EQ(d.leafLightingMethod, 1);
    EXPECT_EQ(d.alphaTestValue, 0.27f);
    EXPECT_EQ(d.leafLodTransition, 1);
    EXPECT_EQ(TreeData(rt).branchWindLevel, 0);
}

TEST_F(FrondelRTApi, ManualLightingBakesEnabledLights)
{
    const std::string path = WriteTree(m_dir, "small.fdl", kSmallTree);
    CFrondelRT rt;
    ASSERT_TRUE(rt.LoadTree(path.c_str(), -1));
    float* vertices = nullptr;
    int floatCount = 0;
    // The test later reads the colours through this pointer, so it expects lighting to write into
    // the buffer the tree handed out, nine floats per vertex.
    rt.GetData()->tree->GetBranchVertices(vertices, floatCount);
    ASSERT_GT(floatCount, 0);

    SMaterialParams material{};
    for (float& a : material.ambient)
        a = 0.4f;
    // Material ambient 0.4 times light 9's ambient 1.0 gives the 0.4 each colour float must hold.
    rt.SetBranchMaterial(material);
    // Slot 9: ambient only, no attenuation; out-of-range slots are ignored.
    SLightParams light{};
    for (float& a : light.ambient)
        a = 1.0f;
    light.attenuationSwitch = 1.0f;
    CFrondelRT::SetLight(9, light);
    CFrondelRT::SetLight(16, light);
    CFrondelRT::SetLight(-1, light);
    CFrondelRT::EnableLight(9);
    CFrondelRT::EnableLight(99);
    EXPECT_TRUE(CFrondelRT::IsLightEnabled(9));
    EXPECT_FALSE(CFrondelRT::IsLightEnabled(10));

    rt.ComputeManualLighting();
    // s and t, then the three floats that held the normal and now the colour.
    for (int v = 0; v + 9 <= floatCount; v += 9)
        for (int k = 2; k < 5; ++k)
            EXPECT_NEAR(vertices[v + k], 0.4f, 1e-6f) << v;
    EXPECT_EQ(rt.GetData()->branchVertices, nullptr);
}

} // namespace
