// Registry keys of the current user on the profile store; see QorRegistry.h.
#include "QorRegistry.h"

#include "QorIniFile.h"
#include "QorProfile.h"
#include "QorWin32.h"

#include <cstring>
#include <string>
#include <vector>

// Maps registry keys under HKEY_CURRENT_USER onto sections of per-application INI files. MakeKey
// turns a "Software\...\<application>\<section>[\...]" path into a heap-allocated QorRegistryKey
// holding the application name and the joined section name, and that pointer is the HKEY a caller
// holds until RegCloseKey deletes it. RegOpenKeyExA accepts only a section that already has
// entries, while RegCreateKeyExA accepts any well-formed path. Each query loads the INI file anew
// from QorGetProfileFilePath, and each set or delete goes through QorWriteApplicationProfileString
// to that same file, so registry and profile calls see one store.
struct QorRegistryKey {
    std::string m_sApplication;
    std::string m_sSection;
};

namespace {

// Both '\' and '/' separate components, and empty components are dropped, so
// "\Software\\Co\App\View\" gives the four parts Software, Co, App, View.
std::vector<std::string> SplitKey(const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// "Software\<key>\<application>\<section>[\...]" into a key; null when the
// path does not have that shape.
HKEY MakeKey(HKEY root, const char* subKey)
{
    if (root != HKEY_CURRENT_USER || subKey == nullptr)
        return nullptr;
    std::vector<std::string> parts = SplitKey(subKey);
    // Four parts are the least a key can have (Software, key, application, section); "Software" is
    // matched without regard to case.
    if (parts.size() < 4 || _strcmpi(parts[0].c_str(), "Software") != 0)
        return nullptr;
    // Everything after the application joins back into one section name:
    // "Software\Co\App\View\Sub" gives application "App" and section "View\Sub".
    std::string section = parts[3];
    for (size_t i = 4; i < parts.size(); ++i)
        section += "\\" + parts[i];
    // A section name that CQorIniFile::ValidSection refuses is reported like a missing key.
    if (!CQorIniFile::ValidSection(section))
        return nullptr;
    // The caller owns the new key and must release it with RegCloseKey.
    return new QorRegistryKey{parts[2], section};
}

} // namespace

LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, DWORD /*options*/, REGSAM /*access*/, HKEY* result)
{
    if (result == nullptr || subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    HKEY key = MakeKey(root, subKey);
    if (key == nullptr)
        return ERROR_FILE_NOT_FOUND;
    CQorIniFile file;
    // A missing or unreadable file, or a section with no entries, counts as no key, so a key only
    // created stays unopenable until a value is set in it.
    if (!file.Load(QorGetProfileFilePath(key->m_sApplication.c_str())) || file.Entries(key->m_sSection).empty()) {
        delete key;
        return ERROR_FILE_NOT_FOUND;
    }
    *result = key;
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY root, const char* subKey, DWORD /*reserved*/, char* /*keyClass*/, DWORD /*options*/,
                        REGSAM /*access*/, void* /*security*/, HKEY* result, DWORD* disposition)
{
    if (result == nullptr || subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = MakeKey(root, subKey);
    if (*result == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (disposition != nullptr)
        *disposition = 2; // opened existing or new: the store makes no difference
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    // The root is a fixed constant, not an allocated key, so it is refused instead of deleted.
    if (key == nullptr || key == HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size)
{
    if (key == nullptr || key == HKEY_CURRENT_USER || name == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (data != nullptr && size == nullptr)
        return ERROR_INVALID_PARAMETER;
    CQorIniFile file;
    std::string value;
    // Reading the file on every query makes values written through the profile calls show at once.
    if (!file.Load(QorGetProfileFilePath(key->m_sApplication.c_str())) || !file.Get(key->m_sSection, name, value))
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = REG_SZ;
    // The byte count includes the NUL: the value "42" needs 3.
    DWORD needed = static_cast<DWORD>(value.size() + 1);
    // Without a size pointer, only whether the value exists and its type are answered.
    if (size == nullptr)
        return ERROR_SUCCESS;
    // A null data pointer with a size is a size probe: it answers the needed count with
    // ERROR_SUCCESS.
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr)
        std::memcpy(data, value.c_str(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size)
{
    if (key == nullptr || key == HKEY_CURRENT_USER || name == nullptr || (data == nullptr && size > 0))
        return ERROR_INVALID_PARAMETER;
    std::string text;
    // A DWORD must be exactly 4 bytes and is copied byte-wise in host order, so 0x0000002A is
    // stored as the text "42".
    if (type == REG_DWORD) {
        if (size != 4)
            return ERROR_INVALID_PARAMETER;
        uint32_t value;
        std::memcpy(&value, data, 4);
        text = std::to_string(value);
    } else if (type == REG_SZ) {
        // The text ends at the first NUL or after size bytes, whichever comes first: 5 bytes
        // "ab\0cd" store "ab".
        text.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    if (!CQorIniFile::ValidEntry(name))
        return ERROR_INVALID_PARAMETER;
    // The application's own file, as read above: not a file whose name merely
    // differs in case, as the path resolver would find.
    return QorWriteApplicationProfileString(key->m_sApplication.c_str(), key->m_sSection.c_str(), name, text.c_str())
               ? ERROR_SUCCESS
               : ERROR_ACCESS_DENIED;
}

LSTATUS RegDeleteValueA(HKEY key, const char* name)
{
    if (key == nullptr || key == HKEY_CURRENT_USER || name == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string value;
    CQorIniFile file;
    std::string path = QorGetProfileFilePath(key->m_sApplication.c_str());
    // Deleting a value that is absent reports not found instead of succeeding silently.
    if (!file.Load(path) || !file.Get(key->m_sSection, name, value))
        return ERROR_FILE_NOT_FOUND;
    // A null value tells the profile writer to remove the entry.
    return QorWriteApplicationProfileString(key->m_sApplication.c_str(), key->m_sSection.c_str(), name, nullptr)
               ? ERROR_SUCCESS
               : ERROR_ACCESS_DENIED;
}
