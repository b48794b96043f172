// Scratch files of a fuzz target; see FuzzScratch.h.
#include "FuzzScratch.h"

#include "TestTempDir.h"

#include <cstdio>

// One folder for the whole process, made on the first call and removed when statics are destroyed
// at exit.
const CTestTempDir& QorFuzzScratch()
{
    static const CTestTempDir scratch;
    return scratch;
}

std::string QorFuzzWriteInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = QorFuzzScratch() / name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return std::string();
    const bool written = std::fwrite(data, 1, size, file) == size;
    // fclose is checked too, because buffered bytes can fail only when flushed at close; either
    // failure gives "".
    return std::fclose(file) == 0 && written ? path : std::string();
}
