// Toolkit events of the layer's windows turned into Windows messages: input
// is queued (GetMessage and PeekMessage see it), painting, sizing, closing
// and focus are sent at once, as the system does.
#include "QorWxWindow.h"

#include "QorDesktopFrame.h"
#include "QorMessageQueue.h"
#include "QorWindowSurface.h"

#include <wx/dcclient.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

namespace {

// Keys held now, for the repeat bit of key-down messages.
std::set<WPARAM>& HeldKeys()
{
    static auto* held = new std::set<WPARAM>();
    return *held;
}

WPARAM VirtualKey(const wxKeyEvent& event)
{
    int code = event.GetKeyCode();
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return static_cast<WPARAM>(code);
    if (code >= 'a' && code <= 'z')
        return static_cast<WPARAM>(code - 'a' + 'A');
    if (code >= WXK_F1 && code <= WXK_F24)
        return static_cast<WPARAM>(VK_F1 + (code - WXK_F1));
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return static_cast<WPARAM>(VK_NUMPAD0 + (code - WXK_NUMPAD0));
    switch (code) {
    case WXK_BACK: return VK_BACK;
    case WXK_TAB: return VK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return VK_RETURN;
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_SPACE:
    case WXK_NUMPAD_SPACE: return VK_SPACE;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return VK_DELETE;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return VK_INSERT;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return VK_HOME;
    case WXK_END:
    case WXK_NUMPAD_END: return VK_END;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return VK_NEXT;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return VK_LEFT;
    case WXK_UP:
    case WXK_NUMPAD_UP: return VK_UP;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return VK_RIGHT;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return VK_DOWN;
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return VK_MENU;
    case WXK_CAPITAL: return VK_CAPITAL;
    case WXK_NUMLOCK: return VK_NUMLOCK;
    case WXK_SCROLL: return VK_SCROLL;
    case WXK_PAUSE: return VK_PAUSE;
    case WXK_PRINT:
    case WXK_SNAPSHOT: return VK_SNAPSHOT;
    case WXK_WINDOWS_LEFT: return VK_LWIN;
    case WXK_WINDOWS_RIGHT: return VK_RWIN;
    case WXK_WINDOWS_MENU: return VK_APPS;
    case WXK_NUMPAD_MULTIPLY:
    case WXK_MULTIPLY: return VK_MULTIPLY;
    case WXK_NUMPAD_ADD:
    case WXK_ADD: return VK_ADD;
    case WXK_NUMPAD_SUBTRACT:
    case WXK_SUBTRACT: return VK_SUBTRACT;
    case WXK_NUMPAD_DECIMAL:
    case WXK_DECIMAL: return VK_DECIMAL;
    case WXK_NUMPAD_DIVIDE:
    case WXK_DIVIDE: return VK_DIVIDE;
    case WXK_NUMPAD_SEPARATOR:
    case WXK_SEPARATOR: return VK_SEPARATOR;
    case ';': return 0xBA;
    case '=': return 0xBB;
    case ',': return 0xBC;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case '/': return 0xBF;
    case '`': return 0xC0;
    case '[': return 0xDB;
    case '\\': return 0xDC;
    case ']': return 0xDD;
    case '\'': return 0xDE;
    default: return 0;
    }
}

// The character the key makes with the modifiers held (Latin-1), 0 for none.
DWORD CharacterOf(const wxKeyEvent& event, WPARAM key)
{
    switch (key) {
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    default: break;
    }
    guint32 character = gdk_keyval_to_unicode(event.GetRawKeyCode());
    if (event.ControlDown() && !event.AltDown()) {
        if (key >= 'A' && key <= 'Z')
            return static_cast<DWORD>(key - 'A' + 1);
        return 0;
    }
    return character >= 32 && character < 256 ? character : 0;
}

bool ExtendedKey(const wxKeyEvent& event, WPARAM key)
{
    switch (event.GetRawKeyCode()) {
    case GDK_KEY_Control_R:
    case GDK_KEY_Alt_R:
    case GDK_KEY_ISO_Level3_Shift:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_KP_Divide:
        return true;
    default:
        break;
    }
    switch (event.GetKeyCode()) {
    case WXK_INSERT: case WXK_DELETE: case WXK_HOME: case WXK_END: case WXK_PAGEUP: case WXK_PAGEDOWN:
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN:
        return true;
    default:
        return key == VK_RWIN || key == VK_LWIN || key == VK_APPS;
    }
}

// Double clicks are made here from press times, as the system makes them,
// only for classes that ask for them. The times are the presses' own, as
// the display stamped them: when the program handles them says nothing of
// how fast the user pressed (a busy program reads two slow presses at once,
// and a quick pair apart when the first press takes long to handle).
struct SLastPress {
    HWND m_hWnd = nullptr;
    UINT m_nMessage = 0;
    DWORD m_nTime = 0;
    bool m_bDisplayTime = false;
    int m_nX = 0, m_nY = 0;
};
SLastPress g_LastPress;

UINT PressMessage(HWND window, UINT down, UINT doubleClick, int x, int y)
{
    // The press being handled now; a press made up without one (no display
    // event behind it) is timed by the clock, which is never compared with
    // the display's.
    const guint32 stamped = gtk_get_current_event_time();
    const bool displayTime = stamped != GDK_CURRENT_TIME;
    const DWORD now = displayTime ? static_cast<DWORD>(stamped) : GetTickCount();
    SQorWindow* record = QorWindow(window);
    bool wantsDouble = record && record->m_pClass && (record->m_pClass->m_Class.style & CS_DBLCLKS);
    bool isDouble = g_LastPress.m_hWnd == window && g_LastPress.m_nMessage == down &&
                    g_LastPress.m_bDisplayTime == displayTime && now - g_LastPress.m_nTime <= GetDoubleClickTime() &&
                    std::abs(x - g_LastPress.m_nX) <= 2 && std::abs(y - g_LastPress.m_nY) <= 2;
    if (isDouble) {
        g_LastPress = SLastPress();
        return wantsDouble ? doubleClick : down;
    }
    g_LastPress = SLastPress{window, down, now, displayTime, x, y};
    return down;
}

// A window the user works in: a dialog or a window with a caption. Pop-ups
// without one (grids, lists, tips) come to the top but leave the keyboard
// focus where it is, which keeps a pointer drag going on into them.
bool TakesTheKeys(HWND window)
{
    SQorWindow* record = QorWindow(window);
    return record && ((record->m_dwStyle & WS_CAPTION) == WS_CAPTION || QorIsDialogWindow(window));
}

// Raises a shown frame and gives it the display's keyboard focus.
void PresentFrame(wxWindow* frame)
{
    GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (widget && GTK_IS_WINDOW(widget))
        QorPresentNow(GTK_WINDOW(widget));
}

// The display gives the keyboard focus only to a window it has mapped: the
// active window asks again once it is (not while a modal box disabled it).
gboolean OnFrameMapped(GtkWidget*, GdkEvent*, gpointer handle)
{
    HWND window = static_cast<HWND>(handle);
    if (GetActiveWindow() == window && IsWindowEnabled(window) && TakesTheKeys(window))
        PresentFrame(QorWindow(window)->m_pOuter);
    return FALSE;
}

} // namespace

void QorBringToFront(HWND window)
{
    SQorWindow* record = QorWindow(window);
    if (!record || !record->m_pOuter || (record->m_dwStyle & WS_CHILD))
        return;
    if (TakesTheKeys(window))
        PresentFrame(record->m_pOuter);
    else
        record->m_pOuter->Raise();
}


namespace {

wxPoint g_LastPointer(-1, -1);

} // namespace

bool QorPointerMoved(wxWindow* window, const wxMouseEvent& event, wxPoint& at)
{
    at = event.GetPosition();
    // Entries leave the place alone: the windows the pointer enters at once
    // (a frame and its control) each see it as a move. The pointer itself is
    // asked, as a window just shown may not know its place yet.
    if (event.GetEventType() == wxEVT_ENTER_WINDOW)
        return wxGetMousePosition() != g_LastPointer;
    // Moves made faster than the program reads them come as one move at the
    // first place and none after: the pointer is where the last one left it,
    // as the system reports a move.
    if (event.GetEventType() == wxEVT_MOTION && window)
        at = window->ScreenToClient(wxGetMousePosition());
    g_LastPointer = window ? window->ClientToScreen(at) : wxGetMousePosition();
    return true;
}

void QorNotePointer()
{
    g_LastPointer = wxGetMousePosition();
}

MSG QorKeyMessage(HWND window, const wxKeyEvent& event, bool down)
{
    MSG msg{};
    msg.hwnd = window;
    WPARAM key = VirtualKey(event);
    bool alt = event.AltDown() && !event.ControlDown();
    bool system = alt || key == VK_F10 || (key == VK_MENU);
    msg.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = key;
    unsigned scan = event.GetRawKeyFlags() >= 8 ? (event.GetRawKeyFlags() - 8) & 0xFFu : 0;
    bool held = HeldKeys().count(key) > 0;
    if (down)
        HeldKeys().insert(key);
    else
        HeldKeys().erase(key);
    LPARAM bits = 1 | (static_cast<LPARAM>(scan) << 16);
    if (ExtendedKey(event, key))
        bits |= 1L << 24;
    if (alt)
        bits |= 1L << 29;
    if (!down || held)
        bits |= 1L << 30;
    if (!down)
        bits |= 1L << 31;
    msg.lParam = bits;
    msg.time = GetTickCount();
    wxPoint screen = wxGetMousePosition();
    msg.pt = POINT{screen.x, screen.y};
    msg.lPrivate = down ? CharacterOf(event, key) : 0;
    return msg;
}

WPARAM QorMouseKeys(const wxMouseEvent& event)
{
    WPARAM keys = 0;
    if (event.LeftIsDown())
        keys |= MK_LBUTTON;
    if (event.RightIsDown())
        keys |= MK_RBUTTON;
    if (event.MiddleIsDown())
        keys |= MK_MBUTTON;
    if (event.ShiftDown())
        keys |= MK_SHIFT;
    if (event.ControlDown())
        keys |= MK_CONTROL;
    // The state is read before the event: a press holds its button, a release does not.
    if (event.LeftDown() || event.LeftDClick())
        keys |= MK_LBUTTON;
    if (event.RightDown() || event.RightDClick())
        keys |= MK_RBUTTON;
    if (event.MiddleDown() || event.MiddleDClick())
        keys |= MK_MBUTTON;
    if (event.LeftUp())
        keys &= ~static_cast<WPARAM>(MK_LBUTTON);
    if (event.RightUp())
        keys &= ~static_cast<WPARAM>(MK_RBUTTON);
    if (event.MiddleUp())
        keys &= ~static_cast<WPARAM>(MK_MBUTTON);
    return keys;
}

void QorPostMouse(HWND window, UINT message, int x, int y, WPARAM keys, int wheelDelta, bool delivered)
{
    if (!QorTakesInput(window))
        return;
    switch (message) {
    case WM_LBUTTONDOWN:
        message = PressMessage(window, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, x, y);
        break;
    case WM_RBUTTONDOWN:
        message = PressMessage(window, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, x, y);
        break;
    case WM_MBUTTONDOWN:
        message = PressMessage(window, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, x, y);
        break;
    default:
        break;
    }
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    if (message == WM_MOUSEWHEEL) {
        msg.wParam = MAKEWPARAM(keys, static_cast<WORD>(static_cast<SHORT>(wheelDelta)));
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    } else {
        msg.wParam = keys;
        msg.lParam = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
    }
    msg.time = GetTickCount();
    msg.pt = screen;
    CQorMessageQueue::PostInput(msg, delivered);
}

CQorWxWindow::CQorWxWindow(wxWindow* parent, HWND handle, const wxPoint& position, const wxSize& size)
    : m_hWnd(handle)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxWANTS_CHARS | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    // Our windows take the keyboard focus when the window layer gives it.
    SetCanFocus(true);
    Bind(wxEVT_PAINT, &CQorWxWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // The toolkit reports the second press of a quick pair only as a double
    // click: it is a press all the same (PressMessage tells doubles apart).
    // A pointer that jumps onto the window is reported only as entering it:
    // that is a move all the same.
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_LEFT_DCLICK,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK})
        Bind(type, &CQorWxWindow::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &CQorWxWindow::OnKey, this);
    Bind(wxEVT_KEY_UP, &CQorWxWindow::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &CQorWxWindow::OnFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CQorWxWindow::OnCaptureLost, this);
    // A cursor a window chose stays only while the mouse is over it.
    Bind(wxEVT_LEAVE_WINDOW, [](wxMouseEvent& event) {
        QorResetCursorShape();
        event.Skip();
    });
}

bool CQorWxWindow::AcceptsFocus() const
{
    // Asked while the toolkit window is made, before the record exists: the
    // toolkit fixes then whether the window can ever take the keys.
    SQorWindow* record = QorWindow(m_hWnd);
    return !record || record->m_bEnabled;
}

void CQorWxWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    SQorWindow* record = QorWindow(m_hWnd);
    if (!record)
        return;
    if (record->m_bInvalid && !record->m_bPainting && record->m_bCreated) {
        record->m_bToolkitPaint = true;
        if (record->m_nBorder > 0)
            QorSendMessage(m_hWnd, WM_NCPAINT, 1, 0);
        QorSendMessage(m_hWnd, WM_PAINT, 0, 0);
        record = QorWindow(m_hWnd);
        if (!record)
            return;
        record->m_bToolkitPaint = false;
        // A handler that did not validate is not asked again for this area.
        record->m_bInvalid = false;
        record->m_bErase = false;
    }
    if (record->m_pSurface) {
        wxRect area = GetUpdateRegion().GetBox();
        record->m_pSurface->Present(dc, RECT{area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
    }
}

void CQorWxWindow::OnMouse(wxMouseEvent& event)
{
    SQorWindow* record = QorWindow(m_hWnd);
    if (!record)
        return;
    WPARAM keys = QorMouseKeys(event);
    UINT message = 0;
    int delta = 0;
    wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) message = WM_LBUTTONDOWN;
    else if (type == wxEVT_LEFT_UP) message = WM_LBUTTONUP;
    else if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK) message = WM_MBUTTONDOWN;
    else if (type == wxEVT_MIDDLE_UP) message = WM_MBUTTONUP;
    else if (type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK) message = WM_RBUTTONDOWN;
    else if (type == wxEVT_RIGHT_UP) message = WM_RBUTTONUP;
    else if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW) message = WM_MOUSEMOVE;
    else if (type == wxEVT_MOUSEWHEEL) {
        message = WM_MOUSEWHEEL;
        int step = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : WHEEL_DELTA;
        delta = event.GetWheelRotation() * WHEEL_DELTA / step;
        if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
            return;
    }
    wxPoint at;
    if (!message || !QorPointerMoved(this, event, at))
        return;
    const int x = at.x - record->m_nBorder, y = at.y - record->m_nBorder;
    // The window (or its parent) picks the cursor shape as the mouse moves
    // over it without a capture.
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && !GetCapture())
        QorSendMessage(m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, message));
    if (QorWindow(m_hWnd))
        QorPostMouse(m_hWnd, message, x, y, keys, delta);
}

void CQorWxWindow::OnKey(wxKeyEvent& event)
{
    MSG msg = QorKeyMessage(m_hWnd, event, event.GetEventType() == wxEVT_KEY_DOWN);
    if (msg.wParam == 0) {
        event.Skip();
        return;
    }
    CQorMessageQueue::PostInput(msg, false);
}

void CQorWxWindow::OnFocus(wxFocusEvent& event)
{
    QorFocusChanged(m_hWnd);
    event.Skip();
}

void CQorWxWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

CQorWxFrame::CQorWxFrame(wxWindow* owner, HWND handle, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
    : wxFrame(owner, wxID_ANY, title, position, size, style), m_hWnd(handle)
{
    Bind(wxEVT_CLOSE_WINDOW, &CQorWxFrame::OnClose, this);
    Bind(wxEVT_SIZE, &CQorWxFrame::OnSize, this);
    Bind(wxEVT_MOVE, &CQorWxFrame::OnMove, this);
    Bind(wxEVT_ACTIVATE, &CQorWxFrame::OnActivate, this);
    Bind(wxEVT_CHAR_HOOK, &CQorWxFrame::OnCharHook, this);
    g_signal_connect(GetHandle(), "map-event", G_CALLBACK(OnFrameMapped), handle);
    // Made on the server, the frame says again whether it is modal: the
    // toolkit's making clears it.
    g_signal_connect_after(GetHandle(), "realize", G_CALLBACK(+[](GtkWidget*, gpointer frame) {
                               auto* self = static_cast<CQorWxFrame*>(frame);
                               SQorWindow* record = QorWindow(self->GetHandleOfWindow());
                               if (record && record->m_bModal)
                                   QorSetFrameModal(self, true);
                           }), this);
    g_signal_connect(GetHandle(), "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer frame) -> gboolean {
                         static_cast<CQorWxFrame*>(frame)->OnShownByServer(true);
                         return FALSE;
                     }), this);
    g_signal_connect(GetHandle(), "unmap-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer frame) -> gboolean {
                         static_cast<CQorWxFrame*>(frame)->OnShownByServer(false);
                         return FALSE;
                     }), this);
}

void CQorWxFrame::OnShownByServer(bool shown)
{
    m_bOnScreen = shown;
    SQorWindow* record = QorWindow(m_hWnd);
    if (!shown || !record)
        return;
    // A capture asked for before the server showed the window holds now.
    QorCaptureShown(m_hWnd);
    if (!(record = QorWindow(m_hWnd)))
        return;
    // A modal state set as the toolkit mapped the window reaches the
    // manager only now.
    if (record->m_bModal)
        QorSetFrameModal(this, true);
    // The manager's frame is known from now on, for the next windows too;
    // a dialog's stays on the work area.
    QorFrameExtents(this, QorFramedStyle(record->m_dwStyle));
    if (QorIsDialogWindow(m_hWnd)) {
        QorKeepOnWorkArea(m_hWnd);
        if (!(record = QorWindow(m_hWnd)))
            return;
    }
    // A manager may place a new window where it likes: the place and size
    // the program gave hold, as on the system.
    const RECT at = QorFrameClientRect(this);
    const RECT& asked = record->m_Window;
    if (at.left != asked.left || at.top != asked.top || at.right - at.left != asked.right - asked.left ||
        at.bottom - at.top != asked.bottom - asked.top)
        PlaceClient(asked);
}

void CQorWxFrame::PlaceClient(const RECT& client)
{
    // The toolkit places and sizes the whole frame: the manager's frame
    // widths are added, as far as they are known yet.
    SQorWindow* record = QorWindow(m_hWnd);
    const RECT frame = QorFrameExtents(this, record && QorFramedStyle(record->m_dwStyle));
    m_Decor = GetSize() - GetClientSize();
    m_PendingSize = wxSize(std::max<int>(client.right - client.left, 1), std::max<int>(client.bottom - client.top, 1));
    m_PendingSince = std::chrono::steady_clock::now();
    m_bSizePending = true;
    // A position may be -1, which alone means "where it is" to the toolkit.
    const bool placing = m_bPlacing; // a size report inside can place it again
    m_bPlacing = true;
    SetSize(client.left - frame.left, client.top - frame.top, m_PendingSize.x + m_Decor.x, m_PendingSize.y + m_Decor.y,
            wxSIZE_ALLOW_MINUS_ONE);
    m_bPlacing = placing;
    if (record && record->m_pClient && record->m_pClient != this)
        record->m_pClient->SetSize(0, 0, m_PendingSize.x, m_PendingSize.y);
}

void CQorWxFrame::OnClose(wxCloseEvent& event)
{
    // The window's own handling decides (DefWindowProc destroys it). A
    // disabled window (the owner of a modal dialog) takes no close request.
    if (event.CanVeto())
        event.Veto();
    SQorWindow* record = QorWindow(m_hWnd);
    if (record && record->m_bEnabled)
        QorSendMessage(m_hWnd, WM_CLOSE, 0, 0);
}

void CQorWxFrame::OnSize(wxSizeEvent& event)
{
    SQorWindow* record = QorWindow(m_hWnd);
    if (!record) {
        event.Skip();
        return;
    }
    // A hidden frame's size is ours to set; the toolkit's answers for it lag behind.
    if (!IsShown()) {
        event.Skip();
        return;
    }
    // The manager's frame became known (it is measured once the window is
    // on its way to the screen): the client area keeps its size, and a
    // dialog stays on the work area with its frame.
    if (GetSize() - GetClientSize() != m_Decor) {
        if (QorIsDialogWindow(m_hWnd)) {
            QorKeepOnWorkArea(m_hWnd);
            if (!(record = QorWindow(m_hWnd)))
                return;
        }
        PlaceClient(record->m_Window);
        return;
    }
    // Until the server shows it, its size is the program's to say too.
    if (!m_bOnScreen) {
        event.Skip();
        return;
    }
    // The window is its client area; the manager's frame lies outside.
    wxSize client = GetClientSize();
    // A size the program gave holds until the server has it: the toolkit
    // tells the size it was given at once, before the server has it, and
    // under a manager the answer to an earlier placing can still arrive
    // after that. The client area keeps the size given meanwhile.
    if (m_bSizePending) {
        const bool stale = client != m_PendingSize &&
                           std::chrono::steady_clock::now() - m_PendingSince < std::chrono::seconds(1);
        if (m_bPlacing || stale)
            return;
        m_bSizePending = false;
    }
    if (record->m_pClient && record->m_pClient != this)
        record->m_pClient->SetSize(0, 0, client.x, client.y);
    RECT& now = record->m_Window;
    if (client.x != now.right - now.left || client.y != now.bottom - now.top) {
        now.right = now.left + client.x;
        now.bottom = now.top + client.y;
        QorSendSize(*record);
    }
}

void CQorWxFrame::OnMove(wxMoveEvent& event)
{
    SQorWindow* record = QorWindow(m_hWnd);
    event.Skip();
    // Until the server shows it, where it goes is the program's to say.
    if (!record || !IsShown() || !m_bOnScreen)
        return;
    // Where the client area is: the manager's frame lies around it. The
    // place is the one the move reports (asking the server now could see an
    // earlier place while a later move is on its way).
    const RECT frame = QorFrameExtents(this, QorFramedStyle(record->m_dwStyle));
    const wxPoint at = GetPosition() + wxPoint(frame.left, frame.top);
    if (at.x == record->m_Window.left && at.y == record->m_Window.top)
        return;
    OffsetRect(&record->m_Window, at.x - record->m_Window.left, at.y - record->m_Window.top);
    QorSendMessage(m_hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void CQorWxFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!QorWindow(m_hWnd))
        return;
    if (event.GetActive())
        QorActivationChanged(m_hWnd);
    else if (GetActiveWindow() == m_hWnd)
        QorActivationChanged(nullptr);
}

namespace {

// The toolkit loses track of the focus inside some composite native
// controls (a drop-down list's focus sits in its inner button once its
// popup has closed): the focus is then the deepest child whose widget holds
// the frame's focus widget.
wxWindow* FocusInside(wxWindow* frame)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    wxWindow* found = nullptr;
    for (wxWindow* at = focus ? frame : nullptr; at;) {
        wxWindow* inner = nullptr;
        for (wxWindow* child : at->GetChildren()) {
            GtkWidget* widget = child->GetHandle();
            if (widget && (widget == focus || gtk_widget_is_ancestor(focus, widget))) {
                inner = child;
                break;
            }
        }
        if (inner)
            found = inner;
        at = inner;
    }
    return found;
}

} // namespace

void CQorWxFrame::OnCharHook(wxKeyEvent& event)
{
    // Keys of our own windows come as their key events; keys of native
    // controls pass the filters first and are then queued as delivered.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        focus = FocusInside(this);
    HWND target = QorHandleOfToolkit(focus);
    SQorWindow* record = QorWindow(target);
    if (!record || !record->m_bNative || !QorTakesInput(target)) {
        event.Skip();
        return;
    }
    MSG msg = QorKeyMessage(target, event, true);
    if (msg.wParam == 0) {
        event.Skip();
        return;
    }
    if (QorFilterInput(msg)) {
        HeldKeys().erase(msg.wParam);
        return;
    }
    event.Skip();
    CQorMessageQueue::PostInput(msg, true);
}

void QorBindNativeControl(wxWindow* control, HWND handle)
{
    // Native controls move the mouse too (tooltips and hover effects watch
    // it); the control has already handled the motion itself.
    auto moved = [handle](wxMouseEvent& event) {
        event.Skip();
        SQorWindow* record = QorWindow(handle);
        wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxPoint at;
        if (!record || !source || !QorPointerMoved(source, event, at) || GetCapture())
            return;
        at = source->ClientToScreen(at);
        POINT point{at.x, at.y};
        ScreenToClient(handle, &point);
        QorPostMouse(handle, WM_MOUSEMOVE, point.x, point.y, QorMouseKeys(event), 0, true);
    };
    // Entering is reported for a pointer that jumped onto the control.
    control->Bind(wxEVT_MOTION, moved);
    control->Bind(wxEVT_ENTER_WINDOW, moved);
    control->Bind(wxEVT_SET_FOCUS, [handle](wxFocusEvent& event) {
        QorFocusChanged(handle);
        event.Skip();
    });
    control->Bind(wxEVT_KEY_UP, [handle](wxKeyEvent& event) {
        MSG msg = QorKeyMessage(handle, event, false);
        if (msg.wParam)
            CQorMessageQueue::PostInput(msg, true);
        event.Skip();
    });
}

bool QorToolkitWindowMade(wxWindow* window)
{
    GtkWidget* widget = window ? (window->m_wxwindow ? window->m_wxwindow : window->GetConnectWidget()) : nullptr;
    return widget && gtk_widget_get_window(widget);
}

long QorBorderStyle(DWORD style, DWORD exStyle)
{
    if (exStyle & WS_EX_CLIENTEDGE)
        return wxBORDER_SUNKEN;
    if (exStyle & WS_EX_STATICEDGE)
        return wxBORDER_STATIC;
    if (style & WS_BORDER)
        return wxBORDER_SIMPLE;
    return wxBORDER_NONE;
}
