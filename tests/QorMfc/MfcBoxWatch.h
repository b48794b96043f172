// A message box of the test's own process as the user meets it: its title,
// owner and place as the X server has them, its text and where its buttons
// lie as the toolkit drew them. A watcher on the toolkit's loop (which the
// box's modal loop runs) looks at the box until it shows as the caller
// expects or the common deadline passes, then closes it.
#ifndef QOR_MFC_BOX_WATCH_H
#define QOR_MFC_BOX_WATCH_H

#include "MfcServerWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

struct SBoxShown {
    bool m_bShown = false;      // a box was mapped
    bool m_bViewable = false;   // and the server shows it
    bool m_bSettled = false;    // as expected in two looks in a row, in time
    std::string m_sTitle;       // as the server has it
    std::string m_sText;        // its message
    unsigned long m_uOwner = 0; // WM_TRANSIENT_FOR; 0 for none
    bool m_bSkipsTaskBar = false; // _NET_WM_STATE_SKIP_TASKBAR in its state
    RECT m_Place{0, 0, 0, 0};   // the box's picture on the screen
    std::vector<RECT> m_Buttons; // each button in the box's picture, left first
    int Width() const { return m_Place.right - m_Place.left; }
    int Height() const { return m_Place.bottom - m_Place.top; }
    // What the watcher saw, for messages.
    std::string Describe() const
    {
        if (!m_bShown)
            return "no box was shown";
        std::string text = "box '" + m_sTitle + "' owned by " + std::to_string(m_uOwner) + " at (" +
                           std::to_string(m_Place.left) + ", " + std::to_string(m_Place.top) + ") " +
                           std::to_string(Width()) + " x " + std::to_string(Height()) + ", buttons";
        for (const RECT& button : m_Buttons)
            text += " (" + std::to_string(button.left) + ", " + std::to_string(button.top) + ")-(" +
                    std::to_string(button.right) + ", " + std::to_string(button.bottom) + ")";
        return text + ", text '" + m_sText + "'";
    }
};

class CBoxWatch {
public:
    // Runs open, which shows one message box; returns what was seen of it.
    static SBoxShown Watch(const std::function<void()>& open, const std::function<bool(const SBoxShown&)>& expected)
    {
        CBoxWatch watch(expected);
        const guint source = g_timeout_add(50, &CBoxWatch::Look, &watch);
        open();
        g_source_remove(source);
        return watch.m_Seen;
    }

private:
    explicit CBoxWatch(const std::function<bool(const SBoxShown&)>& expected)
        : m_Expected(expected), m_pDisplay(XOpenDisplay(nullptr)),
          m_End(std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds()))
    {
    }
    ~CBoxWatch()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CBoxWatch(const CBoxWatch&) = delete;
    CBoxWatch& operator=(const CBoxWatch&) = delete;

    static GtkWidget* ShownBox()
    {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* at = windows; at; at = at->next)
            if (GTK_IS_MESSAGE_DIALOG(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)))
                found = GTK_WIDGET(at->data);
        g_list_free(windows);
        return found;
    }

    // The window's own picture: its X window without the shadow a toolkit
    // drawing its own frame may keep around it.
    RECT Picture(Window window)
    {
        RECT place{0, 0, 0, 0};
        ServerPlace(m_pDisplay, window, place);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_pDisplay, window, XInternAtom(m_pDisplay, "_GTK_FRAME_EXTENTS", 0), 0, 4, 0,
                               XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
            data && format == 32 && count == 4) {
            const auto* extents = reinterpret_cast<const long*>(data);
            place.left += static_cast<int>(extents[0]);
            place.right -= static_cast<int>(extents[1]);
            place.top += static_cast<int>(extents[2]);
            place.bottom -= static_cast<int>(extents[3]);
        }
        if (data)
            XFree(data);
        return place;
    }

    void Record(GtkWidget* box)
    {
        SBoxShown seen;
        seen.m_bShown = true;
        const Window window = gdk_x11_window_get_xid(gtk_widget_get_window(box));
        CServerErrorTrap trap(m_pDisplay);
        seen.m_sTitle = QorXWindowTitle(m_pDisplay, window);
        Window owner = 0;
        if (XGetTransientForHint(m_pDisplay, window, &owner))
            seen.m_uOwner = owner;
        seen.m_Place = Picture(window);
        seen.m_bSkipsTaskBar = HasState(window, "_NET_WM_STATE_SKIP_TASKBAR");
        gchar* text = nullptr;
        g_object_get(box, "text", &text, nullptr);
        seen.m_sText = text ? text : "";
        g_free(text);
        // The buttons relative to the picture: the toolkit's coordinates
        // start at the X window, shadow and all.
        RECT windowPlace{0, 0, 0, 0};
        seen.m_bViewable = ServerPlace(m_pDisplay, window, windowPlace);
        const int dx = seen.m_Place.left - windowPlace.left, dy = seen.m_Place.top - windowPlace.top;
        GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(box));
        std::vector<GtkWidget*> buttons;
        CollectButtons(area, buttons);
        for (GtkWidget* button : buttons) {
            int x = 0, y = 0;
            if (!gtk_widget_translate_coordinates(button, box, 0, 0, &x, &y))
                continue;
            // The toolkit's window coordinates count from the window's
            // origin, its own frame's margin included.
            GtkAllocation own{};
            gtk_widget_get_allocation(box, &own);
            x += own.x - dx;
            y += own.y - dy;
            seen.m_Buttons.push_back(RECT{x, y, x + gtk_widget_get_allocated_width(button),
                                          y + gtk_widget_get_allocated_height(button)});
        }
        std::sort(seen.m_Buttons.begin(), seen.m_Buttons.end(),
                  [](const RECT& a, const RECT& b) { return a.left < b.left; });
        m_Seen = seen;
    }

    bool HasState(Window window, const char* state)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(m_pDisplay, window, XInternAtom(m_pDisplay, "_NET_WM_STATE", 0), 0, 64, 0, XA_ATOM,
                               &type, &format, &count, &left, &data) == Success &&
            data && format == 32) {
            const Atom wanted = XInternAtom(m_pDisplay, state, 0);
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            found = std::find(atoms, atoms + count, wanted) != atoms + count;
        }
        if (data)
            XFree(data);
        return found;
    }

    static void CollectButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons)
    {
        if (GTK_IS_BUTTON(widget) && gtk_widget_get_mapped(widget)) {
            buttons.push_back(widget);
            return;
        }
        if (!GTK_IS_CONTAINER(widget))
            return;
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at; at = at->next)
            CollectButtons(GTK_WIDGET(at->data), buttons);
        g_list_free(children);
    }

    static gboolean Look(gpointer data)
    {
        auto* watch = static_cast<CBoxWatch*>(data);
        GtkWidget* box = ShownBox();
        if (!box || !watch->m_pDisplay)
            return G_SOURCE_CONTINUE;
        const SBoxShown before = watch->m_Seen;
        watch->Record(box);
        // As expected in two looks in a row, in the same place: a manager
        // may still move a box it has just framed.
        const bool expected = watch->m_Seen.m_bViewable && watch->m_Expected(watch->m_Seen);
        watch->m_Seen.m_bSettled =
            expected && watch->m_bExpectedBefore && EqualRect(&before.m_Place, &watch->m_Seen.m_Place);
        watch->m_bExpectedBefore = expected;
        if (watch->m_Seen.m_bSettled || std::chrono::steady_clock::now() > watch->m_End)
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
        return G_SOURCE_CONTINUE;
    }

    std::function<bool(const SBoxShown&)> m_Expected;
    Display* m_pDisplay;
    std::chrono::steady_clock::time_point m_End;
    SBoxShown m_Seen;
    bool m_bExpectedBefore = false;
};

// The program's name, the title of the boxes no application names.
inline std::string BoxProgramName()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string name(path, length > 0 ? static_cast<size_t>(length) : 0u);
    return name.substr(name.find_last_of('/') + 1);
}

// The X window of a shown top-level window of that title; 0 when none is
// shown in time.
inline unsigned long ServerWindowTitled(const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    unsigned long found = 0;
    PumpUntil([&] {
        CServerErrorTrap trap(display);
        const std::vector<unsigned long> shown = QorXTopWindowsTitled(display, title, true);
        found = shown.empty() ? 0 : shown.front();
        return found != 0;
    });
    XCloseDisplay(display);
    return found;
}

// The box's picture centred on a screen rectangle, within 3 pixels: the
// toolkit can settle a box's size a little after placing it.
inline bool BoxCentredOn(const SBoxShown& seen, const RECT& on)
{
    auto near = [](int a, int b) { return a - b <= 6 && b - a <= 6; };
    return near(seen.m_Place.left + seen.m_Place.right, on.left + on.right) &&
           near(seen.m_Place.top + seen.m_Place.bottom, on.top + on.bottom);
}

// Why the box's buttons are not a row of buttons of their own size clear of
// the box's edges (empty when they are).
inline std::string ButtonsOutOfPlace(const SBoxShown& seen, size_t count)
{
    const int clear = 4;
    if (seen.m_Buttons.size() != count)
        return std::to_string(seen.m_Buttons.size()) + " buttons, not " + std::to_string(count);
    for (size_t i = 0; i < count; ++i) {
        const RECT& button = seen.m_Buttons[i];
        if (button.left < clear || button.right > seen.Width() - clear)
            return "button " + std::to_string(i) + " touches the box's side";
        if (button.bottom > seen.Height() - clear)
            return "button " + std::to_string(i) + " touches the box's bottom edge";
        if (button.top != seen.m_Buttons[0].top)
            return "button " + std::to_string(i) + " is out of the row";
        if (i > 0 && button.left < seen.m_Buttons[i - 1].right)
            return "button " + std::to_string(i) + " overlaps the one before";
    }
    return std::string();
}

#endif
