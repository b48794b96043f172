// Fuzz target of the SGI reader: the bytes become a file that the codec reads
// (big-endian files) and the file routines read row by row (either order).
#include <cstdint>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "SGIImage.h"
#include "SGIImageFile.h"

namespace {

const std::string& FuzzPath()
{
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/qor-sgi-fuzz-" + std::to_string(getpid()) + ".sgi";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(FuzzPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The routines' messages on damaged files are expected; they are kept off
    // the log unless QOR_FUZZ_VERBOSE is set (set it to see a crash report).
    static const bool verbose = std::getenv("QOR_FUZZ_VERBOSE") != nullptr;
    int savedStderr = -1;
    if (!verbose) {
        std::fflush(stderr);
        savedStderr = dup(2);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, 2);
            close(devNull);
        }
    }
    CSGIImage image;
    image.Read(FuzzPath());

    if (SSGIImageFile* routines = iopen(FuzzPath().c_str(), "r")) {
        std::vector<uint16_t> row(routines->m_nXSize);
        unsigned rows = routines->m_nYSize < 64 ? routines->m_nYSize : 64;
        unsigned channels = routines->m_nZSize < 4 ? routines->m_nZSize : 4;
        for (unsigned z = 0; z < channels; ++z)
            for (unsigned y = 0; y < rows; ++y)
                getrow(routines, row.data(), y, z);
        iclose(routines);
    }
    if (savedStderr >= 0) {
        std::fflush(stderr);
        dup2(savedStderr, 2);
        close(savedStderr);
    }
    std::remove(FuzzPath().c_str());
    return 0;
}
