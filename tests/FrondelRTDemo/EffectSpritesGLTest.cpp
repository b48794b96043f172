// The smoke and explosion sprites drawn from the program's own atlases, with
// the blending they are drawn with, over a scene: along each sprite's border
// the picture is the scene as it was (no box round a puff), and the puff
// itself shows.
#include "DemoGLFixture.h"
#include "FramePixels.h"

#include "TestGLContext.h"

#include <EffectTextures.h>
#include <Explosion.h>
#include <SmokeParticle.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kWidth = 640;
const int kHeight = 480;

// Largest difference of a channel a sprite may leave on the scene along its
// border (filtering at the cell's edge, rounding).
const int kBorderTolerance = 6;

using SFrame = CFramePixels;

SFrame ReadFrame() { return SFrame(kWidth, kHeight); }

int Difference(const unsigned char* a, const unsigned char* b)
{
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
    return worst;
}

int Brightness(const unsigned char* p) { return p[0] + p[1] + p[2]; }

// The scene: a grass-coloured ramp over the window, untextured and opaque, in
// pixel units; the effects' state after it as the frame has it.
void DrawScene()
{
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    glColor3f(0.22f, 0.36f, 0.16f);
    glVertex2f(0, 0);
    glVertex2f(kWidth, 0);
    glColor3f(0.38f, 0.52f, 0.30f);
    glVertex2f(kWidth, kHeight);
    glVertex2f(0, kHeight);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

// A sprite's place on the screen: the pixels it covers, x0 <= x < x1 and
// y0 <= y < y1, and what it shows.
struct SPlaced {
    int m_nFrame;
    int m_nX0, m_nY0, m_nX1, m_nY1;
};

// Along the sprite's outermost ring of pixels the picture is the scene (no
// box round it); a failure names the worst pixel.
void ExpectNoBoxAround(const SFrame& scene, const SFrame& drawn, const SPlaced& p)
{
    int worst = 0;
    std::string where;
    auto check = [&](int x, int y) {
        const int d = Difference(scene.At(x, y), drawn.At(x, y));
        if (d > worst) {
            worst = d;
            where = "(" + std::to_string(x - p.m_nX0) + ", " + std::to_string(y - p.m_nY0) + ")";
        }
    };
    for (int x = p.m_nX0; x < p.m_nX1; ++x) {
        check(x, p.m_nY0);
        check(x, p.m_nY1 - 1);
    }
    for (int y = p.m_nY0; y < p.m_nY1; ++y) {
        check(p.m_nX0, y);
        check(p.m_nX1 - 1, y);
    }
    EXPECT_LE(worst, kBorderTolerance) << "frame " << p.m_nFrame << " of " << p.m_nX1 - p.m_nX0 << " x "
                                       << p.m_nY1 - p.m_nY0 << " pixels: border differs from the scene by " << worst
                                       << " at " << where;
}

class CEffectSpritesGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pContext = &DemoContext();
        if (!s_pContext->IsValid())
            return;
        InstallDemoResources();
        LoadSmokeTexture(174);
        LoadExplosionTexture(175);
    }

    static CTestGLContext* s_pContext;
};

CTestGLContext* CEffectSpritesGLTest::s_pContext = nullptr;

// Smoke particles of every atlas cell and every quarter turn, small (the
// atlas's smaller mip levels) and large, as one batch over the scene.
TEST_F(CEffectSpritesGLTest, SmokePuffsLeaveNoBoxOnTheScene)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    ASSERT_EQ(53u, CSmokeParticle::Atlas().GetCount());
    struct SPass {
        int m_nHalfSize, m_nSpacing, m_nFirstFrame, m_nFrameStep;
    };
    const SPass passes[] = {{24, 60, 0, 1}, {8, 24, 0, 1}, {70, 150, 0, 7}};
    CSmokeParticle::SetDrift(CVec(0, 0, 0), 0.0f);
    CSmokeParticle::SetCameraRotation(nullptr);
    for (const SPass& pass : passes) {
        DrawScene();
        const SFrame scene = ReadFrame();
        std::vector<SPlaced> placed;
        std::vector<CSmokeParticle> particles;
        const int columns = (kWidth - 8) / pass.m_nSpacing;
        for (int frame = pass.m_nFirstFrame; frame <= CSmokeParticle::kLastFrame; frame += pass.m_nFrameStep) {
            const int k = static_cast<int>(placed.size());
            const int cx = 4 + pass.m_nSpacing / 2 + (k % columns) * pass.m_nSpacing;
            const int cy = 4 + pass.m_nSpacing / 2 + (k / columns) * pass.m_nSpacing;
            if (cy + pass.m_nHalfSize > kHeight)
                break;
            // Born at 0 with a lifetime of 1: at (frame + 0.25) / 54 it shows that cell.
            CSmokeParticle::SetSmokeTime(0.0f);
            CSmokeParticle particle(CVec(0, 0, 0), 1.0f, 1.0f, 1.0f);
            CSmokeParticle::SetSmokeTime((static_cast<float>(frame) + 0.25f) / 54.0f);
            particle.Update();
            ASSERT_EQ(frame, particle.m_nFrame);
            particle.m_nOrientation = k % 4;
            particle.m_vPosition = CVec(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
            particle.m_fWidth = particle.m_fHeight = static_cast<float>(pass.m_nHalfSize);
            particles.push_back(particle);
            placed.push_back({frame, cx - pass.m_nHalfSize, cy - pass.m_nHalfSize, cx + pass.m_nHalfSize,
                              cy + pass.m_nHalfSize});
        }
        CSmokeParticle::BeginBatch();
        for (const CSmokeParticle& particle : particles)
            particle.Draw();
        CSmokeParticle::EndBatch();
        const SFrame drawn = ReadFrame();
        glDepthMask(GL_TRUE);

        for (const SPlaced& p : placed) {
            ExpectNoBoxAround(scene, drawn, p);
            // A young puff is lighter than the grass behind it.
            if (p.m_nFrame < 18 && pass.m_nHalfSize >= 24) {
                const int cx = (p.m_nX0 + p.m_nX1) / 2, cy = (p.m_nY0 + p.m_nY1) / 2;
                EXPECT_GT(Brightness(drawn.At(cx, cy)), Brightness(scene.At(cx, cy)) + 60)
                    << "frame " << p.m_nFrame << " shows no puff at its centre: " << Brightness(drawn.At(cx, cy)) << " over " << Brightness(scene.At(cx, cy));
            }
        }
    }
}

// The explosion's quad (its cell up to 0.02 below the cell's top) over the
// scene, every third frame small and a few frames large.
TEST_F(CEffectSpritesGLTest, ExplosionLeavesNoBoxOnTheScene)
{
    QOR_REQUIRE_GL_CONTEXT(*s_pContext);
    ASSERT_EQ(210u, CExplosion::Atlas().GetCount());
    struct SPass {
        int m_nWidth, m_nHeight, m_nSpacingX, m_nSpacingY, m_nFrameStep;
    };
    const SPass passes[] = {{56, 40, 62, 46, 3}, {180, 128, 200, 150, 23}};
    // Every explosion made clears the shared texture: it is given back.
    const unsigned texture = CExplosion::GetTexture();
    ASSERT_NE(0u, texture);
    CExplosion explosion;
    CExplosion::SetTexture(texture);
    for (const SPass& pass : passes) {
        DrawScene();
        const SFrame scene = ReadFrame();
        std::vector<SPlaced> placed;
        const int columns = (kWidth - 8) / pass.m_nSpacingX;
        for (int frame = 0; frame < CExplosion::kFrames; frame += pass.m_nFrameStep) {
            const int k = static_cast<int>(placed.size());
            const int x0 = 8 + (k % columns) * pass.m_nSpacingX;
            const int y0 = 8 + (k / columns) * pass.m_nSpacingY;
            if (y0 + pass.m_nHeight > kHeight)
                break;
            explosion.Reset();
            explosion.m_fWidth = static_cast<float>(pass.m_nWidth);
            explosion.m_fHeight = static_cast<float>(pass.m_nHeight);
            explosion.SetTime(0.0f);
            explosion.Start();
            explosion.SetTime(static_cast<float>(frame) / 30.0f);
            explosion.Update();
            ASSERT_EQ(frame, explosion.GetFrame());
            // The quad stands in the x-z plane: z is turned to the screen's up.
            glPushMatrix();
            glTranslatef(static_cast<float>(x0 + pass.m_nWidth / 2), static_cast<float>(y0), 0.0f);
            glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
            explosion.Draw();
            glPopMatrix();
            placed.push_back({frame, x0, y0, x0 + pass.m_nWidth, y0 + pass.m_nHeight});
        }
        const SFrame drawn = ReadFrame();
        glDepthMask(GL_TRUE);

        for (const SPlaced& p : placed) {
            ExpectNoBoxAround(scene, drawn, p);
            // Fire and smoke show inside until the last frames fade out.
            if (p.m_nFrame < 100) {
                int inside = 0;
                for (int y = p.m_nY0; y < p.m_nY1; ++y)
                    for (int x = p.m_nX0; x < p.m_nX1; ++x)
                        inside = std::max(inside, Difference(scene.At(x, y), drawn.At(x, y)));
                EXPECT_GT(inside, 60) << "frame " << p.m_nFrame << " shows nothing: " << inside;
            }
        }
    }
}

} // namespace
