// The night scene of the third camera on the headless context, at fixed path
// times of the movie clock: the spotlight's cube map is whole, and where the
// lamp's cone meets the ground the ground, the grass and the trees come out
// brighter than with the lamp's window closed.
#include "DemoGLFixture.h"

#include "TestGLContext.h"

#include <Camera.h>
#include <DemoSeasons.h>
#include <DemoWindow.h>
#include <QorOpenGLExtensions.h>
#include <Ray.h>

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// At 12 s of the third camera's path the machine walks in the open with its
// lamp on.
const double kLampTime = 12.0;
const float kLamp[3] = {1.117f, -26.557f, 6.731f};
// The mask's round window: radius 40 of the plate's half side 52.
const double kWindow = 40.0 / 52.0;

// A camera that looks from a fixed eye at a fixed point.
class CLookCamera : public CCamera {
public:
    void Apply() override { glMultMatrixf(m_View.m_fElements); }
    CTransform m_View;
};

struct SFrame {
    std::vector<unsigned char> m_Colour; // RGB, rows from the bottom
    std::vector<float> m_Depth;
    int m_nHeight = 0; // rows of the picture

    double Grey(size_t pixel) const
    {
        return (m_Colour[pixel * 3] + m_Colour[pixel * 3 + 1] + m_Colour[pixel * 3 + 2]) / 3.0;
    }
};

struct SRegion {
    std::vector<size_t> m_vPixels;

    double MeanGrey(const SFrame& frame) const
    {
        double sum = 0.0;
        for (size_t pixel : m_vPixels)
            sum += frame.Grey(pixel);
        return m_vPixels.empty() ? 0.0 : sum / static_cast<double>(m_vPixels.size());
    }
};

struct SPair {
    SFrame m_Lit;
    SFrame m_Closed;
};

class CDemoNightGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pContext = &DemoContext();
        if (!s_pContext->IsValid())
            return;
        SDemoOptions options;
        options.m_bMusic = false;
        options.m_nSeason = QorNight;
        options.m_nCamera = 2;
        s_pWindow = OpenDemoWindow(options);
        ASSERT_NE(nullptr, s_pWindow);
        // The movie clock: a frame is 1/30 s at a time we set. Without the
        // occlusion queries, whose answers come a frame late, a frame
        // depends on its time alone.
        s_pWindow->m_bMovie = true;
        s_pWindow->m_bOcclusionCulling = false;
        // The lamp's window closed: a plate without a hole in map 0, so that
        // nothing is in the spotlight.
        s_nClosedMask = glGenLists(1);
        glNewList(s_nClosedMask, GL_COMPILE);
        glBegin(GL_QUADS);
        glVertex3f(-52.0f, -52.0f, 0.0f);
        glVertex3f(52.0f, -52.0f, 0.0f);
        glVertex3f(52.0f, 52.0f, 0.0f);
        glVertex3f(-52.0f, 52.0f, 0.0f);
        glEnd();
        glEndList();
    }
    static void TearDownTestSuite()
    {
        if (s_pContext != nullptr && s_pContext->IsValid()) {
            s_pContext->MakeCurrent();
            glDeleteLists(s_nClosedMask, 1);
        }
        CloseDemoWindow(s_pWindow);
        s_pWindow = nullptr;
    }

    // The picture at a path time. The first frame moves the clock there;
    // the second draws map 0 from the lamp at that time, then the picture.
    static SFrame Frame(double time)
    {
        CDemoWindow& window = *s_pWindow;
        for (int i = 0; i < 2; ++i) {
            window.m_dMovieTime = time - 1.0 / 30.0;
            window.Draw();
        }
        SFrame frame;
        frame.m_nHeight = window.m_nViewport[3];
        const size_t pixels = static_cast<size_t>(640) * static_cast<size_t>(frame.m_nHeight);
        frame.m_Colour.resize(pixels * 3);
        frame.m_Depth.resize(pixels);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, window.m_nViewport[1], 640, frame.m_nHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.m_Colour.data());
        glReadPixels(0, window.m_nViewport[1], 640, frame.m_nHeight, GL_DEPTH_COMPONENT, GL_FLOAT,
                     frame.m_Depth.data());
        return frame;
    }

    // The same moment with the lamp's window open, then closed.
    static SPair LitAndClosed(double time)
    {
        CDemoWindow& window = *s_pWindow;
        const unsigned mask = window.m_nSpotlightList;
        SPair frames;
        frames.m_Lit = Frame(time);
        window.m_nSpotlightList = s_nClosedMask;
        frames.m_Closed = Frame(time);
        window.m_nSpotlightList = mask;
        return frames;
    }

    // The pixels whose surface lies in front of the lamp at a distance from
    // its axis between two radii, measured in map 0's picture (1 at its edge).
    static SRegion Region(const SFrame& frame, double inner, double outer)
    {
        CDemoWindow& window = *s_pWindow;
        GLdouble modelview[16];
        GLdouble projection[16];
        for (int i = 0; i < 16; ++i)
            modelview[i] = window.m_Modelview.m_fElements[i];
        // The frame's near projection.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(30.0, window.m_fAspect, 1.0, 50000.0);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        const GLint viewport[4] = {0, 0, 640, frame.m_nHeight};
        SRegion region;
        for (int y = 0; y < frame.m_nHeight; ++y)
            for (int x = 0; x < 640; ++x) {
                const size_t pixel = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
                const double depth = frame.m_Depth[pixel];
                if (depth >= 1.0)
                    continue;
                double point[4] = {0.0, 0.0, 0.0, 1.0};
                gluUnProject(x + 0.5, y + 0.5, depth, modelview, projection, viewport, &point[0], &point[1], &point[2]);
                double eye[4];
                double clip[4];
                for (int r = 0; r < 4; ++r) {
                    eye[r] = 0.0;
                    for (int k = 0; k < 4; ++k)
                        eye[r] += window.m_dLightView0[k * 4 + r] * point[k];
                }
                for (int r = 0; r < 4; ++r) {
                    clip[r] = 0.0;
                    for (int k = 0; k < 4; ++k)
                        clip[r] += window.m_dLightProjection0[k * 4 + r] * eye[k];
                }
                if (clip[3] <= 0.0)
                    continue;
                const double radius = std::hypot(clip[0] / clip[3], clip[1] / clip[3]);
                if (radius >= inner && radius < outer)
                    region.m_vPixels.push_back(pixel);
            }
        return region;
    }

    // While it lives, the picture is taken from above and behind the
    // machine, looking at where the cone's axis meets the ground.
    class CPoolView {
    public:
        explicit CPoolView(double time) : m_pPathCamera(s_pWindow->m_Cameras.m_pCurrent)
        {
            CDemoWindow& window = *s_pWindow;
            const CTransform head = window.m_pMachine[0]->m_Track.TransformAt(static_cast<float>(time));
            const CVec local(kLamp[0], kLamp[1], kLamp[2]);
            const CVec lamp = head * local;
            const CRay axis(lamp, head * (local + CVec(0.0f, -1.5f, -1.0f) * 300.0f) - lamp);
            float nearest = -1.0f;
            for (const SGroundTriangle& triangle : window.m_Cameras.m_vGround) {
                float distance = 0.0f;
                // The squares round the trees stand far above the ground.
                if (triangle.m_vCorners[0].z < 50000.0f &&
                    axis.IntersectsTriangle(triangle.m_vCorners[0], triangle.m_vCorners[1],
                                            triangle.m_vCorners[2], &distance) &&
                    (nearest < 0.0f || distance < nearest))
                    nearest = distance;
            }
            EXPECT_GT(nearest, 0.0f) << "the cone's axis misses the ground";
            m_Camera.m_View.LoadIdentity();
            m_Camera.m_View.LookAt(lamp + CVec(-600.0f, 600.0f, 900.0f), lamp + axis.GetDirection() * nearest,
                                   CVec(0.0f, 0.0f, 1.0f));
            window.m_Cameras.m_pCurrent = &m_Camera;
            window.m_bFreeNavigation = true;
        }
        ~CPoolView()
        {
            s_pWindow->m_Cameras.m_pCurrent = m_pPathCamera;
            s_pWindow->m_bFreeNavigation = false;
        }
        CPoolView(const CPoolView&) = delete;
        CPoolView& operator=(const CPoolView&) = delete;

    private:
        CLookCamera m_Camera;
        CCamera* m_pPathCamera;
    };

    static CTestGLContext* s_pContext;
    static CDemoWindow* s_pWindow;
    static GLuint s_nClosedMask;
};

CTestGLContext* CDemoNightGLTest::s_pContext = nullptr;
CDemoWindow* CDemoNightGLTest::s_pWindow = nullptr;
GLuint CDemoNightGLTest::s_nClosedMask = 0;

TEST_F(CDemoNightGLTest, SpotlightCubeMapIsComplete)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    ASSERT_NE(0u, window.m_nSpotlightCubeMap);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, window.m_nSpotlightCubeMap);
    const GLenum faces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB,
                             GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB,
                             GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB};
    GLint format = 0;
    GLint side = 0;
    glGetTexLevelParameteriv(faces[0], 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(faces[0], 0, GL_TEXTURE_WIDTH, &side);
    EXPECT_GT(side, 0);
    for (int k = 0; k < 6; ++k) {
        GLint faceFormat = 0;
        GLint width = 0;
        GLint height = 0;
        GLint smallest = 0;
        glGetTexLevelParameteriv(faces[k], 0, GL_TEXTURE_INTERNAL_FORMAT, &faceFormat);
        glGetTexLevelParameteriv(faces[k], 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(faces[k], 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(format, faceFormat) << "face " << k;
        EXPECT_EQ(side, width) << "face " << k;
        EXPECT_EQ(side, height) << "face " << k;
        // The smaller levels were made, down to 1 x 1.
        int levels = 0;
        for (int s = side; s > 1; s /= 2)
            ++levels;
        glGetTexLevelParameteriv(faces[k], levels, GL_TEXTURE_WIDTH, &smallest);
        EXPECT_EQ(1, smallest) << "face " << k;
    }
    // The lamp's window, the fifth face, is lit in its middle; the other
    // faces are black.
    std::vector<unsigned char> texels(static_cast<size_t>(side) * static_cast<size_t>(side) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t middle = (static_cast<size_t>(side / 2) * static_cast<size_t>(side) + static_cast<size_t>(side / 2)) * 3;
    for (int k = 0; k < 6; ++k) {
        glGetTexImage(faces[k], 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        if (k == 4)
            EXPECT_GT(texels[middle], 200) << "face " << k;
        else
            EXPECT_EQ(0, texels[middle]) << "face " << k;
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CDemoNightGLTest, SpotlightTermLightsThePoolOnTheGround)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    // The small ground's list keeps only its spotlight term: the cube map of
    // unit 2 at the fog program's lamp frame times map 0's comparison.
    glNewList(window.m_nCombinerLists[4], GL_COMPILE);
    window.CompileCombinerList("!!RC1.0{  rgb {    spare0 = tex2 * tex3;  }}out.rgb = spare0;out.a = tex0.a;", 0.0f);
    glEndList();
    window.m_bTrees = window.m_bBillboards = false;
    SPair frames;
    {
        CPoolView view(kLampTime);
        frames = LitAndClosed(kLampTime);
    }
    window.m_bTrees = window.m_bBillboards = true;
    window.RebuildCombinerLists();

    const SRegion inside = Region(frames.m_Lit, 0.0, kWindow);
    // Past the cube map's round window and map 0's edge.
    const SRegion outside = Region(frames.m_Lit, 1.3, 1e9);
    ASSERT_GT(inside.m_vPixels.size(), 5000u) << "the pool is not in the picture";
    ASSERT_GT(outside.m_vPixels.size(), 5000u) << "no ground outside the cone";
    // The term is 1 in the pool but for the shadows of what stands in the
    // light; the cone's haze lies over both pictures alike.
    EXPECT_GT(inside.MeanGrey(frames.m_Lit), inside.MeanGrey(frames.m_Closed) + 150.0);
    EXPECT_NEAR(outside.MeanGrey(frames.m_Lit), outside.MeanGrey(frames.m_Closed), 1.0);
}

TEST_F(CDemoNightGLTest, GroundGrassAndTreesInTheConeAreBrighter)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    CDemoWindow& window = *s_pWindow;
    CPoolView view(kLampTime);
    // The bare ground first, then with the grass and the trees.
    window.m_bTrees = window.m_bBillboards = false;
    const SPair ground = LitAndClosed(kLampTime);
    window.m_bTrees = window.m_bBillboards = true;
    const SPair all = LitAndClosed(kLampTime);

    const SRegion groundPool = Region(ground.m_Lit, 0.0, kWindow);
    SRegion standing;
    for (size_t pixel : Region(all.m_Lit, 0.0, kWindow).m_vPixels)
        if (all.m_Lit.m_Depth[pixel] < ground.m_Lit.m_Depth[pixel] - 1e-5f)
            standing.m_vPixels.push_back(pixel);
    ASSERT_GT(groundPool.m_vPixels.size(), 5000u) << "the pool is not in the picture";
    ASSERT_GT(standing.m_vPixels.size(), 1000u) << "no grass or trees in the pool";
    const double groundLit = groundPool.MeanGrey(ground.m_Lit);
    const double groundClosed = groundPool.MeanGrey(ground.m_Closed);
    const double standingLit = standing.MeanGrey(all.m_Lit);
    const double standingClosed = standing.MeanGrey(all.m_Closed);
    std::printf("Pool: ground %.1f lit, %.1f closed (%zu pixels); grass and trees %.1f lit, %.1f closed (%zu pixels)\n",
                groundLit, groundClosed, groundPool.m_vPixels.size(), standingLit, standingClosed,
                standing.m_vPixels.size());
    // The ground's list adds the spotlight to the ground's light map and
    // holds the sum at full light: under a light map of about 0.8 the tile
    // gains a few levels, and the baked shadows in the pool fill in.
    EXPECT_GT(groundLit, groundClosed + 2.0);
    // The trees' and the grass's lists give 1.3 in the light against the
    // 0.3 left in shadow; leaves shading each other and the haze over both
    // pictures bring the mean down to about half again.
    EXPECT_GT(standingLit, standingClosed * 1.3);
}

} // namespace
