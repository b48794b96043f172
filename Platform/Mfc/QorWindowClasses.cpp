// Class registration and the default window procedure.
#include "QorWindowClasses.h"

#include "QorWindowLayer.h"
#include "QorWindowSurface.h"

#include <wx/frame.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Integer resource names, such as class atoms, become "#" plus their decimal value, so
// MAKEINTRESOURCE(100) gives "#100"; string names pass through unchanged, giving the class table
// one key per name in either form.
std::string ClassKey(const char* name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

// Turns a class background brush into one colour, so callers that need a COLORREF can use the
// brush a class was registered with.
COLORREF BrushColor(HBRUSH brush, COLORREF fallback)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Values 1 to 31 follow the Win32 convention of a system colour index plus one in place of a
    // real brush, so value 6 reads GetSysColor(5); such values are not GDI objects and cannot go
    // through GetObjectA.
    if (value > 0 && value <= 31)
        return GetSysColor(static_cast<int>(value - 1));
    LOGBRUSH description{};
    // Only a solid brush has a single colour; hatched or pattern brushes, or a failed lookup,
    // return the fallback.
    if (brush && GetObjectA(brush, sizeof(description), &description) == sizeof(description) &&
        description.lbStyle == BS_SOLID)
        return description.lbColor;
    return fallback;
}

// Paints the frame over the whole window through a window DC; a window with no positive border
// width is left untouched.
void DrawNonClient(HWND handle, SQorWindow& window)
{
    if (window.m_nBorder <= 0)
        return;
    HDC dc = GetWindowDC(handle);
    // Window DC coordinates start at the window's own top-left corner, so only the size of
    // m_Window is used.
    RECT frame{0, 0, window.m_Window.right - window.m_Window.left, window.m_Window.bottom - window.m_Window.top};
    // BF_ADJUST shrinks the frame after each edge, so the client edge is outermost and each later
    // edge or frame nests inside the previous one.
    if (window.m_dwExStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (window.m_dwExStyle & WS_EX_STATICEDGE)
        DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // WS_BORDER takes precedence when both border styles are set.
    if (window.m_dwStyle & WS_BORDER) {
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (window.m_dwStyle & WS_DLGFRAME) {
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_3DFACE));
    }
    ReleaseDC(handle, dc);
}

} // namespace

// The record is zero-filled, so cursor, icon and instance fields stay null. lpszClassName points
// at the table-owned m_sName, which lives as long as the record. The built-in flag lets
// RegisterClassA replace the class and makes UnregisterClassA refuse it.
SQorWindowClass* QorAddBuiltInClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background,
                                    wxWindow* (*factory)(SQorWindow&, wxWindow*))
{
    SQorWindowClass* windowClass = CQorWindowTable::Instance().AddClass(name);
    windowClass->m_bBuiltIn = true;
    windowClass->m_Class = WNDCLASSA{};
    windowClass->m_Class.style = style | CS_GLOBALCLASS;
    windowClass->m_Class.lpfnWndProc = procedure;
    windowClass->m_Class.hbrBackground = background;
    windowClass->m_Class.lpszClassName = windowClass->m_sName.c_str();
    windowClass->m_pNativeFactory = factory;
    return windowClass;
}

// Runs its body once per process; later calls return at once. RegisterClassA and GetClassInfoA
// call it first, so built-ins are in place before any lookup.
void QorRegisterBuiltInClasses()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    QorAddBuiltInClass(QOR_DIALOG_CLASS, DefDlgProcA, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), nullptr);
    QorRegisterButtonClass();
    QorRegisterEditClass();
    QorRegisterStaticClass();
    QorRegisterComboBoxClass();
    QorRegisterListBoxClass();
    QorRegisterCommonControlClasses();
}

// Names are compared case-insensitively, and any class other than these four gets true. A
// BS_OWNERDRAW button gives false. A static gives true only for plain text styles without
// SS_NOTIFY, so SS_LEFT | SS_NOTIFY gives false. Combo and list boxes give false when either
// owner-draw flag is set.
bool QorWantsNative(const SQorWindowClass& windowClass, DWORD style)
{
    const std::string& name = windowClass.m_sName;
    if (_strcmpi(name.c_str(), "BUTTON") == 0) {
        DWORD type = style & BS_TYPEMASK;
        return type != BS_OWNERDRAW && type != BS_USERBUTTON;
    }
    if (_strcmpi(name.c_str(), "STATIC") == 0) {
        DWORD type = style & SS_TYPEMASK;
        return (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
                type == SS_LEFTNOWORDWRAP) &&
               !(style & SS_NOTIFY);
    }
    if (_strcmpi(name.c_str(), "COMBOBOX") == 0)
        return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE));
    if (_strcmpi(name.c_str(), "LISTBOX") == 0)
        return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
    return true;
}

// With no class, or a brush that yields no single colour, the dialog face colour is used.
COLORREF QorClassBackground(const SQorWindow& window)
{
    if (!window.m_pClass)
        return GetSysColor(COLOR_3DFACE);
    return BrushColor(window.m_pClass->m_Class.hbrBackground, GetSysColor(COLOR_3DFACE));
}

ATOM RegisterClassA(const WNDCLASSA* description)
{
    if (!description || !description->lpszClassName || !description->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Built-ins go in first, so a program class that reuses a built-in name is found here and
    // replaces it, rather than being overwritten when built-ins register later.
    QorRegisterBuiltInClasses();
    CQorWindowTable& table = CQorWindowTable::Instance();
    std::string key = ClassKey(description->lpszClassName);
    SQorWindowClass* existing = table.FindClass(key);
    // A class of the program replaces nothing that exists, as on the system.
    if (existing && !existing->m_bBuiltIn) {
        SetLastError(1410u);
        return 0;
    }
    // For a built-in name this reaches AddClass with a key already in the table.
    SQorWindowClass* windowClass = table.AddClass(key);
    windowClass->m_bBuiltIn = false;
    windowClass->m_pNativeFactory = nullptr;
    windowClass->m_Class = *description;
    // The copied description points back at the caller's string, so it is repointed at the
    // table-owned name.
    windowClass->m_Class.lpszClassName = windowClass->m_sName.c_str();
    // Each successful call takes the next atom counting up from 0xC000; numbers are not handed out
    // again after UnregisterClassA.
    static ATOM s_nNextAtom = 0xC000;
    return s_nNextAtom++;
}

// Fails for a null or unknown name, for a built-in class, and while any window in the table still
// uses the class. The instance argument is not consulted.
BOOL UnregisterClassA(const char* name, HINSTANCE)
{
    if (!name)
        return FALSE;
    CQorWindowTable& table = CQorWindowTable::Instance();
    SQorWindowClass* windowClass = table.FindClass(ClassKey(name));
    if (!windowClass || windowClass->m_bBuiltIn)
        return FALSE;
    for (HWND window : table.All()) {
        SQorWindow* record = QorWindow(window);
        if (record && record->m_pClass == windowClass)
            return FALSE;
    }
    return table.RemoveClass(ClassKey(name)) ? TRUE : FALSE;
}

// Copies the stored description by value; its lpszClassName points into the table, not into caller
// memory.
BOOL GetClassInfoA(HINSTANCE, const char* name, WNDCLASSA* description)
{
    if (!name || !description)
        return FALSE;
    QorRegisterBuiltInClasses();
    SQorWindowClass* windowClass = CQorWindowTable::Instance().FindClass(ClassKey(name));
    if (!windowClass)
        return FALSE;
    *description = windowClass->m_Class;
    return TRUE;
}

// Truncates to fit count including the terminator, so "BUTTON" with count 4 writes "BUT" and
// returns 3.
int GetClassNameA(HWND handle, char* name, int count)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_pClass || !name || count <= 0)
        return 0;
    int length = std::min(static_cast<int>(window->m_pClass->m_sName.size()), count - 1);
    std::memcpy(name, window->m_pClass->m_sName.data(), static_cast<size_t>(length));
    name[length] = '\0';
    return length;
}

// Only style, background, cursor and icon are answered; any other index returns 0. Handle values
// are narrowed to DWORD.
DWORD GetClassLongA(HWND handle, int index)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_pClass)
        return 0;
    const WNDCLASSA& description = window->m_pClass->m_Class;
    switch (index) {
    case GCL_STYLE: return description.style;
    case GCL_HBRBACKGROUND: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(description.hbrBackground));
    case GCL_HCURSOR: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(description.hCursor));
    case GCL_HICON: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(description.hIcon));
    default: return 0;
    }
}

// The return value is read through GetClassLongA before the store, so it reflects the class as it
// was.
DWORD SetClassLongA(HWND handle, int index, LONG value)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_pClass)
        return 0;
    DWORD previous = GetClassLongA(handle, index);
    WNDCLASSA& description = window->m_pClass->m_Class;
    if (index == GCL_STYLE)
        description.style = static_cast<UINT>(value);
    return previous;
}

// A null procedure yields 0 instead of a call.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!procedure)
        return 0;
    return procedure(window, message, wParam, lParam);
}

// Messages for handles not in the window table return 0.
LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null lParam clears the text.
        window->m_sText = text ? text : "";
        // Top-level windows show their text as the frame title; non-native children repaint, since
        // their text is drawn here rather than by a toolkit control.
        if (!(window->m_dwStyle & WS_CHILD) && window->m_pOuter)
            static_cast<wxFrame*>(window->m_pOuter)->SetTitle(wxString::FromUTF8(window->m_sText.c_str()));
        else if (!window->m_bNative)
            QorInvalidate(*window, nullptr, true);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam is the buffer size including the terminator, so "Hello" with wParam 3 copies "He"
        // and returns 2.
        size_t length = std::min(window->m_sText.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, window->m_sText.data(), length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->m_sText.size());
    case WM_CANCELMODE:
        // Capture is released only when this window holds it.
        if (GetCapture() == handle)
            ReleaseCapture();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // With nothing to draw, the BeginPaint and EndPaint pair still lets the window answer
        // WM_PAINT.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_NCPAINT:
        DrawNonClient(handle, *window);
        return 0;
    case WM_ERASEBKGND: {
        // Returns 1 only after filling; 0 tells the caller the background is still unerased.
        HBRUSH brush = window->m_pClass ? window->m_pClass->m_Class.hbrBackground : nullptr;
        if (!brush)
            return 0;
        RECT client;
        GetClientRect(handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_SETFONT:
        window->m_hFont = reinterpret_cast<HFONT>(wParam);
        // A nonzero lParam asks for a redraw with the new font.
        if (lParam)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->m_hFont);
    case WM_SETICON: {
        // A nonzero wParam selects the large icon and zero the small one; the previous handle is
        // returned.
        HICON previous = wParam ? window->m_hIcon : window->m_hSmallIcon;
        (wParam ? window->m_hIcon : window->m_hSmallIcon) = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam ? window->m_hIcon : window->m_hSmallIcon);
    // Buttons, statics, dialogs and message boxes get face colours, while edit, list and scroll
    // controls get window colours; each case returns the matching system brush.
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_3DFACE));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_SETCURSOR: {
        // A child's parent may choose first; then the class cursor, where
        // none means the toolkit's own shape.
        if ((window->m_dwStyle & WS_CHILD) && window->m_hParent &&
            QorSendMessage(window->m_hParent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The class cursor is that of the window under the mouse (wParam).
        SQorWindow* under = QorWindow(reinterpret_cast<HWND>(wParam));
        // The class cursor applies only in the client area; other hit codes return FALSE.
        if (!under || LOWORD(lParam) != HTCLIENT)
            return FALSE;
        HCURSOR cursor = under->m_pClass ? under->m_pClass->m_Class.hCursor : nullptr;
        // A class arrow counts as no cursor, so the toolkit's own shape is restored instead.
        if (cursor && cursor != LoadCursorA(nullptr, IDC_ARROW)) {
            SetCursor(cursor);
            return TRUE;
        }
        QorResetCursorShape();
        return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_HELP:
    case WM_CONTEXTMENU:
        // Children pass these on to their parent, top-level windows to their owner.
        if (window->m_hParent)
            return QorSendMessage(window->m_hParent, message, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // lParam is in client coordinates, but WM_CONTEXTMENU carries screen ones. The WORD casts
        // keep negative values, so x of -5 becomes 0xFFFB, which GET_X_LPARAM reads back as -5.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(handle, &screen);
        QorSendMessage(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return 0;
    }
    // F1 sends WM_HELP to this window, and the default handling above passes it on to the parent
    // or owner.
    case WM_KEYDOWN:
        if (wParam == VK_F1) {
            HELPINFO help{};
            help.cbSize = sizeof(help);
            help.iContextType = HELPINFO_WINDOW;
            help.iCtrlId = GetDlgCtrlID(handle);
            help.hItemHandle = handle;
            GetCursorPos(&help.MousePos);
            QorSendMessage(handle, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of SC_ codes are reserved, so the command is masked before comparing.
        if ((wParam & 0xFFF0u) == SC_CLOSE)
            QorSendMessage(handle, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0u) == SC_MINIMIZE)
            ShowWindow(handle, SW_MINIMIZE);
        else if ((wParam & 0xFFF0u) == SC_MAXIMIZE)
            ShowWindow(handle, SW_SHOWMAXIMIZED);
        else if ((wParam & 0xFFF0u) == SC_RESTORE)
            ShowWindow(handle, SW_RESTORE);
        return 0;
    case WM_NCHITTEST:
        // The whole window counts as client area for hit testing.
        return HTCLIENT;
    case WM_MOUSEACTIVATE:
        // 1 is MA_ACTIVATE, so a click activates the window and the click is still delivered.
        return 1;
    default:
        return 0;
    }
}
