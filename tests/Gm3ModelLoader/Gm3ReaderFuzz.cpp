// Fuzz target of the Gm3 reader: the bytes are written to a file and loaded,
// so both the plain and the compressed form are reached.
#include "Gm3ModelLoader.h"

#include "FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QorFuzzWriteInput("input.gm3", data, size);
    if (path.empty())
        return 0;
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
