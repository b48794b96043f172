// fdldump: reads a tree-definition file and prints its parameter records.
// Usage: fdldump [--no-marker-check] FILE.fdl
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FdlReader.h"
#include "TreeParamsDump.h"

int main(int argc, char** argv)
{
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--no-marker-check") == 0) {
        CFdlReader::SetMarkerCheck(false);
        ++arg;
    }
    if (arg + 1 != argc) {
        std::fprintf(stderr, "usage: fdldump [--no-marker-check] FILE.fdl\n");
        return 2;
    }
    std::ifstream input(argv[arg], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "fdldump: cannot read %s\n", argv[arg]);
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(input)),
                                     std::istreambuf_iterator<char>());
    SFdlRecords records;
    try {
        CFdlReader::ReadRecords(bytes.data(), bytes.size(), records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fdldump: %s: %s\n", argv[arg], e.what());
        return 1;
    }
    const std::string dump =
        QorDumpTreeParams(records.general, records.levels, records.leafSet, records.wind);
    std::fputs(dump.c_str(), stdout);
    return 0;
}
