// Transform track: key choice and blending at a time, filling, and the edges
// of the time range (one key, zero duration, times that are no number).
#include "TransformTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Key k: a rotation by 10k degrees about z, a uniform scale of 2 + k and the
// translation (100k, -50k, 3k); distinct in every element that is blended.
std::vector<float> MakeKeys(int nCount)
{
    std::vector<float> keys;
    for (int k = 0; k < nCount; ++k) {
        CTransform t;
        t.Translate(100.0f * k, -50.0f * k, 3.0f * k);
        t.Rotate(10.0f * k, 'z');
        const float s = 2.0f + k;
        for (int e : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            t.m_fElements[e] *= s;
        keys.insert(keys.end(), t.m_fElements, t.m_fElements + 16);
    }
    return keys;
}

CTransform KeyOf(const std::vector<float>& keys, int k)
{
    CTransform t;
    for (int e = 0; e < 16; ++e)
        t.m_fElements[e] = keys[static_cast<size_t>(k) * 16 + static_cast<size_t>(e)];
    return t;
}

void ExpectNear(const CTransform& expected, const CTransform& actual, float tolerance)
{
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(expected.m_fElements[e], actual.m_fElements[e], tolerance) << "element " << e;
}

// Float keys of a few thousand units keep about 1e-3 of absolute precision.
constexpr float kTolerance = 2e-3f;

TEST(TransformTrackTest, EmptyTrackGivesIdentityAndOrigin)
{
    CTransformTrack track;
    EXPECT_TRUE(track.IsEmpty());
    ExpectNear(CTransform(), track.TransformAt(12.0f), 0.0f);
    ExpectNear(CTransform(), track.InverseTransformAt(12.0f), 0.0f);
    const CVec pos = track.PositionAt(12.0f);
    EXPECT_EQ(0.0f, pos.x);
    EXPECT_EQ(0.0f, pos.y);
    EXPECT_EQ(0.0f, pos.z);
}

TEST(TransformTrackTest, FillStoresKeysInversesAndDurationFromKeyRate)
{
    const std::vector<float> keys = MakeKeys(3);
    CTransformTrack track(30.0f);
    track.Fill(keys.data(), 3);
    EXPECT_EQ(3, track.GetKeyCount());
    EXPECT_FLOAT_EQ(0.1f, track.GetDuration());

    // Each stored inverse undoes its key.
    for (int k = 0; k < 3; ++k) {
        const float t = track.GetDuration() * k / 2.0f;
        ExpectNear(KeyOf(keys, k), track.TransformAt(t), 1e-4f);
        ExpectNear(CTransform(), track.TransformAt(t) * track.InverseTransformAt(t), 1e-4f);
    }

    // Filling again replaces the keys; a count of 0 or no table empties the track.
    track.Fill(keys.data() + 16, 1);
    EXPECT_EQ(1, track.GetKeyCount());
    ExpectNear(KeyOf(keys, 1), track.TransformAt(0.0f), 0.0f);
    track.Fill(keys.data(), 0);
    EXPECT_TRUE(track.IsEmpty());
    EXPECT_EQ(0.0f, track.GetDuration());
    track.Fill(keys.data(), 3);
    track.Fill(nullptr, 5);
    EXPECT_TRUE(track.IsEmpty());
}

TEST(TransformTrackTest, FullTableAtHalfTimeIsMeanOfTheTwoMiddleKeys)
{
    const std::vector<float> keys = MakeKeys(2250);
    CTransformTrack track;
    track.Fill(keys.data(), 2250);
    EXPECT_FLOAT_EQ(75.0f, track.GetDuration());
    track.SetDuration(60.0f);

    // p = 30 / 60 x 2249 = 1124.5
    const CTransform a = KeyOf(keys, 1124);
    const CTransform b = KeyOf(keys, 1125);
    CTransform mean;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            mean.m_fElements[c * 4 + r] = (a.m_fElements[c * 4 + r] + b.m_fElements[c * 4 + r]) / 2.0f;
    ExpectNear(mean, track.TransformAt(30.0f), 0.05f);

    const CVec pos = track.PositionAt(30.0f);
    EXPECT_NEAR(112450.0f, pos.x, 0.05f);
    EXPECT_NEAR(-56225.0f, pos.y, 0.05f);
    EXPECT_NEAR(3373.5f, pos.z, 0.01f);

    // At the duration and beyond: the last key.
    for (float t : {60.0f, 61.0f, 1e9f, std::numeric_limits<float>::max()})
        ExpectNear(KeyOf(keys, 2249), track.TransformAt(t), 0.0f);
}

TEST(TransformTrackTest, BlendKeepsIdentityFourthRowButLastKeyIsWhole)
{
    // Two keys whose fourth row is not (0, 0, 0, 1): blending keeps the
    // identity's fourth row, the last key comes back with all 16 elements.
    std::vector<float> keys(32);
    for (int e = 0; e < 32; ++e)
        keys[static_cast<size_t>(e)] = static_cast<float>(e + 1);
    CTransformTrack track;
    track.Fill(keys.data(), 2);
    track.SetDuration(4.0f);

    const CTransform mid = track.TransformAt(1.0f); // fraction 0.25
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int e = c * 4 + r;
            EXPECT_FLOAT_EQ(static_cast<float>(e + 1) + 16.0f * 0.25f, mid.m_fElements[e]) << e;
        }
        EXPECT_EQ(c == 3 ? 1.0f : 0.0f, mid.m_fElements[c * 4 + 3]) << "column " << c;
    }
    const CTransform last = track.TransformAt(4.0f);
    for (int e = 0; e < 16; ++e)
        EXPECT_EQ(static_cast<float>(e + 17), last.m_fElements[e]);
}

TEST(TransformTrackTest, PositionBetweenKeysIsBlended)
{
    const std::vector<float> keys = MakeKeys(5);
    CTransformTrack track;
    track.Fill(keys.data(), 5);
    track.SetDuration(8.0f);
    // p = 3 / 8 x 4 = 1.5: halfway between keys 1 and 2.
    const CVec pos = track.PositionAt(3.0f);
    EXPECT_NEAR(150.0f, pos.x, kTolerance);
    EXPECT_NEAR(-75.0f, pos.y, kTolerance);
    EXPECT_NEAR(4.5f, pos.z, kTolerance);
    EXPECT_EQ(3, pos.GetSize());
}

struct SEdgeCase {
    const char* name;
    int keys;
    float duration;
    float time;
    int expectedKey;
};

TEST(TransformTrackTest, TimesOffTheTrackGiveAnEndKey)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const SEdgeCase cases[] = {
        {"one key, time 0", 1, 60.0f, 0.0f, 0},
        {"one key, mid time", 1, 60.0f, 30.0f, 0},
        {"one key, past the end", 1, 60.0f, 90.0f, 0},
        {"one key, NaN time", 1, 60.0f, nan, 0},
        {"zero duration", 4, 0.0f, 1.0f, 0},
        {"zero duration, time 0", 4, 0.0f, 0.0f, 0},
        {"NaN time", 4, 60.0f, nan, 0},
        {"infinite time", 4, 60.0f, inf, 0},
        {"minus infinite time", 4, 60.0f, -inf, 0},
        {"negative time", 4, 60.0f, -5.0f, 0},
        {"NaN duration", 4, nan, 5.0f, 0},
        {"time at the end", 4, 60.0f, 60.0f, 3},
        {"time a little before the end", 4, 60.0f, 59.99999f, 2},
    };
    const std::vector<float> keys = MakeKeys(4);
    for (const SEdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTransformTrack track;
        track.Fill(keys.data(), c.keys);
        track.SetDuration(c.duration);
        const CTransform result = track.TransformAt(c.time);
        for (int e = 0; e < 16; ++e)
            ASSERT_TRUE(std::isfinite(result.m_fElements[e])) << e;
        if (c.expectedKey == 2) {
            // Just short of the last key: key 2 blended almost fully into key 3.
            ExpectNear(KeyOf(keys, 3), result, 0.01f);
            EXPECT_EQ(1.0f, result.m_fElements[15]);
        } else {
            ExpectNear(KeyOf(keys, c.expectedKey), result, 0.0f);
        }
        const CTransform inverse = track.InverseTransformAt(c.time);
        ExpectNear(CTransform(), result * inverse, 1e-3f);
    }
}

} // namespace
