// Fuzz target: any bytes read as a tree-definition file and grown into a
// tree. A file either fails to read, or grows a tree (refused with a report
// when too large); never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzQuiet.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The model's trace and reports would drown the fuzzer's own output.
    CFuzzQuiet quiet;
    QorResetTreeRuntime();
    CQorTree tree;
    try {
        tree.Parse(data, size, "fuzz/tree.fdl", true, -1);
    } catch (const std::exception&) {
        return 0;
    }
    // Exercise what drawing set-up runs on the grown tree.
    tree.ComputeLeafLighting(10.0f, 10.0f, 100.0f, 0.1f);
    tree.BuildSortedLeafLists();
    tree.SelectLeafList(-1);
    tree.UpdateLeafGeometry(-1);
    return 0;
}
