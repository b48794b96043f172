// Fuzz target of the content's file readers: any bytes are read as an FDW
// billboard file and as a water data file (and its strips built); neither
// may crash, hang or keep a grid its counts do not fit.
#include "FdwReader.h"
#include "FuzzQuiet.h"
#include "FuzzScratch.h"
#include "WaterDataFile.h"
#include "WaterStrips.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QorFuzzWriteInput("input", data, size);
    if (path.empty())
        return 0;

    CFuzzQuiet quiet;
    CFdwReader fdw;
    const CFdwReader::EResult result = fdw.Read(path);
    QOR_FUZZ_CHECK(result != CFdwReader::Loaded || size % 16 == 0);
    QOR_FUZZ_CHECK(fdw.GetRecords().size() <= size / 16);

    CWaterDataFile water;
    if (water.Read(path)) {
        const size_t vertices = size_t(water.m_nRows) * size_t(water.m_nColumns);
        QOR_FUZZ_CHECK(8 + 29 * vertices <= size && water.m_vMask.size() == vertices);
        for (const SWaterStrip& strip : CWaterStrips::Build(water))
            QOR_FUZZ_CHECK(strip.m_nFirstColumn >= 0 && strip.m_nFirstColumn + strip.m_nPairs <= water.m_nColumns);
    }
    return 0;
}
