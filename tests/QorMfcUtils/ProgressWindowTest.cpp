// The progress window under the virtual X server: positions, percentages
// and texts shown on refresh, the refresh interval, the layout for more
// lines, cancelling by button and Esc, the main window kept disabled, and
// the position remembered in the profile.
#include "MfcTestSupport.h"
#include "QorProfile.h"
#include "QorProgress.h"
#include "QorProgressWnd.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Points the profile at a temporary directory through XDG_CONFIG_HOME, so a remembered window
// position is read from and written to it. It clears the main window after each test so no handle
// from one test reaches the next.
class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", m_Dir.Path().c_str(), 1);
        QorSetProfileApplication(nullptr, "ProgressTest");
    }
    void TearDown() override { QorSetMainWindow(nullptr); }

    static std::string Text(CQorProgress& progress)
    {
        CString text;
        progress.Window()->TextControl().GetWindowText(text);
        return text.GetString();
    }
    // Sleeps past the 1 ms refresh interval set by SetMaxRefreshPerSecond(1000), so the next
    // update is shown; under the default interval quick updates are dropped, as a test below
    // shows.
    static void Later() { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }

    CTestTempDir m_Dir;
};

// Before Create there is no window, and each setter does nothing.
TEST_F(ProgressWindowTest, NothingHappensWithoutAWindow)
{
    CQorProgress progress;
    progress.SetPos(5);
    progress.SetColor(RGB(1, 2, 3));
    progress.SetText("%s", "x");
    EXPECT_FALSE(progress.IsCancelled());
    EXPECT_EQ(progress.Window(), nullptr);
}

TEST_F(ProgressWindowTest, PositionsAndPercentagesShowOnRefresh)
{
    CQorProgress progress;
    progress.Create(nullptr);
    ASSERT_NE(progress.Window(), nullptr) << "gui tests run under Xvfb";
    // At most one refresh per millisecond; each Later() wait lets the SetPos after it reach the
    // window.
    progress.SetMaxRefreshPerSecond(1000);
    progress.SetRange(50, 150);
    Later();
    progress.SetPos(150);
    EXPECT_NE(Text(progress).find("\n\nProgress = 100%\t"), std::string::npos) << Text(progress);
    EXPECT_EQ(progress.Window()->Bar().GetPos(), 150);
    Later();
    // 200 lies past the upper bound 150, so the bar is clamped there.
    progress.SetPos(200);
    EXPECT_EQ(progress.Window()->Bar().GetPos(), 150);

    progress.SetRange(0, 200);
    Later();
    // After SetRange(0, 200), 25 percent is position 50 and 150 percent is clamped to 200.
    progress.SetPercent(25);
    EXPECT_EQ(progress.Window()->Bar().GetPos(), 50);
    Later();
    progress.SetPercent(150);
    EXPECT_EQ(progress.Window()->Bar().GetPos(), 200);
}

TEST_F(ProgressWindowTest, UpdatesInsideTheDefaultIntervalChangeNothingShown)
{
    CQorProgress progress;
    progress.Create(nullptr);
    ASSERT_NE(progress.Window(), nullptr);
    progress.SetRange(0, 10);
    progress.SetText("Rendering image tiles.");
    // Five updates inside the default interval leave both the bar and the text as they were,
    // including the text set before them.
    for (int i = 1; i <= 5; ++i)
        progress.SetPos(i);
    EXPECT_EQ(progress.Window()->Bar().GetPos(), 0);
    EXPECT_EQ(Text(progress), "");
}

TEST_F(ProgressWindowTest, MoreLinesMakeTheWindowTaller)
{
    CQorProgress progress;
    progress.Create(nullptr);
    ASSERT_NE(progress.Window(), nullptr);
    progress.SetMaxRefreshPerSecond(1000);
    progress.SetText("one line");
    Later();
    progress.SetPos(1);
    CRect one, oneText;
    progress.Window()->GetWindowRect(&one);
    progress.Window()->TextControl().GetWindowRect(&oneText);
    // Each refresh lays the text out again, so three lines make the text control taller while the
    // window keeps its width.
    progress.SetText("first\nsecond\nthird");
    Later();
    progress.SetPos(2);
    CRect threeText;
    progress.Window()->TextControl().GetWindowRect(&threeText);
    EXPECT_GT(threeText.Height(), oneText.Height());
    // The toolkit may size a top-level window a little later.
    CRect three;
    EXPECT_TRUE(PumpUntil([&] {
        progress.Window()->GetWindowRect(&three);
        return three.Height() > one.Height();
    }));
    EXPECT_EQ(three.Width(), one.Width());
    // The text lines come first, then the blank line and the progress line.
    EXPECT_EQ(Text(progress).rfind("first\nsecond\nthird\n\nProgress = ", 0), 0u);
    // The client area is the text width and two margins wide.
    CRect client;
    progress.Window()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 410);
}

TEST_F(ProgressWindowTest, EscapeAndCancelHideTheWindowAndReportCancelled)
{
    // Esc is posted rather than sent, so IsCancelled reporting it shows the message is handled
    // before the flag is read; the Cancel click takes the other path.
    for (bool byKey : {true, false}) {
        CQorProgress progress;
        progress.Create(nullptr);
        ASSERT_NE(progress.Window(), nullptr);
        EXPECT_FALSE(progress.IsCancelled());
        EXPECT_TRUE(progress.Window()->IsWindowVisible());
        if (byKey)
            PostMessageA(progress.Window()->m_hWnd, WM_CHAR, VK_ESCAPE, 1);
        else
            progress.Window()->CancelButton().SendMessage(BM_CLICK);
        EXPECT_TRUE(progress.IsCancelled()) << (byKey ? "Esc" : "Cancel");
        // Cancelling hides the window but leaves it in place.
        EXPECT_FALSE(progress.Window()->IsWindowVisible());
    }
}

TEST_F(ProgressWindowTest, MainWindowIsDisabledUntilTheWindowCloses)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr));
    QorSetMainWindow(main.m_hWnd);
    {
        CQorProgress progress;
        progress.Create(nullptr);
        ASSERT_NE(progress.Window(), nullptr);
        // The main window stays disabled while the progress object lives, even after cancelling,
        // and is enabled again when the object is destroyed at the end of the block.
        EXPECT_FALSE(main.IsWindowEnabled());
        PostMessageA(progress.Window()->m_hWnd, WM_CHAR, VK_ESCAPE, 1);
        EXPECT_TRUE(progress.IsCancelled());
        EXPECT_FALSE(main.IsWindowEnabled()) << "cancelling only hides the window";
    }
    EXPECT_TRUE(main.IsWindowEnabled());
    QorSetMainWindow(nullptr);
    main.DestroyWindow();
}

TEST_F(ProgressWindowTest, PositionIsRememberedAndOffScreenCentres)
{
    CRect where;
    {
        // The position remembered under Settings X and Y is used on creation, and the moved
        // position is written back when the progress object is destroyed.
        QorWriteProfileInt("Settings", "X", 123);
        QorWriteProfileInt("Settings", "Y", 45);
        CQorProgress progress;
        progress.Create(nullptr);
        ASSERT_NE(progress.Window(), nullptr);
        progress.Window()->GetWindowRect(&where);
        EXPECT_EQ(where.TopLeft(), CPoint(123, 45));
        progress.Window()->SetWindowPos(nullptr, 200, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    EXPECT_EQ(QorGetProfileInt("Settings", "X", -1), 200u);
    EXPECT_EQ(QorGetProfileInt("Settings", "Y", -1), 300u);

    struct SCase {
        int m_iX, m_iY;
    };
    // A negative coordinate, or one of 5000, is not used; the window is centred instead, within
    // two pixels for rounding.
    for (SCase c : {SCase{-1, 10}, SCase{10, -1}, SCase{5000, 10}, SCase{10, 5000}}) {
        QorWriteProfileInt("Settings", "X", c.m_iX);
        QorWriteProfileInt("Settings", "Y", c.m_iY);
        CQorProgress progress;
        progress.Create(nullptr);
        ASSERT_NE(progress.Window(), nullptr);
        CRect rect;
        progress.Window()->GetWindowRect(&rect);
        // No owner: centred on the screen.
        CPoint centre = rect.CenterPoint();
        EXPECT_NEAR(centre.x, GetSystemMetrics(SM_CXSCREEN) / 2, 2) << c.m_iX << "," << c.m_iY;
        EXPECT_NEAR(centre.y, GetSystemMetrics(SM_CYSCREEN) / 2, 2) << c.m_iX << "," << c.m_iY;
    }
}

} // namespace
