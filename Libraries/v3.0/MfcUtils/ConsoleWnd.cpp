// The console's switch; see ConsoleWnd.h.
#include "ConsoleWnd.h"

#include "QorConsoleWindow.h"
#include "QorMfc.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Whether the program was started with an argument that is exactly "-D".
bool StartedWithDebugSwitch()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argument;
    bool first = true;
    while (std::getline(in, argument, '\0')) {
        if (!first && argument == "-D")
            return true;
        first = false;
    }
    return false;
}

} // namespace

const char* CConsoleWnd::Title() { return "Qor Console"; }

CConsoleWnd::CConsoleWnd() : m_pbUp(new bool(false)) { InitConsoleWindow(); }

CConsoleWnd::~CConsoleWnd() { delete m_pbUp; }

int CConsoleWnd::InitConsoleWindow()
{
    if (*m_pbUp || !StartedWithDebugSwitch())
        return 0;
    if (!QorOpenConsole(Title()))
        return 0;
    *m_pbUp = true;
    return 1;
}

void CConsoleWnd::Start()
{
    if (*m_pbUp)
        return;
    if (!QorOpenConsole(Title()))
        return;
    *m_pbUp = true;
    // The window may take a moment to appear; look for it a bounded time.
    for (int tries = 0; tries < 50; ++tries) {
        HWND window = FindWindowA(nullptr, Title());
        if (window != nullptr) {
            ShowWindow(window, SW_SHOW);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CConsoleWnd::Kill()
{
    if (!*m_pbUp)
        return;
    QorCloseConsole();
    *m_pbUp = false;
}

void CConsoleWnd::Toggle()
{
    if (*m_pbUp)
        Kill();
    else
        Start();
}

bool CConsoleWnd::IsUp() { return *m_pbUp; }
