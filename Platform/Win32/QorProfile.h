// The application's profile: one INI file per application under
// $XDG_CONFIG_HOME (default ~/.config), named after the application
// ("<name>.ini"), read and written through the Win32 private-profile calls
// and the application-level calls CWinApp's profile functions use. The
// registry calls (QorRegistry.h) read and write the same store.
#ifndef QOR_PROFILE_H
#define QOR_PROFILE_H

#include "QorMfcValues.h"

#include <string>
#include <vector>

// The application's name and registry key. The name defaults to the
// program's file name without its folder and extension; the key to "".
// Null keeps a value. Characters a file name cannot hold become '_'.
void QorSetProfileApplication(const char* registryKey, const char* applicationName);
std::string QorGetProfileApplicationName();
std::string QorGetProfileRegistryKey();

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string QorGetConfigFolder();
// The INI file of an application (the current one for null).
std::string QorGetProfileFilePath(const char* applicationName = nullptr);

// Application profile. A value that is missing, or an int entry whose text
// is not a whole decimal number in range, gives the default.
UINT QorGetProfileInt(const char* section, const char* entry, int defaultValue);
std::string QorGetProfileString(const char* section, const char* entry, const char* defaultValue);
BOOL QorGetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data);
// A null entry removes the section, a null value the entry. FALSE when the
// names cannot be stored or the file cannot be written (or exists and could
// not be read, so writing would lose it).
BOOL QorWriteProfileInt(const char* section, const char* entry, int value);
BOOL QorWriteProfileString(const char* section, const char* entry, const char* value);
// The same in the INI file of the application named (the current one for
// null), which the registry calls read and write.
BOOL QorWriteApplicationProfileString(const char* applicationName, const char* section, const char* entry,
                                      const char* value);
BOOL QorWriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);

// Win32 private-profile calls. A file name without a folder lies in the
// configuration folder; other paths go through the path resolver.
// GetPrivateProfileStringA copies at most size - 1 characters and a NUL and
// returns the count copied; a null entry lists the section's entries, each
// with a NUL, plus a final NUL.
DWORD GetPrivateProfileStringA(const char* section, const char* entry, const char* defaultValue, char* out,
                               DWORD size, const char* fileName);
UINT GetPrivateProfileIntA(const char* section, const char* entry, int defaultValue, const char* fileName);
BOOL WritePrivateProfileStringA(const char* section, const char* entry, const char* value, const char* fileName);

#endif
