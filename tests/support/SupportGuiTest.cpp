// Proves the gui harness: a window on the virtual X server, cleared and read back.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
