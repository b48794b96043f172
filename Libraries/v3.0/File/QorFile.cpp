// A path with status questions and a one-entry-at-a-time folder listing,
// built on the Win32 find-file calls and the file status.
#include "QorFile.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

bool ReadStatus(const std::string& path, struct stat& st)
{
    // Every status question resolves the path through QorResolvePath first, so IsDirectory,
    // GetModifiedTime and Size all look at the same file.
    return stat(QorResolvePath(path).c_str(), &st) == 0;
}

} // namespace

CQorFile::CQorFile(char* path) : CQorFile(static_cast<const char*>(path)) {}

CQorFile::CQorFile(const char* path) : CQorFile(std::string(path != nullptr ? path : "")) {}

CQorFile::CQorFile(std::string path) : m_sPath(std::move(path)), m_hSearch(INVALID_HANDLE_VALUE)
{
    // Zeroed so that a copy made before any listing carries a defined entry record.
    std::memset(&m_FindData, 0, sizeof(m_FindData));
}

CQorFile::CQorFile(const CQorFile& other)
    : m_sPath(other.m_sPath), m_hSearch(INVALID_HANDLE_VALUE), m_FindData(other.m_FindData)
{
}

CQorFile& CQorFile::operator=(const CQorFile& other)
{
    if (this != &other) {
        // The target's own listing is closed before its path changes, so it cannot go on listing
        // the old folder under the new name.
        ReleaseListing();
        m_sPath = other.m_sPath;
        m_FindData = other.m_FindData;
    }
    return *this;
}

// An owner that forgot to close its listing would otherwise leak it.
CQorFile::~CQorFile()
{
    ReleaseListing();
}

void CQorFile::ReleaseListing()
{
    if (m_hSearch != INVALID_HANDLE_VALUE)
        FindClose(m_hSearch);
    m_hSearch = INVALID_HANDLE_VALUE;
}

CQorFilename CQorFile::OpenDirectory()
{
    ReleaseListing();
    std::string pattern = m_sPath + "/*";
    // A failed open leaves m_hSearch invalid, so a later GetDirectoryEntry throws instead of
    // reading an old listing.
    m_hSearch = FindFirstFileA(pattern.c_str(), &m_FindData);
    if (m_hSearch == INVALID_HANDLE_VALUE)
        throw QorSystemError(FormatString("Failed to open directory '%s'.", m_sPath.c_str()));
    return CQorFilename(m_FindData.cFileName);
}

CQorFilename CQorFile::GetDirectoryEntry()
{
    if (m_hSearch == INVALID_HANDLE_VALUE)
        throw QorSystemError("Invalid file handle");
    // The end of the listing and a failed read both give the empty name; the handle stays open
    // until CloseDirectory or the destructor.
    if (!FindNextFileA(m_hSearch, &m_FindData))
        return CQorFilename();
    return CQorFilename(m_FindData.cFileName);
}

void CQorFile::CloseDirectory()
{
    if (m_hSearch == INVALID_HANDLE_VALUE)
        return;
    HANDLE search = m_hSearch;
    // The handle is cleared before FindClose, so a close that fails and throws leaves nothing for
    // the destructor to close twice.
    m_hSearch = INVALID_HANDLE_VALUE;
    if (!FindClose(search))
        throw QorSystemError(FormatString("Cannot close directory '%s'.", m_sPath.c_str()));
}

std::vector<CQorFilename> CQorFile::Find(std::string pattern)
{
    std::vector<CQorFilename> names;
    WIN32_FIND_DATAA data;
    // Uses its own handle and find record, never the open listing; no match gives an empty vector.
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFileA(search, &data));
    if (!FindClose(search))
        throw QorSystemError(FormatString("Cannot close directory '%s'.", m_sPath.c_str()));
    return names;
}

bool CQorFile::IsDirectory()
{
    struct stat st;
    return ReadStatus(m_sPath, st) && S_ISDIR(st.st_mode);
}

CTime CQorFile::GetModifiedTime()
{
    struct stat st;
    if (!ReadStatus(m_sPath, st))
        throw QorSystemError(
            FormatString("Failed to get statistics for file '%s'.", m_sPath.c_str()));
    return CTime(st.st_mtime);
}

int CQorFile::Size()
{
    struct stat st;
    // Sizes above INT_MAX give -1 just like an unreadable status, so -1 never names a real size.
    if (!ReadStatus(m_sPath, st) || st.st_size > INT_MAX)
        return -1;
    // A folder's status carries no size on the system this stands in for.
    if (S_ISDIR(st.st_mode))
        return 0;
    return static_cast<int>(st.st_size);
}
