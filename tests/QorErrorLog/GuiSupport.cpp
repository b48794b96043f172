// Reading the X server's pixels for the window tests (X11 kept out of the
// headers, whose names would clash with the tests').
#include "GuiSupport.h"

#include "XWindowTitles.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Opens its own connection for each call, copies the area of the root window with XGetImage, and
// keeps the low 24 bits of each pixel. Right and bottom are exclusive: left 10 and right 14 give 4
// columns, so a 4-by-3 area yields 12 values.
std::vector<uint32_t> ScreenPixels(const RECT& area)
{
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return pixels;
    int width = area.right - area.left, height = area.bottom - area.top;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image) {
        pixels.reserve(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFul));
        // The image and then the display are released on every path that opened them.
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

bool ServerShows(const std::string& title)
{
    return QorXWindowShown(title);
}

bool ServerFocusIn(const std::string& title)
{
    // Each call opens and closes its own display connection, so no X state is kept between calls.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window root = DefaultRootWindow(display), focus = 0;
    int revert = 0;
    // The focus may be 0 or PointerRoot, and then the loop below does not run and the answer is
    // false.
    XGetInputFocus(display, &focus, &revert);
    bool in = false;
    // Up from the focus window to the top-level window that holds it.
    while (focus != 0 && focus != PointerRoot && focus != root) {
        Window top = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &top, &parent, &children, &count))
            break;
        // XQueryTree allocates the list of children. Only the parent is needed here, so the list
        // is freed at once.
        if (children)
            XFree(children);
        // A window whose parent is the root is the top-level window. Only its title is compared.
        if (parent == root) {
            in = QorXWindowTitle(display, focus) == title;
            break;
        }
        focus = parent;
    }
    XCloseDisplay(display);
    return in;
}
