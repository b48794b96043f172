// Message boxes and a watchdog for the fault filter. The filter runs inside a
// signal handler: where a fault may have left the allocator's or the
// toolkit's locks held, a box is shown by a separate small program
// (QorErrorBox, found when the library loads) while this process only waits
// for it. Only async-signal-safe calls are made here.
#ifndef QOR_FAULT_BOXES_H
#define QOR_FAULT_BOXES_H

#include "QorWin32Gui.h"

// Whether boxes go to the box program (set while a window layer's toolkit
// runs) or to MessageBoxA (its headless form writes to standard error).
void QorSetFaultBoxesOutOfProcess(bool outOfProcess);
bool QorFaultBoxesOutOfProcess();

// The box program's path, empty when it was not found.
const char* QorFaultBoxProgram();

// Shows a box without this process's heap or toolkit when boxes go out of
// process; standard error ("caption: text") when the program cannot start.
// Returns when the box is closed.
int QorFaultBox(HWND owner, const char* text, const char* caption, UINT type);

// Arms the watchdog: after the given seconds one line goes to standard error
// and the process ends with exit code 1. Disarm cancels it.
void QorArmFaultWatchdog();
void QorDisarmFaultWatchdog();
// The watchdog's delay (10 s unless changed; tests shorten it).
void QorSetFaultWatchdogSeconds(unsigned seconds);

#endif
