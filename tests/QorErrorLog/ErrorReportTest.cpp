// Report functions and the store: splitting, types, buffer size, time text,
// and what the store asks of its windows.
#include "QorErrorLog.h"
#include "QorToolkit.h"
#include "RecordingWindows.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The store and window layer belong to the process. Clearing them before and after each case keeps
// one case's recording layer from receiving another case's calls.
class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QorRemoveAllMessages();
        CErrorManager::GetManager().SetWindows(nullptr);
    }
    void TearDown() override
    {
        CErrorManager::GetManager().SetWindows(nullptr);
        QorRemoveAllMessages();
    }
    // back() requires at least one entry, so it is used only after a report.
    const SErrorEntry& Last() const { return CErrorManager::GetManager().GetEntries().back(); }
};

struct SSplitCase {
    const char* text;
    const char* message;
    const char* description;
};

// The text splits at its first line break. With no break, the description repeats the whole text.
// A trailing break gives an empty description, and a leading one gives an empty message.
TEST_F(ErrorReportTest, SplitsAtFirstLineBreak)
{
    const SSplitCase cases[] = {
        {"no break", "no break", "no break"},
        {"first\nsecond", "first", "second"},
        {"first\nsecond\nthird", "first", "second\nthird"},
        {"ends here\n", "ends here", ""},
        {"\nonly description", "", "only description"},
        {"", "", ""},
    };
    for (const SSplitCase& c : cases) {
        QorReportNoteMessage(false, "%s", c.text);
        EXPECT_EQ(Last().m_strMessage, c.message) << c.text;
        EXPECT_EQ(Last().m_strDescription, c.description) << c.text;
    }
    // Every report appends one entry, including the empty one, so the count equals the number of
    // cases.
    EXPECT_EQ(CErrorManager::GetManager().GetEntries().size(), sizeof(cases) / sizeof(cases[0]));
}

TEST_F(ErrorReportTest, EachFunctionStoresItsTypeOldestFirst)
{
    QorReportErrorMessage(false, "e %d", 1);
    QorReportWarningMessage(false, "w %s", "two");
    QorReportNoteMessage(false, "n %.1f", 3.0);
    const std::vector<SErrorEntry>& entries = CErrorManager::GetManager().GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    // The type numbers are 1 for an error, 2 for a warning and 3 for a note. The format arguments
    // are applied before storing.
    EXPECT_EQ(entries[0].m_nType, 1);
    EXPECT_EQ(entries[0].m_strMessage, "e 1");
    EXPECT_EQ(entries[1].m_nType, 2);
    EXPECT_EQ(entries[1].m_strMessage, "w two");
    EXPECT_EQ(entries[2].m_nType, 3);
    EXPECT_EQ(entries[2].m_strMessage, "n 3.0");

    std::string message;
    // GetLastMessage returns the newest entry's type, here 3, and fills in its message.
    EXPECT_EQ(CErrorManager::GetManager().GetLastMessage(message), 3);
    EXPECT_EQ(message, "n 3.0");
}

TEST_F(ErrorReportTest, LongTextIsCutToTheBuffer)
{
    std::string longText(2000, 'x');
    QorReportErrorMessage(false, "%s", longText.c_str());
    // 2000 characters are cut to the first 511.
    EXPECT_EQ(Last().m_strMessage, std::string(511, 'x'));
    // A null format stores an empty message.
    QorReportErrorMessage(false, nullptr);
    EXPECT_EQ(Last().m_strMessage, "");
}

TEST_F(ErrorReportTest, EntryTimeHasTheLogFormat)
{
    QorReportWarningMessage(false, "timed");
    // The hour runs 1 to 12 without a leading zero. The weekday and month are three letters, and
    // the day always has two digits.
    static const std::regex kTime("([1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] (AM|PM) [A-Z][a-z]{2}, [A-Z][a-z]{2} [0-3][0-9]");
    EXPECT_TRUE(std::regex_match(Last().m_strTime, kTime)) << Last().m_strTime;
}

struct STimeCase {
    int hour, minute, second, mday, month, wday;
    const char* text;
};

TEST(ErrorTimeTest, HoursBeforeTenHaveOneDigitAndTheDayKeepsItsZero)
{
    // Hour 0 gives 12 AM, 12 gives 12 PM and 21 gives 9 PM. Month 0 is Jan, month 11 is Dec and
    // weekday 0 is Sun. A single-digit day keeps its zero, as in "Jan 03".
    const STimeCase cases[] = {
        {21, 5, 0, 14, 11, 1, "9:05:00 PM Mon, Dec 14"},
        {22, 15, 30, 3, 0, 3, "10:15:30 PM Wed, Jan 03"},
        {0, 30, 9, 1, 6, 0, "12:30:09 AM Sun, Jul 01"},
        {9, 0, 0, 9, 8, 6, "9:00:00 AM Sat, Sep 09"},
        {12, 0, 0, 31, 9, 5, "12:00:00 PM Fri, Oct 31"},
    };
    for (const STimeCase& c : cases) {
        std::tm time{};
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        time.tm_mday = c.mday;
        time.tm_mon = c.month;
        time.tm_wday = c.wday;
        // tm_year is set to a valid value but appears in none of the expected texts.
        time.tm_year = 126;
        EXPECT_EQ(CErrorManager::FormatTime(time), c.text);
    }
}

TEST_F(ErrorReportTest, FirstReportCreatesTheLogHiddenAndEveryReportRefillsIt)
{
    CRecordingWindows windows;
    CErrorManager::GetManager().SetWindows(&windows);
    // Any handle value works here; it is only compared with the parent the recording layer stored.
    HWND main = reinterpret_cast<HWND>(0x1234);
    QorSetMainWindow(main);
    QorReportWarningMessage(false, "one");
    QorReportNoteMessage(false, "two");
    // The main window is cleared so later cases do not pass on this handle value.
    QorSetMainWindow(nullptr);
    // Only the first report creates the log. Each report then refills it with the new count and
    // updates the status bar.
    const std::vector<std::string> expected = {"create", "refresh 1", "status bar", "refresh 2", "status bar"};
    EXPECT_EQ(windows.m_vCalls, expected);
    EXPECT_EQ(windows.m_hParent, main);
    EXPECT_EQ(windows.m_pManager, &CErrorManager::GetManager());
}

TEST_F(ErrorReportTest, ShowWaitsForTheLongDescriptionBeforeTheStatusBar)
{
    CRecordingWindows windows;
    CErrorManager::GetManager().SetWindows(&windows);
    QorReportErrorMessage(true, "Bad file\nline one\nline two");
    const std::vector<std::string> expected = {
        "create", "refresh 1", "modal Error|Bad file|line one\r\nline two", "status bar"};
    EXPECT_EQ(windows.m_vCalls, expected);

    windows.m_vCalls.clear();
    QorReportWarningMessage(true, "w");
    QorReportNoteMessage(true, "n");
    // After the clear, each report records refresh, modal, status bar. That puts the warning's
    // modal at index 1 and the note's at 4. With no break, message and description are the same.
    EXPECT_EQ(windows.m_vCalls[1], "modal Warning|w|w");
    EXPECT_EQ(windows.m_vCalls[4], "modal Note|n|n");

    windows.m_vCalls.clear();
    CErrorManager::GetManager().ShowLongDescription(true);
    // Asked directly, the long description of the newest entry opens modeless and nothing else is
    // called.
    EXPECT_EQ(windows.m_vCalls, std::vector<std::string>{"modeless Note|n|n"});
}

TEST_F(ErrorReportTest, DestroyedLogIsCreatedAgain)
{
    CRecordingWindows windows;
    CErrorManager& manager = CErrorManager::GetManager();
    manager.SetWindows(&windows);
    // A failed create leaves the log not created. The next report tries again, and after
    // OnLogDestroyed the next report creates it anew.
    windows.m_bCreateSucceeds = false;
    QorReportNoteMessage(false, "no window yet");
    EXPECT_FALSE(manager.IsLogCreated());
    windows.m_bCreateSucceeds = true;
    QorReportNoteMessage(false, "now");
    EXPECT_TRUE(manager.IsLogCreated());
    manager.OnLogDestroyed();
    windows.m_vCalls.clear();
    QorReportNoteMessage(false, "again");
    EXPECT_EQ(windows.m_vCalls.front(), "create");
}

TEST_F(ErrorReportTest, ShowLogOnlyWithEntries)
{
    CRecordingWindows windows;
    CErrorManager& manager = CErrorManager::GetManager();
    manager.SetWindows(&windows);
    QorReportErrorMessage(false, "something");
    windows.m_vCalls.clear();
    manager.ShowLog();
    // ShowLog refreshes first and shows only when the store has entries.
    EXPECT_EQ(windows.m_vCalls, (std::vector<std::string>{"refresh 1", "show log"}));

    QorRemoveAllMessages();
    windows.m_vCalls.clear();
    manager.ShowLog();
    // With an empty store, only the refresh with count 0 is recorded.
    EXPECT_EQ(windows.m_vCalls, std::vector<std::string>{"refresh 0"});
    std::string message = "unchanged";
    EXPECT_EQ(manager.GetLastMessage(message), 0);
    // With the store empty, GetLastMessage returns 0 and leaves the string untouched.
    EXPECT_EQ(message, "unchanged");
    manager.ShowLongDescription(false);
    // ShowLongDescription with an empty store adds no call.
    EXPECT_EQ(windows.m_vCalls.size(), 1u);
}

TEST_F(ErrorReportTest, HeadlessReportsWriteShownTextToStandardError)
{
    testing::internal::CaptureStderr();
    // With no window layer, which SetUp leaves in place, a report without show writes nothing to
    // standard error. One with show writes "Type: ", then the full text and a newline.
    QorReportWarningMessage(false, "quiet");
    QorReportWarningMessage(true, "Texture missing\nbark.png");
    QorReportNoteMessage(true, "single");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Warning: Texture missing\nbark.png\nNote: single\n");
    CErrorManager::GetManager().ShowLog(); // headless: nothing to show, nothing breaks
    EXPECT_FALSE(CErrorManager::GetManager().IsLogCreated());
}

// A library's warning in a process that opened no window (a tool, the
// demonstration) must not start the window layer's toolkit.
TEST(ErrorReportWithoutWindowsTest, ReportsNeverStartTheToolkit)
{
    // Reports and ShowLog must leave the toolkit stopped and set no window layer and no log
    // dialog. Since this is no fixture case, it empties the store itself at the end.
    QorReportWarningMessage(false, "Gm3: unknown keyword");
    QorReportNoteMessage(false, "software rendering");
    CErrorManager::GetManager().ShowLog();
    EXPECT_FALSE(QorToolkitRunning());
    EXPECT_EQ(CErrorManager::GetManager().GetWindows(), nullptr);
    EXPECT_EQ(CErrorManager::GetManager().GetLogDialog(), nullptr);
    QorRemoveAllMessages();
}

} // namespace
