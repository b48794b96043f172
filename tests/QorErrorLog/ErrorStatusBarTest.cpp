// The error status bar under the virtual X server: the newest message's
// icon, raised pane and plain text; clicks on its panes with and without
// messages; the right click's long description; and, in child processes
// after Create, the fault filter's boxes (shown by the box program and
// answered here through the X server), the close request and exit code 1.
#include "ErrorLogDialog.h"
#include "ErrorLogResources.h"
#include "GuiSupport.h"
#include "QorErrorLog.h"
#include "QorErrorStatusBar.h"
#include "WindowKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

enum ECloseAction { CloseQuietly, CloseFaults };
ECloseAction g_eCloseAction = CloseQuietly;

void Fault()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

// A host frame that says on standard error what reaches it.
class CHostFrame : public CFrameWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QorGetErrorMessageId())
            std::fprintf(stderr, "[Qor Error message]\n");
        if (message == WM_CLOSE) {
            std::fprintf(stderr, "[close]\n");
            if (g_eCloseAction == CloseFaults)
                Fault();
            // The host would save its work here; the process ends right after.
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

std::string PaneText(CStatusBar& bar, int pane) { return std::string(bar.GetPaneText(pane)); }

UINT PaneStyle(CStatusBar& bar, int pane)
{
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(pane, id, style, width);
    return style;
}

CRect PaneRect(CStatusBar& bar, int pane)
{
    CRect rect;
    bar.SendMessage(SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rect)));
    return rect;
}

// How many pixels of the icon pane have the colour.
size_t IconPixels(CStatusBar& bar, uint32_t color)
{
    RECT pane = PaneRect(bar, 1);
    POINT corner{0, 0};
    ClientToScreen(bar.m_hWnd, &corner);
    OffsetRect(&pane, corner.x, corner.y);
    size_t count = 0;
    for (uint32_t pixel : ScreenPixels(pane))
        count += pixel == color;
    return count;
}

// The bar, counting the pointer moves it has handled and keeping its
// presses: a click through the server goes once the bar takes the pointer,
// and a check made after it knows that it has arrived, where, and as what.
class CPointedBar : public CQorErrorStatusBar {
public:
    struct SPress {
        UINT m_nMessage;
        int m_nX, m_nY;
    };
    size_t m_nMoves = 0;
    std::vector<SPress> m_vPresses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = CQorErrorStatusBar::WindowProc(message, wParam, lParam);
        if (message == WM_MOUSEMOVE)
            ++m_nMoves;
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
            message == WM_RBUTTONDBLCLK)
            m_vPresses.push_back(SPress{message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return result;
    }
};

const char* PressName(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    default: return "another message";
    }
}

class ErrorStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QorStartToolkit()) << "the toolkit needs the virtual X server";
        QorRemoveAllMessages();
        // A frame deletes itself with its window.
        m_pFrame = new CHostFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 320)));
        QorSetMainWindow(m_pFrame->m_hWnd);
        ASSERT_TRUE(m_Bar.Create(m_pFrame));
        m_pFrame->RecalcLayout();
        // Clicks go through the server: the host must be on the screen.
        ASSERT_TRUE(PumpUntil([] { return ServerShows("Host"); }))
            << "waited " << QorTestWaitSeconds() << " s for the server to show the host";
    }
    void TearDown() override
    {
        if (CErrorLogDialog* log = CErrorManager::GetManager().GetLogDialog())
            log->ShowWindow(SW_HIDE);
        QorSetMainWindow(nullptr);
        if (m_pFrame != nullptr)
            ::DestroyWindow(m_pFrame->m_hWnd);
        // The next case's host has the same name and place.
        EXPECT_TRUE(PumpUntil([] { return !ServerShows("Host"); }))
            << "waited " << QorTestWaitSeconds() << " s for the host to leave the screen";
    }
    void Repaint()
    {
        m_Bar.UpdateWindow();
        PumpFor(80);
    }
    // The icon pane shows more than 10 pixels of the colour, once the
    // server has the bar's drawing (bounded).
    ::testing::AssertionResult IconShows(uint32_t color)
    {
        if (PumpUntil([&] { return IconPixels(m_Bar, color) > 10u; }))
            return ::testing::AssertionSuccess();
        char name[16];
        std::snprintf(name, sizeof(name), "%06X", static_cast<unsigned>(color));
        return ::testing::AssertionFailure() << "waited " << QorTestWaitSeconds() << " s for the icon pane to show "
                                             << name << ", saw " << IconPixels(m_Bar, color) << " pixels of it";
    }
    bool LogShown()
    {
        CErrorLogDialog* log = CErrorManager::GetManager().GetLogDialog();
        return log != nullptr && log->IsWindowVisible();
    }
    // Moves the pointer onto a client point of the bar and runs messages
    // until the bar has seen it move: the toolkit gives the bar's window its
    // place some time after the host shows, and a click before that lands on
    // the host. Each try moves off the point and back, so that the bar sees
    // a move of its own once it is there.
    ::testing::AssertionResult PointAt(int x, int y)
    {
        POINT screen{x, y};
        ClientToScreen(m_Bar.m_hWnd, &screen);
        const std::string moves = "mousemove " + std::to_string(screen.x - 3) + " " + std::to_string(screen.y) +
                                  " mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y);
        const size_t before = m_Bar.m_nMoves;
        auto tried = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        bool seen = PumpUntil([&] {
            if (m_Bar.m_nMoves > before)
                return true;
            if (std::chrono::steady_clock::now() - tried > std::chrono::milliseconds(100)) {
                XdoTool(moves);
                tried = std::chrono::steady_clock::now();
            }
            return false;
        });
        if (seen)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited " << QorTestWaitSeconds()
                                             << " s for the bar to see the pointer move onto " << x << "," << y;
    }
    // Clicks a client point of the bar through the server and runs messages
    // until the bar has handled the press there, which must be a press of
    // its own (not the second of a double click).
    ::testing::AssertionResult ClickBar(int x, int y, int button)
    {
        ::testing::AssertionResult pointed = PointAt(x, y);
        if (!pointed)
            return pointed;
        const size_t before = m_Bar.m_vPresses.size();
        if (!XdoTool("click " + std::to_string(button)))
            return ::testing::AssertionFailure() << "xdotool could not click";
        if (!PumpUntil([&] { return m_Bar.m_vPresses.size() > before; }))
            return ::testing::AssertionFailure() << "waited " << QorTestWaitSeconds()
                                                 << " s for the bar to handle the press at " << x << "," << y;
        const CPointedBar::SPress& press = m_Bar.m_vPresses.back();
        const UINT want = button == 3 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        if (press.m_nMessage != want || press.m_nX != x || press.m_nY != y)
            return ::testing::AssertionFailure() << "the press meant for " << x << "," << y << " came as "
                                                 << PressName(press.m_nMessage) << " at " << press.m_nX << ","
                                                 << press.m_nY << ", not as " << PressName(want);
        return ::testing::AssertionSuccess();
    }

    CHostFrame* m_pFrame = nullptr;
    CPointedBar m_Bar;
};

TEST_F(ErrorStatusBarTest, CreateMakesThreePanesUnderTheStatusBarId)
{
    EXPECT_EQ(m_Bar.GetDlgCtrlID(), 59393);
    EXPECT_EQ(m_Bar.GetCount(), 3);
    EXPECT_EQ(m_Bar.GetStyle() & 0xFFFF0000u, 0x50000000u);
    EXPECT_NE(PaneStyle(m_Bar, 0) & SBPS_STRETCH, 0u);
    EXPECT_NE(PaneStyle(m_Bar, 1) & SBPS_NOBORDERS, 0u);
    UINT id = 0, style = 0;
    int width = 0;
    m_Bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 32);
    m_Bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(width, 300);
    EXPECT_GT(PaneRect(m_Bar, 0).Width(), PaneRect(m_Bar, 2).Width()) << "pane 0 takes the rest";
}

TEST_F(ErrorStatusBarTest, EmptyStoreShowsNoIconAndABorderlessEmptyPane)
{
    Repaint();
    EXPECT_EQ(PaneText(m_Bar, 2), "");
    EXPECT_EQ(reinterpret_cast<HICON>(m_Bar.SendMessage(SB_GETICON, 1, 0)), nullptr);
    EXPECT_NE(PaneStyle(m_Bar, 2) & SBPS_NOBORDERS, 0u);
    EXPECT_EQ(PaneStyle(m_Bar, 2) & SBPS_POPOUT, 0u);
}

struct STypeCase {
    void (*m_pReport)(bool, const char*, ...);
    uint32_t m_nColor; // a colour of the type's icon
};

TEST_F(ErrorStatusBarTest, EachTypeShowsItsIconARaisedPaneAndTheFirstLine)
{
    const STypeCase cases[] = {{QorReportErrorMessage, 0xD42020u},
                               {QorReportWarningMessage, 0xF0C818u},
                               {QorReportNoteMessage, 0x2050C8u}};
    for (const STypeCase& c : cases) {
        c.m_pReport(false, "%s", "First line %d of 100%\nsecond line");
        Repaint();
        EXPECT_EQ(PaneText(m_Bar, 2), "First line %d of 100%");
        EXPECT_EQ(PaneStyle(m_Bar, 2), SBPS_POPOUT);
        EXPECT_NE(reinterpret_cast<HICON>(m_Bar.SendMessage(SB_GETICON, 1, 0)), nullptr);
        EXPECT_TRUE(IconShows(c.m_nColor));
    }
    QorReportWarningMessage(false, "%s", "caf\xc3\xa9 \xff bytes");
    Repaint();
    EXPECT_EQ(PaneText(m_Bar, 2), "caf\xc3\xa9 \xff bytes");
    // Done clearing the warnings repaints the bar with the newest left.
    CErrorLogDialog* log = CErrorManager::GetManager().GetLogDialog();
    ASSERT_NE(log, nullptr);
    log->m_bClearWarnings = 1;
    log->m_bClearErrors = 0;
    log->m_bClearNotes = 0;
    log->UpdateData(FALSE);
    log->SendMessage(WM_COMMAND, IDOK, 0);
    Repaint();
    EXPECT_EQ(PaneText(m_Bar, 2), "First line %d of 100%");
    EXPECT_TRUE(IconShows(0x2050C8u)) << "the note is the newest left";
    log->m_bClearWarnings = 0;
    log->UpdateData(FALSE);
    log->SendMessage(WM_COMMAND, IDOK, 0);
    QorRemoveAllMessages();
    m_Bar.Invalidate();
    Repaint();
    EXPECT_EQ(PaneText(m_Bar, 2), "");
    EXPECT_EQ(reinterpret_cast<HICON>(m_Bar.SendMessage(SB_GETICON, 1, 0)), nullptr);
}

TEST_F(ErrorStatusBarTest, ClicksOnTheIconOrTextOpenTheLogOnlyWithMessages)
{
    // Each click lands in another pane than the one before, far from it:
    // none is the second press of a double click.
    auto click = [&](int pane) {
        CRect rect = PaneRect(m_Bar, pane);
        return ClickBar(rect.left + 3, rect.CenterPoint().y, 1);
    };
    for (int pane : {0, 1, 2}) {
        ASSERT_TRUE(click(pane));
        EXPECT_FALSE(LogShown()) << "empty store, pane " << pane;
    }
    QorReportNoteMessage(false, "something");
    Repaint();
    ASSERT_TRUE(click(0));
    EXPECT_FALSE(LogShown()) << "pane 0 belongs to the host";
    for (int pane : {1, 2}) {
        ASSERT_TRUE(click(pane));
        EXPECT_TRUE(LogShown()) << "pane " << pane;
        CErrorManager::GetManager().GetLogDialog()->ShowWindow(SW_HIDE);
        // The next click must not land on the log the server still shows.
        ASSERT_TRUE(PumpUntil([] { return !ServerShows("Error Log"); }))
            << "waited " << QorTestWaitSeconds() << " s for the log to leave the screen";
    }
}

TEST_F(ErrorStatusBarTest, ARightClickShowsTheNewestMessagesLongDescription)
{
    CRect pane = PaneRect(m_Bar, 0);
    ASSERT_TRUE(ClickBar(pane.left + 5, pane.CenterPoint().y, 3));
    EXPECT_EQ(FindWindowA(nullptr, "Note"), nullptr) << "nothing with an empty store";
    QorReportErrorMessage(false, "older");
    QorReportNoteMessage(false, "Newest\ndetails here");
    Repaint();
    // Away from the first click, so that this press is one of its own
    // however soon after the first it comes.
    ASSERT_TRUE(ClickBar(pane.left + 25, pane.CenterPoint().y, 3));
    HWND dialog = nullptr;
    EXPECT_TRUE(PumpUntil([&] {
        dialog = FindWindowA(nullptr, "Note");
        return dialog != nullptr && IsWindowVisible(dialog);
    }));
    if (dialog != nullptr) {
        char text[256] = {};
        GetWindowTextA(GetDlgItem(dialog, IDC_LONG_DESCRIPTION), text, sizeof(text));
        EXPECT_STREQ(text, "details here");
        // Escape in the description closes it, and the window goes.
        PostMessageA(GetDlgItem(dialog, IDC_LONG_DESCRIPTION), WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
    }
}

// Answers the boxes other processes show, through the X server, and keeps
// the order in which they came: each box in turn gets its key once shown and
// focused, again while it stays, and counts once it has gone after it.
// Windows of each caption shown before the answerer was made are left
// alone; those are looked up at once for every caption, as a box can show
// the moment the one before it has gone, before a lookup made then.
class CBoxAnswerer {
public:
    explicit CBoxAnswerer(std::vector<std::string> captions)
    {
        // The death test's child runs the case from its start too, with this
        // process's environment: a second answerer there would race this one
        // for the boxes, and the box it answered would never count here.
        const char* owner = std::getenv("QOR_TEST_BOX_ANSWERER");
        if (owner == nullptr)
            setenv("QOR_TEST_BOX_ANSWERER", std::to_string(getpid()).c_str(), 1);
        else if (std::atoi(owner) != getpid()) {
            m_bDone = true;
            return;
        }
        // The n-th box shows only after the ones before it: n deadlines.
        int seconds = 0;
        for (const std::string& caption : captions) {
            seconds += QorTestWaitSeconds();
            // The long description has no button: Escape; boxes: their default button.
            m_Keys.push_back(std::make_unique<CWindowKeys>("^" + caption + "$", caption == "Error" ? "Escape" : "Return",
                                                           "", "", seconds));
            m_Captions.push_back(caption);
        }
        m_Thread = std::thread([this] { Run(); });
    }
    ~CBoxAnswerer() { Finish(); }
    // Once the child is gone its boxes are too: the answerer sees that
    // soon, or a box it waits for never came; bounded, then it stops.
    std::vector<std::string> Finish()
    {
        if (m_Thread.joinable()) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
            while (!m_bDone && std::chrono::steady_clock::now() < end)
                usleep(100 * 1000);
            m_bStop = true;
            m_Thread.join();
        }
        return m_Answered;
    }
    // What became of each box not answered, for a failure message (after Finish).
    const std::string& Report() const { return m_sReport; }

private:
    void Run()
    {
        for (size_t i = 0; i < m_Keys.size(); ++i) {
            CWindowKeys& keys = *m_Keys[i];
            while (!m_bStop && !keys.Finished())
                usleep(100 * 1000);
            keys.Wait();
            if (keys.Closed())
                m_Answered.push_back(m_Captions[i]);
            else
                m_sReport += keys.Report() + "; ";
        }
        m_bDone = true;
    }
    std::vector<std::string> m_Captions;
    std::vector<std::unique_ptr<CWindowKeys>> m_Keys;
    std::vector<std::string> m_Answered; // these two are read once the thread has ended
    std::string m_sReport;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDone{false};
    std::thread m_Thread;
};

class ErrorStatusBarFaultTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // In the child: a host frame with the bar, then the fault.
    static void HostThenFault(ECloseAction action)
    {
        g_eCloseAction = action;
        QorStartToolkit();
        auto* frame = new CHostFrame();
        frame->Create(nullptr, "Faulting host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 430, 230));
        QorSetMainWindow(frame->m_hWnd);
        auto* bar = new CQorErrorStatusBar();
        if (!bar->Create(frame))
            std::_Exit(5);
        PumpFor(100);
        Fault();
    }
};

TEST_F(ErrorStatusBarFaultTest, AFaultAfterCreateShowsSevereErrorClosesTheHostAndExitsWithOne)
{
    CBoxAnswerer answerer({"Severe Error"});
    EXPECT_EXIT(HostThenFault(CloseQuietly), ::testing::ExitedWithCode(1), "\\[Qor Error message\\]\n\\[close\\]\n$");
    EXPECT_EQ(answerer.Finish(), std::vector<std::string>{"Severe Error"}) << answerer.Report();
}

TEST_F(ErrorStatusBarFaultTest, ASecondFaultInTheCloseHandlingShowsFatalError)
{
    CBoxAnswerer answerer({"Severe Error", "Fatal Error"});
    EXPECT_EXIT(HostThenFault(CloseFaults), ::testing::ExitedWithCode(1), "\\[Qor Error message\\]\n\\[close\\]\n$");
    EXPECT_EQ(answerer.Finish(), (std::vector<std::string>{"Severe Error", "Fatal Error"})) << answerer.Report();
}

// The fatal report runs in no signal context, so its windows are the
// process's own: the child closes its long description from a timer and
// answers its box through the layer's message-box hook, saying each on
// standard error.
int RecordFatalBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "[box %s|%s]\n", caption, text);
    return IDOK;
}

void CloseTheDescription(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindWindowA(nullptr, "Error");
    if (dialog == nullptr || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, id);
    char text[128] = {};
    GetWindowTextA(GetDlgItem(dialog, IDC_LONG_DESCRIPTION), text, sizeof(text));
    std::fprintf(stderr, "[long description %s]\n", text);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
}

TEST_F(ErrorStatusBarFaultTest, TheFatalReportShowsItsDescriptionThenItsBoxThenCloses)
{
    EXPECT_EXIT(
        {
            QorStartToolkit();
            auto* frame = new CHostFrame();
            frame->Create(nullptr, "Reporting host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 430, 230));
            QorSetMainWindow(frame->m_hWnd);
            PumpFor(100);
            SQorGuiHooks hooks = QorSetGuiHooks(SQorGuiHooks{nullptr, nullptr, nullptr});
            hooks.m_pMessageBox = RecordFatalBox;
            QorSetGuiHooks(hooks);
            SetTimer(nullptr, 0, 30, CloseTheDescription);
            QorReportFatalErrorMessage("Disk full\nwhile saving");
        },
        ::testing::ExitedWithCode(1),
        "\\[long description while saving\\]\n"
        "\\[box Fatal Error\\|The program will attempt to save your work and exit\\.\\]\n"
        "\\[Qor Error message\\]\n\\[close\\]\n$");
}

} // namespace
