// Folder listing: the folder is read at once, filtered by the pattern and
// sorted, so the order is the same on every run and file system.
#include "QorWin32.h"
#include "QorHandleTable.h"
#include "QorStrings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// stat follows links, so a link to a folder is listed as a folder; when it fails, lstat describes
// the link itself, and when both fail the entry stays a normal file of size 0.
SQorFindEntry MakeEntry(const std::string& folder, const std::string& name)
{
    SQorFindEntry entry;
    entry.m_sName = name;
    entry.m_dwAttributes = FILE_ATTRIBUTE_NORMAL;
    entry.m_uSize = 0;
    struct stat st;
    std::string full = folder + "/" + name;
    // A link that leads nowhere is still listed, as a plain file.
    if (stat(full.c_str(), &st) == 0 || lstat(full.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            entry.m_dwAttributes = FILE_ATTRIBUTE_DIRECTORY;
        else
            entry.m_uSize = static_cast<uint64_t>(st.st_size);
    }
    return entry;
}

// The name is copied with its terminator; this relies on FindFirstFileA having left out every name
// of MAX_PATH bytes or more.
void Fill(const SQorFindEntry& entry, WIN32_FIND_DATAA* data)
{
    std::memset(data, 0, sizeof(*data));
    data->dwFileAttributes = entry.m_dwAttributes;
    data->nFileSizeHigh = static_cast<DWORD>(entry.m_uSize >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.m_uSize & 0xffffffffu);
    std::memcpy(data->cFileName, entry.m_sName.c_str(), entry.m_sName.size() + 1);
}

// '.' and '..' first, then by name without regard to case, ties by bytes.
bool ListOrder(const SQorFindEntry& a, const SQorFindEntry& b)
{
    // "." ranks 0, ".." ranks 1 and every other name 2, so the two dot entries lead whatever the
    // caseless order says.
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    int ra = rank(a.m_sName), rb = rank(b.m_sName);
    if (ra != rb)
        return ra < rb;
    // Example: "b" and "A" order as "A", "b" by the caseless compare; "a" and "A" compare equal
    // there, so the byte order puts "A" (0x41) before "a" (0x61), which keeps the sort strict.
    int caseless = QorCompareCaseless(a.m_sName.c_str(), b.m_sName.c_str());
    if (caseless != 0)
        return caseless < 0;
    return a.m_sName < b.m_sName;
}

} // namespace

// Backslashes become slashes and the pattern is split at the last one. "logs\*.txt" gives folder
// "logs" and pattern "*.txt"; "x" gives folder "."; "/x" gives folder "/"; "dir/" leaves an empty
// pattern and fails with ENOENT.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data)
{
    if (pattern == nullptr || data == nullptr) {
        errno = EINVAL;
        return INVALID_HANDLE_VALUE;
    }
    std::string given = pattern;
    std::replace(given.begin(), given.end(), '\\', '/');
    size_t slash = given.rfind('/');
    std::string folder, namePattern;
    if (slash == std::string::npos) {
        folder = ".";
        namePattern = given;
    } else {
        folder = slash == 0 ? "/" : given.substr(0, slash);
        namePattern = given.substr(slash + 1);
    }
    if (namePattern.empty()) {
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    // Only the folder goes through path resolution; the name pattern is matched as given.
    folder = QorResolvePath(folder);

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return INVALID_HANDLE_VALUE;
    std::vector<SQorFindEntry> listing;
    // readdir also yields "." and "..", which are kept whenever the pattern matches them.
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // A name the record cannot hold whole is left out rather than cut.
        if (name.size() >= MAX_PATH || !QorWildcardMatch(namePattern, name))
            continue;
        listing.push_back(MakeEntry(folder, name));
    }
    closedir(dir);
    // No match fails with ENOENT instead of returning a handle with nothing in it.
    if (listing.empty()) {
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    std::sort(listing.begin(), listing.end(), ListOrder);
    // The first entry goes to the caller now, so m_uNext starts at 1, the second entry.
    Fill(listing[0], data);

    SQorHandleEntry entry;
    entry.m_eKind = SQorHandleEntry::Find;
    entry.m_Listing = std::move(listing);
    entry.m_uNext = 1;
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    return table.Add(std::move(entry));
}

// Each call hands out the next entry of the sorted listing; once it runs out, every further call
// fails with ENOENT until FindClose.
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data)
{
    if (data == nullptr) {
        errno = EINVAL;
        return FALSE;
    }
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    SQorHandleEntry* entry = table.Get(find, SQorHandleEntry::Find);
    if (entry == nullptr)
        return FALSE;
    if (entry->m_uNext >= entry->m_Listing.size()) {
        errno = ENOENT;
        return FALSE;
    }
    Fill(entry->m_Listing[entry->m_uNext++], data);
    return TRUE;
}

// The kind is checked first, so a file or mapping handle passed here fails with EBADF and stays
// open.
BOOL FindClose(HANDLE find)
{
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    SQorHandleEntry removed;
    if (table.Get(find, SQorHandleEntry::Find) == nullptr)
        return FALSE;
    return table.Remove(find, removed) ? TRUE : FALSE;
}
