// The Win32 layer's X connection and its error trap; see QorXDisplay.h.
#include "QorXDisplay.h"

#include <mutex>

namespace {

std::recursive_mutex g_Mutex;
::Display* g_pDisplay = nullptr;
bool g_bTried = false;
int g_nErrors = 0;
int (*g_pOuterHandler)(::Display*, XErrorEvent*) = nullptr;

// Errors on our connection are counted; errors of other connections in the
// process (a toolkit's) go on to whichever handler was there before.
int TrapError(::Display* display, XErrorEvent* event)
{
    if (display == g_pDisplay) {
        ++g_nErrors;
        return 0;
    }
    return g_pOuterHandler != nullptr ? g_pOuterHandler(display, event) : 0;
}

} // namespace

CQorXSession::CQorXSession() : m_pDisplay(nullptr), m_pPreviousHandler(nullptr)
{
    g_Mutex.lock();
    if (!g_bTried) {
        g_bTried = true;
        g_pDisplay = XOpenDisplay(nullptr);
    }
    m_pDisplay = g_pDisplay;
    g_nErrors = 0;
    if (m_pDisplay != nullptr) {
        m_pPreviousHandler = XSetErrorHandler(&TrapError);
        if (m_pPreviousHandler != &TrapError)
            g_pOuterHandler = m_pPreviousHandler;
    }
}

CQorXSession::~CQorXSession()
{
    if (m_pDisplay != nullptr) {
        XSync(m_pDisplay, False);
        XSetErrorHandler(m_pPreviousHandler);
    }
    g_Mutex.unlock();
}

bool CQorXSession::SyncOk()
{
    if (m_pDisplay == nullptr)
        return false;
    XSync(m_pDisplay, False);
    bool ok = g_nErrors == 0;
    g_nErrors = 0;
    return ok;
}
