// The texture selector's option menus and texts: stars for the default flags,
// choices replacing their whole group and nothing else, dismissed menus, and
// every choice starred after it is made; the alpha text and the caption.
#include "TextureOptionMenu.h"
#include "TextureSelText.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

typedef CQorTextureOptionMenu M;
typedef std::vector<std::string> Items;

const M::EMenu kMenus[] = {M::Compression, M::ScaleMethod, M::MaximumSize, M::ColorDepth};
const uint32_t kDefaults = 0x00410003u;

struct SCommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace

TEST(TextureOptionMenuTest, DefaultFlagsStarBoxAndThreeDefaults)
{
    EXPECT_EQ(M::GetItems(M::Compression, kDefaults),
              (Items{"*Default", "SEP", "No Compression", "High Compression", "Low Compression"}));
    EXPECT_EQ(M::GetItems(M::ScaleMethod, kDefaults),
              (Items{"Default", "SEP", "Bicubic", "Bilinear", "*Box", "Linear", "Nearest", "Point", "GLU"}));
    EXPECT_EQ(M::GetItems(M::MaximumSize, kDefaults),
              (Items{"*Default", "SEP", "No limit", "1024", "512", "256", "128"}));
    EXPECT_EQ(M::GetItems(M::ColorDepth, kDefaults),
              (Items{"*Default", "SEP", "32-bit color", "16-bit color", "8-bit color"}));
}

TEST(TextureOptionMenuTest, ChoiceReplacesTheWholeGroup)
{
    // Items are numbered from 0 without the separator: 3 "Low", 2 "High".
    uint32_t flags = M::ApplyChoice(M::Compression, kDefaults, 3);
    EXPECT_EQ(flags, kDefaults | 0x20u);
    flags = M::ApplyChoice(M::Compression, flags, 2);
    EXPECT_EQ(flags & 0xF0u, 0x10u);
    EXPECT_EQ(flags & ~0xF0u, kDefaults);

    // "Default" clears the group, a bit no item names included.
    EXPECT_EQ(M::ApplyChoice(M::Compression, kDefaults | 0xF0u, 0), kDefaults);
    EXPECT_EQ(M::ApplyChoice(M::ScaleMethod, 0xFFFFFFFFu, 0), 0xF00FFFFFu);
    EXPECT_EQ(M::ApplyChoice(M::MaximumSize, 0xFFFFFFFFu, 0), 0xFFFF00FFu);
    EXPECT_EQ(M::ApplyChoice(M::ColorDepth, 0xFFFFFFFFu, 0), 0x0FFFFFFFu);
}

TEST(TextureOptionMenuTest, DismissedOrUnknownChoiceChangesNothing)
{
    const int choices[] = {-1, -7, 4, 100};
    for (int choice : choices)
        EXPECT_EQ(M::ApplyChoice(M::Compression, kDefaults | 0x20u, choice), kDefaults | 0x20u) << choice;
    EXPECT_EQ(M::ApplyChoice(M::ScaleMethod, kDefaults, 8), kDefaults);
    EXPECT_EQ(M::ApplyChoice(M::MaximumSize, kDefaults, 6), kDefaults);
    EXPECT_EQ(M::ApplyChoice(M::ColorDepth, kDefaults, 4), kDefaults);
}

// Whatever the flags were, after a choice the menu stars exactly that item,
// one bit of its group is set and the other groups are as they were.
TEST(TextureOptionMenuTest, EveryChoiceIsStarredAfterwards)
{
    const uint32_t starts[] = {0u, kDefaults, 0xFFFFFFFFu};
    for (M::EMenu menu : kMenus) {
        uint32_t mask = M::GetGroupMask(menu);
        size_t itemCount = M::GetItems(menu, 0).size();
        for (uint32_t start : starts) {
            for (size_t choice = 0; choice + 1 < itemCount; ++choice) {
                uint32_t flags = M::ApplyChoice(menu, start, static_cast<int>(choice));
                EXPECT_EQ(flags & ~mask, start & ~mask);
                uint32_t group = flags & mask;
                EXPECT_TRUE(group == 0 ? choice == 0 : (group & (group - 1)) == 0);
                Items items = M::GetItems(menu, flags);
                for (size_t i = 0; i < items.size(); ++i) {
                    // Item i + 1 of the list is choice i (the separator sits at 1).
                    size_t itemChoice = i == 0 ? 0 : i - 1;
                    bool starred = !items[i].empty() && items[i][0] == '*';
                    if (i == 1)
                        EXPECT_EQ(items[i], "SEP");
                    else
                        EXPECT_EQ(starred, itemChoice == choice)
                            << "menu " << menu << " choice " << choice << " item " << items[i];
                }
            }
        }
    }
}

TEST(TextureOptionMenuTest, SeveralBitsOfAGroupStarSeveralItems)
{
    EXPECT_EQ(M::GetItems(M::MaximumSize, 0x1100u),
              (Items{"Default", "SEP", "*No limit", "*1024", "512", "256", "128"}));
    // A bit of the group that no item names: neither "Default" nor a choice.
    EXPECT_EQ(M::GetItems(M::Compression, 0x80u),
              (Items{"Default", "SEP", "No Compression", "High Compression", "Low Compression"}));
}

TEST(TextureSelTextTest, AlphaSensitivityFromText)
{
    struct SCase {
        const char* m_pText;
        int m_nValue;
    };
    const SCase cases[] = {
        {"0", 0},    {"50", 50},   {"100", 100}, {"250", 100}, {"-5", 0},   {"abc", 0},
        {"", 0},     {" 42x", 42}, {"+7", 7},    {"1e3", 1},   {"99999999999999999999999", 100},
        {"-99999999999999999999999", 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorAlphaSensitivityFromText(c.m_pText), c.m_nValue) << '"' << c.m_pText << '"';
}

TEST(TextureSelTextTest, CaptionShowsBareNameMemoryAndZoom)
{
    EXPECT_EQ(QorTextureSelCaption("C:\\maps\\bark.tga", 0.75, 400), "bark.tga - (0.75 MB) (400 %)");
    EXPECT_EQ(QorTextureSelCaption("/data/x/leaf.png", 1.0 / 3.0, 100), "leaf.png - (0.333333 MB) (100 %)");
    EXPECT_EQ(QorTextureSelCaption("plain.tga", 4, 12.5), "plain.tga - (4 MB) (12.5 %)");
    EXPECT_EQ(QorTextureSelCaption("", 0, 0), " - (0 MB) (0 %)");

    std::string longName(3000, 'n');
    EXPECT_EQ(QorTextureSelCaption("C:\\" + longName, 1, 1e7), longName + " - (1 MB) (1e+07 %)");

    std::locale old = std::locale::global(std::locale(std::locale::classic(), new SCommaPunct));
    std::string caption = QorTextureSelCaption("a.tga", 0.5, 2.5);
    std::locale::global(old);
    EXPECT_EQ(caption, "a.tga - (0.5 MB) (2.5 %)");
}
