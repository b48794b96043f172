// Reads window titles through the X library: _NET_WM_NAME, else WM_NAME
// converted from its own encoding to UTF-8.
#include "XWindowTitles.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Each byte below 0x80 is copied as it is; any higher byte becomes two UTF-8 bytes, its top two
// bits after 0xC0 and its low six after 0x80: 0xE9 gives 0xC3 0xA9. This works because Latin-1's
// code points are the first 256 of Unicode.
std::string Latin1ToUtf8(const unsigned char* text, size_t length)
{
    std::string utf8;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The first of the NUL-separated strings a text property may hold.
std::string FirstString(std::string text)
{
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

bool NetTitle(Display* display, Window window, std::string& title)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units. A property of a type other than UTF8_STRING fails the
    // check below, so the caller falls back to WM_NAME.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 65536, False, utf8, &type,
                           &format, &count, &after, &data) != Success)
        return false;
    // Only an 8-bit UTF8_STRING value counts. Anything else, or no property at all, leaves title
    // untouched and returns false.
    const bool found = data != nullptr && type == utf8 && format == 8;
    if (found)
        title = FirstString(std::string(reinterpret_cast<const char*>(data), count));
    if (data)
        XFree(data);
    return found;
}

std::string WmTitle(Display* display, Window window)
{
    XTextProperty property{};
    // A window with no WM_NAME, or one with no value, gets an empty title.
    if (!XGetWMName(display, window, &property) || property.value == nullptr)
        return std::string();
    char* encodingName = XGetAtomName(display, property.encoding);
    const std::string encoding = encodingName ? encodingName : "";
    if (encodingName)
        XFree(encodingName);
    std::string title;
    // STRING is Latin-1 and is converted byte by byte. A UTF-8 property is copied as it is. nitems
    // counts bytes in both cases because the format is 8.
    if (property.format == 8 && encoding == "STRING") {
        title = Latin1ToUtf8(property.value, property.nitems);
    } else if (property.format == 8 && (encoding == "UTF8_STRING" || encoding == "UTF-8")) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    } else {
        // Compound text and the rest: the library converts them.
        char** list = nullptr;
        int count = 0;
        // A negative status is a failure. Zero or a count of characters that could not be
        // converted still gives a list, and only its first string is kept.
        if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
            if (count > 0 && list[0])
                title = list[0];
            XFreeStringList(list);
        }
    }
    XFree(property.value);
    return FirstString(title);
}

} // namespace

// _NET_WM_NAME wins whenever it holds UTF-8 text, so a window that sets both names is known by
// that one.
std::string QorXWindowTitle(_XDisplay* display, unsigned long window)
{
    std::string title;
    if (NetTitle(display, window, title))
        return title;
    return WmTitle(display, window);
}

unsigned long QorXClientOf(_XDisplay* display, unsigned long top)
{
    // The search is breadth first from top. pending grows with each window's children while at
    // walks through it, so the shallowest window that carries WM_STATE is returned, or top itself
    // when none does.
    const Atom state = XInternAtom(display, "WM_STATE", False);
    std::vector<Window> pending{top};
    for (size_t at = 0; at < pending.size(); ++at) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // A zero length only asks whether the property exists: type is None when it is absent.
        const bool managed = XGetWindowProperty(display, pending[at], state, 0, 0, False, AnyPropertyType, &type,
                                                &format, &count, &left, &data) == Success &&
                             type != None;
        if (data)
            XFree(data);
        if (managed)
            return pending[at];
        Window root = 0, parent = 0, *children = nullptr;
        unsigned inside = 0;
        if (XQueryTree(display, pending[at], &root, &parent, &children, &inside)) {
            pending.insert(pending.end(), children, children + inside);
            if (children)
                XFree(children);
        }
    }
    return top;
}

std::vector<unsigned long> QorXTopWindowsTitled(_XDisplay* display, const std::string& title, bool shownOnly)
{
    std::vector<unsigned long> found;
    // The root's children arrive in stacking order, bottom first, and the result keeps that order.
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        const Window client = QorXClientOf(display, children[i]);
        if (QorXWindowTitle(display, client) != title)
            continue;
        XWindowAttributes attributes;
        // The attributes are fetched only when shownOnly is set. Viewable means the window and all
        // its ancestors are mapped.
        if (shownOnly && (!XGetWindowAttributes(display, client, &attributes) || attributes.map_state != IsViewable))
            continue;
        found.push_back(client);
    }
    if (children)
        XFree(children);
    return found;
}

bool QorXWindowShown(const std::string& title)
{
    // The connection goes to the display named by DISPLAY. With no server, the answer is false.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool shown = !QorXTopWindowsTitled(display, title, true).empty();
    XCloseDisplay(display);
    return shown;
}

const char* QorXWindowsScript()
{
    // Adjacent literals join at compile time, so the macro must be a string literal.
    return QOR_TEST_SUPPORT_DIR "/x-windows.sh";
}
