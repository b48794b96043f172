// Fuzz target of the path resolver, which turns names stored in data files
// into paths: any bytes as a name, resolved in a small folder tree. The
// resolver may change only the case of letters and '\' into '/'; a name that
// differs from an existing file only so finds that file, and a name that
// exists as given is kept as given.
#include "FuzzQuiet.h"
#include "FuzzScratch.h"
#include "QorWin32.h"
#include "TestTempDir.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files of the tree; two names differ only in case, as on a disk filled by hand.
const char* const kFiles[] = {
    "Data/Bark.TGA", "Data/Trees/Oak.FDL", "Data/Trees/oak.fdl", "Data/Music/Forest Song.mp3",
    "Exe/FrondelRTDemo", "Exe/..hidden",
};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every file and folder of the tree, lower case, relative to its root.
const std::set<std::string>& TreeNames()
{
    static const std::set<std::string> names = [] {
        const CTestTempDir& scratch = QorFuzzScratch();
        std::set<std::string> all;
        for (const char* file : kFiles) {
            scratch.Write(std::string("tree/") + file, "x");
            std::string name = file;
            for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
                all.insert(Lower(name.substr(0, slash)));
            all.insert(Lower(name));
        }
        if (chdir((scratch / "tree").c_str()) != 0)
            CFuzzQuiet::Fail("cannot enter the folder tree");
        return all;
    }();
    return names;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::set<std::string>& names = TreeNames();
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string given = name;
    std::replace(given.begin(), given.end(), '\\', '/');

    const std::string resolved = QorResolvePath(name);
    QOR_FUZZ_CHECK(resolved.size() == given.size());
    QOR_FUZZ_CHECK(Lower(resolved) == Lower(given));
    if (given.find('\0') != std::string::npos)
        return 0; // no file system call sees past a NUL
    if (Exists(given))
        QOR_FUZZ_CHECK(resolved == given);
    else if (names.count(Lower(given)) != 0)
        QOR_FUZZ_CHECK(Exists(resolved));
    return 0;
}
