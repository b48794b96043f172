// The page openers that still run and the boxes of those that failed; see
// LauncherPageOpener.h.
#include "LauncherPageOpener.h"

#include "QorMfc.h"
#include "QorProcess.h"

#include <string>
#include <vector>

namespace {

// How often the running openers are looked at, in milliseconds.
const UINT kLookPeriod = 200;

void WarnPage(HWND owner, const std::string& text)
{
    // The window that opened the page may have closed meanwhile (the about
    // box): the box then goes over the main window.
    if (!owner || !::IsWindow(owner))
        owner = QorGetMainWindow();
    MessageBoxA(owner, text.c_str(), "Open Web Page", MB_OK | MB_ICONWARNING);
}

std::string FailureText(const std::string& address, DWORD status)
{
    // xdg-open ends with 3 when it finds no program for the address.
    const std::string reason = status == 3 ? "xdg-open found no web browser (it ended with status 3)."
                                           : "xdg-open ended with status " + std::to_string(status) + ".";
    return "The page " + address + " could not be opened: " + reason;
}

class CLauncherPageOpeners {
public:
    static CLauncherPageOpeners& Instance()
    {
        static CLauncherPageOpeners openers;
        return openers;
    }

    void Watch(HANDLE process, HWND owner, const std::string& address)
    {
        if (!m_nTimer)
            m_nTimer = ::SetTimer(nullptr, 0, kLookPeriod, &CLauncherPageOpeners::OnTimer);
        // Without a timer its end cannot be learnt.
        if (!m_nTimer) {
            CloseHandle(process);
            return;
        }
        m_Running.push_back(SOpener{process, owner, address});
    }

private:
    struct SOpener {
        HANDLE m_hProcess;
        HWND m_hOwner;
        std::string m_sAddress;
    };

    static void OnTimer(HWND, UINT, UINT_PTR, DWORD) { Instance().Look(); }

    void Look()
    {
        // The box of an earlier failure runs this timer too: its turn comes after.
        if (m_bWarning)
            return;
        std::vector<std::pair<SOpener, DWORD>> failed;
        for (auto it = m_Running.begin(); it != m_Running.end();) {
            DWORD status = 0;
            if (!GetExitCodeProcess(it->m_hProcess, &status))
                status = 0;
            if (status == STILL_ACTIVE) {
                ++it;
                continue;
            }
            CloseHandle(it->m_hProcess);
            if (status != 0)
                failed.emplace_back(*it, status);
            it = m_Running.erase(it);
        }
        if (m_Running.empty() && m_nTimer) {
            ::KillTimer(nullptr, m_nTimer);
            m_nTimer = 0;
        }
        m_bWarning = true;
        for (const auto& opener : failed)
            WarnPage(opener.first.m_hOwner, FailureText(opener.first.m_sAddress, opener.second));
        m_bWarning = false;
    }

    std::vector<SOpener> m_Running;
    UINT_PTR m_nTimer = 0;
    bool m_bWarning = false;
};

} // namespace

bool LauncherOpenPage(HWND owner, ELauncherPage page)
{
    const std::string address = LauncherPageAddress(page);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = "open";
    info.lpFile = address.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&info)) {
        if (info.hProcess)
            CLauncherPageOpeners::Instance().Watch(info.hProcess, owner, address);
        return true;
    }
    WarnPage(owner, address.empty() ? std::string("No address is set for this page.")
                                    : "The page " + address +
                                          " cannot be opened: no program to open web pages was found (xdg-open, of "
                                          "the package xdg-utils).");
    return false;
}
