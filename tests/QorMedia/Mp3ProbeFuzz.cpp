// Fuzz target of the MP3 start check: any bytes as a file; the check may
// refuse them but never crash, hang or accept a file without a reason to.
#include "FuzzQuiet.h"
#include "FuzzScratch.h"
#include "QorMp3Probe.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QorFuzzWriteInput("input.mp3", data, size);
    if (path.empty())
        return 0;
    std::string error;
    const bool accepted = QorProbeMp3File(path, error);
    // Accepted files hold at least one whole frame header.
    QOR_FUZZ_CHECK(!accepted || size >= 4);
    QOR_FUZZ_CHECK(accepted || !error.empty());
    return 0;
}
