// The window layer's glue: the Win32 layer's hooks (message boxes, sending,
// posting), the current message, focus, capture, activation and cursors.
#include "QorWindowLayer.h"

#include "QorDesktopFrame.h"
#include "QorMessageQueue.h"
#include "QorToolkit.h"
#include "QorWindowClasses.h"
#include "QorWxWindow.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <future>
#include <map>
#include <vector>

namespace {

HWND g_hFocus = nullptr;
HWND g_hCapture = nullptr;
HWND g_hActive = nullptr;
// Plain data: the stack must outlive the thread's other objects, since
// windows may still be destroyed by exit handlers.
const int g_nCurrentDepth = 64;
thread_local MSG t_Current[g_nCurrentDepth];
thread_local int t_nCurrent = 0;
thread_local int t_nSendDepth = 0;
thread_local bool t_bDispatchingDelivered = false;

struct SCurrent {
    explicit SCurrent(const MSG& msg)
    {
        if (t_nCurrent < g_nCurrentDepth)
            t_Current[t_nCurrent] = msg;
        ++t_nCurrent;
    }
    ~SCurrent() { --t_nCurrent; }
};

struct SBoxButton {
    const char* m_pszLabel;
    int m_nId;
};

// The buttons of a box of the type, the default first.
std::vector<SBoxButton> BoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"_OK", IDOK}, {"_Cancel", IDCANCEL}};
    case MB_YESNO: return {{"_Yes", IDYES}, {"_No", IDNO}};
    case MB_YESNOCANCEL: return {{"_Yes", IDYES}, {"_No", IDNO}, {"_Cancel", IDCANCEL}};
    case MB_RETRYCANCEL: return {{"_Retry", IDRETRY}, {"_Cancel", IDCANCEL}};
    default: return {{"_OK", IDOK}};
    }
}

// A box's buttons in a row at its bottom right, each at least a standard
// button's width and clear of the box's edges, as the system's boxes have
// them; the toolkit's message dialog stretches them across the box's foot
// and styles them as its flat edge.
void LayOutBoxButtons(GtkDialog* dialog, const std::vector<SBoxButton>& buttons)
{
    const int margin = 12, spacing = 6, leastWidth = 75;
    GtkWidget* first = gtk_dialog_get_widget_for_response(dialog, buttons.front().m_nId);
    GtkWidget* row = first ? gtk_widget_get_parent(first) : nullptr;
    if (!row || !GTK_IS_BUTTON_BOX(row))
        return;
    gtk_button_box_set_layout(GTK_BUTTON_BOX(row), GTK_BUTTONBOX_END);
    gtk_box_set_spacing(GTK_BOX(row), spacing);
    gtk_style_context_remove_class(gtk_widget_get_style_context(row), "dialog-action-area");
    gtk_widget_set_margin_start(row, margin);
    gtk_widget_set_margin_end(row, margin);
    gtk_widget_set_margin_bottom(row, margin);
    for (const SBoxButton& button : buttons)
        if (GtkWidget* widget = gtk_dialog_get_widget_for_response(dialog, button.m_nId))
            gtk_widget_set_size_request(widget, leastWidth, -1);
}

// The toolkit's own message dialog: an alert to assistive tools, with the
// theme's standard icon of the kind (which GTK 3 no longer shows by itself).
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    const std::vector<SBoxButton> buttons = BoxButtons(type);
    GtkMessageType kind = GTK_MESSAGE_OTHER;
    const char* icon = nullptr;
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: kind = GTK_MESSAGE_ERROR; icon = "dialog-error"; break;
    case MB_ICONQUESTION: kind = GTK_MESSAGE_QUESTION; icon = "dialog-question"; break;
    case MB_ICONWARNING: kind = GTK_MESSAGE_WARNING; icon = "dialog-warning"; break;
    case MB_ICONINFORMATION: kind = GTK_MESSAGE_INFO; icon = "dialog-information"; break;
    default: break;
    }
    // The box goes over its owner's top-level window.
    const HWND top = QorTopLevelWindow(owner);
    SQorWindow* topRecord = QorWindow(top);
    wxWindow* parent = topRecord ? topRecord->m_pOuter : nullptr;
    GtkWindow* parentWindow = parent && parent->GetHandle() ? GTK_WINDOW(parent->GetHandle()) : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(parentWindow, GTK_DIALOG_MODAL, kind, GTK_BUTTONS_NONE, "%s",
                                               text ? text : "");
    gtk_window_set_title(GTK_WINDOW(dialog), caption ? caption : "Error");
    // A box of nobody's is a window of its own, found in a task bar as the
    // layer's other ownerless windows are.
    if (!parentWindow)
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(dialog), FALSE);
    for (const SBoxButton& button : buttons)
        gtk_dialog_add_button(GTK_DIALOG(dialog), button.m_pszLabel, button.m_nId);
    LayOutBoxButtons(GTK_DIALOG(dialog), buttons);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), buttons.front().m_nId);
    if (icon) {
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        gtk_widget_show(image);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    // Centred on its owner, or on the screen without one, and on the
    // screen's work area: a manager left to place a box puts it elsewhere.
    const RECT area = QorScreenArea(top);
    RECT ownerRect = area;
    if (parentWindow && !GetWindowRect(top, &ownerRect))
        ownerRect = area;
    QorCentreBox(GTK_WINDOW(dialog), ownerRect, area);
    // Else, after a file dialog, the keys stayed with the owner under mutter.
    QorBoxTakesTheKeys(GTK_WINDOW(dialog));
    // A capture would keep the pointer from the box.
    ReleaseCapture();
    // The box is modal for the whole program, as a task-modal box is.
    std::vector<HWND> disabled;
    for (HWND window : CQorWindowTable::Instance().All()) {
        SQorWindow* record = QorWindow(window);
        if (record && !(record->m_dwStyle & WS_CHILD) && record->m_bEnabled && record->m_bVisible) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    }
    int answer = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Gone from the screen at once, whatever the program does next.
    gdk_display_flush(gdk_display_get_default());
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    // The owner takes the keys back, as after any modal dialog.
    if (owner && IsWindowVisible(owner))
        SetActiveWindow(owner);
    for (const SBoxButton& button : buttons)
        if (answer == button.m_nId)
            return answer;
    // Closed without a button (Escape, the close box): Cancel where there is
    // one, else the only or the last answer.
    for (const SBoxButton& button : buttons)
        if (button.m_nId == IDCANCEL)
            return IDCANCEL;
    return buttons.back().m_nId;
}

int MessageBoxHook(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!QorToolkitRunning())
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    return ShowMessageBox(owner, text, caption, type);
}

LRESULT SendHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QorSendMessage(window, message, wParam, lParam);
}

BOOL PostHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QorPostMessage(window, message, wParam, lParam);
}

// Timers by window and identifier; windowless timers get identifiers of their own.
class CQorTimer : public wxTimer {
public:
    CQorTimer(HWND window, UINT_PTR id, TIMERPROC procedure) : m_hWnd(window), m_nId(id), m_pProcedure(procedure) {}
    void Notify() override
    {
        MSG msg{};
        msg.hwnd = m_hWnd;
        msg.message = WM_TIMER;
        msg.wParam = m_nId;
        msg.lParam = reinterpret_cast<LPARAM>(m_pProcedure);
        msg.time = GetTickCount();
        // Timers reach their window at once, also inside menus and modal loops.
        DispatchMessageA(&msg);
    }
    HWND m_hWnd;
    UINT_PTR m_nId;
    TIMERPROC m_pProcedure;
};

std::map<std::pair<HWND, UINT_PTR>, CQorTimer*>& Timers()
{
    static auto* timers = new std::map<std::pair<HWND, UINT_PTR>, CQorTimer*>();
    return *timers;
}

} // namespace

void QorInstallWindowLayer()
{
    QorSetToolkitThread();
    QorSetGuiHooks(SQorGuiHooks{MessageBoxHook, SendHook, PostHook});
    QorRegisterBuiltInClasses();
}

void QorUninstallWindowLayer()
{
    for (auto& entry : Timers()) {
        entry.second->Stop();
        delete entry.second;
    }
    Timers().clear();
    for (HWND window : CQorWindowTable::Instance().All()) {
        SQorWindow* record = QorWindow(window);
        if (record && !(record->m_dwStyle & WS_CHILD))
            DestroyWindow(window);
    }
    QorSetGuiHooks(SQorGuiHooks{nullptr, nullptr, nullptr});
    g_hFocus = g_hCapture = g_hActive = nullptr;
}

LRESULT QorSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* record = QorWindow(window);
    if (!record)
        return 0;
    if (QorToolkitRunning() && GetCurrentThreadId() != CQorMessageQueue::ToolkitThread()) {
        // Another thread's send runs on the window's thread, as on the system.
        std::promise<LRESULT> result;
        std::future<LRESULT> answer = result.get_future();
        wxTheApp->CallAfter([&]() { result.set_value(QorSendMessage(window, message, wParam, lParam)); });
        QorToolkitWakeUp();
        return answer.get();
    }
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    SCurrent current(msg);
    ++t_nSendDepth;
    LRESULT result = record->m_pProc ? record->m_pProc(window, message, wParam, lParam) : 0;
    --t_nSendDepth;
    return result;
}

BOOL QorPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !QorWindow(window))
        return FALSE;
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    if (!window) {
        CQorMessageQueue::Post(GetCurrentThreadId(), msg);
        return TRUE;
    }
    CQorMessageQueue::Post(0, msg);
    return TRUE;
}

LRESULT QorDispatchToWindow(const MSG& msg, bool delivered)
{
    SQorWindow* record = QorWindow(msg.hwnd);
    if (!record)
        return 0;
    bool saved = t_bDispatchingDelivered;
    t_bDispatchingDelivered = delivered;
    SCurrent current(msg);
    LRESULT result = record->m_pProc ? record->m_pProc(msg.hwnd, msg.message, msg.wParam, msg.lParam) : 0;
    t_bDispatchingDelivered = saved;
    return result;
}

bool QorDispatchingDelivered()
{
    return t_bDispatchingDelivered;
}

const MSG* QorGetCurrentMessage()
{
    if (t_nCurrent <= 0 || t_nCurrent > g_nCurrentDepth)
        return nullptr;
    return &t_Current[t_nCurrent - 1];
}

BOOL InSendMessage()
{
    return t_nSendDepth > 0 ? TRUE : FALSE;
}

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT, DWORD_PTR* result)
{
    if (!QorWindow(window))
        return 0;
    LRESULT answer = QorSendMessage(window, message, wParam, lParam);
    if (result)
        *result = static_cast<DWORD_PTR>(answer);
    return 1;
}

BOOL SendNotifyMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!QorWindow(window))
        return FALSE;
    QorSendMessage(window, message, wParam, lParam);
    return TRUE;
}

wxWindow* QorClientOf(HWND window)
{
    SQorWindow* record = QorWindow(window);
    return record ? record->m_pClient : nullptr;
}

HWND QorHandleOfToolkit(const wxWindow* toolkitWindow)
{
    CQorWindowTable& table = CQorWindowTable::Instance();
    for (const wxWindow* at = toolkitWindow; at; at = at->GetParent())
        if (SQorWindow* record = table.FindByToolkit(at))
            return record->m_hWnd;
    return nullptr;
}

void QorNotifyParent(HWND control, UINT code)
{
    SQorWindow* record = QorWindow(control);
    if (!record || !record->m_hParent)
        return;
    QorSendMessage(record->m_hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->m_nId), static_cast<WORD>(code)),
                   reinterpret_cast<LPARAM>(control));
}

void QorFocusChanged(HWND gained)
{
    if (gained == g_hFocus)
        return;
    HWND lost = g_hFocus;
    g_hFocus = gained;
    // A dialog gives the focus back to the control that had it last. A
    // dialog inside a dialog (a child template) is part of the outer one,
    // which takes the focus back into it: every dialog up to the top-level
    // window remembers the control.
    for (HWND at = gained; at && (GetWindowLongA(at, GWL_STYLE) & WS_CHILD); at = GetParent(at))
        if (HWND parent = GetParent(at); parent && QorIsDialogWindow(parent))
            QorRememberDialogFocus(parent, gained);
    if (lost && QorWindow(lost))
        QorSendMessage(lost, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gained), 0);
    if (gained && g_hFocus == gained && QorWindow(gained))
        QorSendMessage(gained, WM_SETFOCUS, reinterpret_cast<WPARAM>(lost), 0);
}

HWND SetFocus(HWND window)
{
    HWND previous = g_hFocus;
    SQorWindow* record = QorWindow(window);
    if (window && (!record || !record->m_bEnabled))
        return nullptr;
    if (record && record->m_pClient) {
        wxWindow* target = record->m_pClient;
        if (record->m_pGL) {
            // The GL canvas takes the keys of a window that has one.
            for (wxWindow* child : target->GetChildren())
                if (QorHandleOfToolkit(child) == window && child != target)
                    target = child;
        }
        target->SetFocus();
    }
    QorFocusChanged(window);
    return previous;
}

HWND GetFocus()
{
    return g_hFocus;
}

namespace {

// The toolkit grabs the pointer for a window's client area only once it has
// made that area on the server (QorToolkitWindowMade); asked before, it
// fails and keeps the window marked as holding the mouse for good. So the
// grab is asked for only where it can be taken now; again: taken afresh (a
// grab asked before the server showed the window did not hold).
void GrabForCapture(HWND window, bool again)
{
    SQorWindow* record = QorWindow(window);
    wxWindow* target = record ? record->m_pClient : nullptr;
    if (!target || !QorToolkitWindowMade(target))
        return;
    if (target->HasCapture()) {
        if (!again)
            return;
        target->ReleaseMouse();
    }
    target->CaptureMouse();
}

} // namespace

HWND SetCapture(HWND window)
{
    HWND previous = g_hCapture;
    SQorWindow* record = QorWindow(window);
    if (!record)
        return previous;
    if (previous == window)
        return previous;
    if (previous)
        ReleaseCapture();
    g_hCapture = window;
    GrabForCapture(window, false);
    return previous;
}

void QorCaptureShown(HWND top)
{
    if (g_hCapture && QorTopLevelWindow(g_hCapture) == top)
        GrabForCapture(g_hCapture, true);
}

void QorCaptureMoving(HWND window, wxWindow* toolkitWindow)
{
    if (g_hCapture == window && toolkitWindow && toolkitWindow->HasCapture())
        toolkitWindow->ReleaseMouse();
}

void QorCaptureMoved(HWND window)
{
    if (g_hCapture == window)
        GrabForCapture(window, false);
}

BOOL ReleaseCapture()
{
    HWND previous = g_hCapture;
    if (!previous)
        return TRUE;
    g_hCapture = nullptr;
    SQorWindow* record = QorWindow(previous);
    if (record && record->m_pClient && record->m_pClient->HasCapture())
        record->m_pClient->ReleaseMouse();
    if (record)
        QorSendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return g_hCapture;
}

HWND QorTopLevelWindow(HWND window)
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        window = GetParent(window);
    return window;
}

void QorSetModal(HWND window, bool modal)
{
    SQorWindow* record = QorWindow(window);
    if (!record || (record->m_dwStyle & WS_CHILD))
        return;
    record->m_bModal = modal;
    QorSetFrameModal(record->m_pOuter, modal);
}

HWND GetActiveWindow()
{
    if (g_hActive && QorWindow(g_hActive))
        return g_hActive;
    return nullptr;
}

void QorActivationChanged(HWND gained)
{
    HWND lost = GetActiveWindow();
    if (gained == lost)
        return;
    g_hActive = gained;
    if (lost)
        QorSendMessage(lost, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(lost) ? 1 : 0),
                       reinterpret_cast<LPARAM>(gained));
    // The window activated takes the keys (a dialog gives them to its control).
    if (gained && g_hActive == gained && QorWindow(gained))
        QorSendMessage(gained, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(gained) ? 1 : 0),
                       reinterpret_cast<LPARAM>(lost));
}

HWND SetActiveWindow(HWND window)
{
    HWND previous = GetActiveWindow();
    SQorWindow* record = QorWindow(window);
    while (record && (record->m_dwStyle & WS_CHILD))
        record = QorWindow(record->m_hParent);
    if (!record)
        return nullptr;
    HWND top = record->m_hWnd;
    if (record->m_bVisible)
        QorBringToFront(top);
    QorActivationChanged(top);
    return previous;
}

BOOL SetForegroundWindow(HWND window)
{
    return SetActiveWindow(window) != nullptr || GetActiveWindow() == window ? TRUE : FALSE;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL FlashWindow(HWND window, BOOL)
{
    return QorWindow(window) ? TRUE : FALSE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure)
{
    if (!QorToolkitRunning() || (window && !QorWindow(window)))
        return 0;
    static UINT_PTR s_nNextFree = 0x7F00;
    if (!window)
        id = ++s_nNextFree;
    auto key = std::make_pair(window, id);
    auto& timers = Timers();
    CQorTimer*& timer = timers[key];
    if (!timer)
        timer = new CQorTimer(window, id, procedure);
    timer->m_pProcedure = procedure;
    // A period of 0 still waits for the toolkit once per round.
    timer->Start(period > 0 ? static_cast<int>(period) : 1);
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto& timers = Timers();
    auto found = timers.find(std::make_pair(window, id));
    if (found == timers.end())
        return FALSE;
    found->second->Stop();
    // The timer may be the one whose Notify is running now.
    CQorTimer* timer = found->second;
    timers.erase(found);
    wxTheApp->CallAfter([timer]() { delete timer; });
    return TRUE;
}

void QorKillWindowTimers(HWND window)
{
    std::vector<UINT_PTR> ids;
    for (auto& entry : Timers())
        if (entry.first.first == window)
            ids.push_back(entry.first.second);
    for (UINT_PTR id : ids)
        KillTimer(window, id);
}

UINT GetDoubleClickTime()
{
    return 500;
}

BOOL MessageBeep(UINT)
{
    if (QorToolkitRunning())
        wxBell();
    return TRUE;
}
