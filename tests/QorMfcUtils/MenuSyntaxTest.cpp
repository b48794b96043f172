// The popup menu's item syntax and its nesting and numbering, on a fake
// menu system that records the menus it is asked to build.
#include "MenuItemSyntax.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A marker is replaced in a copy by a blank instead of being removed, so the text keeps the item's
// length: "*b<" gives " b ". Only one leading marker is taken, so "*+X" keeps its '+'. A leading
// '^' sends the item to the top-level menu and also stops "SEP" from being a separator. Only the
// exact upper-case SEP, SEP2 and SEP3 are separators.
TEST(MenuItemSyntax, MarkersBecomeBlanksInACopy)
{
    typedef SQorMenuItemAction A;
    struct SCase {
        const char* m_szItem;
        bool m_bToTop;
        A::EKind m_eKind;
        bool m_bWithText;
        A::EStyle m_eStyle;
        const char* m_szText;
    };
    const SCase cases[] = {
        {"Open", false, A::ITEM, false, A::PLAIN, "Open"},
        {"*Default", false, A::ITEM, false, A::RADIO, " Default"},
        {"+Tile", false, A::ITEM, false, A::CHECKED, " Tile"},
        {"_Off", false, A::ITEM, false, A::GRAYED, " Off"},
        // One marker at each end at most.
        {"*+X", false, A::ITEM, false, A::RADIO, " +X"},
        {"SEP", false, A::SEPARATOR, false, A::PLAIN, ""},
        {"SEP2", false, A::SEPARATOR_BAR_BREAK, false, A::PLAIN, ""},
        {"SEP3", false, A::SEPARATOR_BREAK, false, A::PLAIN, ""},
        {"^SEP", true, A::ITEM, false, A::PLAIN, " SEP"},
        {"sep", false, A::ITEM, false, A::PLAIN, "sep"},
        {"Sub>", false, A::OPEN_SUBMENU, true, A::PLAIN, "Sub "},
        {">", false, A::OPEN_SUBMENU, false, A::PLAIN, " "},
        {"^Top>", true, A::OPEN_SUBMENU, true, A::PLAIN, " Top "},
        {"b<", false, A::CLOSE_SUBMENU, true, A::PLAIN, "b "},
        {"*b<", false, A::CLOSE_SUBMENU, true, A::RADIO, " b "},
        {"<", false, A::CLOSE_SUBMENU, false, A::PLAIN, " "},
        {"", false, A::ITEM, false, A::PLAIN, ""},
        // '>' is only a marker at the end.
        {"a>b", false, A::ITEM, false, A::PLAIN, "a>b"},
    };
    for (const SCase& c : cases) {
        const std::string item = c.m_szItem;
        A action = QorParseMenuItem(item);
        EXPECT_EQ(action.m_bToTop, c.m_bToTop) << c.m_szItem;
        EXPECT_EQ(action.m_eKind, c.m_eKind) << c.m_szItem;
        EXPECT_EQ(action.m_bWithText, c.m_bWithText) << c.m_szItem;
        EXPECT_EQ(action.m_eStyle, c.m_eStyle) << c.m_szItem;
        // Separators and bare '>' or '<' entries carry no text, so m_sText is only checked for
        // items and for markers that carry text.
        if (c.m_eKind == A::ITEM || c.m_bWithText) {
            EXPECT_EQ(action.m_sText, c.m_szText) << c.m_szItem;
        }
        // The caller's string must come back unchanged, which shows the blanks were written into a
        // copy.
        EXPECT_EQ(item, c.m_szItem);
    }
}

// Menus as numbered lists of entries: "sep", "sub:<menu>:<text>" or
// "<id>:<style>:<text>".
struct SFakeMenus {
    // Returns the index of the new empty menu, so the first menu created is 0.
    int Create()
    {
        m_Menus.push_back({});
        return static_cast<int>(m_Menus.size()) - 1;
    }
    // Only SEPARATOR is recorded as "sep"; both break kinds are recorded as "sepcol".
    void AppendSeparator(int menu, SQorMenuItemAction::EKind kind)
    {
        m_Menus[menu].push_back(kind == SQorMenuItemAction::SEPARATOR ? "sep" : "sepcol");
    }
    void AppendSubmenu(int parent, int child, const std::string& text)
    {
        m_Menus[parent].push_back("sub:" + std::to_string(child) + ":" + text);
    }
    // The style is written as its number, so PLAIN appears as 0 in the expected lists.
    void AppendItem(int menu, unsigned id, SQorMenuItemAction::EStyle style, const std::string& text)
    {
        m_Menus[menu].push_back(std::to_string(id) + ":" + std::to_string(style) + ":" + text);
    }
    std::vector<std::vector<std::string>> m_Menus;
};

// Add returns the counter as it stood before the call. Only entries that append an item advance
// it, and that item's command id is the counter plus one. Trace: "Open" returns 0 and gets id 1;
// "SEP" and "Recent>" both return 1; "a" returns 1 with id 2; "b<" returns 2 with id 3 and closes
// the submenu; "Quit" returns 3 with id 4, leaving Counter() at 4.
TEST(MenuBuilder, IndexesRunAcrossSubmenus)
{
    SFakeMenus menus;
    int top = menus.Create();
    CQorMenuBuilder<SFakeMenus, int> builder(menus, top);
    std::vector<int> returned;
    for (const char* item : {"Open", "SEP", "Recent>", "a", "b<", "Quit"})
        returned.push_back(builder.Add(item));
    EXPECT_EQ(returned, (std::vector<int>{0, 1, 1, 1, 2, 3}));
    EXPECT_EQ(builder.Counter(), 4);
    const std::vector<std::string> topWant = {"1:0:Open", "sep", "sub:1:Recent ", "4:0:Quit"};
    const std::vector<std::string> subWant = {"2:0:a", "3:0:b "};
    EXPECT_EQ(menus.m_Menus[0], topWant);
    EXPECT_EQ(menus.m_Menus[1], subWant);
}

// After two opens, "^back" is added to menu 0 and closes both, leaving depth 1. It gets id 2
// because "deep" took 1.
TEST(MenuBuilder, CaretGoesBackToTheTopLevelMenu)
{
    SFakeMenus menus;
    CQorMenuBuilder<SFakeMenus, int> builder(menus, menus.Create());
    for (const char* item : {"A>", "B>", "deep", "^back"})
        builder.Add(item);
    EXPECT_EQ(builder.Depth(), 1u);
    EXPECT_EQ(menus.m_Menus[0].back(), "2:0: back");
}

// A bare ">" creates menu 1 without appending it to its parent. Its items still take ids ("hidden"
// gets 1, "shown" gets 2), and Submenus lists the created menu.
TEST(MenuBuilder, ALoneOpenMakesAnUnattachedSubmenuWhoseItemsStillCount)
{
    SFakeMenus menus;
    CQorMenuBuilder<SFakeMenus, int> builder(menus, menus.Create());
    for (const char* item : {">", "hidden", "<", "shown"})
        builder.Add(item);
    ASSERT_EQ(menus.m_Menus.size(), 2u);
    EXPECT_EQ(menus.m_Menus[0], (std::vector<std::string>{"2:0:shown"}));
    EXPECT_EQ(menus.m_Menus[1], (std::vector<std::string>{"1:0:hidden"}));
    EXPECT_EQ(builder.Submenus(), (std::vector<int>{1}));
}

TEST(MenuBuilder, ClosingAtTheTopLevelKeepsTheTopLevelMenu)
{
    SFakeMenus menus;
    CQorMenuBuilder<SFakeMenus, int> builder(menus, menus.Create());
    // A '<' with only the top-level menu open adds its item and closes nothing.
    EXPECT_EQ(builder.Add("last<"), 0);
    // A bare "<" at the top level appends nothing and closes nothing, so it returns the unchanged
    // counter 1.
    EXPECT_EQ(builder.Add("<"), 1);
    EXPECT_EQ(builder.Depth(), 1u);
    EXPECT_EQ(builder.Add("next"), 1);
    EXPECT_EQ(menus.m_Menus[0], (std::vector<std::string>{"1:0:last ", "2:0:next"}));
}

// Reset switches to the given menu, sets the counter to the given start and empties the submenu
// list. The first item then returns 1 and gets id 2.
TEST(MenuBuilder, ResetStartsTheCounterAtItsStart)
{
    SFakeMenus menus;
    CQorMenuBuilder<SFakeMenus, int> builder(menus, menus.Create());
    builder.Add("Sub>");
    builder.Add("x");
    int fresh = menus.Create();
    builder.Reset(fresh, 1);
    EXPECT_EQ(builder.Add("first"), 1);
    EXPECT_EQ(menus.m_Menus[fresh], (std::vector<std::string>{"2:0:first"}));
    EXPECT_TRUE(builder.Submenus().empty());
}

} // namespace
