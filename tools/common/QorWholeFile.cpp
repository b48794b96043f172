// Writing a file whole or not at all (see the header).
#include "QorWholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* error, const std::string& path, int code)
{
    if (error)
        *error = "cannot write " + path + ": " + std::strerror(code);
    return false;
}

} // namespace

CQorWholeFile::CQorWholeFile(std::string path) : m_strPath(std::move(path)) {}

CQorWholeFile::~CQorWholeFile()
{
    // Unless Commit succeeded, the work file is removed and the target is left as it was. A direct
    // write has no separate work file to remove.
    if (!m_bCommitted && !m_bDirect && !m_strWork.empty())
        ::unlink(m_strWork.c_str());
}

bool CQorWholeFile::Begin(std::string* error)
{
    m_strTarget = m_strPath;
    bool keepMode = false;
    struct stat info;
    if (::stat(m_strPath.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Fail(error, m_strPath, EISDIR);
        // A device, FIFO or other non-regular file cannot be replaced by rename, so it is written
        // in place.
        if (!S_ISREG(info.st_mode)) {
            m_bDirect = true;
            m_strWork = m_strPath;
            return true;
        }
        // A link keeps pointing at its file, which is the one replaced.
        if (char* real = ::realpath(m_strPath.c_str(), nullptr)) {
            m_strTarget = real;
            std::free(real);
        }
        // The new file gets the old file's permission bits.
        keepMode = true;
    } else if (errno != ENOENT) {
        return Fail(error, m_strPath, errno);
    } else if (::lstat(m_strPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // A link to a file yet to be made: written through.
        m_bDirect = true;
        m_strWork = m_strPath;
        return true;
    }
    // The work file sits next to the target, so rename stays within one file system: for example
    // out.avi.new1234, then out.avi.new1234-1 up to -99.
    const std::string stem = m_strTarget + ".new" + std::to_string(::getpid());
    for (unsigned n = 0; n < 100; ++n) {
        const std::string work = n == 0 ? stem : stem + "-" + std::to_string(n);
        // O_EXCL never reuses an existing file. Mode 0666 is reduced by the umask.
        const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(error, m_strPath, errno);
        }
        // Best effort: if fchmod fails, the file keeps its default mode.
        if (keepMode)
            (void)::fchmod(fd, info.st_mode & 07777);
        ::close(fd);
        m_strWork = work;
        return true;
    }
    // All 100 names were taken.
    return Fail(error, m_strPath, EEXIST);
}

bool CQorWholeFile::Commit(std::string* error)
{
    // Commit before a successful Begin is refused.
    if (m_strWork.empty())
        return Fail(error, m_strPath, EBADF);
    // rename replaces the target in one step, so readers see the old file or the new one whole.
    if (!m_bDirect && ::rename(m_strWork.c_str(), m_strTarget.c_str()) != 0)
        return Fail(error, m_strPath, errno);
    m_bCommitted = true;
    return true;
}

std::string CQorWholeFile::WriteError(int code) const
{
    std::string text;
    Fail(&text, m_strPath, code);
    return text;
}

bool QorWriteWholeFile(const std::string& path, const void* bytes, size_t size, std::string* error)
{
    CQorWholeFile file(path);
    if (!file.Begin(error))
        return false;
    // O_TRUNC clears old content in the direct case; a fresh work file is already empty.
    const int fd = ::open(file.WritePath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, errno);
    const char* next = static_cast<const char*>(bytes);
    size_t left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes is taken as a full device, so the loop cannot spin.
        if (written <= 0) {
            const int code = written < 0 ? errno : ENOSPC;
            ::close(fd);
            // Returning here destroys the file object, which deletes the partial work file.
            return Fail(error, path, code);
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0)
        return Fail(error, path, errno);
    // Only after every byte is written and the close succeeds does the work file replace the
    // target.
    return file.Commit(error);
}

bool QorWriteWholeFile(const std::string& path, const std::string& bytes, std::string* error)
{
    return QorWriteWholeFile(path, bytes.data(), bytes.size(), error);
}
