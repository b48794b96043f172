// The open and save dialogs and the folder browser under the virtual X
// server: answers through the test hooks pass the explorer hook's
// notifications, the multiple-selection buffer and its size check, the
// child template's layout around stc32, the checks of the flags, the MFC
// wrapper's walk over the selection, and the toolkit's own chooser once.
#include "MfcToolkitWindows.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the explorer hook saw, and the paths the dialog reported meanwhile.
struct SHookLog {
    // Names of the hook calls in the order they arrived; the first test compares the whole list,
    // so every notification that reaches the hook is counted.
    std::vector<std::string> m_Events;
    std::string m_sPathAtSelChange;
    std::string m_sFolderAtSelChange;
    // When true, the hook answers CDN_FILEOK with a nonzero DWL_MSGRESULT, and the "hook refuses"
    // case then expects the open call to return FALSE.
    bool m_bRefuseOk = false;
    HWND m_hChild = nullptr;
};
// Set in SetUp and cleared in TearDown; LoggingHook dereferences it without a check, so no dialog
// that uses that hook may run outside a test.
SHookLog* g_pLog = nullptr;

// The explorer-style hook gets the child dialog, not the dialog itself. On WM_INITDIALOG, lParam
// is the caller's record, and lCustData 77 (set by Record) shows that it came through.
// Notifications it does not handle return FALSE, which leaves the default handling in place.
UINT_PTR LoggingHook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_pLog->m_hChild = child;
        auto* record = reinterpret_cast<OPENFILENAMEA*>(lParam);
        g_pLog->m_Events.push_back(record && record->lCustData == 77 ? "init(record)" : "init(?)");
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    auto* notify = reinterpret_cast<OFNOTIFYA*>(lParam);
    // CDM_* requests such as the path queries below go to the common dialog, and that dialog is
    // the hook child's parent.
    HWND common = GetParent(child);
    switch (notify->hdr.code) {
    case CDN_INITDONE:
        g_pLog->m_Events.push_back("initdone");
        return TRUE;
    case CDN_SELCHANGE: {
        g_pLog->m_Events.push_back("selchange");
        char path[1024] = {};
        char folder[1024] = {};
        CommDlg_OpenSave_GetFilePath(common, path, sizeof(path));
        CommDlg_OpenSave_GetFolderPath(common, folder, sizeof(folder));
        g_pLog->m_sPathAtSelChange = path;
        g_pLog->m_sFolderAtSelChange = folder;
        return TRUE;
    }
    case CDN_FILEOK:
        g_pLog->m_Events.push_back("fileok");
        // The Win32 rule for CDN_FILEOK is that a nonzero DWL_MSGRESULT refuses the choice and
        // keeps the dialog open. Returning TRUE marks the notification as handled.
        SetWindowLongPtrA(child, DWL_MSGRESULT, g_pLog->m_bRefuseOk ? 1 : 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// The test's answer to the next dialog.
SQorFileDialogAnswer g_Answer;
// Stands in for the user once QorSetFileDialogHook installs it. Returning true hands g_Answer to
// the dialog as the choice.
bool AnswerHook(const OPENFILENAMEA&, bool, SQorFileDialogAnswer& answer)
{
    answer = g_Answer;
    return true;
}

class CFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a display the owner cannot be created, and every test in the fixture stops here.
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 500, 400, nullptr,
                                     nullptr))
            << "a display is needed";
        // Two names match the "*.tga" filter and one does not, so the selection can cross filters.
        for (const char* name : {"a.tga", "b.tga", "c.bmp"})
            m_Dir.Write(name, "x");
        // The hook in place before the test is kept so that TearDown can put it back.
        m_Previous = QorSetFileDialogHook(AnswerHook);
        g_pLog = &m_Log;
        char current[4096] = {};
        // Dialogs without OFN_NOCHANGEDIR change the current folder. The folder is saved here so
        // TearDown can restore it for later tests.
        m_sCurrent = getcwd(current, sizeof(current));
        PumpFor(30);
    }
    void TearDown() override
    {
        QorSetFileDialogHook(m_Previous);
        g_pLog = nullptr;
        g_Answer = SQorFileDialogAnswer{};
        if (m_Owner.m_hWnd)
            m_Owner.DestroyWindow();
        ASSERT_EQ(chdir(m_sCurrent.c_str()), 0);
    }
    // Builds a record with a hook, the filter pairs (each ending in NUL, the list ending in a
    // double NUL) and the first filter selected. lpstrInitialDir points into m_Dir's string, so
    // the record must not outlive the fixture.
    OPENFILENAMEA Record(char* buffer, DWORD size, DWORD flags)
    {
        OPENFILENAMEA record{};
        record.lStructSize = sizeof(record);
        record.hwndOwner = m_Owner.m_hWnd;
        record.lpstrFilter = "Targa\0*.tga\0All\0*.*\0";
        record.nFilterIndex = 1;
        record.lpstrFile = buffer;
        record.nMaxFile = size;
        record.lpstrInitialDir = m_Dir.Path().c_str();
        record.Flags = flags;
        record.lpfnHook = LoggingHook;
        record.lCustData = 77;
        return record;
    }
    CWnd m_Owner;
    CTestTempDir m_Dir;
    SHookLog m_Log;
    QorFileDialogHook m_Previous = nullptr;
    std::string m_sCurrent;
};

TEST_F(CFileDialogTest, HookSeesTheNotificationsAndTheMultipleSelectionFillsTheBuffer)
{
    // The answer holds full paths. The dialog splits them into one folder and a list of names.
    g_Answer.m_Paths = {m_Dir / "a.tga", m_Dir / "b.tga", m_Dir / "c.bmp"};
    char buffer[1024] = {};
    OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ALLOWMULTISELECT |
                                                              OFN_FILEMUSTEXIST);
    ASSERT_TRUE(GetOpenFileNameA(&record));
    std::vector<std::string> expected = {"init(record)", "initdone", "selchange", "fileok"};
    // Folder changes come too; keep the ones the test is about.
    std::vector<std::string> seen;
    for (const std::string& event : m_Log.m_Events)
        seen.push_back(event);
    EXPECT_EQ(seen, expected);
    // At CDN_SELCHANGE the reported file path is the first selected one, a.tga.
    EXPECT_EQ(m_Log.m_sPathAtSelChange, m_Dir / "a.tga") << "CDM_GETFILEPATH answers while the dialog is open";
    // The folder (with its separator), then each name, then an empty one.
    std::string folder = m_Dir.Path() + "/";
    EXPECT_STREQ(buffer, folder.c_str());
    // The names start just past the folder's NUL. For example, a folder string "/tmp/d/" of 7
    // characters gives offset 8.
    EXPECT_EQ(record.nFileOffset, folder.size() + 1);
    const char* name = buffer + record.nFileOffset;
    std::vector<std::string> names;
    // Each name ends in NUL, and an empty name ends the list.
    while (*name) {
        names.push_back(name);
        name += std::strlen(name) + 1;
    }
    EXPECT_EQ(names, std::vector<std::string>({"a.tga", "b.tga", "c.bmp"}));
    char here[4096] = {};
    // This holds because the record does not set OFN_NOCHANGEDIR, so the dialog made the chosen
    // folder current.
    EXPECT_EQ(std::string(getcwd(here, sizeof(here))), m_Dir.Path()) << "without OFN_NOCHANGEDIR the folder becomes current";
}

TEST_F(CFileDialogTest, ASelectionLargerThanTheBufferFailsUncut)
{
    g_Answer.m_Paths = {m_Dir / "a.tga", m_Dir / "b.tga"};
    // The buffer is filled with 'q' so that any byte the dialog writes shows up.
    char buffer[16];
    std::memset(buffer, 'q', sizeof(buffer));
    OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_ALLOWMULTISELECT);
    // No hook is set here: only the size check is tested.
    record.lpfnHook = nullptr;
    EXPECT_FALSE(GetOpenFileNameA(&record));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD need = 0;
    // On FNERR_BUFFERTOOSMALL the first two bytes hold the needed size as a WORD. memcpy reads it
    // without assuming alignment.
    std::memcpy(&need, buffer, sizeof(need));
    // The need is the folder plus '/' plus NUL, then "a.tga\0" and "b.tga\0", then the closing
    // NUL. For a 10-character folder that is 10+2+6+6+1 = 25, more than 16.
    EXPECT_EQ(need, m_Dir.Path().size() + 1 + 1 + 6 + 6 + 1) << "the size the choice needs";
    EXPECT_EQ(buffer[2], 'q') << "nothing else is written";
}

TEST_F(CFileDialogTest, FlagsCheckTheAnswerAndTheHookMayRefuse)
{
    char buffer[512] = {};
    // Each case gives the answer path, whether to save, the extra flags, the reply given to any
    // message box, whether the hook refuses, and the expected result, box count and buffer.
    struct SCase {
        const char* m_pszWhat;
        std::string m_sPath;
        bool m_bSave;
        DWORD m_dwFlags;
        int m_nBoxAnswer;
        bool m_bRefuse;
        BOOL m_bResult;
        size_t m_nBoxes;
        std::string m_sChosen;
    } cases[] = {
        {"missing file must exist", m_Dir / "none.tga", false, OFN_FILEMUSTEXIST, IDOK, false, FALSE, 1, ""},
        {"missing file allowed", m_Dir / "none.tga", false, 0, IDOK, false, TRUE, 0, m_Dir / "none.tga"},
        {"replace refused", m_Dir / "a.tga", true, OFN_OVERWRITEPROMPT, IDNO, false, FALSE, 1, ""},
        {"replace agreed", m_Dir / "a.tga", true, OFN_OVERWRITEPROMPT, IDYES, false, TRUE, 1, m_Dir / "a.tga"},
        {"default extension", m_Dir / "new", true, OFN_OVERWRITEPROMPT, IDOK, false, TRUE, 0, m_Dir / "new.tga"},
        {"hook refuses", m_Dir / "a.tga", false, 0, IDOK, true, FALSE, 0, ""},
    };
    for (const SCase& test : cases) {
        // Message boxes shown during this case get test.m_nBoxAnswer, and Shown() lists them for
        // the count check below.
        CRecordedBoxes boxes(test.m_nBoxAnswer);
        g_Answer.m_Paths = {test.m_sPath};
        // The log is reset each round so a refusal flag from an earlier case cannot carry over.
        m_Log = SHookLog{};
        m_Log.m_bRefuseOk = test.m_bRefuse;
        // The buffer is cleared so a path left from an earlier case cannot pass the buffer check.
        std::memset(buffer, 0, sizeof(buffer));
        OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_ENABLEHOOK | test.m_dwFlags);
        // "new" has no extension and becomes "new.tga". "a.tga" already has one and is left as it
        // is.
        record.lpstrDefExt = "tga";
        // Expected outcomes: a missing file under OFN_FILEMUSTEXIST shows one box and fails, IDNO
        // to the replace prompt fails, and a hook refusal fails with no box.
        BOOL result = test.m_bSave ? GetSaveFileNameA(&record) : GetOpenFileNameA(&record);
        EXPECT_EQ(result, test.m_bResult) << test.m_pszWhat;
        EXPECT_EQ(CRecordedBoxes::Shown().size(), test.m_nBoxes) << test.m_pszWhat;
        if (test.m_bResult) {
            EXPECT_EQ(std::string(buffer), test.m_sChosen) << test.m_pszWhat;
            // nFileOffset must point at the part after the last '/', for example "new.tga" in
            // ".../new.tga".
            EXPECT_STREQ(buffer + record.nFileOffset, test.m_sChosen.substr(test.m_sChosen.rfind('/') + 1).c_str());
        }
    }
}

// A child template: stc32 at the top left, one control to its right and one below.
const SQorDialogItem g_ChildItems[] = {
    {6000, "BUTTON", "", BS_GROUPBOX, 19, 0, 173, 9},
    {stc32, "STATIC", "", SS_LEFT, 0, 0, 12, 8},
    {6001, "EDIT", "", ES_MULTILINE | ES_READONLY | WS_BORDER, 5, 10, 181, 42},
};
// A 196 x 54 unit child whose name matches lpTemplateName below. It holds a group box at x 19
// (right of stc32), stc32 at 0,0 (12 x 8) and an edit box at y 10 (below stc32).
const SQorDialogTemplate g_Child{0, "", WS_CHILD | DS_CONTROL, 0, 0, 196, 54, "MS Sans Serif", 8, g_ChildItems, 3,
                                 0, "TEST_CHILD_TEMPLATE"};
const SQorDialogTemplate* const g_Templates[] = {&g_Child};
const SQorResourceModule g_Module{"file dialog test", g_Templates, 1};
// The template is registered during static initialisation. The returned handle serves as the
// record's hInstance.
const HINSTANCE g_hModule = QorRegisterResources(g_Module);

// Records the child's control places when the dialog is ready.
struct SPlaces {
    // Each place is in the child's client coordinates. A control that is not found leaves its rect
    // all zero.
    RECT m_Right{};
    RECT m_Below{};
    RECT m_Marker{};
    RECT m_Chooser{};
};
SPlaces g_Places;

// CDN_INITDONE comes after the layout, so the places recorded here are final. lst1 stands for the
// standard area.
UINT_PTR PlacesHook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    // The check on the message comes first, so lParam is only read as an NMHDR for WM_NOTIFY.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE) {
        auto place = [child](int id, RECT& out) {
            HWND control = GetDlgItem(child, id);
            if (!control)
                return;
            GetWindowRect(control, &out);
            // Maps both corners of the rect (two POINTs) from screen to child coordinates.
            MapWindowPoints(nullptr, child, reinterpret_cast<POINT*>(&out), 2);
        };
        place(6000, g_Places.m_Right);
        place(6001, g_Places.m_Below);
        place(stc32, g_Places.m_Marker);
        place(lst1, g_Places.m_Chooser);
    }
    return FALSE;
}

TEST_F(CFileDialogTest, ChildTemplateControlsMoveAroundTheStandardArea)
{
    g_Answer.m_Paths = {m_Dir / "a.tga"};
    char buffer[512] = {};
    OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    record.hInstance = g_hModule;
    record.lpTemplateName = "TEST_CHILD_TEMPLATE";
    record.lpfnHook = PlacesHook;
    g_Places = SPlaces{};
    ASSERT_TRUE(GetOpenFileNameA(&record));
    // The standard area sits where stc32 is, inside the child.
    // (4 units are 6 pixels across and 7 down.)
    EXPECT_EQ(g_Places.m_Chooser.left, g_Places.m_Marker.left + 6);
    EXPECT_EQ(g_Places.m_Chooser.top, g_Places.m_Marker.top + 7);
    // The area is 380 x 230 units (570 x 374 pixels); stc32 is 12 x 8 (18 x 13).
    EXPECT_EQ(g_Places.m_Right.left, 29 + (570 - 18)) << "right of stc32: moved right";
    // The group box is not below stc32, so its top stays at 0.
    EXPECT_EQ(g_Places.m_Right.top, 0);
    // The edit box's 5 units are 7.5 pixels, rounded to 8.
    EXPECT_EQ(g_Places.m_Below.left, 8) << "not right of stc32: stays";
    // The edit box's 10 units are 16.25 pixels, rounded to 16. It is moved down by 374 - 13 = 361,
    // to 377.
    EXPECT_EQ(g_Places.m_Below.top, 16 + (374 - 13)) << "below stc32: moved down";
}

TEST_F(CFileDialogTest, MfcFileDialogWalksTheSelectionAndSeesItsNotifications)
{
    class CProbeDialog : public CFileDialog {
    public:
        // The filter is written in MFC's '|' form, ending with "||".
        CProbeDialog() : CFileDialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "Targa|*.tga|All|*.*||") {}
        std::vector<std::string> m_Seen;
        CString m_strPathInSelChange;

    protected:
        // The hook child has the common dialog as its parent, so "initdone without parent" would
        // show that the wrong window was wrapped.
        void OnInitDone() override { m_Seen.push_back(GetParent() ? "initdone" : "initdone without parent"); }
        void OnFileNameChange() override
        {
            m_Seen.push_back("selchange");
            m_strPathInSelChange = GetPathName();
        }
        BOOL OnFileNameOK() override
        {
            m_Seen.push_back("fileok");
            // By MFC's rule, FALSE from OnFileNameOK accepts the name, so DoModal can still return
            // IDOK.
            return FALSE;
        }
    };
    g_Answer.m_Paths = {m_Dir / "a.tga", m_Dir / "c.bmp"};
    CProbeDialog dialog;
    dialog.m_ofn.lpstrInitialDir = m_Dir.Path().c_str();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Seen, std::vector<std::string>({"initdone", "selchange", "fileok"}));
    EXPECT_EQ(std::string(dialog.m_strPathInSelChange), m_Dir / "a.tga");
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the object lets go of the window";
    std::vector<std::string> paths;
    // GetStartPosition gives null when nothing was chosen. GetNextPathName returns the current
    // path and sets the position to null after the last one.
    for (POSITION at = dialog.GetStartPosition(); at;)
        paths.push_back(static_cast<const char*>(dialog.GetNextPathName(at)));
    EXPECT_EQ(paths, std::vector<std::string>({m_Dir / "a.tga", m_Dir / "c.bmp"}));

    // One file with multiple selection allowed: the whole path, once.
    g_Answer.m_Paths = {m_Dir / "b.tga"};
    // With a single file and multiple selection allowed, the buffer holds the whole path with no
    // folder and name split.
    CFileDialog single(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    ASSERT_EQ(single.DoModal(), IDOK);
    POSITION at = single.GetStartPosition();
    EXPECT_EQ(std::string(single.GetNextPathName(at)), m_Dir / "b.tga");
    EXPECT_EQ(at, nullptr);
    // The extension comes without its dot, and the title without its extension.
    EXPECT_STREQ(single.GetFileExt(), "tga");
    EXPECT_STREQ(single.GetFileTitle(), "b");

    g_Answer.m_Paths.clear();
    CFileDialog cancelled(FALSE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL) << "an empty answer cancels";
}

// One file chosen where several may be: the walk gives exactly that path,
// whatever the buffer held before.
TEST_F(CFileDialogTest, OneFileOfAMultipleSelectionIgnoresEarlierBufferBytes)
{
    // A 200-character name, longer than the chosen path, so any byte left past that path's NUL
    // would read as a second name.
    const std::string longName(200, 'x');
    struct SCase {
        const char* m_pszWhat;
        std::vector<std::string> m_Before; // an earlier answer of the same dialog
        const char* m_pszInitialName;
    } cases[] = {
        {"dialog reused after two files", {m_Dir / "first-picture.tga", m_Dir / "c.bmp"}, nullptr},
        {"initial name longer than the path", {}, longName.c_str()},
    };
    for (const SCase& test : cases) {
        // One dialog object serves both runs, so its buffer keeps whatever the earlier run or the
        // initial name put there.
        CFileDialog dialog(TRUE, nullptr, test.m_pszInitialName, OFN_ALLOWMULTISELECT);
        if (!test.m_Before.empty()) {
            g_Answer.m_Paths = test.m_Before;
            ASSERT_EQ(dialog.DoModal(), IDOK) << test.m_pszWhat;
        }
        g_Answer.m_Paths = {m_Dir / "b.tga"};
        ASSERT_EQ(dialog.DoModal(), IDOK) << test.m_pszWhat;
        std::vector<std::string> paths;
        // The cap of 5 ends a walk that never reaches a null position, and the comparison then
        // fails.
        for (POSITION at = dialog.GetStartPosition(); at && paths.size() < 5;)
            paths.push_back(static_cast<const char*>(dialog.GetNextPathName(at)));
        EXPECT_EQ(paths, std::vector<std::string>({m_Dir / "b.tga"})) << test.m_pszWhat;
    }
}

// A caller's buffer filled to its last byte: the walk stays inside it.
TEST_F(CFileDialogTest, WalkStaysInsideTheCallersBuffer)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    // The walk must treat "abc" as a name bounded by nMaxFile and join it to the folder, giving
    // "/tmp/abc".
    char buffer[8] = {'/', 't', 'm', 'p', '\0', 'a', 'b', 'c'}; // no closing NUL
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof(buffer);
    std::vector<std::string> paths;
    for (POSITION at = dialog.GetStartPosition(); at && paths.size() < 5;)
        paths.push_back(static_cast<const char*>(dialog.GetNextPathName(at)));
    EXPECT_EQ(paths, std::vector<std::string>({"/tmp/abc"}));
}

TEST_F(CFileDialogTest, TheToolkitsChooserOpensATypedPath)
{
    // No answer hook is installed, so the toolkit's own chooser opens.
    QorSetFileDialogHook(nullptr);
    char buffer[512] = {};
    OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_FILEMUSTEXIST);
    record.lpfnHook = nullptr;
    // The chooser opens in the current folder; a bare name keeps its
    // completion out of busy folders such as /tmp.
    ASSERT_EQ(chdir(m_Dir.Path().c_str()), 0);
    // Set up before the modal call, since GetOpenFileNameA returns only after the chooser closes.
    CWindowKeys keys("^Open$", "Return", "c.bmp", "ctrl+l ctrl+a", QorTestChooserWaitSeconds());
    ASSERT_TRUE(GetOpenFileNameA(&record));
    EXPECT_TRUE(keys.Wait()) << keys.Report();
    EXPECT_EQ(std::string(buffer), m_Dir / "c.bmp");
    // The first filter was in use, and the index stays 1.
    EXPECT_EQ(record.nFilterIndex, 1u);
}

// On a slow machine the chooser's window could end up with no focused
// widget (the one that had it was rebuilt while the folder loaded), and
// then took no key at all. Once the window is shown, its focus is taken
// away, and only then do the keys go out.
struct SFocusDrop {
    std::string m_sKeys;
    std::string m_sText;
    std::unique_ptr<CWindowKeys> m_pKeys;
};
// A GLib timeout run from the dialog's loop. It keeps returning G_SOURCE_CONTINUE until a mapped
// window titled "Open" exists. It then clears that window's focus, starts the keys and removes
// itself.
gboolean DropTheFocusThenSendKeys(gpointer data)
{
    auto* drop = static_cast<SFocusDrop*>(data);
    GtkWindow* chooser = MappedToolkitWindow("Open");
    if (!chooser)
        return G_SOURCE_CONTINUE;
    // nullptr leaves the window with no focused widget.
    gtk_window_set_focus(chooser, nullptr);
    drop->m_pKeys = std::make_unique<CWindowKeys>("^Open$", drop->m_sKeys, drop->m_sText, "ctrl+l ctrl+a",
                                                 QorTestChooserWaitSeconds(), true);
    return G_SOURCE_REMOVE;
}

TEST_F(CFileDialogTest, KeysReachTheChooserWhenItsWindowHasNoFocusedWidget)
{
    QorSetFileDialogHook(nullptr);
    ASSERT_EQ(chdir(m_Dir.Path().c_str()), 0);
    struct SCase {
        const char* m_pKeys;
        const char* m_pText;
        BOOL m_bChosen;
    } cases[] = {{"Return", "c.bmp", TRUE}, {"Escape", "", FALSE}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.m_pKeys);
        char buffer[512] = {};
        OPENFILENAMEA record = Record(buffer, sizeof(buffer), OFN_EXPLORER | OFN_FILEMUSTEXIST);
        record.lpfnHook = nullptr;
        SFocusDrop drop{test.m_pKeys, test.m_pText, nullptr};
        // The timer fires every 20 ms and points at drop on the stack.
        guint source = g_timeout_add(20, DropTheFocusThenSendKeys, &drop);
        EXPECT_EQ(GetOpenFileNameA(&record), test.m_bChosen);
        // A null m_pKeys means the callback never found the window, so the source is still active.
        // It is removed here so it cannot run later with a dangling drop.
        if (!drop.m_pKeys) {
            g_source_remove(source);
            ADD_FAILURE() << "the chooser's window never showed";
            continue;
        }
        EXPECT_TRUE(drop.m_pKeys->Wait()) << drop.m_pKeys->Report();
        // Escape cancels the chooser, so the buffer stays empty.
        EXPECT_EQ(std::string(buffer), test.m_bChosen ? m_Dir / "c.bmp" : std::string());
    }
}

// The folder browser: the callback's messages, the answer and the item list.
std::vector<std::string> g_Callbacks;
// At BFFM_INITIALIZED it selects the folder passed in data. TRUE marks data as a path string. At
// BFFM_SELCHANGED, lParam is the item list of the new selection. The return value is ignored here.
int BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data)
{
    if (message == BFFM_INITIALIZED) {
        g_Callbacks.push_back("initialized");
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH] = {};
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
        g_Callbacks.push_back(std::string("selchanged ") + path);
    }
    return 0;
}

std::string g_sFolderAnswer;
// Stands in for the folder browser's user. Returning true means g_sFolderAnswer is the choice.
bool FolderAnswer(const BROWSEINFOA&, std::string& folder)
{
    folder = g_sFolderAnswer;
    return true;
}

TEST_F(CFileDialogTest, FolderBrowserRunsItsCallbackAndGivesAnItemList)
{
    m_Dir.MakeDir("inner/deeper");
    g_sFolderAnswer = m_Dir / "inner/deeper";
    QorFolderBrowserHook previous = QorSetFolderBrowserHook(FolderAnswer);
    g_Callbacks.clear();
    char display[MAX_PATH] = {};
    std::string start = m_Dir / "inner";
    BROWSEINFOA info{};
    info.hwndOwner = m_Owner.m_hWnd;
    info.pszDisplayName = display;
    info.lpszTitle = "Pick one";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    // info.lParam reaches the callback as data. start must outlive the browse call.
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    LPITEMIDLIST list = SHBrowseForFolderA(&info);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(g_Callbacks.empty());
    EXPECT_EQ(g_Callbacks.front(), "initialized");
    char path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListA(list, path));
    EXPECT_EQ(std::string(path), m_Dir / "inner/deeper");
    // The display name is only the last part of the chosen path.
    EXPECT_STREQ(display, "deeper");
    // The item list is freed through the shell allocator.
    IMalloc* allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    allocator->Free(list);

    // A path that does not fit MAX_PATH gives no path.
    LPITEMIDLIST longList = QorItemIdListFromPath(("/" + std::string(300, 'x')).c_str());
    EXPECT_FALSE(SHGetPathFromIDListA(longList, path));
    CoTaskMemFree(longList);

    g_sFolderAnswer.clear();
    // info still carries the callback. An empty answer returns null all the same.
    EXPECT_EQ(SHBrowseForFolderA(&info), nullptr) << "an empty answer cancels";
    QorSetFolderBrowserHook(previous);
}

} // namespace
