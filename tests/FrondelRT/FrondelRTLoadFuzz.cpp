// Fuzz target: any bytes loaded into a tree and computed; a file that reads
// must also grow without a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FdlReader.h"
#include "FuzzQuiet.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every input starts from a fresh process's random state, so a finding
    // replays alone.
    QorResetTreeRuntime();
    // Growing a tree prints its level-of-detail counts.
    CFuzzQuiet quiet;
    CFdlReader::SetMarkerCheck(size % 2 == 0);
    CQorTree tree;
    try {
        tree.Parse(data, size, std::string("fuzz/tree.fdl"), true, -1);
    } catch (const std::exception&) {
    }
    return 0;
}
