// Proves the gui harness: a window on the virtual X server, cleared and read
// back, and keys that give up on a window that never shows.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include "WindowKeys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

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
