// Page addresses from the profile; see LauncherPages.h.
#include "LauncherPages.h"

#include "QorProcess.h"
#include "QorProfile.h"

#include <cstdint>

namespace {

struct SPage {
    const char* m_pszEntry;
    const char* m_pszDefault;
};

const SPage kPages[] = {
    {"Home", "https://www.example.com/frondel/"},
    {"Cg", "https://www.example.com/cg/"},
    {"Product", "https://www.example.com/frondel-rt/"},
};

} // namespace

const char* LauncherDefaultPageAddress(ELauncherPage page)
{
    return kPages[static_cast<int>(page)].m_pszDefault;
}

std::string LauncherPageAddress(ELauncherPage page)
{
    const SPage& entry = kPages[static_cast<int>(page)];
    return QorGetProfileString("Pages", entry.m_pszEntry, entry.m_pszDefault);
}

bool LauncherOpenPage(HWND owner, ELauncherPage page)
{
    const std::string address = LauncherPageAddress(page);
    const auto result = reinterpret_cast<uintptr_t>(
        ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return true;
    const std::string text =
        address.empty() ? std::string("No address is set for this page.")
                        : "The page " + address +
                              " cannot be opened: no program to open web pages was found (xdg-open, of the "
                              "package xdg-utils).";
    MessageBoxA(owner, text.c_str(), "Open Web Page", MB_OK | MB_ICONWARNING);
    return false;
}
