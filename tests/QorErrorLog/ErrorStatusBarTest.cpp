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
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <thread>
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
        PumpFor(80);
    }
    void TearDown() override
    {
        if (CErrorLogDialog* log = CErrorManager::GetManager().GetLogDialog())
            log->ShowWindow(SW_HIDE);
        QorSetMainWindow(nullptr);
        if (m_pFrame != nullptr)
            ::DestroyWindow(m_pFrame->m_hWnd);
        PumpFor(20);
    }
    void Repaint()
    {
        m_Bar.UpdateWindow();
        PumpFor(80);
    }
    bool LogShown()
    {
        CErrorLogDialog* log = CErrorManager::GetManager().GetLogDialog();
        return log != nullptr && log->IsWindowVisible();
    }

    CHostFrame* m_pFrame = nullptr;
    CQorErrorStatusBar m_Bar;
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
        EXPECT_GT(IconPixels(m_Bar, c.m_nColor), 10u) << std::hex << c.m_nColor;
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
    EXPECT_GT(IconPixels(m_Bar, 0x2050C8u), 10u) << "the note is the newest left";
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
    auto click = [&](int pane) {
        CRect rect = PaneRect(m_Bar, pane);
        ClickAt(m_Bar.m_hWnd, rect.left + 3, rect.CenterPoint().y);
        PumpFor(150);
    };
    for (int pane : {0, 1, 2}) {
        click(pane);
        EXPECT_FALSE(LogShown()) << "empty store, pane " << pane;
    }
    QorReportNoteMessage(false, "something");
    Repaint();
    click(0);
    EXPECT_FALSE(LogShown()) << "pane 0 belongs to the host";
    for (int pane : {1, 2}) {
        click(pane);
        EXPECT_TRUE(LogShown()) << "pane " << pane;
        CErrorManager::GetManager().GetLogDialog()->ShowWindow(SW_HIDE);
        PumpFor(30);
    }
}

TEST_F(ErrorStatusBarTest, ARightClickShowsTheNewestMessagesLongDescription)
{
    CRect pane = PaneRect(m_Bar, 0);
    ClickAt(m_Bar.m_hWnd, pane.left + 5, pane.CenterPoint().y, 3);
    PumpFor(150);
    EXPECT_EQ(FindWindowA(nullptr, "Note"), nullptr) << "nothing with an empty store";
    QorReportErrorMessage(false, "older");
    QorReportNoteMessage(false, "Newest\ndetails here");
    Repaint();
    // Past the double-click time, so the next press is a press of its own.
    PumpFor(600);
    ClickAt(m_Bar.m_hWnd, pane.left + 5, pane.CenterPoint().y, 3);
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
// the order in which they came.
class CBoxAnswerer {
public:
    explicit CBoxAnswerer(std::vector<std::string> captions) : m_Captions(std::move(captions))
    {
        m_Thread = std::thread([this] { Run(); });
    }
    ~CBoxAnswerer() { Finish(); }
    // Once the child is gone its last box is too: give the answerer a moment
    // to see that, then stop it.
    std::vector<std::string> Finish()
    {
        if (m_Thread.joinable()) {
            for (int i = 0; i < 50 && m_Answered.size() < m_Captions.size(); ++i)
                usleep(100 * 1000);
            m_bStop = true;
            m_Thread.join();
        }
        return m_Answered;
    }

private:
    static bool Shown(const std::string& search)
    {
        return std::system((search + " >/dev/null 2>&1").c_str()) == 0;
    }

    // A box counts as answered once its window is gone after the key.
    void Run()
    {
        size_t next = 0;
        int waited = 0;
        while (!m_bStop && next < m_Captions.size()) {
            std::string search = "xdotool search --onlyvisible --name '^" + m_Captions[next] + "$'";
            if (!Shown(search)) {
                // Never shown: the child goes on without it (and the check fails).
                if (++waited > 10 * QorTestWaitSeconds())
                    ++next;
                usleep(100 * 1000);
                continue;
            }
            waited = 0;
            // The long description has no button: Escape; boxes: their default button.
            std::string key = m_Captions[next] == "Error" ? "Escape" : "Return";
            // Bounded: a box that goes while it is focused must not stall the answerer.
            std::system(("timeout 5 " + search + " windowfocus --sync %@ key " + key + " >/dev/null 2>&1").c_str());
            bool gone = false;
            for (int i = 0; i < 30 && !gone; ++i) {
                usleep(100 * 1000);
                gone = !Shown(search);
            }
            if (gone) {
                m_Answered.push_back(m_Captions[next]);
                ++next;
            } else if (++m_nWaited > 5) {
                // It will not go: end the box's program, so the child goes on.
                std::system((search + " windowkill %@ >/dev/null 2>&1").c_str());
                ++next;
            }
        }
    }
    std::vector<std::string> m_Captions;
    std::vector<std::string> m_Answered;
    int m_nWaited = 0;
    std::atomic<bool> m_bStop{false};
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
    EXPECT_EQ(answerer.Finish(), std::vector<std::string>{"Severe Error"});
}

TEST_F(ErrorStatusBarFaultTest, ASecondFaultInTheCloseHandlingShowsFatalError)
{
    CBoxAnswerer answerer({"Severe Error", "Fatal Error"});
    EXPECT_EXIT(HostThenFault(CloseFaults), ::testing::ExitedWithCode(1), "\\[Qor Error message\\]\n\\[close\\]\n$");
    EXPECT_EQ(answerer.Finish(), (std::vector<std::string>{"Severe Error", "Fatal Error"}));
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
