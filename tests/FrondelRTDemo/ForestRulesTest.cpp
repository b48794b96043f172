// Rules of the forest that need no context: the variant cache, gust
// strengths, shadow receivers and casters, leaf rectangles and bark names.
#include "BarkTextures.h"
#include "LeafTextureMap.h"
#include "ShadowTrees.h"
#include "TreeInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

// Each tree is held by a unique_ptr so its address stays the same while the vector grows, because
// the tests compare these addresses with what FindVariant and the shadow code return.
std::unique_ptr<CTreeInstance> TreeAt(float x, float y)
{
    std::unique_ptr<CTreeInstance> tree(new CTreeInstance("tree"));
    tree->m_fPosition[0] = x;
    tree->m_fPosition[1] = y;
    return tree;
}

// FindVariant gives nothing for a path until three trees have registered it with AddVariant; after
// that it returns one of those three.
TEST(VariantCacheTest, SharesOnlyOnceThreeVariantsExist)
{
    const std::string path = "..\\data\\FDL Files Green Scene\\CacheOak.fdj";
    std::vector<std::unique_ptr<CTreeInstance>> trees;
    for (int i = 0; i < 4; ++i)
        trees.push_back(TreeAt(0.0f, 0.0f));
    // Nothing has been registered for the path yet, so the lookup is empty.
    EXPECT_EQ(nullptr, trees[3]->FindVariant(path));
    trees[0]->AddVariant(path);
    trees[1]->AddVariant(path);
    // Two registrations are still below the three the cache needs before it shares a variant.
    EXPECT_EQ(nullptr, trees[3]->FindVariant(path));
    trees[2]->AddVariant(path);
    // Case and spelling matter: only the exact path answers.
    EXPECT_EQ(nullptr, trees[3]->FindVariant("..\\data\\FDL Files Green Scene\\cacheoak.fdj"));

    std::set<CTreeInstance*> seen;
    for (int draw = 0; draw < 60; ++draw) {
        CTreeInstance* variant = trees[3]->FindVariant(path);
        // The asking tree never registered the path, so only the three registered trees can come
        // back.
        ASSERT_TRUE(variant == trees[0].get() || variant == trees[1].get() || variant == trees[2].get());
        seen.insert(variant);
    }
    // Sixty draws of three equal chances miss one with odds below 1e-10.
    EXPECT_EQ(3u, seen.size());

    // The cache is shared by all trees and all tests, so only entries with this path are counted;
    // three registrations must form one entry holding three variants.
    size_t entries = 0;
    for (const STreeVariantEntry& entry : CTreeInstance::VariantCache())
        if (entry.m_sPath == path) {
            ++entries;
            EXPECT_EQ(3u, entry.m_vVariants.size());
        }
    EXPECT_EQ(1u, entries);
}

TEST(GustTest, StrengthFollowsTheTableBetweenBaseAndCeiling)
{
    // The table is zero except at three samples, so each call reads a known percentage: the result
    // is base + percentage / 100 x (ceiling - base), and the index is t x 2250.
    std::vector<float> table(2250, 0.0f);
    table[1125] = 50.0f;
    table[1126] = 100.0f;
    table[2249] = 80.0f;
    const float* t = table.data();
    // t = 0.5: d = 1125 exactly, v = table[1125].
    EXPECT_FLOAT_EQ(0.25f + 0.5f * (0.8f - 0.25f), QorGustStrength(t, 2250, 0.25f, 0.8f, 0.5f));
    // Between samples the percentage is blended.
    const float d = 1125.5f / 2250.0f;
    // Index 1125.5 lies halfway between 50 and 100, giving 75 percent; float rounding of the index
    // is why this check uses a tolerance.
    EXPECT_NEAR(0.25f + 0.75f * 0.55f, QorGustStrength(t, 2250, 0.25f, 0.8f, d), 1e-4f);
    EXPECT_FLOAT_EQ(0.25f, QorGustStrength(t, 2250, 0.25f, 0.8f, 0.0f));
    // Outside [0, 1) the index is clamped to the table.
    EXPECT_FLOAT_EQ(0.25f + 0.8f * 0.55f, QorGustStrength(t, 2250, 0.25f, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(0.25f + 0.8f * 0.55f, QorGustStrength(t, 2250, 0.25f, 0.8f, 7.0f));
    // A negative time clamps to index 0, where the table holds 0, so only the base remains.
    EXPECT_FLOAT_EQ(0.25f, QorGustStrength(t, 2250, 0.25f, 0.8f, -3.0f));
    // A NaN time also ends at index 0 and gives the base.
    EXPECT_FLOAT_EQ(0.25f, QorGustStrength(t, 2250, 0.25f, 0.8f, std::numeric_limits<float>::quiet_NaN()));
    // No table: the base strength.
    EXPECT_FLOAT_EQ(0.3f, QorGustStrength(nullptr, 0, 0.3f, 0.8f, 0.5f));
    const float one = 40.0f;
    // With a one-entry table every time reads that entry: 40 percent gives 0.25 + 0.4 x 0.55.
    EXPECT_FLOAT_EQ(0.25f + 0.4f * 0.55f, QorGustStrength(&one, 1, 0.25f, 0.8f, 0.5f));
}

TEST(ShadowTreesTest, ReceiversAndCastersByGroundPoint)
{
    std::vector<std::unique_ptr<CTreeInstance>> owned;
    owned.push_back(TreeAt(327.5f, -834.5f));   // receiver (within 1 of the first point)
    owned.push_back(TreeAt(329.0f, -834.065f)); // 1.07 away in x: not
    owned.push_back(TreeAt(833.893f, -2571.081f)); // caster
    owned.push_back(TreeAt(0.0f, 0.0f));
    std::vector<CTreeInstance*> trees;
    for (auto& t : owned)
        trees.push_back(t.get());

    std::vector<CTreeInstance*> casters;
    // With the green set, the first call marks receivers on the trees themselves and appends
    // casters to the vector passed in.
    QorMarkShadowTrees(QorGreenSet, trees, casters);
    EXPECT_TRUE(owned[0]->m_bShadowReceiver);
    EXPECT_FALSE(owned[1]->m_bShadowReceiver);
    EXPECT_FALSE(owned[2]->m_bShadowReceiver);
    ASSERT_EQ(1u, casters.size());
    EXPECT_EQ(owned[2].get(), casters[0]);

    // The night set has no receivers; its casters include the first
    // receiver point of the day sets.
    for (auto& t : owned)
        t->m_bShadowReceiver = false;
    std::vector<CTreeInstance*> nightCasters;
    // The flags were cleared first, so any receiver flag seen after this call could only come from
    // the night set.
    QorMarkShadowTrees(QorNightSet, trees, nightCasters);
    EXPECT_FALSE(owned[0]->m_bShadowReceiver);
    ASSERT_EQ(2u, nightCasters.size());
    // The casters are expected in the same order as the trees were passed in.
    EXPECT_EQ(owned[0].get(), nightCasters[0]);
    EXPECT_EQ(owned[2].get(), nightCasters[1]);
}

TEST(LeafTextureMapTest, RectanglesAndCorners)
{
    const float* tulip = LookupLeafRect("TulipLeaves_MD_1_Fall.tga", false);
    ASSERT_NE(nullptr, tulip);
    float corners[8];
    // The eight floats are four (u, v) corners, as the expected values show.
    QorLeafCorners(tulip, corners);
    const float expected[8] = {0.75f, 0.25f, 0.875f, 0.25f, 0.875f, 0.0f, 0.75f, 0.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], corners[i]) << i;

    EXPECT_EQ(nullptr, LookupLeafRect("WhitePineNeedles_MD_1.tga", true));
    EXPECT_NE(nullptr, LookupLeafRect("WhitePineNeedles_MD_1.tga", false));
    // A name missing from the table yields a null pointer, so callers must check it before use.
    EXPECT_EQ(nullptr, LookupLeafRect("SpruceNeedles_MD_1_Snow.tga", false));
    EXPECT_EQ(nullptr, LookupLeafRect("tulipleaves_md_1_fall.tga", false));
    const float* bare = LookupLeafRect("ShingleOakLeaves_MD_3.tga", true);
    ASSERT_NE(nullptr, bare);
    // 0.78125 is 25/32 and 0.87890625 is 225/256; both are exact in a float, so exact equality
    // holds.
    EXPECT_EQ(0.78125f, bare[0]);
    EXPECT_EQ(0.87890625f, bare[3]);
}

TEST(BarkTexturesTest, NamesMatchWithoutRegardToCase)
{
    // Giving each row the texture id 100 + row lets the returned id show which row a name matched:
    // pine bark is row 6, tulip 0 and sugar maple 9.
    for (int row = 0; row < kQorBarkCount; ++row)
        QorSetBarkTexture(row, 100u + static_cast<unsigned>(row));
    EXPECT_EQ(106u, BarkTextureFor("pinebark.TGA"));
    EXPECT_EQ(100u, BarkTextureFor("TulipBark.tga"));
    EXPECT_EQ(109u, BarkTextureFor("SUGARMAPLEBARK.TGA"));
    // A name that matches no row, or an empty one, gives texture 0.
    EXPECT_EQ(0u, BarkTextureFor("Elmbark.tga"));
    EXPECT_EQ(0u, BarkTextureFor(""));
    EXPECT_STREQ("Oakbark-full.tga", QorBarkFileName(5));
    EXPECT_EQ(nullptr, QorBarkFileName(10));
    // The bark textures are global, so they are set back to 0 to keep these ids out of later
    // tests.
    for (int row = 0; row < kQorBarkCount; ++row)
        QorSetBarkTexture(row, 0);
}

} // namespace
