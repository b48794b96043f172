// Opening files by name, their size, and closing any kind of handle.
#include "QorWin32.h"
#include "QorHandleTable.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Share mode, security, flags and template are ignored; the access bits pick the open mode and the
// creation value picks the create and truncate flags.
HANDLE CreateFileA(const char* name, DWORD access, DWORD /*shareMode*/, void* /*security*/,
                   DWORD creation, DWORD /*flags*/, HANDLE /*templ*/)
{
    if (name == nullptr || *name == '\0') {
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    int flags = O_CLOEXEC;
    bool reading = (access & GENERIC_READ) != 0;
    bool writing = (access & GENERIC_WRITE) != 0;
    // With neither GENERIC_READ nor GENERIC_WRITE set the file is still opened for reading.
    if (reading && writing)
        flags |= O_RDWR;
    else if (writing)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    switch (creation) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: errno = EINVAL; return INVALID_HANDLE_VALUE;
    }
    // Truncation needs write access: CREATE_ALWAYS or TRUNCATE_EXISTING with read access only
    // fails with EINVAL before anything is opened.
    if ((flags & O_TRUNC) && !writing) {
        errno = EINVAL;
        return INVALID_HANDLE_VALUE;
    }

    std::string path = QorResolvePath(name);
    // Not blocking, so that a pipe with no writer cannot hang the open.
    int fd = open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    // Folders are not files here, as on the system this layer stands in for.
    struct stat st;
    int error = 0;
    // Blocking mode is put back at once so later reads and writes wait normally; on any failure
    // the descriptor is closed and the first error is what errno keeps.
    if (fstat(fd, &st) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    if (error != 0) {
        close(fd);
        errno = error;
        return INVALID_HANDLE_VALUE;
    }

    // From here the table entry owns the descriptor, and CloseHandle closes it.
    SQorHandleEntry entry;
    entry.m_eKind = SQorHandleEntry::File;
    entry.m_iFd = fd;
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    return table.Add(std::move(entry));
}

// The size comes from fstat on every call, so it follows the file as it grows or shrinks.
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size)
{
    if (size == nullptr) {
        errno = EINVAL;
        return FALSE;
    }
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    SQorHandleEntry* entry = table.Get(file, SQorHandleEntry::File);
    if (entry == nullptr)
        return FALSE;
    struct stat st;
    if (fstat(entry->m_iFd, &st) != 0)
        return FALSE;
    size->QuadPart = static_cast<int64_t>(st.st_size);
    return TRUE;
}

// Works for every kind of handle. The entry leaves the table under the lock and its descriptor is
// closed afterwards, so the handle is gone even when close fails; a negative m_iFd is skipped.
BOOL CloseHandle(HANDLE h)
{
    SQorHandleEntry entry;
    {
        CQorHandleTable& table = CQorHandleTable::Instance();
        std::lock_guard<std::mutex> lock(table.Mutex());
        if (!table.Remove(h, entry))
            return FALSE;
    }
    if (entry.m_iFd >= 0 && close(entry.m_iFd) != 0)
        return FALSE;
    return TRUE;
}
