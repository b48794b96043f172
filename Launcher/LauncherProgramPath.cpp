// The demonstration's working folder; see LauncherProgramPath.h.
#include "LauncherProgramPath.h"

#include "QorWin32.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

std::string LauncherOwnProgramPath()
{
    // A non-empty FRONDELDEMO_PROGRAM_PATH is returned exactly as given and /proc/self/exe is
    // never read; an empty value is ignored just like an unset one.
    if (const char* seam = std::getenv("FRONDELDEMO_PROGRAM_PATH"))
        if (*seam)
            return seam;
    // The link's length is not known beforehand: grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        // readlink writes no terminating zero and cuts the path silently when the buffer is too
        // small, so a result that fills the buffer might be cut: with 256 bytes a length of 256
        // means retry with 512.
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        // Doubling stops at 1 MiB (1 << 20), returning "" rather than growing without end.
        if (buffer.size() >= (size_t(1) << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string LauncherExeFolderOf(const std::string& programPath)
{
    // The whole path is lower-cased before the cut, and only "Exe" keeps its capital:
    // "/Opt/Frondel/Launcher" gives "/opt/frondel/Exe".
    std::string lower = programPath;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const size_t cut = lower.find_last_of("/\\");
    if (cut == std::string::npos)
        return std::string();
    return lower.substr(0, cut + 1) + "Exe";
}

bool LauncherEnterExeFolder(std::string& folder, std::string& error)
{
    const std::string program = LauncherOwnProgramPath();
    if (program.empty()) {
        folder.clear();
        error = "the launcher's own program path cannot be read";
        return false;
    }
    const std::string wanted = LauncherExeFolderOf(program);
    if (wanted.empty()) {
        // With no separator, folder receives the program path itself, so the caller can still
        // report it.
        folder = program;
        error = "the program path has no folder";
        return false;
    }
    // folder holds the resolved path before chdir, so a failed chdir still reports what was tried.
    folder = QorResolvePath(wanted);
    if (::chdir(folder.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
