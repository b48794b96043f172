// Page addresses from the profile; see LauncherPages.h.
#include "LauncherPages.h"

#include "QorProfile.h"

namespace {

struct SPage {
    const char* m_pszEntry;
    const char* m_pszDefault;
};

// Indexed by the ELauncherPage value, so the rows must stay in the enum's order: Home, Cg,
// Product.
const SPage kPages[] = {
    {"Home", "https://www.example.com/frondel/"},
    {"Cg", "https://www.example.com/cg/"},
    {"Product", "https://www.example.com/frondel-rt/"},
};

} // namespace

const char* LauncherDefaultPageAddress(ELauncherPage page)
{
    // There is no range check, so page must be one of the enum's three values.
    return kPages[static_cast<int>(page)].m_pszDefault;
}

std::string LauncherPageAddress(ELauncherPage page)
{
    const SPage& entry = kPages[static_cast<int>(page)];
    return QorGetProfileString("Pages", entry.m_pszEntry, entry.m_pszDefault);
}
