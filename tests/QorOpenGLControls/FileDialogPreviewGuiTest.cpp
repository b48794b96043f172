// The file dialog with preview under the virtual X server, answered through
// the layer's hook as a user would answer it: the pane placed under its
// anchor box, the first preview of the initial folder and name, the chosen
// picture previewed with its lines in the description box, and the box's
// font and width.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "PreviewFileDialog.h"
#include "TestTempDir.h"
#include "TexturePreviewWnd.h"
#include "WindowKeys.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string g_sAnswer;

bool Answer(const OPENFILENAMEA&, bool, SQorFileDialogAnswer& answer)
{
    answer.m_Paths.push_back(g_sAnswer);
    return true;
}

// A picture pane that also notes where it sat and what it was asked.
class CNotingPane : public CTexturePreviewWnd {
public:
    std::vector<std::string> m_Previews;
    RECT m_Area{};
    HWND m_hParent = nullptr;
    int m_nId = 0;
    char m_szClass[32] = {};

    void PreviewFile(std::string path) override
    {
        m_Previews.push_back(path);
        if (m_hWnd) {
            GetWindowRect(&m_Area);
            m_hParent = ::GetParent(m_hWnd);
            ::ScreenToClient(m_hParent, reinterpret_cast<POINT*>(&m_Area.left));
            ::ScreenToClient(m_hParent, reinterpret_cast<POINT*>(&m_Area.right));
            m_nId = GetDlgCtrlID();
            ::GetClassNameA(m_hWnd, m_szClass, sizeof(m_szClass));
        }
        CTexturePreviewWnd::PreviewFile(path);
    }
};

// The dialog as the test sees it while it is open.
class CWatchedDialog : public CPreviewFileDialog {
public:
    CWatchedDialog(CQorOpenGLPreviewWnd* pane, const char* fileName)
        : CPreviewFileDialog(pane, TRUE, nullptr, fileName, OFN_HIDEREADONLY, nullptr, nullptr)
    {
    }
    std::vector<std::string> m_BoxTexts;
    std::vector<std::string> m_Events;
    std::string m_sListed; // set once the chooser reports this path as chosen
    bool m_bListed = false;
    RECT m_Anchor{};
    RECT m_Box{};
    LOGFONTA m_BoxFont{};

protected:
    void OnInitDone() override
    {
        m_Events.push_back("init");
        CPreviewFileDialog::OnInitDone();
        GetDlgItem(IDC_PREVIEW_ANCHOR)->GetWindowRect(&m_Anchor);
        ScreenToClient(&m_Anchor);
        Note();
    }
    void OnFileNameChange() override
    {
        m_Events.push_back(std::string(IsSkippingNextChange() ? "skipped " : "selected ") +
                           static_cast<const char*>(GetPathName()));
        if (!m_sListed.empty() && m_sListed == static_cast<const char*>(GetPathName()))
            m_bListed = true;
        CPreviewFileDialog::OnFileNameChange();
        Note();
    }
    void OnFolderChange() override
    {
        m_Events.push_back("folder");
        CPreviewFileDialog::OnFolderChange();
    }
    void Note()
    {
        CString text;
        GetDlgItemText(IDC_PREVIEW_INFO, text);
        m_BoxTexts.push_back(static_cast<const char*>(text));
        CWnd* box = GetDlgItem(IDC_PREVIEW_INFO);
        box->GetWindowRect(&m_Box);
        ScreenToClient(&m_Box);
        if (CFont* font = box->GetFont())
            font->GetLogFont(&m_BoxFont);
    }
};

// Runs the action from a windowless timer (it goes on inside a modal loop)
// until it returns true.
class CTimerAction {
public:
    explicit CTimerAction(std::function<bool()> action)
    {
        s_Action = std::move(action);
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CTimerAction::Tick);
    }
    ~CTimerAction()
    {
        if (m_nTimer)
            ::KillTimer(nullptr, m_nTimer);
        s_Action = nullptr;
    }
    CTimerAction(const CTimerAction&) = delete;
    CTimerAction& operator=(const CTimerAction&) = delete;
    bool Started() const { return m_nTimer != 0; }

private:
    static void Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        if (s_Action && s_Action()) {
            s_Action = nullptr;
            ::KillTimer(nullptr, id);
        }
    }
    UINT_PTR m_nTimer = 0;
    static inline std::function<bool()> s_Action;
};

// An uncompressed 24-bit Targa of one colour.
std::string Targa(int width, int height)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = 24;
    bytes += std::string(static_cast<size_t>(width * height * 3), '\x40');
    return bytes;
}

TEST(FileDialogPreviewGui, ThePaneShowsTheInitialNameThenEachChoiceWithItsLines)
{
    CTestTempDir dir;
    const std::string first = dir.Write("first.tga", Targa(16, 16));
    const std::string second = dir.Write("second.tga", Targa(64, 32));
    CNotingPane pane;
    CWatchedDialog dialog(&pane, "first.tga");
    const std::string folder = dir.Path() + "/";
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // The user steps from the initial name to the next file with Down and
    // takes it with Enter, once the chooser has read the folder and chosen
    // the initial name in it: keys that come earlier find an empty list.
    // Past the deadline the dialog is cancelled.
    ASSERT_TRUE(QorStartToolkit()) << "a display is needed";
    dialog.m_sListed = first;
    std::unique_ptr<CWindowKeys> keys;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestChooserWaitSeconds());
    CTimerAction start([&] {
        if (dialog.m_bListed) {
            keys = std::make_unique<CWindowKeys>("^Open$", "Down Return", "", "", QorTestChooserWaitSeconds(), true);
            return true;
        }
        if (std::chrono::steady_clock::now() < deadline || !dialog.GetSafeHwnd())
            return false;
        ::EndDialog(::GetParent(dialog.GetSafeHwnd()), IDCANCEL);
        return true;
    });
    ASSERT_TRUE(start.Started());
    const INT_PTR result = dialog.DoModal();
    ASSERT_TRUE(keys) << "the chooser never chose the initial name; it reported:"
                      << ::testing::PrintToString(dialog.m_Events);
    EXPECT_TRUE(keys->Wait()) << keys->Report();
    ASSERT_EQ(result, IDOK);
    const std::string chosen = static_cast<const char*>(dialog.GetPathName());
    ASSERT_EQ(chosen, second) << "Down did not move the list; the dialog reported:"
                              << ::testing::PrintToString(dialog.m_Events);
    EXPECT_NE(std::find(dialog.m_Events.begin(), dialog.m_Events.end(), "selected " + second), dialog.m_Events.end())
        << ::testing::PrintToString(dialog.m_Events);

    // The initial folder and name are previewed first.
    ASSERT_GE(pane.m_Previews.size(), 2u);
    EXPECT_EQ(pane.m_Previews.front(), first);
    EXPECT_EQ(pane.m_Previews.back(), chosen);
    // Opening in the folder is a folder change: the selection that follows
    // is not previewed; later ones are, folders excepted.
    ASSERT_GE(dialog.m_Events.size(), 3u);
    EXPECT_EQ(dialog.m_Events[0], "init");
    size_t previewed = 1;
    bool afterFolder = false;
    for (const std::string& event : dialog.m_Events) {
        if (event == "folder") {
            afterFolder = true;
            continue;
        }
        if (event.rfind("skipped ", 0) == 0) {
            EXPECT_TRUE(afterFolder) << event;
            afterFolder = false;
        } else if (event.rfind("selected ", 0) == 0) {
            EXPECT_FALSE(afterFolder) << event;
            const std::string path = event.substr(9);
            if (path != folder) {
                ASSERT_LT(previewed, pane.m_Previews.size());
                EXPECT_EQ(pane.m_Previews[previewed++], path);
            }
        }
    }
    EXPECT_EQ(previewed, pane.m_Previews.size());
    // 256 x 256 pixels, 5 under the anchor box, in an "OpenGL" window of id 1.
    EXPECT_EQ(pane.m_Area.left, dialog.m_Anchor.left);
    EXPECT_EQ(pane.m_Area.top, dialog.m_Anchor.bottom + 5);
    EXPECT_EQ(pane.m_Area.right - pane.m_Area.left, 256);
    EXPECT_EQ(pane.m_Area.bottom - pane.m_Area.top, 256);
    EXPECT_STREQ(pane.m_szClass, "OpenGL");
    EXPECT_EQ(pane.m_nId, IDC_PREVIEW_PANE);

    // The box describes the last picture previewed, in Courier of 10 points.
    const std::regex lines("Read: .* ms\r\nSize:   64 x   32     Depth:       24 bits\r\nMemory: .* MB\r\n");
    ASSERT_FALSE(dialog.m_BoxTexts.empty());
    EXPECT_TRUE(std::regex_match(dialog.m_BoxTexts.back(), lines)) << dialog.m_BoxTexts.back();
    EXPECT_EQ(dialog.m_BoxFont.lfHeight, -13);
    EXPECT_STREQ(dialog.m_BoxFont.lfFaceName, "Courier");
    EXPECT_EQ(dialog.m_Box.left, 0);
}

TEST(FileDialogPreviewGui, WithoutANameTheFirstPreviewReadsTheFolderAndFails)
{
    CTestTempDir dir;
    g_sAnswer = dir.Write("chosen.tga", Targa(8, 8));
    QorFileDialogHook previous = QorSetFileDialogHook(&Answer);
    CNotingPane pane;
    CWatchedDialog dialog(&pane, nullptr);
    const std::string folder = dir.Path() + "/";
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    testing::internal::CaptureStderr();
    const INT_PTR result = dialog.DoModal();
    const std::string errors = testing::internal::GetCapturedStderr();
    QorSetFileDialogHook(previous);
    ASSERT_EQ(result, IDOK) << "a display is needed";
    ASSERT_GE(pane.m_Previews.size(), 1u);
    EXPECT_EQ(pane.m_Previews[0], folder);
    EXPECT_NE(errors.find("CQorImage threw exception\n"), std::string::npos);
    ASSERT_GE(dialog.m_BoxTexts.size(), 1u);
    EXPECT_EQ(dialog.m_BoxTexts[0], "");
}

} // namespace
