// Fuzz target of the MP3 start check: any bytes as a file; the check may
// refuse them but never crash, hang or accept a file without a reason to.
#include "QorMp3Probe.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/qor-mp3-fuzz-" + std::to_string(getpid()) + ".mp3";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::string error;
    const bool accepted = QorProbeMp3File(path, error);
    // Accepted files hold at least one whole frame header.
    if (accepted && size < 4)
        __builtin_trap();
    if (!accepted && error.empty())
        __builtin_trap();
    std::remove(path.c_str());
    return 0;
}
