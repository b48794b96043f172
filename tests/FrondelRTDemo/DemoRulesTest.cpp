// The demonstration's small computations: letterbox, fades, level-of-detail
// and wind keys, shadow-map sizes, the loading bar, screen images, seasons.
#include "DemoRules.h"
#include "DemoSeasons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Expected rectangles follow from width over aspect, truncated, centred vertically: 800 / 1.77 ≈
// 451.98 gives 451 rows, and (600 - 451) / 2 = 74.5 gives 74. At 1.33, 640 / 1.33 ≈ 481 exceeds
// 480, so the whole window is kept.
TEST(DemoRulesTest, LetterboxCentresThePicture)
{
    const struct {
        int w, h;
        float aspect;
        SViewportRect expected;
    } cases[] = {
        {640, 480, 2.35f, {0, 104, 640, 272}},
        {640, 480, 1.33f, {0, 0, 640, 480}},
        {800, 600, 1.77f, {0, 74, 800, 451}},
        {1280, 960, 1.83f, {0, 130, 1280, 699}},
    };
    for (const auto& c : cases) {
        const SViewportRect r = QorLetterbox(c.w, c.h, c.aspect);
        EXPECT_EQ(c.expected.m_nX, r.m_nX);
        EXPECT_EQ(c.expected.m_nY, r.m_nY) << c.w << "x" << c.h << " " << c.aspect;
        EXPECT_EQ(c.expected.m_nWidth, r.m_nWidth);
        EXPECT_EQ(c.expected.m_nHeight, r.m_nHeight) << c.w << "x" << c.h << " " << c.aspect;
    }
}

TEST(DemoRulesTest, PathFades)
{
    // Fade-in drops 0.5 per second from 1. Fade-out reaches 0.5 at 59.85 and 1 at the end (60), so
    // it starts near 59.7. Times outside a fade give an alpha below zero.
    EXPECT_FLOAT_EQ(1.0f, QorFadeInAlpha(0.0));
    EXPECT_FLOAT_EQ(0.5f, QorFadeInAlpha(1.0));
    EXPECT_LT(QorFadeInAlpha(2.0), 0.0f);
    EXPECT_LT(QorFadeInAlpha(30.0), 0.0f);
    EXPECT_LT(QorFadeOutAlpha(59.6, 60.0f), 0.0f);
    EXPECT_LT(QorFadeOutAlpha(59.69, 60.0f), 0.0f);
    EXPECT_NEAR(0.5f, QorFadeOutAlpha(59.85, 60.0f), 1e-4f);
    EXPECT_NEAR(1.0f, QorFadeOutAlpha(60.0, 60.0f), 1e-4f);
}

TEST(DemoRulesTest, CutFades)
{
    // Alpha is 1 within 0.0005 of the cut and 0.25 at 0.008 after it. It is below zero 0.0015
    // before or 0.016 after the cut, and with no cuts at all.
    const std::vector<float> cuts = {0.5f};
    EXPECT_FLOAT_EQ(1.0f, QorCutFadeAlpha(cuts, 0.5005f));
    EXPECT_FLOAT_EQ(1.0f, QorCutFadeAlpha(cuts, 0.4995f));
    EXPECT_NEAR(0.25f, QorCutFadeAlpha(cuts, 0.508f), 1e-4f);
    EXPECT_LT(QorCutFadeAlpha(cuts, 0.4985f), 0.0f);
    EXPECT_LT(QorCutFadeAlpha(cuts, 0.516f), 0.0f);
    EXPECT_LT(QorCutFadeAlpha(std::vector<float>(), 0.5f), 0.0f);
    // The second and third cameras carry nine cuts each; the first none.
    EXPECT_EQ(9u, QorCameraCuts(1).size());
    EXPECT_EQ(9u, QorCameraCuts(2).size());
    // Camera 0 and an out-of-range number both give no cuts.
    EXPECT_TRUE(QorCameraCuts(0).empty());
    EXPECT_TRUE(QorCameraCuts(7).empty());
    // Cuts are fractions of the 2250-key path, here keys 192 and 249.
    EXPECT_FLOAT_EQ(192.0f / 2250.0f, QorCameraCuts(1)[0]);
    EXPECT_FLOAT_EQ(249.0f / 2250.0f, QorCameraCuts(2)[0]);
}

TEST(DemoRulesTest, LevelOfDetailKeys)
{
    float nearD = 3500.0f;
    float farD = 12500.0f;
    QorStepLodDistances(true, -1.0f, nearD, farD);
    // One '-' step takes 37.5 off 3500, and one '+' step restores it exactly.
    EXPECT_EQ(3462.5f, nearD);
    QorStepLodDistances(true, 1.0f, nearD, farD);
    EXPECT_EQ(3500.0f, nearD);
    // '<' many times: far never falls below near, nor below 100.
    for (int i = 0; i < 400; ++i) {
        QorStepLodDistances(false, -1.0f, nearD, farD);
        ASSERT_GE(farD, nearD);
        ASSERT_GE(farD, 100.0f);
    }
    // Far stops at near (3500) plus 100.
    EXPECT_EQ(3600.0f, farD);
    // ',' many times: near stops at 100.
    for (int i = 0; i < 200; ++i)
        QorStepLodDistances(true, -1.0f, nearD, farD);
    EXPECT_EQ(100.0f, nearD);
    // '.' past far: near goes to far - 100.
    nearD = 3590.0f;
    QorStepLodDistances(true, 1.0f, nearD, farD);
    // Near is held at far (3600) minus 100.
    EXPECT_EQ(3500.0f, nearD);
    // A step of -999 returns both distances to the starting 3500 and 12500.
    QorStepLodDistances(true, -999.0f, nearD, farD);
    EXPECT_EQ(3500.0f, nearD);
    EXPECT_EQ(12500.0f, farD);
}

TEST(DemoRulesTest, WindKeys)
{
    float strength = 0.25f;
    for (int i = 0; i < 30; ++i)
        strength = QorStepWindStrength(strength, 1.0f);
    // Thirty steps up from 0.25 end at 0.5. A hundred steps down stop at 0.01, and a zero step
    // from 0 also gives 0.01.
    EXPECT_FLOAT_EQ(0.5f, strength);
    for (int i = 0; i < 100; ++i)
        strength = QorStepWindStrength(strength, -1.0f);
    EXPECT_FLOAT_EQ(0.01f, strength);
    EXPECT_FLOAT_EQ(0.01f, QorStepWindStrength(0.0f, 0.0f));
}

TEST(DemoRulesTest, ShadowMapSizes)
{
    const struct {
        int height;
        int sizes[4]; // codes 0..3
    } cases[] = {
        {600, {0, 512, 256, 128}},
        {480, {0, 256, 128, 64}},
        {1200, {0, 512, 256, 128}},
        {512, {0, 512, 256, 128}},
        {511, {0, 256, 128, 64}},
    };
    // Code 0 gives 0 at every height, and codes 1 to 3 halve each time. Heights of 512 and above
    // start at 512, lower ones at 256, so 511 and 512 sit on either side of the boundary.
    for (const auto& c : cases)
        for (int code = 0; code < 4; ++code)
            EXPECT_EQ(c.sizes[code], QorShadowMapSize(code, c.height)) << c.height << " code " << code;
}

TEST(DemoRulesTest, LoadingBarAndScreenImages)
{
    EXPECT_NEAR(0.655f / 2.0f, QorLoadingBarWidth(364, false), 1e-6f);
    EXPECT_NEAR(0.655f, QorLoadingBarWidth(2417, true), 1e-6f);
    EXPECT_EQ("..\\data\\LoadingScreen_640.png", QorScreenImageName("LoadingScreen", "png", 640));
    // A width of 1152 picks the 1600 image, while 1280 picks its own.
    EXPECT_EQ("..\\data\\ClosingScreen_1600.jpg", QorScreenImageName("ClosingScreen", "jpg", 1152));
    EXPECT_EQ("..\\data\\ClosingScreen_1280.jpg", QorScreenImageName("ClosingScreen", "jpg", 1280));
    const int heights[] = {1200, 1024, 768, 600, 480, 960};
    const int sizes[] = {16, 12, 10, 9, 7, 14};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sizes[i], QorBenchmarkTextSize(heights[i]));
}

TEST(DemoRulesTest, NextSeasonAndItsCamera)
{
    EXPECT_EQ(1, QorNextSeason(0));
    // Seasons wrap from 3 back to 0.
    EXPECT_EQ(0, QorNextSeason(3));
    const struct {
        int season;
        double draw;
        int camera;
    } cases[] = {
        {0, 0.0, 0},    {0, 332.9, 0}, {0, 333.0, 2}, {1, 665.9, 2}, {1, 666.0, 1},
        {1, 1000.0, 1}, {2, 499.0, 2}, {2, 500.0, 1}, {3, 10.0, 2},  {3, 999.0, 2},
    };
    // Season 0 switches from camera 0 to 2 at 333, season 1 from 2 to 1 at 666, and season 2 from
    // 2 to 1 at 500. Season 3 stays on camera 2.
    for (const auto& c : cases)
        EXPECT_EQ(c.camera, QorCameraForSeason(c.season, c.draw)) << c.season << " " << c.draw;
}

TEST(DemoSeasonsTest, SeasonLooks)
{
    // Only indices 0 to 3 have a look.
    EXPECT_EQ(nullptr, QorSeasonLook(4));
    EXPECT_EQ(nullptr, QorSeasonLook(-1));
    EXPECT_FLOAT_EQ(0.65f, QorSeasonLook(2)->m_fMaxWind);
    EXPECT_FLOAT_EQ(0.8f, QorSeasonLook(0)->m_fMaxWind);
    EXPECT_FALSE(QorSeasonLook(3)->m_bVertexArrayRange);
    EXPECT_STREQ("..\\data\\free_nav.mp3", QorSeasonLook(3)->m_pMusic[0]);
    EXPECT_STREQ("..\\data\\cam3_winter.mp3", QorSeasonLook(2)->m_pMusic[2]);
    EXPECT_EQ(190u, QorSeasonLook(3)->m_nLeafResource);
    EXPECT_EQ(156u, QorSeasonLook(2)->m_nSkyResource);
    EXPECT_STREQ("camera_path_2", QorCameraPathTableName(1));
    // A camera number with no table of its own falls back to the first path.
    EXPECT_STREQ("camera_path_1", QorCameraPathTableName(9));
}

} // namespace
