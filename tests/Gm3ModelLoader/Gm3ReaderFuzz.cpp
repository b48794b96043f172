// Fuzz target of the Gm3 reader: the bytes are written to a file and loaded,
// so both the plain and the compressed form are reached.
#include "Gm3ModelLoader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string FuzzFile()
{
    static std::string s_Path;
    if (s_Path.empty()) {
        char pattern[] = "/tmp/gm3fuzzXXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        s_Path = pattern;
        std::atexit([] { std::remove(s_Path.c_str()); });
    }
    return s_Path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = FuzzFile();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    CGm3ModelLoader loader;
    if (loader.Load(path, true) == 0) {
        // Whatever loaded must be safe to query.
        for (const CGm3Group& group : loader.GetGeometry())
            for (int i = 0; i < group.GetPolyCount(); ++i)
                group.GetPoly(i);
        loader.GetTextures();
    }
    return 0;
}
