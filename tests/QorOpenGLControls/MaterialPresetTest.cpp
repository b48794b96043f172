// The preset library: groups and names, the telling rows after the build's
// gamma correction, the table's stated properties, distinct presets, the
// accessors' refusals, and every preset's mat block read back by the model
// loader.
#include "Gm3ModelLoader.h"
#include "QorMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The library's shape is 13 groups of 36, which gives 468 presets. kGlass and kNeon are group
// indexes in table order.
const int kGroups = 13;
const int kPerGroup = 36;
const int kGlass = 2;
const int kNeon = 4;

// Makes GetName public so that tests can read a preset's name from a copy.
struct CNamedMaterial : CQorMaterial {
    explicit CNamedMaterial(const CQorMaterial& material) : CQorMaterial(material) {}
    using CQorMaterial::GetName;
};

class MaterialPresetTest : public ::testing::Test {
protected:
    // A default-constructed material builds the preset library. Before that, the accessors refuse,
    // so every test in this fixture starts by making one.
    void SetUp() override { CQorMaterial builds; }

    // Collects presets group by group, so element n belongs to group n / kPerGroup and is index n
    // % kPerGroup within it.
    static std::vector<CQorMaterial> AllPresets()
    {
        std::vector<CQorMaterial> all;
        for (int g = 0; g < CQorMaterial::GetPresetGroupCount(); ++g)
            for (int i = 0; i < CQorMaterial::GetPresetGroupSize(g); ++i)
                all.push_back(CQorMaterial::GetPresetMaterial(g, i));
        return all;
    }
};

std::vector<float> Components(const CVec& c) { return {c.x, c.y, c.z, c.w}; }

// The build raises each stored colour value to 1/1.7.
float Corrected(double stored) { return static_cast<float>(std::pow(stored, 1.0 / 1.7)); }

} // namespace

// Names are compared against the literal list, so adding or reordering a table key must change
// this list too.
TEST_F(MaterialPresetTest, GroupsAreNamedFromTheirKeysInTableOrder)
{
    const char* const names[kGroups] = {"Artdeco", "Autumn", "Glass",  "Metal",  "Neon",     "Rococo", "Santafe",
                                        "Sheen",   "Silky",  "Spring", "Summer", "Tropical", "Winter"};
    ASSERT_EQ(CQorMaterial::GetPresetGroupCount(), kGroups);
    for (int g = 0; g < kGroups; ++g) {
        EXPECT_EQ(CQorMaterial::GetPresetGroupName(g), names[g]);
        ASSERT_EQ(CQorMaterial::GetPresetGroupSize(g), kPerGroup);
        // Steps by 35, so only the first and last preset of each group are checked (indexes 0 and
        // 35).
        for (int i = 0; i < kPerGroup; i += 35) {
            char expected[32];
            // Names are "<group>_<two-digit position from 1>": group 0, index 35 gives
            // "Artdeco_36".
            std::snprintf(expected, sizeof(expected), "%s_%02d", names[g], i + 1);
            EXPECT_EQ(CNamedMaterial(CQorMaterial::GetPresetMaterial(g, i)).GetName(), expected);
        }
    }
    EXPECT_EQ(CNamedMaterial(CQorMaterial::GetPresetMaterial(0, 0)).GetName(), "Artdeco_01");
    EXPECT_EQ(CNamedMaterial(CQorMaterial::GetPresetMaterial(12, 35)).GetName(), "Winter_36");
}

// The rows hold the table's raw colour values before the build's correction. Shininess and alpha
// are expected exactly as stored.
TEST_F(MaterialPresetTest, TellingRowsAreGammaCorrectedColoursWithShininessAndAlphaAsStored)
{
    struct SRow {
        int m_nGroup;
        double m_Ambient[3], m_Diffuse[3], m_Specular[3], m_Emissive[3];
        float m_fShininess, m_fAlpha;
    };
    const SRow rows[] = {
        {0, {0.0706087, 0.0212897, 0.0336154}, {0.282435, 0.0851587, 0.134462}, {0.276305, 0.11431, 0.139857},
         {0, 0, 0}, 16.2909f, 1.0f},
        {1, {0.937255, 0.866667, 0.341176}, {0.964706, 0.862745, 0.811765}, {0.513726, 0.415686, 0.219608},
         {0, 0, 0}, 1470.36f, 1.0f},
        {2, {0.187004, 0.155212, 0}, {0.748014, 0.62085, 0}, {0.860606, 0.860606, 0.860599}, {0, 0, 0}, 120.242f,
         0.65251f},
        {3, {0.00714286, 0.00495707, 0}, {0.314286, 0.218111, 0}, {1, 0.887979, 0}, {0, 0, 0}, 84.5576f, 1.0f},
        {4, {0, 0, 0}, {0, 0, 0}, {0.622449, 0.622449, 0.622449}, {0, 0.398733, 1}, 6.53061f, 1.0f},
    };
    // powf against pow in double: a few float steps.
    const float tolerance = 1e-6f;
    // Only each group's first preset is checked, and only for groups 0 to 4.
    for (const SRow& row : rows) {
        CQorMaterial m = CQorMaterial::GetPresetMaterial(row.m_nGroup, 0);
        const CVec colours[4] = {m.GetAmbient(), m.GetDiffuse(), m.GetSpecular(), m.GetEmissive()};
        const double* stored[4] = {row.m_Ambient, row.m_Diffuse, row.m_Specular, row.m_Emissive};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(colours[c][i], Corrected(stored[c][i]), tolerance) << "group " << row.m_nGroup;
            // Alpha sits in the w component of every colour and matches GetTransparency.
            EXPECT_EQ(colours[c].w, row.m_fAlpha) << "group " << row.m_nGroup;
        }
        EXPECT_EQ(m.GetShininess(), row.m_fShininess);
        EXPECT_EQ(m.GetTransparency(), row.m_fAlpha);
    }
    // A worked figure: the stored 0.0706087 raised to 1/1.7 is about 0.2103.
    EXPECT_NEAR(CQorMaterial::GetPresetMaterial(0, 0).GetAmbient().x, 0.2103f, 1e-4f);
}

// Checks properties across all presets: every colour component lies in 0..1, and only Glass may
// have alpha below 1. Every shininess lies in 0..128 except Autumn_01's 1470.36. Neon holds more
// emissive presets than all other groups together.
TEST_F(MaterialPresetTest, TableKeepsItsStatedProperties)
{
    std::vector<CQorMaterial> all = AllPresets();
    ASSERT_EQ(all.size(), static_cast<size_t>(kGroups * kPerGroup));
    int glassBelowOne = 0;
    float lowestGlassAlpha = 1.0f;
    int emissiveInNeon = 0, emissiveElsewhere = 0;
    for (size_t n = 0; n < all.size(); ++n) {
        const CQorMaterial& m = all[n];
        // AllPresets is group-major, so integer division by 36 gives the group: n = 80 is group 2,
        // Glass.
        int group = static_cast<int>(n) / kPerGroup;
        const CVec colours[4] = {m.GetAmbient(), m.GetDiffuse(), m.GetSpecular(), m.GetEmissive()};
        for (const CVec& colour : colours)
            for (float v : Components(colour))
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << "preset " << n << " value " << v;
        float alpha = m.GetTransparency();
        if (group == kGlass && alpha < 1.0f) {
            ++glassBelowOne;
            lowestGlassAlpha = std::min(lowestGlassAlpha, alpha);
        } else {
            EXPECT_EQ(alpha, 1.0f) << "preset " << n;
        }
        CVec e = m.GetEmissive();
        if (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f)
            ++(group == kNeon ? emissiveInNeon : emissiveElsewhere);
        // Index 36 is group 1, index 0, the one preset whose shininess is above 128.
        if (n == static_cast<size_t>(kPerGroup)) // Autumn_01
            EXPECT_EQ(m.GetShininess(), 1470.36f);
        else
            EXPECT_TRUE(m.GetShininess() >= 0.0f && m.GetShininess() <= 128.0f) << "preset " << n;
    }
    // All but one of the 36 Glass presets are see-through, and the most transparent has alpha
    // exactly 0.41.
    EXPECT_EQ(glassBelowOne, 35);
    EXPECT_EQ(lowestGlassAlpha, 0.41f);
    EXPECT_GT(emissiveInNeon, emissiveElsewhere);
}

// The chooser finds a material's group by equality, so no two presets may match.
TEST_F(MaterialPresetTest, NoTwoPresetsAreEqual)
{
    // This compares every pair of the 468 presets (467*468/2 = 109,278 comparisons). The ASSERT
    // stops at the first match found.
    std::vector<CQorMaterial> all = AllPresets();
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
            ASSERT_EQ(all[a] == all[b], 0) << "presets " << a << " and " << b;
}

// GetPresetMaterial returns a separate value, so changing shininess and name on one fetch leaves
// the library entry as it was.
TEST_F(MaterialPresetTest, PresetIsACopy)
{
    CQorMaterial first = CQorMaterial::GetPresetMaterial(3, 5);
    first.SetShininess(1.0f);
    first.SetName("Mine");
    CQorMaterial again = CQorMaterial::GetPresetMaterial(3, 5);
    EXPECT_NE(again.GetShininess(), 1.0f);
    EXPECT_EQ(CNamedMaterial(again).GetName(), "Metal_06");
}

TEST_F(MaterialPresetTest, AccessorsRefuseIndexesOutsideTheLibrary)
{
    // Includes the lowest int, written as -2147483647 - 1 because 2147483648 does not fit in an
    // int literal. Also covers one past the last group and a large positive index.
    const int groups[] = {-1, kGroups, 1 << 30, -2147483647 - 1};
    for (int g : groups) {
        EXPECT_THROW(CQorMaterial::GetPresetGroupName(g), QorBadArgumentError) << g;
        EXPECT_THROW(CQorMaterial::GetPresetGroupSize(g), QorBadArgumentError) << g;
        EXPECT_THROW(CQorMaterial::GetPresetMaterial(g, 0), QorBadArgumentError) << g;
    }
    // Item indexes are checked only against the last group. The NO_THROW line below confirms that
    // (12, 35) is the highest index accepted.
    const int indexes[] = {-1, kPerGroup, 1 << 30};
    for (int i : indexes)
        EXPECT_THROW(CQorMaterial::GetPresetMaterial(12, i), QorBadArgumentError) << i;
    EXPECT_NO_THROW(CQorMaterial::GetPresetMaterial(kGroups - 1, kPerGroup - 1));
}

// Tools embed the block in their model files, so our loader must read every
// preset back: six significant digits, half a unit in the last one.
TEST_F(MaterialPresetTest, EveryPresetBlockReadsBackThroughTheModelLoader)
{
    // Allows half a unit in the sixth significant digit, relative to the value, with an absolute
    // floor for values under 1. For 1470.36 the slack is about 0.0074.
    auto near = [](float actual, float expected) {
        return std::fabs(actual - expected) <= 5e-6f * std::max(1.0f, std::fabs(expected));
    };
    std::vector<CQorMaterial> all = AllPresets();
    for (size_t n = 0; n < all.size(); ++n) {
        std::ostringstream block;
        all[n].SaveFile(block);
        // Wraps the block in a minimal group: three coordinates and one face closed by -1, so the
        // loader accepts it as geometry.
        std::string text = "group {\n" + block.str() +
                           "\tcoord_table { 0 0 0 1 0 0 0 1 0 }\n\tnormal_table { }\n\tcoords { 0 1 2 -1 }\n}\n";
        CGm3ModelLoader loader;
        // LoadBuffer is expected to return 0 on success. The text is printed if it does not.
        ASSERT_EQ(loader.LoadBuffer(text, true), 0) << text;
        std::vector<CGm3Group> groups = loader.GetGeometry();
        ASSERT_EQ(groups.size(), 1u);
        CGm3Material read = groups[0].GetMaterial();
        // Both arrays list ambient, diffuse, emissive, specular in the same order, so that index c
        // pairs each written colour with its loaded field.
        const CVec written[4] = {all[n].GetAmbient(), all[n].GetDiffuse(), all[n].GetEmissive(),
                                 all[n].GetSpecular()};
        const CVec loaded[4] = {read.m_vAmbient, read.m_vDiffuse, read.m_vEmission, read.m_vSpecular};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(near(loaded[c][i], written[c][i]))
                    << "preset " << n << " colour " << c << " component " << i << ": " << loaded[c][i] << " vs "
                    << written[c][i];
        // Shininess goes through the same check, including 1470.36, which the block carries
        // unchanged.
        ASSERT_TRUE(near(read.m_fShininess, all[n].GetShininess())) << "preset " << n;
    }
}
