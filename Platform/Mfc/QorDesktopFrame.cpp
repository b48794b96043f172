// Top-level windows on the desktop: their client area is the window, the
// window manager's frame lies around it. See QorDesktopFrame.h.
#include "QorDesktopFrame.h"

#include <wx/window.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>

#include <algorithm>

namespace {

// The frame widths last measured on an undecorated [0] and a decorated [1] frame.
RECT g_Measured[2] = {};
bool g_bMeasured[2] = {false, false};

GtkWindow* ToolkitFrame(wxWindow* frame)
{
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

// The frame widths the manager gives the window: those it named on the
// window (it names them once asked, before it shows the window), else those
// the server shows around the window.
bool ManagerFrame(GdkWindow* window, RECT& widths)
{
    if (GDK_IS_X11_WINDOW(window)) {
        GdkDisplay* display = gdk_window_get_display(window);
        Display* server = gdk_x11_display_get_xdisplay(display);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        gdk_x11_display_error_trap_push(display);
        const int status = XGetWindowProperty(server, gdk_x11_window_get_xid(window),
                                              gdk_x11_get_xatom_by_name_for_display(display, "_NET_FRAME_EXTENTS"), 0,
                                              4, False, XA_CARDINAL, &type, &format, &count, &left, &data);
        gdk_x11_display_error_trap_pop_ignored(display);
        bool named = status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data;
        if (named) {
            const auto* values = reinterpret_cast<const long*>(data);
            widths = RECT{static_cast<LONG>(values[0]), static_cast<LONG>(values[2]), static_cast<LONG>(values[1]),
                          static_cast<LONG>(values[3])};
            named = widths.left >= 0 && widths.top >= 0 && widths.right >= 0 && widths.bottom >= 0;
        }
        if (data)
            XFree(data);
        if (named)
            return true;
    }
    if (!gdk_window_is_viewable(window))
        return false;
    GdkRectangle outer{};
    gdk_window_get_frame_extents(window, &outer);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    widths = RECT{x - outer.x, y - outer.y, outer.x + outer.width - (x + gdk_window_get_width(window)),
                  outer.y + outer.height - (y + gdk_window_get_height(window))};
    return widths.left >= 0 && widths.top >= 0 && widths.right >= 0 && widths.bottom >= 0;
}

} // namespace

void QorPrepareFrame(wxWindow* frame, wxWindow* owner, bool dialog)
{
    GtkWindow* window = ToolkitFrame(frame);
    if (!window)
        return;
    if (dialog)
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    if (GtkWindow* above = ToolkitFrame(owner))
        gtk_window_set_transient_for(window, above);
    else if (dialog)
        // A dialog of nobody's is a window of its own in a task bar, a
        // tool window too (the toolkit leaves those out).
        gtk_window_set_skip_taskbar_hint(window, FALSE);
}

void QorSetFrameModal(wxWindow* frame, bool modal)
{
    GtkWindow* window = ToolkitFrame(frame);
    GdkWindow* made = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    // The hint alone: the toolkit's own modality would also take the
    // program's input from every other window, pop-ups included.
    if (made)
        gdk_window_set_modal_hint(made, modal ? TRUE : FALSE);
}

RECT QorFrameClientRect(wxWindow* frame)
{
    if (!frame)
        return RECT{0, 0, 0, 0};
    const wxPoint at = frame->ClientToScreen(wxPoint(0, 0));
    const wxSize size = frame->GetClientSize();
    return RECT{at.x, at.y, at.x + size.x, at.y + size.y};
}

RECT QorFrameExtents(wxWindow* frame, bool decorated)
{
    const int kind = decorated ? 1 : 0;
    GtkWindow* window = ToolkitFrame(frame);
    GdkWindow* made = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    RECT widths{0, 0, 0, 0};
    if (made && ManagerFrame(made, widths)) {
        g_Measured[kind] = widths;
        g_bMeasured[kind] = true;
        return widths;
    }
    return g_bMeasured[kind] ? g_Measured[kind] : RECT{0, 0, 0, 0};
}

void QorPresentNow(GtkWindow* window)
{
    GdkWindow* made = gtk_widget_get_visible(GTK_WIDGET(window)) ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    if (!made)
        return;
    // The time of the last user input, which the toolkit would give, can be
    // older than a focus change the manager made since: it would refuse.
    gtk_window_present_with_time(window, GDK_IS_X11_WINDOW(made) ? gdk_x11_get_server_time(made) : GDK_CURRENT_TIME);
}

namespace {

gboolean PresentMappedBox(GtkWidget* box, GdkEvent*, gpointer)
{
    QorPresentNow(GTK_WINDOW(box));
    return FALSE;
}

} // namespace

void QorBoxTakesTheKeys(GtkWindow* box)
{
    gtk_widget_realize(GTK_WIDGET(box));
    GdkWindow* made = gtk_widget_get_window(GTK_WIDGET(box));
    if (made && GDK_IS_X11_WINDOW(made))
        gdk_x11_window_set_user_time(made, gdk_x11_get_server_time(made));
    // Asked again once shown: the manager may meanwhile have handed the keys
    // to another window (the owner, as a pop-up that had them closed).
    g_signal_connect(box, "map-event", G_CALLBACK(PresentMappedBox), nullptr);
}

void QorCentreBox(GtkWindow* box, const RECT& owner, const RECT& area)
{
    GtkRequisition size{};
    gtk_widget_get_preferred_size(GTK_WIDGET(box), nullptr, &size);
    const RECT frame = QorFrameExtents(nullptr, true);
    const int x = std::max<int>(area.left + frame.left,
                                std::min<int>((owner.left + owner.right - size.width) / 2, area.right - frame.right - size.width));
    const int y = std::max<int>(area.top + frame.top,
                                std::min<int>((owner.top + owner.bottom - size.height) / 2, area.bottom - frame.bottom - size.height));
    // The place is the box's own, the manager's frame goes around it.
    gtk_window_set_position(box, GTK_WIN_POS_NONE);
    gtk_window_set_gravity(box, GDK_GRAVITY_STATIC);
    gtk_window_move(box, x, y);
    // A manager may place it elsewhere as it shows it: it goes where it was asked.
    g_signal_connect_data(box, "map-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer at) -> gboolean {
                              const auto* place = static_cast<const POINT*>(at);
                              gtk_window_move(GTK_WINDOW(widget), place->x, place->y);
                              return FALSE;
                          }),
                          new POINT{x, y}, +[](gpointer at, GClosure*) { delete static_cast<POINT*>(at); },
                          GConnectFlags(0));
}

void QorLimitFrameSize(wxWindow* frame, SIZE least, SIZE most)
{
    GtkWindow* window = ToolkitFrame(frame);
    if (!window)
        return;
    GdkGeometry geometry{};
    geometry.min_width = std::max<int>(least.cx, 1);
    geometry.min_height = std::max<int>(least.cy, 1);
    int hints = GDK_HINT_MIN_SIZE;
    if (most.cx > 0 && most.cy > 0) {
        geometry.max_width = std::max<int>(most.cx, geometry.min_width);
        geometry.max_height = std::max<int>(most.cy, geometry.min_height);
        hints |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
}
