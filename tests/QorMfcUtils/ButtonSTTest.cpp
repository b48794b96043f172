// The flat button on a dialog's push button under the virtual X server:
// attaching, the latched look, repainting, hover and leave from one pointer
// move each, the hover look gone as the button is disabled, and double
// clicks.
#include "ButtonST.h"
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

// These ids must match the ids the template and its items carry below, since the dialog is created
// and its buttons subclassed through them.
enum { IDD_BUTTONS = 19500, IDC_TOOL = 19501, IDC_PLAIN = 19502 };

// Only the Tool button carries BS_DEFPUSHBUTTON, so the first test can expect GetDefault to be
// true for it and false for Plain.
const SQorDialogItem g_Items[] = {
    {IDC_TOOL, "BUTTON", "Tool", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14},
    {IDC_PLAIN, "BUTTON", "Plain", BS_PUSHBUTTON | WS_TABSTOP, 10, 30, 50, 14},
};
// The item count 2 given last must equal the number of entries in g_Items.
const SQorDialogTemplate g_Buttons = {IDD_BUTTONS, "Buttons", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60,
                                      "MS Sans Serif", 8, g_Items, 2};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Buttons};

void RegisterModule()
{
    // A function-local static runs the lambda only on the first call, so SetUp can call
    // RegisterModule before every test while the resources are registered once; the handle is kept
    // only to hold that once-only result.
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "buttonst-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

// Modeless test dialog that puts a CButtonST on each of its two push buttons and counts the clicks
// the Tool button reports.
class CButtonsDialog : public CDialog {
public:
    CButtonsDialog() : CDialog(IDD_BUTTONS) {}
    CButtonST m_Tool;
    CButtonST m_Plain;
    int m_nClicks = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base call runs first so the child buttons exist before SubclassDlgItem attaches the
        // CButtonST objects to them by id.
        CDialog::OnInitDialog();
        m_Tool.SubclassDlgItem(IDC_TOOL, this);
        m_Plain.SubclassDlgItem(IDC_PLAIN, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Only BN_CLICKED from IDC_TOOL is counted; every command still goes on to the base class,
        // so normal dialog handling is kept.
        if (LOWORD(wParam) == IDC_TOOL && HIWORD(wParam) == BN_CLICKED)
            ++m_nClicks;
        return CDialog::OnCommand(wParam, lParam);
    }
};

class ButtonSTTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        // Create builds the dialog from the registered template and fails without a display, hence
        // the hint in the message.
        ASSERT_TRUE(m_Dialog.Create(IDD_BUTTONS)) << "gui tests run under Xvfb";
        m_Dialog.ShowWindow(SW_SHOW);
        // Pumping lets the show and the first paints run before any test reads pixels.
        PumpFor(50);
    }
    void TearDown() override { m_Dialog.DestroyWindow(); }

    // UpdateWindow paints any region left invalid by an earlier Invalidate before the pixel is
    // read, so a read always sees the latest look.
    COLORREF ToolPixel(int x, int y)
    {
        m_Dialog.m_Tool.UpdateWindow();
        CClientDC dc(&m_Dialog.m_Tool);
        return dc.GetPixel(x, y);
    }

    CButtonsDialog m_Dialog;
};

TEST_F(ButtonSTTest, AttachingMakesTheButtonOwnerDrawnAndKeepsDefault)
{
    // Masking with 0x0F keeps only the button type, which subclassing has switched to owner draw,
    // while GetDefault still reports the default push style the template gave.
    EXPECT_EQ(m_Dialog.m_Tool.GetButtonStyle() & 0x0Fu, static_cast<UINT>(BS_OWNERDRAW));
    EXPECT_TRUE(m_Dialog.m_Tool.GetDefault());
    EXPECT_FALSE(m_Dialog.m_Plain.GetDefault());
    EXPECT_EQ(CButtonST::GetVersionI(), 25);
    EXPECT_STREQ(CButtonST::GetVersionC(), "2.5");
}

TEST_F(ButtonSTTest, LatchedLookAndTheToggleThatDoesNotRepaint)
{
    CButtonST& tool = m_Dialog.m_Tool;
    // The FALSE arguments are followed by an explicit Invalidate, so the new colours appear only
    // through that repaint.
    tool.SetActiveBgColor(RGB(0, 0, 160), FALSE);
    tool.SetInactiveBgColor(RGB(200, 200, 200), FALSE);
    tool.Invalidate();
    // Pixel (0, 5) lies on the left edge, where a border would be drawn; showing the inactive grey
    // there means no border is painted.
    EXPECT_EQ(ToolPixel(0, 5), RGB(200, 200, 200)) << "flat and not hovered: no border";

    // No Invalidate follows SetPressed, so the shadow edge at (0, 5) and the active blue at (3, 3)
    // show that SetPressed repaints by itself.
    tool.SetPressed(true);
    EXPECT_EQ(ToolPixel(0, 5), GetSysColor(COLOR_BTNSHADOW)) << "sunken while the mouse is elsewhere";
    EXPECT_EQ(ToolPixel(3, 3), RGB(0, 0, 160)) << "in the active colour";

    // The shadow edge read after the toggle proves TogglePressed changes only the state; the plain
    // grey returns only after the Invalidate that follows.
    tool.TogglePressed();
    EXPECT_FALSE(tool.GetPressed());
    EXPECT_EQ(ToolPixel(0, 5), GetSysColor(COLOR_BTNSHADOW)) << "no repaint of its own";
    tool.Invalidate();
    EXPECT_EQ(ToolPixel(0, 5), RGB(200, 200, 200));
}

TEST_F(ButtonSTTest, DoubleClickCountsAsTwoClicks)
{
    HWND button = m_Dialog.m_Tool.m_hWnd;
    LPARAM at = MAKELONG(5, 5);
    // The messages go straight to the button's window procedure, bypassing the queue; the double
    // click message between the two releases must give a second BN_CLICKED, so the count is 2.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    SendMessageA(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    PumpFor(50);
    EXPECT_EQ(m_Dialog.m_nClicks, 2);
}

TEST_F(ButtonSTTest, TooltipCoversTheButton)
{
    CButtonST& tool = m_Dialog.m_Tool;
    // A null text pointer leaves the button with no tooltip window at all.
    tool.SetTooltipText(static_cast<CString*>(nullptr));
    EXPECT_EQ(tool.GetToolTip().m_hWnd, nullptr) << "no text: no tooltip";
    CString text("Navigate back");
    // Setting text creates the tooltip with a single tool whose id is 1, the id GetText reads
    // back.
    tool.SetTooltipText(&text, TRUE);
    ASSERT_NE(tool.GetToolTip().m_hWnd, nullptr);
    EXPECT_EQ(tool.GetToolTip().GetToolCount(), 1);
    CString shown;
    tool.GetToolTip().GetText(shown, &tool, 1);
    EXPECT_STREQ(shown, "Navigate back");
    CString again("Help home");
    // A second text, with FALSE this time, replaces the text of that same tool, so the tool count
    // stays 1.
    tool.SetTooltipText(&again, FALSE);
    EXPECT_EQ(tool.GetToolTip().GetToolCount(), 1);
    tool.GetToolTip().GetText(shown, &tool, 1);
    EXPECT_STREQ(shown, "Help home");
}

TEST_F(ButtonSTTest, SettersKeepTheirValues)
{
    CButtonST& tool = m_Dialog.m_Tool;
    tool.SetAlign(CButtonST::ST_ALIGN_VERT);
    // An alignment of 7 is ignored and the vertical alignment set just before is kept.
    tool.SetAlign(7);
    EXPECT_EQ(tool.GetAlign(), CButtonST::ST_ALIGN_VERT);
    tool.SetFlat(FALSE);
    EXPECT_FALSE(tool.GetFlat());
    tool.SetActiveFgColor(RGB(1, 2, 3));
    tool.SetDefaultActiveFgColor();
    EXPECT_EQ(tool.GetActiveFgColor(), GetSysColor(COLOR_BTNTEXT));
    // -1 is accepted and 4321 is refused, as the two return values show.
    EXPECT_TRUE(tool.SetBtnCursor(-1));
    EXPECT_FALSE(tool.SetBtnCursor(4321));
}

// The loops a program may pump with: its own PeekMessage loop, every 5 ms,
// and the layer's message loop.
void PeekLoopPass()
{
    MSG msg;
    // Every queued message is removed and dispatched before the 5 ms sleep, so one pass empties
    // the queue as a program's own loop would.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    usleep(5000);
}

bool PeekLoopUntil(const std::function<bool()>& done, int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is tested before each pass, so a condition already true returns at once
    // without pumping; false comes back only once the deadline has passed.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PeekLoopPass();
    }
    return true;
}

// A button coloured for the hover tests, where it lies on the screen, and a
// point inside its border, away from the caption, where its background shows.
struct SHoverLook {
    // kHovered puts blue in the low byte, the reverse of a COLORREF, where RGB(0, 0, 160) is
    // 0xA00000; grey 200 reads 0xC8C8C8 either way.
    static constexpr unsigned long kHovered = 0x0000A0ul, kPlain = 0xC8C8C8ul;
    CRect m_Button;
    POINT m_Probe;
};

SHoverLook PaintForHover(CButtonST& tool)
{
    tool.SetActiveBgColor(RGB(0, 0, 160), FALSE);
    tool.SetInactiveBgColor(RGB(200, 200, 200), FALSE);
    tool.Invalidate();
    SHoverLook look;
    tool.GetWindowRect(&look.m_Button);
    // GetWindowRect gives screen coordinates, so the probe 4 pixels in from the top-left corner
    // can be read straight off the screen.
    look.m_Probe = POINT{look.m_Button.left + 4, look.m_Button.top + 4};
    return look;
}

struct SLoop {
    const char* m_pszName;
    // Both PeekLoopUntil and PumpUntil fit this signature, so one test body runs under each loop.
    bool (*m_pUntil)(const std::function<bool()>&, int);
};

TEST_F(ButtonSTTest, HoverAndLeaveDrawAfterOnePointerMoveEach)
{
    const SLoop loops[] = {{"a PeekMessageA loop", PeekLoopUntil}, {"the layer's loop", PumpUntil}};
    CButtonST& tool = m_Dialog.m_Tool;
    const SHoverLook look = PaintForHover(tool);
    const CRect& button = look.m_Button;
    const POINT probe = look.m_Probe;
    const unsigned long hovered = SHoverLook::kHovered, plain = SHoverLook::kPlain;
    // The away point is 80 pixels right of and below the button's bottom-right corner, well
    // outside it; the onto point is at the centre column, 6 pixels below the top.
    std::string away = "mousemove " + std::to_string(button.right + 80) + " " + std::to_string(button.bottom + 80);
    std::string onto = "mousemove " + std::to_string(button.CenterPoint().x) + " " + std::to_string(button.top + 6);
    const int deadline = 1000 * QorTestWaitSeconds();
    for (const SLoop& loop : loops) {
        // Each round starts by moving away, so a hover left over from the previous loop cannot
        // make the first check pass.
        ASSERT_TRUE(XdoTool(away));
        ASSERT_TRUE(loop.m_pUntil([&] { return ScreenPixel(probe.x, probe.y) == plain; }, deadline))
            << loop.m_pszName << ": plain at first, the screen shows " << std::hex << ScreenPixel(probe.x, probe.y);
        ASSERT_TRUE(XdoTool(onto));
        EXPECT_TRUE(loop.m_pUntil([&] { return ScreenPixel(probe.x, probe.y) == hovered; }, deadline))
            << loop.m_pszName << ": hover look after one move onto the button; the screen shows " << std::hex
            << ScreenPixel(probe.x, probe.y);
        ASSERT_TRUE(XdoTool(away));
        EXPECT_TRUE(loop.m_pUntil([&] { return ScreenPixel(probe.x, probe.y) == plain; }, deadline))
            << loop.m_pszName << ": plain look after one move off it; the screen shows " << std::hex
            << ScreenPixel(probe.x, probe.y);
    }
}

// A button switched off under the pointer (one without the focus, as a
// tool button switched off by another's click) loses its hover look and the
// mouse at once, not when the pointer leaves; switched on again there, the
// next move hovers it again.
TEST_F(ButtonSTTest, DisablingAHoveredButtonDropsItsHoverLook)
{
    // Giving the focus to Tool leaves Plain without it, the case the comment above describes.
    m_Dialog.m_Tool.SetFocus();
    CButtonST& tool = m_Dialog.m_Plain;
    const SHoverLook look = PaintForHover(tool);
    const CRect& button = look.m_Button;
    const POINT probe = look.m_Probe;
    const unsigned long hovered = SHoverLook::kHovered, plain = SHoverLook::kPlain;
    const int x = button.CenterPoint().x, y = button.top + 6;
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(button.right + 80) + " " + std::to_string(button.bottom + 80)));
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(probe.x, probe.y) == plain; }));
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(probe.x, probe.y) == hovered; }))
        << "no hover look; the screen shows " << std::hex << ScreenPixel(probe.x, probe.y);
    // The capture shows that hovering alone, with no click, makes the flat button take the mouse.
    ASSERT_EQ(CWnd::GetCapture(), &tool) << "a hovered flat button holds the mouse";

    // The pointer does not move after disabling, so both the plain look and the loss of capture
    // must come from EnableWindow itself.
    tool.EnableWindow(FALSE);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(probe.x, probe.y) == plain; }))
        << "disabled under the pointer, the screen shows " << std::hex << ScreenPixel(probe.x, probe.y);
    EXPECT_NE(::GetCapture(), tool.m_hWnd) << "a disabled button keeps the mouse";

    tool.EnableWindow(TRUE);
    // The point lies 2 pixels aside from the last one, so the pointer really moves and a new move
    // reaches the button.
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(x + 2) + " " + std::to_string(y)));
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(probe.x, probe.y) == hovered; }))
        << "enabled again, a move over it shows " << std::hex << ScreenPixel(probe.x, probe.y);
}

} // namespace
