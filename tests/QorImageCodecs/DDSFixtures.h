// Small DirectDraw Surface files made in the tests: a header, then blocks
// or texels exactly as given.
#ifndef QOR_DDS_FIXTURES_H
#define QOR_DDS_FIXTURES_H

#include <cstring>

#include "CodecTestUtil.h"

struct SDDSHeader {
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipCount = 0;
    const char* fourCC = "DXT1";  // null for an uncompressed layout
    uint32_t pfFlags = 0;
    uint32_t bitCount = 0;
    uint32_t greenMask = 0;
    uint32_t alphaMask = 0;
    uint32_t flags = 0x1007;
    uint32_t volumeDepth = 0;
    uint32_t caps2 = 0;
    uint32_t linearSize = 0;
};

inline Bytes MakeDDS(const SDDSHeader& h, const Bytes& data)
{
    Bytes file(128, 0);
    std::memcpy(file.data(), "DDS ", 4);
    SetU32(file, 4, 124);
    SetU32(file, 8, h.flags);
    SetU32(file, 12, h.height);
    SetU32(file, 16, h.width);
    SetU32(file, 20, h.linearSize ? h.linearSize : uint32_t(data.size()));
    SetU32(file, 24, h.volumeDepth);
    SetU32(file, 28, h.mipCount);
    SetU32(file, 76, 32);
    if (h.fourCC) {
        SetU32(file, 80, 0x4);
        std::memcpy(&file[84], h.fourCC, 4);
    } else {
        SetU32(file, 80, h.pfFlags);
    }
    SetU32(file, 88, h.bitCount);
    SetU32(file, 96, h.greenMask);
    SetU32(file, 104, h.alphaMask);
    SetU32(file, 112, h.caps2);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// A DXT1 block of one colour (R5G6B5) with every index 0.
inline Bytes SolidDXT1(uint16_t colour)
{
    return {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 8), 0, 0, 0, 0};
}

inline Bytes Repeat(const Bytes& block, size_t times)
{
    Bytes out;
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), block.begin(), block.end());
    return out;
}

#endif
