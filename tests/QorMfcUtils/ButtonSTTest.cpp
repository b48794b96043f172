// The flat button on a dialog's push button under the virtual X server:
// attaching, the latched look, repainting, and double clicks.
#include "ButtonST.h"
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

namespace {

enum { IDD_BUTTONS = 19500, IDC_TOOL = 19501, IDC_PLAIN = 19502 };

const SQorDialogItem g_Items[] = {
    {IDC_TOOL, "BUTTON", "Tool", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14},
    {IDC_PLAIN, "BUTTON", "Plain", BS_PUSHBUTTON | WS_TABSTOP, 10, 30, 50, 14},
};
const SQorDialogTemplate g_Buttons = {IDD_BUTTONS, "Buttons", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60,
                                      "MS Sans Serif", 8, g_Items, 2};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Buttons};

void RegisterModule()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "buttonst-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

class CButtonsDialog : public CDialog {
public:
    CButtonsDialog() : CDialog(IDD_BUTTONS) {}
    CButtonST m_Tool;
    CButtonST m_Plain;
    int m_nClicks = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_Tool.SubclassDlgItem(IDC_TOOL, this);
        m_Plain.SubclassDlgItem(IDC_PLAIN, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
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
        ASSERT_TRUE(m_Dialog.Create(IDD_BUTTONS)) << "gui tests run under Xvfb";
        m_Dialog.ShowWindow(SW_SHOW);
        PumpFor(50);
    }
    void TearDown() override { m_Dialog.DestroyWindow(); }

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
    EXPECT_EQ(m_Dialog.m_Tool.GetButtonStyle() & 0x0Fu, static_cast<UINT>(BS_OWNERDRAW));
    EXPECT_TRUE(m_Dialog.m_Tool.GetDefault());
    EXPECT_FALSE(m_Dialog.m_Plain.GetDefault());
    EXPECT_EQ(CButtonST::GetVersionI(), 25);
    EXPECT_STREQ(CButtonST::GetVersionC(), "2.5");
}

TEST_F(ButtonSTTest, LatchedLookAndTheToggleThatDoesNotRepaint)
{
    CButtonST& tool = m_Dialog.m_Tool;
    tool.SetActiveBgColor(RGB(0, 0, 160), FALSE);
    tool.SetInactiveBgColor(RGB(200, 200, 200), FALSE);
    tool.Invalidate();
    EXPECT_EQ(ToolPixel(0, 5), RGB(200, 200, 200)) << "flat and not hovered: no border";

    tool.SetPressed(true);
    EXPECT_EQ(ToolPixel(0, 5), GetSysColor(COLOR_BTNSHADOW)) << "sunken while the mouse is elsewhere";
    EXPECT_EQ(ToolPixel(3, 3), RGB(0, 0, 160)) << "in the active colour";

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
    tool.SetTooltipText(static_cast<CString*>(nullptr));
    EXPECT_EQ(tool.GetToolTip().m_hWnd, nullptr) << "no text: no tooltip";
    CString text("Navigate back");
    tool.SetTooltipText(&text, TRUE);
    ASSERT_NE(tool.GetToolTip().m_hWnd, nullptr);
    EXPECT_EQ(tool.GetToolTip().GetToolCount(), 1);
    CString shown;
    tool.GetToolTip().GetText(shown, &tool, 1);
    EXPECT_STREQ(shown, "Navigate back");
    CString again("Help home");
    tool.SetTooltipText(&again, FALSE);
    EXPECT_EQ(tool.GetToolTip().GetToolCount(), 1);
    tool.GetToolTip().GetText(shown, &tool, 1);
    EXPECT_STREQ(shown, "Help home");
}

TEST_F(ButtonSTTest, SettersKeepTheirValues)
{
    CButtonST& tool = m_Dialog.m_Tool;
    tool.SetAlign(CButtonST::ST_ALIGN_VERT);
    tool.SetAlign(7);
    EXPECT_EQ(tool.GetAlign(), CButtonST::ST_ALIGN_VERT);
    tool.SetFlat(FALSE);
    EXPECT_FALSE(tool.GetFlat());
    tool.SetActiveFgColor(RGB(1, 2, 3));
    tool.SetDefaultActiveFgColor();
    EXPECT_EQ(tool.GetActiveFgColor(), GetSysColor(COLOR_BTNTEXT));
    EXPECT_TRUE(tool.SetBtnCursor(-1));
    EXPECT_FALSE(tool.SetBtnCursor(4321));
}

} // namespace
