// A tool's input read whole up to a bound, its standard output checked (see
// the header).
#include "QorToolFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool Fail(std::string* error, const std::string& what, int code)
{
    // A code of 0 means stdio failed without setting errno, so a generic reason is given.
    if (error)
        *error = what + ": " + (code != 0 ? std::strerror(code) : "write error");
    return false;
}

} // namespace

bool QorReadFileStart(const std::string& path, size_t most, std::string& bytes, bool& whole, std::string* error)
{
    bytes.clear();
    whole = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot read " + path, errno);
    struct stat info;
    // If fstat fails, the file is treated as a device or pipe and read one byte past the limit.
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(error, "cannot read " + path, EISDIR);
    }
    // A plain file's size is known before reading; a device or a pipe is read
    // one byte past the limit to tell whether it ends there.
    const bool plain = known && S_ISREG(info.st_mode);
    if (plain && static_cast<unsigned long long>(info.st_size) <= most)
        bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // Reads up to `most` bytes, then asks for one more as a probe. With most = 10, after 10
        // bytes a read of 1 means the file is longer and a read of 0 means it ended exactly there.
        const size_t room = bytes.size() < most ? most - bytes.size() : 1;
        const ssize_t got = ::read(fd, buffer, room < sizeof(buffer) ? room : sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            ::close(fd);
            bytes.clear();
            return Fail(error, "cannot read " + path, code);
        }
        // End of file: whatever was read, up to `most` bytes, is the whole file.
        if (got == 0) {
            whole = true;
            break;
        }
        if (bytes.size() == most)
            break;  // more than `most`: the byte read is not kept
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

bool QorReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string* error)
{
    bool whole = false;
    if (!QorReadFileStart(path, limit, bytes, whole, error))
        return false;
    if (whole)
        return true;
    // A file of exactly `limit` bytes succeeds; only a longer one reaches this point.
    bytes.clear();
    if (error)
        *error = "cannot read " + path + ": larger than " + QorSizeText(limit);
    return false;
}

std::string QorSizeText(size_t bytes)
{
    const size_t kib = 1024, mib = kib * 1024, gib = mib * 1024;
    // Picks the largest unit that divides exactly: 3072 gives "3 KiB", 1536 gives "1536 bytes",
    // and 0 gives "0 bytes".
    for (const auto& unit : {std::make_pair(gib, " GiB"), std::make_pair(mib, " MiB"), std::make_pair(kib, " KiB")})
        if (bytes >= unit.first && bytes % unit.first == 0)
            return std::to_string(bytes / unit.first) + unit.second;
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool QorWriteStandardOutput(const std::string& text, std::string* error)
{
    // Flushing std::cout first keeps earlier stream output ahead of this text.
    std::cout.flush();
    // Cleared so a failure that sets no errno reports "write error".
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
    // Both streams are checked. ferror also catches an error left by an earlier write.
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || streamFailed || std::ferror(stdout))
        return Fail(error, "cannot write the standard output", errno);
    return true;
}
