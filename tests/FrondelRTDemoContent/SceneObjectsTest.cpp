// The demonstration's scene objects without a context: the camera manager's
// five cameras, the statistics overlay's triangle counts, the underbrush
// field's brushes and cells, the music player, and the statistics counter's
// refusal of an unknown mode.
#include "BrushCell.h"
#include "BrushField.h"
#include "CameraManager.h"
#include "DriveCamera.h"
#include "ExamineCamera.h"
#include "FlyCamera.h"
#include "MusicPlayer.h"
#include "RKStatistics.h"
#include "StatsOverlay.h"
#include "WalkCamera.h"

#include "TestTempDir.h"

#include <QorGlobals_v3.0.h>
#include <QorImage.h>
#include <QorMciWnd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Both corners are folded in with ^=; the corners used below span 400 in x and 400 in y, so the
// expected size of 400 holds for either extent.
CRegion Region(const CVec& min, const CVec& max)
{
    CRegion region;
    region ^= min;
    region ^= max;
    return region;
}

TEST(CameraManagerTest, FiveCamerasShareTheGroundAndTheWalkerLeads)
{
    CCameraManager manager;
    // The expected dynamic type for each index; indices 0 and 2 are both examine cameras, and only
    // m_bFollower below tells them apart.
    const std::type_info* kinds[5] = {&typeid(CExamineCamera), &typeid(CFlyCamera), &typeid(CExamineCamera),
                                      &typeid(CDriveCamera), &typeid(CWalkCamera)};
    for (int i = 0; i < CCameraManager::kCameras; ++i) {
        ASSERT_NE(nullptr, manager.m_apCameras[i]);
        EXPECT_EQ(*kinds[i], typeid(*manager.m_apCameras[i])) << i;
        // Every camera points at the manager's single ground vector, so one AddGroundTriangle call
        // below reaches all five.
        EXPECT_EQ(&manager.m_vGround, manager.m_apCameras[i]->m_pGround) << i;
    }
    EXPECT_FALSE(static_cast<CExamineCamera*>(manager.m_apCameras[0])->m_bFollower);
    EXPECT_TRUE(static_cast<CExamineCamera*>(manager.m_apCameras[2])->m_bFollower);
    EXPECT_EQ(manager.m_apCameras[4], manager.m_pCurrent);
    EXPECT_EQ(4, manager.m_nCurrent);

    // The triangle lies flat at z = 5 and contains (0, 0), the point the walker is asked about;
    // the expected 105 means an eye height of 100.
    manager.AddGroundTriangle(CVec(-10, -10, 5), CVec(10, -10, 5), CVec(0, 10, 5));
    ASSERT_EQ(1u, manager.m_vGround.size());
    // The walker stands on it: ground height 5 plus the eye height.
    EXPECT_FLOAT_EQ(105.0f, static_cast<CWalkCamera*>(manager.m_pCurrent)->GroundHeight(0.0f, 0.0f));
}

// Each setter or toggle on the manager is checked on all five cameras, not just the current one.
TEST(CameraManagerTest, SettingsReachEveryCamera)
{
    CCameraManager manager;
    manager.SetFrameTime(0.25);
    manager.SetInvertY(true);
    // One toggle leaves follow-ground off and a second turns it on again, so it starts on;
    // ToggleInvertY likewise flips the true set by SetInvertY back to false.
    manager.ToggleFollowGround();
    for (CCamera* camera : manager.m_apCameras) {
        EXPECT_EQ(0.25, camera->m_dFrameTime);
        EXPECT_TRUE(camera->m_bInvertY);
        EXPECT_FALSE(camera->m_bFollowGround);
    }
    manager.ToggleInvertY();
    manager.ToggleFollowGround();
    for (CCamera* camera : manager.m_apCameras) {
        EXPECT_FALSE(camera->m_bInvertY);
        EXPECT_TRUE(camera->m_bFollowGround);
    }
}

// SetSceneRegion gives cameras 0, 1, 3 and 4 the region's size of 400, and places cameras 1, 3 and
// 4 at y = -800; camera 2, the follower, stays at its default size of 1.0.
TEST(CameraManagerTest, SceneRegionResetsAllButTheFollower)
{
    CCameraManager manager;
    manager.SetSceneRegion(Region(CVec(-100, -200, 0), CVec(300, 200, 50)));
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(400.0, manager.m_apCameras[i]->m_dSize) << i;
        EXPECT_FLOAT_EQ(-800.0f, manager.m_apCameras[i]->GetPosition().y) << i;
    }
    EXPECT_EQ(400.0, manager.m_apCameras[0]->m_dSize);
    // The follower keeps its own pose.
    EXPECT_EQ(1.0, manager.m_apCameras[2]->m_dSize);
    // After StopAll, examine camera 0 is left in mode None.
    manager.StopAll();
    EXPECT_EQ(CExamineCamera::None, static_cast<CExamineCamera*>(manager.m_apCameras[0])->m_nMode);
}

TEST(CameraManagerTest, MouseGoesToTheCurrentCamera)
{
    CCameraManager manager;
    CMouseState press;
    CPoint point(40, 30);
    press.SetCoords(point);
    press.SetButtonDown(CMouseState::LEFT, true);
    // The walker wants its per-frame update from the press on.
    EXPECT_TRUE(manager.MouseDown(press));
    // Only the current camera, the walker at index 4, records the press at x = 40; camera 0 keeps
    // 0.
    EXPECT_EQ(40, manager.m_pCurrent->m_nLastX);
    EXPECT_EQ(0, manager.m_apCameras[0]->m_nLastX);
    // Releasing the button returns false, unlike the press.
    EXPECT_FALSE(manager.MouseUp(press));
}

// One culled object of a chosen kind and state for the counts.
class CCountedObject : public CCulledObject {
public:
    // Writes the base class's state and triangle fields directly, so each test object has a fixed
    // kind, state, drawn count and total count.
    CCountedObject(int type, int state, int drawn, int total) : CCulledObject("counted"), m_nType(type)
    {
        m_nState = state;
        m_nDrawnTriangles = drawn;
        m_nTriangleCount = total;
        // Cleared here because ResetCounters sets the flag on every live object, as the first
        // check below shows.
        m_bStatisticsExcluded = false;
    }
    int TypeId() const override { return m_nType; }
    int m_nType;
};

// The overlay reaches live culled objects without being handed them, and the inner block destroys
// stale before the later count. That count covers the five objects below: drawn 300 + 100 = 400,
// trees 300 (kind 2 drawn), frustum 40 (whole count, not the drawn 5), occluded 7, total 447.
TEST(StatsOverlayTest, TrianglesCountByStateAndKind)
{
    CStatsOverlay overlay;
    {
        // A frame's reset leaves every object out until it is tested again.
        CCountedObject stale(2, CCulledObject::Drawn, 10, 10);
        overlay.ResetCounters();
        EXPECT_TRUE(stale.m_bStatisticsExcluded);
        EXPECT_EQ(0, stale.m_nDrawnTriangles);
        overlay.CountTriangles();
        // Right after the reset the only object is excluded, so nothing is counted.
        EXPECT_EQ(0, overlay.m_nTotalTriangles);
    }
    // Drawn objects add their drawn triangles (trees also to the tree count),
    // culled ones their whole count.
    std::vector<std::unique_ptr<CCountedObject>> objects;
    objects.emplace_back(new CCountedObject(2, CCulledObject::Drawn, 300, 999));
    objects.emplace_back(new CCountedObject(1, CCulledObject::Drawn, 100, 999));
    objects.emplace_back(new CCountedObject(2, CCulledObject::OutsideFrustum, 5, 40));
    objects.emplace_back(new CCountedObject(0, CCulledObject::Occluded, 5, 7));
    objects.emplace_back(new CCountedObject(2, CCulledObject::Drawn, 50, 50));
    // Although it is Drawn, this kind-2 object adds nothing to any count once excluded.
    objects.back()->m_bStatisticsExcluded = true;
    overlay.CountTriangles();
    EXPECT_EQ(400, overlay.m_nDrawnTriangles);
    EXPECT_EQ(300, overlay.m_nTreeTriangles);
    EXPECT_EQ(40, overlay.m_nFrustumTriangles);
    EXPECT_EQ(7, overlay.m_nOccludedTriangles);
    EXPECT_EQ(447, overlay.m_nTotalTriangles);
}

TEST(RKStatisticsTest, UnknownModeThrowsItsMessage)
{
    CRKStatistics statistics;
    // Each of these modes must throw a QorSystemError with the same message; the ADD_FAILURE is
    // reached only if Draw returns.
    for (int mode : {3, 5, -1}) {
        try {
            statistics.Draw(mode);
            ADD_FAILURE() << "mode " << mode << " drew";
        } catch (const QorSystemError& error) {
            EXPECT_STREQ("CRKStatistics::Draw - unknown case in switch. []", error.what());
        }
    }
}

class BrushFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Types() belongs to the class, not to a field, so it is emptied before and after each
        // test to keep its brush types from leaking between tests.
        CBrushField::Types().clear();
        // A 2 x 2 colour map: red at the first pixel (u 0, v 0), others grey.
        unsigned char* pixels = new unsigned char[12];
        // 12 bytes are 2 x 2 pixels with 3 channels; only the first pixel is red.
        const unsigned char colours[12] = {255, 0, 0, 90, 90, 90, 90, 90, 90, 90, 90, 90};
        for (int i = 0; i < 12; ++i)
            pixels[i] = colours[i];
        CQorImage map(2, 2, 3, pixels);
        m_sMap = m_Dir / "map.ppm";
        map.SaveFile(m_sMap);
    }
    void TearDown() override { CBrushField::Types().clear(); }

    CTestTempDir m_Dir;
    std::string m_sMap;
};

TEST_F(BrushFieldTest, BrushesTakeKindsInTurnAndColoursFromTheMap)
{
    CBrushField field;
    field.LoadColourMap(m_sMap);
    field.BuildBrushTypes();
    // BuildBrushTypes creates 8 kinds.
    ASSERT_EQ(8u, CBrushField::Types().size());
    // Every brush stands 12 units up; the kinds follow the file order.
    for (int i = 0; i < 9; ++i)
        field.AddBrush(-9000.0f, -23863.342f, 100.0f);
    // AddBrush hands out kinds in turn: brushes 0 to 7 take kinds 0 to 7, and brush 8 wraps back
    // to kind 0.
    ASSERT_EQ(9u, field.m_vPending.size());
    EXPECT_EQ(0, field.m_vPending[0].m_nType);
    EXPECT_EQ(7, field.m_vPending[7].m_nType);
    EXPECT_EQ(0, field.m_vPending[8].m_nType);
    // The brush's z of 100 is raised by 12 to 112.
    EXPECT_FLOAT_EQ(112.0f, field.m_vPending[0].m_fZ);
    // The map's corner u = 0, v = 0.
    const SBrush& brush = field.m_vPending[0];
    // The float channels are the map's bytes divided by 255: 255 gives 1.0 and 0 gives 0.0.
    EXPECT_FLOAT_EQ(1.0f, brush.m_fR);
    EXPECT_FLOAT_EQ(0.0f, brush.m_fG);
    // The packed form keeps the raw bytes, with an alpha of 255.
    const uint8_t packed[4] = {255, 0, 0, 255};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(packed[k], brush.m_Packed[k]) << k;
}

TEST_F(BrushFieldTest, MissingMapLeavesBrushesWhite)
{
    CBrushField field;
    testing::internal::CaptureStderr();
    // LoadColourMap reports the missing file by name on stderr and carries on; without a map,
    // brushes take white.
    field.LoadColourMap(m_Dir / "none.jpg");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("none.jpg"));
    field.BuildBrushTypes();
    field.AddBrush(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(1.0f, field.m_vPending[0].m_fR);
    EXPECT_FLOAT_EQ(1.0f, field.m_vPending[0].m_fB);
}

TEST_F(BrushFieldTest, CellsSplitTheBrushesAndMeasureTheCamera)
{
    CBrushField field;
    field.BuildBrushTypes();
    // Corners of a 2000 x 1000 field and one brush in the middle.
    const float places[5][2] = {{0, 0}, {2000, 0}, {0, 1000}, {2000, 1000}, {1000, 500}};
    for (const auto& p : places)
        field.AddBrush(p[0], p[1], 0.0f);
    field.BuildCells();
    // BuildCells lays a 20 x 20 grid of 400 cells over the brushes and empties the pending list.
    // The index is 20 times the x step plus the y step: (2000, 0) goes to 19 * 20 = 380, (0, 1000)
    // to 19, and (1000, 500) to 210.
    ASSERT_EQ(400u, field.m_vCells.size());
    EXPECT_TRUE(field.m_vPending.empty());
    const int expected[5] = {0, 19 * 20, 19, 19 * 20 + 19, 10 * 20 + 10};
    for (int k = 0; k < 5; ++k) {
        const CBrushCell& cell = *field.m_vCells[static_cast<size_t>(expected[k])];
        ASSERT_EQ(1u, cell.m_vBrushes.size()) << k;
        // One brush makes two triangles.
        EXPECT_EQ(2, cell.m_nTriangleCount);
        // The cell's box holds the brush's whole quad.
        EXPECT_LE(cell.m_fMin[0], places[k][0] - 116.25f);
        EXPECT_GE(cell.m_fMax[0], places[k][0] + 116.25f);
        EXPECT_GE(cell.m_fMax[2], 12.0f + 82.5f);
    }
    size_t brushes = 0;
    for (const CBrushCell* cell : field.m_vCells)
        brushes += cell->m_vBrushes.size();
    EXPECT_EQ(5u, brushes);

    field.SetCullingEnabled(false);
    // SetCullingEnabled passes the flag down to every cell.
    EXPECT_FALSE(field.m_vCells[0]->m_bCullingEnabled);
    // The camera's z matches cell 0's centre height, so height adds nothing to the measured
    // distance.
    SetBrushCameraPosition(places[0][0], places[0][1] + 3000.0f, field.m_vCells[0]->m_fCentre[2]);
    field.UpdateDistances();
    // The scene's fast square root of the squared distance.
    EXPECT_FLOAT_EQ(QorFastSqrt(3000.0f * 3000.0f), field.m_vCells[0]->m_fDistance);
    // The fast square root stays within 7 percent of the exact 3000.
    EXPECT_NEAR(3000.0f, field.m_vCells[0]->m_fDistance, 3000.0f * 0.07f);
}

class MusicPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dummy SDL audio driver lets playback run without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz).
        std::string frame(417, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        std::string bytes;
        for (int i = 0; i < 100; ++i)
            bytes += frame;
        m_sSpring = m_Dir.Write("cam2_spring.mp3", bytes);
        m_sNight = m_Dir.Write("cam2_night.mp3", bytes);
    }
    // Every test must close every MCI window it opened.
    void TearDown() override { EXPECT_EQ(0, QorMciWndCount()); }

    CTestTempDir m_Dir;
    std::string m_sSpring;
    std::string m_sNight;
};

TEST_F(MusicPlayerTest, OpensPlaysAndStopsOnePieceAtATime)
{
    CMusicPlayer player;
    ASSERT_TRUE(player.Open(m_sSpring, nullptr));
    EXPECT_EQ(0, player.Play());
    EXPECT_TRUE(QorMciWndIsPlaying(player.m_hMciWindow));
    // A second piece replaces the first rather than playing over it.
    ASSERT_TRUE(player.Open(m_sNight, nullptr));
    EXPECT_EQ(1, QorMciWndCount());
    EXPECT_EQ(m_sNight, player.m_sFile);
    // Stop closes the window and clears the handle.
    player.Stop();
    EXPECT_EQ(nullptr, player.m_hMciWindow);
    EXPECT_EQ(0, QorMciWndCount());
}

TEST_F(MusicPlayerTest, AMissingPieceLeavesTheDemonstrationSilent)
{
    CMusicPlayer player;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.Open(m_Dir / "free_nav.mp3", nullptr));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, error.find("free_nav.mp3"));
    // The missing file gives exactly one error line, which names it; Play then returns 0 and Stop
    // does nothing harmful.
    EXPECT_EQ(1, std::count(error.begin(), error.end(), '\n'));
    EXPECT_EQ(0, player.Play());
    player.Stop();
    EXPECT_EQ(0, QorMciWndCount());
}

} // namespace
