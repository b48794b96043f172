// What the toolkit under the window layer shows, for tests that act on a
// window or popup only once it is there: a titled window mapped (and
// holding the keyboard focus), a popup menu or drop-down list open; and a
// timer that acts once a popup shows and closes it past the deadline.
#ifndef QOR_MFC_TOOLKIT_WINDOWS_H
#define QOR_MFC_TOOLKIT_WINDOWS_H

#include "MfcTestSupport.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <functional>

// The first mapped toplevel window of the toolkit that matches, or null.
inline GtkWindow* MappedToolkitWindow(const std::function<bool(GtkWindow*)>& matches)
{
    GtkWindow* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* at = tops; at && !found; at = at->next) {
        GtkWindow* top = GTK_WINDOW(at->data);
        if (gtk_widget_get_mapped(GTK_WIDGET(top)) && matches(top))
            found = top;
    }
    g_list_free(tops);
    return found;
}

// The toolkit's mapped window of the title, or null.
inline GtkWindow* MappedToolkitWindow(const char* title)
{
    return MappedToolkitWindow([title](GtkWindow* top) {
        const char* name = gtk_window_get_title(top);
        return name && std::strcmp(name, title) == 0;
    });
}

// The toolkit's mapped window of the title; one holding the focus, if asked.
inline bool ToolkitWindowShown(const char* title, bool active)
{
    GtkWindow* top = MappedToolkitWindow(title);
    return top && (!active || gtk_window_is_active(top));
}

// A popup menu or the popup of a drop-down list shows.
inline bool ToolkitPopupShown()
{
    return MappedToolkitWindow([](GtkWindow* top) {
               return gtk_window_get_window_type(top) == GTK_WINDOW_POPUP && GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(top)));
           }) != nullptr;
}

// Runs the action once a popup shows (and the caller's condition holds),
// from a timer of the thread (a popup's loop keeps timers going); past the
// common deadline it sends Escape every tick, so that a popup that never
// took the action still ends its loop. Late() tells whether it came to that.
class CPopupAction {
public:
    static void Start(std::function<void()> action, std::function<bool()> ready = [] { return true; })
    {
        State() = SState{std::move(action), std::move(ready),
                         std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds())};
        State().m_nTimer = SetTimer(nullptr, 0, 50, Tick);
    }
    static void Stop()
    {
        if (State().m_nTimer)
            KillTimer(nullptr, State().m_nTimer);
        State().m_nTimer = 0;
    }
    static bool Done() { return State().m_bDone; }
    static bool Late() { return State().m_bLate; }

private:
    struct SState {
        std::function<void()> m_Action;
        std::function<bool()> m_Ready;
        std::chrono::steady_clock::time_point m_Deadline;
        UINT_PTR m_nTimer = 0;
        bool m_bDone = false;
        bool m_bLate = false;
    };
    static SState& State()
    {
        static SState s_State;
        return s_State;
    }
    static void Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        SState& state = State();
        if (std::chrono::steady_clock::now() > state.m_Deadline) {
            state.m_bLate = true;
            XdoTool("key Escape");
            return;
        }
        if (!state.m_bDone && ToolkitPopupShown() && state.m_Ready()) {
            state.m_bDone = true;
            state.m_Action();
        }
    }
};

#endif
