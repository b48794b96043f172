// The fatal report and the fault filter end the process; each case runs in a
// child process and the parent checks the order of events on standard error
// and the exit code.
#include "QorErrorLog.h"
#include "RecordingWindows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/mman.h>

namespace {

enum ECloseAction { CloseQuietly, CloseFaults, CloseReports };
ECloseAction g_eCloseAction = CloseQuietly;

// A handle value that is only ever compared, so RecordBox prints "main" when a box's owner is the
// window given to QorSetMainWindow.
HWND FakeMainWindow() { return reinterpret_cast<HWND>(0x5150); }

// Writes through a page mapped with no access, so every call raises a segmentation fault.
void Fault()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

// Stands in for the message box by printing caption, text, owner and type on one line and
// answering IDOK, so the fatal path goes on without a user.
int RecordBox(HWND owner, const char* text, const char* caption, UINT type)
{
    std::fprintf(stderr, "[box %s|%s|%s|%u]\n", caption, text, owner == FakeMainWindow() ? "main" : "none", type);
    return IDOK;
}

// Stands in for sending a message: the id is printed before the close action runs, so the parent
// sees the send even when the handler faults or reports.
LRESULT RecordSend(HWND, UINT message, WPARAM, LPARAM)
{
    std::fprintf(stderr, "[send %u]\n", message);
    if (message == WM_CLOSE) {
        if (g_eCloseAction == CloseFaults)
            Fault();
        if (g_eCloseAction == CloseReports) {
            QorReportErrorMessage(true, "while closing");
            QorReportFatalErrorMessage("fatal while closing");
        }
    }
    return 0;
}

// Turns the description and status-bar windows into one-line records on standard error, so the
// parent can check their order against boxes and sends.
class CStderrWindows : public CRecordingWindows {
public:
    void ShowLongDescription(const SErrorEntry& entry, const std::string& caption, const std::string&,
                             bool modeless, HWND) override
    {
        std::fprintf(stderr, "[%s %s|%s]\n", modeless ? "modeless" : "modal", caption.c_str(),
                     entry.m_strMessage.c_str());
    }
    void RefreshStatusBar(HWND) override { std::fprintf(stderr, "[status bar]\n"); }
};

// Must run before the report or fault; s_Windows is static so the pointer handed to the manager
// stays valid for the rest of the child's life.
void HookEverything(ECloseAction action)
{
    static CStderrWindows s_Windows;
    g_eCloseAction = action;
    QorSetGuiHooks(SQorGuiHooks{RecordBox, RecordSend, nullptr});
    QorSetMainWindow(FakeMainWindow());
    CErrorManager::GetManager().SetWindows(&s_Windows);
}

void ThrowRuntimeError() { throw std::runtime_error("nobody catches this"); }

// The death-test machinery catches what its statement throws; an exception
// leaving a noexcept function reaches std::terminate instead.
void CallWithoutCatching(void (*function)()) noexcept { function(); }

// Builds the escaped pattern for one send line, e.g. Send(16) gives "\\[send 16\\]\n".
std::string Send(UINT message) { return "\\[send " + std::to_string(message) + "\\]\n"; }

class FatalPathTest : public ::testing::Test {
protected:
    // Each death test runs in a freshly started child, so hooks set in one case never carry into
    // the parent or the next case.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalPathTest, FatalReportShowsStoresClosesAndExitsWithOne)
{
    // The ^ and $ anchors demand exactly these lines; the modal record shows only "Disk full", not
    // the second line or its formatted argument.
    const std::string order = "^\\[modal Error\\|Disk full\\]\n"
                              "\\[box Fatal Error\\|The program will attempt to save your work and exit\\.\\|main\\|48\\]\n" +
                              Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + "$";
    EXPECT_EXIT(
        {
            HookEverything(CloseQuietly);
            QorReportFatalErrorMessage("Disk full\nwhile saving %s", "forest.fdk");
        },
        ::testing::ExitedWithCode(1), order);
}

TEST_F(FatalPathTest, ReportsDuringTheFatalSequenceDoNotRecurse)
{
    // The close handler's report is stored but not shown, its fatal report
    // ends the process without a second sequence.
    const std::string order = "^\\[modal Error\\|Disk full\\]\n\\[box Fatal Error[^\n]*\n" + Send(QorGetErrorMessageId()) +
                              Send(WM_CLOSE) + "$";
    EXPECT_EXIT(
        {
            HookEverything(CloseReports);
            QorReportFatalErrorMessage("Disk full");
        },
        ::testing::ExitedWithCode(1), order);
}

TEST_F(FatalPathTest, HeadlessFatalReportWritesBothBoxesAndExitsWithOne)
{
    // No hooks or main window are set here, so both boxes go to standard error as text, the first
    // with the whole formatted message.
    EXPECT_EXIT(QorReportFatalErrorMessage("Out of memory\n%d bytes", 64), ::testing::ExitedWithCode(1),
                "^Error: Out of memory\n64 bytes\nFatal Error: The program will attempt to save your work and exit\\.\n$");
}

TEST_F(FatalPathTest, FirstFaultClosesTheMainWindowAndExitsWithOne)
{
    const std::string order =
        "^\\[box Severe Error\\|A severe error has occured\\.  The program will attempt to save your work and exit\\.\\|main\\|48\\]\n" +
        Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + "$";
    // Without the filter installed first, the child would die by the signal and the exit-code
    // check would fail.
    EXPECT_EXIT(
        {
            HookEverything(CloseQuietly);
            QorInstallErrorLogExceptionFilter();
            Fault();
        },
        ::testing::ExitedWithCode(1), order);
}

TEST_F(FatalPathTest, SecondFaultWhileClosingStillExitsWithOne)
{
    // The fatal box comes last: nothing is sent after the second fault.
    const std::string order = "^\\[box Severe Error[^\n]*\n" + Send(QorGetErrorMessageId()) + Send(WM_CLOSE) +
                              "\\[box Fatal Error\\|A fatal error has occured\\.  The program will now exit\\.\\|main\\|48\\]\n$";
    EXPECT_EXIT(
        {
            HookEverything(CloseFaults);
            QorInstallErrorLogExceptionFilter();
            Fault();
        },
        ::testing::ExitedWithCode(1), order);
}

TEST_F(FatalPathTest, UncaughtExceptionTakesTheSeverePath)
{
    // The std::terminate this reaches takes the same Severe Error path as a fault.
    EXPECT_EXIT(
        {
            HookEverything(CloseQuietly);
            QorInstallErrorLogExceptionFilter();
            CallWithoutCatching(ThrowRuntimeError);
        },
        ::testing::ExitedWithCode(1), "^\\[box Severe Error[^\n]*\n" + Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + "$");
}

// Runs in the parent process, where no filter was installed, so SIGABRT must still have its
// default handler.
TEST(ErrorLogLoadTest, LoadingTheLibraryInstallsNoFilter)
{
    EXPECT_NE(QorGetErrorMessageId(), 0u);
    struct sigaction current;
    ASSERT_EQ(sigaction(SIGABRT, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

} // namespace
