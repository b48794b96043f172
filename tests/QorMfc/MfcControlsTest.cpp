// Common controls under the virtual X server: progress bars, status bars in
// a frame's layout, tooltips, trackbars and up-down controls with their
// buddies, driven by xdotool and read back by their messages and pixels.
#include "MfcServerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These ids serve both as string resource ids and as indicator command ids: the status bar takes a
// pane's initial text from the string with the pane's id.
const UINT g_nIndicatorCaps = 61000;
const UINT g_nIndicatorState = 61001;
const UINT g_nTipString = 61002;

const SQorStringResource g_Strings[] = {
    {g_nIndicatorCaps, "CAPS"},
    {g_nIndicatorState, "Ready to go"},
    {g_nTipString, "Tip from a string"},
};
// Groups the three strings above into one module. Its handle is given to the tooltip as hinst so
// that a MAKEINTRESOURCE id can be resolved to text.
const SQorResourceModule g_Module{"controls test", nullptr, 0, g_Strings, 3};
// Registered during static initialisation, so the strings exist before any test creates a control.
const HINSTANCE g_hModule = QorRegisterResources(g_Module);

// A frame that records the scroll messages and notifications of its children.
class CControlsParent : public CFrameWnd {
public:
    // One recorded WM_HSCROLL or WM_VSCROLL, with the scroll code and the position as they
    // arrived.
    struct SScroll {
        UINT m_nMessage;
        int m_nCode;
        int m_nPos;
    };
    // Scroll messages are kept in arrival order, and the tests read front() as the first one.
    std::vector<SScroll> m_Scrolls;
    // Every WM_NOTIFY code from a child is recorded, whatever its sender.
    std::vector<UINT> m_Codes;
    // Stays at -2 until a status bar NM_CLICK arrives, so a wait for part 2 cannot pass early.
    int m_nClickedPart = -2;
    // When TRUE, UDN_DELTAPOS is answered with 1, which refuses the up-down control's step.
    BOOL m_bRefuseDelta = FALSE;
    // The text the idle update handler gives to the g_nIndicatorState pane.
    CString m_strIdleText = "idle text";

protected:
    // The scroll bar argument is ignored; the code and position are stored as ints for comparison.
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar*) { m_Scrolls.push_back({WM_HSCROLL, static_cast<int>(code), static_cast<int>(pos)}); }
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar*) { m_Scrolls.push_back({WM_VSCROLL, static_cast<int>(code), static_cast<int>(pos)}); }
    // Runs when WM_IDLEUPDATECMDUI reaches the status bar, which sets pane 1's text from
    // m_strIdleText.
    afx_msg void OnUpdateState(CCmdUI* ui) { ui->SetText(m_strIdleText); }
    // Records the code before anything else, so even notifications the base class consumes are
    // counted.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // Only the status bar with id AFX_IDW_STATUS_BAR counts here; its NMMOUSE dwItemSpec is
        // the index of the clicked part.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        m_Codes.push_back(header->code);
        if (header->code == NM_CLICK && header->idFrom == AFX_IDW_STATUS_BAR)
            m_nClickedPart = static_cast<int>(reinterpret_cast<NMMOUSE*>(lParam)->dwItemSpec);
        // A nonzero result refuses the change, and returning TRUE keeps the base class from
        // answering instead.
        if (header->code == UDN_DELTAPOS && m_bRefuseDelta) {
            *result = 1;
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, result);
    }
    // Left empty because the frame is a fixture member rather than a heap object; nothing is done
    // once its window is gone.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// Both scroll directions go to the recorders, and only the state pane has an update handler, so
// the CAPS pane keeps its string text.
BEGIN_MESSAGE_MAP(CControlsParent, CFrameWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_UPDATE_COMMAND_UI(g_nIndicatorState, OnUpdateState)
END_MESSAGE_MAP()

class CControlsTest : public ::testing::Test {
protected:
    // The frame is created visible in SetUp so that each test starts with a shown frame titled
    // "controls".
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.Create(nullptr, "controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 480, 360)))
            << "a display is needed";
        // Clicks and keys reach the controls only once the server shows the
        // frame and gives it the keys; the toolkit has it shown earlier.
        ASSERT_TRUE(m_Server.WaitShown(true)) << m_Server.Seen();
    }
    // A test may already have destroyed the frame, so only a live window is destroyed.
    void TearDown() override
    {
        if (m_Frame.m_hWnd)
            m_Frame.DestroyWindow();
    }
    CControlsParent m_Frame;
    // Watches the X server for the window titled "controls", the frame's own title.
    CServerWindow m_Server{"controls"}; // made before the frame
};

// SetPos and OffsetPos return the old position and clamp to 0..200. StepIt wraps instead: 130 +
// 100 = 230 passes 200 and comes back as 30.
TEST_F(CControlsTest, ProgressPositionsStayInTheRangeAndStepsWrap)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(10, 10, 210, 30), &m_Frame, 1));
    progress.SetRange32(0, 200);
    struct SCase {
        const char* m_pszWhat;
        // The cases share one control, so each starts from the position the case before left.
        std::function<int()> m_Do; // returns what the call returns
        int m_nReturned;
        int m_nPos;
    } cases[] = {
        {"set inside", [&] { return progress.SetPos(50); }, 0, 50},
        {"set past the top", [&] { return progress.SetPos(500); }, 50, 200},
        {"set below", [&] { return progress.SetPos(-3); }, 200, 0},
        {"offset", [&] { return progress.OffsetPos(30); }, 0, 30},
        {"step", [&] { progress.SetStep(100); return progress.StepIt(); }, 30, 130},
        {"step past the top wraps", [&] { return progress.StepIt(); }, 130, 30},
    };
    // Checks both the value returned by the call and the position after it.
    for (const SCase& test : cases) {
        EXPECT_EQ(test.m_Do(), test.m_nReturned) << test.m_pszWhat;
        EXPECT_EQ(progress.GetPos(), test.m_nPos) << test.m_pszWhat;
    }
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 200);
    // A quarter filled: the bar colour up to a quarter of the inside.
    progress.SetPos(50);
    progress.SetBarColor(RGB(0, 0, 255));
    // Painting is forced before the pixels are read, so the bar colour set just above is already
    // drawn.
    progress.UpdateWindow();
    CClientDC dc(&progress);
    EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(60, 10), GetSysColor(COLOR_3DFACE));
}

TEST_F(CControlsTest, StatusBarPanesFollowTheFrameAndIdleUpdates)
{
    CWnd view;
    // AFX_IDW_PANE_FIRST makes RecalcLayout give this child the client area the bars leave over.
    ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_Frame, AFX_IDW_PANE_FIRST));
    CStatusBar bar;
    // The separator becomes pane 0, the stretching one; pane 1 shows the state and pane 2 the CAPS
    // string.
    const UINT indicators[] = {ID_SEPARATOR, g_nIndicatorState, g_nIndicatorCaps};
    ASSERT_TRUE(bar.Create(&m_Frame));
    ASSERT_TRUE(bar.SetIndicators(indicators, 3));
    m_Frame.RecalcLayout();
    EXPECT_STREQ(bar.GetPaneText(2), "CAPS");
    EXPECT_EQ(bar.CommandToIndex(g_nIndicatorCaps), 2);
    // An id that is not among the indicators gives -1.
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    const UINT missing[] = {ID_SEPARATOR, 59999};
    CStatusBar other;
    // A second bar under its own id, not visible, used only to see SetIndicators fail.
    ASSERT_TRUE(other.Create(&m_Frame, WS_CHILD | CBRS_BOTTOM, AFX_IDW_STATUS_BAR + 1));
    EXPECT_FALSE(other.SetIndicators(missing, 2)) << "an indicator without its string fails";

    // The bar lies along the bottom, the view takes the rest.
    CRect client, barRect, viewRect;
    m_Frame.GetClientRect(&client);
    bar.GetWindowRect(&barRect);
    m_Frame.ScreenToClient(&barRect);
    view.GetWindowRect(&viewRect);
    m_Frame.ScreenToClient(&viewRect);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(viewRect.bottom, barRect.top);
    EXPECT_EQ(viewRect.top, 0);

    // The stretching first pane takes what the others leave.
    CRect first, second, third;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    bar.GetItemRect(2, &third);
    // Written as a < b + 1, so each pane may touch the next one but never overlap it.
    EXPECT_LT(first.right, second.left + 1);
    EXPECT_LT(second.right, third.left + 1);
    // (Panes that do not fit leave nothing to stretch, so widen first.)
    m_Frame.SetWindowPos(nullptr, 0, 0, 600, 360, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    bar.GetItemRect(0, &first);
    int widthBefore = first.Width();
    // Widening by another 120 pixels must go entirely to pane 0, because the other panes keep
    // their widths.
    m_Frame.SetWindowPos(nullptr, 0, 0, 720, 360, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    bar.GetItemRect(0, &first);
    EXPECT_EQ(first.Width(), widthBefore + 120);

    // Idle time runs the pane's update handler.
    m_Frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    // Pane 1 starts with "Ready to go" from its string; only the idle update handler can have
    // changed it.
    EXPECT_STREQ(bar.GetPaneText(1), "idle text");
    m_Frame.SetMessageText("message");
    EXPECT_STREQ(bar.GetPaneText(0), "message") << "the frame's message goes to the separator pane";

    // A click on a pane tells the parent which part it was.
    bar.UpdateWindow();
    // The rectangle is in the bar's client coordinates, and so is the point ClickAt takes below.
    CRect target;
    bar.GetItemRect(2, &target);
    // The pane lies where only the widened frame reaches, in a bar made
    // while the frame was shown.
    POINT pane = target.CenterPoint();
    ::ClientToScreen(bar.m_hWnd, &pane);
    ASSERT_TRUE(m_Server.WaitShown(true, &pane)) << m_Server.Seen();
    std::string seen;
    ASSERT_TRUE(WaitPictureOnScreen(bar.m_hWnd, &seen)) << seen;
    // Clicks the centre of pane 2; OnNotify then records part index 2 from the NM_CLICK.
    ASSERT_TRUE(ClickAt(bar.m_hWnd, target.CenterPoint().x, target.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return m_Frame.m_nClickedPart == 2; }));
}

TEST_F(CControlsTest, StatusBarCtrlKeepsPartsTextsAndTabs)
{
    CStatusBarCtrl bar;
    // An empty rectangle is given; the test below shows that the bar places itself along its
    // parent's bottom.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_Frame, 7));
    int rights[3] = {100, 200, -1};
    ASSERT_TRUE(bar.SetParts(3, rights));
    int read[3] = {};
    EXPECT_EQ(bar.GetParts(3, read), 3);
    EXPECT_EQ(read[2], -1);
    // The leading tab stays part of the text, and the SBT_POPOUT drawing type is returned
    // separately through type.
    ASSERT_TRUE(bar.SetText("\tmiddle", 1, SBT_POPOUT));
    int type = 0;
    EXPECT_STREQ(bar.GetText(1, &type), "\tmiddle");
    EXPECT_EQ(type, static_cast<int>(SBT_POPOUT));
    // Only parts 0 to 2 exist after SetParts(3, ...).
    EXPECT_FALSE(bar.SetText("x", 5, 0)) << "a part that does not exist";
    CRect part, client;
    ASSERT_TRUE(bar.GetRect(2, &part));
    bar.GetClientRect(&client);
    EXPECT_EQ(part.right, client.right) << "-1 runs to the end";
    CRect frameClient, barRect;
    m_Frame.GetClientRect(&frameClient);
    bar.GetWindowRect(&barRect);
    m_Frame.ScreenToClient(&barRect);
    EXPECT_EQ(barRect.bottom, frameClient.bottom) << "a plain status bar keeps to its parent's foot";
    // Simple mode must be set after the parts are defined and must be reported by IsSimple.
    bar.SetSimple(TRUE);
    EXPECT_TRUE(bar.IsSimple());
}

TEST_F(CControlsTest, TooltipsShowOverTheirToolAndHideWhenTheMouseLeaves)
{
    CButton button;
    ASSERT_TRUE(button.Create("Tool", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 50), &m_Frame, 5));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_Frame, TTS_ALWAYSTIP));
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the button's window handle. TTF_SUBCLASS lets the tooltip watch the
    // tool's mouse messages itself, without any relaying.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_Frame.m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(button.m_hWnd);
    tool.lpszText = const_cast<char*>("Press it");
    ASSERT_TRUE(tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    // A 50 ms initial delay keeps the wait for the tip short.
    tip.SetDelayTime(TTDT_INITIAL, 50);
    EXPECT_EQ(tip.GetToolCount(), 1);
    CString text;
    tip.GetText(text, &button);
    EXPECT_STREQ(text, "Press it");
    ASSERT_FALSE(tip.IsWindowVisible());

    // The pointer is parked at the screen corner first, so the move onto the button enters it
    // afresh.
    ASSERT_TRUE(XdoTool("mousemove 0 0"));
    PumpFor(30);
    // (60, 35) in frame coordinates lies inside the button's rectangle (20, 20)-(120, 50).
    ASSERT_TRUE(MoveMouseTo(m_Frame.m_hWnd, 60, 35));
    ASSERT_TRUE(PumpUntil([&] { return tip.IsWindowVisible() != FALSE; }));
    tip.GetWindowText(text);
    EXPECT_STREQ(text, "Press it");
    CRect shown;
    tip.GetWindowRect(&shown);
    unsigned long pixel = 0;
    // Samples one pixel row below the tip's top, at its horizontal centre, until the tip is
    // painted.
    EXPECT_TRUE(PumpUntil([&] {
        return (pixel = ScreenPixel(shown.left + shown.Width() / 2, shown.top + 1)) == 0xFFFFE1ul;
    })) << "the info background, not " << std::hex << pixel;
    // The frame starts at (40, 40) on the screen, so (5, 5) is outside both the frame and the
    // tool.
    ASSERT_TRUE(XdoTool("mousemove 5 5"));
    ASSERT_TRUE(PumpUntil([&] { return !tip.IsWindowVisible(); }));
}

// A dialog-like window whose children's tips come by TTN_NEEDTEXT as string ids.
class CTipsWnd : public CWnd {
public:
    int m_nAsked = 0;

protected:
    // Names the text by string id and module rather than by a pointer, so the tooltip must load
    // the string from g_hModule. Returning TRUE marks the notification as handled.
    afx_msg BOOL OnNeedText(UINT, NMHDR* header, LRESULT* result)
    {
        auto* text = reinterpret_cast<TOOLTIPTEXTA*>(header);
        ++m_nAsked;
        text->lpszText = const_cast<char*>(MAKEINTRESOURCEA(g_nTipString));
        text->hinst = g_hModule;
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipsWnd, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnNeedText)
END_MESSAGE_MAP()

TEST_F(CControlsTest, EnabledToolTipsAskTheWindowForTheChildsText)
{
    CTipsWnd host;
    // The host is a child of the frame, so the label's tip is asked of the host and not of the
    // frame.
    ASSERT_TRUE(host.Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_Frame, 9));
    CStatic label;
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_SUNKEN, CRect(30, 30, 130, 60), &host, 4));
    ASSERT_TRUE(host.EnableToolTips(TRUE));
    ASSERT_TRUE(XdoTool("mousemove 0 0"));
    PumpFor(30);
    // (60, 45) in host coordinates lies inside the label's rectangle (30, 30)-(130, 60).
    ASSERT_TRUE(MoveMouseTo(host.m_hWnd, 60, 45));
    // The shared tip of the thread shows the string the window named.
    HWND tip = nullptr;
    // Several windows of the tooltip class may exist, some of them hidden, so the search keeps
    // going until it finds a visible one.
    ASSERT_TRUE(PumpUntil([&] {
        tip = ::FindWindowA(TOOLTIPS_CLASSA, nullptr);
        for (HWND at = tip; at; at = ::FindWindowExA(nullptr, at, TOOLTIPS_CLASSA, nullptr))
            if (::IsWindowVisible(at))
                return (tip = at) != nullptr;
        return false;
    }));
    char text[64] = {};
    ::GetWindowTextA(tip, text, sizeof(text));
    EXPECT_STREQ(text, "Tip from a string");
    EXPECT_GE(host.m_nAsked, 1);
    // Tooltips are turned off before the host goes out of scope.
    host.EnableToolTips(FALSE);
}

TEST_F(CControlsTest, TrackbarKeysReachTheParentAsScrollCodes)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 40), &m_Frame, 3));
    slider.SetRange(0, 10);
    // Outside 0..10, so the position is clamped to 10.
    slider.SetPos(20);
    EXPECT_EQ(slider.GetPos(), 10) << "positions stay in the range";
    slider.SetPos(4);
    slider.SetLineSize(2);
    EXPECT_EQ(slider.GetLineSize(), 2);
    EXPECT_TRUE(m_Frame.m_Scrolls.empty()) << "setting the position tells nobody";
    // The key from xdotool goes to the focused window, so the focus must be on the slider.
    slider.SetFocus();
    ASSERT_EQ(::GetFocus(), slider.m_hWnd);
    // Right moves by the line size, 4 + 2 = 6, and is reported to the parent as TB_LINEDOWN in a
    // WM_HSCROLL.
    ASSERT_TRUE(XdoTool("key Right"));
    ASSERT_TRUE(PumpUntil([&] { return slider.GetPos() != 4 && !m_Frame.m_Scrolls.empty(); }));
    EXPECT_EQ(slider.GetPos(), 6);
    EXPECT_EQ(m_Frame.m_Scrolls.front().m_nMessage, WM_HSCROLL);
    EXPECT_EQ(m_Frame.m_Scrolls.front().m_nCode, TB_LINEDOWN);
}

TEST_F(CControlsTest, UpDownStepsTowardsTheUpperBoundAndFillsItsBuddy)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), &m_Frame, 20));
    CSpinButtonCtrl spin;
    // UDS_AUTOBUDDY takes the window made just before as the buddy. UDS_ALIGNRIGHT places the spin
    // inside the buddy's former width. UDS_SETBUDDYINT writes the position into the buddy as text.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                            CRect(0, 0, 16, 24), &m_Frame, 21));
    EXPECT_EQ(spin.GetBuddy()->m_hWnd, buddy.m_hWnd) << "the window before it is its buddy";
    CRect buddyRect, spinRect;
    buddy.GetWindowRect(&buddyRect);
    spin.GetWindowRect(&spinRect);
    EXPECT_EQ(spinRect.left, buddyRect.right) << "placed at the buddy's right";
    // The buddy's original width was 100 (10 to 110), which the buddy and the spin now share.
    EXPECT_EQ(buddyRect.Width() + spinRect.Width(), 100);

    // The system's default range runs from 100 to 0: up goes down.
    spin.SetPos(50);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_STREQ(text, "50");
    // Made while the frame is shown: clicks reach it once the screen shows it.
    std::string seen;
    ASSERT_TRUE(WaitPictureOnScreen(spin.m_hWnd, &seen)) << seen;
    // Each click on the up arrow at a point of its own, away from the one
    // before: a press at the same point within the double-click time would
    // be a double click, not the separate click meant. It has been taken
    // once the release has ended the scroll.
    int clicks = 0;
    // x steps through w/8, w/8 + 3w/8 and w/8 + 6w/8, so a 16-pixel-wide control gets clicks at 2,
    // 8 and 14. The y at a quarter of the height lies on the up arrow.
    auto clickUp = [&] {
        CRect area;
        spin.GetClientRect(&area);
        const int x = area.Width() / 8 + (clicks % 3) * area.Width() * 3 / 8;
        const auto ended = [&] {
            return std::count_if(m_Frame.m_Scrolls.begin(), m_Frame.m_Scrolls.end(),
                                 [](const CControlsParent::SScroll& scroll) { return scroll.m_nCode == SB_ENDSCROLL; });
        };
        // SB_ENDSCROLL messages are counted before the click, and the wait is for a new one.
        const auto before = ended();
        ++clicks;
        ASSERT_TRUE(ClickAt(spin.m_hWnd, x, area.Height() / 4));
        ASSERT_TRUE(PumpUntil([&] { return ended() > before; }))
            << "click " << clicks << " at " << x << " never ended its scroll";
    };
    clickUp();
    // In the default range of 100 to 0, up lowers the position from 50 to 49.
    EXPECT_EQ(spin.GetPos(), 49);
    ASSERT_FALSE(m_Frame.m_Scrolls.empty());
    EXPECT_EQ(m_Frame.m_Scrolls.front().m_nMessage, WM_VSCROLL);
    EXPECT_EQ(m_Frame.m_Scrolls.front().m_nCode, SB_THUMBPOSITION);
    EXPECT_EQ(m_Frame.m_Scrolls.front().m_nPos, 49);

    // With a range of 0..10 and the position at 10, up would pass the upper bound, so the position
    // stays.
    spin.SetRange(0, 10);
    spin.SetPos(10);
    clickUp();
    EXPECT_EQ(spin.GetPos(), 10) << "the upper bound holds";
    m_Frame.m_bRefuseDelta = TRUE;
    spin.SetPos(3);
    // Counted before the click, so the check below sees a new UDN_DELTAPOS even though earlier
    // clicks sent some too.
    const auto asked = std::count(m_Frame.m_Codes.begin(), m_Frame.m_Codes.end(), static_cast<UINT>(UDN_DELTAPOS));
    clickUp();
    EXPECT_GT(std::count(m_Frame.m_Codes.begin(), m_Frame.m_Codes.end(), static_cast<UINT>(UDN_DELTAPOS)), asked)
        << "the parent was asked";
    EXPECT_EQ(spin.GetPos(), 3) << "a parent refusing UDN_DELTAPOS keeps the position";
    // Text typed into the buddy is the position; text that is no number is an error.
    struct SCase {
        const char* m_pszText;
        int m_nPos;
        BOOL m_bError;
    } cases[] = {{"7", 7, FALSE}, {"1,234", 7, TRUE}, {"abc", 7, TRUE}, {"", 7, TRUE}};
    for (const SCase& test : cases) {
        buddy.SetWindowText(test.m_pszText);
        // Starts opposite to the expected flag, so a GetPos32 that never writes it fails the
        // check.
        BOOL error = !test.m_bError;
        EXPECT_EQ(spin.GetPos32(&error), test.m_nPos) << test.m_pszText;
        EXPECT_EQ(error, test.m_bError) << test.m_pszText;
    }
}

// The parent of owner-drawn combo boxes: sizes the field and the items,
// paints each item in a colour of its own and records what it was asked.
class CDrawingParent : public CWnd {
public:
    struct SDrawn {
        int m_nItem;
        UINT m_uState;
    };
    std::vector<SDrawn> m_Drawn;
    std::vector<int> m_Measured;
    std::vector<UINT> m_Codes;

    // For example, item 3 gets RGB(160, 200, 10).
    static COLORREF Colour(int item) { return RGB(40 * (item + 1), 200, 10); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            m_Measured.push_back(static_cast<int>(measure->itemID));
            // itemID -1 asks for the selection field's height, 20; every list item gets 18.
            measure->itemHeight = static_cast<int>(measure->itemID) == -1 ? 20 : 18;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            m_Drawn.push_back({static_cast<int>(draw->itemID), draw->itemState});
            // Item -1 is a draw with no item; it is recorded but not painted.
            if (static_cast<int>(draw->itemID) >= 0) {
                HBRUSH brush = CreateSolidBrush(Colour(static_cast<int>(draw->itemID)));
                FillRect(draw->hDC, &draw->rcItem, brush);
                DeleteObject(brush);
            }
            return TRUE;
        }
        // lParam is nonzero only for control notifications, so menu and accelerator commands are
        // skipped.
        if (message == WM_COMMAND && lParam)
            m_Codes.push_back(HIWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CControlsTest, OwnerDrawnComboDrawsThroughItsParentAndOpensAListOfItsOwn)
{
    CDrawingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_Frame, 30));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(20, 20, 220, 160), &parent, 31));
    // A fixed-height combo asks once for the field and once for its items.
    EXPECT_EQ(parent.m_Measured, std::vector<int>({-1, 0})) << "the field, then the fixed item height";
    CRect box;
    combo.GetWindowRect(&box);
    // The height is the field's 20 plus 6. The 140-pixel rectangle given to Create is the height
    // of the open list, not of the box.
    EXPECT_EQ(box.Height(), 20 + 6) << "the box is the field's height; the template's is the open list's";
    for (const char* text : {"zero", "one", "two", "three", "four"})
        combo.AddString(text);
    combo.SetCurSel(2);
    // Earlier draws are cleared, so back() is the draw made by this UpdateWindow.
    parent.m_Drawn.clear();
    combo.UpdateWindow();
    ASSERT_FALSE(parent.m_Drawn.empty());
    EXPECT_EQ(parent.m_Drawn.back().m_nItem, 2);
    EXPECT_TRUE(parent.m_Drawn.back().m_uState & ODS_COMBOBOXEDIT);
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "two");
    // Made while the frame is shown: clicks reach it once the screen shows it.
    std::string screen;
    ASSERT_TRUE(WaitPictureOnScreen(combo.m_hWnd, &screen)) << screen;

    // A click opens the list under the box; a click on an item chooses it.
    ASSERT_TRUE(ClickAt(combo.m_hWnd, 20, box.Height() / 2));
    HWND list = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (list = ::FindWindowA("QorComboDropList", nullptr)) != nullptr && ::IsWindowVisible(list); }));
    EXPECT_TRUE(combo.GetDroppedState());
    CRect listRect;
    ::GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, box.bottom);
    // The list is a window of its own: the click that chooses goes once the
    // screen shows it.
    POINT third{listRect.left + 30, listRect.top + 1 + 3 * 18 + 9};
    unsigned long pixel = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // The expected pixel is item 3's paint: 160 red, 200 green, 10 blue.
        return (pixel = ScreenPixel(third.x, third.y)) == static_cast<unsigned long>((40 * 4) << 16 | 200 << 8 | 10);
    })) << "item 3 as its parent painted it, not " << std::hex << pixel;
    // The pointer moves onto the list 2 pixels above the target first, then moves to it and
    // clicks, so the list sees motion before the press.
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(third.x) + " " + std::to_string(third.y - 2)));
    PumpFor(50);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(third.x) + " " + std::to_string(third.y) + " click 1"));
    ASSERT_TRUE(PumpUntil([&] { return combo.GetCurSel() == 3; }));
    // Choosing an item destroys the list window.
    EXPECT_FALSE(::IsWindow(list));
    std::vector<UINT> expected = {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
    std::vector<UINT> seen;
    // Focus notifications are left out because they can arrive around the clicks in any order.
    for (UINT code : parent.m_Codes)
        if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
            seen.push_back(code);
    EXPECT_EQ(seen, expected);

    // Keys move the selection of the closed box, and stop at the ends: Down
    // at the last item changes nothing, which shows once the Up sent after
    // it has been taken.
    parent.m_Codes.clear();
    ASSERT_TRUE(XdoTool("key Down"));
    ASSERT_TRUE(PumpUntil([&] { return combo.GetCurSel() == 4; }));
    // Down at item 4 changes nothing; the Up after it brings the selection to 3, and that change
    // shows that both keys were taken.
    ASSERT_TRUE(XdoTool("key Down Up"));
    ASSERT_TRUE(PumpUntil([&] { return combo.GetCurSel() != 4; }));
    EXPECT_EQ(combo.GetCurSel(), 3) << "Up from the last item";
    EXPECT_EQ(std::count(parent.m_Codes.begin(), parent.m_Codes.end(), static_cast<UINT>(CBN_SELCHANGE)), 2)
        << "the first Down and the Up, none for the Down at the end";
    // Index 9 is past the five items, so the call fails and leaves no selection.
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(CControlsTest, OwnerDrawnComboOpensAndClosesItsListWithAltArrows)
{
    CDrawingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_Frame, 30));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(20, 20, 220, 160), &parent, 31));
    for (const char* text : {"zero", "one", "two"})
        combo.AddString(text);
    combo.SetCurSel(0);
    combo.SetFocus();
    ASSERT_EQ(::GetFocus(), combo.m_hWnd);
    // With Alt held the arrows come as system keys.
    ASSERT_TRUE(XdoTool("key alt+Down"));
    // Alt+Down opens the list and sets the dropped state.
    ASSERT_TRUE(PumpUntil([&] { return combo.GetDroppedState() != FALSE; }));
    // The open list draws its hot item as selected: the Down has been taken
    // once item 1 is drawn so.
    parent.m_Drawn.clear();
    // Inside the open list, Down moves only the hot item, which is drawn as selected without
    // ODS_COMBOBOXEDIT.
    ASSERT_TRUE(XdoTool("key Down"));
    ASSERT_TRUE(PumpUntil([&] {
        return std::any_of(parent.m_Drawn.begin(), parent.m_Drawn.end(), [](const CDrawingParent::SDrawn& drawn) {
            return drawn.m_nItem == 1 && (drawn.m_uState & ODS_SELECTED) && !(drawn.m_uState & ODS_COMBOBOXEDIT);
        });
    })) << "the open list never drew item 1 as its hot item";
    EXPECT_EQ(combo.GetCurSel(), 0) << "the open list moves its hot item only";
    // Closing with Alt+Up makes the hot item, item 1, the selection.
    ASSERT_TRUE(XdoTool("key alt+Up"));
    ASSERT_TRUE(PumpUntil([&] { return combo.GetDroppedState() == FALSE; }));
    EXPECT_EQ(combo.GetCurSel(), 1) << "closing by Alt+Up takes the hot item";
}

TEST_F(CControlsTest, OwnerDrawnComboWithoutStringsKeepsData)
{
    CDrawingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_Frame, 30));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, CRect(20, 20, 220, 160),
                             &parent, 31));
    parent.m_Measured.clear();
    // Without CBS_HASSTRINGS the lParam is stored as the item's data, and the call returns the new
    // index.
    EXPECT_EQ(combo.SendMessage(CB_ADDSTRING, 0, 0x1234), 0);
    EXPECT_EQ(combo.SendMessage(CB_ADDSTRING, 0, 0x5678), 1);
    // CBS_OWNERDRAWVARIABLE asks for a height for each item as it is added, and no longer for the
    // field.
    EXPECT_EQ(parent.m_Measured, std::vector<int>({0, 1})) << "variable heights are asked item by item";
    EXPECT_EQ(combo.GetItemData(1), 0x5678u);
    // Without strings, CB_FINDSTRING compares item data. wParam -1 starts the search at the first
    // item.
    EXPECT_EQ(combo.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), 0x5678), 1) << "found by its data";
    combo.SetItemHeight(0, 30);
    EXPECT_EQ(combo.GetItemHeight(0), 30);
    // Only item 0 was changed, so item 1 keeps the 18 from WM_MEASUREITEM.
    EXPECT_EQ(combo.GetItemHeight(1), 18);
}

} // namespace
