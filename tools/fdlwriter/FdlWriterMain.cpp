// fdlwriter: turns a text description of a tree into a tree-definition file.
// Usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl
// The description must be whole (every block closed, as many levels and
// textures as counted) and the file no larger than the runtime reads;
// otherwise nothing is written.
#include <cstdio>
#include <string>

#include "FdlLimits.h"
#include "FdlWriter.h"
#include "QorToolFiles.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl\n");
        return 2;
    }
    // A description is text for a file of at most that size: one larger than
    // the file could be is a wrong file or an endless device.
    std::string text, error;
    if (!QorReadWholeFile(argv[1], g_uQorMaxTreeFileBytes, text, &error)) {
        std::fprintf(stderr, "fdlwriter: %s\n", error.c_str());
        return 1;
    }
    CFdlWriter writer;
    if (!writer.CompileWhole(text, &error)) {
        std::fprintf(stderr, "fdlwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // An empty file is no tree: the reader would only refuse it.
    if (writer.GetBytes().empty()) {
        std::fprintf(stderr, "fdlwriter: %s: the description is empty, so there is nothing to write\n", argv[1]);
        return 1;
    }
    if (writer.GetBytes().size() > g_uQorMaxTreeFileBytes) {
        std::fprintf(stderr, "fdlwriter: %s: the file would be %zu bytes, more than the %s a tree file may hold\n",
                     argv[1], writer.GetBytes().size(), QorSizeText(g_uQorMaxTreeFileBytes).c_str());
        return 1;
    }
    if (!writer.SaveFile(argv[2], &error)) {
        std::fprintf(stderr, "fdlwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
