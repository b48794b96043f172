// fdlwriter: turns a text description of a tree into a tree-definition file.
// Usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl
#include <cstdio>
#include <string>

#include "FdlWriter.h"
#include "QorToolFiles.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl\n");
        return 2;
    }
    std::string text, error;
    if (!QorReadWholeFile(argv[1], text, &error)) {
        std::fprintf(stderr, "fdlwriter: %s\n", error.c_str());
        return 1;
    }
    CFdlWriter writer;
    if (!writer.Compile(text, &error)) {
        std::fprintf(stderr, "fdlwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // An empty file is no tree: the reader would only refuse it.
    if (writer.GetBytes().empty()) {
        std::fprintf(stderr, "fdlwriter: %s: the description is empty, so there is nothing to write\n", argv[1]);
        return 1;
    }
    if (!writer.SaveFile(argv[2], &error)) {
        std::fprintf(stderr, "fdlwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
