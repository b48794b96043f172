// Fuzz target: any bytes given to the tree-definition reader either read or
// fail with an exception; never a crash, a hang or a read past the end.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "FdlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Alternate the marker check so both start rules are exercised.
    CFdlReader::SetMarkerCheck(size % 2 == 0);
    SFdlRecords records;
    try {
        CFdlReader::ReadRecords(data, size, records);
    } catch (const std::exception&) {
    }
    return 0;
}
