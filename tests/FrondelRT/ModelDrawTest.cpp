// The generation's draws: the same values as the random source's GetUniform
// on the same stream, and the same refusal of bounds that are not finite.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "ModelTestTrees.h"
#include "QorRandom.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeDraw.h"

namespace {

// Both sources are reseeded to 77, and all 200 draws must match GetUniform bit for bit. memcmp
// also tells apart values that compare equal but have different bits.
TEST(TreeDraw, GivesGetUniformsValuesBitForBit)
{
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        double minimum, maximum;
    } cases[] = {{-180.0, 180.0}, {0.0, 1.0},   {0.0, 1000000.0}, {5.0, -5.0},
                 {2.5, 2.5},      {-big, big},  {-tiny, tiny},    {0.3, 0.30000000000000004}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.maximum));
        CQorRandom library(false), ours(false);
        library.Reseed(77);
        ours.Reseed(77);
        for (int k = 0; k < 200; ++k) {
            const double expected = library.GetUniform(c.minimum, c.maximum);
            const double drawn = QorDrawBetween(ours, c.minimum, c.maximum);
            ASSERT_EQ(std::memcmp(&expected, &drawn, sizeof expected), 0) << "draw " << k;
        }
    }
}

// A NaN or infinite bound on either side must throw the same message from both.
TEST(TreeDraw, BoundsThatAreNotFiniteAreRefusedAsByGetUniform)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double bounds[][2] = {{nan, 1.0}, {0.0, nan}, {-inf, 0.0}, {0.0, inf}};
    for (const auto& b : bounds) {
        CQorRandom library(false), ours(false);
        std::string expected, got;
        try {
            library.GetUniform(b[0], b[1]);
        } catch (const std::exception& e) {
            expected = e.what();
        }
        try {
            QorDrawBetween(ours, b[0], b[1]);
        } catch (const std::exception& e) {
            got = e.what();
        }
        // GetUniform itself must throw, or the comparison would be empty strings.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(got, expected);
    }
}

// A leaf's colour jitter is drawn between its texture's bend and minus it.
TEST(TreeDraw, ALeafTextureWithABendThatIsNotFiniteRefusesTheTree)
{
    // Both a NaN bend and an infinite bend are tried, each on a fresh runtime and tree.
    for (float bend : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        QorResetTreeRuntime();
        CQorTree tree;
        SLeafTexture texture = MakeLeafTexture(0.01f, 0.01f);
        texture.normalBend = bend;
        SetupTree(tree, {TrunkShape(3.0f), SLevelShape()}, {texture});
        tree.LeafSet().spacingMode = 0;
        testing::internal::CaptureStderr();
        tree.Compute(false);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("CQorTree::Compute exception: ["), std::string::npos) << errors;
        EXPECT_NE(errors.find("bounds must be finite"), std::string::npos) << errors;
        // The refused tree keeps no leaves.
        EXPECT_TRUE(tree.Data().leaves.empty());
    }
}

} // namespace
