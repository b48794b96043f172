// Digit groups of a thousand, the first printed as it is, the rest padded.
#include "FormatWithCommas.h"

#include <cstdint>
#include <cstdio>

std::string FormatWithCommas(int value)
{
    // The magnitude in 64 bits, so the most negative int has one too.
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    const int64_t groups[4] = {magnitude / 1000000000, magnitude / 1000000 % 1000, magnitude / 1000 % 1000,
                               magnitude % 1000};
    std::string text = value < 0 ? "-" : "";
    char group[16];
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        if (first && groups[i] == 0 && i < 3)
            continue;
        std::snprintf(group, sizeof(group), first ? "%d" : ",%03d", static_cast<int>(groups[i]));
        text += group;
        first = false;
    }
    return text;
}
