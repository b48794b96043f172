// The help bar under the virtual X server: made on first use at the bottom
// of the main window (the view pane ends above it), showing local pages in
// the browser engine, following a link clicked with the pointer, navigating
// with Back, Forward, Home and Find, showing the engine's error page for a
// page that cannot load, the page brought back when the engine's page
// process ends, reused by later calls, shown again after being hidden, and
// its options. Pages load in the background: every check waits
// for the page it needs, bounded.
#include "CoolDialogBar.h"
#include "HelpBar.h"
#include "MfcUtilsResources.h"
#include "MfcTestSupport.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Kills this program's page processes of the browser engine as a crash
// would; the count killed.
int KillPageProcesses()
{
    int killed = 0;
    DIR* processes = opendir("/proc");
    if (processes == nullptr)
        return 0;
    while (dirent* entry = readdir(processes)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        // pid (name) state parent ...
        const size_t close = line.rfind(')');
        const size_t open = line.find('(');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        int parent = 0;
        char state = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2 || parent != getpid())
            continue;
        if (name.rfind("WebKitWebProc", 0) == 0 && kill(pid, SIGKILL) == 0)
            ++killed;
    }
    closedir(processes);
    return killed;
}

bool AnswerNeedle(std::string& text)
{
    text = "needle";
    return true;
}

class HelpBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The heap checks of the Release pass watch this program; the
        // browser engine's own processes are not ours and keep the plain
        // allocator (under the checks they end now and then).
        unsetenv("LD_PRELOAD");
        unsetenv("GLIBC_TUNABLES");
        s_pDir = new CTestTempDir;
        s_pDir->Write("home.html", "<html><head><title>Home</title></head><body><p>Home page</p></body></html>");
        // The link fills the page, so a click anywhere in the view follows it.
        s_pDir->Write("a.html", "<html><head><title>First</title></head><body><p>First page</p>"
                                "<a href=\"b.html\" style=\"display:block;height:2000px\">to the second page</a>"
                                "</body></html>");
        s_pDir->Write("b.html", "<html><head><title>Second</title></head><body><p>Second page with a needle in it"
                                "</p></body></html>");
        s_pMain = new CFrameWnd;
        ASSERT_TRUE(s_pMain->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)))
            << "gui tests run under Xvfb";
        CRect client;
        s_pMain->GetClientRect(&client);
        s_pPane = new CWnd;
        ASSERT_TRUE(s_pPane->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, client, s_pMain,
                                    AFX_IDW_PANE_FIRST));
        s_pMain->RecalcLayout();
        QorSetMainWindow(s_pMain->m_hWnd);
        QorUSetHelpDialogOptions("Qor Help", (*s_pDir / "home.html"));
    }
    static void TearDownTestSuite()
    {
        QorSetMainWindow(nullptr);
        // The frame deletes itself when its window goes.
        ::DestroyWindow(s_pMain->m_hWnd);
        delete s_pPane;
        delete s_pDir;
    }

    static std::string Location() { return QorHelpDialog().m_Browser.GetLocationURL(); }
    static bool Enabled(int id) { return QorHelpDialog().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void Click(int id) { QorHelpDialog().GetDlgItem(id)->SendMessage(BM_CLICK); }
    // Waits until the page of that name is shown with its title (the engine
    // starts its own processes on the first page: the first wait is long).
    static ::testing::AssertionResult Shows(const std::string& name, const std::string& title)
    {
        bool done = PumpUntil(
            [&] {
                return Location().find(name) != std::string::npos &&
                       QorHelpDialog().m_Browser.GetLocationName() == title;
            },
            60000);
        if (done)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited 60 s for " << name << " titled '" << title << "', saw "
                                             << Location() << " titled '"
                                             << QorHelpDialog().m_Browser.GetLocationName() << "'";
    }
    static ::testing::AssertionResult ButtonsAre(bool back, bool forward)
    {
        if (PumpUntil([&] { return Enabled(IDC_QOR_HELP_BACK) == back && Enabled(IDC_QOR_HELP_FORWARD) == forward; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited " << QorTestWaitSeconds() << " s for Back " << back
                                             << " and Forward " << forward
                                             << ", saw " << Enabled(IDC_QOR_HELP_BACK) << " and "
                                             << Enabled(IDC_QOR_HELP_FORWARD);
    }

    static CTestTempDir* s_pDir;
    static CFrameWnd* s_pMain;
    static CWnd* s_pPane;
};

CTestTempDir* HelpBarTest::s_pDir = nullptr;
CFrameWnd* HelpBarTest::s_pMain = nullptr;
CWnd* HelpBarTest::s_pPane = nullptr;

TEST_F(HelpBarTest, FirstCallDocksTheBarAtTheBottomAndNavigates)
{
    QorUHelpDialog(*s_pDir / "a.html");
    CCoolDialogBar& bar = QorHelpBar();
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.GetTitle(), "Qor Help");
    ASSERT_TRUE(Shows("a.html", "First"));
    CRect barRect, pane, client;
    bar.GetWindowRect(&barRect);
    s_pMain->ScreenToClient(&barRect);
    s_pPane->GetWindowRect(&pane);
    s_pMain->ScreenToClient(&pane);
    s_pMain->GetClientRect(&client);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(pane.bottom, barRect.top) << "the view pane ends where the bar begins";
    EXPECT_EQ(Location().rfind("file:///", 0), 0u) << "a path is shown as a file address: " << Location();
    EXPECT_NE(QorHelpDialog().m_Browser.GetPageText().find("First page"), std::string::npos);
}

TEST_F(HelpBarTest, BackForwardHomeAndASecondCallReusesTheBar)
{
    QorUHelpDialog(*s_pDir / "a.html");
    ASSERT_TRUE(Shows("a.html", "First"));
    HWND first = QorHelpBar().m_hWnd;
    QorUHelpDialog(*s_pDir / "b.html");
    EXPECT_EQ(QorHelpBar().m_hWnd, first);
    ASSERT_TRUE(Shows("b.html", "Second"));
    EXPECT_TRUE(ButtonsAre(true, false));
    Click(IDC_QOR_HELP_BACK);
    ASSERT_TRUE(Shows("a.html", "First"));
    EXPECT_TRUE(ButtonsAre(true, true));
    Click(IDC_QOR_HELP_FORWARD);
    ASSERT_TRUE(Shows("b.html", "Second"));
    EXPECT_TRUE(ButtonsAre(true, false));
    Click(IDC_QOR_HELP_HOME);
    ASSERT_TRUE(Shows("home.html", "Home"));
}

TEST_F(HelpBarTest, AClickOnALinkFollowsItAndBackReturns)
{
    QorUHelpDialog(*s_pDir / "a.html");
    ASSERT_TRUE(Shows("a.html", "First"));
    CRect view;
    QorHelpDialog().m_Browser.GetClientRect(&view);
    ASSERT_GT(view.Height(), 10) << "the browser has room under the buttons";
    ASSERT_TRUE(ClickAt(QorHelpDialog().m_Browser.m_hWnd, view.Width() / 2, view.Height() / 2));
    ASSERT_TRUE(Shows("b.html", "Second")) << "the link was followed";
    EXPECT_TRUE(ButtonsAre(true, false));
    Click(IDC_QOR_HELP_BACK);
    ASSERT_TRUE(Shows("a.html", "First"));
}

TEST_F(HelpBarTest, APageThatCannotLoadShowsTheEnginesErrorPage)
{
    QorUHelpDialog(*s_pDir / "home.html");
    ASSERT_TRUE(Shows("home.html", "Home"));
    // Navigation returns at once; the error page comes in its own time.
    QorUHelpDialog(*s_pDir / "missing.html");
    EXPECT_TRUE(PumpUntil(
        [] {
            return Location().find("missing.html") != std::string::npos &&
                   QorHelpDialog().m_Browser.GetPageText().find("missing.html") != std::string::npos;
        },
        60000))
        << "waited 60 s for the error page naming the file, saw " << Location() << ": "
        << QorHelpDialog().m_Browser.GetPageText();
    // The bar goes on to the next page.
    QorUHelpDialog(*s_pDir / "a.html");
    ASSERT_TRUE(Shows("a.html", "First"));
}

// Any address the engine knows, not only files (one that needs no network).
TEST_F(HelpBarTest, AnAddressOfAnotherSchemeShowsToo)
{
    QorUHelpDialog("data:text/html,<html><head><title>Inline</title></head><body><p>Inline page</p></body></html>");
    ASSERT_TRUE(Shows("data:text/html", "Inline"));
    EXPECT_NE(QorHelpDialog().m_Browser.GetPageText().find("Inline page"), std::string::npos);
}

// The engine's page process can end under the bar (a crash, the memory
// limit); the engine then forgets the page, and the bar must not stay blank.
// Only a page's script answering proves a live process shows it: the
// address and title stay a while after the process went.
TEST_F(HelpBarTest, APageComesBackWhenTheEnginesPageProcessEnds)
{
    auto drawn = [](const char* text) {
        return PumpUntil([&] { return QorHelpDialog().m_Browser.GetPageText().find(text) != std::string::npos; },
                         60000);
    };
    QorUHelpDialog(*s_pDir / "a.html");
    ASSERT_TRUE(Shows("a.html", "First"));
    ASSERT_TRUE(drawn("First page"));
    ASSERT_GT(KillPageProcesses(), 0) << "the page is drawn by a process of its own";
    EXPECT_TRUE(drawn("First page")) << "waited 60 s for the page shown to come back, saw '" << Location() << "'";
    EXPECT_TRUE(Shows("a.html", "First"));

    // Ended while the next page loads: the page asked for comes.
    QorUHelpDialog(*s_pDir / "b.html");
    ASSERT_GT(KillPageProcesses(), 0);
    EXPECT_TRUE(drawn("Second page")) << "waited 60 s for the page asked for, saw '" << Location() << "'";
    EXPECT_TRUE(Shows("b.html", "Second"));
    Click(IDC_QOR_HELP_BACK);
    EXPECT_TRUE(drawn("First page")) << "history goes on";
}

TEST_F(HelpBarTest, FindSelectsTheWord)
{
    QorUHelpDialog(*s_pDir / "b.html");
    ASSERT_TRUE(Shows("b.html", "Second"));
    CWebBrowser2::FindPrompt previous = CWebBrowser2::SetFindPrompt(&AnswerNeedle);
    Click(IDC_QOR_HELP_FIND);
    CWebBrowser2::SetFindPrompt(previous);
    EXPECT_EQ(QorHelpDialog().m_Browser.GetSelectedText(), "needle");
    EXPECT_FALSE(QorHelpDialog().m_Browser.FindText("absent"));
    EXPECT_TRUE(QorHelpDialog().m_Browser.FindText("NEEDLE")) << "without regard to case";
}

TEST_F(HelpBarTest, HiddenBarComesBackAndOptionsChangeTheDialogAtOnce)
{
    // A page other than the one asked for next: the wait for that one must
    // not be met by what an earlier case left shown.
    QorUHelpDialog(*s_pDir / "a.html");
    ASSERT_TRUE(Shows("a.html", "First"));
    QorHelpBar().ShowBar(FALSE);
    CRect pane, client;
    s_pPane->GetWindowRect(&pane);
    s_pMain->GetClientRect(&client);
    EXPECT_EQ(pane.Height(), client.Height()) << "a hidden bar gives its room back";
    QorUHelpDialog(*s_pDir / "b.html");
    EXPECT_TRUE(QorHelpBar().IsVisible());
    ASSERT_TRUE(Shows("b.html", "Second"));

    QorUSetHelpDialogOptions("Other Title", *s_pDir / "a.html");
    CString text;
    QorHelpDialog().GetWindowText(text);
    EXPECT_STREQ(text, "Other Title");
    EXPECT_EQ(QorHelpBar().GetTitle(), "Qor Help") << "the bar keeps the title it was made with";
    Click(IDC_QOR_HELP_HOME);
    ASSERT_TRUE(Shows("a.html", "First"));
}

} // namespace
