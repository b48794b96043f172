// Titles of the X server's windows, read the same way whatever locale and
// encoding the program that named a window wrote its title in (as the
// scripts' x-windows.sh reads them): the _NET_WM_NAME a window carries,
// else its WM_NAME in the encoding that names. The library's plain name
// fetch returns only a title written as Latin-1, which a program in a UTF-8
// locale does not write.
#ifndef QOR_TEST_X_WINDOW_TITLES_H
#define QOR_TEST_X_WINDOW_TITLES_H

#include <string>
#include <vector>

// The X library's display; its header stays out of the tests' names.
struct _XDisplay;

// The window's title in UTF-8; empty when it has none.
std::string QorXWindowTitle(_XDisplay* display, unsigned long window);

// A program's top-level window held by a child of the root: that child
// without a window manager; with one, the window inside the manager's frame
// that carries the manager's state (the frame is the root's child).
unsigned long QorXClientOf(_XDisplay* display, unsigned long top);

// The programs' top-level windows with that title, the bottom of the stack
// first, framed by a manager or not; only those the server shows (mapped,
// viewable) when shownOnly. Errors are the caller's to trap (a window can go
// meanwhile).
std::vector<unsigned long> QorXTopWindowsTitled(_XDisplay* display, const std::string& title, bool shownOnly);

// Whether the server shows a top-level window with that title, asked on a
// connection of its own.
bool QorXWindowShown(const std::string& title);

// The scripts' lookup, x-windows.sh, for tests that drive the server with
// commands.
const char* QorXWindowsScript();

#endif
