// Explosion frames, smoke particles and emitters, missile windows and the
// range reading of normal draws.
#include "AtlasCells.h"
#include "Explosion.h"
#include "MissilePath.h"
#include "RangeNormal.h"
#include "SmokeEmitter.h"
#include "SmokeParticle.h"

#include "QorRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each case starts a fresh explosion at time 20, then calls Start again at 20 + after. The
// expected frame is after x 30 rounded down: 6.9 s gives 207, and 6.98 s gives 209.4, so 209. At
// 7.0 s the frame reaches 210 and the explosion no longer counts as active.
TEST(ExplosionTest, FramesAtThirtyASecondUntil210)
{
    CExplosion explosion;
    explosion.SetTime(20.0f);
    explosion.Start();
    ASSERT_TRUE(explosion.IsActive());
    struct {
        float after;
        int frame;
        bool active;
    } cases[] = {
        {0.0f, 0, true}, {1.0f, 30, true}, {6.9f, 207, true}, {6.98f, 209, true}, {7.0f, 210, false},
    };
    for (const auto& c : cases) {
        CExplosion e;
        e.SetTime(20.0f);
        e.Start();
        e.SetTime(20.0f + c.after);
        e.Start(); // already playing: the start time stays
        e.Update();
        EXPECT_EQ(e.GetFrame(), c.frame) << c.after;
        // IsActive is read only after Draw, and the 7.0 s case expects the explosion to be
        // inactive by that point.
        e.Draw();
        EXPECT_EQ(e.IsActive(), c.active) << c.after;
    }
}

TEST(ExplosionTest, PathRestartDrawsNothingUntilItsTimeComesAgain)
{
    CExplosion e;
    e.SetTime(53.0f);
    e.Start();
    e.SetTime(55.0f);
    e.Update();
    // Two seconds after the start at 53 gives 2 x 30 = 60.
    EXPECT_EQ(e.GetFrame(), 60);
    // The path starts again while it plays: frames before its start.
    e.SetTime(1.0f);
    e.Update();
    // The time now lies 52 s before the start, so the frame comes out negative rather than
    // wrapping into a cell.
    EXPECT_LT(e.GetFrame(), 0);
    e.Draw(); // draws nothing and stays due
    EXPECT_TRUE(e.IsActive());
    e.SetTime(53.5f);
    e.Update();
    // Back inside its window, 0.5 s after 53 gives 15, so the jump backwards left the start time
    // unchanged.
    EXPECT_EQ(e.GetFrame(), 15);
    // After it ends, a new start plays it from frame 0.
    e.SetTime(60.5f);
    // 7.5 s after the start is beyond the 7 s at which the first case ends, so Draw leaves it
    // inactive.
    e.Update();
    e.Draw();
    EXPECT_FALSE(e.IsActive());
    e.Start();
    e.Update();
    EXPECT_EQ(e.GetFrame(), 0);
    // A NaN time must still give a negative frame, never an index into the cells.
    e.SetTime(std::nanf(""));
    e.Update();
    EXPECT_LT(e.GetFrame(), 0);
    e.Reset();
    EXPECT_FALSE(e.IsActive());
}

// The camera's z (50, 9, 0) never changes the answer. Around the explosion at (100, 100), the
// angle in degrees is 0 with the camera towards -y, 90 towards +x, 180 towards +y and 270 towards
// -x.
TEST(ExplosionTest, FacesTheCameraAboutZ)
{
    CExplosion e;
    e.m_vPosition = CVec(100, 100, 0);
    struct {
        CVec camera;
        float angle;
    } cases[] = {{CVec(200, 100, 50), 90}, {CVec(100, 300, 0), 180}, {CVec(0, 100, 9), 270}, {CVec(100, 0, 0), 0}};
    for (const auto& c : cases) {
        e.FaceCamera(c.camera);
        EXPECT_NEAR(e.GetAngle(), c.angle, 1e-3f);
    }
}

TEST(AtlasCellsTest, CellsFromATableOfFourFloats)
{
    // Each cell takes four floats in the order left, bottom, right, top. Nine floats therefore
    // give two whole cells and a leftover 99.
    const float table[9] = {0, 0, 0.0625f, 0.0625f, 0.0625f, 0, 0.125f, 0.0625f, 99};
    CAtlasCells atlas;
    atlas.Set(table, 9);
    ASSERT_EQ(atlas.GetCount(), 2u); // the trailing part of a cell is dropped
    EXPECT_EQ(atlas.Cell(1)->m_fRight, 0.125f);
    // Indices past the last cell and negative indices both give a null pointer instead of reading
    // past the table.
    EXPECT_EQ(atlas.Cell(2), nullptr);
    EXPECT_EQ(atlas.Cell(-1), nullptr);
    // A null table yields no cells, whatever count comes with it.
    atlas.Set(nullptr, 8);
    EXPECT_EQ(atlas.GetCount(), 0u);
}

// Path duration, drift and smoke time are set through class-level calls. Every test therefore
// starts from these values rather than from whatever the previous test left behind.
class SmokeTest : public testing::Test {
protected:
    void SetUp() override
    {
        CSmokeParticle::SetPathDuration(60.0f);
        CSmokeParticle::SetDrift(CVec(1, 0, 1), 1.0f);
        CSmokeParticle::SetSmokeTime(0.0f);
    }
};

TEST_F(SmokeTest, ParticleFramesSizeAndDrift)
{
    CSmokeParticle::SetSmokeTime(10.0f);
    // The particle takes its birth time from the smoke time set just before. 16 and 11 are the
    // base width and height checked below, and 2.0 is its lifetime in seconds.
    CSmokeParticle p(CVec(1, 2, 3), 16, 11, 2.0f);
    EXPECT_EQ(p.m_fBirthTime, 10.0f);
    EXPECT_GE(p.m_nOrientation, 0);
    EXPECT_LE(p.m_nOrientation, 3);
    // The frame is age / lifetime x 54 + 0.5, rounded down. An age of 52.4/54 of the lifetime
    // gives 52.9, so 52. Just past 52.5/54 gives 53.0, so 53.
    struct {
        float age;
        int frame;
        bool dead;
    } cases[] = {
        {0.0f, 0, false},
        {1.0f, 27, false},             // half the lifetime: 0.5 x 54 + 0.5
        {2.0f * 52.4f / 54, 52, false},
        {2.0f * 52.5f / 54 + 1e-4f, 53, true}, // frame 53 passes the last cell
    };
    for (const auto& c : cases) {
        CSmokeParticle::SetSmokeTime(10.0f + c.age);
        p.Update();
        EXPECT_EQ(p.m_nFrame, c.frame) << c.age;
        EXPECT_EQ(p.IsDead(), c.dead) << c.age;
    }
    // Going back to age 1 after the later ages still gives the values for age 1, so size and
    // position depend on the age alone.
    CSmokeParticle::SetSmokeTime(11.0f);
    p.Update();
    EXPECT_NEAR(p.m_fWidth, 16 * 4.0f, 1e-4f); // 1 + 6 x 0.5
    EXPECT_NEAR(p.m_fHeight, 11 * 4.0f, 1e-4f);
    EXPECT_NEAR(p.m_vPosition.x, 2.0f, 1e-5f);  // drift (1, 0, 1) x 1 s squared
    EXPECT_NEAR(p.m_vPosition.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.m_vPosition.z, 4.0f, 1e-5f);
}

// Every case must end dead with a frame of at least 0. A negative age, or a zero or NaN lifetime
// in the frame arithmetic, must not produce a negative cell index.
TEST_F(SmokeTest, ParticlesWithNoLifeToLiveAreDead)
{
    struct {
        const char* what;
        float lifetime;
        float birth, now;
    } cases[] = {
        {"zero lifetime", 0.0f, 1.0f, 1.5f},
        {"negative lifetime", -0.3f, 1.0f, 1.5f},
        {"no-number lifetime", std::nanf(""), 1.0f, 1.5f},
        {"born after the smoke time", 1.0f, 40.0f, 2.0f},
    };
    for (const auto& c : cases) {
        CSmokeParticle::SetSmokeTime(c.birth);
        CSmokeParticle p(CVec(0, 0, 0), 1, 1, c.lifetime);
        CSmokeParticle::SetSmokeTime(c.now);
        p.Update();
        EXPECT_TRUE(p.IsDead()) << c.what;
        EXPECT_GE(p.m_nFrame, 0) << c.what;
    }
}

TEST_F(SmokeTest, QuarterTurnsPickNonNegativeCorners)
{
    for (int turns = 0; turns < 4; ++turns) {
        std::vector<bool> seen(4, false);
        for (int j = 0; j < 4; ++j) {
            const int corner = CSmokeParticle::CornerOf(j, turns);
            ASSERT_GE(corner, 0);
            ASSERT_LT(corner, 4);
            // Adding 4 before the modulo keeps the result in 0..3 when turns exceeds j. For j 0
            // and turns 3, (0 - 3 + 4) % 4 = 1, whereas -3 % 4 is -3 in C++.
            EXPECT_EQ(corner, (j - turns + 4) % 4);
            seen[size_t(corner)] = true;
        }
        // All four corners are seen once, so each number of turns is a permutation of the corners.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 4) << turns;
    }
}

TEST_F(SmokeTest, EmitterFirstEmissionStandstillAndRestart)
{
    CSmokeEmitter emitter;
    emitter.m_vPosition = CVec(0, 0, 0);
    emitter.SetTime(5.0f);
    emitter.Emit();
    EXPECT_EQ(emitter.GetParticles().size(), 1u);
    EXPECT_EQ(emitter.m_fLastEmit, 5.0f);
    // Time standing still emits nothing and keeps the last emission time.
    emitter.Emit();
    EXPECT_EQ(emitter.GetParticles().size(), 1u);
    EXPECT_EQ(emitter.m_fLastEmit, 5.0f);
    // A time that jumps backwards starts again with one particle; the one
    // born later than the new time is gone.
    emitter.SetTime(2.0f);
    emitter.Emit();
    ASSERT_EQ(emitter.GetParticles().size(), 1u);
    EXPECT_EQ(emitter.GetParticles()[0]->m_fBirthTime, 2.0f);
    EXPECT_EQ(emitter.m_fLastEmit, 2.0f);
    emitter.Clear();
    EXPECT_TRUE(emitter.GetParticles().empty());
    EXPECT_EQ(emitter.m_fLastEmit, -1.0f);
}

TEST_F(SmokeTest, EmitterCapsAndPause)
{
    CSmokeEmitter emitter;
    emitter.m_fRate = 1e6f;
    emitter.m_fLifetime = 1000.0f;
    emitter.m_vPosition = CVec(0, 0, 0);
    emitter.SetTime(1.0f);
    emitter.Emit();
    emitter.m_vPosition = CVec(100, 0, 0);
    emitter.SetTime(2.0f);
    emitter.Emit();
    // At most 20 a call, placed from the new position towards the old one.
    ASSERT_EQ(emitter.GetParticles().size(), 21u);
    EXPECT_EQ(emitter.GetParticles()[1]->m_vStart.x, 100.0f);
    // The 20 new particles are spaced 100 / 20 = 5 apart, starting at the new position 100, then
    // 95.
    EXPECT_NEAR(emitter.GetParticles()[2]->m_vStart.x, 95.0f, 1e-3f);
    EXPECT_EQ(emitter.m_vLastPosition.x, 100.0f);
    // Paused: no emission, the held particles still age.
    emitter.m_bPaused = true;
    emitter.SetTime(3.0f);
    emitter.Emit();
    EXPECT_EQ(emitter.GetParticles().size(), 21u);
    EXPECT_EQ(emitter.m_fLastEmit, 2.0f);
    emitter.m_bPaused = false;
    // At most 10000 held.
    for (int call = 0; call < 600; ++call) {
        emitter.SetTime(3.0f + 0.01f * float(call));
        emitter.Emit();
    }
    EXPECT_EQ(emitter.GetParticles().size(), CSmokeEmitter::kMostHeld);
}

TEST_F(SmokeTest, FewerThanOneParticleLetsTheIntervalGrow)
{
    CSmokeEmitter emitter;
    emitter.m_fRate = 10.0f; // at most 1.5 x 0.01 x 10 = 0.15 a call
    emitter.SetTime(1.0f);
    emitter.Emit();
    // Each 0.01 s step would yield less than one particle, so nothing is emitted.
    for (int call = 1; call <= 5; ++call) {
        emitter.SetTime(1.0f + 0.01f * float(call));
        emitter.Emit();
        // The last emission time stays at 1.0, so the next call measures its interval from there
        // and the short steps add up.
        EXPECT_EQ(emitter.m_fLastEmit, 1.0f) << call;
    }
    // Enough time has gathered: particles come and the time moves on.
    emitter.SetTime(2.0f);
    // The full second since 1.0 now gathers enough for new particles.
    emitter.Emit();
    EXPECT_EQ(emitter.m_fLastEmit, 2.0f);
    EXPECT_GT(emitter.GetParticles().size(), 1u);
}

TEST(MissilePathTest, FlightAndSmokeWindows)
{
    ASSERT_EQ(CMissilePath::RateOf(1), 400.0f);
    ASSERT_EQ(CMissilePath::RateOf(0), 125.0f);
    CMissilePath third(CMissilePath::kFractions[2][0], CMissilePath::kFractions[2][0], CMissilePath::kFractions[2][1],
                       CMissilePath::RateOf(2));
    EXPECT_EQ(third.m_Emitter.m_fWidth, 16.0f);
    EXPECT_EQ(third.m_Emitter.m_fHeight, 11.0f);
    EXPECT_EQ(third.m_Emitter.m_fSizeSpread, 4.0f);
    EXPECT_EQ(third.m_Emitter.m_fLifetime, 0.75f);
    EXPECT_EQ(third.m_Emitter.m_fLifetimeSpread, 3.0f);
    EXPECT_EQ(third.m_Track.GetKeyRate(), 30.0f);
    struct {
        float fraction;
        bool flies;
    } cases[] = {{0.844f, false}, {0.8441f, true}, {0.8857f, true}, {0.8857778f, false}, {0.9f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(third.Flies(c.fraction), c.flies) << c.fraction;
        EXPECT_EQ(third.Smokes(c.fraction), c.flies) << c.fraction;
    }
    // Outside its window the emitter is paused but follows the track.
    const float keys[2][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1},
                               {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 50, 20, 30, 1}};
    third.m_Track.Fill(&keys[0][0], 2);
    third.m_Track.SetDuration(60.0f);
    third.UpdateSmoke(30.0f, 0.5f);
    EXPECT_TRUE(third.m_Emitter.m_bPaused);
    EXPECT_NEAR(third.m_Emitter.m_vPosition.x, 30.0f, 1e-4f);
    EXPECT_TRUE(third.m_Emitter.GetParticles().empty());
    // Fraction 0.85 lies inside the window, so the emitter runs again and emits its first
    // particle.
    third.UpdateSmoke(51.0f, 0.85f);
    EXPECT_FALSE(third.m_Emitter.m_bPaused);
    EXPECT_EQ(third.m_Emitter.GetParticles().size(), 1u);
}

TEST(RangeNormalTest, DrawsStayInTheirRangeAroundItsMiddle)
{
    // Reseeding with the fixed 7 keeps the 4000 draws per range repeatable from run to run.
    CQorRandom random(false);
    random.Reseed(7);
    struct {
        double low, high;
    } ranges[] = {{0.5, 1.5}, {1.0, 3.0}, {-1.0, 4.0}, {0.0, 6.28}, {3.0, 1.0}};
    for (const auto& r : ranges) {
        const double lo = std::min(r.low, r.high), hi = std::max(r.low, r.high);
        double sum = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            const double v = GetNormalInRange(random, r.low, r.high);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean of 4000 draws of deviation span / 6 lies within a few
        // hundredths of the span of the middle.
        EXPECT_NEAR(sum / n, (lo + hi) / 2, (hi - lo) * 0.02) << lo << " " << hi;
    }
    // A range of zero width returns its single value exactly.
    EXPECT_EQ(GetNormalInRange(random, 2.0, 2.0), 2.0);
}

} // namespace
