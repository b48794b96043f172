// Windows of a test as the X server shows them, asked on a connection of
// its own, for input that reaches a window only once the server does: clicks
// once it is mapped on top at the point and shows the control's picture,
// keys once it holds the keyboard focus.
// The toolkit's own view runs ahead of the server's, and an earlier window
// of the same title may still be shown while its end is on its way.
#ifndef QOR_MFC_SERVER_WINDOW_H
#define QOR_MFC_SERVER_WINDOW_H

#include "MfcTestSupport.h"
#include "XWindowTitles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Errors on a test's own connection answer for a window that went meanwhile,
// and are ignored. X has one error handler for the whole process, and a
// watcher thread that swapped it while the toolkit trapped an error would
// make the toolkit warn, so no trap sets one. The toolkit's handler, set when
// it starts, ignores errors on connections it did not open; before it starts
// every connection is a test's, so the handler set before main ignores all.
// A trap syncs, so the errors of its requests have come before it ends.
class CServerErrorTrap {
public:
    explicit CServerErrorTrap(Display* display) : m_pDisplay(display) {}
    ~CServerErrorTrap() { XSync(m_pDisplay, 0); }
    CServerErrorTrap(const CServerErrorTrap&) = delete;
    CServerErrorTrap& operator=(const CServerErrorTrap&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }
    Display* m_pDisplay;
    static inline const bool s_bSet = (XSetErrorHandler(&Ignore), true);
};

// Where a window lies on the screen, its border (a manager's frame may have
// one) included, and whether it is shown.
inline bool ServerPlace(Display* display, Window window, RECT& place)
{
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    const int border = attributes.border_width;
    place = RECT{x - border, y - border, x + attributes.width + border, y + attributes.height + border};
    return attributes.map_state == IsViewable;
}

// The window's parent in the server's tree; 0 for the root or a window gone.
inline Window ServerParent(Display* display, Window window, Window* root = nullptr)
{
    Window top = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &top, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    if (root)
        *root = top;
    return parent;
}

// Whether the window is the top one or lies inside it.
inline bool ServerWindowWithin(Display* display, Window window, Window top)
{
    for (Window at = window; at; at = ServerParent(display, at))
        if (at == top)
            return true;
    return false;
}

// The root's child holding a top-level window now: the manager's frame, or
// the window itself without a manager.
inline Window ServerFrameOf(Display* display, Window window)
{
    for (;;) {
        Window root = 0;
        const Window parent = ServerParent(display, window, &root);
        if (!parent || parent == root)
            return window;
        window = parent;
    }
}

// A new window of a title, as the server shows it.
class CServerWindow {
public:
    // Windows of the title that exist now are earlier ones and are left
    // alone: made before the window it waits for.
    explicit CServerWindow(std::string title) : m_sTitle(std::move(title)), m_pDisplay(XOpenDisplay(nullptr))
    {
        if (m_pDisplay) {
            CServerErrorTrap trap(m_pDisplay);
            m_Earlier = Named();
        }
    }
    ~CServerWindow()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CServerWindow(const CServerWindow&) = delete;
    CServerWindow& operator=(const CServerWindow&) = delete;

    // Runs messages until the server shows a new window of the title: mapped,
    // holding the keyboard focus when asked, over the screen point when one
    // is given. False past the common deadline.
    bool WaitShown(bool focused = false, const POINT* over = nullptr)
    {
        return PumpUntil([&] { return Shown(focused, over); });
    }
    // Runs messages until the server shows no new window of the title.
    bool WaitGone()
    {
        return PumpUntil([&] { return m_pDisplay && !Shown(false, nullptr); });
    }
    // What the last look saw, for a failure message.
    const std::string& Seen() const { return m_sSeen; }

private:
    static std::string Id(Window window)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(window));
        return text;
    }

    // The top-level windows of the title, shown or not.
    std::vector<Window> Named() { return QorXTopWindowsTitled(m_pDisplay, m_sTitle, false); }

    bool Shown(bool focused, const POINT* over)
    {
        if (!m_pDisplay) {
            m_sSeen = "no connection to the X server";
            return false;
        }
        CServerErrorTrap trap(m_pDisplay);
        Window shown = 0;
        RECT place{0, 0, 0, 0};
        for (Window window : Named())
            if (std::find(m_Earlier.begin(), m_Earlier.end(), window) == m_Earlier.end() &&
                ServerPlace(m_pDisplay, window, place)) {
                shown = window;
                break;
            }
        if (!shown) {
            m_sSeen = "no new window named '" + m_sTitle + "' is mapped";
            return false;
        }
        m_sSeen = "window " + Id(shown) + " named '" + m_sTitle + "' is mapped at (" + std::to_string(place.left) +
                  ", " + std::to_string(place.top) + ") " + std::to_string(place.right - place.left) + " x " +
                  std::to_string(place.bottom - place.top);
        if (over && !PtInRect(&place, *over)) {
            m_sSeen += ", not over (" + std::to_string(over->x) + ", " + std::to_string(over->y) + ")";
            return false;
        }
        if (focused) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_pDisplay, &focus, &revert);
            // The toolkit may hand the focus to a window of its own inside
            // (it does when a manager offers it).
            if (!ServerWindowWithin(m_pDisplay, focus, shown)) {
                m_sSeen += ", the keyboard focus is on " + Id(focus);
                return false;
            }
        }
        return true;
    }

    std::string m_sTitle;
    Display* m_pDisplay;
    std::vector<Window> m_Earlier;
    std::string m_sSeen = "nothing looked at yet";
};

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
    {
        CServerErrorTrap trap(display);
        Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, root, &root, &parent, &children, &count)) {
            // Children come bottom first: the last one under the point is on
            // top (a manager's frame, title bar and all, with the window in it).
            for (unsigned i = 0; i < count; ++i) {
                RECT place{0, 0, 0, 0};
                if (!ServerPlace(display, children[i], place) || !PtInRect(&place, screen))
                    continue;
                const Window client = QorXClientOf(display, children[i]);
                found.m_sName = QorXWindowTitle(display, client);
                ServerPlace(display, client, found.m_Rect);
            }
            if (children)
                XFree(children);
        }
    }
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

// A block of a device context's picture, rows top first, 0xRRGGBB; empty
// when it cannot be read.
inline std::vector<uint32_t> CopyPicture(HDC source, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY)) {
            const auto* first = static_cast<const uint32_t*>(bits);
            pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
            for (uint32_t& pixel : pixels)
                pixel &= 0xFFFFFFu;
        }
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    return pixels;
}

// How far the screen shows the picture of a window the layer draws itself
// (its device context reads it back) and of its shown children, each over
// its own part of the client area. Only pixels where the window's picture
// differs from its parent's count: the screen shows the parent's there until
// the window is in place, and a window not painted yet has none.
inline void ComparePicture(Display* display, HWND window, int& differing, int& compared, std::string& first)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    if (width <= 0 || height <= 0)
        return;
    auto fail = [&](const std::string& why) {
        ++differing;
        if (first.empty())
            first = why;
    };
    if (origin.x < 0 || origin.y < 0 || origin.x + width > DisplayWidth(display, DefaultScreen(display)) ||
        origin.y + height > DisplayHeight(display, DefaultScreen(display)))
        return fail("a client area runs off the screen");
    HDC dc = GetDC(window);
    const std::vector<uint32_t> own = CopyPicture(dc, 0, 0, width, height);
    ReleaseDC(window, dc);
    std::vector<uint32_t> under;
    HWND parent = GetParent(window);
    if (parent) {
        POINT corner{0, 0};
        MapWindowPoints(window, parent, &corner, 1);
        HDC parentDC = GetDC(parent);
        under = CopyPicture(parentDC, corner.x, corner.y, width, height);
        ReleaseDC(parent, parentDC);
    }
    if (own.empty() || (parent && under.empty()))
        return fail("a window's picture could not be read");
    XImage* image = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return fail("the screen could not be read");
    // The shown children's parts hold their own pictures, compared below.
    std::vector<RECT> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) {
            RECT part;
            GetWindowRect(child, &part);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&part), 2);
            children.push_back(part);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (parent && under[at] == own[at])
                continue;
            const POINT point{x, y};
            if (std::any_of(children.begin(), children.end(), [&](const RECT& part) { return PtInRect(&part, point); }))
                continue;
            const unsigned long shown = XGetPixel(image, x, y) & 0xFFFFFFul;
            ++compared;
            if (shown != own[at] && differing++ == 0) {
                char text[160];
                std::snprintf(text, sizeof(text), "at (%d, %d) of window %p the screen shows %06lx, the window %06lx",
                              x, y, static_cast<void*>(window), shown, static_cast<unsigned long>(own[at]));
                first = text;
            }
        }
    XDestroyImage(image);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            ComparePicture(display, child, differing, compared, first);
}

// Runs messages until the screen shows the picture of a window the layer
// draws itself, and of its children. The toolkit places a window made while
// its frame is shown only when it next lays the frame out, which can come
// after input already queued: a click before then reaches the parent.
inline bool WaitPictureOnScreen(HWND window, std::string* seen = nullptr)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (seen)
            *seen = "no connection to the X server";
        return false;
    }
    std::string last = "nothing looked at yet";
    const bool shown = PumpUntil([&] {
        int differing = 0, compared = 0;
        std::string first;
        ComparePicture(display, window, differing, compared, first);
        last = std::to_string(differing) + " of " + std::to_string(compared) +
               " pixels that tell the window from its parent differ" + (first.empty() ? std::string() : "; " + first);
        return differing == 0 && compared > 0;
    });
    XCloseDisplay(display);
    if (seen)
        *seen = last;
    return shown;
}

#endif
