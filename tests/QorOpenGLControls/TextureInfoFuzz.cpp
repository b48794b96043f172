// Fuzz target of the texture description's text form: any bytes load or
// throw QorFileError, and whatever loads saves to a line that loads back to
// the same name and flags.
#include "QorTextureInfo.h"

#include "QorGlobals_v3.0.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    CQorTextureInfo info;
    try {
        info.Load(text);
    } catch (const QorFileError&) {
        return 0;
    }
    CQorTextureInfo again;
    try {
        again.Load(info.Save());
    } catch (const QorFileError& e) {
        std::fprintf(stderr, "saved line does not load: %s\n", e.what());
        std::abort();
    }
    if (again.GetFilename() != info.GetFilename() || again.GetOptFlags() != info.GetOptFlags()) {
        std::fprintf(stderr, "saved line loads differently\n");
        std::abort();
    }
    return 0;
}
