// The file dialog, the folder choosers and the path field over the layer's
// common dialogs, answered by the layer's dialog hooks in place of a user.
#include "DirectoryBrowse.h"
#include "FileEditCtrl.h"
#include "MfcTestSupport.h"
#include "QorFileDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the hooks answer, and what they were asked.
std::vector<std::string> g_vAnswer;
// The folder AnswerFolder hands back; the tests clear it to make the chooser report a cancel
// (IDCANCEL from SelectFolder, FALSE from CDirectoryBrowse::DoModal, no text change in the path
// field).
std::string g_sFolderAnswer;
// Filled from each request, so the tests can check what the layer passed to the dialog rather than
// what the caller wrote.
std::string g_sFilterSeen, g_sInitialDirSeen, g_sTitleSeen;
DWORD g_uFlagsSeen = 0;

// Always returns true and hands back g_vAnswer as the chosen paths; an empty g_vAnswer makes
// DoModal return IDCANCEL.
bool AnswerFiles(const OPENFILENAMEA& request, bool, SQorFileDialogAnswer& answer)
{
    g_uFlagsSeen = request.Flags;
    g_sFilterSeen.clear();
    if (request.lpstrFilter != nullptr)
        for (const char* p = request.lpstrFilter; *p != '\0'; p += std::strlen(p) + 1)
            g_sFilterSeen += std::string(p) + "|";
    g_sInitialDirSeen = request.lpstrInitialDir != nullptr ? request.lpstrInitialDir : "";
    answer.m_Paths = g_vAnswer;
    return true;
}

// Records the title and returns g_sFolderAnswer as the chosen folder, reporting success even when
// that answer is empty.
bool AnswerFolder(const BROWSEINFOA& request, std::string& folder)
{
    g_sTitleSeen = request.lpszTitle != nullptr ? request.lpszTitle : "";
    folder = g_sFolderAnswer;
    return true;
}

// Installs both hooks for each test and puts back whatever was installed before, so no test's
// answers leak into the next; the shared answers start empty.
class FileChoosersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousFiles = QorSetFileDialogHook(&AnswerFiles);
        m_PreviousFolder = QorSetFolderBrowserHook(&AnswerFolder);
        g_vAnswer.clear();
        g_sFolderAnswer.clear();
    }
    void TearDown() override
    {
        QorSetFileDialogHook(m_PreviousFiles);
        QorSetFolderBrowserHook(m_PreviousFolder);
    }
    QorFileDialogHook m_PreviousFiles = nullptr;
    QorFolderBrowserHook m_PreviousFolder = nullptr;
};

TEST_F(FileChoosersTest, OneFileAndItsParts)
{
    CQorFileDialog dialog(TRUE, "tga", nullptr, OFN_HIDEREADONLY, "Images|*.tga;*.bmp|All|*.*||", nullptr);
    g_vAnswer = {"/data/pictures/bark.tga"};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_sFilterSeen, "Images|*.tga;*.bmp|All|*.*|");
    // Only the bits named in the message are checked, since the caller's OFN_HIDEREADONLY may be
    // set as well.
    EXPECT_EQ(g_uFlagsSeen & 0x880020u, 0x880020u) << "hook, explorer style and sizing";
    EXPECT_STREQ(dialog.GetPathName(), "/data/pictures/bark.tga");
    EXPECT_STREQ(dialog.GetFileTitle(), "bark");
    EXPECT_STREQ(dialog.GetFileExt(), ".tga");
    // The folder keeps its trailing separator, and a POSIX path has no drive part.
    EXPECT_STREQ(dialog.GetFileDir(), "/data/pictures/");
    EXPECT_STREQ(dialog.GetFileDrive(), "");
    // A single selection walks as one path, after which the position becomes null.
    POSITION position = dialog.GetStartPosition();
    EXPECT_STREQ(dialog.GetNextPathName(position), "/data/pictures/bark.tga");
    EXPECT_EQ(position, nullptr);

    g_vAnswer.clear();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FileChoosersTest, MultipleSelectionWalksEveryPath)
{
    CQorFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr, nullptr);
    g_vAnswer = {"/data/a.tga", "/data/b.tga", "/data/c.tga"};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> paths;
    // GetNextPathName advances p and sets it to null after the last path, which ends the loop.
    for (POSITION p = dialog.GetStartPosition(); p != nullptr;)
        paths.push_back(dialog.GetNextPathName(p).GetString());
    // The dialog gives the folder with its separator, so folder and name join directly.
    EXPECT_EQ(paths, (std::vector<std::string>{"/data/a.tga", "/data/b.tga", "/data/c.tga"}));
}

TEST_F(FileChoosersTest, ASelectionTooLongFailsAndLeavesTheBuffer)
{
    CQorFileDialog dialog(TRUE, nullptr, "keep.tga", OFN_ALLOWMULTISELECT, nullptr, nullptr);
    // Twenty full paths of about 40 characters each, roughly 810 in all; the dialog cannot take
    // them, so it reports IDCANCEL and the name given at construction stays.
    for (int i = 0; i < 20; ++i)
        g_vAnswer.push_back("/a/long/folder/name/picture_number_" + std::to_string(i) + ".tga");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.GetPathName(), "keep.tga");
}

TEST_F(FileChoosersTest, CopiesKeepBuffersOfTheirOwn)
{
    CQorFileDialog original(TRUE, nullptr, "first.tga", 0, "All|*.*||", nullptr);
    CQorFileDialog copy(original);
    // The copy's start position points into its own file buffer, so DoModal on the copy leaves the
    // original's name as it was.
    EXPECT_EQ(reinterpret_cast<char*>(copy.GetStartPosition()), copy.m_ofn.lpstrFile);
    EXPECT_NE(copy.m_ofn.lpstrFile, original.m_ofn.lpstrFile);
    EXPECT_NE(copy.m_ofn.lpstrFilter, original.m_ofn.lpstrFilter);
    g_vAnswer = {"/x/second.tga"};
    ASSERT_EQ(copy.DoModal(), IDOK);
    EXPECT_STREQ(copy.GetPathName(), "/x/second.tga");
    EXPECT_STREQ(original.GetPathName(), "first.tga");
}

TEST_F(FileChoosersTest, FolderChoosers)
{
    CQorFileDialog dialog;
    g_sFolderAnswer = "/data/textures";
    ASSERT_EQ(dialog.SelectFolder("Pick", "/data", 0, nullptr), IDOK);
    EXPECT_STREQ(dialog.GetSelectedFolder(), "/data/textures");
    // A path longer than the folder buffer is refused and changes nothing.
    g_sFolderAnswer = "/" + std::string(300, 'd');
    EXPECT_EQ(dialog.SelectFolder("Pick", nullptr, 0, nullptr), IDCANCEL);
    EXPECT_STREQ(dialog.GetSelectedFolder(), "/data/textures");
    g_sFolderAnswer.clear();
    EXPECT_EQ(dialog.SelectFolder("Pick", nullptr, 0, nullptr), IDCANCEL);

    // With no title given, the browser asks with "Select Directory"; a cancelled DoModal keeps the
    // directory chosen before.
    CDirectoryBrowse browse;
    g_sFolderAnswer = "/data/trees";
    ASSERT_TRUE(browse.DoModal());
    EXPECT_EQ(g_sTitleSeen, "Select Directory");
    CString chosen;
    browse.GetDirectory(chosen);
    EXPECT_STREQ(chosen, "/data/trees");
    g_sFolderAnswer.clear();
    EXPECT_FALSE(browse.DoModal());
    browse.GetDirectory(chosen);
    EXPECT_STREQ(chosen, "/data/trees");
}

// Ids for a dialog template registered in memory; the two statics mark where the path fields go.
enum { IDD_FIELD = 19700, IDC_PLACE = 19701, IDC_FOLDERPLACE = 19702 };
const SQorDialogItem g_Items[] = {
    {IDC_PLACE, "STATIC", "", 0, 10, 10, 150, 12},
    {IDC_FOLDERPLACE, "STATIC", "", 0, 10, 30, 150, 12},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON, 10, 50, 40, 14},
};
// The item count 3 must match the length of g_Items.
const SQorDialogTemplate g_Field = {IDD_FIELD, "Field", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 180, 70,
                                    "MS Sans Serif", 8, g_Items, 3};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Field};

// Hosts one path field in file mode and one in folder mode, and copies each notification header it
// receives so the test can count and inspect them.
class CFieldDialog : public CDialog {
public:
    CFieldDialog() : CDialog(IDD_FIELD) {}
    CFileEditCtrl m_File;
    CFileEditCtrl m_Folder;
    std::vector<NMHDR> m_vNotes;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The third argument picks folder mode; the field takes the place and size of the
        // placeholder control with that id.
        m_File.Create(IDC_PLACE, this, false);
        m_Folder.Create(IDC_FOLDERPLACE, this, true);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_vNotes.push_back(*reinterpret_cast<NMHDR*>(lParam));
        return CDialog::OnNotify(wParam, lParam, result);
    }
};

TEST_F(FileChoosersTest, PathFieldTakesThePlaceholdersPlaceAndBrowses)
{
    // A function-local static registers the resource module once per process, even if the test is
    // run again.
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "filefield-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
    CFieldDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_FIELD)) << "gui tests run under Xvfb";
    CWnd* placeholder = dialog.GetDlgItem(IDC_PLACE);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    CRect place, field;
    placeholder->GetWindowRect(&place);
    dialog.m_File.GetWindowRect(&field);
    EXPECT_EQ(field, place);
    // The edit is read-only, so the text changes only through Browse or SetWindowText.
    EXPECT_NE(dialog.m_File.GetEditControl()->GetStyle() & ES_READONLY, 0u);
    EXPECT_EQ(dialog.m_Folder.GetOpenFileName(), nullptr);
    EXPECT_EQ(dialog.m_File.GetBrowseInfo(), nullptr);

    // File mode: the owner allows several files; the field lists them all.
    dialog.m_File.GetOpenFileName()->Flags |= OFN_ALLOWMULTISELECT;
    dialog.m_File.SetWindowText("/data/old/name.tga");
    g_vAnswer = {"/data/new/a.tga", "/data/new/b.tga"};
    dialog.m_File.Browse();
    // The starting folder comes from the field's current text, with its separator:
    // "/data/old/name.tga" gives "/data/old/".
    EXPECT_EQ(g_sInitialDirSeen, "/data/old/");
    CString text;
    dialog.m_File.GetWindowText(text);
    EXPECT_STREQ(text, "/data/new/a.tga; /data/new/b.tga");
    // One successful Browse sends exactly one notification, from the field's own window.
    ASSERT_EQ(dialog.m_vNotes.size(), 1u);
    EXPECT_EQ(dialog.m_vNotes[0].code, 1u);
    EXPECT_EQ(dialog.m_vNotes[0].hwndFrom, dialog.m_File.m_hWnd);

    // Folder mode; cancelling changes nothing.
    g_sFolderAnswer = "/data/forest";
    dialog.m_Folder.Browse();
    dialog.m_Folder.GetWindowText(text);
    EXPECT_STREQ(text, "/data/forest");
    EXPECT_EQ(g_sTitleSeen, "Browse for Folder");
    g_sFolderAnswer.clear();
    dialog.m_Folder.Browse();
    dialog.m_Folder.GetWindowText(text);
    EXPECT_STREQ(text, "/data/forest");
    // Only the successful folder choice added a notification; the cancelled one sent none.
    EXPECT_EQ(dialog.m_vNotes.size(), 2u);
    dialog.DestroyWindow();
}

} // namespace
