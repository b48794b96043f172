// What the X server shows, asked on a connection of its own: real input from
// xdotool goes where the server has mapped windows, which is where the window
// layer put them only once the toolkit's requests have reached the server.
#ifndef QOR_MFC_OPENGL_SERVER_WINDOWS_H
#define QOR_MFC_OPENGL_SERVER_WINDOWS_H

#include "../QorMfc/MfcTestSupport.h"

#include <string>

struct SServerTop {
    std::string m_sName;
    RECT m_Rect{0, 0, 0, 0};
};

// The topmost viewable top-level window at a screen point: its name and
// where it lies (both empty when none is there).
inline SServerTop ServerTopAt(POINT screen)
{
    SServerTop found;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return found;
    // A window the toolkit destroys between the calls is skipped, not an
    // error that ends the program.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        // Children come bottom first: the last one under the point is on top.
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
                screen.x < attributes.x || screen.y < attributes.y ||
                screen.x >= attributes.x + attributes.width || screen.y >= attributes.y + attributes.height)
                continue;
            char* name = nullptr;
            found.m_sName = XFetchName(display, children[i], &name) && name ? name : "";
            if (name)
                XFree(name);
            found.m_Rect = RECT{attributes.x, attributes.y, attributes.x + attributes.width,
                                attributes.y + attributes.height};
        }
        if (children)
            XFree(children);
    }
    XSync(display, 0);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

// The server shows the top-level window of a window on top at a client
// point of it, by name and where the layer put it (an earlier window of the
// name elsewhere is not it), so a click or a key sent there reaches it.
inline bool ServerShowsAt(HWND window, int x, int y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    HWND top = window;
    while ((::GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top))
        top = ::GetParent(top);
    char title[256] = {};
    ::GetWindowTextA(top, title, sizeof(title));
    RECT place{};
    ::GetWindowRect(top, &place);
    const SServerTop shown = ServerTopAt(point);
    return shown.m_sName == title && ::EqualRect(&shown.m_Rect, &place);
}

#endif
