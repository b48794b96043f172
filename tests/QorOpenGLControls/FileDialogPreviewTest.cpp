// The file dialog with preview without a display: the folder SetPathName
// gives and how the dialog is asked (template, filter, resolved folder),
// copies sharing one dialog, and the selection change right after a folder
// change (or of a folder) previewing nothing.
#include <gtest/gtest.h>

#include "PreviewFileDialog.h"
#include "QorFileDialogPreview.h"
#include "QorImage.h"
#include "QorOpenGLPreviewWnd.h"
#include "TestTempDir.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records each path the dialog hands over instead of drawing it, so a test can count previews and
// check their order.
class CRecordingPane : public CQorOpenGLPreviewWnd {
public:
    std::vector<std::string> m_Previews;
    void PreviewFile(std::string path) override { m_Previews.push_back(path); }
    std::string GetInfoText() override { return "info"; }
};

// What the dialog was asked, and the answer given in place of the user.
struct SAsked {
    bool m_bAsked = false;
    std::string m_sFolder;
    std::string m_sTemplate;
    DWORD m_dwFlags = 0;
    std::string m_sFirstFilter;
    HINSTANCE m_hInstance = nullptr;
};
SAsked g_Asked;
std::string g_sAnswer;

// Hook installed in place of the real dialog: it copies the request fields into g_Asked and
// answers with g_sAnswer; an empty g_sAnswer adds no path, which DoModal reports as IDCANCEL. The
// hook itself returns true every time.
bool Answer(const OPENFILENAMEA& request, bool, SQorFileDialogAnswer& answer)
{
    g_Asked.m_bAsked = true;
    // A null pointer is recorded as an empty string, so "asked for no folder" compares equal to
    // "".
    g_Asked.m_sFolder = request.lpstrInitialDir ? request.lpstrInitialDir : "";
    g_Asked.m_sTemplate = request.lpTemplateName ? request.lpTemplateName : "";
    g_Asked.m_dwFlags = request.Flags;
    // Building a std::string stops at the first NUL, so only the leading entry of the filter list
    // is kept.
    g_Asked.m_sFirstFilter = request.lpstrFilter ? request.lpstrFilter : "";
    g_Asked.m_hInstance = request.hInstance;
    if (!g_sAnswer.empty())
        answer.m_Paths.push_back(g_sAnswer);
    return true;
}

class CFileDialogPreviewTest : public ::testing::Test {
protected:
    // g_Asked and g_sAnswer are shared by every test, so each test starts from a clean state; the
    // previous hook is saved here and restored in TearDown.
    void SetUp() override
    {
        g_Asked = SAsked();
        g_sAnswer.clear();
        m_Previous = QorSetFileDialogHook(&Answer);
    }
    void TearDown() override { QorSetFileDialogHook(m_Previous); }
    QorFileDialogHook m_Previous = nullptr;
};

TEST_F(CFileDialogPreviewTest, SetPathNameKeepsTheFolderPartUpToTheLastSeparator)
{
    const struct {
        const char* m_pszPath;
        const char* m_pszFolder;
    } cases[] = {
        {"C:\\data\\pictures\\bark.tga", "C:\\data\\pictures\\"},
        {"/srv/pictures/bark.tga", "/srv/pictures/"},
        {"../data/sub\\bark.tga", "../data/sub\\"},
        {"data\\sub/bark.tga", "data\\sub/"},
        {"bark.tga", ""},
    };
    for (const auto& row : cases) {
        CQorFileDialogPreview dialog;
        // A folder is set first so each case shows it is replaced. "bark.tga" yields "", not
        // "/earlier/", while the empty path below leaves the earlier folder in place.
        dialog.SetPathName("/earlier/");
        dialog.SetPathName(row.m_pszPath);
        EXPECT_EQ(dialog.GetInitialFolder(), row.m_pszFolder) << row.m_pszPath;
    }
    // An empty path changes nothing.
    CQorFileDialogPreview dialog;
    dialog.SetPathName("/earlier/x.tga");
    dialog.SetPathName("");
    EXPECT_EQ(dialog.GetInitialFolder(), "/earlier/");
}

TEST_F(CFileDialogPreviewTest, TheDialogOpensInTheResolvedFolderWithItsTemplateAndTheImageFilter)
{
    CTestTempDir dir;
    dir.MakeDir("Pictures");
    g_sAnswer = dir / "Pictures/bark.tga";
    // The filter is deliberately not an image filter, so the check at the end shows it is ignored.
    CQorFileDialogPreview dialog(nullptr, true, nullptr, nullptr, OFN_HIDEREADONLY, const_cast<char*>("Nothing|*.x||"));
    // A backslash and another case still find the folder.
    dialog.SetPathName((dir.Path() + "\\pictures\\bark.tga").c_str());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(g_Asked.m_bAsked);
    EXPECT_EQ(g_Asked.m_sFolder, dir.Path() + "/Pictures/");
    EXPECT_EQ(g_Asked.m_sTemplate, "FILEOPEN_TEMPLATE");
    EXPECT_NE(g_Asked.m_dwFlags & OFN_ENABLETEMPLATE, 0u);
    EXPECT_NE(g_Asked.m_dwFlags & OFN_HIDEREADONLY, 0u);
    EXPECT_NE(g_Asked.m_hInstance, nullptr);
    // The filter argument is not used: always the image library's formats.
    const std::string formats = CQorImage::GetOpenFileFormatString();
    EXPECT_EQ(g_Asked.m_sFirstFilter, formats.substr(0, formats.find('|')));
    EXPECT_EQ(std::string(dialog.GetPathName()), g_sAnswer);

    // Without a folder part the dialog is asked for none.
    CQorFileDialogPreview plain;
    plain.SetPathName("bark.tga");
    plain.DoModal();
    // g_Asked still holds the first request's folder, so an empty value here shows the second
    // request overwrote it with no folder.
    EXPECT_EQ(g_Asked.m_sFolder, "");
}

TEST_F(CFileDialogPreviewTest, CancelAndCopiesSharingOneDialog)
{
    // Allocated on the heap so the original can be deleted while the copy and the assigned object
    // still use the shared dialog.
    CQorFileDialogPreview* first = new CQorFileDialogPreview();
    CQorFileDialogPreview copy(*first);
    CQorFileDialogPreview assigned;
    assigned = copy;
    EXPECT_EQ(copy.GetDialog(), first->GetDialog());
    EXPECT_EQ(assigned.GetDialog(), first->GetDialog());
    // A change made through one copy is seen through the original, which shows the state is shared
    // rather than duplicated.
    copy.SetPathName("/srv/pictures/x.tga");
    EXPECT_EQ(first->GetInitialFolder(), "/srv/pictures/");
    // The copies keep the dialog after the first goes.
    delete first;
    // SetUp cleared g_sAnswer, so the hook returns no path.
    EXPECT_EQ(copy.DoModal(), IDCANCEL); // no answer: cancelled
    g_sAnswer = "/srv/pictures/y.tga";
    EXPECT_EQ(assigned.DoModal(), IDOK);
    EXPECT_EQ(std::string(copy.GetPathName()), "/srv/pictures/y.tga");
}

class CTestPreviewDialog : public CPreviewFileDialog {
public:
    explicit CTestPreviewDialog(CQorOpenGLPreviewWnd* pane)
        : CPreviewFileDialog(pane, TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, nullptr)
    {
    }
    // Stands in for the system dialog: it puts the selected name into the dialog's buffer, then
    // raises the change notification.
    void Select(const std::string& path)
    {
        std::strncpy(m_szFileName, path.c_str(), sizeof(m_szFileName) - 1);
        OnFileNameChange();
    }
    using CPreviewFileDialog::OnFolderChange;
};

TEST_F(CFileDialogPreviewTest, TheSelectionRightAfterAFolderChangeAndFoldersAreNotPreviewed)
{
    CTestTempDir dir;
    const std::string picture = dir.Write("bark.tga", "x");
    dir.MakeDir("sub");
    CRecordingPane pane;
    CTestPreviewDialog dialog(&pane);
    // Trace: this select previews the picture (1). The folder change arms the skip flag. The next
    // select is swallowed and the flag cleared (still 1). The folder "sub" previews nothing (1).
    // The last select previews again (2).
    dialog.Select(picture);
    EXPECT_EQ(pane.m_Previews, std::vector<std::string>{picture});
    dialog.OnFolderChange();
    EXPECT_TRUE(dialog.IsSkippingNextChange());
    dialog.Select(picture);
    EXPECT_EQ(pane.m_Previews.size(), 1u);
    EXPECT_FALSE(dialog.IsSkippingNextChange());
    dialog.Select(dir / "sub");
    EXPECT_EQ(pane.m_Previews.size(), 1u);
    dialog.Select(picture);
    EXPECT_EQ(pane.m_Previews.size(), 2u);
}

} // namespace
