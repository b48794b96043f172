// Fuzz target of the content's file readers: any bytes are read as an FDW
// billboard file and as a water data file (and its strips built); neither
// may crash, hang or keep a grid its counts do not fit.
#include "FdwReader.h"
#include "WaterDataFile.h"
#include "WaterStrips.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/qor-content-fuzz-" + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CFdwReader fdw;
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    const CFdwReader::EResult result = fdw.Read(path);
    (void)quiet;
    if (result == CFdwReader::Loaded && size % 16 != 0)
        __builtin_trap();
    if (fdw.GetRecords().size() > size / 16)
        __builtin_trap();

    CWaterDataFile water;
    std::FILE* quietErrors = std::freopen("/dev/null", "w", stderr);
    (void)quietErrors;
    if (water.Read(path)) {
        const size_t vertices = size_t(water.m_nRows) * size_t(water.m_nColumns);
        if (8 + 29 * vertices > size || water.m_vMask.size() != vertices)
            __builtin_trap();
        for (const SWaterStrip& strip : CWaterStrips::Build(water))
            if (strip.m_nFirstColumn < 0 || strip.m_nFirstColumn + strip.m_nPairs > water.m_nColumns)
                __builtin_trap();
    }
    std::remove(path.c_str());
    return 0;
}
