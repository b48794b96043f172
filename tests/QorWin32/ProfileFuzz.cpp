// Fuzz target of the INI profile store and the registry calls on it: a
// hand-written file, then writes, removals and reads with names and values
// from the input. A value written reads back (without the blanks around it,
// which the format drops); a refused write leaves the file as it was; an int
// read is the default unless the whole stored text is that number.
//
// Input: a 2-byte length and that many bytes of file text, then operations:
// one byte each, with its texts as a length byte and bytes.
#include "FuzzBytes.h"
#include "FuzzQuiet.h"
#include "FuzzScratch.h"
#include "QorProfile.h"
#include "QorRegistry.h"
#include "TestTempDir.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// kPrivateFile is a relative name, which the private-profile calls find in the config folder where
// the entry point writes it.
const char* const kApplication = "ProfileApp";
const char* const kPrivateFile = "private.ini";
// The default for every int read; getting it back means no whole number was stored.
const int kDefault = -7;

std::string ConfigFolder()
{
    // The static initializer runs once per process. It points XDG_CONFIG_HOME at a scratch folder
    // and sets the application before any profile call, so every input uses the same folder and
    // file.
    static const std::string folder = [] {
        const std::string path = QorFuzzScratch() / "config";
        ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        QorSetProfileApplication("Fuzz", kApplication);
        return path;
    }();
    return folder;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a C string caller passes: the text up to its first NUL.
std::string AsCString(const std::string& text)
{
    // Building from c_str() stops at the first NUL, so "ab\0c" becomes "ab", which is what the
    // write calls see through their char pointers.
    return std::string(text.c_str());
}

// The format keeps no blanks around a value.
std::string Unpadded(const std::string& text)
{
    // Worked: " \tab c \t" has its first non-blank at 2 and its last at 5, so the result is the 4
    // characters "ab c"; all-blank text gives an empty string.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole text is one decimal int (after the blanks strtol skips).
bool WholeInt(const std::string& text, int& value)
{
    // Text holding a NUL is more than strtol would read, so it is not one whole number; empty text
    // is not one either.
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // end must reach the terminator, so "12abc" fails. end equal to the start rejects "abc" or "
    // ". The range check rejects values such as 99999999999 that strtol parses but int cannot
    // hold.
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

void CheckReadBack(const std::string& section, const std::string& entry, const std::string& value)
{
    // "\x01" as the default marks a missing entry, which must not happen after a successful write.
    const std::string expected = Unpadded(AsCString(value));
    QOR_FUZZ_CHECK(QorGetProfileString(section.c_str(), entry.c_str(), "\x01") == expected);
    // Two spare bytes let a longer stored value show up as too many copied characters instead of
    // being cut to look equal.
    std::vector<char> out(expected.size() + 2);
    const DWORD copied = GetPrivateProfileStringA(section.c_str(), entry.c_str(), "\x01", out.data(),
                                                  DWORD(out.size()), QorGetProfileFilePath().c_str());
    QOR_FUZZ_CHECK(copied == expected.size() && std::string(out.data(), copied) == expected);
}

// Reads of names the file may or may not hold: bounded copies, and ints only
// from whole numbers.
void CheckReads(const std::string& section, const std::string& entry, uint8_t bufferSize)
{
    // A stored text counts only when it is not the "\x01" marker and is wholly one int; otherwise
    // both int reads must give kDefault.
    const std::string text = QorGetProfileString(section.c_str(), entry.c_str(), "\x01");
    int whole = 0;
    const int expected = text != "\x01" && WholeInt(text, whole) ? whole : kDefault;
    QOR_FUZZ_CHECK(int(QorGetProfileInt(section.c_str(), entry.c_str(), kDefault)) == expected);
    QOR_FUZZ_CHECK(int(GetPrivateProfileIntA(section.c_str(), entry.c_str(), kDefault,
                                             QorGetProfileFilePath().c_str())) == expected);

    // One guard byte 'x' past bufferSize catches any write beyond the buffer; with a size of 0
    // only the guard is checked.
    std::vector<char> out(size_t(bufferSize) + 1, 'x');
    const DWORD size = bufferSize;
    const DWORD copied = GetPrivateProfileStringA(section.c_str(), entry.c_str(), "", out.data(), size, kPrivateFile);
    QOR_FUZZ_CHECK(out[size] == 'x'); // nothing past the buffer
    if (size > 0)
        QOR_FUZZ_CHECK(copied < size && out[copied] == '\0');
    // A null entry lists the section's names into the same buffer. With more than one byte, the
    // list must end in two NULs before size; an empty list is checked at out[0] and out[1].
    const DWORD listed = GetPrivateProfileStringA(section.c_str(), nullptr, "", out.data(), size, kPrivateFile);
    QOR_FUZZ_CHECK(out[size] == 'x');
    // Each name ends with a NUL and the list with one more.
    if (size > 1)
        QOR_FUZZ_CHECK(listed < size && out[listed] == '\0' && out[listed > 0 ? listed - 1 : 1] == '\0');
}

// The last two parts of the key path pick the profile file and its section.
std::string RegistryPath(const std::string& application, const std::string& section)
{
    return "Software\\Fuzz\\" + application + "\\" + section;
}

void RegistryWrite(const std::string& application, const std::string& section, const std::string& name,
                   DWORD type, const std::string& value)
{
    HKEY key = nullptr;
    // A key that cannot be created means nothing was written, so nothing is checked.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, RegistryPath(application, section).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::string file = QorGetProfileFilePath(application.c_str());
    // The file text is taken before the write, so a refused write can be checked to leave it byte
    // for byte as it was.
    const std::string before = FileText(file);
    const LSTATUS written = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.data()),
                                           DWORD(value.size()));
    RegCloseKey(key);
    if (written != ERROR_SUCCESS) {
        QOR_FUZZ_CHECK(FileText(file) == before);
        return;
    }
    std::string expected;
    // A DWORD is stored as its decimal text and reads back as REG_SZ. Its four bytes are taken in
    // host order; on a little-endian host, 2A 00 00 00 gives "42".
    if (type == REG_DWORD) {
        uint32_t number = 0;
        std::memcpy(&number, value.data(), 4);
        expected = std::to_string(number);
    } else {
        expected = Unpadded(AsCString(value));
    }
    QOR_FUZZ_CHECK(RegOpenKeyExA(HKEY_CURRENT_USER, RegistryPath(application, section).c_str(), 0, KEY_READ,
                                 &key) == ERROR_SUCCESS);
    // The buffer has room for the text and its NUL only, so a longer stored value fails the query.
    // The returned size must equal the length plus the NUL.
    std::vector<BYTE> back(expected.size() + 1);
    DWORD size = DWORD(back.size());
    DWORD kind = REG_NONE;
    QOR_FUZZ_CHECK(RegQueryValueExA(key, name.c_str(), nullptr, &kind, back.data(), &size) == ERROR_SUCCESS);
    QOR_FUZZ_CHECK(kind == REG_SZ && size == expected.size() + 1);
    QOR_FUZZ_CHECK(std::string(reinterpret_cast<const char*>(back.data())) == expected);
    RegCloseKey(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input starts from an empty config folder, so no file from an earlier input is left
    // over.
    const std::string folder = ConfigFolder();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);

    SFuzzBytes in{data, size};
    // A two-byte length of up to 65535 bytes of hand-written text, which seeds both the
    // application profile and the private file.
    const size_t fileBytes = size_t(in.Byte()) | (size_t(in.Byte()) << 8);
    const std::string handWritten = in.Text(fileBytes);
    std::ofstream(QorGetProfileFilePath(), std::ios::binary) << handWritten;
    std::ofstream(folder + "/" + kPrivateFile, std::ios::binary) << handWritten;

    CFuzzQuiet quiet;
    const std::string file = QorGetProfileFilePath();
    while (!in.Empty()) {
        const uint8_t operation = in.Byte();
        const std::string section = in.Text();
        const std::string entry = in.Text();
        // The file is captured before every operation, so each refused write can be checked to
        // leave it unchanged.
        std::string before = FileText(file);
        // The operation byte's value modulo 8 picks the case, and 7 falls to the reads.
        switch (operation % 8) {
        case 0: {
            const std::string value = in.Text();
            if (QorWriteProfileString(section.c_str(), entry.c_str(), value.c_str()))
                CheckReadBack(section, entry, value);
            else
                QOR_FUZZ_CHECK(FileText(file) == before);
            break;
        }
        case 1: {
            const int value = int(in.Word());
            if (QorWriteProfileInt(section.c_str(), entry.c_str(), value))
                QOR_FUZZ_CHECK(int(QorGetProfileInt(section.c_str(), entry.c_str(), kDefault)) == value);
            else
                QOR_FUZZ_CHECK(FileText(file) == before);
            break;
        }
        case 2: {
            const std::string bytes = in.Text();
            std::vector<BYTE> back;
            // Binary values must read back byte for byte, NULs included, which texts cannot carry.
            if (QorWriteProfileBinary(section.c_str(), entry.c_str(), reinterpret_cast<const BYTE*>(bytes.data()),
                                      UINT(bytes.size()))) {
                QOR_FUZZ_CHECK(QorGetProfileBinary(section.c_str(), entry.c_str(), back));
                QOR_FUZZ_CHECK(std::string(back.begin(), back.end()) == bytes);
            } else {
                QOR_FUZZ_CHECK(FileText(file) == before);
            }
            break;
        }
        case 3:
            // A null value removes the entry, so the read afterwards must give the marker default.
            if (QorWriteProfileString(section.c_str(), entry.c_str(), nullptr))
                QOR_FUZZ_CHECK(QorGetProfileString(section.c_str(), entry.c_str(), "\x01") == "\x01");
            else
                QOR_FUZZ_CHECK(FileText(file) == before);
            break;
        case 4:
            // Null entry and value remove the section, so listing its names must then copy 0
            // characters.
            if (QorWriteProfileString(section.c_str(), nullptr, nullptr)) {
                char list[4] = {'x', 'x', 'x', 'x'};
                QOR_FUZZ_CHECK(GetPrivateProfileStringA(section.c_str(), nullptr, "", list, sizeof(list),
                                                        file.c_str()) == 0);
            } else {
                QOR_FUZZ_CHECK(FileText(file) == before);
            }
            break;
        case 5: {
            // Two applications whose names differ only in case.
            const std::string name = in.Text();
            const std::string value = in.Text();
            // An odd-length entry picks the lower-case name, so writes reach two files whose names
            // differ only in case.
            RegistryWrite(entry.size() % 2 ? "profileapp" : kApplication, section, name, REG_SZ, value);
            break;
        }
        case 6: {
            const std::string name = in.Text();
            // Text(4) supplies the four bytes read as the DWORD.
            RegistryWrite(kApplication, section, name, REG_DWORD, in.Text(4));
            break;
        }
        default:
            CheckReads(section, entry, in.Byte());
            break;
        }
    }
    return 0;
}
