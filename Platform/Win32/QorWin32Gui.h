// Windows-shaped window calls for code that runs with or without a window
// system: registered messages, message boxes, sending to a window, and the
// main window. A GUI layer plugs in through the hooks; without it every call
// works headless and never blocks.
#ifndef QOR_WIN32_GUI_H
#define QOR_WIN32_GUI_H

#include "QorWin32.h"

#include <cstdint>

typedef unsigned int UINT;
typedef int32_t LONG;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

struct QorWindowHandle;
typedef QorWindowHandle* HWND;

#define WM_CLOSE 0x0010u

// Message box buttons, icons and results.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNO 0x00000004u
#define MB_ICONERROR 0x00000010u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// A process-wide identifier from 0xC000 upward for each distinct name
// (names compared without regard to case); the same name always gives the
// same identifier. 0 for an empty or null name or when the range is used up.
UINT RegisterWindowMessageA(const char* name);

// With a GUI layer's hook the hook decides. Headless, "caption: text" and a
// line end go to standard error and the default button's result comes back
// (IDOK, IDYES for MB_YESNO) at once.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Delivered through the GUI layer's hooks; headless, or to a null window,
// nothing happens and 0 (FALSE for a post) is returned.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a GUI layer supplies. A null member keeps the headless behaviour of
// that call.
struct SQorGuiHooks {
    int (*m_pMessageBox)(HWND owner, const char* text, const char* caption, UINT type);
    LRESULT (*m_pSendMessage)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL (*m_pPostMessage)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Installs the hooks and returns the previous ones.
SQorGuiHooks QorSetGuiHooks(const SQorGuiHooks& hooks);

// The application's main window, set by whichever layer creates it; null
// while there is none.
HWND QorGetMainWindow();
void QorSetMainWindow(HWND window);

#endif
