// Fuzz target of the SGI reader: the bytes become a file that the codec reads
// (big-endian files) and the file routines read row by row (either order).
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "FuzzScratch.h"
#include "SGIImage.h"
#include "SGIImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QorFuzzWriteInput("input.sgi", data, size);
    if (path.empty())
        return 0;

    // The routines' messages on damaged files are expected.
    CFuzzQuiet quiet;
    CSGIImage image;
    image.Read(path);

    if (SSGIImageFile* routines = iopen(path.c_str(), "r")) {
        std::vector<uint16_t> row(routines->m_nXSize);
        unsigned rows = routines->m_nYSize < 64 ? routines->m_nYSize : 64;
        unsigned channels = routines->m_nZSize < 4 ? routines->m_nZSize : 4;
        for (unsigned z = 0; z < channels; ++z)
            for (unsigned y = 0; y < rows; ++y)
                getrow(routines, row.data(), y, z);
        iclose(routines);
    }
    return 0;
}
