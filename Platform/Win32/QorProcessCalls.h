// Small process calls in Windows shape: the user's temporary folder and a
// sleep of the calling thread.
#ifndef QOR_PROCESS_CALLS_H
#define QOR_PROCESS_CALLS_H

#include "QorWin32.h"

// The temporary folder from $TMPDIR (else "/tmp"), with a trailing '/'.
// Returns its length; when it does not fit in size characters plus the end
// mark, nothing is written and the length it needs (with the end mark) comes
// back; 0 for a null buffer with a non-zero size.
DWORD GetTempPathA(DWORD size, char* buffer);

// Suspends the calling thread for that many milliseconds (0 yields).
void Sleep(DWORD milliseconds);

#endif
