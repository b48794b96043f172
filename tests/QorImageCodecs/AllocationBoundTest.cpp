// Readers given a tiny file whose header claims a huge picture must refuse it
// before asking for memory in proportion to the claim. This program counts
// every request of the global allocation functions to see the largest one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "BMPImage.h"
#include "CodecTestUtil.h"
#include "DDSFixtures.h"
#include "DDSImage.h"
#include "GIFImage.h"
#include "PCXImage.h"
#include "PPMImage.h"
#include "TGAImage.h"

namespace {

bool s_bCounting = false;
size_t s_nLargest = 0;

}  // namespace

void* operator new(std::size_t bytes)
{
    if (s_bCounting && bytes > s_nLargest)
        s_nLargest = bytes;
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A GIF of a 1 x 1 screen whose picture claims side x side, with a few data bytes.
Bytes HugeGIF(uint32_t side)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    PutU16(b, 1);
    PutU16(b, 1);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two-colour global map
    b.push_back(0x2C);
    PutU16(b, 0);
    PutU16(b, 0);
    PutU16(b, side);
    PutU16(b, side);
    b.push_back(0);
    b.insert(b.end(), {2, 3, 0x84, 0x2D, 0x05, 0, 0x3B});
    return b;
}

Bytes HugeBMP(uint32_t side)
{
    Bytes b = {'B', 'M'};
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 54);
    PutU32(b, 40);
    PutU32(b, side);
    PutU32(b, side);
    PutU16(b, 1);
    PutU16(b, 24);
    for (int i = 0; i < 6; ++i)
        PutU32(b, 0);
    b.resize(b.size() + 30, 7);
    return b;
}

Bytes HugePCX(uint32_t side)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[2] = 1;
    b[3] = 8;
    b[8] = uint8_t(side - 1);
    b[9] = uint8_t((side - 1) >> 8);
    b[10] = b[8];
    b[11] = b[9];
    b[65] = 3;
    b[66] = uint8_t(side);
    b[67] = uint8_t(side >> 8);
    b.insert(b.end(), {0xFF, 0, 0xFF, 0});
    return b;
}

Bytes HugeTGA(uint32_t side, uint8_t type)
{
    Bytes b = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutU16(b, side);
    PutU16(b, side);
    b.insert(b.end(), {24, 0});
    b.insert(b.end(), {0xFF, 1, 2, 3, 0xFF, 1, 2, 3});
    return b;
}

Bytes HugePPM(uint32_t side)
{
    std::string text = "P6\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
    Bytes b(text.begin(), text.end());
    b.resize(b.size() + 30, 9);
    return b;
}

Bytes HugeDDS(uint32_t side)
{
    SDDSHeader h;
    h.width = h.height = side;
    return MakeDDS(h, SolidDXT1(0xF800));
}

TEST(ReaderMemory, TinyFilesClaimingHugePicturesAreRefusedBeforeLargeRequests)
{
    // 16384 x 16384 stays under the 1 GiB picture limit, so only a check
    // against the file's size can refuse it.
    const uint32_t side = 16384;
    struct SCase {
        const char* name;
        Bytes file;
        bool (*read)(const Bytes&);
    } cases[] = {
        {"GIF", HugeGIF(side), [](const Bytes& f) { SQorDecodedImage o; return DecodeGIF(f.data(), f.size(), o); }},
        {"BMP", HugeBMP(side),
         [](const Bytes& f) { SQorDecodedImage o; return DecodeBMP(f.data(), f.size(), o) == EBMPResult::Ok; }},
        {"PCX", HugePCX(side), [](const Bytes& f) { SQorDecodedImage o; return DecodePCX(f.data(), f.size(), o); }},
        {"TGA", HugeTGA(side, 2), [](const Bytes& f) { return ReadTGAStream(f.data(), f.size()) != nullptr; }},
        {"TGA run-length", HugeTGA(side, 10),
         [](const Bytes& f) { return ReadTGAStream(f.data(), f.size()) != nullptr; }},
        {"PPM", HugePPM(side),
         [](const Bytes& f) { SQorDecodedImage o; return DecodePPM(f.data(), f.size(), o) == EPPMResult::Ok; }},
        {"DDS", HugeDDS(side), [](const Bytes& f) { SDDSStreamImage o; return ReadDDSStream(f.data(), f.size(), o); }},
    };
    for (const SCase& c : cases) {
        s_nLargest = 0;
        s_bCounting = true;
        bool read = c.read(c.file);
        s_bCounting = false;
        EXPECT_FALSE(read) << c.name;
        // No encoding here packs more than a few thousand pixels into a byte.
        EXPECT_LE(s_nLargest, 65536 + c.file.size() * 4096) << c.name << ": " << c.file.size() << " bytes";
    }
}

}  // namespace
