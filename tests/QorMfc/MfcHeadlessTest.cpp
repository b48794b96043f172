// The MFC layer without a display: creation fails at once (null, FALSE,
// DoModal -1), message boxes go to standard error with their default
// answer, menus and timers refuse, and nothing blocks.
#include "QorMfc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Dialog 300 has a single OK button. Its id matches CDialog(300) and MAKEINTRESOURCEA(300) below.
const SQorDialogItem g_Items[] = {{IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON, 5, 5, 40, 14}};
const SQorDialogTemplate g_Template = {300, "Headless", WS_POPUP | WS_CAPTION, 0, 0, 100, 40, "MS Sans Serif", 8,
                                       g_Items, 1};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Template};

class CHeadlessTest : public ::testing::Test {
protected:
    // Runs once before the suite. DISPLAY is removed before anything starts the toolkit, so every
    // test sees no display.
    static void SetUpTestSuite()
    {
        unsetenv("DISPLAY");
        SQorResourceModule module;
        module.m_pszName = "headless-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        // The template is registered so that the creation failures below come from the missing
        // display and not from a missing resource.
        QorRegisterResources(module);
    }
};

TEST_F(CHeadlessTest, WindowsAndDialogsAreNotMade)
{
    EXPECT_FALSE(QorStartToolkit());
    EXPECT_EQ(CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    CWnd window;
    EXPECT_FALSE(window.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(window.m_hWnd, nullptr);
    CDialog dialog(300);
    // DoModal and DialogBoxParamA give -1 for a dialog that could not be made, not IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(300));
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(300), nullptr, nullptr, 0), -1);
    EXPECT_FALSE(QorWindowLayerActive());
}

TEST_F(CHeadlessTest, BoxesAnswerOnStandardErrorAndMenusAndTimersRefuse)
{
    // The box writes its text to standard error, which is captured here so it can be compared.
    testing::internal::CaptureStderr();
    int answer = MessageBoxA(nullptr, "text", "caption", MB_YESNO);
    std::string written = testing::internal::GetCapturedStderr();
    // With no display, MB_YESNO answers with its default button, IDYES.
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(written, "caption: text\n");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu()) << "menus are plain data";
    menu.AppendMenu(MF_STRING, 1, "one");
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    // With TPM_RETURNCMD, 0 means no command was chosen.
    EXPECT_EQ(TrackPopupMenuEx(menu.m_hMenu, TPM_RETURNCMD, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(SetTimer(nullptr, 0, 10, nullptr), 0u);
    // Drawing on memory needs no display.
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_EQ(memory.GetPixel(2, 2), RGB(1, 2, 3));
    memory.SelectObject(old);
}

} // namespace

namespace {

// A saved name comes back without an extension, so lpstrDefExt gets applied. The filter index 2
// must reach the record.
bool SaveAnswer(const OPENFILENAMEA&, bool save, SQorFileDialogAnswer& answer)
{
    answer.m_Paths = {save ? "/tmp/picture" : "/tmp/chosen.tga"};
    answer.m_nFilterIndex = 2;
    return true;
}

bool FolderAnswer(const BROWSEINFOA&, std::string& folder)
{
    folder = "/tmp/some/folder";
    return true;
}

TEST_F(CHeadlessTest, CommonDialogsCancelUnlessAnAnswerIsInstalled)
{
    // "keep" lets the test see whether a cancelled dialog wrote anything.
    char buffer[260] = "keep";
    OPENFILENAMEA record{};
    record.lStructSize = sizeof(record);
    record.lpstrFile = buffer;
    record.nMaxFile = sizeof(buffer);
    record.lpstrDefExt = "tga";
    // No answer hook is installed yet, so the dialog cancels.
    EXPECT_FALSE(GetOpenFileNameA(&record));
    EXPECT_STREQ(buffer, "keep") << "a cancelled dialog writes nothing";
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    BROWSEINFOA info{};
    EXPECT_EQ(SHBrowseForFolderA(&info), nullptr);

    // Answers choose without a window; a saved name gets the default extension.
    QorFileDialogHook previous = QorSetFileDialogHook(SaveAnswer);
    ASSERT_TRUE(GetSaveFileNameA(&record));
    EXPECT_STREQ(buffer, "/tmp/picture.tga");
    // "/tmp/" has 5 characters, so the name starts at index 5.
    EXPECT_EQ(record.nFileOffset, 5);
    // "/tmp/picture." has 13 characters, so the extension "tga" starts at index 13.
    EXPECT_EQ(record.nFileExtension, 13);
    EXPECT_EQ(record.nFilterIndex, 2u);
    QorSetFileDialogHook(previous);
    QorFolderBrowserHook previousFolder = QorSetFolderBrowserHook(FolderAnswer);
    char name[MAX_PATH] = {};
    info.pszDisplayName = name;
    LPITEMIDLIST list = SHBrowseForFolderA(&info);
    ASSERT_NE(list, nullptr);
    // Only the last part, "folder", goes into the display name.
    EXPECT_STREQ(name, "folder");
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDListA(list, path));
    EXPECT_STREQ(path, "/tmp/some/folder");
    CoTaskMemFree(list);
    // The earlier hooks are restored so later tests run without answers.
    QorSetFolderBrowserHook(previousFolder);
}

} // namespace
