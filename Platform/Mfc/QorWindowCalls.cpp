// Creating and destroying windows and their toolkit windows, showing,
// moving, text, long values, properties and the window tree.
#include "QorWindowLayer.h"

#include "QorDesktopFrame.h"
#include "QorGLCanvasHost.h"
#include "QorToolkit.h"
#include "QorWindowClasses.h"
#include "QorWindowSurface.h"
#include "QorWxWindow.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Set by QorSetCreateHook. CreateWindowExA calls it with the filled CREATESTRUCTA after the
// toolkit windows exist and before WM_NCCREATE.
QorCreateHook g_pCreateHook = nullptr;
int g_nDestroyDepth = 0;
// Counts the windows that took the default position. The window with count n goes to 40 + 24 * (n
// % 8), so the ninth (count 8) returns to (40, 40).
int g_nCascade = 0;

// Child windows of ours whose toolkit windows are kept hidden until idle
// time deletes them, so that a window may destroy itself from its own handler.
wxFrame* Graveyard()
{
    // Made once and never shown; it only holds child toolkit windows until the toolkit deletes
    // them.
    static wxFrame* s_Frame = nullptr;
    if (!s_Frame)
        s_Frame = new wxFrame(nullptr, wxID_ANY, "graveyard");
    return s_Frame;
}

// Hiding comes first so a buried window vanishes at once. A top-level toolkit window is destroyed
// by the toolkit itself. A child is moved under the graveyard frame and scheduled for deletion, so
// the handler that destroyed it can still return through it.
void BuryToolkitWindow(wxWindow* window)
{
    if (!window)
        return;
    window->Hide();
    if (window->IsTopLevel()) {
        window->Destroy();
        return;
    }
    if (window->Reparent(Graveyard()))
        wxTheApp->ScheduleForDestruction(window);
}

// Gives the border width in pixels on each side of a drawn child window. WS_BORDER is tested
// before WS_DLGFRAME, so WS_CAPTION (both bits) counts 1; for example, WS_EX_CLIENTEDGE with
// WS_CAPTION gives 2 + 1 = 3.
int NonClientBorder(DWORD style, DWORD exStyle)
{
    int border = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        border += 2;
    if (exStyle & WS_EX_STATICEDGE)
        border += 1;
    if (style & WS_BORDER)
        border += 1;
    else if (style & WS_DLGFRAME)
        border += 3;
    return border;
}

// Builds the toolkit frame flags for a top-level window. The owned flag means the window has an
// owner frame, which makes it float over that frame and stay off the task bar.
long FrameStyle(DWORD style, DWORD exStyle, bool owned)
{
    long frame = 0;
    if ((style & WS_CAPTION) == WS_CAPTION)
        frame |= wxCAPTION;
    if (style & WS_SYSMENU)
        frame |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & WS_THICKFRAME)
        frame |= wxRESIZE_BORDER;
    if (style & WS_MINIMIZEBOX)
        frame |= wxMINIMIZE_BOX;
    // The maximize bit doubles as WS_TABSTOP, so it counts only when a caption bit is also
    // present.
    if ((style & WS_MAXIMIZEBOX) && (style & WS_CAPTION))
        frame |= wxMAXIMIZE_BOX;
    // Without a title bar or a resize border the frame gets no border at all, as with WS_POPUP
    // alone or WS_POPUPWINDOW.
    if (!(frame & (wxCAPTION | wxRESIZE_BORDER)))
        frame |= wxBORDER_NONE;
    if (exStyle & WS_EX_TOPMOST)
        frame |= wxSTAY_ON_TOP;
    if (exStyle & WS_EX_TOOLWINDOW)
        frame |= wxFRAME_TOOL_WINDOW;
    if (owned)
        frame |= wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;
    return frame;
}

// An integer resource given where a name is expected becomes "#" followed by the number, so 42
// gives "#42". Real names are used as they are.
std::string ClassKey(const char* name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

// The toolkit position of a child: the parent's client origin lies inside its frame.
wxPoint ChildPosition(const SQorWindow& window)
{
    SQorWindow* parent = QorWindow(window.m_hParent);
    int border = parent ? parent->m_nBorder : 0;
    // Child rectangles are kept relative to the parent's client area, while the toolkit window
    // sits in the parent's whole drawn window, border included. A child at (10, 5) in a parent
    // with a 2-pixel border is put at (12, 7).
    return wxPoint(window.m_Window.left + border, window.m_Window.top + border);
}

// Pushes the stored rectangle to the toolkit. A child is set at its toolkit position with each
// side at least 1 pixel, and a top-level frame places its client by the rectangle. The drawing
// surface and GL canvas then follow with the true size, which may be 0.
void PlaceToolkitWindow(SQorWindow& window)
{
    int width = std::max<int>(window.m_Window.right - window.m_Window.left, 0);
    int height = std::max<int>(window.m_Window.bottom - window.m_Window.top, 0);
    if (window.m_dwStyle & WS_CHILD) {
        if (window.m_pOuter)
            window.m_pOuter->SetSize(ChildPosition(window).x, ChildPosition(window).y, std::max(width, 1),
                                     std::max(height, 1));
    } else if (window.m_pOuter) {
        static_cast<CQorWxFrame*>(window.m_pOuter)->PlaceClient(window.m_Window);
    }
    if (window.m_pSurface)
        window.m_pSurface->Resize(width, height, QorClassBackground(window));
    if (window.m_pGL)
        window.m_pGL->Layout();
}

// A hidden or destroyed active window passes the activation to its owner
// when the owner can take it, else no window of ours stays active.
void PassActivationOn(HWND handle)
{
    // Only a top-level window that is the active one passes activation on. Its owner takes
    // activation when visible and enabled; otherwise activation is cleared.
    SQorWindow* window = QorWindow(handle);
    if (!window || (window->m_dwStyle & WS_CHILD) || GetActiveWindow() != handle)
        return;
    HWND owner = window->m_hParent;
    if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner))
        SetActiveWindow(owner);
    else
        QorActivationChanged(nullptr);
}

// The client sizes the user can give a resizable top-level window by hand,
// as its WM_GETMINMAXINFO answers them, go to the window manager.
void LimitUserSizing(HWND handle)
{
    // Only resizable top-level windows that have a toolkit frame are limited.
    SQorWindow* window = QorWindow(handle);
    if (!window || (window->m_dwStyle & WS_CHILD) || !(window->m_dwStyle & WS_THICKFRAME) || !window->m_pOuter)
        return;
    const RECT area = QorWorkArea(handle);
    // The work area's size, at least 1 pixel each way, stands for no limit.
    const POINT unlimited{std::max<LONG>(area.right - area.left, 1), std::max<LONG>(area.bottom - area.top, 1)};
    MINMAXINFO info{};
    info.ptMaxSize = unlimited;
    info.ptMaxPosition = POINT{area.left, area.top};
    info.ptMinTrackSize = POINT{1, 1};
    info.ptMaxTrackSize = unlimited;
    QorSendMessage(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The handler may have destroyed the window, so the record is looked up again.
    if (!(window = QorWindow(handle)) || !window->m_pOuter)
        return;
    // A maximum is passed only when the handler changed the track maximum, and SIZE{0, 0} means
    // none. The minimum is always passed, and it is 1 by 1 unless changed.
    const bool limited = info.ptMaxTrackSize.x != unlimited.x || info.ptMaxTrackSize.y != unlimited.y;
    QorLimitFrameSize(window->m_pOuter, SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y},
                      limited ? SIZE{info.ptMaxTrackSize.x, info.ptMaxTrackSize.y} : SIZE{0, 0});
}

// Whether the state is set on the window and on every parent up to its
// top-level window.
bool SetUpToTheTop(HWND handle, bool SQorWindow::*state)
{
    // Walks the parent links through child windows, and the first top-level window ends the walk
    // with true. A window without the state gives false, as does a parent link that leads to no
    // window.
    for (SQorWindow* window = QorWindow(handle); window; window = QorWindow(window->m_hParent)) {
        if (!(window->*state))
            return false;
        if (!(window->m_dwStyle & WS_CHILD))
            return true;
    }
    return false;
}

} // namespace

// Moves a window so it lies inside its work area, clamping only the top-left corner. With an area
// from 0 to 1000 across, a 300-wide window at x 900 goes to 700. A window 1200 wide cannot fit, so
// it is pinned at 0 and its left edge stays reachable.
void QorKeepOnWorkArea(HWND handle)
{
    RECT own{0, 0, 0, 0};
    GetWindowRect(handle, &own);
    RECT area = QorWorkArea(handle);
    // An empty area leaves the window where it is.
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    int x = std::max<int>(area.left, std::min<int>(own.left, area.right - (own.right - own.left)));
    int y = std::max<int>(area.top, std::min<int>(own.top, area.bottom - (own.bottom - own.top)));
    if (x != own.left || y != own.top)
        SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives the usable area of the display that holds the centre of the window rectangle, or of the
// first display when the centre is on none.
RECT QorScreenArea(HWND handle)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(handle, &rect);
    wxPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    int index = wxDisplay::GetFromPoint(centre);
    wxRect shown = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    return RECT{shown.x, shown.y, shown.x + shown.width, shown.y + shown.height};
}

RECT QorWorkArea(HWND handle)
{
    RECT area = QorScreenArea(handle);
    // A top-level window's frame, which the manager puts around it, stays
    // on the area too: its title bar can always be reached.
    SQorWindow* window = QorWindow(handle);
    // Only a top-level window with a toolkit frame has frame extents to subtract.
    if (window && !(window->m_dwStyle & WS_CHILD) && window->m_pOuter) {
        const RECT frame = QorFrameExtents(window->m_pOuter, QorFramedStyle(window->m_dwStyle));
        area = RECT{area.left + frame.left, area.top + frame.top, area.right - frame.right, area.bottom - frame.bottom};
    }
    return area;
}

// Swaps a child's toolkit window between a native control and a drawn window when its class and
// current style call for the other kind. Nothing happens when the kind already matches.
void QorRebuildToolkitWindow(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    SQorWindow* parent = window ? QorWindow(window->m_hParent) : nullptr;
    if (!window || !parent || !(window->m_dwStyle & WS_CHILD) || !window->m_pClass)
        return;
    bool native = window->m_pClass->m_pNativeFactory && QorWantsNative(*window->m_pClass, window->m_dwStyle);
    if (native == window->m_bNative)
        return;
    wxWindow* old = window->m_pOuter;
    int width = std::max<int>(window->m_Window.right - window->m_Window.left, 1);
    int height = std::max<int>(window->m_Window.bottom - window->m_Window.top, 1);
    wxWindow* made = nullptr;
    window->m_bNative = native;
    // A native control draws its own edge, so its border is 0; a drawn window gets its style's
    // border again.
    window->m_nBorder = native ? 0 : NonClientBorder(window->m_dwStyle, window->m_dwExStyle);
    if (native) {
        made = window->m_pClass->m_pNativeFactory(*window, parent->m_pClient);
        if (made)
            QorBindNativeControl(made, handle);
    } else {
        made = new CQorWxWindow(parent->m_pClient, handle, ChildPosition(*window), wxSize(width, height));
    }
    // If no new toolkit window could be made, the old one stays in use.
    if (!made)
        return;
    // Capture is handed over around the swap. The old window is buried only after the new one
    // shows the stored visibility and enabled state. The new window is then placed, its DCs are
    // re-pointed, and it is fully repainted.
    QorCaptureMoving(handle, old);
    window->m_pOuter = window->m_pClient = made;
    made->Show(window->m_bVisible);
    made->Enable(window->m_bEnabled);
    BuryToolkitWindow(old);
    PlaceToolkitWindow(*window);
    QorCaptureMoved(handle);
    QorUpdateWindowDCs(*window);
    QorInvalidate(*window, nullptr, true);
}

// Returns the previous hook so a caller can restore it.
QorCreateHook QorSetCreateHook(QorCreateHook hook)
{
    QorCreateHook previous = g_pCreateHook;
    g_pCreateHook = hook;
    return previous;
}

bool QorWindowLayerActive()
{
    return QorToolkitRunning();
}

// Makes the record and the toolkit windows first, then runs the create hook, WM_NCCREATE,
// WM_CREATE, WM_SIZE and WM_MOVE. The window is shown last, and only if WS_VISIBLE was asked for.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Without a display the toolkit cannot start, and creation fails without blocking.
    if (!QorStartToolkit()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    QorRegisterBuiltInClasses();
    CQorWindowTable& table = CQorWindowTable::Instance();
    SQorWindowClass* windowClass = table.FindClass(ClassKey(className));
    const bool child = (style & WS_CHILD) != 0;
    SQorWindow* parentRecord = QorWindow(parent);
    // An unknown class sets ERROR_FILE_NOT_FOUND. A child without a valid parent, or any non-null
    // parent that is not a window, sets ERROR_INVALID_HANDLE.
    if (!windowClass || (child && !parentRecord) || (parent && !parentRecord)) {
        SetLastError(windowClass ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto record = std::make_unique<SQorWindow>();
    record->m_pClass = windowClass;
    record->m_pProc = windowClass->m_Class.lpfnWndProc ? windowClass->m_Class.lpfnWndProc : DefWindowProcA;
    // The window starts hidden even with WS_VISIBLE, so WM_CREATE runs on a hidden window and the
    // final ShowWindow sends WM_SHOWWINDOW.
    record->m_dwStyle = style & ~WS_VISIBLE;
    record->m_dwExStyle = exStyle;
    record->m_hParent = parent;
    // For a child, the menu argument is its control id and it has no menu. A top-level window
    // keeps the menu and has id 0.
    record->m_nId = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
    record->m_hMenu = child ? nullptr : menu;
    record->m_hInstance = instance;
    record->m_sText = windowName ? windowName : "";
    record->m_bEnabled = (style & WS_DISABLED) == 0;
    const bool native = child && windowClass->m_pNativeFactory && QorWantsNative(*windowClass, style);
    record->m_bNative = native;
    record->m_nBorder = child && !native ? NonClientBorder(style, exStyle) : 0;
    if (!child) {
        // The default position sets y as well as x, so the third such window (count 2) goes to
        // (88, 88).
        if (x == CW_USEDEFAULT) {
            x = 40 + 24 * (g_nCascade % 8);
            y = 40 + 24 * (g_nCascade % 8);
            ++g_nCascade;
        }
        // A default width replaces the height too.
        if (width == CW_USEDEFAULT) {
            width = 640;
            height = 480;
        }
    }
    // Negative sizes become 0 in the record, while the toolkit windows get at least 1 pixel each
    // way.
    width = std::max(width, 0);
    height = std::max(height, 0);
    record->m_Window = RECT{x, y, x + width, y + height};
    // The record moves into the table, which gives the handle; from here on the record is reached
    // through that handle.
    HWND handle = table.Add(std::move(record));
    SQorWindow* window = QorWindow(handle);

    if (native) {
        wxWindow* control = windowClass->m_pNativeFactory(*window, parentRecord->m_pClient);
        // A failed native control removes the record before any message has been sent.
        if (!control) {
            table.Remove(handle);
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        window->m_pOuter = window->m_pClient = control;
        control->Hide();
        QorBindNativeControl(control, handle);
    } else if (child) {
        auto* made = new CQorWxWindow(parentRecord->m_pClient, handle, ChildPosition(*window),
                                      wxSize(std::max(width, 1), std::max(height, 1)));
        made->Hide();
        window->m_pOuter = window->m_pClient = made;
    } else {
        // The owner frame is the parent's top-level toolkit window, found by walking up from the
        // parent. A child handle given as parent therefore gives its top-level frame.
        wxWindow* owner = parentRecord ? parentRecord->m_pOuter : nullptr;
        while (owner && !owner->IsTopLevel())
            owner = owner->GetParent();
        auto* frame = new CQorWxFrame(owner, handle, wxString::FromUTF8(window->m_sText.c_str()), wxPoint(x, y),
                                      wxSize(std::max(width, 1), std::max(height, 1)),
                                      FrameStyle(style, exStyle, owner != nullptr));
        // The frame and its client are separate toolkit windows, and GetClientRect and
        // ClientToScreen rely on this to tell the frame from the client area.
        auto* client = new CQorWxWindow(frame, handle, wxPoint(0, 0), wxSize(std::max(width, 1), std::max(height, 1)));
        QorPrepareFrame(frame, owner, windowClass->m_sName == QOR_DIALOG_CLASS || (exStyle & WS_EX_DLGMODALFRAME));
        window->m_pOuter = frame;
        window->m_pClient = client;
    }
    if (!window->m_bEnabled)
        window->m_pOuter->Disable();
    // The surface exists before PlaceToolkitWindow so that it gets its size there.
    window->m_pSurface = std::make_unique<CQorWindowSurface>(handle);
    PlaceToolkitWindow(*window);

    // Holds the caller's style, WS_VISIBLE included, and the coordinates after defaults and
    // clamping.
    CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                         className, exStyle};
    if (g_pCreateHook)
        g_pCreateHook(handle, &create);
    // A zero from WM_NCCREATE, or -1 from WM_CREATE, destroys the window and fails the call; the
    // destruction still sends WM_DESTROY and WM_NCDESTROY.
    if (!QorSendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        DestroyWindow(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (QorSendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A WM_CREATE handler may have destroyed the window itself, and then creation returns null
    // without an error code.
    window = QorWindow(handle);
    if (!window)
        return nullptr;
    // Set only once creation has succeeded.
    window->m_bCreated = true;
    QorInvalidate(*window, nullptr, true);
    QorSendSize(*window);
    if (!(window = QorWindow(handle)))
        return nullptr;
    // Each coordinate is packed into 16 bits: -10 becomes 0xFFF6, which reads back as -10 when
    // taken as a signed short.
    QorSendMessage(handle, WM_MOVE, 0,
                   MAKELPARAM(static_cast<WORD>(window->m_Window.left), static_cast<WORD>(window->m_Window.top)));
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    // A handler run while showing may destroy the window, and then null is returned.
    return QorWindow(handle) ? handle : nullptr;
}

HWND CreateWindowA(const char* className, const char* windowName, DWORD style, int x, int y, int width, int height,
                   HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Runs in this order: mark the window, destroy its owned top-level windows, drop capture, hide it,
// pass activation on, send WM_DESTROY, destroy the children, stop timers, drop focus within it and
// send WM_NCDESTROY. It then frees drawing resources, buries the toolkit window and removes the
// record.
BOOL DestroyWindow(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    // A window already being destroyed is not destroyed again, and the nested call returns FALSE.
    if (!window || window->m_bDestroying)
        return FALSE;
    window->m_bDestroying = true;
    ++g_nDestroyDepth;
    CQorWindowTable& table = CQorWindowTable::Instance();
    // Owned top-level windows go first.
    for (HWND other : table.All()) {
        SQorWindow* owned = QorWindow(other);
        if (owned && !(owned->m_dwStyle & WS_CHILD) && owned->m_hParent == handle)
            DestroyWindow(other);
    }
    if (GetCapture() == handle)
        ReleaseCapture();
    // Hidden without WM_SHOWWINDOW, before WM_DESTROY.
    if ((window = QorWindow(handle)) != nullptr && window->m_bVisible) {
        window->m_bVisible = false;
        window->m_dwStyle &= ~WS_VISIBLE;
        if (window->m_pOuter)
            window->m_pOuter->Hide();
    }
    PassActivationOn(handle);
    QorSendMessage(handle, WM_DESTROY, 0, 0);
    // Children go after the parent's WM_DESTROY, so its handler still sees them, and before its
    // WM_NCDESTROY.
    for (HWND child : table.Children(handle))
        DestroyWindow(child);
    QorKillWindowTimers(handle);
    // Focus is cleared when it is on this window or on any descendant.
    if (GetFocus() == handle || IsChild(handle, GetFocus()))
        QorFocusChanged(nullptr);
    QorSendMessage(handle, WM_NCDESTROY, 0, 0);
    --g_nDestroyDepth;
    window = QorWindow(handle);
    if (!window)
        return TRUE;
    window->m_pGL.reset();
    QorForgetWindowDCs(*window);
    window->m_pSurface.reset();
    // The outermost window takes its children's toolkit windows with it.
    SQorWindow* parent = QorWindow(window->m_hParent);
    // A child whose parent is also being destroyed is not buried on its own. Its toolkit window
    // lies inside the parent's and goes with it when the parent is buried.
    bool parentGoing = (window->m_dwStyle & WS_CHILD) && parent && parent->m_bDestroying;
    if (!parentGoing)
        BuryToolkitWindow(window->m_pOuter);
    // The main window setting is cleared so it does not keep naming the removed handle.
    if (QorGetMainWindow() == handle)
        QorSetMainWindow(nullptr);
    table.Remove(handle);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return QorWindow(window) != nullptr;
}

// Returns the previous visibility. When the visibility does not change, a shown top-level window
// only applies maximize, minimize or restore, and no messages are sent.
BOOL ShowWindow(HWND handle, int command)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasVisible = window->m_bVisible ? TRUE : FALSE;
    bool show = command != SW_HIDE;
    // The command is remembered even when nothing else changes.
    window->m_nShowCommand = command;
    if (show == window->m_bVisible) {
        if (show && window->m_pOuter && !(window->m_dwStyle & WS_CHILD)) {
            if (command == SW_SHOWMAXIMIZED)
                static_cast<wxFrame*>(window->m_pOuter)->Maximize(true);
            else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
                static_cast<wxFrame*>(window->m_pOuter)->Iconize(true);
            else if (command == SW_RESTORE)
                static_cast<wxFrame*>(window->m_pOuter)->Restore();
        }
        return wasVisible;
    }
    // Sent before the state changes, so the handler still sees the old visibility.
    QorSendMessage(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (show && !(window->m_dwStyle & WS_CHILD)) {
        // Shown under a still pointer, the window is entered without a move.
        QorNotePointer();
        // Dialogs being shown are moved to lie on the work area.
        if (QorIsDialogWindow(handle))
            QorKeepOnWorkArea(handle);
    }
    if (!(window = QorWindow(handle)))
        return wasVisible;
    window->m_bVisible = show;
    if (show)
        window->m_dwStyle |= WS_VISIBLE;
    else
        window->m_dwStyle &= ~WS_VISIBLE;
    if (window->m_pOuter) {
        if (show && !(window->m_dwStyle & WS_CHILD)) {
            // Size limits reach the window manager before the frame appears. WM_GETMINMAXINFO may
            // destroy the window, so it is looked up again.
            LimitUserSizing(handle);
            if (!(window = QorWindow(handle)) || !window->m_pOuter)
                return wasVisible;
            auto* frame = static_cast<wxFrame*>(window->m_pOuter);
            // Three show commands, and WS_EX_NOACTIVATE, show without activating.
            bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_SHOWMINNOACTIVE &&
                            !(window->m_dwExStyle & WS_EX_NOACTIVATE);
            if (activate) {
                frame->Show(true);
                // A shown top-level window becomes the active one, with the keys.
                SetActiveWindow(handle);
                if (!(window = QorWindow(handle)))
                    return wasVisible;
                frame = static_cast<wxFrame*>(window->m_pOuter);
            } else {
                frame->ShowWithoutActivating();
            }
            // Maximizing and minimizing are applied after the frame is shown.
            if (command == SW_SHOWMAXIMIZED)
                frame->Maximize(true);
            else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED)
                frame->Iconize(true);
        } else {
            // Children, and top-level windows being hidden, just have their toolkit window shown
            // or hidden.
            window->m_pOuter->Show(show);
        }
    }
    if (window->m_pGL)
        window->m_pGL->Layout();
    // Showing repaints the whole window. Hiding drops focus from the window and its descendants
    // and passes activation to the owner.
    if (show) {
        QorInvalidate(*window, nullptr, true);
    } else {
        if (GetFocus() == handle || IsChild(handle, GetFocus()))
            QorFocusChanged(nullptr);
        PassActivationOn(handle);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND handle)
{
    // Visible means this window and every parent up to the top are shown.
    return SetUpToTheTop(handle, &SQorWindow::m_bVisible) ? TRUE : FALSE;
}

// Children are never iconic; a top-level window asks its toolkit frame, as IsZoomed does below.
BOOL IsIconic(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window && !(window->m_dwStyle & WS_CHILD) && window->m_pOuter &&
                   static_cast<wxFrame*>(window->m_pOuter)->IsIconized()
               ? TRUE
               : FALSE;
}

BOOL IsZoomed(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window && !(window->m_dwStyle & WS_CHILD) && window->m_pOuter &&
                   static_cast<wxFrame*>(window->m_pOuter)->IsMaximized()
               ? TRUE
               : FALSE;
}

// Returns TRUE when the window was disabled before. A call that changes nothing sends no messages.
BOOL EnableWindow(HWND handle, BOOL enable)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasDisabled = window->m_bEnabled ? FALSE : TRUE;
    bool enabled = enable != FALSE;
    if (enabled == window->m_bEnabled)
        return wasDisabled;
    window->m_bEnabled = enabled;
    if (enabled)
        window->m_dwStyle &= ~WS_DISABLED;
    else
        window->m_dwStyle |= WS_DISABLED;
    if (window->m_pOuter)
        window->m_pOuter->Enable(enabled);
    // Focus is dropped here only when this window itself has it.
    if (!enabled && (GetFocus() == handle))
        QorFocusChanged(nullptr);
    // A window switched off ends what it was doing with the mouse (its
    // default handling lets the capture go), as on the system.
    if (!enabled) {
        // WM_CANCELMODE comes before WM_ENABLE, and its handler may destroy the window.
        QorSendMessage(handle, WM_CANCELMODE, 0, 0);
        if (!QorWindow(handle))
            return wasDisabled;
    }
    QorSendMessage(handle, WM_ENABLE, enabled ? TRUE : FALSE, 0);
    // Native controls repaint themselves, so only drawn windows are invalidated.
    if ((window = QorWindow(handle)) != nullptr && !window->m_bNative)
        QorInvalidate(*window, nullptr, true);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window && window->m_bEnabled ? TRUE : FALSE;
}

// Input reaches a window only when it and every parent up to its top-level window are enabled.
bool QorTakesInput(HWND handle)
{
    return SetUpToTheTop(handle, &SQorWindow::m_bEnabled);
}

// Rectangles are in screen coordinates for top-level windows and in the parent's client
// coordinates for children. From (10, 10, 110, 60), a move to (20, 30) with SWP_NOSIZE gives (20,
// 30, 120, 80). Negative sizes become 0.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return FALSE;
    RECT old = window->m_Window;
    RECT now = old;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&now, x - old.left, y - old.top);
    if (!(flags & SWP_NOSIZE)) {
        now.right = now.left + std::max(width, 0);
        now.bottom = now.top + std::max(height, 0);
    }
    CQorWindowTable& table = CQorWindowTable::Instance();
    // The z-order lives in the window table. Only HWND_TOP, HWND_TOPMOST and HWND_BOTTOM also
    // raise or lower the toolkit window; MoveAfter changes the table alone.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
            table.MoveToTop(handle);
            // The toolkit shows a hidden top-level window it is asked to
            // raise; one shown later comes on top anyway.
            if (window->m_pOuter && (window->m_bVisible || (window->m_dwStyle & WS_CHILD)))
                window->m_pOuter->Raise();
        } else if (insertAfter == HWND_BOTTOM) {
            table.MoveToBottom(handle);
            if (window->m_pOuter)
                window->m_pOuter->Lower();
        } else if (QorWindow(insertAfter)) {
            table.MoveAfter(handle, insertAfter);
        }
    }
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
    window->m_Window = now;
    if (moved || sized)
        PlaceToolkitWindow(*window);
    if (sized) {
        // A class with CS_HREDRAW or CS_VREDRAW repaints on any size change; otherwise
        // SWP_NOREDRAW keeps the window from being invalidated.
        if (window->m_pClass && (window->m_pClass->m_Class.style & (CS_HREDRAW | CS_VREDRAW)))
            QorInvalidate(*window, nullptr, true);
        else if (!(flags & SWP_NOREDRAW))
            QorInvalidate(*window, nullptr, true);
        // WM_SIZE goes before WM_MOVE, and a WM_SIZE handler may destroy the window, hence the
        // check.
        QorSendSize(*window);
    }
    if (moved && QorWindow(handle))
        QorSendMessage(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(now.left), static_cast<WORD>(now.top)));
    // Show and hide are applied after the geometry, so their messages see the new rectangle.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(handle, SW_HIDE);
    return TRUE;
}

// A repaint of FALSE adds SWP_NOREDRAW, which classes with redraw styles override.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !rect)
        return FALSE;
    *rect = window->m_Window;
    // A child's stored rectangle is moved by its parent's client origin on screen; a top-level
    // window's rectangle is returned as stored.
    if (window->m_dwStyle & WS_CHILD) {
        POINT corner{0, 0};
        ClientToScreen(window->m_hParent, &corner);
        OffsetRect(rect, corner.x, corner.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !rect)
        return FALSE;
    // The stored size minus the border on both sides, so 100 by 50 with a 2-pixel border gives 96
    // by 46.
    int width = window->m_Window.right - window->m_Window.left - 2 * window->m_nBorder;
    int height = window->m_Window.bottom - window->m_Window.top - 2 * window->m_nBorder;
    // A window manager's frame lies outside a top-level window's client area.
    if (!(window->m_dwStyle & WS_CHILD) && window->m_pClient && window->m_pClient != window->m_pOuter &&
        window->m_bVisible) {
        // The toolkit's measured size is used only while the window is shown, and only when frame
        // and client are different toolkit windows.
        wxSize client = window->m_pClient->GetSize();
        width = client.x;
        height = client.y;
    }
    *rect = RECT{0, 0, std::max(width, 0), std::max(height, 0)};
    return TRUE;
}

// Adds each window's position plus border, walking up to the top-level window. For a child at (10,
// 5) in a top-level window stored at (100, 100) whose client really starts at (104, 130), the
// point (0, 0) becomes (110, 105) and then (114, 135).
BOOL ClientToScreen(HWND handle, POINT* point)
{
    if (!point)
        return FALSE;
    for (SQorWindow* window = QorWindow(handle); window; window = QorWindow(window->m_hParent)) {
        point->x += window->m_Window.left + window->m_nBorder;
        point->y += window->m_Window.top + window->m_nBorder;
        if (!(window->m_dwStyle & WS_CHILD)) {
            // A top-level window the server shows is where the toolkit put
            // it; before that (a manager may keep a new window off the
            // screen a while, the toolkit may not have made it yet) it goes
            // where the program put it.
            auto* frame = dynamic_cast<CQorWxFrame*>(window->m_pOuter);
            if (window->m_pClient && window->m_bVisible && frame && frame->IsOnScreen()) {
                wxPoint origin = window->m_pClient->ClientToScreen(wxPoint(0, 0));
                point->x += origin.x - window->m_Window.left;
                point->y += origin.y - window->m_Window.top;
            }
            return TRUE;
        }
    }
    // Reached when the parent chain breaks before a top-level window; the offsets gathered so far
    // stay in the point.
    return QorWindow(handle) ? TRUE : FALSE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
    if (!point || !QorWindow(handle))
        return FALSE;
    // Subtracts the client origin on screen, so ClientToScreen and ScreenToClient undo each other.
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null window stands for the screen. The return packs dx in the low word and dy in the high word
// as 16-bit signed values, so a dx of -5 gives 0xFFFB.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from)
        ClientToScreen(from, &a);
    if (to)
        ClientToScreen(to, &b);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

// For a child with WS_BORDER and WS_EX_CLIENTEDGE, (0, 0, 100, 50) becomes (-3, -3, 103, 53).
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // Top-level frames belong to the window manager; child frames are ours.
    if (style & WS_CHILD)
        InflateRect(rect, NonClientBorder(style, exStyle), NonClientBorder(style, exStyle));
    return TRUE;
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !placement)
        return FALSE;
    placement->flags = 0;
    // Children are neither iconic nor zoomed, so they report SW_SHOWNORMAL.
    placement->showCmd = IsIconic(handle) ? SW_SHOWMINIMIZED : IsZoomed(handle) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = window->m_Window;
    return TRUE;
}

BOOL BringWindowToTop(HWND handle)
{
    return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL SetWindowTextA(HWND handle, const char* text)
{
    if (!QorWindow(handle))
        return FALSE;
    // Goes through WM_SETTEXT so the window procedure stores the text. Null becomes an empty
    // string, and the result is the handler's answer.
    return QorSendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND handle, char* text, int count)
{
    if (!text || count <= 0)
        return 0;
    // Emptied before the handle check so a bad handle leaves an empty string. The count goes to
    // WM_GETTEXT as the buffer size.
    text[0] = '\0';
    if (!QorWindow(handle))
        return 0;
    return static_cast<int>(QorSendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND handle)
{
    if (!QorWindow(handle))
        return 0;
    return static_cast<int>(QorSendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrA(HWND handle, int index)
{
    SQorWindow* window = QorWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(window->m_pProc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->m_hInstance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->m_hParent);
    // The visible bit comes from m_bVisible, because setting GWL_STYLE stores the style without
    // that bit while the window stays shown.
    case GWL_STYLE: return static_cast<LONG_PTR>(window->m_dwStyle | (window->m_bVisible ? WS_VISIBLE : 0u));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->m_dwExStyle);
    case GWL_USERDATA: return window->m_UserData;
    case GWL_ID: return static_cast<LONG_PTR>(window->m_nId);
    default: {
        // Any other index, the dialog ones included, reads from the per-window table. An index
        // never set reads 0 without an error.
        auto found = window->m_Extra.find(index);
        return found == window->m_Extra.end() ? 0 : found->second;
    }
    }
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    SQorWindow* window = QorWindow(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The old value is read first and returned whatever happens next.
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
    case GWL_WNDPROC:
        window->m_pProc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        window->m_hInstance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_HWNDPARENT:
        if (!(window->m_dwStyle & WS_CHILD))
            window->m_hParent = reinterpret_cast<HWND>(value);
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // styleOld includes WS_VISIBLE when the window is shown. The same STYLESTRUCT goes to both
        // messages, so the styleNew left by WM_STYLECHANGING is what gets applied and reported.
        STYLESTRUCT change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
        QorSendMessage(handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        if (!(window = QorWindow(handle)))
            return previous;
        if (index == GWL_STYLE) {
            bool visible = (change.styleNew & WS_VISIBLE) != 0;
            window->m_dwStyle = change.styleNew & ~WS_VISIBLE;
            // A change of WS_VISIBLE goes through ShowWindow without activation, so WM_SHOWWINDOW
            // is sent.
            if (visible != window->m_bVisible)
                ShowWindow(handle, visible ? SW_SHOWNA : SW_HIDE);
            if (!(window = QorWindow(handle)))
                return previous;
            bool enabled = (change.styleNew & WS_DISABLED) == 0;
            // A change of WS_DISABLED only updates the record and the toolkit window. No WM_ENABLE
            // or WM_CANCELMODE is sent, unlike with EnableWindow.
            if (enabled != window->m_bEnabled) {
                window->m_bEnabled = enabled;
                if (window->m_pOuter)
                    window->m_pOuter->Enable(enabled);
            }
        } else {
            window->m_dwExStyle = change.styleNew;
        }
        QorSendMessage(handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        break;
    }
    case GWL_USERDATA:
        window->m_UserData = value;
        break;
    case GWL_ID:
        window->m_nId = static_cast<UINT_PTR>(value);
        break;
    default:
        // Any other index is stored as given, whether negative or not.
        window->m_Extra[index] = value;
        break;
    }
    return previous;
}

LONG GetWindowLongA(HWND handle, int index)
{
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG SetWindowLongA(HWND handle, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, value));
}

BOOL SetPropA(HWND handle, const char* name, HANDLE data)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !name)
        return FALSE;
    // Setting an existing name replaces its data.
    window->m_Props[ClassKey(name)] = data;
    return TRUE;
}

HANDLE GetPropA(HWND handle, const char* name)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !name)
        return nullptr;
    auto found = window->m_Props.find(ClassKey(name));
    return found == window->m_Props.end() ? nullptr : found->second;
}

HANDLE RemovePropA(HWND handle, const char* name)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !name)
        return nullptr;
    auto found = window->m_Props.find(ClassKey(name));
    if (found == window->m_Props.end())
        return nullptr;
    // The data is handed back when the property is removed, and a missing name gives null.
    HANDLE data = found->second;
    window->m_Props.erase(found);
    return data;
}

HWND GetParent(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    // For a top-level window this is its owner.
    return window ? window->m_hParent : nullptr;
}

HWND SetParent(HWND handle, HWND parent)
{
    SQorWindow* window = QorWindow(handle);
    SQorWindow* newParent = QorWindow(parent);
    // A non-null parent that is not a window, or the window itself, fails with null.
    if (!window || (parent && !newParent) || handle == parent)
        return nullptr;
    HWND previous = window->m_hParent;
    // For a top-level window, or for a null parent, only the record's link changes; the toolkit
    // window stays where it is.
    if (!(window->m_dwStyle & WS_CHILD) || !newParent) {
        window->m_hParent = parent;
        return previous;
    }
    window->m_hParent = parent;
    // A child's toolkit window moves under the new parent's client window and is re-placed with
    // the new parent's border.
    if (window->m_pOuter && newParent->m_pClient)
        window->m_pOuter->Reparent(newParent->m_pClient);
    PlaceToolkitWindow(*window);
    return previous;
}

HWND GetWindow(HWND handle, UINT relation)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return nullptr;
    CQorWindowTable& table = CQorWindowTable::Instance();
    // GW_CHILD gives the first child in table order.
    if (relation == GW_CHILD) {
        std::vector<HWND> children = table.Children(handle);
        return children.empty() ? nullptr : children.front();
    }
    if (relation == GW_OWNER)
        return (window->m_dwStyle & WS_CHILD) ? nullptr : window->m_hParent;
    // A child's siblings are its parent's children. A top-level window's siblings are all
    // top-level windows, owned or not.
    std::vector<HWND> siblings;
    if (window->m_dwStyle & WS_CHILD) {
        siblings = table.Children(window->m_hParent);
    } else {
        for (HWND other : table.All()) {
            SQorWindow* record = QorWindow(other);
            if (record && !(record->m_dwStyle & WS_CHILD))
                siblings.push_back(other);
        }
    }
    auto at = std::find(siblings.begin(), siblings.end(), handle);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    // A window missing from the list has no next or previous sibling.
    case GW_HWNDNEXT: return at == siblings.end() || at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == siblings.end() || at == siblings.begin() ? nullptr : *(at - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND handle)
{
    // With null, gives the first top-level window in table order.
    if (!handle) {
        for (HWND other : CQorWindowTable::Instance().All()) {
            SQorWindow* record = QorWindow(other);
            if (record && !(record->m_dwStyle & WS_CHILD))
                return other;
        }
        return nullptr;
    }
    return GetWindow(handle, GW_CHILD);
}

HWND GetDesktopWindow()
{
    return nullptr;
}

BOOL IsChild(HWND parent, HWND handle)
{
    // A null parent is the parent of nothing. The walk follows WS_CHILD links only, so it stops at
    // the first top-level window.
    if (!parent)
        return FALSE;
    for (SQorWindow* window = QorWindow(handle); window && (window->m_dwStyle & WS_CHILD);
         window = QorWindow(window->m_hParent))
        if (window->m_hParent == parent)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (!QorWindow(dialog))
        return nullptr;
    // Only direct children are searched, in table order, and the first match wins; ids are
    // compared as int.
    for (HWND child : CQorWindowTable::Instance().Children(dialog)) {
        SQorWindow* record = QorWindow(child);
        if (record && static_cast<int>(record->m_nId) == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    // Top-level windows report 0 even when GWL_ID gave them an id.
    return window && (window->m_dwStyle & WS_CHILD) ? static_cast<int>(window->m_nId) : 0;
}

// Searches the parent's children, or all top-level windows when parent is null, starting after the
// window named by after. An after that is not among them finds nothing.
HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* windowName)
{
    CQorWindowTable& table = CQorWindowTable::Instance();
    std::vector<HWND> candidates;
    if (parent) {
        candidates = table.Children(parent);
    } else {
        for (HWND other : table.All()) {
            SQorWindow* record = QorWindow(other);
            if (record && !(record->m_dwStyle & WS_CHILD))
                candidates.push_back(other);
        }
    }
    bool started = after == nullptr;
    for (HWND candidate : candidates) {
        if (!started) {
            started = candidate == after;
            continue;
        }
        SQorWindow* record = QorWindow(candidate);
        // Windows being destroyed are not found.
        if (!record || record->m_bDestroying)
            continue;
        // Class names are compared without case, integer names as "#" followed by the number.
        // Titles are compared exactly.
        if (className && (!record->m_pClass || _strcmpi(record->m_pClass->m_sName.c_str(), ClassKey(className).c_str()) != 0))
            continue;
        if (windowName && record->m_sText != windowName)
            continue;
        return candidate;
    }
    return nullptr;
}

HWND FindWindowA(const char* className, const char* windowName)
{
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM data)
{
    if (!procedure)
        return FALSE;
    // Children and their children, depth first.
    for (HWND child : CQorWindowTable::Instance().Children(parent)) {
        if (!QorWindow(child))
            continue;
        // A FALSE from the callback at any depth ends the whole walk with FALSE.
        if (!procedure(child, data))
            return FALSE;
        if (!EnumChildWindows(child, procedure, data))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC procedure, LPARAM data)
{
    if (!procedure)
        return FALSE;
    // Visits only top-level windows, in table order.
    for (HWND other : CQorWindowTable::Instance().All()) {
        SQorWindow* record = QorWindow(other);
        if (record && !(record->m_dwStyle & WS_CHILD) && !procedure(other, data))
            return FALSE;
    }
    return TRUE;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    if (!QorWindow(parent))
        return nullptr;
    // The point is in the parent's client coordinates, as the children's rectangles are. The first
    // visible child in table order that holds it wins; otherwise the result is the parent when the
    // point is in its client area, else null.
    for (HWND child : CQorWindowTable::Instance().Children(parent)) {
        SQorWindow* record = QorWindow(child);
        if (record && record->m_bVisible && PtInRect(&record->m_Window, point))
            return child;
    }
    RECT client;
    GetClientRect(parent, &client);
    return PtInRect(&client, point) ? parent : nullptr;
}

HWND WindowFromPoint(POINT point)
{
    HWND found = nullptr;
    // Finds the first visible top-level window, in table order, whose stored rectangle holds the
    // point.
    for (HWND other : CQorWindowTable::Instance().All()) {
        SQorWindow* record = QorWindow(other);
        if (!record || (record->m_dwStyle & WS_CHILD) || !record->m_bVisible)
            continue;
        RECT area;
        GetWindowRect(other, &area);
        if (PtInRect(&area, point)) {
            found = other;
            break;
        }
    }
    // The deepest visible child under the point.
    while (found) {
        POINT local = point;
        ScreenToClient(found, &local);
        HWND child = ChildWindowFromPoint(found, local);
        // The descent stops when there is no child under the point, or the window itself is under
        // it.
        if (!child || child == found)
            break;
        found = child;
    }
    return found;
}

// The drawing surface takes the client size plus the border on each side, which is the whole drawn
// window. WM_SIZE carries the client size in two 16-bit words, with the kind taken from the
// frame's state.
void QorSendSize(SQorWindow& window)
{
    HWND handle = window.m_hWnd;
    RECT client;
    GetClientRect(handle, &client);
    if (window.m_pSurface)
        window.m_pSurface->Resize(client.right + 2 * window.m_nBorder, client.bottom + 2 * window.m_nBorder,
                                  QorClassBackground(window));
    if (window.m_pGL)
        window.m_pGL->Layout();
    QorUpdateWindowDCs(window);
    UINT kind = IsIconic(handle) ? SIZE_MINIMIZED : IsZoomed(handle) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    QorSendMessage(handle, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}
