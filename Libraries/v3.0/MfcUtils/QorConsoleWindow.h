// The process's one console window: a top-level window showing what the
// standard streams write (read from a pipe by a thread of its own and
// shown on a timer) with an input line whose lines go to standard input.
// Internal to the library.
#ifndef QOR_CONSOLE_WINDOW_H
#define QOR_CONSOLE_WINDOW_H

#include <string>

// Opens the window and redirects the streams; false (streams untouched)
// when no window can be made.
bool QorOpenConsole(const char* title);
// Puts the streams back and closes the window; nothing when none is open.
void QorCloseConsole();
bool QorConsoleIsOpen();
// What the console shows so far (for tests).
std::string QorConsoleText();

#endif
