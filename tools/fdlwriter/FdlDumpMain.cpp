// fdldump: reads a tree-definition file and prints its parameter records.
// Usage: fdldump [--no-marker-check] FILE.fdl
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "FdlLimits.h"
#include "FdlReader.h"
#include "QorToolFiles.h"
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
    // Read as the runtime reads a tree file: a larger one is refused unread.
    std::string bytes, error;
    if (!QorReadWholeFile(argv[arg], g_uQorMaxTreeFileBytes, bytes, &error)) {
        std::fprintf(stderr, "fdldump: %s\n", error.c_str());
        return 1;
    }
    SFdlRecords records;
    try {
        CFdlReader::ReadRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fdldump: %s: %s\n", argv[arg], e.what());
        return 1;
    }
    const std::string dump =
        QorDumpTreeParams(records.general, records.levels, records.leafSet, records.wind);
    if (!QorWriteStandardOutput(dump, &error)) {
        std::fprintf(stderr, "fdldump: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
