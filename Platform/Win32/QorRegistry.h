// The registry calls our code makes, on the profile store: the key
// "Software\<registry key>\<application>\<section>" under HKEY_CURRENT_USER
// is the section of that application's INI file (QorProfile.h); deeper keys
// name sections "<section>\<sub>". Values are text (REG_SZ); a REG_DWORD
// written is stored as its decimal text and read back as REG_SZ.
#ifndef QOR_REGISTRY_H
#define QOR_REGISTRY_H

#include "QorMfcValues.h"

struct QorRegistryKey;
typedef QorRegistryKey* HKEY;
typedef uint32_t REGSAM;
typedef int32_t LSTATUS;

#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_BINARY 3u
#define REG_DWORD 4u

#define ERROR_ACCESS_DENIED 5
#define ERROR_MORE_DATA 234

// ERROR_FILE_NOT_FOUND for a key that names no existing section (or any
// root but HKEY_CURRENT_USER), ERROR_INVALID_PARAMETER for null arguments.
LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, making no file until a value is set.
LSTATUS RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                        REGSAM access, void* security, HKEY* result, DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);
// size in: the buffer's bytes; out: the bytes of the text and its NUL.
// ERROR_MORE_DATA (buffer untouched) when it does not fit.
LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValueA(HKEY key, const char* name);

#endif
