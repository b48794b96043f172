// The log window and the long description under the virtual X server: rows
// with their texts, images, item data and column widths, sorting by a
// column, the clicked row's description, Remove, Done with its profile
// choices (read back by a second process), Escape, the hidden creation, the
// grid list's current column and focus cell, the transparent picture and
// the anchored controls after a resize.
#include "ErrorLogDialog.h"
#include "ErrorLogResources.h"
#include "ErrorLongDescDialog.h"
#include "GuiSupport.h"
#include "QorErrorLog.h"
#include "QorProfile.h"
#include "ReadRegistryInt.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kAppName[] = "ErrorLogTest";
const char kRegistryKey[] = "Qor Tests";

// The folder object is made on the heap once and its pointer is never deleted, so its destructor
// never runs and the same folder serves every case of the process.
CTestTempDir& ConfigFolder()
{
    static CTestTempDir* s_Folder = new CTestTempDir();
    return *s_Folder;
}

// Reads the whole profile file into one string. A file that cannot be opened gives an empty
// string, so a comparison of two reads still works before the first write.
std::string ProfileText()
{
    std::ifstream file(QorGetProfileFilePath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

CErrorManager& Manager() { return CErrorManager::GetManager(); }

// This is null until the first report creates the log, which is why SetUp checks it before
// touching the dialog.
CErrorLogDialog* Log() { return Manager().GetLogDialog(); }

std::string Cell(CListCtrl& list, int row, int column) { return std::string(list.GetItemText(row, column)); }

// Only the image index is asked for through LVIF_IMAGE. The value-initialised item leaves iSubItem
// at 0, so this reads the row's own picture.
int ImageOf(CListCtrl& list, int row)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list.GetItem(&item);
    return item.iImage;
}

// The 2048-byte buffer holds the longest text the cases use, a 511-character message.
std::string WindowText(HWND window)
{
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// Moves the child's top-left screen corner into the dialog's client coordinates and keeps the
// width and height. Rectangles from before and after a resize can then be compared no matter where
// the window sits on the screen.
CRect ChildRect(HWND dialog, int id)
{
    CRect rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    return CRect(corner.x, corner.y, corner.x + rect.Width(), corner.y + rect.Height());
}

// Clicks the centre of the row's label rectangle. A failed ASSERT_TRUE here returns only from this
// helper, and the caller's checks then fail on the unchanged text. The click is posted, not sent,
// so the pump that follows lets the list handle it before the caller looks.
void ClickRow(CListCtrl& list, int row)
{
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL));
    PostClick(list.m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
    PumpPosted(60);
}

// Every report of the process goes to one store: each case starts empty,
// with the log hidden and no sort.
class ErrorLogDialogTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME is set before the application object exists and before any profile is read.
    // This sends the profile the Done button writes into the temporary folder. The application
    // object is made once and never deleted.
    static void SetUpTestSuite()
    {
        setenv("XDG_CONFIG_HOME", ConfigFolder().Path().c_str(), 1);
        static CWinApp* s_App = new CWinApp(kAppName);
        s_App->SetRegistryKey(kRegistryKey);
    }

    // The log window outlives each case because the store belongs to the process. So each case
    // empties the store, hides the log, and blanks its description string, so no text from an
    // earlier case shows.
    void SetUp() override
    {
        ASSERT_TRUE(QorStartToolkit()) << "the toolkit needs the virtual X server";
        QorRemoveAllMessages();
        if (CErrorLogDialog* log = Log()) {
            log->ShowWindow(SW_HIDE);
            log->m_strDescription = "";
        }
    }

    // Reports of each type in order, with the times set so that sorting by
    // time is not a tie.
    void ReportFive()
    {
        QorReportErrorMessage(false, "Disk full\nwhile saving %s\nsecond line", "forest.fdk");
        QorReportWarningMessage(false, "Texture missing\nbark.tga");
        QorReportNoteMessage(false, "Software rendering");
        QorReportWarningMessage(false, "Second warning");
        QorReportErrorMessage(false, "another error");
        // As text these sort as 10:15 < 11:00 < 12:30 < 8:00 < 9:05, because '1' < '8' < '9'. That
        // differs from both report order and clock order, which shows the sort test compares text.
        const char* times[] = {"9:05:00 PM Mon, Jan 05", "10:15:00 AM Mon, Jan 05", "11:00:00 AM Mon, Jan 05",
                               "8:00:00 AM Mon, Jan 05", "12:30:00 PM Mon, Jan 05"};
        // Overwrites the stored times by index, which matches report order. RefreshList then
        // refills the rows from the changed store, since the list held the old times.
        for (size_t i = 0; i < 5; ++i)
            Manager().GetEntries()[i].m_strTime = times[i];
        Log()->RefreshList();
    }
};

TEST_F(ErrorLogDialogTest, FirstReportCreatesTheLogHiddenAndShowLogShowsIt)
{
    QorReportNoteMessage(false, "first");
    ASSERT_NE(Log(), nullptr);
    EXPECT_FALSE(Log()->IsWindowVisible());
    EXPECT_EQ(WindowText(Log()->m_hWnd), "Error Log");
    // ShowLog only asks for the window; the pump lets the show take effect before IsWindowVisible
    // is checked.
    Manager().ShowLog();
    PumpFor(30);
    EXPECT_TRUE(Log()->IsWindowVisible());
}

TEST_F(ErrorLogDialogTest, ShowLogAfterRemovingEveryMessageShowsNothing)
{
    QorReportNoteMessage(false, "soon gone");
    QorRemoveAllMessages();
    Manager().ShowLog();
    PumpFor(30);
    EXPECT_FALSE(Log()->IsWindowVisible());
    std::string message;
    // With the store empty, GetLastMessage returns 0, and ShowLog neither shows the log nor leaves
    // any row behind.
    EXPECT_EQ(Manager().GetLastMessage(message), 0);
    EXPECT_EQ(Log()->m_list.GetItemCount(), 0);
}

TEST_F(ErrorLogDialogTest, RowsShowTypeTimeAndMessageWithImagesDataAndWidths)
{
    ReportFive();
    CGridListCtrl& list = Log()->m_list;
    ASSERT_EQ(list.GetItemCount(), 5);
    const char* types[] = {"Error", "Warning", "Note", "Warning", "Error"};
    // The image index for each type is 0 for an error, 1 for a note and 2 for a warning, matching
    // the mapping checked again in the sort test.
    const int images[] = {0, 2, 1, 2, 0};
    const char* messages[] = {"Disk full", "Texture missing", "Software rendering", "Second warning", "another error"};
    int widest = 0;
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Cell(list, row, 0), types[row]);
        EXPECT_EQ(Cell(list, row, 1), Manager().GetEntries()[static_cast<size_t>(row)].m_strTime);
        EXPECT_EQ(Cell(list, row, 2), messages[row]);
        EXPECT_EQ(ImageOf(list, row), images[row]);
        // Each row's item data is its index in the store, which is how the description and Remove
        // find the entry behind a row.
        EXPECT_EQ(list.GetItemData(row), static_cast<DWORD_PTR>(row));
        EXPECT_EQ(list.GetItemState(row, LVIS_SELECTED), 0u);
        // The message column's width is the widest message's string width plus 15. The loop
        // computes that maximum the same way to compare with it.
        widest = std::max(widest, list.GetStringWidth(messages[row]) + 15);
    }
    // The type and time columns are sized as fixed multiples of their headings' widths, 3 and 7,
    // not from the rows.
    EXPECT_EQ(list.GetColumnWidth(0), 3 * list.GetStringWidth("Type"));
    EXPECT_EQ(list.GetColumnWidth(1), 7 * list.GetStringWidth("Time"));
    EXPECT_EQ(list.GetColumnWidth(2), widest);
    LVCOLUMNA column{};
    char heading[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof(heading);
    list.GetColumn(2, &column);
    EXPECT_STREQ(heading, "Description test");
    // The type pictures are in the list's small image list.
    CImageList* images16 = list.GetImageList(LVSIL_SMALL);
    ASSERT_NE(images16, nullptr);
    EXPECT_EQ(images16->GetImageCount(), 3);
    // With no rows, the widest-message rule gives 0, so an empty refill collapses the message
    // column.
    QorRemoveAllMessages();
    Log()->RefreshList();
    EXPECT_EQ(list.GetColumnWidth(2), 0);
}

TEST_F(ErrorLogDialogTest, ColumnClicksSortByTextAndRowsKeepTheirData)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    // Clicks the centre of a heading item. The click is posted to the header control, so it
    // travels the same route as a user's click.
    auto clickHeading = [&](int column) {
        CRect rect;
        list.GetHeaderCtrl()->GetItemRect(column, &rect);
        PostClick(list.GetHeaderCtrl()->m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
        PumpPosted(60);
    };
    auto column = [&](int index) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(Cell(list, row, index));
        return texts;
    };
    // The first click on a column sorts ascending by the cell text. The result is the text order
    // worked out in ReportFive, not clock order.
    clickHeading(1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"10:15:00 AM Mon, Jan 05", "11:00:00 AM Mon, Jan 05",
                                                   "12:30:00 PM Mon, Jan 05", "8:00:00 AM Mon, Jan 05",
                                                   "9:05:00 PM Mon, Jan 05"}));
    EXPECT_TRUE(Log()->m_bSortAscending);
    // A second click on the same column flips the direction, giving 9:05 first and 10:15 last.
    clickHeading(1);
    EXPECT_EQ(column(1).front(), "9:05:00 PM Mon, Jan 05");
    EXPECT_EQ(column(1).back(), "10:15:00 AM Mon, Jan 05");
    EXPECT_FALSE(Log()->m_bSortAscending);
    // Another column sorts in the direction last used.
    clickHeading(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Warning", "Warning", "Note", "Error", "Error"}));
    EXPECT_EQ(Log()->m_nSortColumn, 0);
    // Sorting moves whole rows. Each row's item data still indexes the entry whose time, message
    // and picture it shows.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const SErrorEntry& entry = Manager().GetEntries()[list.GetItemData(row)];
        EXPECT_EQ(Cell(list, row, 2), entry.m_strMessage) << row;
        EXPECT_EQ(Cell(list, row, 1), entry.m_strTime) << row;
        EXPECT_EQ(ImageOf(list, row), entry.m_nType == SErrorEntry::Warning ? 2 : (entry.m_nType == SErrorEntry::Note ? 1 : 0));
    }
    // A refill resets the sort state.
    QorReportNoteMessage(false, "later");
    EXPECT_EQ(Log()->m_nSortColumn, -1);
    EXPECT_TRUE(Log()->m_bSortAscending);
    EXPECT_EQ(Cell(list, 0, 2), "Disk full");
}

TEST_F(ErrorLogDialogTest, ARowClickShowsItsDescriptionWithWindowsLineBreaks)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    HWND box = GetDlgItem(Log()->m_hWnd, IDC_ERROR_DESCRIPTION);
    ClickRow(list, 0);
    // The description is the text after the first line break, with each remaining \n shown as \r\n
    // so the edit box breaks the line.
    EXPECT_EQ(WindowText(box), "while saving forest.fdk\r\nsecond line");
    ClickRow(list, 2);
    // A report with no line break has its whole text as the description, so it repeats the
    // message.
    EXPECT_EQ(WindowText(box), "Software rendering");
    // Below the rows: nothing.
    CRect client;
    list.GetClientRect(&client);
    PostClick(list.m_hWnd, 5, client.bottom - 5);
    PumpPosted(60);
    // A click on empty space below the rows selects no row and clears the box.
    EXPECT_EQ(WindowText(box), "");
    // A row whose entry the store no longer has: nothing.
    ClickRow(list, 1);
    EXPECT_EQ(WindowText(box), "bark.tga");
    // Emptying the store does not refill the list here, so row 1 is still there to click. Its item
    // data now indexes past the empty store, and the box is cleared.
    QorRemoveAllMessages();
    ClickRow(list, 1);
    EXPECT_EQ(WindowText(box), "");
}

TEST_F(ErrorLogDialogTest, RemoveTakesTheSelectedRowsOutUntilTheNextRefill)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    // Rows 1 to 3 (warning, note, warning) are selected directly, so the Remove button acts on
    // three rows at once.
    for (int row : {1, 2, 3})
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    SendMessageA(GetDlgItem(Log()->m_hWnd, IDC_ERROR_REMOVE), BM_CLICK, 0, 0);
    PumpFor(30);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Cell(list, 0, 2), "Disk full");
    EXPECT_EQ(Cell(list, 1, 2), "another error");
    // The remaining row keeps its data 4, still pointing at the fifth stored entry.
    EXPECT_EQ(list.GetItemData(1), 4u);
    EXPECT_EQ(Manager().GetEntries().size(), 5u) << "the store keeps them";
    // Remove only took the rows out of the list. The next report refills from the store, which
    // still holds all five plus the new one, so the removed note is back at row 2.
    QorReportNoteMessage(false, "next");
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(Cell(list, 2, 2), "Software rendering");
}

TEST_F(ErrorLogDialogTest, DoneClearsTheTickedTypesKeepsTheOrderAndWritesTheChoices)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    HWND log = Log()->m_hWnd;
    ASSERT_EQ(IsDlgButtonChecked(log, IDC_CLEAR_WARNINGS), BST_UNCHECKED);
    // BM_CLICK toggles the box as a user click would, so the dialog sees the tick through its
    // usual handler.
    SendMessageA(GetDlgItem(log, IDC_CLEAR_WARNINGS), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(log, IDOK), BM_CLICK, 0, 0);
    PumpFor(30);
    EXPECT_FALSE(IsWindowVisible(log));
    std::vector<std::string> left;
    for (const SErrorEntry& entry : Manager().GetEntries())
        left.push_back(entry.m_strMessage);
    // Done erased only the warnings, and the errors and the note keep their report order.
    EXPECT_EQ(left, (std::vector<std::string>{"Disk full", "Software rendering", "another error"}));
    std::string profile = ProfileText();
    EXPECT_NE(profile.find("[Error Log]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ClearErrors=0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ClearWarnings=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ClearNotes=0"), std::string::npos) << profile;
    int value = -1;
    // The same choice is also read back through ReadRegistryInt, under the section and key the
    // profile shows.
    EXPECT_TRUE(ReadRegistryInt("Error Log", "ClearWarnings", value));
    EXPECT_EQ(value, 1);

    // A second process reads the choices back when its log is created.
    EXPECT_EXIT(
        {
            QorReportNoteMessage(false, "in the second process");
            CErrorLogDialog* second = Log();
            bool read = second != nullptr && second->m_bClearWarnings == 1 && second->m_bClearErrors == 0 &&
                        IsDlgButtonChecked(second->m_hWnd, IDC_CLEAR_WARNINGS) == BST_CHECKED &&
                        IsDlgButtonChecked(second->m_hWnd, IDC_CLEAR_ERRORS) == BST_UNCHECKED;
            std::_Exit(read ? 7 : 3);
        },
        ::testing::ExitedWithCode(7), "");

    // The close box does what Done does; the next Done writes the untick.
    Manager().ShowLog();
    // The close box is used here with the box unticked again, and the profile then shows
    // ClearWarnings=0. Only a write on close can cause that change.
    PumpFor(30);
    SendMessageA(GetDlgItem(log, IDC_CLEAR_WARNINGS), BM_CLICK, 0, 0);
    SendMessageA(log, WM_CLOSE, 0, 0);
    PumpFor(30);
    EXPECT_FALSE(IsWindowVisible(log));
    EXPECT_NE(ProfileText().find("ClearWarnings=0"), std::string::npos);
}

TEST_F(ErrorLogDialogTest, EscapeHidesTheLogAndNeitherWritesNorErases)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    HWND log = Log()->m_hWnd;
    std::string before = ProfileText();
    // Both boxes are ticked, so a write or an erase on Escape would change the profile or the
    // entry count.
    SendMessageA(GetDlgItem(log, IDC_CLEAR_ERRORS), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(log, IDC_CLEAR_NOTES), BM_CLICK, 0, 0);
    // The key is posted to a checkbox, not the dialog, so it must reach the dialog from a focused
    // control. PumpUntil waits for the hide instead of a fixed time.
    PostKey(GetDlgItem(log, IDC_CLEAR_ERRORS), VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(log); }));
    EXPECT_EQ(Manager().GetEntries().size(), 5u);
    // The profile text is byte-for-byte the same as before the ticks, so Escape wrote nothing.
    EXPECT_EQ(ProfileText(), before);
    // Reopened, the boxes show the stored choices again.
    Manager().ShowLog();
    PumpFor(30);
    // Reopening shows both boxes unticked again, because the Escape discarded the ticks and Done
    // never stored them.
    EXPECT_EQ(IsDlgButtonChecked(log, IDC_CLEAR_ERRORS), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(log, IDC_CLEAR_NOTES), BST_UNCHECKED);
}

TEST_F(ErrorLogDialogTest, TicksSurviveARowClickAndAReportWhileTheLogIsOpen)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    HWND log = Log()->m_hWnd;
    SendMessageA(GetDlgItem(log, IDC_CLEAR_NOTES), BM_CLICK, 0, 0);
    ClickRow(Log()->m_list, 0);
    // This report refills the list while the log is open. The check below shows the refill leaves
    // the tick alone.
    QorReportWarningMessage(false, "arrives while open");
    EXPECT_EQ(IsDlgButtonChecked(log, IDC_CLEAR_NOTES), BST_CHECKED);
    SendMessageA(GetDlgItem(log, IDOK), BM_CLICK, 0, 0);
    for (const SErrorEntry& entry : Manager().GetEntries())
        EXPECT_NE(entry.m_nType, SErrorEntry::Note);
    // The profile file is shared by every case of the process. Unticking and pressing Done again
    // puts ClearNotes back to 0 so later cases start without it.
    SendMessageA(GetDlgItem(log, IDC_CLEAR_NOTES), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(log, IDOK), BM_CLICK, 0, 0);
}

TEST_F(ErrorLogDialogTest, AwkwardReportsShowLiterally)
{
    // The store keeps at most 511 characters of a report. The text is 511 characters followed by a
    // tail, so the cut falls exactly at the tail.
    std::string longest(511, 'x');
    longest[0] = 'L';
    // Each text goes in as the argument of "%s", so its percent signs are never read as
    // conversions and show unchanged.
    QorReportErrorMessage(false, "%s", (longest + "tail that does not fit").c_str());
    QorReportWarningMessage(false, "%s", "");
    QorReportNoteMessage(false, "%s", "100%s done %d%%\nstill %n literal");
    QorReportNoteMessage(false, "%s", "caf\xc3\xa9 \xff\xfe bytes\n\xe2\x82\xac");
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(Cell(list, 0, 2), longest);
    EXPECT_EQ(Cell(list, 1, 2), "");
    // Only the part before the line break is the message; the part after shows in the description
    // when the row is clicked.
    EXPECT_EQ(Cell(list, 2, 2), "100%s done %d%%");
    // Bytes that are not valid UTF-8 are kept as they are, not replaced.
    EXPECT_EQ(Cell(list, 3, 2), "caf\xc3\xa9 \xff\xfe bytes");
    HWND box = GetDlgItem(Log()->m_hWnd, IDC_ERROR_DESCRIPTION);
    ClickRow(list, 2);
    EXPECT_EQ(WindowText(box), "still %n literal");
    ClickRow(list, 1);
    EXPECT_EQ(WindowText(box), "");
    ClickRow(list, 0);
    EXPECT_EQ(WindowText(box), longest);
}

TEST_F(ErrorLogDialogTest, TheLogsControlsFollowItsSize)
{
    QorReportNoteMessage(false, "sized");
    Manager().ShowLog();
    PumpFor(50);
    HWND log = Log()->m_hWnd;
    CRect list = ChildRect(log, IDC_ERROR_LIST), description = ChildRect(log, IDC_ERROR_DESCRIPTION),
          done = ChildRect(log, IDOK);
    CRect window;
    GetWindowRect(log, &window);
    // The window grows by 120 wide and 90 high without moving. SWP_NOMOVE keeps the top-left
    // corner, so every change shows in the children's client rectangles.
    SetWindowPos(log, nullptr, 0, 0, window.Width() + 120, window.Height() + 90, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    CRect list2 = ChildRect(log, IDC_ERROR_LIST), description2 = ChildRect(log, IDC_ERROR_DESCRIPTION);
    // The list stretches right and down by the full growth.
    EXPECT_EQ(list2, CRect(list.left, list.top, list.right + 120, list.bottom + 90));
    // The description moves down by 90 and stretches right by 120, keeping its height. The Done
    // button stays where it was.
    EXPECT_EQ(description2, CRect(description.left, description.top + 90, description.right + 120, description.bottom + 90));
    EXPECT_EQ(ChildRect(log, IDOK), done);
    // The original size is restored so later cases find the log as created.
    SetWindowPos(log, nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(30);
}

TEST_F(ErrorLogDialogTest, LeftAndRightMoveTheCurrentColumnWithinItsEnds)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    list.SetFocus();
    // Row 1 has the focus so it can be checked afterwards that the arrows moved no row.
    list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    PumpFor(20);
    ASSERT_EQ(GetFocus(), list.m_hWnd);
    auto press = [&](UINT key, int times) {
        for (int i = 0; i < times; ++i)
            PostKey(list.m_hWnd, key);
        PumpPosted(40);
    };
    // The current column starts at -1, meaning none.
    EXPECT_EQ(list.m_nCurrentColumn, -1);
    press(VK_RIGHT, 1);
    EXPECT_EQ(list.m_nCurrentColumn, 0);
    // With three columns, four more presses from 0 stop at 2.
    press(VK_RIGHT, 4);
    EXPECT_EQ(list.m_nCurrentColumn, 2) << "the last column stays current";
    // Three presses from 2 pass 1 and 0 and leave the first column to reach -1. A fourth press
    // stays at -1.
    press(VK_LEFT, 3);
    EXPECT_EQ(list.m_nCurrentColumn, -1) << "left of the first: no current column";
    press(VK_LEFT, 1);
    EXPECT_EQ(list.m_nCurrentColumn, -1);
    // The arrows moved no row focus.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
}

TEST_F(ErrorLogDialogTest, TheFocusedRowsCurrentCellIsDrawnFramed)
{
    ReportFive();
    Manager().ShowLog();
    PumpFor(50);
    CGridListCtrl& list = Log()->m_list;
    list.SetFocus();
    list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    // Column 1 of the focused row 0 is made current directly. The repaint then draws that cell's
    // frame.
    list.m_nCurrentColumn = 1;
    list.Invalidate();
    list.UpdateWindow();
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    CRect bounds;
    list.GetItemRect(0, &bounds, LVIR_BOUNDS);
    // The pixels read cover one cell: as wide as the subitem and as high as the row's bounds.
    const int width = cell.Width(), height = bounds.Height();
    std::vector<uint32_t> pixels;
    RECT area{};
    // Pixels are stored row by row, so (x, y) sits at y times width plus x.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; };
    // Packs a COLORREF as red, green, blue from the high byte down, the layout the screen pixels
    // are compared in.
    auto rgb = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
    // Mid-height, away from the row's own focus rectangle along its top and bottom.
    const int middle = height / 2;
    struct SPixel {
        int m_nX, m_nY, m_nColor;
        const char* m_pszWhat;
    };
    const SPixel expected[] = {{0, middle, COLOR_BTNSHADOW, "outer frame, left"},
                               {width - 1, middle, COLOR_BTNFACE, "outer frame, right"},
                               {1, middle, COLOR_3DDKSHADOW, "inner frame, left"},
                               {width - 2, middle, COLOR_BTNHIGHLIGHT, "inner frame, right"},
                               {width - 4, middle, COLOR_BTNFACE, "the cell's face"},
                               {2, 2, COLOR_BTNFACE, "the cell's face"}};
    // The server shows the drawing only once it shows the log, where the
    // log was put when shown: read the screen until the frame is there.
    bool framed = PumpUntil([&] {
        // The cell's rectangle is relative to the list's client area, so it is moved onto the
        // screen through the list's client origin. It is read again on each try in case the window
        // moved.
        RECT client = ScreenClientRect(list.m_hWnd);
        area = RECT{client.left + cell.left, client.top + bounds.top, client.left + cell.right, client.top + bounds.bottom};
        pixels = ScreenPixels(area);
        // A short read or a log the server does not show yet counts as not yet framed, so the wait
        // goes on.
        if (!ServerShows("Error Log") || pixels.size() != static_cast<size_t>(width * height))
            return false;
        for (const SPixel& pixel : expected)
            if (at(pixel.m_nX, pixel.m_nY) != rgb(GetSysColor(pixel.m_nColor)))
                return false;
        return true;
    });
    EXPECT_TRUE(framed) << "waited " << QorTestWaitSeconds() << " s for the framed cell on the screen";
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    for (const SPixel& pixel : expected)
        EXPECT_EQ(at(pixel.m_nX, pixel.m_nY), rgb(GetSysColor(pixel.m_nColor))) << pixel.m_pszWhat;
    // Another row's cell in that column is drawn as usual.
    RECT other{area.left, area.top + height, area.right, area.bottom + height};
    std::vector<uint32_t> below = ScreenPixels(other);
    ASSERT_FALSE(below.empty());
    // Inside the edge of the lower cell, the face colour of the framed cell does not appear.
    EXPECT_NE(below[static_cast<size_t>(middle * width + width - 4)], rgb(GetSysColor(COLOR_BTNFACE)));
    // The current column is cleared so the frame is not drawn in later cases.
    list.m_nCurrentColumn = -1;
}

// A parent of its own records the edit request F2 sends.
class CGridHost : public CWnd {
public:
    // Copied out of the notification, because the checks read it after the handler has returned.
    NMLVDISPINFO m_Info{};
    std::string m_sText;
    int m_nRequests = 0;

protected:
    afx_msg void OnBeginEdit(NMHDR* header, LRESULT* result)
    {
        m_Info = *reinterpret_cast<NMLVDISPINFO*>(header);
        // The text is copied at once, because pszText points at the sender's buffer. A null
        // pointer becomes an empty string.
        m_sText = m_Info.item.pszText ? m_Info.item.pszText : "";
        ++m_nRequests;
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// 77 is the grid's control id at creation, so only that grid's edit request reaches OnBeginEdit.
BEGIN_MESSAGE_MAP(CGridHost, CWnd)
    ON_NOTIFY(LVN_BEGINLABELEDIT, 77, OnBeginEdit)
END_MESSAGE_MAP()

TEST_F(ErrorLogDialogTest, F2AsksTheParentToEditTheCurrentCell)
{
    CGridHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "grid host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                              200, nullptr, nullptr));
    CGridListCtrl grid;
    // The grid is created as a child of the host, so its notifications go to the host's message
    // map.
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 150), &host, 77));
    grid.PrepareControl();
    grid.InsertColumn(0, "A", LVCFMT_LEFT, 60);
    grid.InsertColumn(1, "B", LVCFMT_LEFT, 60);
    grid.InsertItem(0, "a0");
    grid.SetItemText(0, 1, "b0");
    grid.InsertItem(1, "a1");
    grid.SetItemText(1, 1, "b1 text");
    grid.SetFocus();
    PumpFor(30);
    PostKey(grid.m_hWnd, VK_F2);
    PumpPosted(30);
    // With no current column, F2 sends nothing.
    EXPECT_EQ(host.m_nRequests, 0) << "no current column, no request";
    grid.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    grid.m_nCurrentColumn = 1;
    PostKey(grid.m_hWnd, VK_F2);
    PumpPosted(30);
    ASSERT_EQ(host.m_nRequests, 1);
    EXPECT_EQ(host.m_Info.hdr.hwndFrom, grid.m_hWnd);
    EXPECT_EQ(host.m_Info.hdr.idFrom, 77u);
    EXPECT_EQ(host.m_Info.item.mask, LVIF_TEXT);
    EXPECT_EQ(host.m_Info.item.iItem, 1);
    EXPECT_EQ(host.m_Info.item.iSubItem, 1);
    EXPECT_EQ(host.m_sText, "b1 text");
    // 7 is the length of "b1 text" without its terminator, so cchTextMax counts only the
    // characters.
    EXPECT_EQ(host.m_Info.item.cchTextMax, 7);
    // Report view, no label editing, drag-and-drop headers and full rows.
    EXPECT_EQ(grid.GetStyle() & (LVS_TYPEMASK | LVS_EDITLABELS), static_cast<DWORD>(LVS_REPORT));
    EXPECT_EQ(grid.GetExtendedStyle() & 0x30u, 0x30u);
    host.DestroyWindow();
}

TEST_F(ErrorLogDialogTest, TheLongDescriptionShowsNoMagentaAndFollowsItsSize)
{
    QorReportWarningMessage(false, "Careful\nfirst\nsecond");
    Manager().ShowLongDescription(true);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        dialog = FindWindowA(nullptr, "Warning");
        return dialog != nullptr && IsWindowVisible(dialog);
    }));
    // The title is the type's name. The static shows the first line, and the edit shows the rest
    // with \r\n breaks.
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_LONG_MESSAGE)), "Careful");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_LONG_DESCRIPTION)), "first\r\nsecond");
    HWND picture = GetDlgItem(dialog, IDC_LONG_PICTURE);
    std::vector<uint32_t> pixels;
    size_t magenta = 0, yellow = 0;
    // No magenta counts only once the server shows the picture: read the
    // screen until its yellow is there.
    bool shown = PumpUntil([&] {
        pixels = ScreenPixels(ScreenClientRect(picture));
        magenta = yellow = 0;
        for (uint32_t pixel : pixels) {
            magenta += pixel == 0xFF00FFu;
            yellow += pixel == 0xF0C818u;
        }
        return ServerShows("Warning") && yellow > 100u;
    });
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(shown) << "waited " << QorTestWaitSeconds() << " s for the warning picture on the screen";
    EXPECT_EQ(magenta, 0u);
    EXPECT_GT(yellow, 100u) << "the warning picture is shown";
    // Where the picture is magenta, the dialog's own background shows.
    RECT pictureArea = ScreenClientRect(picture);
    // A one-pixel area three pixels left of the picture is the dialog's own background.
    RECT beside{pictureArea.left - 3, pictureArea.top, pictureArea.left - 2, pictureArea.top + 1};
    std::vector<uint32_t> background = ScreenPixels(beside);
    ASSERT_EQ(background.size(), 1u);
    // The picture's top-left pixel equals that background, so the corner is drawn as the dialog's
    // background shows through.
    EXPECT_EQ(pixels.front(), background.front()) << "the picture's corner";

    CRect message = ChildRect(dialog, IDC_LONG_MESSAGE), edit = ChildRect(dialog, IDC_LONG_DESCRIPTION),
          image = ChildRect(dialog, IDC_LONG_PICTURE);
    CRect window;
    GetWindowRect(dialog, &window);
    // The dialog grows by 100 wide and 80 high without moving.
    SetWindowPos(dialog, nullptr, 0, 0, window.Width() + 100, window.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    // The message only widens, the description widens and heightens, and the picture keeps its
    // place and size.
    EXPECT_EQ(ChildRect(dialog, IDC_LONG_MESSAGE), CRect(message.left, message.top, message.right + 100, message.bottom));
    EXPECT_EQ(ChildRect(dialog, IDC_LONG_DESCRIPTION), CRect(edit.left, edit.top, edit.right + 100, edit.bottom + 80))
        << "stretched right and down, not moved";
    EXPECT_EQ(ChildRect(dialog, IDC_LONG_PICTURE), image);
    // Closing the modeless dialog deletes it with its window.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    // IsWindow turns false once the handle is destroyed, which is what the close is expected to
    // do.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
}

// A global flag, because the timer callback is a captureless lambda turned into a TIMERPROC and
// cannot capture a local.
bool g_bModalClosedByTimer = false;

TEST_F(ErrorLogDialogTest, AModalLongDescriptionHoldsTheReportUntilClosed)
{
    g_bModalClosedByTimer = false;
    // A thread timer with no window fires while the report's modal loop dispatches messages. It is
    // the only thing here that can close the dialog.
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND dialog = FindWindowA(nullptr, "Error");
        if (dialog != nullptr && IsWindowVisible(dialog)) {
            // The timer is killed first so it does not fire again while the close is handled.
            KillTimer(nullptr, id);
            // The description is read before closing, so the flag shows the dialog held this
            // report while QorReportErrorMessage was still running.
            g_bModalClosedByTimer = WindowText(GetDlgItem(dialog, IDC_LONG_DESCRIPTION)) == "detail";
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        }
    });
    QorReportErrorMessage(true, "Modal one\n%s", "detail");
    EXPECT_TRUE(g_bModalClosedByTimer) << "the report returned only once its dialog was closed";
    // Once the report returns, no "Error" window is left.
    EXPECT_EQ(FindWindowA(nullptr, "Error"), nullptr);
}

TEST_F(ErrorLogDialogTest, EscapeFromTheServerHidesTheLogRightAfterShowLog)
{
    ReportFive();
    HWND log = Log()->m_hWnd;
    // The pointer away from the log: the keys reach it by its focus alone.
    ASSERT_TRUE(XdoTool("mousemove 1270 1010"));
    // Four rounds check that each show after a hide takes the keyboard focus again.
    for (int round = 0; round < 4; ++round) {
        Manager().ShowLog();
        // The server sends the key to the window that holds its keyboard
        // focus: the log must have taken it (mapping alone does not give it).
        ASSERT_TRUE(PumpUntil([&] { return ServerShows("Error Log") && ServerFocusIn("Error Log"); }))
            << "round " << round << ": waited " << QorTestWaitSeconds()
            << " s for the log on the screen with the keyboard focus";
        HWND focus = GetFocus();
        // The focus sits on a child of the log, which is where the server delivers the key.
        EXPECT_TRUE(focus != nullptr && IsChild(log, focus)) << "round " << round << ": a control has the keys";
        ASSERT_TRUE(XdoTool("key Escape"));
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(log); }))
            << "round " << round << ": Escape hid the log";
        // Off the screen too, or the next round would find this round's log shown.
        ASSERT_TRUE(PumpUntil([] { return !ServerShows("Error Log"); }))
            << "round " << round << ": waited " << QorTestWaitSeconds() << " s for the log to leave the screen";
    }
}

TEST_F(ErrorLogDialogTest, TheLongDescriptionOpensWithNothingSelected)
{
    QorReportNoteMessage(false, "Software rendering\nThe driver offers no hardware acceleration\nfor this format.");
    Manager().ShowLongDescription(true);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        dialog = FindWindowA(nullptr, "Note");
        return dialog != nullptr && IsWindowVisible(dialog);
    }));
    HWND edit = GetDlgItem(dialog, IDC_LONG_DESCRIPTION);
    EXPECT_EQ(GetFocus(), edit) << "the description is the first tab stop";
    // Both start at 99, so a message that wrote nothing would fail the checks below.
    DWORD from = 99, to = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 0u) << "the caret at the start and no text selected";
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
}

} // namespace
