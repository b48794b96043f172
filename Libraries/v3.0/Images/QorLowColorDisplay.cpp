// The display depth probe, run while the library's static data is set up.
#include "QorLowColorDisplay.h"

#include <X11/Xlib.h>
#include <cstdlib>

bool QorProbeLowColorDisplay()
{
    // No display (headless runs) counts as a full-colour desktop.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int depth = DefaultDepth(display, DefaultScreen(display));
    XCloseDisplay(display);
    return depth <= 16;
}

bool QorLowColorDisplay = QorProbeLowColorDisplay();
