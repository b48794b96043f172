// The demonstration's scene pieces on a context: leaf rectangles given to a
// tree, real occlusion queries hiding and showing a box, runs of queries
// drawing as single ones do, and the season
// set-up's lights, fog, wind and camera path.
#include "DemoGLFixture.h"

#include "TestGLContext.h"
#include "TestTempDir.h"

#include <CulledObject.h>
#include <DemoSeasons.h>
#include <DemoShared.h>
#include <DemoWindow.h>
#include <FdlWriter.h>
#include <FrondelRT.h>
#include <FrondelRTData.h>
#include <FrondelRTGuard.h>
#include <LeafSet.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorTree.h>
#include <TreeInstance.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A small tree with two leaf textures: one in both tables, one only green.
const char kTwoLeafTree[] = R"(
begin_file
header "__QorFdl_02_"
general
  branchTextureName "Pinebark.tga"
  seed 5
  size 20
  branches 2
    level
      sides 6 segments 3 childStart 0.4 childEnd 1 childDensity 10
      lengthCurve "BezierSpline 1 1 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      radiusCurve "BezierSpline 0.05 0.05 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      angleCurve "BezierSpline -90 -90 0 { 2 0 0 1 0 0.1 1 0 1 0 0.1 }"
    end_level
    level sides 3 segments 1
      lengthCurve "BezierSpline 0.2 0.2 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
    end_level
  end_branches
end_general
leaf
  spacingMode 0
  dimming 0
  textures 0 2
    texture 0 fileName "TulipLeaves_MD_1_Fall.tga" color 0.4 0.8 0.3 leafSize 0.08 0.08 0 scaledSize 1.6 1.6 0 end_texture
    texture 0 fileName "WhitePineNeedles_MD_1.tga" color 0.4 0.8 0.3 leafSize 0.08 0.08 0 scaledSize 1.6 1.6 0 end_texture
  end_textures 0
end_leaf
wind windEnabled 0 end_wind
end_file
)";

// s and t of one corner of leaf texture a (its even variant).
void Corner(CFrondelRT& tree, int texture, int corner, float& s, float& t)
{
    CLeafSet& leaves = QorTreeOf(tree.GetData()).LeafSet();
    const float* entry = &leaves.texCoords[corner][static_cast<size_t>(2 * texture * CLeafSet::kTexCoordFloats)];
    s = entry[0];
    t = entry[1];
}

TEST(DemoSceneGLTest, LeafRectanglesGoToTheTreesOfTheSeason)
{
    CTestGLContext& ctx = DemoContext();
    QOR_REQUIRE_GL_CONTEXT(ctx);
    InstallDemoResources();
    CTestTempDir dir;
    const std::vector<uint8_t> bytes = CFdlWriter::FromDescription(kTwoLeafTree);
    const std::string path = dir.Write("Leafy.fdj", std::string(bytes.begin(), bytes.end()));

    CDemoWindow window;
    CTreeInstance* tree = new CTreeInstance(path);
    ASSERT_TRUE(tree->Load(CQorFilename(path), CVec3(0.0f, 0.0f, 0.0f), -1.0f, -1.0f, 5, false));
    ASSERT_EQ(2, tree->m_pTree->QueryLeafTextureCount());
    window.m_vGreenTrees.push_back(tree);
    window.m_Seasons[QorSpring].m_pTrees = &window.m_vGreenTrees;
    window.m_Seasons[QorWinter].m_pTrees = &window.m_vGreenTrees;

    window.m_nSeason = QorSpring;
    window.ApplyLeafTextureMap();
    EXPECT_NE(0u, window.m_Seasons[QorSpring].m_nLeafTexture);
    // Tulip 1 in the green table: (0.75, 0) to (0.875, 0.25), corners
    // (s0, t1), (s1, t1), (s1, t0), (s0, t0).
    const float expected[4][2] = {{0.75f, 0.25f}, {0.875f, 0.25f}, {0.875f, 0.0f}, {0.75f, 0.0f}};
    for (int corner = 0; corner < 4; ++corner) {
        float s = 0.0f;
        float t = 0.0f;
        Corner(*tree->m_pTree, 0, corner, s, t);
        EXPECT_EQ(expected[corner][0], s) << "corner " << corner;
        EXPECT_EQ(expected[corner][1], t) << "corner " << corner;
    }
    float pineS = 0.0f;
    float pineT = 0.0f;
    Corner(*tree->m_pTree, 1, 0, pineS, pineT);
    EXPECT_EQ(0.5f, pineS);
    EXPECT_EQ(1.0f, pineT);

    // Winter: tulip leaves shrink to a tiny patch; white pine has no row and
    // keeps its coordinates, with a message.
    window.m_nSeason = QorWinter;
    testing::internal::CaptureStderr();
    window.ApplyLeafTextureMap();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, errors.find("Failed to find match for [WhitePineNeedles_MD_1.tga]\n"));
    float s = 0.0f;
    float t = 0.0f;
    Corner(*tree->m_pTree, 0, 0, s, t);
    EXPECT_EQ(0.75390625f, s);
    EXPECT_EQ(0.87890625f, t);
    Corner(*tree->m_pTree, 1, 0, s, t);
    EXPECT_EQ(0.5f, s);
    EXPECT_EQ(1.0f, t);
}

class CBoxObject : public CCulledObject {
public:
    CBoxObject() : CCulledObject("box") {}
    void Draw() override { ++m_nDraws; }
    int m_nDraws = 0;
};

// The occluding wall across the view at depth 10.
void DrawWall()
{
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glVertex3f(-20.0f, -20.0f, -10.0f);
    glVertex3f(20.0f, -20.0f, -10.0f);
    glVertex3f(20.0f, 20.0f, -10.0f);
    glVertex3f(-20.0f, 20.0f, -10.0f);
    glEnd();
}

// Culling on, an orthographic view of 20 x 20 units over 640 x 480 pixels
// looking down -z, depth tested and written.
void SetUpQueryView()
{
    CCulledObject::SetFrustumCulling(true);
    CCulledObject::SetOcclusionCulling(true);
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10.0, 10.0, -10.0, 10.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

// One frame: depth cleared, the occluding wall drawn when asked, the frustum
// updated and the box tested.
void OcclusionFrame(CBoxObject& box, bool wall)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (wall)
        DrawWall();
    glEnable(GL_CULL_FACE);
    CCulledObject::UpdateFrustum(CTransform());
    box.UpdateVisibility(false);
}

TEST(DemoSceneGLTest, RealOcclusionQueriesHideAndShowABox)
{
    CTestGLContext& ctx = DemoContext();
    QOR_REQUIRE_GL_CONTEXT(ctx);
    ASSERT_NE(nullptr, glGenOcclusionQueriesNV);
    SetUpQueryView();

    CBoxObject box;
    // Outside first, so the next test inside starts a query.
    box.SetBounds(CVec3(500.0f, 500.0f, -52.0f), CVec3(505.0f, 505.0f, -48.0f));
    OcclusionFrame(box, true);
    EXPECT_EQ(CCulledObject::OutsideFrustum, box.m_nState);
    box.SetBounds(CVec3(-5.0f, -5.0f, -52.0f), CVec3(5.0f, 5.0f, -48.0f));
    OcclusionFrame(box, true); // drawn while its first query runs
    EXPECT_EQ(CCulledObject::Drawn, box.m_nState);
    OcclusionFrame(box, true); // the query saw nothing behind the wall
    EXPECT_EQ(CCulledObject::Occluded, box.m_nState);
    EXPECT_LT(box.m_nLastPixelCount, 75);
    OcclusionFrame(box, false); // reads the query made behind the wall
    EXPECT_EQ(CCulledObject::Occluded, box.m_nState);
    OcclusionFrame(box, false); // the wall has gone
    EXPECT_EQ(CCulledObject::Drawn, box.m_nState);
    // Half the view each way is 320 x 240 pixels of box.
    EXPECT_GT(box.m_nLastPixelCount, 10000);
    EXPECT_EQ(2, box.m_nDraws);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// The state an object is drawn in: colour and depth writes, 2-D texturing,
// alpha test and the culled face.
struct SDrawState {
    GLboolean colour[4] = {};
    GLboolean depth = GL_FALSE;
    GLboolean texture = GL_FALSE;
    GLboolean alpha = GL_FALSE;
    GLint cull = 0;

    static SDrawState Now()
    {
        SDrawState state;
        glGetBooleanv(GL_COLOR_WRITEMASK, state.colour);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depth);
        state.texture = glIsEnabled(GL_TEXTURE_2D);
        state.alpha = glIsEnabled(GL_ALPHA_TEST);
        glGetIntegerv(GL_CULL_FACE_MODE, &state.cull);
        return state;
    }
    bool operator==(const SDrawState& other) const
    {
        return std::equal(colour, colour + 4, other.colour) && depth == other.depth && texture == other.texture &&
               alpha == other.alpha && cull == other.cull;
    }
};

class CStateBoxObject : public CCulledObject {
public:
    CStateBoxObject() : CCulledObject("box") {}
    void Draw() override { m_vDrawnIn.push_back(SDrawState::Now()); }
    std::vector<SDrawState> m_vDrawnIn;
};

struct SQueryRunResult {
    std::vector<int> counts;
    std::vector<int> states;
    std::vector<SDrawState> drawnIn;
    SDrawState after;
};

// Three frames of three boxes, two behind the wall and one before it, tested
// one after the other inside a query run or not.
SQueryRunResult QueryFrames(bool run)
{
    const float boxes[3][2][3] = {{{-8.0f, -8.0f, -52.0f}, {-2.0f, -2.0f, -48.0f}},
                                  {{2.0f, 2.0f, -52.0f}, {8.0f, 8.0f, -48.0f}},
                                  {{-3.0f, 2.0f, -6.0f}, {3.0f, 8.0f, -4.0f}}};
    std::vector<std::unique_ptr<CStateBoxObject>> objects;
    for (size_t k = 0; k < 3; ++k) {
        objects.emplace_back(new CStateBoxObject());
        // Outside first, so that the next test inside starts a query.
        objects.back()->SetBounds(CVec3(500.0f, 500.0f, -52.0f), CVec3(505.0f, 505.0f, -48.0f));
    }
    SQueryRunResult result;
    for (int frame = 0; frame < 4; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawWall();
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        CCulledObject::UpdateFrustum(CTransform());
        if (run)
            CCulledObject::BeginQueryRun();
        for (auto& object : objects)
            object->UpdateVisibility(false);
        if (run)
            CCulledObject::EndQueryRun();
        if (frame == 0)
            for (size_t k = 0; k < objects.size(); ++k)
                objects[k]->SetBounds(CVec3(boxes[k][0][0], boxes[k][0][1], boxes[k][0][2]),
                                      CVec3(boxes[k][1][0], boxes[k][1][1], boxes[k][1][2]));
        for (auto& object : objects) {
            result.counts.push_back(object->m_nLastPixelCount);
            result.states.push_back(object->m_nState);
        }
    }
    for (auto& object : objects)
        result.drawnIn.insert(result.drawnIn.end(), object->m_vDrawnIn.begin(), object->m_vDrawnIn.end());
    result.after = SDrawState::Now();
    return result;
}

TEST(DemoSceneGLTest, QueryRunsDrawEveryBoxAndObjectAsSingleQueriesDo)
{
    CTestGLContext& ctx = DemoContext();
    QOR_REQUIRE_GL_CONTEXT(ctx);
    ASSERT_NE(nullptr, glGenOcclusionQueriesNV);
    SetUpQueryView();

    const SQueryRunResult single = QueryFrames(false);
    const SQueryRunResult run = QueryFrames(true);
    EXPECT_EQ(single.counts, run.counts);
    EXPECT_EQ(single.states, run.states);
    // The hidden boxes end occluded, the one before the wall drawn.
    ASSERT_EQ(12u, run.states.size());
    EXPECT_EQ(CCulledObject::Occluded, run.states[9]);
    EXPECT_EQ(CCulledObject::Occluded, run.states[10]);
    EXPECT_EQ(CCulledObject::Drawn, run.states[11]);
    EXPECT_GT(run.counts[11], 1000);
    // Objects draw in the state they were given, not the boxes' one, and the
    // run ends in it too.
    SDrawState given;
    std::fill(given.colour, given.colour + 4, GL_TRUE);
    given.depth = GL_TRUE;
    given.texture = GL_TRUE;
    given.alpha = GL_TRUE;
    given.cull = GL_BACK;
    ASSERT_EQ(single.drawnIn.size(), run.drawnIn.size());
    ASSERT_FALSE(run.drawnIn.empty());
    for (const SDrawState& state : run.drawnIn)
        EXPECT_TRUE(state == given);
    EXPECT_TRUE(single.after == given);
    EXPECT_TRUE(run.after == given);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST(DemoSceneGLTest, SeasonSetUpSetsLightsFogWindAndPath)
{
    CTestGLContext& ctx = DemoContext();
    QOR_REQUIRE_GL_CONTEXT(ctx);
    InstallDemoResources();
    CDemoWindow window;
    SDemoOptions options;
    options.m_bMusic = false;
    window.ApplyOptions(options);

    size_t count = 0;
    const float* cam2 = QorDemoTable("camera_path_2", &count);
    ASSERT_EQ(2250u * 16u, count);
    const float* cam1 = QorDemoTable("camera_path_1", &count);

    for (int season = 0; season < 4; ++season) {
        SCOPED_TRACE(season);
        window.m_nSeason = season;
        window.SetupSeason();
        const SSeasonLook& look = *QorSeasonLook(season);
        GLfloat fogEnd = 0.0f;
        glGetFloatv(GL_FOG_END, &fogEnd);
        EXPECT_EQ(look.m_fFogEnd, fogEnd);
        GLfloat ambient[4] = {};
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
        EXPECT_EQ(look.m_fModelAmbient[0], ambient[0]);
        EXPECT_EQ(season == QorNight, glIsEnabled(GL_LIGHT1) == GL_TRUE);
        EXPECT_FLOAT_EQ(0.25f, QorDemoShared().m_fWindStrength);
        // The gust ceiling is the season's maximum wind.
        EXPECT_FLOAT_EQ(season == QorWinter ? 0.65f : 0.8f, QorDemoShared().m_fMaxWindStrength);
        EXPECT_FLOAT_EQ(look.m_fShadowDarkness, window.m_fShadowDarkness);
        EXPECT_EQ(look.m_nWaterLook, window.m_Seasons[season].m_pWater->m_nSeason);
        // Camera 1 (the second) plays the "-cam2" table with its nine cuts.
        EXPECT_EQ(2250, window.m_CameraTrack.GetKeyCount());
        EXPECT_EQ(9u, window.m_vCuts.size());
        EXPECT_EQ(cam2[12], window.m_CameraTrack.TransformAt(0.0f)[12]);
    }

    // Any other camera number: a message, the first camera's path, no cuts.
    window.m_nCamera = 5;
    testing::internal::CaptureStdout();
    window.SetupSeason();
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR:  Invalid camera 5\n"));
    EXPECT_TRUE(window.m_vCuts.empty());
    EXPECT_EQ(cam1[12], window.m_CameraTrack.TransformAt(0.0f)[12]);
    EXPECT_EQ(cam1[13], window.m_CameraTrack.TransformAt(0.0f)[13]);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

} // namespace
