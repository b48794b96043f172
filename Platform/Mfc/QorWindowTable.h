// The record behind each window handle and the table of live windows. A
// handle is a number counted up from 0x10000 and never used again. Internal
// to the window layer; used on the toolkit's thread only.
#ifndef QOR_WINDOW_TABLE_H
#define QOR_WINDOW_TABLE_H

#include "QorWinWindows.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class wxWindow;
class CQorWindowSurface;
class CQorGLCanvasHost;

struct SQorWindowClass {
    std::string m_sName;
    WNDCLASSA m_Class{};
    bool m_bBuiltIn = false;
    // Native controls are made by the class's own factory; null for windows
    // of our own drawing.
    wxWindow* (*m_pNativeFactory)(struct SQorWindow& window, wxWindow* parent) = nullptr;
};

// State a control class keeps per window.
class CQorControlState {
public:
    virtual ~CQorControlState() = default;
};

struct SQorWindow {
    SQorWindow();
    ~SQorWindow();
    HWND m_hWnd = nullptr;
    SQorWindowClass* m_pClass = nullptr;
    WNDPROC m_pProc = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    UINT_PTR m_nId = 0;
    HWND m_hParent = nullptr; // child windows: the parent; others: the owner
    HINSTANCE m_hInstance = nullptr;
    LONG_PTR m_UserData = 0;
    std::map<int, LONG_PTR> m_Extra; // dialog and class extra values
    std::map<std::string, HANDLE> m_Props;
    std::string m_sText;
    HMENU m_hMenu = nullptr;
    HFONT m_hFont = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;

    wxWindow* m_pOuter = nullptr;  // the toolkit window (a frame for top-level windows)
    wxWindow* m_pClient = nullptr; // the window holding the client area and the children
    bool m_bNative = false;        // a toolkit control draws itself
    std::unique_ptr<CQorWindowSurface> m_pSurface;
    std::unique_ptr<CQorControlState> m_pState;
    std::unique_ptr<CQorGLCanvasHost> m_pGL; // OpenGL over the client area, made on request

    // Geometry in the parent's client coordinates (screen for top-level windows).
    RECT m_Window{0, 0, 0, 0};
    int m_nBorder = 0; // non-client frame width of child windows

    bool m_bVisible = false;
    bool m_bEnabled = true;
    bool m_bDestroying = false;
    bool m_bModal = false;     // a top-level window run modally (QorSetModal)
    bool m_bCreated = false;
    bool m_bInvalid = false;   // an update region waits for WM_PAINT
    unsigned m_nInvalidations = 0; // counts invalidations, to tell a paint that invalidated again
    bool m_bErase = false;     // WM_ERASEBKGND before the next paint
    RECT m_Invalid{0, 0, 0, 0};
    bool m_bPainting = false;      // between BeginPaint and EndPaint
    bool m_bToolkitPaint = false;  // inside the toolkit window's paint, which shows the pixels
    HDC m_hClientDC = nullptr;     // the window's one client DC (GetDC)
    HDC m_hWindowDC = nullptr;     // and its whole-window DC (GetWindowDC)
    int m_nShowCommand = SW_SHOWNORMAL;
};

class CQorWindowTable {
public:
    static CQorWindowTable& Instance();

    SQorWindow* Find(HWND window);
    SQorWindow* FindByToolkit(const wxWindow* toolkitWindow);
    HWND Add(std::unique_ptr<SQorWindow> window);
    // Forgets the record (the handle stays dead).
    void Remove(HWND window);
    // Live windows in creation order.
    std::vector<HWND> All() const;
    // Children of a window in z-order (creation order, moved by SetWindowPos).
    std::vector<HWND> Children(HWND parent) const;
    void MoveToTop(HWND window);
    void MoveToBottom(HWND window);
    void MoveAfter(HWND window, HWND after);

    SQorWindowClass* FindClass(const std::string& name);
    SQorWindowClass* AddClass(const std::string& name);
    bool RemoveClass(const std::string& name);

private:
    uintptr_t m_uNext = 0x10000;
    std::map<uintptr_t, std::unique_ptr<SQorWindow>> m_Windows;
    std::vector<HWND> m_Order;
    std::map<std::string, std::unique_ptr<SQorWindowClass>> m_Classes; // lower-case names
};

// The record of a live window, or null.
inline SQorWindow* QorWindow(HWND window) { return CQorWindowTable::Instance().Find(window); }

#endif
