// A tool's input read whole, its standard output checked (see the header).
#include "QorToolFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* error, const std::string& what, int code)
{
    if (error)
        *error = what + ": " + (code != 0 ? std::strerror(code) : "write error");
    return false;
}

} // namespace

bool QorReadWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot read " + path, errno);
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(error, "cannot read " + path, EISDIR);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            ::close(fd);
            bytes.clear();
            return Fail(error, "cannot read " + path, code);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

bool QorWriteStandardOutput(const std::string& text, std::string* error)
{
    std::cout.flush();
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        return Fail(error, "cannot write the standard output", errno);
    return QorFlushStandardOutput(error);
}

bool QorFlushStandardOutput(std::string* error)
{
    errno = 0;
    std::cout.flush();
    const bool streamFailed = !std::cout;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || streamFailed || std::ferror(stdout))
        return Fail(error, "cannot write the standard output", errno);
    return true;
}
