// Proves the gui harness: a window on the virtual X server, cleared and read
// back, keys that give up on a window that never shows, and window titles
// read alike in every encoding and locale.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include "WindowKeys.h"
#include "XWindowTitles.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

TEST(VirtualDisplay, WindowClearsAndReadsBack)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: gui tests run under Xvfb";
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 40, 30, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != Expose);
    XClearWindow(display, window);
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, 40, 30, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 20, 15), WhitePixel(display, screen));
    XDestroyImage(image);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

// A window that never shows must not leave the program's loop waiting until
// the test's time limit: past the deadline the keys end its display
// connection, and the X library ends the program.
TEST(WindowKeysDeathTest, AWindowThatNeverShowsEndsTheDisplayConnection)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Display* display = XOpenDisplay(nullptr);
            if (!display)
                std::exit(2);
            // A window of this process, unmapped, as a toolkit keeps one.
            Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
            const long pid = getpid();
            XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
            XFlush(display);
            CWindowKeys keys("^Never shown$", "Return", "", "", 1);
            XEvent event;
            for (;;)
                XNextEvent(display, &event);
        },
        testing::ExitedWithCode(1), "it never showed: ending the test's display connection");
}

// Titles as programs write them in each locale: Latin-1 (STRING), UTF-8
// under its own type, in a UTF-8 locale's encoding (as the media library's
// message box writes WM_NAME there), compound text, and _NET_WM_NAME over an
// older WM_NAME. Both lookups read each one the same, whatever the locale of
// the test or of the script.
class WindowTitlesTest : public testing::Test {
protected:
    struct SCase {
        const char* m_szType; // WM_NAME's type
        std::string m_sBytes; // WM_NAME as written
        const char* m_szNetName; // _NET_WM_NAME, when set
        std::string m_sTitle; // the title read, in UTF-8
    };

    void SetUp() override
    {
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr) << "no X display: gui tests run under Xvfb";
    }
    void TearDown() override
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }

    Window Make(const SCase& c, bool mapped)
    {
        Window window = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, 20, 20, 0, 0, 0);
        XChangeProperty(m_pDisplay, window, XA_WM_NAME, XInternAtom(m_pDisplay, c.m_szType, False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(c.m_sBytes.data()),
                        static_cast<int>(c.m_sBytes.size()));
        if (c.m_szNetName)
            XChangeProperty(m_pDisplay, window, XInternAtom(m_pDisplay, "_NET_WM_NAME", False),
                            XInternAtom(m_pDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(c.m_szNetName),
                            static_cast<int>(std::strlen(c.m_szNetName)));
        if (mapped)
            XMapWindow(m_pDisplay, window);
        XSync(m_pDisplay, False);
        return window;
    }

    // The ids x-windows.sh prints, run in a locale.
    static std::vector<unsigned long> ScriptIds(const std::string& locale, const std::string& arguments)
    {
        std::vector<unsigned long> ids;
        const std::string command =
            "env LC_ALL=" + locale + " '" + QorXWindowsScript() + "' " + arguments + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return ids;
        unsigned long id = 0;
        while (std::fscanf(pipe, "%lu", &id) == 1)
            ids.push_back(id);
        pclose(pipe);
        return ids;
    }

    Display* m_pDisplay = nullptr;
};

TEST_F(WindowTitlesTest, EveryEncodingReadsTheSameInEveryLocale)
{
    const std::vector<SCase> cases = {
        {"STRING", "Latin \xDCn\xEF", nullptr, "Latin \xC3\x9Cn\xC3\xAF"},
        {"UTF8_STRING", "Utf8 \xC3\x9Cn\xC3\xAF", nullptr, "Utf8 \xC3\x9Cn\xC3\xAF"},
        {"UTF-8", "FDK Load Error Error", nullptr, "FDK Load Error Error"},
        {"UTF-8", "Locale \xC3\x9Cn\xC3\xAF", nullptr, "Locale \xC3\x9Cn\xC3\xAF"},
        {"COMPOUND_TEXT", "Compound \xDCn\xEF", nullptr, "Compound \xC3\x9Cn\xC3\xAF"},
        {"UTF-8", "Old name", "Net \xC3\x9Cn\xC3\xAF \"q\": (x)", "Net \xC3\x9Cn\xC3\xAF \"q\": (x)"},
    };
    std::vector<Window> windows;
    for (const SCase& c : cases)
        windows.push_back(Make(c, true));
    for (const char* locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(QorXWindowTitle(m_pDisplay, windows[i]), cases[i].m_sTitle) << cases[i].m_szType << " in " << locale;
            EXPECT_EQ(QorXTopWindowsTitled(m_pDisplay, cases[i].m_sTitle, true), std::vector<unsigned long>{windows[i]})
                << cases[i].m_sTitle << " in " << locale;
        }
    }
    std::setlocale(LC_ALL, "C");
    for (const char* locale : {"C", "C.UTF-8", "de_DE.UTF-8"})
        for (size_t i = 0; i < cases.size(); ++i) {
            // The title as a pattern: its brackets and parentheses escaped.
            std::string pattern;
            for (char c : cases[i].m_sTitle)
                pattern += std::strchr("()[].\\", c) ? std::string("\\") + c : std::string(1, c);
            EXPECT_EQ(ScriptIds(locale, "--shown '^" + pattern + "$'"), std::vector<unsigned long>{windows[i]})
                << cases[i].m_sTitle << " by the script in " << locale;
        }
    for (Window window : windows)
        XDestroyWindow(m_pDisplay, window);
}

// A window not mapped is found by title, but not as shown.
TEST_F(WindowTitlesTest, OnlyShownWindowsCountAsShown)
{
    const SCase hidden{"UTF-8", "Hidden window", nullptr, "Hidden window"};
    const Window window = Make(hidden, false);
    EXPECT_EQ(QorXTopWindowsTitled(m_pDisplay, hidden.m_sTitle, false), std::vector<unsigned long>{window});
    EXPECT_TRUE(QorXTopWindowsTitled(m_pDisplay, hidden.m_sTitle, true).empty());
    EXPECT_FALSE(QorXWindowShown(hidden.m_sTitle));
    EXPECT_EQ(ScriptIds("C.UTF-8", "'^Hidden window$'"), std::vector<unsigned long>{window});
    EXPECT_TRUE(ScriptIds("C.UTF-8", "--shown '^Hidden window$'").empty());
    XMapWindow(m_pDisplay, window);
    XSync(m_pDisplay, False);
    EXPECT_TRUE(QorXWindowShown(hidden.m_sTitle));
    XDestroyWindow(m_pDisplay, window);
}
