// The popup menu on the layer's menus: what it builds (read back through
// the menu queries), what a choice returns (the layer's chooser hook stands
// for the user), and the item operations by index.
#include "MfcTestSupport.h"
#include "HelpTextPopup.h"
#include "PopupMenu.h"
#include "QorResolutionChanger.h"
#include "QorKeyState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The command id Choose returns. 0 is what GetMenuItemID gives a separator, and Popup maps it to
// -1.
UINT g_uChoice = 0;
std::vector<std::pair<int, int>> g_vShownAt;

// Installed through QorSetMenuChooser in place of showing the menu. It records where the menu
// would appear and returns g_uChoice.
UINT Choose(HMENU, int x, int y)
{
    g_vShownAt.emplace_back(x, y);
    return g_uChoice;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_uChoice = 0;
        g_vShownAt.clear();
        m_Previous = QorSetMenuChooser(&Choose);
    }
    void TearDown() override { QorSetMenuChooser(m_Previous); }

    // Reads by position. The buffer starts empty, so a failed read returns "".
    static std::string Text(HMENU menu, int position)
    {
        char text[64] = "";
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
        return text;
    }
    // Takes a command id, not a position, so item i is read with id i + 1. GetMenuState returns
    // 0xFFFFFFFF when no item has that id.
    static UINT State(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND); }

    QorMenuChooser m_Previous = nullptr;
};

// Command ids are the item index plus one, and Popup turns the chosen id back into an index: 4
// gives 3, 2 gives 1, and 0 gives -1. The separator's id is 0, and "Quit" keeps index 3 although
// it follows the submenu's items.
TEST_F(PopupMenuTest, IndexesAndNesting)
{
    const char* items[] = {"Open", "SEP", "Recent>", "a", "b<", "Quit", nullptr};
    CWinUPopupMenu menu(items);
    HMENU top = menu.GetHMenu();
    ASSERT_EQ(GetMenuItemCount(top), 4);
    EXPECT_EQ(Text(top, 0), "Open");
    EXPECT_EQ(GetMenuItemID(top, 0), 1u);
    EXPECT_EQ(GetMenuItemID(top, 1), 0u); // separator
    EXPECT_EQ(Text(top, 2), "Recent ");
    EXPECT_EQ(GetMenuItemID(top, 3), 4u);
    HMENU recent = GetSubMenu(top, 2);
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(Text(recent, 1), "b ");
    EXPECT_EQ(GetMenuItemID(recent, 1), 3u);

    g_uChoice = 4;
    EXPECT_EQ(menu.Popup(nullptr, 10, 20), 3);
    g_uChoice = 2;
    EXPECT_EQ(menu.Popup(nullptr, 10, 20), 1);
    g_uChoice = 0;
    EXPECT_EQ(menu.Popup(nullptr, 10, 20), -1);
    EXPECT_EQ(g_vShownAt.back(), std::make_pair(10, 20));
}

TEST_F(PopupMenuTest, MarksAndTheCallersStringsStayUntouched)
{
    // String literals live in read-only memory: writing a blank into one would crash.
    const char* items[] = {"*Low", "+Tile", "_Off", "SEP2", "SEP3", nullptr};
    CWinUPopupMenu menu(items);
    HMENU top = menu.GetHMenu();
    EXPECT_EQ(Text(top, 0), " Low");
    // State reads id 1, which is "*Low", while Text reads position 1, which is "+Tile". The '*'
    // marker gives a radio check and '+' gives a plain check.
    EXPECT_TRUE(State(top, 1) & MF_CHECKED);
    EXPECT_TRUE(State(top, 1) & MFT_RADIOCHECK);
    EXPECT_EQ(Text(top, 1), " Tile");
    EXPECT_TRUE(State(top, 2) & MF_CHECKED);
    EXPECT_FALSE(State(top, 2) & MFT_RADIOCHECK);
    EXPECT_TRUE(State(top, 3) & MF_GRAYED);
    // Separators have no command id, so their break flags are read by position: SEP2 gives a bar
    // break and SEP3 a plain break.
    EXPECT_TRUE(GetMenuState(top, 3, MF_BYPOSITION) & MF_MENUBARBREAK);
    EXPECT_TRUE(GetMenuState(top, 4, MF_BYPOSITION) & MF_MENUBREAK);
    EXPECT_STREQ(items[0], "*Low");
}

// Adding a list returns to the top-level menu before it adds, so "Later" and "Last" land at the
// top while "Sub" keeps only "inside". The list call returns the counter as it stood, which is 2.
TEST_F(PopupMenuTest, AddingAListGoesBackToTheTop)
{
    CWinUPopupMenu menu;
    EXPECT_EQ(menu.Add("Open"), 0);
    EXPECT_EQ(menu.Add("Sub>"), 1);
    EXPECT_EQ(menu.Add("inside"), 1);
    const char* more[] = {"Later", "Last", nullptr};
    EXPECT_EQ(menu.Add(more), 2);
    HMENU top = menu.GetHMenu();
    ASSERT_EQ(GetMenuItemCount(top), 4);
    EXPECT_EQ(Text(top, 3), "Last");
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(top, 1)), 1);
}

TEST_F(PopupMenuTest, ClosingAtTheTopLevelKeepsAddingThere)
{
    CWinUPopupMenu menu;
    menu.Add("first<");
    menu.Add("<");
    menu.Add("next");
    HMENU top = menu.GetHMenu();
    ASSERT_EQ(GetMenuItemCount(top), 2);
    EXPECT_EQ(Text(top, 0), "first ");
    EXPECT_EQ(Text(top, 1), "next");
}

// Check(3) reaches "c" inside Sub through id 4, because lookups by command id also search
// submenus.
TEST_F(PopupMenuTest, ItemOperationsByIndex)
{
    const char* items[] = {"a", "b", "Sub>", "c", "d<", "e", nullptr};
    CWinUPopupMenu menu(items);
    HMENU top = menu.GetHMenu();
    // Items inside the submenu answer by index too.
    menu.Check(3);
    EXPECT_TRUE(State(top, 4) & MF_CHECKED);
    menu.UnCheck(3);
    EXPECT_FALSE(State(top, 4) & MF_CHECKED);
    menu.Disable(0);
    EXPECT_TRUE(State(top, 1) & MF_GRAYED);
    menu.Enable(0);
    EXPECT_FALSE(State(top, 1) & MF_GRAYED);

    menu.SetText(1, "Renamed");
    menu.Check(1);
    menu.Disable(1);
    EXPECT_EQ(Text(top, 1), "Renamed");
    EXPECT_TRUE(State(top, 2) & MF_CHECKED);
    EXPECT_TRUE(State(top, 2) & MF_GRAYED);
    g_uChoice = 2;
    EXPECT_EQ(menu.Popup(nullptr, 0, 0), 1);

    // Later items keep their indexes after a deletion.
    menu.Delete(0);
    EXPECT_EQ(State(top, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Text(top, 0), "Renamed");
    g_uChoice = 5;
    EXPECT_EQ(menu.Popup(nullptr, 0, 0), 4);
}

// Checks index 2 (id 3) with a radio mark and clears ids 1 to 4 otherwise. Id 5 is outside the
// bounds, so its '+' check stays.
TEST_F(PopupMenuTest, RadioGroupBoundsAreCommandIdentifiers)
{
    const char* items[] = {"+one", "+two", "three", "+four", "+five", nullptr};
    CWinUPopupMenu menu(items);
    HMENU top = menu.GetHMenu();
    menu.CheckRadioGroup(2, 1, 4);
    EXPECT_TRUE(State(top, 3) & MF_CHECKED);
    EXPECT_TRUE(State(top, 3) & MFT_RADIOCHECK);
    for (UINT id : {1u, 2u, 4u})
        EXPECT_FALSE(State(top, id) & MF_CHECKED) << id;
    EXPECT_TRUE(State(top, 5) & MF_CHECKED);
}

// Reset destroys the old menu and its submenu and starts the counter at 1, so "first" returns 1
// and gets id 2.
TEST_F(PopupMenuTest, ResetStartsOverAtIndexOne)
{
    CWinUPopupMenu menu;
    menu.Add("Sub>");
    menu.Add("x");
    HMENU old = menu.GetHMenu();
    menu.Reset();
    EXPECT_FALSE(IsMenu(old));
    EXPECT_NE(menu.GetHMenu(), old);
    EXPECT_EQ(menu.Add("first"), 1);
    EXPECT_EQ(GetMenuItemID(menu.GetHMenu(), 0), 2u);
    g_uChoice = 2;
    EXPECT_EQ(menu.Popup(nullptr, 0, 0), 1);
}

// Leaving the scope destroys the top menu and its attached submenu. The second, bare ">" also
// builds a menu that is never attached, and its "never shown" item appears nowhere.
TEST_F(PopupMenuTest, DestructionFreesTheMenus)
{
    HMENU top, sub;
    {
        const char* items[] = {"Sub>", "in", "<", ">", "never shown", "<", nullptr};
        CWinUPopupMenu menu(items);
        top = menu.GetHMenu();
        ASSERT_EQ(GetMenuItemCount(top), 1);
        sub = GetSubMenu(top, 0);
        ASSERT_TRUE(IsMenu(sub));
    }
    EXPECT_FALSE(IsMenu(top));
    EXPECT_FALSE(IsMenu(sub));
}

} // namespace

namespace {

// The strip's drawing calls while the menu is open, with the sizes given.
std::vector<std::pair<int, int>> g_vDraws;
// Called with the strip's width and height on each redraw while the menu is open.
void RecordDraw(int width, int height) { g_vDraws.emplace_back(width, height); }

// Keeps the menu "open", as a user would, until the strip has been drawn a
// few times (bounded), then picks command 2.
UINT ChooseAfterAWhile(HMENU, int, int)
{
    // Returns command 2, which Popup maps to index 1.
    PumpUntil([] { return g_vDraws.size() >= 3; });
    return 2;
}

// The cursor is placed first so the menu opens at a known point. The strip is 24 wide and 77 high:
// four top-level entries (a, b, the separator and Sub) at 18 pixels each plus 5. Pumping for 50 ms
// after the menu closes must produce no more draws.
TEST(PopupWithBar, StripBesideTheMenuRedrawsWhileItIsOpen)
{
    QorMenuChooser previous = QorSetMenuChooser(&ChooseAfterAWhile);
    const char* items[] = {"a", "b", "SEP", "Sub>", "c", nullptr};
    CWinUPopupMenu menu(items);
    SetCursorPos(400, 300);
    g_vDraws.clear();
    EXPECT_EQ(menu.PopupWithBar(nullptr, 24, &RecordDraw, false), 1);
    QorSetMenuChooser(previous);
    // 4 top-level entries: 18 pixels each plus 5; the strip is 24 wide.
    ASSERT_GE(g_vDraws.size(), 3u) << "redrawn every 5 ms while open";
    EXPECT_EQ(g_vDraws.front(), std::make_pair(24, 77));
    // After the menu closed the strip is gone: no more drawing.
    size_t drawn = g_vDraws.size();
    PumpFor(50);
    EXPECT_EQ(g_vDraws.size(), drawn);
}

} // namespace

namespace {

// The text is formatted printf-style, so "%%" shows as one '%'. The popup opens with its top-left
// corner at the cursor. A 1000-character argument is cut to 511 characters. A left click or Escape
// destroys the window, leaving m_hWnd null.
TEST(HelpTextPopup, ShowsTheFormattedTextAtTheCursorAndClosesOnAClick)
{
    SetCursorPos(200, 150);
    WinUDisplayHelpPopup("Shine: %d%%", 40);
    CHelpTextPopup& popup = CHelpTextPopup::Instance();
    ASSERT_NE(popup.m_hWnd, nullptr) << "gui tests run under Xvfb";
    EXPECT_EQ(popup.Text(), "Shine: 40%");
    CRect rect;
    popup.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(200, 150));
    popup.UpdateWindow();
    {
        CClientDC dc(&popup);
        EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 208)) << "pale yellow by default";
    }
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(3, 3));
    EXPECT_EQ(popup.m_hWnd, nullptr);

    std::string word(1000, 'x');
    WinUDisplayHelpPopup(RGB(0, 0, 80), RGB(255, 255, 255), "%s", word.c_str());
    EXPECT_EQ(CHelpTextPopup::Instance().Text().size(), 511u);
    CHelpTextPopup::Instance().SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(CHelpTextPopup::Instance().m_hWnd, nullptr);
}

} // namespace

namespace {

// Modes listed in the source's order; changes are recorded.
class CListedModes : public CQorModeSource {
public:
    // Returns false from index 3 on, which ends the enumeration after three modes. Every mode
    // reports 60 hertz.
    bool EnumMode(DWORD index, DEVMODEA& mode) override
    {
        static const DWORD modes[][3] = {{640, 480, 16}, {640, 480, 32}, {1024, 768, 16}};
        if (index >= 3)
            return false;
        mode.dmPelsWidth = modes[index][0];
        mode.dmPelsHeight = modes[index][1];
        mode.dmBitsPerPel = modes[index][2];
        mode.dmDisplayFrequency = 60;
        return true;
    }
    // Records each change as width and bit depth, and reports success for every call. A null mode
    // is not recorded.
    LONG ChangeMode(DEVMODEA* mode, DWORD) override
    {
        if (mode != nullptr)
            m_vChanges.push_back(std::to_string(mode->dmPelsWidth) + "x" + std::to_string(mode->dmBitsPerPel));
        return DISP_CHANGE_SUCCESSFUL;
    }
    std::vector<std::string> m_vChanges;
};

HMENU g_hShownMenu = nullptr;
// Runs while the menu still exists, so the nesting can be read before the popup returns. Modes are
// grouped by bit depth, then by resolution, then listed by full description.
UINT ChooseThird(HMENU menu, int, int)
{
    g_hShownMenu = menu;
    // Read the nesting while the menu exists: Resolutions > 16-Bit > 640 x 480.
    HMENU resolutions = GetSubMenu(menu, 0);
    HMENU sixteen = GetSubMenu(resolutions, 0);
    HMENU small = GetSubMenu(sixteen, 0);
    char text[64] = "";
    GetMenuStringA(resolutions, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "16-Bit ");
    GetMenuStringA(sixteen, 1, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "1024 x 768 ");
    GetMenuStringA(small, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "640x480x16-bit color (60 hertz)");
    // Id 3 is the second 640 x 480 mode in the source's order, the 32-bit one, so exactly one
    // change, "640x32", is expected.
    return 3; // the third mode in list order: 640x480x32
}

TEST(ResolutionMenu, TheChosenModeIsSwitchedTo)
{
    QorMenuChooser previous = QorSetMenuChooser(&ChooseThird);
    CListedModes modes;
    {
        CQorResolutionChanger changer(modes);
        EXPECT_EQ(changer.PopupResolutions(nullptr), 0);
    }
    QorSetMenuChooser(previous);
    ASSERT_NE(g_hShownMenu, nullptr);
    EXPECT_EQ(modes.m_vChanges, (std::vector<std::string>{"640x32"}));
}

} // namespace
