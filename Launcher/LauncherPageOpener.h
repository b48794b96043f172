// Opening the launcher's web pages with the desktop's opener (xdg-open). The
// opener runs on its own: a timer of the form's thread looks for its end, so
// the form never waits for it. A box says so when no opener could start or
// one ended with a failure status (no web browser, for one).
#ifndef LAUNCHER_PAGE_OPENER_H
#define LAUNCHER_PAGE_OPENER_H

#include "LauncherPages.h"
#include "QorWin32Gui.h"

// Starts the opener on the page; false when it could not start (no address,
// no opener), which a box owned by the window says at once.
bool LauncherOpenPage(HWND owner, ELauncherPage page);

#endif
