// The X screen's pixel size and dimensions, asked on a connection of our own
// opened on first use (none when no server can be reached).
#include "QorGdiScreen.h"

#include <X11/Xlib.h>

#include <mutex>

namespace {

std::mutex g_Mutex;

// Kept for the process; null when no server answered.
Display* Connection()
{
    static Display* s_Display = XOpenDisplay(nullptr);
    return s_Display;
}

} // namespace

int QorScreenBitsPerPixel()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    Display* display = Connection();
    if (!display)
        return 0;
    int depth = DefaultDepth(display, DefaultScreen(display));
    int count = 0;
    int bits = depth;
    if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == depth)
                bits = formats[i].bits_per_pixel;
        XFree(formats);
    }
    return bits;
}

SIZE QorScreenSize()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    Display* display = Connection();
    if (!display)
        return SIZE{0, 0};
    // The root window follows size changes; the screen record may not.
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth))
        return SIZE{0, 0};
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}
