// Filters, multiple selections and path parts; see FileDialogParts.h.
#include "FileDialogParts.h"

#include <cstring>

std::string QorConvertFilter(const char* filter)
{
    if (filter == nullptr)
        return std::string();
    // At most 1024 characters are read, even when no NUL falls in that span.
    const size_t kMax = 1024;
    size_t length = strnlen(filter, kMax);
    std::string out;
    // Trace: "Text|*.txt||" gives "Text\0*.txt\0\0", returned at the second bar. "A|b" has no
    // pair, so it gives "A\0b" plus the two closing NULs after the loop.
    for (size_t i = 0; i < length; ++i) {
        if (filter[i] != '|') {
            out += filter[i];
            continue;
        }
        out += '\0';
        if (i + 1 < length && filter[i + 1] == '|') {
            out += '\0';
            return out;
        }
    }
    out += '\0';
    out += '\0';
    return out;
}

namespace {

// The entry starting at pos, which ends at a separator, a NUL or the end.
std::string EntryAt(const char* buffer, size_t size, size_t pos, char separator, size_t& end)
{
    end = pos;
    while (end < size && buffer[end] != '\0' && buffer[end] != separator)
        ++end;
    return std::string(buffer + pos, end - pos);
}

// Where the entry after the one ending at end starts; npos when none follows.
size_t NextEntry(const char* buffer, size_t size, size_t end, char separator)
{
    if (end >= size)
        return std::string::npos;
    // With blank separators, a NUL ends the whole list. With NUL separators, one NUL is only the
    // separator and an empty entry after it ends the list (checked below).
    if (separator != '\0' && buffer[end] == '\0')
        return std::string::npos;
    size_t next = end + 1;
    // A run of blanks counts as one separator.
    if (separator == ' ')
        while (next < size && buffer[next] == ' ')
            ++next;
    if (next >= size || buffer[next] == '\0')
        return std::string::npos;
    return next;
}

} // namespace

bool QorNextPathName(const char* buffer, size_t bufferSize, bool multiple, bool explorer, size_t& pos,
                     std::string& path)
{
    if (buffer == nullptr || pos == std::string::npos || pos >= bufferSize) {
        pos = std::string::npos;
        return false;
    }
    char separator = explorer ? '\0' : ' ';
    size_t folderEnd = 0;
    // The folder is parsed again on every call, since pos is the only state kept between calls.
    std::string folder = EntryAt(buffer, bufferSize, 0, separator, folderEnd);
    size_t firstName = NextEntry(buffer, bufferSize, folderEnd, separator);
    // Explorer example "C:\dir\0a.txt\0b.txt\0\0": the folder is "C:\dir" and the first name
    // starts at 7, so the calls give "C:\dir\a.txt", then "C:\dir\b.txt", then pos npos.
    if (pos == 0 && (!multiple || firstName == std::string::npos)) {
        // One file: the whole buffer is its path.
        path.assign(buffer, strnlen(buffer, bufferSize));
        pos = std::string::npos;
        return true;
    }
    if (pos == 0)
        pos = firstName;
    size_t nameEnd = 0;
    std::string name = EntryAt(buffer, bufferSize, pos, separator, nameEnd);
    pos = NextEntry(buffer, bufferSize, nameEnd, separator);
    size_t slash = folder.find_last_of('\\');
    if (slash == std::string::npos)
        slash = folder.find_last_of('/');
    // No backslash is added when the folder's last backslash (or, lacking one, its last slash) is
    // its final character: "C:\" and "a.txt" give "C:\a.txt".
    if (!folder.empty() && slash == folder.size() - 1)
        path = folder + name;
    else
        path = folder + "\\" + name;
    return true;
}

SQorPathParts QorSplitPath(const std::string& path)
{
    SQorPathParts parts;
    std::string rest = path;
    // Only a colon as the second character makes a drive.
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.m_sDrive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t slash = rest.find_last_of("/\\");
    if (slash != std::string::npos) {
        parts.m_sFolder = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    // The dot is searched for after the folder is removed, so "C:\v1.2\file.tar.gz" gives folder
    // "\v1.2\", title "file.tar" and extension ".gz".
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        parts.m_sExtension = rest.substr(dot);
        rest.erase(dot);
    }
    parts.m_sTitle = rest;
    return parts;
}
