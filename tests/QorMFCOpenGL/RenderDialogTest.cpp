// The render options dialog under the virtual X server: defaults from the
// window size, sizes kept to the aspect ratio and rounded to 32, the
// range check on Render, and Cancel; the file field with its browse button,
// answered through the layer's file dialog hook; and the hosts' key command
// for the clear colour with the colour dialog cancelled.
#include <gtest/gtest.h>

#include "../QorMfc/MfcServerWindow.h"
#include "GLHosts.h"
#include "GLManager.h"
#include "GLRenderDialog.h"
#include "QorColorDialog.h"

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the file dialog hook answers, and what it was asked.
struct SFileDialogSeen {
    int m_nCalls = 0;
    std::vector<std::string> m_Filter;
    std::string m_sDefaultExtension;
    std::string m_sInitialDir;
};
SFileDialogSeen g_Seen;
std::vector<std::string> g_vAnswer;

bool AnswerFileDialog(const OPENFILENAMEA& request, bool, SQorFileDialogAnswer& answer)
{
    ++g_Seen.m_nCalls;
    g_Seen.m_Filter.clear();
    if (request.lpstrFilter != nullptr)
        for (const char* p = request.lpstrFilter; *p != '\0'; p += std::strlen(p) + 1)
            g_Seen.m_Filter.push_back(p);
    g_Seen.m_sDefaultExtension = request.lpstrDefExt != nullptr ? request.lpstrDefExt : "";
    g_Seen.m_sInitialDir = request.lpstrInitialDir != nullptr ? request.lpstrInitialDir : "";
    answer.m_Paths = g_vAnswer;
    return true;
}

// Answers the file dialog for the life of a test.
class CAnsweredFileDialog {
public:
    explicit CAnsweredFileDialog(std::vector<std::string> answer)
    {
        g_Seen = SFileDialogSeen();
        g_vAnswer = std::move(answer);
        m_Previous = QorSetFileDialogHook(&AnswerFileDialog);
    }
    ~CAnsweredFileDialog() { QorSetFileDialogHook(m_Previous); }

private:
    QorFileDialogHook m_Previous = nullptr;
};

HWND BrowseButton(CFileEditCtrl& field) { return GetDlgItem(field.GetSafeHwnd(), CFileEditCtrl::IDC_FEC_BUTTON); }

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

TEST_F(CRenderDialogTest, TheFileFieldShowsTheNameAndItsButtonBrowses)
{
    CAnsweredFileDialog answered({"/data/shots/forest.png"});
    // The field sits where the hidden placeholder was and shows the name.
    CWnd* placeholder = m_Dialog.GetDlgItem(CGLRenderDialog::IDC_FILE);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    ASSERT_NE(m_Dialog.m_FileEdit.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_Dialog.m_FileEdit.IsWindowVisible());
    CRect place, field;
    placeholder->GetWindowRect(&place);
    m_Dialog.m_FileEdit.GetWindowRect(&field);
    EXPECT_EQ(field, place);
    CString text;
    m_Dialog.m_FileEdit.GetWindowText(text);
    EXPECT_STREQ(text, "/tmp/shot.tga");

    // A real click on the browse button at the field's right end.
    HWND button = BrowseButton(m_Dialog.m_FileEdit);
    ASSERT_NE(button, nullptr);
    RECT buttonRect{};
    GetClientRect(button, &buttonRect);
    // The click goes where the server shows windows: only once it shows the dialog.
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsAt(button, buttonRect.right / 2, buttonRect.bottom / 2); }))
        << "the X server never showed the dialog";
    ASSERT_TRUE(ClickAt(button, buttonRect.right / 2, buttonRect.bottom / 2)) << "xdotool is needed";
    ASSERT_TRUE(PumpUntil([] { return g_Seen.m_nCalls > 0; })) << "the browse button opened no file dialog";
    EXPECT_EQ(g_Seen.m_nCalls, 1);
    // The image library's save formats, Targa first and by default.
    const std::vector<std::string> filter = {"Targa (*.tga)", "*.tga", "SGI (*.sgi)", "*.sgi", "RGB (*.rgb)",
                                             "*.rgb", "BW (*.bw)", "*.bw", "S3TC (*.dds)", "*.dds", "Tiff (*.tif)",
                                             "*.tif", "JPEG (*.jpg)", "*.jpg", "All Files (*.*)", "*.*"};
    EXPECT_EQ(g_Seen.m_Filter, filter);
    EXPECT_EQ(g_Seen.m_sDefaultExtension, "tga");
    EXPECT_EQ(g_Seen.m_sInitialDir, "/tmp/");
    m_Dialog.m_FileEdit.GetWindowText(text);
    EXPECT_STREQ(text, "/data/shots/forest.png");
    // The name only changes when the dialog is accepted.
    EXPECT_STREQ(m_Dialog.m_sFileName, "/tmp/shot.tga");
}

// The dialog as the capture opens it, modally: once it is up it browses,
// and when the file dialog has closed it ends with the given button. (The
// file dialog runs a loop of its own, so a button posted beside the browse
// would be handled while it is still open.)
class CBrowsingRenderDialog : public CGLRenderDialog {
public:
    enum { ID_BROWSE_THEN_END = 0x7F00 };
    explicit CBrowsingRenderDialog(UINT end) : m_nEnd(end) {}

protected:
    BOOL OnInitDialog() override
    {
        BOOL result = CGLRenderDialog::OnInitDialog();
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_BROWSE_THEN_END, BN_CLICKED), 0);
        return result;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != ID_BROWSE_THEN_END)
            return CGLRenderDialog::OnCommand(wParam, lParam);
        HWND button = BrowseButton(m_FileEdit);
        m_FileEdit.SendMessage(WM_COMMAND, MAKEWPARAM(CFileEditCtrl::IDC_FEC_BUTTON, BN_CLICKED),
                               reinterpret_cast<LPARAM>(button));
        PostMessage(WM_COMMAND, MAKEWPARAM(m_nEnd, BN_CLICKED), 0);
        return TRUE;
    }

private:
    UINT m_nEnd;
};

TEST(RenderDialogFile, TheChosenFileIsTheNameAfterRenderOnly)
{
    struct SCase {
        const char* m_pszName;
        std::vector<std::string> m_Answer; // empty: the file dialog is cancelled
        UINT m_nEnd;
        const char* m_pszExpected;
    };
    const SCase cases[] = {
        {"chosen, then Render", {"/data/shots/forest.png"}, IDOK, "/data/shots/forest.png"},
        {"chosen, then Cancel", {"/data/shots/forest.png"}, IDCANCEL, "/tmp/shot.tga"},
        {"browsing cancelled, then Render", {}, IDOK, "/tmp/shot.tga"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        CAnsweredFileDialog answered(c.m_Answer);
        CBrowsingRenderDialog dialog(c.m_nEnd);
        dialog.m_nWindowWidth = 400;
        dialog.m_nWindowHeight = 300;
        dialog.m_nWidth = 416;
        dialog.m_nHeight = 288;
        dialog.m_sFileName = "/tmp/shot.tga";
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(c.m_nEnd));
        EXPECT_EQ(g_Seen.m_nCalls, 1);
        EXPECT_STREQ(dialog.m_sFileName, c.m_pszExpected);
        // The sizes come back untouched either way.
        EXPECT_EQ(dialog.m_nWidth, 416);
        EXPECT_EQ(dialog.m_nHeight, 288);
    }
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
