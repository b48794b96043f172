// Fatal signals and std::terminate routed to one filter function, on an
// alternate signal stack, with nested faults allowed to reach it again.
#include "QorExceptionFilter.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

LPTOP_LEVEL_EXCEPTION_FILTER g_pFilter = nullptr;
std::terminate_handler g_pPreviousTerminate = nullptr;
bool g_bStackInstalled = false;

// Sanitizers want more than the minimum stack inside a handler.
alignas(16) char g_AltStack[256 * 1024];

DWORD CodeForSignal(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return EXCEPTION_IN_PAGE_ERROR;
    case SIGFPE:
        return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case SIGILL:
        return EXCEPTION_ILLEGAL_INSTRUCTION;
    default:
        return EXCEPTION_QOR_ABORT;
    }
}

void RestoreDefaults()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void OnSignal(int signal, siginfo_t* info, void* context)
{
    LPTOP_LEVEL_EXCEPTION_FILTER filter = g_pFilter;
    if (filter != nullptr) {
        EXCEPTION_RECORD record = {CodeForSignal(signal), info != nullptr ? info->si_addr : nullptr, signal};
        EXCEPTION_POINTERS pointers = {&record, context};
        filter(&pointers);
    }
    // The filter gave the fault back: die of it as if nothing was installed.
    RestoreDefaults();
    raise(signal);
}

void OnTerminate()
{
    LPTOP_LEVEL_EXCEPTION_FILTER filter = g_pFilter;
    if (filter != nullptr) {
        EXCEPTION_RECORD record = {EXCEPTION_QOR_UNCAUGHT, nullptr, 0};
        EXCEPTION_POINTERS pointers = {&record, nullptr};
        filter(&pointers);
    }
    RestoreDefaults();
    std::abort();
}

} // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    LPTOP_LEVEL_EXCEPTION_FILTER previous = g_pFilter;
    g_pFilter = filter;
    if (filter == nullptr) {
        if (previous != nullptr) {
            RestoreDefaults();
            std::set_terminate(g_pPreviousTerminate);
        }
        return previous;
    }
    if (!g_bStackInstalled) {
        stack_t stack;
        std::memset(&stack, 0, sizeof(stack));
        stack.ss_sp = g_AltStack;
        stack.ss_size = sizeof(g_AltStack);
        g_bStackInstalled = sigaltstack(&stack, nullptr) == 0;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnSignal;
    // No deferral: a second fault inside the filter must reach it again
    // rather than kill the process with the signal blocked.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    if (previous == nullptr)
        g_pPreviousTerminate = std::set_terminate(OnTerminate);
    return previous;
}
