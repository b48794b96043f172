// The texture settings' choices and default-flag changes, without a window:
// what a flag word opens on, and what OK makes of the choices.
#include "TextureSettings.h"
#include "TextureSettingsDialog.h"

#include "QorImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// One expected opening: a flag word and the choice for each group and box, with -1 meaning scaling
// has no choice.
struct SOpening {
    uint32_t m_nFlags;
    int m_nCompression, m_nSize, m_nColorDepth, m_nScaling, m_nResampling, m_bMipmaps, m_bExtension;
};

// The first flag of each group's rule list wins; scaling without a bit has
// no choice, resampling without one is GLU.
const SOpening kOpenings[] = {
    {0x00410003, 0, 0, 0, 2, 2, 1, 1},
    {0x00000000, 0, 0, 0, -1, 6, 0, 0},
    {0x00000070, 0, 0, 0, -1, 6, 0, 0},         // no-compression beats the others
    {0x00000030, 1, 0, 0, -1, 6, 0, 0},         // high before low
    {0x00000020, 2, 0, 0, -1, 6, 0, 0},
    {0x00000F00, 0, 1, 0, -1, 6, 0, 0},         // 1024 first
    {0x00000C00, 0, 3, 0, -1, 6, 0, 0},
    {0x00000800, 0, 4, 0, -1, 6, 0, 0},
    {0x00001000, 0, 0, 0, -1, 6, 0, 0},
    {0x70000000, 0, 0, 0, -1, 6, 0, 0},         // 32-bit first
    {0x60000000, 0, 0, 2, -1, 6, 0, 0},         // then 8-bit before 16-bit
    {0x20000000, 0, 0, 1, -1, 6, 0, 0},
    {0x00070000, 0, 0, 0, 0, 6, 0, 0},          // up, nearest, down
    {0x00050000, 0, 0, 0, 1, 6, 0, 0},
    {0x07F00000, 0, 0, 0, -1, 0, 0, 0},         // bicubic first
    {0x03C00000, 0, 0, 0, -1, 2, 0, 0},         // box before linear and nearest
    {0x03800000, 0, 0, 0, -1, 3, 0, 0},         // linear before nearest
    {0x02800000, 0, 0, 0, -1, 4, 0, 0},         // nearest before point
    {0x02000000, 0, 0, 0, -1, 5, 0, 0},
    {0x04000000, 0, 0, 0, -1, 6, 0, 0},
    {0x00000002, 0, 0, 0, -1, 6, 0, 1},
};

TEST(TextureSettingsTest, DialogOpensOnTheFirstMatchingRuleOfEachGroup)
{
    // For 0x00000C00 both size bits 0x400 and 0x800 are set, and the row expects choice 3, the one
    // whose bit is 0x400.
    for (const SOpening& row : kOpenings) {
        STextureSettingsChoices choices = QorTextureSettingsFromFlags(row.m_nFlags);
        // The hex trace names the flag word of a failing row.
        SCOPED_TRACE(testing::Message() << std::hex << row.m_nFlags);
        EXPECT_EQ(choices.m_nCompression, row.m_nCompression);
        EXPECT_EQ(choices.m_nSize, row.m_nSize);
        EXPECT_EQ(choices.m_nColorDepth, row.m_nColorDepth);
        EXPECT_EQ(choices.m_nScaling, row.m_nScaling);
        EXPECT_EQ(choices.m_nResampling, row.m_nResampling);
        EXPECT_EQ(choices.m_bMipmaps, row.m_bMipmaps);
        EXPECT_EQ(choices.m_bMipmapExtension, row.m_bExtension);
    }
}

TEST(TextureSettingsTest, OkWithoutChangesGivesEveryEmptyGroupItsFirstChoice)
{
    // Compression, size and depth have no bit in 0x00410003 and decode as choice 0. Apply then
    // sets 0x40, 0x1000 and 0x10000000 and keeps the rest, giving 0x10411043.
    STextureSettingsChoices choices = QorTextureSettingsFromFlags(0x00410003);
    EXPECT_EQ(QorApplyTextureSettings(0x00410003, choices), 0x10411043u);
}

TEST(TextureSettingsTest, HighCompressionAndSize256)
{
    STextureSettingsChoices choices = QorTextureSettingsFromFlags(0x00410003);
    // Choice 1 swaps compression 0x40 for 0x10 and choice 3 swaps size 0x1000 for 0x400, giving
    // 0x10410413.
    choices.m_nCompression = 1;
    choices.m_nSize = 3;
    EXPECT_EQ(QorApplyTextureSettings(0x00410003, choices), 0x10410413u);
}

// A smaller maximum replaces a larger one, so texture creation (which tests
// 512 before 256 and 128) and the dialog's next opening both see it.
TEST(TextureSettingsTest, EachSizeChoiceClearsEveryOtherSize)
{
    // The size bit of each choice, indexed by choice: choice 0 is 0x1000, then 0x100 through
    // 0x800.
    const uint32_t sizeBits[] = {0x1000, 0x100, 0x200, 0x400, 0x800};
    // All 25 pairs, equal ones included: the first Apply writes one size, the second replaces it,
    // and decoding the result must give the new choice back.
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            STextureSettingsChoices start = QorTextureSettingsFromFlags(0x00410003);
            start.m_nSize = from;
            uint32_t before = QorApplyTextureSettings(0x00410003, start);
            STextureSettingsChoices next = QorTextureSettingsFromFlags(before);
            next.m_nSize = to;
            uint32_t after = QorApplyTextureSettings(before, next);
            SCOPED_TRACE(testing::Message() << from << " then " << to);
            EXPECT_EQ(after & 0x1F00u, sizeBits[to]);
            EXPECT_EQ(QorTextureSettingsFromFlags(after).m_nSize, to);
        }
}

// The member pointer picks which choice field a row sets, so one table covers all five groups.
struct SChange {
    int STextureSettingsChoices::*m_pGroup;
    int m_nChoice;
    // The clear mask is the group's other bits; for example, size choice 1 sets 0x100 and clears
    // 0x1E00, the rest of 0x1F00.
    uint32_t m_nSet;
    uint32_t m_nClear;
};

// Every radio's change of the defaults, as OK makes it.
const SChange kRadios[] = {
    {&STextureSettingsChoices::m_nCompression, 0, 0x40, 0x30},
    {&STextureSettingsChoices::m_nCompression, 1, 0x10, 0x60},
    {&STextureSettingsChoices::m_nCompression, 2, 0x20, 0x50},
    {&STextureSettingsChoices::m_nSize, 0, 0x1000, 0x1F00},
    {&STextureSettingsChoices::m_nSize, 1, 0x100, 0x1E00},
    {&STextureSettingsChoices::m_nSize, 2, 0x200, 0x1D00},
    {&STextureSettingsChoices::m_nSize, 3, 0x400, 0x1B00},
    {&STextureSettingsChoices::m_nSize, 4, 0x800, 0x1700},
    {&STextureSettingsChoices::m_nColorDepth, 0, 0x10000000, 0x60000000},
    {&STextureSettingsChoices::m_nColorDepth, 1, 0x20000000, 0x50000000},
    {&STextureSettingsChoices::m_nColorDepth, 2, 0x40000000, 0x30000000},
    {&STextureSettingsChoices::m_nScaling, 0, 0x20000, 0x50000},
    {&STextureSettingsChoices::m_nScaling, 1, 0x40000, 0x30000},
    {&STextureSettingsChoices::m_nScaling, 2, 0x10000, 0x60000},
    {&STextureSettingsChoices::m_nResampling, 0, 0x100000, 0x7E00000},
    {&STextureSettingsChoices::m_nResampling, 1, 0x200000, 0x7D00000},
    {&STextureSettingsChoices::m_nResampling, 2, 0x400000, 0x7B00000},
    {&STextureSettingsChoices::m_nResampling, 3, 0x1000000, 0x6F00000},
    {&STextureSettingsChoices::m_nResampling, 4, 0x800000, 0x7700000},
    {&STextureSettingsChoices::m_nResampling, 5, 0x2000000, 0x5F00000},
    {&STextureSettingsChoices::m_nResampling, 6, 0x4000000, 0x3F00000},
};

TEST(TextureSettingsTest, EachRadioMakesItsOwnChangeAndNoOther)
{
    for (const SChange& row : kRadios) {
        STextureSettingsChoices choices; // every group without a choice
        // Only this group and the mipmaps box are set, so exactly three changes come back, in
        // order: the group's, setting 0x1 for the ticked box, then clearing 0x2 for the unticked
        // extension. Groups without a choice add none.
        choices.*row.m_pGroup = row.m_nChoice;
        choices.m_bMipmaps = 1;
        std::vector<STextureSettingsChange> changes = QorTextureSettingsChanges(choices);
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].m_nSet, row.m_nSet);
        EXPECT_EQ(changes[0].m_nClear, row.m_nClear);
        EXPECT_EQ(changes[1].m_nSet, 0x1u);
        EXPECT_EQ(changes[2].m_nClear, 0x2u);
    }
}

TEST(TextureSettingsTest, GroupsWithoutAChoiceOrOutOfRangeAreLeftAlone)
{
    STextureSettingsChoices choices;
    // 3, 7 and -2 lie outside their groups' choices, so none of them changes a bit.
    choices.m_nCompression = 3;
    choices.m_nResampling = 7;
    choices.m_nSize = -2;
    choices.m_bMipmaps = 1;
    choices.m_bMipmapExtension = 1;
    // Only the boxes act: 0x02A0F4E0 with 0x1 and 0x2 set is 0x02A0F4E3. The group bits stay
    // untouched even where two share a group, as 0x20 and 0x40 do.
    EXPECT_EQ(QorApplyTextureSettings(0x02A0F4E0, choices), 0x02A0F4E3u);
}

TEST(TextureSettingsTest, WithoutADisplayTheDialogReturnsAtOnceChangingNothing)
{
    // With DISPLAY unset the dialog returns at once, and the defaults must stay as read before.
    unsetenv("DISPLAY");
    uint32_t before = CQorImage::GetDefaultImageOptFlags();
    TextureSettingsDialog();
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), before);
}

TEST(TextureSettingsTest, LoadAndSaveKeepNothing)
{
    uint32_t before = CQorImage::GetDefaultImageOptFlags();
    // Load after Save must leave the word set in between, 0x00410013, so neither call carries the
    // flags.
    SaveTextureSettings("settings.ini");
    CQorImage::SetDefaultImageOptFlags(0x00410013);
    LoadTextureSettings("settings.ini");
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), 0x00410013u);
    // Restores the defaults read at the start, since no fixture does it for these tests.
    CQorImage::SetDefaultImageOptFlags(before);
}

} // namespace
