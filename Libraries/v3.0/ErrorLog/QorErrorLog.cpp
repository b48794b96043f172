// Report functions: format into a fixed buffer, split into message and
// description, store; the fatal sequence and the fault filter.
#include "QorErrorLog.h"

#include "FaultBoxes.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const int kReportBufferSize = 512;

UINT g_nErrorMessage = 0;

// Set while a fatal report runs: reports made meanwhile (from the main
// window's close handling, say) are stored but shown nowhere, and a second
// fatal report ends the process at once instead of starting over.
bool g_bFatalUnderWay = false;

volatile sig_atomic_t g_bFaultSeen = 0;

// The store and the message exist as soon as the library is loaded.
struct SLoadTime {
    SLoadTime()
    {
        CErrorManager::GetManager();
        g_nErrorMessage = RegisterWindowMessageA(QOR_ERROR_MESSAGE_NAME);
    }
} g_LoadTime;

std::string FormatReport(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    char buffer[kReportBufferSize];
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        return std::string();
    return std::string(buffer);
}

void SplitReport(const std::string& text, std::string& message, std::string& description)
{
    size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) {
        message = text;
        description = text;
        return;
    }
    message = text.substr(0, lineEnd);
    description = text.substr(lineEnd + 1);
}

enum EReportKind { ReportError, ReportWarning, ReportNote };

void Report(EReportKind kind, bool show, const char* format, va_list args)
{
    std::string message, description;
    SplitReport(FormatReport(format, args), message, description);
    if (g_bFatalUnderWay)
        show = false;
    CErrorManager& manager = CErrorManager::GetManager();
    switch (kind) {
    case ReportError:
        manager.AddError(message, description, show);
        break;
    case ReportWarning:
        manager.AddWarning(message, description, show);
        break;
    case ReportNote:
        manager.AddNote(message, description, show);
        break;
    }
    if (!g_bFatalUnderWay)
        QorRefreshErrorStatusBar();
}

[[noreturn]] void EndProcess()
{
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

UINT QorGetErrorMessageId() { return g_nErrorMessage; }

void QorReportErrorMessage(bool show, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Report(ReportError, show, format, args);
    va_end(args);
}

void QorReportWarningMessage(bool show, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Report(ReportWarning, show, format, args);
    va_end(args);
}

void QorReportNoteMessage(bool show, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Report(ReportNote, show, format, args);
    va_end(args);
}

void QorReportFatalErrorMessage(const char* format, ...)
{
    std::string message, description;
    va_list args;
    va_start(args, format);
    SplitReport(FormatReport(format, args), message, description);
    va_end(args);
    CErrorManager& manager = CErrorManager::GetManager();
    if (g_bFatalUnderWay) {
        manager.AddError(message, description, false);
        EndProcess();
    }
    g_bFatalUnderWay = true;
    manager.AddError(message, description, true);
    HWND mainWindow = QorGetMainWindow();
    MessageBoxA(mainWindow, "The program will attempt to save your work and exit.", "Fatal Error",
                MB_OK | MB_ICONWARNING);
    SendMessageA(mainWindow, g_nErrorMessage, 0, 0);
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    EndProcess();
}

void QorRemoveAllMessages() { CErrorManager::GetManager().RemoveAll(); }

LONG ErrorLogExceptionFilter(EXCEPTION_POINTERS* /*info*/)
{
    HWND mainWindow = QorGetMainWindow();
    if (!g_bFaultSeen) {
        g_bFaultSeen = 1;
        QorFaultBox(mainWindow,
                    "A severe error has occured.  The program will attempt to save your work and exit.",
                    "Severe Error", MB_OK | MB_ICONWARNING);
        // The main window's close handling may hang on what the fault broke.
        QorArmFaultWatchdog();
        SendMessageA(mainWindow, g_nErrorMessage, 0, 0);
        SendMessageA(mainWindow, WM_CLOSE, 0, 0);
        _exit(1);
    }
    // The box waits for the user; nothing else of this process runs meanwhile.
    QorDisarmFaultWatchdog();
    QorFaultBox(mainWindow, "A fatal error has occured.  The program will now exit.", "Fatal Error",
                MB_OK | MB_ICONWARNING);
    _exit(1);
}

void QorInstallErrorLogExceptionFilter() { SetUnhandledExceptionFilter(ErrorLogExceptionFilter); }
