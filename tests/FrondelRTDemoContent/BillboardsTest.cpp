// Billboard kinds: corners from the image's proportions, turning to the
// camera's heading, and emission only for registered kinds.
#include "BillboardType.h"
#include "Billboards.h"
#include "ViewHeading.h"

#include <gtest/gtest.h>

namespace {

const float kTolerance = 1e-3f; // world units; corners are hundreds of units

TEST(BillboardTypeTest, CornersKeepTheImagesProportions)
{
    struct {
        int width, height;
        float tall, half;
    } cases[] = {
        {256, 512, 1200, 300},  // half width = 1200 x 256 / 512 / 2
        {512, 512, 500, 250},
        {300, 200, 720, 540},
        {0, 512, 1000, 0},      // no image: zero corners
        {256, 0, 1000, 0},
    };
    for (const auto& c : cases) {
        CBillboardType type("x.jpg");
        type.SetSize(c.width, c.height, c.tall);
        const float expected[4][3] = {{0, c.half, c.half > 0 ? c.tall : 0}, {0, -c.half, c.half > 0 ? c.tall : 0},
                                      {0, -c.half, 0}, {0, c.half, 0}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(type.m_fCorners[k][i], expected[k][i], kTolerance) << c.width << " corner " << k;
    }
}

TEST(BillboardTypeTest, FacingTurnsAboutTheVerticalAxis)
{
    CBillboardType type("x.jpg");
    type.SetSize(100, 100, 200); // half width 100
    // View matrix looking along +x: its third row is (-1, 0, 0), heading 0.
    CTransform view;
    view.LookAt(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0, 0, 1));
    EXPECT_NEAR(ViewHeadingDegrees(view.GetData()), 0.0f, 1e-4f);
    type.Face(ViewHeadingDegrees(view.GetData()));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(type.m_fTurned[k][i], type.m_fCorners[k][i], kTolerance);
    // Looking along +y turns a quarter: (0, 100, 200) goes to (-100, 0, 200).
    view.LookAt(CVec(0, 0, 0), CVec(0, 1, 0), CVec(0, 0, 1));
    EXPECT_NEAR(ViewHeadingDegrees(view.GetData()), 90.0f, 1e-3f);
    type.Face(ViewHeadingDegrees(view.GetData()));
    EXPECT_NEAR(type.m_fTurned[0][0], -100.0f, kTolerance);
    EXPECT_NEAR(type.m_fTurned[0][1], 0.0f, kTolerance);
    EXPECT_NEAR(type.m_fTurned[0][2], 200.0f, kTolerance);
}

TEST(BillboardsTest, TexCoordsOnlyForRegisteredKinds)
{
    BillboardTypes().clear();
    BillboardTypes().emplace_back("DouglasFir.jpg");
    SetBillboardTexCoords(0, 0, 0.48f, 0.25f, 0.48f, 0.25f, 0, 0, 0);
    SetBillboardTexCoords(1, 9, 9, 9, 9, 9, 9, 9, 9);  // no such kind: ignored
    SetBillboardTexCoords(-1, 9, 9, 9, 9, 9, 9, 9, 9);
    ASSERT_EQ(BillboardTypes().size(), 1u);
    const float expected[8] = {0, 0.48f, 0.25f, 0.48f, 0.25f, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BillboardTypes()[0].m_fTexCoords[i], expected[i]);
    // Every kind shares the turn of one view.
    BillboardTypes().emplace_back("WhitePine.jpg");
    BillboardTypes()[0].SetSize(1, 1, 10);
    BillboardTypes()[1].SetSize(1, 1, 20);
    CTransform view;
    view.LookAt(CVec(0, 0, 0), CVec(0, -1, 0), CVec(0, 0, 1));
    FaceBillboards(view);
    EXPECT_NEAR(BillboardTypes()[0].m_fTurned[0][0], 5.0f, kTolerance);
    EXPECT_NEAR(BillboardTypes()[1].m_fTurned[0][0], 10.0f, kTolerance);
    BillboardTypes().clear();
}

} // namespace
