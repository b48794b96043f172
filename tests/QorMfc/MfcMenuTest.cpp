// Menus under the virtual X server: building and reading them back, marks
// and radio groups, renaming and out-of-range positions, and tracking a
// popup menu with the keyboard and the mouse while timers go on.
#include "MfcServerWindow.h"
#include "MfcToolkitWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The top menu holds, by position: 0 Open (1), 1 separator, 2 Recent with a (2) and b (3), 3
// separator that starts a new column, and 4 Quit (4).
class CMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CServerWindow server("menu owner");
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, "menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300,
                                     nullptr, nullptr))
            << "a display is needed";
        // Open, separator, Recent > (a, b), a new column, Quit.
        ASSERT_TRUE(m_Menu.CreatePopupMenu());
        ASSERT_TRUE(m_Sub.CreatePopupMenu());
        m_Menu.AppendMenu(MF_STRING, 1, "Open");
        // The cast picks the char-string overload for a separator that has no text.
        m_Menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
        m_Sub.AppendMenu(MF_STRING, 2, "a");
        m_Sub.AppendMenu(MF_STRING, 3, "b");
        // Detach gives the submenu handle to m_Menu, so m_Sub no longer owns it. It goes away when
        // TearDown destroys m_Menu.
        m_Menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_Sub.Detach()), "Recent");
        m_Menu.AppendMenu(MF_SEPARATOR | MF_MENUBARBREAK, 0, static_cast<const char*>(nullptr));
        m_Menu.AppendMenu(MF_STRING, 4, "Quit");
        // Menus open from the owner as the server shows it.
        ASSERT_TRUE(server.WaitShown()) << server.Seen();
    }
    void TearDown() override
    {
        m_Menu.DestroyMenu();
        if (m_Owner.m_hWnd)
            m_Owner.DestroyWindow();
    }
    // Reads a label by command or by position. The buffer is zero-filled, so a failed lookup
    // returns "".
    std::string Text(UINT item, UINT flags)
    {
        char text[64] = {};
        GetMenuStringA(m_Menu.m_hMenu, item, text, sizeof(text), flags);
        return text;
    }
    CWnd m_Owner;
    CMenu m_Menu;
    CMenu m_Sub;
};

TEST_F(CMenuTest, ItemsReadBackByPositionAndByCommand)
{
    EXPECT_EQ(m_Menu.GetMenuItemCount(), 5);
    EXPECT_EQ(m_Menu.GetMenuItemID(0), 1u);
    // A submenu entry returns −1 as its ID, while a separator returns 0.
    EXPECT_EQ(m_Menu.GetMenuItemID(2), static_cast<UINT>(-1)) << "a submenu entry has no command";
    EXPECT_EQ(m_Menu.GetMenuItemID(1), 0u) << "a separator";
    CMenu* recent = m_Menu.GetSubMenu(2);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetMenuItemCount(), 2);
    // Command 3 sits in the submenu, yet the lookup starts from the top menu.
    EXPECT_EQ(Text(3, MF_BYCOMMAND), "b") << "commands are found in submenus";
    EXPECT_EQ(Text(2, MF_BYPOSITION), "Recent");
    EXPECT_TRUE(m_Menu.GetMenuState(3, MF_BYPOSITION) & MF_MENUBARBREAK) << "the column break is kept";
    EXPECT_TRUE(m_Menu.GetMenuState(3, MF_BYPOSITION) & MF_SEPARATOR);
    // Positions and commands that do not exist change nothing.
    EXPECT_EQ(m_Menu.GetMenuState(9, MF_BYPOSITION), static_cast<UINT>(-1));
    EXPECT_FALSE(m_Menu.ModifyMenu(99, MF_BYCOMMAND | MF_STRING, 99, "x"));
    EXPECT_EQ(m_Menu.GetSubMenu(9), nullptr);
    EXPECT_EQ(m_Menu.GetMenuItemCount(), 5);
}

TEST_F(CMenuTest, MarksRadioGroupsAndRenamingKeepTheCommand)
{
    // CheckMenuItem returns the previous state, which was unchecked.
    EXPECT_EQ(m_Menu.CheckMenuItem(1, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_TRUE(m_Menu.GetMenuState(1, MF_BYCOMMAND) & MF_CHECKED);
    // Checks command 3 as a radio item and clears the other commands in 1–4.
    ASSERT_TRUE(m_Menu.CheckMenuRadioItem(1, 4, 3, MF_BYCOMMAND));
    EXPECT_TRUE(m_Menu.GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(m_Menu.GetMenuState(3, MF_BYCOMMAND) & MFT_RADIOCHECK);
    EXPECT_FALSE(m_Menu.GetMenuState(1, MF_BYCOMMAND) & MF_CHECKED) << "the others of the group are cleared";
    ASSERT_TRUE(m_Menu.ModifyMenu(4, MF_BYCOMMAND | MF_STRING, 4, "Exit"));
    EXPECT_EQ(Text(4, MF_BYCOMMAND), "Exit");
    EXPECT_EQ(m_Menu.GetMenuItemID(4), 4u);
    m_Menu.EnableMenuItem(4, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_TRUE(m_Menu.GetMenuState(4, MF_BYCOMMAND) & MF_GRAYED);
    CBitmap mark;
    // A 13×13 bitmap whose bits are left unset; only whether the call succeeds is checked.
    ASSERT_TRUE(mark.CreateBitmap(13, 13, 1, 32, nullptr));
    EXPECT_TRUE(m_Menu.SetMenuItemBitmaps(1, MF_BYCOMMAND, &mark, &mark));
    EXPECT_FALSE(m_Menu.SetMenuItemBitmaps(77, MF_BYCOMMAND, &mark, &mark));
    // Removing command 1 leaves four items, and the renamed Quit is still found by its command.
    ASSERT_TRUE(m_Menu.DeleteMenu(1, MF_BYCOMMAND));
    EXPECT_EQ(m_Menu.GetMenuItemCount(), 4);
    EXPECT_EQ(Text(4, MF_BYCOMMAND), "Exit");
}

// Counts timer ticks while a menu is open.
int g_nTicks = 0;
// Counts only while the toolkit shows a popup, so ticks before the menu opens do not count.
void Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (ToolkitPopupShown())
        ++g_nTicks;
}

TEST_F(CMenuTest, TrackingByKeysReturnsTheCommandAndTimersGoOn)
{
    // After Recent at position 2 is removed, the column-break separator moves to position 2 and is
    // removed next.
    m_Menu.DeleteMenu(2, MF_BYPOSITION);
    m_Menu.DeleteMenu(2, MF_BYPOSITION); // Open, separator, Quit
    g_nTicks = 0;
    // A thread timer with no window, every 20 ms, so more than 10 ticks means roughly 200 ms with
    // the menu open.
    UINT_PTR ticker = SetTimer(nullptr, 0, 20, Tick);
    // The first Down selects Open, the second skips the separator to Quit;
    // the keys go once the open menu has seen the ticker's ticks.
    CPopupAction::Start([] { XdoTool("key Down Down Return"); }, [] { return g_nTicks > 10; });
    POINT at{100, 100};
    m_Owner.ClientToScreen(&at);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND; it
    // returns only once the menu closes.
    UINT chosen = static_cast<UINT>(m_Menu.TrackPopupMenuEx(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, &m_Owner, nullptr));
    CPopupAction::Stop();
    KillTimer(nullptr, ticker);
    ASSERT_FALSE(CPopupAction::Late())
        << (CPopupAction::Done() ? "the menu did not take the keys" : "no menu showed with the ticker going");
    // Down, Down and Return end on Quit, which is command 4.
    EXPECT_EQ(chosen, 4u);
    EXPECT_GT(g_nTicks, 10) << "timers keep running while the menu is open";
}

TEST_F(CMenuTest, EscapeDismissesAndAClickChoosesWithWmCommand)
{
    CPopupAction::Start([] { XdoTool("key Escape"); });
    POINT at{50, 50};
    m_Owner.ClientToScreen(&at);
    // With TPM_RETURNCMD, a dismissed menu returns 0.
    EXPECT_EQ(m_Menu.TrackPopupMenuEx(TPM_RETURNCMD, at.x, at.y, &m_Owner, nullptr), 0);
    CPopupAction::Stop();
    ASSERT_FALSE(CPopupAction::Late()) << (CPopupAction::Done() ? "Escape did not close the menu" : "no menu showed");

    // Without TPM_RETURNCMD the owner hears the command.
    class COwner : public CWnd {
    public:
        UINT m_nCommand = 0;

    protected:
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            // The low word of wParam is the command ID.
            m_nCommand = LOWORD(wParam);
            return CWnd::OnCommand(wParam, lParam);
        }
    };
    COwner owner;
    CServerWindow server("owner");
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 300, 300, 200, 150, nullptr, nullptr));
    ASSERT_TRUE(server.WaitShown()) << server.Seen();
    // The first item lies just under the point; click it once the menu shows.
    const POINT item{at.x + 20, at.y + 8};
    CPopupAction::Start([item] {
        XdoTool("mousemove " + std::to_string(item.x) + " " + std::to_string(item.y - 2));
        XdoTool("mousemove " + std::to_string(item.x) + " " + std::to_string(item.y) + " click 1");
    });
    // Without TPM_RETURNCMD the call returns nonzero on success. The choice reaches the owner as
    // WM_COMMAND, which is why messages are pumped until it arrives.
    EXPECT_TRUE(m_Menu.TrackPopupMenuEx(TPM_LEFTALIGN, at.x, at.y, &owner, nullptr));
    CPopupAction::Stop();
    ASSERT_FALSE(CPopupAction::Late()) << (CPopupAction::Done() ? "the click chose nothing" : "no menu showed");
    ASSERT_TRUE(PumpUntil([&] { return owner.m_nCommand != 0; }));
    // The click landed on Open, command 1.
    EXPECT_EQ(owner.m_nCommand, 1u);
    owner.DestroyWindow();
}

} // namespace
