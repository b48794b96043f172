// The console window under the virtual X server: started without "-D" it
// stays down, Start opens one window that shows what the standard streams
// write, a second Start does nothing, Toggle closes it and the streams are
// back; and the status-bar text in the main window's status bar.
#include "ConsoleWnd.h"
#include "MfcTestSupport.h"
#include "QorConsoleWindow.h"
#include "StatusBarText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Console, StartShowsTheStreamsAndToggleCloses)
{
    struct stat before[3];
    for (int fd = 0; fd < 3; ++fd)
        ASSERT_EQ(::fstat(fd, &before[fd]), 0);
    // The test program runs without "-D": the constructor opens nothing.
    CConsoleWnd console;
    ASSERT_FALSE(console.IsUp());
    EXPECT_EQ(console.InitConsoleWindow(), 0);

    console.Start();
    ASSERT_TRUE(console.IsUp()) << "gui tests run under Xvfb";
    HWND window = FindWindowA(nullptr, CConsoleWnd::Title());
    ASSERT_NE(window, nullptr);
    std::printf("to the console\n");
    std::fflush(stdout);
    std::fprintf(stderr, "errors too\n");
    bool shown = PumpUntil([] {
        std::string text = QorConsoleText();
        return text.find("to the console\r\n") != std::string::npos && text.find("errors too") != std::string::npos;
    });
    console.Start();
    EXPECT_EQ(FindWindowA(nullptr, CConsoleWnd::Title()), window) << "a second Start makes no second console";
    console.Toggle();
    EXPECT_TRUE(shown) << "the console showed the standard streams";
    EXPECT_FALSE(console.IsUp());
    EXPECT_FALSE(QorConsoleIsOpen());
    EXPECT_FALSE(IsWindow(window));
    // The streams are the test's own again.
    for (int fd = 0; fd < 3; ++fd) {
        struct stat after;
        ASSERT_EQ(::fstat(fd, &after), 0);
        EXPECT_EQ(after.st_ino, before[fd].st_ino) << fd;
        EXPECT_EQ(after.st_dev, before[fd].st_dev) << fd;
    }
    console.Toggle();
    EXPECT_TRUE(console.IsUp());
    console.Kill();
    EXPECT_FALSE(console.IsUp());
}

TEST(Console, InputLinesReachStandardInput)
{
    CConsoleWnd console;
    console.Start();
    ASSERT_TRUE(console.IsUp());
    HWND window = FindWindowA(nullptr, CConsoleWnd::Title());
    HWND input = GetDlgItem(window, 2);
    ASSERT_NE(input, nullptr);
    SetWindowTextA(input, "typed line");
    PostMessageA(input, WM_KEYDOWN, VK_RETURN, 1);
    // The read blocks until the window has handled Enter: wait for the line
    // in the pipe first, or a slow window would hang the test.
    bool arrived = PumpUntil([] {
        pollfd in{0, POLLIN, 0};
        return ::poll(&in, 1, 0) > 0;
    });
    char line[64] = "";
    bool got = arrived && std::fgets(line, sizeof(line), stdin) != nullptr;
    console.Kill();
    EXPECT_TRUE(arrived) << "waited " << QorTestWaitSeconds() << " s for the line on standard input";
    EXPECT_TRUE(got);
    EXPECT_STREQ(line, "typed line\n");
    std::clearerr(stdin);
}

// A stand-in status bar that remembers the texts it was given.
class CFakeStatusBar : public CWnd {
public:
    std::string m_sText;
    int m_nPane = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SB_SETTEXTA) {
            m_nPane = static_cast<int>(wParam & 0xFF);
            m_sText = reinterpret_cast<const char*>(lParam);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(StatusBarText, GoesIntoPaneZeroOfTheMainWindowsStatusBar)
{
    StatusBar("no main window: %d", 1); // nothing happens
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr));
    QorSetMainWindow(main.m_hWnd);
    StatusBar("no status bar yet"); // nothing happens either
    CWnd panel;
    ASSERT_TRUE(panel.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180), &main, 5));
    CFakeStatusBar bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &panel, 0xE801));
    std::string word(400, 'w');
    StatusBar("%d trees %s", 12, word.c_str());
    EXPECT_EQ(bar.m_nPane, 0);
    EXPECT_EQ(bar.m_sText.substr(0, 9), "12 trees ");
    EXPECT_EQ(bar.m_sText.size(), 255u);
    QorSetMainWindow(nullptr);
    bar.DestroyWindow();
    panel.DestroyWindow();
    main.DestroyWindow();
}

} // namespace
