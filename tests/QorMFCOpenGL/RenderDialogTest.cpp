// The render options dialog under the virtual X server: defaults from the
// window size, sizes kept to the aspect ratio and rounded to 32, the
// range check on Render, and Cancel; and the hosts' key command for the
// clear colour with the colour dialog cancelled.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "GLHosts.h"
#include "GLManager.h"
#include "GLRenderDialog.h"
#include "QorColorDialog.h"

#include <GL/gl.h>

namespace {

class CRenderDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dialog.m_nWindowWidth = 400;
        m_Dialog.m_nWindowHeight = 300;
        m_Dialog.m_nWidth = CGLRenderDialog::RoundTo32(400);
        m_Dialog.m_nHeight = CGLRenderDialog::RoundTo32(300);
        m_Dialog.m_sFileName = "/tmp/shot.tga";
        ASSERT_TRUE(m_Dialog.Create(CGLRenderDialog::IDD, nullptr)) << "a display is needed";
        m_Dialog.ShowWindow(SW_SHOW);
        PumpFor(30);
    }
    void TearDown() override
    {
        if (m_Dialog.GetSafeHwnd())
            m_Dialog.DestroyWindow();
    }
    int Field(int id) { return static_cast<int>(m_Dialog.GetDlgItemInt(id, nullptr, TRUE)); }
    CGLRenderDialog m_Dialog;
};

TEST_F(CRenderDialogTest, OpensOnTheWindowSizeRoundedTo32)
{
    EXPECT_EQ(Field(CGLRenderDialog::IDC_WIDTH), 416);
    EXPECT_EQ(Field(CGLRenderDialog::IDC_HEIGHT), 288);
    EXPECT_EQ(m_Dialog.IsDlgButtonChecked(CGLRenderDialog::IDC_ASPECT), static_cast<UINT>(BST_CHECKED));
    EXPECT_FLOAT_EQ(m_Dialog.m_fAspectRatio, 4.0f / 3.0f);
    char caption[64] = {};
    m_Dialog.GetWindowText(caption, sizeof(caption));
    EXPECT_STREQ(caption, "OpenGL Render Options");
}

TEST_F(CRenderDialogTest, AWidthSetsTheHeightByTheAspect)
{
    m_Dialog.SetDlgItemText(CGLRenderDialog::IDC_WIDTH, "1024");
    EXPECT_EQ(Field(CGLRenderDialog::IDC_HEIGHT), 768);
    EXPECT_EQ(Field(CGLRenderDialog::IDC_WIDTH), 1024);
    // 300 x 4/3 = 400, which lies half way and rounds up.
    m_Dialog.SetDlgItemText(CGLRenderDialog::IDC_HEIGHT, "300");
    EXPECT_EQ(Field(CGLRenderDialog::IDC_WIDTH), 416);
    // Unchecked, the sides are free; checking again takes their ratio.
    m_Dialog.CheckDlgButton(CGLRenderDialog::IDC_ASPECT, BST_UNCHECKED);
    m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGLRenderDialog::IDC_ASPECT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_Dialog.GetDlgItem(CGLRenderDialog::IDC_ASPECT)->GetSafeHwnd()));
    m_Dialog.SetDlgItemText(CGLRenderDialog::IDC_WIDTH, "640");
    EXPECT_EQ(Field(CGLRenderDialog::IDC_HEIGHT), 300);
    m_Dialog.CheckDlgButton(CGLRenderDialog::IDC_ASPECT, BST_CHECKED);
    m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGLRenderDialog::IDC_ASPECT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_Dialog.GetDlgItem(CGLRenderDialog::IDC_ASPECT)->GetSafeHwnd()));
    EXPECT_FLOAT_EQ(m_Dialog.m_fAspectRatio, 640.0f / 300.0f);
}

TEST_F(CRenderDialogTest, LeavingAFieldRoundsIt)
{
    m_Dialog.CheckDlgButton(CGLRenderDialog::IDC_ASPECT, BST_UNCHECKED);
    m_Dialog.SetDlgItemText(CGLRenderDialog::IDC_WIDTH, "1000");
    m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGLRenderDialog::IDC_WIDTH, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(m_Dialog.GetDlgItem(CGLRenderDialog::IDC_WIDTH)->GetSafeHwnd()));
    EXPECT_EQ(Field(CGLRenderDialog::IDC_WIDTH), 992);
}

TEST_F(CRenderDialogTest, RenderChecksTheRange)
{
    CRecordedBoxes boxes;
    m_Dialog.CheckDlgButton(CGLRenderDialog::IDC_ASPECT, BST_UNCHECKED);
    m_Dialog.SetDlgItemText(CGLRenderDialog::IDC_WIDTH, "40000");
    m_Dialog.SendMessage(WM_COMMAND, IDOK, 0);
    // The range check refuses and the dialog stays.
    EXPECT_FALSE(boxes.Shown().empty());
    EXPECT_NE(m_Dialog.GetSafeHwnd(), nullptr);
}

class CKeyHost : public CGLWnd {
public:
    using CGLWnd::vWindowKeyboardHandler;
};

TEST(HostKeys, ACancelledColourDialogClearsToBlack)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr))
        << "a display is needed";
    CGLWnd::RegisterOpenGLWindowClass();
    CKeyHost host;
    ASSERT_TRUE(host.CreateEx(0, "OpenGLWnd", "host", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, frame.GetSafeHwnd(),
                              nullptr));
    QorChooseColorHook previous = QorSetChooseColorHook([](CHOOSECOLORA*) -> BOOL { return FALSE; });
    CGLControl* control = host.GetGLControl();
    control->BeginOpenGLDrawing();
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    // 'C' with Ctrl up: the dialog, cancelled, gives black.
    CKeyState key;
    key.SetKeyAsChar('C');
    host.vWindowKeyboardHandler(key);
    control->BeginOpenGLDrawing();
    GLfloat colour[4] = {1, 1, 1, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    QorSetChooseColorHook(previous);
    host.DestroyWindow();
    frame.DestroyWindow();
    GetGLManager()->Reset();
}

} // namespace
