// The error log's report functions that every library calls, the registered
// message sent to the main window before a fatal exit, and the fault filter
// that a host installs explicitly.
#ifndef QOR_ERROR_LOG_H
#define QOR_ERROR_LOG_H

#include "ErrorManager.h"
#include "QorExceptionFilter.h"

#define QOR_ERROR_MESSAGE_NAME "Qor Error message"

#if defined(__GNUC__)
#define QOR_REPORT_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define QOR_REPORT_FORMAT(f, a)
#endif

// The text is cut to 511 characters. Its first line becomes the entry's
// message, the rest its description (the whole text when it has no line
// break). With show set, the call returns when the description is closed.
void QorReportErrorMessage(bool show, const char* format, ...) QOR_REPORT_FORMAT(2, 3);
void QorReportWarningMessage(bool show, const char* format, ...) QOR_REPORT_FORMAT(2, 3);
void QorReportNoteMessage(bool show, const char* format, ...) QOR_REPORT_FORMAT(2, 3);

// Stores and shows the error, tells the user, asks the main window to close
// and ends the process with exit code 1.
[[noreturn]] void QorReportFatalErrorMessage(const char* format, ...) QOR_REPORT_FORMAT(1, 2);

void QorRemoveAllMessages();

// The identifier of "Qor Error message", registered when the library loads.
UINT QorGetErrorMessageId();

// First fault: "Severe Error" box, the registered message and a close request
// to the main window, exit code 1. Any later fault: "Fatal Error" box, exit
// code 1. Never returns.
LONG ErrorLogExceptionFilter(EXCEPTION_POINTERS* info);

// Installs ErrorLogExceptionFilter for the process (fatal signals and
// uncaught C++ exceptions). Nothing is installed when the library loads.
void QorInstallErrorLogExceptionFilter();

#endif
