// The process-wide unhandled-exception filter on POSIX: fatal signals (on an
// alternate stack, so a fault that ran out of stack still reaches it) and
// uncaught C++ exceptions are handed to one filter function.
#ifndef QOR_EXCEPTION_FILTER_H
#define QOR_EXCEPTION_FILTER_H

#include "QorWin32Gui.h"

#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_ILLEGAL_INSTRUCTION 0xC000001Du
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u
#define EXCEPTION_IN_PAGE_ERROR 0xC0000006u
// An abort, and a C++ exception that nothing caught.
#define EXCEPTION_QOR_ABORT 0xE0000001u
#define EXCEPTION_QOR_UNCAUGHT 0xE0000002u

#define EXCEPTION_CONTINUE_SEARCH 0
#define EXCEPTION_EXECUTE_HANDLER 1

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    void* ExceptionAddress;
    int Signal; // the POSIX signal, 0 for an uncaught exception
};

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    void* ContextRecord;
};

typedef LONG (*LPTOP_LEVEL_EXCEPTION_FILTER)(EXCEPTION_POINTERS* info);

// Installs filter for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT and for
// std::terminate, and returns the previous filter. Signals may nest: a fault
// inside the filter calls it again. When the filter returns, the default
// action runs (the process dies of the signal, or aborts). A null filter
// restores the default handling.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

#endif
