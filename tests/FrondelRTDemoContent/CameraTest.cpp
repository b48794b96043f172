// Interactive cameras: scene region and reset, the mouse bookkeeping, each
// kind's modes, walking on the collision ground with the keys, mouse-look,
// the trackball's spin on release, and the saved text.
#include "DriveCamera.h"
#include "ExamineCamera.h"
#include "FlyCamera.h"
#include "WalkCamera.h"

#include <QorKeyState.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace {

const float kUnits = 1e-3f; // world units

// Keys the fake source reports as held; each test assigns the set it needs.
std::set<int> g_Held;

// A held key comes back with the high bit set, as GetAsyncKeyState marks a key that is down.
SHORT FakeKeys(int key)
{
    return g_Held.count(key) ? SHORT(-32768) : SHORT(0);
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_Held.clear();
        // The fake source replaces the real keyboard for the whole test; the previous source is
        // kept so that TearDown can put it back for other tests.
        m_pPrevious = QorSetKeyStateSource(FakeKeys);
    }
    void TearDown() override { QorSetKeyStateSource(m_pPrevious); }

    // Builds a mouse state at (x, y) with the left and middle buttons as given; the right button
    // is never set here.
    static CMouseState Mouse(int x, int y, bool left, bool middle)
    {
        CMouseState state;
        CPoint point(x, y);
        state.SetCoords(point);
        state.SetButtonDown(CMouseState::LEFT, left);
        state.SetButtonDown(CMouseState::MIDDLE, middle);
        return state;
    }

    static CRegion Region(const CVec& min, const CVec& max)
    {
        CRegion region;
        region ^= min;
        region ^= max;
        return region;
    }

    QorKeyStateSource m_pPrevious = nullptr;
};

TEST_F(CameraTest, SceneRegionPlacesEveryKind)
{
    const CRegion region = Region(CVec(-100, -200, 0), CVec(300, 200, 50));
    CFlyCamera fly;
    CDriveCamera drive;
    CWalkCamera walk;
    for (CCamera* camera : std::initializer_list<CCamera*>{&fly, &drive, &walk}) {
        camera->SetSceneRegion(region);
        // The size is the largest extent: x and y both span 400, z only 50.
        EXPECT_EQ(camera->m_dSize, 400.0);
        const CVec p = camera->GetPosition();
        EXPECT_NEAR(p.x, 100.0f, kUnits);
        // The expected y fits minus twice the size: -800 here, and 0 for the zero-extent region
        // below, whose centre y is 6.
        EXPECT_NEAR(p.y, -800.0f, kUnits);
        EXPECT_NEAR(p.z, 25.0f, kUnits);
        EXPECT_EQ(camera->GetHeading(), 90.0);
    }
    // The fly camera starts at pitch -90, which the walk test below treats as level.
    EXPECT_EQ(fly.m_dPitch, -90.0);
    // Keeping the orientation moves only the position.
    fly.m_dHeading = 12.0;
    fly.Reset(true);
    EXPECT_EQ(fly.m_dHeading, 12.0);

    CExamineCamera examine(false), follower(true);
    examine.SetSceneRegion(region);
    follower.SetSceneRegion(region);
    EXPECT_NEAR(examine.m_vPan.z, 800.0f, kUnits);
    EXPECT_NEAR(examine.m_mRotation[9], 1.0f, 1e-6f); // x rotated by -90: y goes to -z
    // The follower ignores the region: its size stays 1 and its pan stays 0.
    EXPECT_EQ(follower.m_dSize, 1.0);                 // the follower keeps its pose
    EXPECT_EQ(follower.m_vPan.z, 0.0f);

    // A region of zero extent: size 0, at the centre's x and z with y 0.
    fly.SetSceneRegion(Region(CVec(5, 6, 7), CVec(5, 6, 7)));
    EXPECT_EQ(fly.m_dSize, 0.0);
    EXPECT_NEAR(fly.m_vPosition.x, 5.0f, kUnits);
    EXPECT_NEAR(fly.m_vPosition.y, 0.0f, kUnits);
    EXPECT_NEAR(fly.m_vPosition.z, 7.0f, kUnits);
}

TEST_F(CameraTest, MouseBookkeeping)
{
    CCamera camera;
    camera.MouseDown(Mouse(10, 20, true, false));
    EXPECT_EQ(camera.m_nLastX, 10);
    camera.MouseMove(Mouse(15, 12, true, false));
    // Deltas are measured from the last press: 15 - 10 = 5 and 12 - 20 = -8.
    EXPECT_EQ(camera.m_nDeltaX, 5);
    EXPECT_EQ(camera.m_nDeltaY, -8);
    EXPECT_EQ(camera.m_nLastY, 12);
    // With no button held nothing is recorded.
    camera.MouseMove(Mouse(90, 90, false, false));
    // A move without a button leaves both the stored position and the deltas as they were.
    EXPECT_EQ(camera.m_nMouseX, 15);
    EXPECT_EQ(camera.m_nDeltaX, 5);
    // A right-button press does not set the last position.
    CMouseState right;
    CPoint p(50, 50);
    right.SetCoords(p);
    right.SetButtonDown(CMouseState::RIGHT, true);
    camera.MouseDown(right);
    // The last x stays at 15, from the earlier move.
    EXPECT_EQ(camera.m_nLastX, 15);
}

TEST_F(CameraTest, FlyModesByButtons)
{
    struct {
        const char* what;
        bool left, middle, shift;
        int mode;
    } cases[] = {
        {"left: drive", true, false, false, CFlyCamera::Drive},
        {"left and middle: look", true, true, false, CFlyCamera::Look},
        {"left with shift: slide", true, false, true, CFlyCamera::Slide},
        {"middle: climb", false, true, false, CFlyCamera::Climb},
    };
    for (const auto& c : cases) {
        g_Held.clear();
        if (c.shift)
            g_Held.insert(VK_SHIFT);
        CFlyCamera fly;
        // Frame time 0.1 and size 100, with a move of (2, 10) pixels, fix the numbers below: 0.4
        // degrees per pixel of x, and 0.015 x pixels x size units of motion.
        fly.m_dFrameTime = 0.1;
        fly.m_dSize = 100.0;
        float x = 0, y = 0, z = 0;
        fly.SetPose(x, y, z, 0.0f, 0.0f);
        fly.MouseDown(Mouse(0, 0, c.left, c.middle));
        fly.MouseMove(Mouse(2, 10, c.left, c.middle));
        EXPECT_EQ(fly.m_nMode, c.mode) << c.what;
        const CVec p = fly.m_vPosition;
        switch (c.mode) {
        case CFlyCamera::Drive: // heading 0 - 2 x 0.4; forward along the new heading by 0.015 x 10 x 100
            EXPECT_NEAR(fly.m_dHeading, -0.8, 1e-9) << c.what;
            EXPECT_NEAR(p.x, 15.0f * std::cos(-0.8f * 3.14159265f / 180.0f), kUnits) << c.what;
            EXPECT_NEAR(p.z, 0.0f, kUnits);
            break;
        case CFlyCamera::Look:
            // Looking pitches by -0.4 per pixel of y, so -4 for 10 pixels, and leaves the position
            // alone.
            EXPECT_NEAR(fly.m_dPitch, -4.0, 1e-9) << c.what;
            EXPECT_NEAR(p.x, 0.0f, kUnits);
            break;
        case CFlyCamera::Slide: // sideways: along heading + 90
            EXPECT_NEAR(p.x, 0.0f, kUnits) << c.what;
            // Two pixels of x give 0.015 x 2 x 100 = 3 units, sideways to -y at heading 0.
            EXPECT_NEAR(p.y, -3.0f, kUnits) << c.what;
            break;
        case CFlyCamera::Climb:
            // Ten pixels of y lift by 0.015 x 10 x 100 = 15, and the x motion still turns the
            // heading by -0.8.
            EXPECT_NEAR(p.z, 15.0f, kUnits) << c.what;
            EXPECT_NEAR(fly.m_dHeading, -0.8, 1e-9) << c.what;
            break;
        }
    }
}

TEST_F(CameraTest, DriveMovesWithTheDragWhileHeld)
{
    CDriveCamera drive;
    drive.m_dFrameTime = 0.1;
    drive.m_dSize = 100.0;
    drive.m_dHeading = 0.0;
    EXPECT_TRUE(drive.MouseDown(Mouse(100, 100, true, false)));
    EXPECT_TRUE(drive.MouseMove(Mouse(100, 60, true, false)));
    EXPECT_EQ(drive.m_nDragY, -40);
    // Forward along heading 0 by s x size x 40 x 0.075 each frame.
    const float perFrame = 0.1f * 0.15f * 0.3f * 100.0f * 40.0f * 0.075f;
    // perFrame works out to 1.35; the move itself already applies one frame.
    EXPECT_NEAR(drive.m_vPosition.x, -perFrame, kUnits);
    drive.Update(false);
    // Each Update while the button is held moves one more frame along the stored drag.
    EXPECT_NEAR(drive.m_vPosition.x, -2 * perFrame, kUnits);
    // Released: no drag, no motion.
    EXPECT_FALSE(drive.MouseUp(Mouse(100, 60, false, false)));
    drive.Update(false);
    EXPECT_NEAR(drive.m_vPosition.x, -2 * perFrame, kUnits);
}

TEST_F(CameraTest, WalkingOnTheGround)
{
    // Ground at z 10 over x, y in -1000..1000, and a tree's square at
    // 100000 over x 200..400.
    std::vector<SGroundTriangle> ground = {
        {{CVec(-1000, -1000, 10), CVec(1000, -1000, 10), CVec(1000, 1000, 10)}},
        {{CVec(-1000, -1000, 10), CVec(1000, 1000, 10), CVec(-1000, 1000, 10)}},
        {{CVec(200, -50, 100000), CVec(400, -50, 100000), CVec(400, 50, 100000)}},
        {{CVec(200, -50, 100000), CVec(400, 50, 100000), CVec(200, 50, 100000)}},
    };
    CWalkCamera walk;
    walk.m_pGround = &ground;
    walk.m_dSize = 100.0;
    walk.m_dFrameTime = 1.0; // a step of 15 units
    walk.m_dHeading = 0.0;
    walk.m_vPosition = CVec(0, 0, 0);
    // Ground height is the highest triangle under the point plus the size, here 10 + 100; where no
    // triangle lies below, it is 0.
    EXPECT_NEAR(walk.GroundHeight(0, 0), 110.0f, kUnits);
    EXPECT_NEAR(walk.GroundHeight(5000, 0), 0.0f, kUnits); // no ground below
    EXPECT_NEAR(walk.GroundHeight(250, 0), 100100.0f, 1.0f);

    struct {
        const char* what;
        std::set<int> keys;
        float x, y, z;
    } steps[] = {
        {"no key", {}, 0, 0, 0},
        {"W forward", {'W'}, 15, 0, 110},
        {"A to the left", {'A'}, 15, 15, 110},
        {"D to the right", {'D'}, 15, 0, 110},
        {"S back", {'S'}, 0, 0, 110},
        {"left Alt: ten times", {'W', VK_LMENU}, 150, 0, 110},
        {"into the tree's square: undone", {'W', VK_LMENU}, 150, 0, 110},
    };
    // Steps are 15 long (0.15 x frame time x size): W is +x, A +y, D -y and S -x, and left Alt
    // multiplies by ten. The no-key step leaves z at 0, and the last step, to x 300 over the
    // tree's square, is taken back.
    for (const auto& s : steps) {
        g_Held = s.keys;
        walk.Update(false);
        EXPECT_NEAR(walk.m_vPosition.x, s.x, kUnits) << s.what;
        EXPECT_NEAR(walk.m_vPosition.y, s.y, kUnits) << s.what;
        EXPECT_NEAR(walk.m_vPosition.z, s.z, kUnits) << s.what;
    }
    // Off the ground the walker stands at z 0.
    walk.m_vPosition = CVec(990, 0, 110);
    g_Held = {'W'};
    // The step to x 1005 leaves the ground's square, so the height becomes 0.
    walk.Update(false);
    EXPECT_NEAR(walk.m_vPosition.z, 0.0f, kUnits);
    // Frame time 0: nothing moves.
    walk.m_dFrameTime = 0.0;
    const CVec before = walk.m_vPosition;
    walk.Update(false);
    // With frame time 0 the step length is 0, even with W held.
    EXPECT_EQ(walk.m_vPosition, before);
}

TEST_F(CameraTest, FlyingWalkerFollowsItsView)
{
    CWalkCamera walk;
    walk.m_bFollowGround = false;
    walk.m_dSize = 100.0;
    walk.m_dFrameTime = 1.0;
    walk.m_dHeading = 90.0; // facing +y
    walk.m_dPitch = -90.0;  // level: (pitch + 90) is 0
    g_Held = {'W'};
    // Facing +y and level, W moves 15 along y only.
    walk.Update(false);
    EXPECT_NEAR(walk.m_vPosition.x, 0.0f, kUnits);
    EXPECT_NEAR(walk.m_vPosition.y, 15.0f, kUnits);
    EXPECT_NEAR(walk.m_vPosition.z, 0.0f, kUnits);
    walk.m_dPitch = -60.0; // looking 30 degrees up... the step climbs by sin 30
    walk.Update(false);
    // At pitch -60 the step is 30 degrees off level: y gains 15 cos 30, about 12.99, and z is
    // expected to fall by 15 sin 30 = 7.5.
    EXPECT_NEAR(walk.m_vPosition.y, 15.0f + 15.0f * std::cos(0.5235988f), kUnits);
    EXPECT_NEAR(walk.m_vPosition.z, -15.0f * std::sin(0.5235988f), kUnits);
}

TEST_F(CameraTest, WalkMouseLook)
{
    CWalkCamera walk;
    walk.m_dFrameTime = 0.5; // 2 degrees a pixel
    EXPECT_TRUE(walk.OnMouseMove(Mouse(100, 100, false, false)));
    EXPECT_EQ(walk.m_dHeading, 0.0); // the first look only stores the place
    EXPECT_FALSE(walk.m_bFirstLook);
    // The expected values fit offsets taken from the stored place (100, 100): (3, -2) gives
    // heading -6 and pitch +4 at 2 degrees a pixel; next, (0, -2) with y inverted brings the pitch
    // back to 0.
    walk.OnMouseMove(Mouse(103, 98, false, false));
    EXPECT_EQ(walk.m_dHeading, -6.0);
    EXPECT_EQ(walk.m_dPitch, 4.0);
    walk.m_bInvertY = true;
    walk.OnMouseMove(Mouse(100, 98, false, false));
    EXPECT_EQ(walk.m_dPitch, 0.0);
}

TEST_F(CameraTest, TrackballModesAndSpin)
{
    CExamineCamera examine(false);
    // A region of 100 gives size 100 and a starting pan z of 200.
    examine.SetSceneRegion(Region(CVec(0, 0, 0), CVec(100, 100, 100)));
    examine.m_dFrameTime = 0.1;
    examine.MouseDown(Mouse(0, 0, true, true));
    examine.MouseMove(Mouse(0, 10, true, true));
    // Both buttons zoom: 10 pixels of y add 0.015 x 100 x 10 = 15 to the pan z.
    EXPECT_EQ(examine.m_nMode, CExamineCamera::Zoom);
    EXPECT_NEAR(examine.m_vPan.z, 200.0f + 0.015f * 100.0f * 10.0f, kUnits);
    // Control with the left button switches to rolling; the left button alone rotates, and the
    // middle button alone pans.
    g_Held = {VK_CONTROL};
    examine.MouseMove(Mouse(10, 10, true, false));
    EXPECT_EQ(examine.m_nMode, CExamineCamera::Roll);
    g_Held.clear();
    const CTransform before = examine.m_mRotation;
    examine.MouseMove(Mouse(20, 10, true, false));
    EXPECT_EQ(examine.m_nMode, CExamineCamera::Rotate);
    EXPECT_NE(examine.m_mRotation[0], before[0]);
    examine.MouseMove(Mouse(20, 10, false, true));
    EXPECT_EQ(examine.m_nMode, CExamineCamera::Pan);
    // Released right after a move (well within a frame time): keeps spinning.
    examine.m_dFrameTime = 1e6;
    EXPECT_TRUE(examine.MouseUp(Mouse(20, 10, false, false)));
    examine.m_dFrameTime = 0.0;
    EXPECT_FALSE(examine.MouseUp(Mouse(20, 10, false, false)));
    examine.StopInteraction();
    EXPECT_EQ(examine.m_nMode, CExamineCamera::None);
}

TEST_F(CameraTest, SavedTexts)
{
    CFlyCamera fly;
    fly.m_dHeading = 90;
    fly.m_dPitch = -90;
    fly.m_vPosition = CVec(1, 2, 3);
    std::ostringstream flyText;
    fly.Save(flyText);
    // Heading, pitch and position each go on their own line, indented by two tabs.
    EXPECT_EQ(flyText.str(), "\t\t90\n\t\t-90\n\t\t(1, 2, 3)\n");

    CDriveCamera drive;
    drive.m_nDragX = 4;
    drive.m_nDragY = -5;
    std::ostringstream driveText;
    drive.Save(driveText);
    // The drag is saved as one line among seven.
    EXPECT_NE(driveText.str().find("\t\t4 -5\n"), std::string::npos) << driveText.str();
    int lines = 0;
    for (char c : driveText.str())
        lines += c == '\n';
    EXPECT_EQ(lines, 7);

    CWalkCamera walk;
    std::ostringstream walkText;
    walk.Save(walkText);
    EXPECT_EQ(walkText.str(), "");

    CExamineCamera follower(true);
    std::ostringstream examineText;
    follower.Save(examineText);
    const std::string text = examineText.str();
    // The follower's text ends with a comment line and the flag 1.
    EXPECT_EQ(text.substr(text.size() - 25), "\t\t// Saving follower\n\t\t1\n");
}

} // namespace
