// ReadRegistryInt over the application object's registry key and profile name.
#include "ReadRegistryInt.h"

#include "QorMfc.h"
#include "QorRegistry.h"

#include <climits>
#include <cstdlib>
#include <string>

bool ReadRegistryInt(const char* section, const char* entry, int& value)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pszRegistryKey == nullptr || app->m_pszRegistryKey[0] == '\0' ||
        app->m_pszProfileName == nullptr || section == nullptr || entry == nullptr)
        return false;
    std::string path = std::string("Software\\") + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\" + section;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // One byte stays for the terminator whatever the store reports.
    char buffer[1024] = {};
    DWORD size = sizeof(buffer) - 1;
    DWORD type = 0;
    LSTATUS status = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    buffer[sizeof(buffer) - 1] = '\0';
    // As atoi reads it ("abc" gives 0), kept in range instead of overflowing.
    long number = std::strtol(buffer, nullptr, 10);
    if (number > INT_MAX)
        number = INT_MAX;
    if (number < INT_MIN)
        number = INT_MIN;
    value = static_cast<int>(number);
    return true;
}
