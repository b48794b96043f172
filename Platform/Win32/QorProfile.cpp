// The application profile on INI files; see QorProfile.h.
#include "QorProfile.h"

#include "QorIniFile.h"
#include "QorWin32.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace {

// Guards the three names below and every INI load and save here, so one write's load, change and
// save is not interleaved with another's.
std::mutex g_Mutex;
std::string g_sApplication;
std::string g_sRegistryKey;
// The application name is fixed once, by the first of ApplicationLocked or
// QorSetProfileApplication.
bool g_bNamed = false;

// Control bytes (NUL included) and both slashes become '_', and an empty or dot-leading name gets
// a '_' prefix: "../x" becomes "_.._x", and "" becomes "_".
std::string SafeFileName(const std::string& name)
{
    std::string out;
    for (char ch : name)
        out += (ch == '/' || ch == '\\' || ch == '\0' || static_cast<unsigned char>(ch) < 32) ? '_' : ch;
    if (out.empty() || out[0] == '.')
        out.insert(out.begin(), '_');
    return out;
}

std::string ProgramName()
{
    char path[4096];
    // readlink writes no NUL, so n is used as the length; failure or zero bytes gives
    // "Application".
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return "Application";
    std::string name(path, static_cast<size_t>(n));
    // With no slash, rfind gives npos and npos + 1 wraps to 0, keeping the whole name;
    // "/opt/game/Qor.bin" becomes "Qor", while ".hidden" keeps its leading dot.
    name = name.substr(name.rfind('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// Callers must hold g_Mutex; both public getters lock it first.
std::string ApplicationLocked()
{
    if (!g_bNamed) {
        g_sApplication = SafeFileName(ProgramName());
        g_bNamed = true;
    }
    return g_sApplication;
}

// A file name without a folder lies in the configuration folder.
std::string PrivateFilePath(const char* fileName)
{
    // "Game.ini" goes to the configuration folder; "Data\Game.ini" is resolved against the current
    // folder without regard to case.
    std::string name(fileName);
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos)
        return QorGetConfigFolder() + "/" + name;
    return QorResolvePath(name);
}

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    // errno is cleared so an ERANGE from strtol is seen; "12x" and "12 " fail, though strtol lets
    // leading blanks through.
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number: a NUL byte from the file does not end it.
    if (errno != 0 || end != text.c_str() + text.size() || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// A missing file, section or entry returns false, so callers fall back to their defaults.
bool ReadValue(const std::string& path, const char* section, const char* entry, std::string& value)
{
    if (section == nullptr || entry == nullptr)
        return false;
    CQorIniFile file;
    std::lock_guard<std::mutex> lock(g_Mutex);
    return file.Load(path) && file.Get(section, entry, value);
}

// A null entry removes the whole section and a null value removes one entry; names are checked
// before the file is touched, and a failed load saves nothing.
BOOL WriteValue(const std::string& path, const char* section, const char* entry, const char* value)
{
    if (section == nullptr || !CQorIniFile::ValidSection(section))
        return FALSE;
    if (entry != nullptr && !CQorIniFile::ValidEntry(entry))
        return FALSE;
    std::lock_guard<std::mutex> lock(g_Mutex);
    CQorIniFile file;
    if (!file.Load(path))
        return FALSE;
    if (entry == nullptr)
        file.RemoveSection(section);
    else if (value == nullptr)
        file.RemoveEntry(section, entry);
    else
        file.Set(section, entry, value);
    return file.Save(path) ? TRUE : FALSE;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    // toupper goes through unsigned char; any byte outside 0-9 and A-F, such as 'g', returns -1.
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
}

size_t CopyOut(const std::string& text, char* out, DWORD size)
{
    if (out == nullptr || size == 0)
        return 0;
    // Truncates to size - 1 bytes and always ends with NUL: "Hello" with size 4 writes "Hel" and
    // returns 3.
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n;
}

} // namespace

void QorSetProfileApplication(const char* registryKey, const char* applicationName)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (registryKey != nullptr)
        g_sRegistryKey = registryKey;
    if (applicationName != nullptr) {
        g_sApplication = SafeFileName(applicationName);
        g_bNamed = true;
    }
}

std::string QorGetProfileApplicationName()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return ApplicationLocked();
}

std::string QorGetProfileRegistryKey()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_sRegistryKey;
}

std::string QorGetConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; a relative or empty one is ignored.
    if (config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        struct passwd* entry = ::getpwuid(::getuid());
        home = entry != nullptr ? entry->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config";
}

std::string QorGetProfileFilePath(const char* applicationName)
{
    // An explicit name is made safe but not stored; null uses the process-wide name.
    std::string name = applicationName != nullptr ? SafeFileName(applicationName) : QorGetProfileApplicationName();
    return QorGetConfigFolder() + "/" + name + ".ini";
}

UINT QorGetProfileInt(const char* section, const char* entry, int defaultValue)
{
    std::string text;
    int value = defaultValue;
    // A negative value wraps in the cast to the unsigned return type.
    if (ReadValue(QorGetProfileFilePath(), section, entry, text) && ParseInt(text, value))
        return static_cast<UINT>(value);
    return static_cast<UINT>(defaultValue);
}

std::string QorGetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    std::string text;
    if (ReadValue(QorGetProfileFilePath(), section, entry, text))
        return text;
    return defaultValue != nullptr ? defaultValue : "";
}

BOOL QorGetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data)
{
    std::string text;
    // Each two hex digits give one byte ("0AFF" gives 10 and 255); odd length or a bad digit fails
    // with data untouched, since data is swapped in only on success.
    if (!ReadValue(QorGetProfileFilePath(), section, entry, text) || text.size() % 2 != 0)
        return FALSE;
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return FALSE;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    data.swap(bytes);
    return TRUE;
}

BOOL QorWriteProfileInt(const char* section, const char* entry, int value)
{
    return WriteValue(QorGetProfileFilePath(), section, entry, std::to_string(value).c_str());
}

BOOL QorWriteProfileString(const char* section, const char* entry, const char* value)
{
    return QorWriteApplicationProfileString(nullptr, section, entry, value);
}

BOOL QorWriteApplicationProfileString(const char* applicationName, const char* section, const char* entry,
                                      const char* value)
{
    return WriteValue(QorGetProfileFilePath(applicationName), section, entry, value);
}

BOOL QorWriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes)
{
    if (data == nullptr && bytes > 0)
        return FALSE;
    // Two uppercase digits per byte; zero bytes writes an empty value.
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (UINT i = 0; i < bytes; ++i) {
        text += kHex[data[i] >> 4];
        text += kHex[data[i] & 15];
    }
    return WriteValue(QorGetProfileFilePath(), section, entry, text.c_str());
}

DWORD GetPrivateProfileStringA(const char* section, const char* entry, const char* defaultValue, char* out,
                               DWORD size, const char* fileName)
{
    if (out == nullptr || size == 0)
        return 0;
    if (fileName == nullptr || section == nullptr) {
        out[0] = '\0';
        return 0;
    }
    std::string path = PrivateFilePath(fileName);
    // Example with entries "a" and "bc" and size 10: writes "a\0bc\0\0" and returns 5.
    if (entry == nullptr) {
        // The section's entries, each ended by a NUL, and one more NUL.
        CQorIniFile file;
        std::vector<std::string> names;
        {
            std::lock_guard<std::mutex> lock(g_Mutex);
            if (file.Load(path))
                names = file.Entries(section);
        }
        size_t used = 0;
        for (const std::string& name : names) {
            // The + 2 reserves the name's NUL and the list's final NUL; names after the first that
            // does not fit are dropped.
            if (used + name.size() + 2 > size)
                break;
            std::memcpy(out + used, name.c_str(), name.size() + 1);
            used += name.size() + 1;
        }
        out[used] = '\0';
        // With size 1 only out[0] is written, so the second NUL is skipped.
        if (size > 1 && used + 1 < size)
            out[used + 1] = '\0';
        return static_cast<DWORD>(used);
    }
    std::string text;
    if (!ReadValue(path, section, entry, text))
        text = defaultValue != nullptr ? defaultValue : "";
    return static_cast<DWORD>(CopyOut(text, out, size));
}

UINT GetPrivateProfileIntA(const char* section, const char* entry, int defaultValue, const char* fileName)
{
    std::string text;
    int value = defaultValue;
    // A null fileName gives the default without reading any file.
    if (fileName != nullptr && ReadValue(PrivateFilePath(fileName), section, entry, text) && ParseInt(text, value))
        return static_cast<UINT>(value);
    return static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileStringA(const char* section, const char* entry, const char* value, const char* fileName)
{
    if (fileName == nullptr)
        return FALSE;
    return WriteValue(PrivateFilePath(fileName), section, entry, value);
}
