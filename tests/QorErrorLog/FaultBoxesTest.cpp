// The fault filter once a window layer runs: its boxes come from the box
// program in a process of its own (never from this process's hooks), the
// order and exit code stay, and a close request that hangs is ended by the
// watchdog. Each case runs in a child process without a display, where the
// box program writes its box to standard error.
#include "FaultBoxes.h"
#include "QorErrorLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What the close request does when RecordSend gets WM_CLOSE: return at once, fault a second time
// inside the close handling, or wait forever so that only the watchdog can end the process.
enum ECloseAction { CloseQuietly, CloseFaults, CloseHangs };
// Set by RunAsWindowLayer inside each death-test child before it faults, and read by RecordSend
// when WM_CLOSE arrives.
ECloseAction g_eCloseAction = CloseQuietly;

HWND FakeMainWindow() { return reinterpret_cast<HWND>(0x5150); }

void Fault()
{
    // A page mapped with no access at all, so the write below raises a memory fault that reaches
    // the installed filter.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

int InProcessBox(HWND, const char* text, const char* caption, UINT)
{
    // The "in-process" tag tells a box drawn by this process's hook apart from one the box program
    // prints. The fault cases' patterns hold no such line, so any call here makes them fail.
    std::fprintf(stderr, "[in-process box %s|%s]\n", caption, text);
    return IDOK;
}

LRESULT RecordSend(HWND, UINT message, WPARAM, LPARAM)
{
    // Logs the number of every message sent. The patterns expect the error message id first and
    // then WM_CLOSE.
    std::fprintf(stderr, "[send %u]\n", message);
    if (message == WM_CLOSE) {
        if (g_eCloseAction == CloseFaults)
            Fault();
        if (g_eCloseAction == CloseHangs)
            for (;;)
                pause();
    }
    return 0;
}

void RunAsWindowLayer(ECloseAction action)
{
    // With no display, the box program has nowhere to draw and writes its box to standard error,
    // where EXPECT_EXIT matches it.
    unsetenv("DISPLAY");
    g_eCloseAction = action;
    QorSetGuiHooks(SQorGuiHooks{InProcessBox, RecordSend, nullptr});
    QorSetMainWindow(FakeMainWindow());
    QorSetFaultBoxesOutOfProcess(true);
    // The filter is installed after the hooks, the main window and the out-of-process switch are
    // all set.
    QorInstallErrorLogExceptionFilter();
}

// A regular-expression fragment: the brackets are escaped because unescaped they would form a
// character class.
std::string Send(UINT message) { return "\\[send " + std::to_string(message) + "\\]\n"; }

const char kSevereBox[] =
    "Severe Error: A severe error has occured\\.  The program will attempt to save your work and exit\\.\n";
const char kFatalBox[] = "Fatal Error: A fatal error has occured\\.  The program will now exit\\.\n";

class FaultBoxesTest : public ::testing::Test {
protected:
    // The threadsafe style runs each death test in a newly started copy of the test program, so
    // every child begins with fresh global state.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FaultBoxesTest, TheBoxProgramIsFoundWhenTheLibraryLoads)
{
    std::string program = QorFaultBoxProgram();
    ASSERT_FALSE(program.empty());
    // If the path has no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is
    // compared.
    EXPECT_EQ(program.substr(program.rfind('/') + 1), "QorErrorBox");
    EXPECT_EQ(access(program.c_str(), X_OK), 0);
}

TEST_F(FaultBoxesTest, FirstFaultShowsItsBoxOutOfProcessThenClosesInOrder)
{
    // The ^ and $ anchors allow no other output on standard error. The order must be the severe
    // box, then the error message sent, then WM_CLOSE, and the exit code must be 1.
    EXPECT_EXIT(
        {
            RunAsWindowLayer(CloseQuietly);
            Fault();
        },
        ::testing::ExitedWithCode(1),
        std::string("^") + kSevereBox + Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + "$");
}

TEST_F(FaultBoxesTest, SecondFaultInTheCloseHandlingShowsTheFatalBox)
{
    EXPECT_EXIT(
        {
            RunAsWindowLayer(CloseFaults);
            Fault();
        },
        ::testing::ExitedWithCode(1),
        std::string("^") + kSevereBox + Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + kFatalBox + "$");
}

// set_terminate(nullptr) followed by a second install leaves the filter as the one that handles
// the abort. Only the severe box is checked, because the pattern has no $ at its end.
TEST_F(FaultBoxesTest, AnUncaughtExceptionTakesTheSamePath)
{
    EXPECT_EXIT(
        {
            RunAsWindowLayer(CloseQuietly);
            std::set_terminate(nullptr);
            QorInstallErrorLogExceptionFilter();
            std::abort();
        },
        ::testing::ExitedWithCode(1), std::string("^") + kSevereBox);
}

TEST_F(FaultBoxesTest, AHangingCloseRequestIsEndedByTheWatchdog)
{
    // A one-second watchdog ends the close request that hangs. The exit code stays 1, and the
    // log's last line names the timeout.
    EXPECT_EXIT(
        {
            RunAsWindowLayer(CloseHangs);
            QorSetFaultWatchdogSeconds(1);
            Fault();
        },
        ::testing::ExitedWithCode(1),
        std::string("^") + kSevereBox + Send(QorGetErrorMessageId()) + Send(WM_CLOSE) +
            "Error log: the main window did not close in time; the program ends now\\.\n$");
}

TEST_F(FaultBoxesTest, TheFatalReportIsNoSignalContextAndKeepsOrdinaryBoxes)
{
    // A report made outside a fault goes through the in-process box hook even though
    // out-of-process boxes are switched on. Both boxes come before the error message and the
    // close.
    EXPECT_EXIT(
        {
            RunAsWindowLayer(CloseQuietly);
            QorReportFatalErrorMessage("Disk full");
        },
        ::testing::ExitedWithCode(1),
        "^\\[in-process box Error\\|Disk full\\]\n"
        "\\[in-process box Fatal Error\\|The program will attempt to save your work and exit\\.\\]\n" +
            Send(QorGetErrorMessageId()) + Send(WM_CLOSE) + "$");
}

TEST(FaultBoxProgramTest, RefusesAnyOtherNumberOfArguments)
{
    // Only one argument is given. The program's own complaint is sent to /dev/null so that the
    // test output stays clean.
    std::string command = std::string(QorFaultBoxProgram()) + " only-a-caption 2>/dev/null";
    // std::system returns a wait status, so the exit code is read through WIFEXITED and
    // WEXITSTATUS.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
