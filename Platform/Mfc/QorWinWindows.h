// Windows in Windows shape: classes, styles, creation records and the window
// calls (create, destroy, show, move, text, focus, capture, painting,
// properties, finding). A window is a toolkit window; its handle is a number
// that is never used again, so a stale handle fails instead of reaching a
// newer window. Without a display, creation fails (null) and nothing blocks.
#ifndef QOR_WIN_WINDOWS_H
#define QOR_WIN_WINDOWS_H

#include "QorMfcResources.h"
#include "QorWinMessages.h"

typedef HANDLE HMENU_UNUSED;
struct QorMenuHandle;
// Menu handles point to an incomplete type, so they never mix with other handle types without a
// cast. For a WS_CHILD window, CreateWindowExA reads the menu argument as the control id instead
// of as a menu.
typedef QorMenuHandle* HMENU;
typedef unsigned short ATOM;

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
// WS_VISIBLE is not taken as given at creation. CreateWindowExA strips it and calls ShowWindow at
// the end, and GWL_STYLE reports it from the window's shown state.
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
// WS_CAPTION is the WS_BORDER and WS_DLGFRAME bits together (0x00800000 | 0x00400000). A top-level
// frame gets a title bar only when both are set, and a child with WS_CAPTION counts as WS_BORDER:
// one pixel of border, not three.
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
// These two share their bits with WS_GROUP and WS_TABSTOP, and they are read as box requests only
// when a top-level frame is built.
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
// For a top-level window this gives a frame with a title, a system menu with a close box, a resize
// border and both boxes.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// WS_BORDER without WS_DLGFRAME is not a caption. Without WS_THICKFRAME as well, the toolkit frame
// gets no border at all.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// A top-level window with this style is prepared as a dialog frame, as windows of the built-in
// dialog class are.
#define WS_EX_DLGMODALFRAME 0x00000001u
#define WS_EX_NOPARENTNOTIFY 0x00000004u
// Maps to the toolkit's stay-on-top frame flag; SetWindowPos with HWND_TOPMOST does not set it.
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_ACCEPTFILES 0x00000010u
#define WS_EX_TRANSPARENT 0x00000020u
#define WS_EX_TOOLWINDOW 0x00000080u
#define WS_EX_WINDOWEDGE 0x00000100u
// The edge styles and WS_BORDER or WS_DLGFRAME give a drawn child window a border of 0 to 6 pixels
// on each side, which its client area loses. Native controls and top-level windows get no border
// from these styles.
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_CONTEXTHELP 0x00000400u
#define WS_EX_RIGHT 0x00001000u
#define WS_EX_LEFT 0x00000000u
#define WS_EX_CONTROLPARENT 0x00010000u
#define WS_EX_STATICEDGE 0x00020000u
#define WS_EX_APPWINDOW 0x00040000u
#define WS_EX_LAYERED 0x00080000u
// A top-level window with this style is shown without being made active, whatever the show
// command.
#define WS_EX_NOACTIVATE 0x08000000u

// Class styles.
#define CS_VREDRAW 0x0001u
// A class with either redraw style has its whole window repainted on every size change, even when
// SetWindowPos is given SWP_NOREDRAW.
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u
#define CS_OWNDC 0x0020u
#define CS_CLASSDC 0x0040u
#define CS_PARENTDC 0x0080u
#define CS_NOCLOSE 0x0200u
#define CS_SAVEBITS 0x0800u
#define CS_GLOBALCLASS 0x4000u

// Given as x, it places a top-level window on a cascade of eight 24-pixel steps from (40, 40) and
// ignores y. Given as width, it makes the size 640 by 480 and ignores height.
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow.
#define SW_HIDE 0
// ShowWindow hides only for SW_HIDE and shows for every other command. The minimize, maximize and
// restore commands act on top-level windows only.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// SW_SHOWNOACTIVATE, SW_SHOWNA and SW_SHOWMINNOACTIVE show a top-level window without activating
// it.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos.
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
// SetWindowPos applies these after moving and sizing, showing before hiding, so a window with both
// flags set ends hidden.
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOCOPYBITS 0x0100u
#define SWP_NOOWNERZORDER 0x0200u
// HWND_TOP and HWND_TOPMOST both move a window to the top of the window table and raise its
// toolkit window. HWND_TOP equals the null handle, as HWND_DESKTOP does.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_DESKTOP ((HWND)0)

// GetWindowLong indexes.
#define GWL_WNDPROC (-4)
// Get/SetWindowLongPtrA read these from the window's record. GWL_HWNDPARENT is the owner and can
// be set only for a top-level window.
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_USERDATA GWL_USERDATA
#define GWLP_ID GWL_ID
// The dialog indexes have no case of their own in Get/SetWindowLongPtrA. Like any index not listed
// above, they are kept in a per-window table and read as 0 until set.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#define DWLP_MSGRESULT DWL_MSGRESULT
#define DWLP_USER DWL_USER
#define GCL_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCL_STYLE (-26)

// GetWindow.
#define GW_HWNDFIRST 0
// GetWindow orders siblings as the window table lists them: the children of the same parent, or
// else all top-level windows. GW_OWNER gives null for a child.
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// RedrawWindow.
#define RDW_INVALIDATE 0x0001u
#define RDW_INTERNALPAINT 0x0002u
#define RDW_ERASE 0x0004u
#define RDW_VALIDATE 0x0008u
#define RDW_NOINTERNALPAINT 0x0010u
#define RDW_NOERASE 0x0020u
#define RDW_NOCHILDREN 0x0040u
#define RDW_ALLCHILDREN 0x0080u
#define RDW_UPDATENOW 0x0100u
#define RDW_ERASENOW 0x0200u
#define RDW_FRAME 0x0400u
#define RDW_NOFRAME 0x0800u

// Hit tests.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2

// Standard cursors and icons, as resource numbers.
#define IDC_ARROW MAKEINTRESOURCEA(32512)
// The same numbers appear among both the cursors and the icons, so a value means one or the other
// only through the call it is passed to.
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_ERROR MAKEINTRESOURCEA(32513)
#define IDI_HAND IDI_ERROR
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_WARNING MAKEINTRESOURCEA(32515)
#define IDI_EXCLAMATION IDI_WARNING
#define IDI_INFORMATION MAKEINTRESOURCEA(32516)
#define IDI_ASTERISK IDI_INFORMATION

// A class without a window procedure gets DefWindowProcA for its windows.
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    // An integer resource given as a class name is looked up under the key "#" followed by its
    // number.
    const char* lpszClassName;
};

// The sizes come before the position, and y before x; CreateWindowExA fills the fields in this
// order, so the order must not change. The record carries the caller's style with WS_VISIBLE, and
// the coordinates after defaults and clamping.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCT;
typedef CREATESTRUCTA CREATESTRUCT;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// Before a resizable top-level window is shown, this is filled with the work area's size as the
// maximum and 1 by 1 as the minimum track size, then sent in WM_GETMINMAXINFO. Only the track
// sizes the handler leaves are used.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// A WM_STYLECHANGING handler may edit styleNew, and SetWindowLongPtrA applies the edited value.
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};

// GetWindowPlacement leaves length as given, sets flags to 0 and both positions to (-1, -1). It
// gives the stored window rectangle, which for a child is in its parent's client coordinates.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// Notification header of WM_NOTIFY.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
#define HELPINFO_WINDOW 0x0001

// Returning FALSE stops EnumWindows or EnumChildWindows at once, and the call then returns FALSE.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(const char* name, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, const char* name, WNDCLASSA* windowClass);
int GetClassNameA(HWND window, char* name, int count);
DWORD GetClassLongA(HWND window, int index);
DWORD SetClassLongA(HWND window, int index, LONG value);

// Returns null and sets the last error when the class is not registered, a parent handle is not a
// window, a child has no parent, the toolkit cannot start, or WM_NCCREATE or WM_CREATE refuses.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindowA(const char* className, const char* windowName, DWORD style, int x, int y, int width, int height,
                   HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Returns whether the window was visible before the call.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Returns TRUE when the window was disabled before the call.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Gives the screen rectangle; a top-level window reports where the program placed it.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Only child styles grow the rectangle. Top-level frames are left to the window manager, and the
// menu flag is ignored.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL BringWindowToTop(HWND window);
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
BOOL FlashWindow(HWND window, BOOL invert);

BOOL SetWindowTextA(HWND window, const char* text);
// The buffer is emptied first, so a bad handle yields an empty string and 0.
int GetWindowTextA(HWND window, char* text, int count);
int GetWindowTextLengthA(HWND window);

LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
// Property names are keyed like class names, so an integer atom becomes "#" followed by its
// number.
BOOL SetPropA(HWND window, const char* name, HANDLE data);
HANDLE GetPropA(HWND window, const char* name);
HANDLE RemovePropA(HWND window, const char* name);

HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND parent);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
// Returns null, the same as HWND_DESKTOP; windows created with it as parent are unowned top-level
// windows.
HWND GetDesktopWindow();
// Follows only WS_CHILD links, so an owned top-level window is not a child of its owner.
BOOL IsChild(HWND parent, HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// Searches top-level windows only; the class name is compared without case and the title exactly.
HWND FindWindowA(const char* className, const char* windowName);
HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* windowName);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM data);
BOOL EnumWindows(WNDENUMPROC procedure, LPARAM data);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Painting: every window draws into pixels of its own that the toolkit
// shows; BeginPaint hands the area to repaint.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);
BOOL LockWindowUpdate(HWND window);

// Cursor shapes.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL ClipCursor(const RECT* rect);
HICON LoadIconA(HINSTANCE instance, const char* name);

// Beeps and double-click time.
BOOL MessageBeep(UINT type);
UINT GetDoubleClickTime();

// Whether the window layer's toolkit runs (a display was found).
bool QorWindowLayerActive();

#endif
