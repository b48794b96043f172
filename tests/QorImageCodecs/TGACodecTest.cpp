// Targa: the packet maker's packets, the reader's row orders, packets
// across rows and colour maps, round trips, and malformed files.
#include <gtest/gtest.h>

#include <cstring>

#include "CodecTestUtil.h"
#include "QorImage.h"
#include "TGAImage.h"
#include "TestTempDir.h"

namespace {

// RLECompress returns a new[] buffer and sets size through the reference. The buffer is copied
// here and then released with delete[].
Bytes Compress(const Bytes& pixels, int width, int height, int depth)
{
    CRLEHelper helper;
    int size = 0;
    unsigned char* packets = helper.RLECompress(pixels.data(), width, height, depth, size);
    Bytes out(packets, packets + size);
    delete[] packets;
    return out;
}

// Each packet starts with a byte holding count − 1, with the high bit set for a run and clear for
// a raw packet. Alternating pixels never repeat, so 300 splits into raw packets of 128, 128 and
// 44. That adds three header bytes, at offsets 0, 1 + 128 = 129 and 258.
TEST(TGAPacker, Packets)
{
    Bytes row300(300);
    for (int i = 0; i < 300; ++i)
        row300[i] = uint8_t(i % 2 ? 1 : 2);
    Bytes packets300 = Compress(row300, 300, 1, 1);
    // Raw packets of 128, 128 and 44 pixels.
    ASSERT_EQ(packets300.size(), 303u);
    EXPECT_EQ(packets300[0], 127);
    EXPECT_EQ(packets300[129], 127);
    EXPECT_EQ(packets300[258], 43);

    struct SCase {
        const char* name;
        Bytes pixels;
        int width, height, depth;
        Bytes packets;
    } cases[] = {
        {"three different", {10, 20, 30}, 3, 1, 1, {0x02, 10, 20, 30}},
        {"pair then single", {10, 10, 20}, 3, 1, 1, {0x81, 10, 0x80, 20}},
        {"200 equal", Bytes(200, 9), 200, 1, 1, {0xFE, 9, 0xC8, 9}},
        {"raw packet spans rows", {1, 2, 3, 4}, 2, 2, 1, {0x03, 1, 2, 3, 4}},
        {"runs stop at row ends", {5, 5, 5, 5}, 2, 2, 1, {0x81, 5, 0x81, 5}},
        {"RGB pixels compare whole", {1, 2, 3, 1, 2, 4}, 2, 1, 3, {0x01, 1, 2, 3, 1, 2, 4}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Compress(c.pixels, c.width, c.height, c.depth), c.packets) << c.name;

    // A depth outside 1..4 returns null and prints the captured message.
    CCaptureErrors errors;
    CRLEHelper helper;
    int size = 1;
    EXPECT_EQ(helper.RLECompress(row300.data(), 1, 1, 5, size), nullptr);
    EXPECT_EQ(errors.Text(), "Logic Error in RLECompress.  Depth out of range [1,4].\n");
}

// Builds the 18-byte header: ID length 0, map type, image type, map first entry, map length, map
// entry bits, origin (0, 0), width, height, bits per pixel and descriptor.
Bytes Header(uint8_t type, uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor,
             uint8_t mapType = 0, uint16_t mapFirst = 0, uint16_t mapLength = 0, uint8_t mapBits = 0)
{
    Bytes h = {0, mapType, type};
    PutU16(h, mapFirst);
    PutU16(h, mapLength);
    h.push_back(mapBits);
    PutU16(h, 0);
    PutU16(h, 0);
    PutU16(h, width);
    PutU16(h, height);
    h.push_back(bits);
    h.push_back(descriptor);
    return h;
}

Bytes WithPixels(Bytes file, const Bytes& pixels)
{
    file.insert(file.end(), pixels.begin(), pixels.end());
    // Bytes after the pixels (a footer) are ignored.
    file.resize(file.size() + 26, 0);
    return file;
}

// Descriptor bit 0x20 marks top-to-bottom storage and 0x10 right-to-left. Each layout must come
// back in the same memory order: bottom row first, left to right.
TEST(TGARead, RowOrdersAndMirroring)
{
    // 2 x 2 B G R; bottom row (1,2) as colours A B, top row C D.
    const Bytes A = {1, 1, 1}, B = {2, 2, 2}, C = {3, 3, 3}, D = {4, 4, 4};
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    Bytes memory = join({A, B, C, D});
    struct SCase {
        const char* name;
        uint8_t descriptor;
        Bytes stored;
    } cases[] = {
        {"bottom to top", 0x00, join({A, B, C, D})},
        {"top to bottom", 0x20, join({C, D, A, B})},
        {"right to left", 0x10, join({B, A, D, C})},
        {"top right", 0x30, join({D, C, B, A})},
    };
    for (const SCase& c : cases) {
        Bytes file = WithPixels(Header(2, 2, 2, 24, c.descriptor), c.stored);
        auto record = ReadTGAStream(file.data(), file.size());
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->pixels, memory) << c.name;
    }
}

// Type 11 is run-length grey. The run 0x83 gives four 7s, filling row 0 and the first pixel of row
// 1. The raw packet 0x01 adds 8 and 9.
TEST(TGARead, RunLengthPacketsCarryAcrossRows)
{
    // 3 x 2 grey: one run of four then a raw packet of two.
    Bytes file = WithPixels(Header(11, 3, 2, 8, 0), {0x83, 7, 0x01, 8, 9});
    auto record = ReadTGAStream(file.data(), file.size());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pixels, (Bytes{7, 7, 7, 7, 8, 9}));
    EXPECT_EQ(record->depth, 1u);
}

// The map starts at entry first and has length B G R entries. The palette always has 256 RGB
// entries. For a covered index i, R is 200 and B is i − first; every other index stays zero.
TEST(TGARead, ColourMaps)
{
    struct SCase {
        uint16_t first, length;
    } cases[] = {{16, 240}, {0, 16}};
    CTestTempDir dir;
    for (const SCase& c : cases) {
        Bytes file = Header(1, 1, 1, 8, 0, 1, c.first, c.length, 24);
        for (int i = 0; i < c.length; ++i)
            file.insert(file.end(), {uint8_t(i), uint8_t(i + 1), 200});  // B G R
        file = WithPixels(file, {uint8_t(c.first)});
        std::string path = dir.Write("map.tga", AsString(file));
        CTGAImage codec;
        ASSERT_TRUE(codec.Read(path));
        ASSERT_TRUE(codec.IsPaletted());
        EXPECT_EQ(codec.GetDepth(), 1u);
        const unsigned char* palette = codec.GetPalette();
        for (int i = 0; i < 256; ++i) {
            bool covered = i >= c.first && i < c.first + c.length;
            int k = i - c.first;
            EXPECT_EQ(palette[i * 3], covered ? 200 : 0) << i;
            EXPECT_EQ(palette[i * 3 + 2], covered ? k : 0) << i;
        }
    }
}

// Types 1, 2, 3, 10 and 11 pass elsewhere in these tests. Here, type 4 and 16-bit colour or
// grey+alpha are refused. So are an empty map, 16-bit map entries, and a map type on true colour.
// Zero width, 65535 × 65535 × 4 bytes, and a map larger than the file are refused too.
TEST(TGARead, RefusedFiles)
{
    Bytes good = WithPixels(Header(10, 2, 2, 24, 0), {0x83, 1, 2, 3});
    ASSERT_TRUE(ReadTGAStream(good.data(), good.size()));
    struct SCase {
        const char* name;
        Bytes file;
    } cases[] = {
        {"header cut short", Bytes(good.begin(), good.begin() + 17)},
        {"type 4", WithPixels(Header(4, 1, 1, 24, 0), {1, 2, 3})},
        {"16-bit true colour", WithPixels(Header(2, 1, 1, 16, 0), {1, 2})},
        {"grey and alpha", WithPixels(Header(3, 1, 1, 16, 0), {1, 2})},
        {"map without entries", WithPixels(Header(1, 1, 1, 8, 0, 1, 0, 0, 24), {0})},
        {"16-bit map entries", WithPixels(Header(1, 1, 1, 8, 0, 1, 0, 1, 16), {0, 0, 0})},
        {"true colour with a map type", WithPixels(Header(2, 1, 1, 24, 0, 1), {1, 2, 3})},
        {"zero width", WithPixels(Header(2, 0, 1, 24, 0), {})},
        {"huge uncompressed", WithPixels(Header(2, 65535, 65535, 32, 0), {1, 2, 3, 4})},
        {"huge run-length", WithPixels(Header(10, 65535, 65535, 32, 0), {0xFF, 1, 2, 3, 4})},
        {"map longer than the file", WithPixels(Header(1, 1, 1, 8, 0, 1, 0, 60000, 24), {0})},
    };
    for (const SCase& c : cases)
        EXPECT_FALSE(ReadTGAStream(c.file.data(), c.file.size())) << c.name;

    // Every truncation of the packet data is refused.
    Bytes packets = Header(10, 4, 4, 24, 0);
    for (int i = 0; i < 4; ++i)
        packets.insert(packets.end(), {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    for (size_t n = 0; n < packets.size(); ++n)
        EXPECT_FALSE(ReadTGAStream(packets.data(), n)) << "cut at " << n;
}

TEST(TGACodec, RoundTripAndWrittenHeader)
{
    CTestTempDir dir;
    struct SCase {
        int depth;
        uint8_t type;
    } cases[] = {{1, 11}, {3, 10}, {4, 10}};
    for (const SCase& c : cases) {
        const int w = 6, h = 3;
        unsigned char* pixels = new unsigned char[w * h * c.depth];
        for (int i = 0; i < w * h * c.depth; ++i)
            pixels[i] = uint8_t((i / (2 * c.depth)) * 37 + (i % c.depth));  // pairs of equal pixels
        Bytes original(pixels, pixels + w * h * c.depth);
        CQorImage image(w, h, c.depth, pixels);
        std::string path = dir / ("d" + std::to_string(c.depth) + ".tga");
        image.SaveFile(path);
        // Saving must leave the image's own data unchanged.
        EXPECT_EQ(Bytes(image.GetData(), image.GetData() + original.size()), original) << "image untouched";
        Bytes file = ReadAll(path);
        ASSERT_GE(file.size(), 18u);
        // Depth 1 is written as type 11 and deeper images as type 10. Bits per pixel is 8 × depth,
        // and descriptor 0 means the rows are stored bottom first.
        EXPECT_EQ(file[2], c.type);
        EXPECT_EQ(file[16], 8 * c.depth);
        EXPECT_EQ(file[17], 0);
        CQorImage back(path);
        ASSERT_EQ(back.GetDepth(), unsigned(c.depth));
        EXPECT_EQ(Bytes(back.GetData(), back.GetData() + original.size()), original) << c.depth;
    }
}

// Depth 2 is saved as a 16-bit type 11 file. The reader refuses grey+alpha, so the file cannot be
// read back.
TEST(TGACodec, GreyAndAlphaIsWrittenButNotRead)
{
    CTestTempDir dir;
    unsigned char* pixels = new unsigned char[4]{1, 2, 3, 4};
    CQorImage image(2, 1, 2, pixels);
    image.SaveFile(dir / "la.tga");
    Bytes file = ReadAll(dir / "la.tga");
    ASSERT_GE(file.size(), 18u);
    EXPECT_EQ(file[2], 11);
    EXPECT_EQ(file[16], 16);
    CTGAImage codec;
    EXPECT_FALSE(codec.Read(dir / "la.tga"));
    EXPECT_EQ(codec.GetErrorText(), "Could not read file [" + dir / "la.tga" + "]");
}

TEST(TGACodec, StatusTexts)
{
    CTestTempDir dir;
    CTGAImage codec;
    EXPECT_FALSE(codec.Read(dir / "none.tga"));
    EXPECT_EQ(codec.GetErrorText(), "Could not open file [" + dir / "none.tga" + "]");
    // 17 bytes is one short of the header, so the read fails after a successful open. The failed
    // read leaves no palette and no data.
    std::string small = dir.Write("small.tga", std::string(17, '\0'));
    EXPECT_FALSE(codec.Read(small));
    EXPECT_EQ(codec.GetErrorText(), "Could not read file [" + small + "]");
    EXPECT_FALSE(codec.IsPaletted());
    EXPECT_EQ(codec.GetData(0), nullptr);

    CTGAImage writer;
    writer.SetData(1, 1, 3, new unsigned char[3]{1, 2, 3});
    // A failed open on save keeps the pixels set by SetData.
    EXPECT_FALSE(writer.Save("/nonexistent-folder/x.tga"));
    EXPECT_EQ(writer.GetErrorText(), "Could not open file [/nonexistent-folder/x.tga]");
    EXPECT_EQ(writer.GetData(0)[0], 1);
}

}  // namespace
