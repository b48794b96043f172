// fdlwriter: turns a text description of a tree into a tree-definition file.
// Usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FdlWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fdlwriter DESCRIPTION.txt OUTPUT.fdl\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "fdlwriter: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << input.rdbuf();

    CFdlWriter writer;
    std::string error;
    if (!writer.Compile(text.str(), &error)) {
        std::fprintf(stderr, "fdlwriter: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!writer.SaveFile(argv[2], &error)) {
        std::fprintf(stderr, "fdlwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
