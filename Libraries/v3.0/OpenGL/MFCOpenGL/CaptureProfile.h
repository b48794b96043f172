// What the capture keeps between runs: the application's folder, and the
// last capture's file name and size in the application profile (sections
// "Paths" and "Screenshot").
#ifndef QOR_CAPTURE_PROFILE_H
#define QOR_CAPTURE_PROFILE_H

#include <string>

// The folder of the program's file, lower-cased, without the last separator.
std::string GetModuleDirectory();
// Reads a whole decimal number from the profile; false (value unchanged)
// when the entry is missing or is not a number.
bool ReadRegistryProfileString(std::string section, std::string entry, int* value);
// The text of an entry; false when missing.
bool ReadRegistryProfileText(const std::string& section, const std::string& entry, std::string& text);
// Writes through the application object when there is one.
void WriteCaptureProfileString(const char* section, const char* entry, const char* value);

#endif
