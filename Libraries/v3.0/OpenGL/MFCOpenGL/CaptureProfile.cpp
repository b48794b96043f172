// The module folder and the capture's profile values, read from the
// registry key of the application as the profile writes them.
#include "CaptureProfile.h"

#include "QorMfc.h"
#include "QorProfile.h"
#include "QorRegistry.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// Returns an empty string when the link cannot be read, when the path has no separator, or when
// the path would need more than 65536 bytes.
std::string GetModuleDirectory()
{
    // The whole path, however long.
    std::vector<char> buffer(256);
    for (;;) {
        // readlink adds no terminating null and cuts a long path without saying so, so only a
        // length below the buffer size proves the whole path arrived; otherwise the buffer doubles
        // (256, 512, … 65536) and the read is repeated.
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(length));
            for (char& c : path)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A forward slash and a backslash both count as separators, and the path is already
            // lower-cased; for example "/usr/bin/app" gives "/usr/bin".
            size_t cut = path.find_last_of("/\\");
            return cut == std::string::npos ? std::string() : path.substr(0, cut);
        }
        if (buffer.size() >= 65536)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool ReadRegistryProfileText(const std::string& section, const std::string& entry, std::string& text)
{
    // The key read is HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
    std::string key = "Software\\" + QorGetProfileRegistryKey() + "\\" + QorGetProfileApplicationName() + "\\" + section;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
        return false;
    char value[1024] = {};
    DWORD type = REG_SZ;
    // One byte less than the zeroed buffer is offered, so the last byte is never written and the
    // text always ends in a null.
    DWORD size = sizeof(value) - 1;
    LSTATUS status = RegQueryValueExA(handle, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    // The key is closed before the status is checked, so it is released on both the success and
    // the failure path.
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS)
        return false;
    text = value;
    return true;
}

bool ReadRegistryProfileString(std::string section, std::string entry, int* value)
{
    std::string text;
    if (!value || !ReadRegistryProfileText(section, entry, text))
        return false;
    // A value that is not a number counts as absent.
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtol accepts leading spaces, and the loop below skips trailing ones, so " 42 " reads as
    // 42. Text such as "42x" leaves characters after the number and is rejected. Empty text leaves
    // end at start and is also rejected. Where long is wider than int, "3000000000" gets through
    // strtol but fails the INT_MAX test.
    long number = std::strtol(start, &end, 10);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == start || (end && *end) || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

void WriteCaptureProfileString(const char* section, const char* entry, const char* value)
{
    // With no MFC application object, the write goes to QorWriteProfileString instead.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, entry, value);
    else
        QorWriteProfileString(section, entry, value);
}
