// The display-mode changer on the X server's modes (Xvfb with RandR): the
// list carries the server's bits per pixel, a switch shows on the screen,
// and destroying the changer puts the first mode back.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include "QorResolutionChanger.h"
#include "QorSystemMetrics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace {

TEST(ResolutionChangerRandR, SwitchesAndRestores)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "gui tests run under Xvfb";
    Window root = DefaultRootWindow(display);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(display, root);
    ASSERT_NE(res, nullptr);
    XRRModeInfo info = {};
    info.width = 800;
    info.height = 600;
    info.dotClock = 40000000;
    info.hTotal = 1056;
    info.vTotal = 628;
    char name[] = "changer800x600";
    info.name = name;
    info.nameLength = sizeof(name) - 1;
    RRMode mode = XRRCreateMode(display, root, &info);
    XRRAddOutputMode(display, res->outputs[0], mode);
    XSync(display, False);
    XRRFreeScreenResources(res);

    int bits = DefaultDepth(display, DefaultScreen(display)) == 24 ? 32 : 16;
    {
        CQorResolutionChanger changer;
        bool listed = false;
        for (int i = 0; i < changer.GetNumResolutions(); ++i)
            listed = listed || changer.GetResolution(i) == std::to_string(800) + "x600x" + std::to_string(bits) +
                                                                "-bit color (60 hertz)";
        EXPECT_TRUE(listed);
        EXPECT_EQ(changer.ChangeResolution(800, 600, bits, 60), 1);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
        // No such depth on this server: the fallback fails with the display unchanged.
        EXPECT_EQ(changer.ChangeResolution(800, 600, 8, 60), 0);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    XCloseDisplay(display);
}

} // namespace
