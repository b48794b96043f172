// The path resolver: Windows-style names written by hand or stored in data
// files ("..\Data\Bark.TGA") find the file on a case-sensitive file system.
#include "QorWin32.h"
#include "QorStrings.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of the folder equal to name without regard to case; the first in
// byte order when several are, empty when none is.
std::string FindCaseless(const std::string& folder, const std::string& name)
{
    // No entry holds a NUL; matching only the text before it would drop the rest.
    if (name.find('\0') != std::string::npos)
        return std::string();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return std::string();
    std::string best;
    while (dirent* entry = readdir(dir)) {
        const char* candidate = entry->d_name;
        if (QorCompareCaseless(candidate, name.c_str()) != 0)
            continue;
        if (best.empty() || best.compare(candidate) > 0)
            best = candidate;
    }
    closedir(dir);
    return best;
}

} // namespace

std::string QorResolvePath(const std::string& path)
{
    std::string given = path;
    for (char& c : given)
        if (c == '\\')
            c = '/';
    if (given.empty() || Exists(given))
        return given;

    std::string result;
    size_t pos = 0;
    if (given[0] == '/') {
        result = "/";
        pos = 1;
    }
    // Past a component that matches nothing, nothing further can exist.
    bool searching = true;
    for (;;) {
        size_t slash = given.find('/', pos);
        bool last = slash == std::string::npos;
        std::string component = given.substr(pos, last ? std::string::npos : slash - pos);
        if (searching && !component.empty() && component != "." && component != ".." &&
            !Exists(result + component)) {
            std::string match = FindCaseless(result, component);
            if (match.empty())
                searching = false;
            else
                component = match;
        }
        result += component;
        if (last)
            break;
        result += '/';
        pos = slash + 1;
    }
    return result;
}
