// X error trapping around GLX calls.
#include "QorGlxErrorTrap.h"

#include <atomic>
#include <mutex>

namespace {
// Held from a trap's construction to its destruction, so one trap at a time owns the process-wide
// error handler and counter.
std::recursive_mutex g_Mutex;
std::atomic<int> g_nErrors{0};

int CountError(Display*, XErrorEvent*)
{
    ++g_nErrors;
    return 0;
}
} // namespace

CQorGlxErrorTrap::CQorGlxErrorTrap(Display* display) : m_pDisplay(display)
{
    g_Mutex.lock();
    // Flushes errors of earlier requests before the count is reset, so they are not counted.
    if (m_pDisplay)
        XSync(m_pDisplay, False);
    g_nErrors = 0;
    m_pPrevious = XSetErrorHandler(CountError);
}

CQorGlxErrorTrap::~CQorGlxErrorTrap()
{
    if (m_pDisplay)
        XSync(m_pDisplay, False);
    XSetErrorHandler(m_pPrevious);
    g_Mutex.unlock();
}

bool CQorGlxErrorTrap::Ok()
{
    if (m_pDisplay)
        XSync(m_pDisplay, False);
    return g_nErrors == 0;
}
