// The help bar under the virtual X server: made on first use at the bottom
// of the main window (the view pane ends above it), navigating pages with
// Back, Forward, Home and Find, reused by later calls, shown again after
// being hidden, and its options.
#include "CoolDialogBar.h"
#include "HelpBar.h"
#include "MfcUtilsResources.h"
#include "MfcTestSupport.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool AnswerNeedle(std::string& text)
{
    text = "needle";
    return true;
}

class HelpBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pDir = new CTestTempDir;
        s_pDir->Write("home.html", "<html><body><p>Home page</p></body></html>");
        s_pDir->Write("a.html", "<html><body><p>First page</p></body></html>");
        s_pDir->Write("b.html", "<html><body><p>Second page with a needle in it</p></body></html>");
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
    static void Click(int id)
    {
        QorHelpDialog().GetDlgItem(id)->SendMessage(BM_CLICK);
        PumpFor(20);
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
    PumpFor(30);
    CCoolDialogBar& bar = QorHelpBar();
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.GetTitle(), "Qor Help");
    CRect barRect, pane, client;
    bar.GetWindowRect(&barRect);
    s_pMain->ScreenToClient(&barRect);
    s_pPane->GetWindowRect(&pane);
    s_pMain->ScreenToClient(&pane);
    s_pMain->GetClientRect(&client);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(pane.bottom, barRect.top) << "the view pane ends where the bar begins";
    EXPECT_NE(Location().find("a.html"), std::string::npos);
    EXPECT_NE(QorHelpDialog().m_Browser.GetPageText().find("First page"), std::string::npos);
}

TEST_F(HelpBarTest, BackForwardHomeAndASecondCallReusesTheBar)
{
    QorUHelpDialog(*s_pDir / "a.html");
    HWND first = QorHelpBar().m_hWnd;
    QorUHelpDialog(*s_pDir / "b.html");
    EXPECT_EQ(QorHelpBar().m_hWnd, first);
    EXPECT_NE(Location().find("b.html"), std::string::npos);
    EXPECT_TRUE(Enabled(IDC_QOR_HELP_BACK));
    EXPECT_FALSE(Enabled(IDC_QOR_HELP_FORWARD));
    Click(IDC_QOR_HELP_BACK);
    EXPECT_NE(Location().find("a.html"), std::string::npos);
    EXPECT_TRUE(Enabled(IDC_QOR_HELP_FORWARD));
    Click(IDC_QOR_HELP_FORWARD);
    EXPECT_NE(Location().find("b.html"), std::string::npos);
    EXPECT_FALSE(Enabled(IDC_QOR_HELP_FORWARD));
    Click(IDC_QOR_HELP_HOME);
    EXPECT_NE(Location().find("home.html"), std::string::npos);
}

TEST_F(HelpBarTest, FindSelectsTheWord)
{
    QorUHelpDialog(*s_pDir / "b.html");
    CWebBrowser2::FindPrompt previous = CWebBrowser2::SetFindPrompt(&AnswerNeedle);
    Click(IDC_QOR_HELP_FIND);
    CWebBrowser2::SetFindPrompt(previous);
    EXPECT_NE(QorHelpDialog().m_Browser.GetSelectedText().find("needle"), std::string::npos);
    EXPECT_FALSE(QorHelpDialog().m_Browser.FindText("absent"));
}

TEST_F(HelpBarTest, HiddenBarComesBackAndOptionsChangeTheDialogAtOnce)
{
    QorUHelpDialog(*s_pDir / "a.html");
    QorHelpBar().ShowBar(FALSE);
    CRect pane, client;
    s_pPane->GetWindowRect(&pane);
    s_pMain->GetClientRect(&client);
    EXPECT_EQ(pane.Height(), client.Height()) << "a hidden bar gives its room back";
    QorUHelpDialog(*s_pDir / "b.html");
    EXPECT_TRUE(QorHelpBar().IsVisible());

    QorUSetHelpDialogOptions("Other Title", *s_pDir / "a.html");
    CString text;
    QorHelpDialog().GetWindowText(text);
    EXPECT_STREQ(text, "Other Title");
    EXPECT_EQ(QorHelpBar().GetTitle(), "Qor Help") << "the bar keeps the title it was made with";
    Click(IDC_QOR_HELP_HOME);
    EXPECT_NE(Location().find("a.html"), std::string::npos);
}

} // namespace
