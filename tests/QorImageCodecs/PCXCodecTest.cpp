// PCX: the line encoder's packets, decoding of planes and scan lines,
// round trips per depth, and malformed files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CodecTestUtil.h"
#include "PCXImage.h"
#include "QorImage.h"
#include "TestTempDir.h"

namespace {

// Captures EncodePCXLine output in an open_memstream buffer, which holds its final contents after
// fclose. The encoder's returned count must match the bytes actually produced.
Bytes Encode(const Bytes& line)
{
    char* text = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    size_t written = EncodePCXLine(line.data(), line.size(), stream);
    std::fclose(stream);
    Bytes out(text, text + length);
    std::free(text);
    EXPECT_EQ(written, out.size());
    return out;
}

// A run is written as 0xC0 | count followed by the byte, and count is at most 63. A single byte of
// 0xC0 or above still needs a count of 1. In the 130 case, 63 + 63 + 4 gives 0xFF, 0xFF, 0xC4. In
// the 64 case, the leftover single 9 is below 0xC0, so it is written bare.
TEST(PCXLineEncoder, Packets)
{
    struct SCase {
        const char* name;
        Bytes line;
        Bytes packets;
    } cases[] = {
        {"run then high single", {5, 5, 5, 200}, {0xC3, 5, 0xC1, 200}},
        {"130 equal bytes", Bytes(130, 7), {0xFF, 7, 0xFF, 7, 0xC4, 7}},
        {"single high byte", {0xC5}, {0xC1, 0xC5}},
        {"single low byte", {0x20}, {0x20}},
        {"63 then one more", Bytes(64, 9), {0xFF, 9, 9}},
        {"empty", {}, {}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Encode(c.line), c.packets) << c.name;
}

// A PCX file: header plus packets of the given scan lines.
Bytes MakePCX(int width, int height, int planes, int bytesPerLine, const Bytes& decoded)
{
    // Builds a 128-byte header. Bytes 0–3 are the PCX manufacturer, version, RLE encoding and 8
    // bits per pixel; Xmin and Ymin stay 0. Only the low bytes of Xmax and Ymax are set, so width
    // and height stay within 256.
    Bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = uint8_t(width - 1);
    file[10] = uint8_t(height - 1);
    file[65] = uint8_t(planes);
    file[66] = uint8_t(bytesPerLine);
    // Each byte is stored without runs. Bytes of 0xC0 and above get a 0xC1 count packet so the
    // decoder does not read them as counts.
    for (uint8_t b : decoded) {
        if (b >= 0xC0)
            file.push_back(0xC1);
        file.push_back(b);
    }
    return file;
}

// Each scan line holds the R, G and B plane lines in turn. Top line R = 1, 2, G = 3, 4, B = 5, 6
// becomes pixels (1,3,5) and (2,4,6), which the decoder places in the last row.
TEST(PCXDecode, PlanesBecomeChannelsAndTheFirstLineIsTheTopRow)
{
    // 2 x 2, three planes, top line first.
    Bytes decoded = {1, 2, 3, 4, 5, 6,      // top line: R plane, G plane, B plane
                     7, 8, 9, 10, 11, 200};
    Bytes file = MakePCX(2, 2, 3, 2, decoded);
    SQorDecodedImage image;
    ASSERT_TRUE(DecodePCX(file.data(), file.size(), image));
    EXPECT_EQ(image.depth, 3u);
    Bytes want = {7, 9, 11, 8, 10, 200,   // bottom row first
                  1, 3, 5, 2, 4, 6};
    EXPECT_EQ(image.pixels, want);
}

// When bytes per line is larger than the width, the extra byte in each plane line is skipped.
TEST(PCXDecode, ExtraLineBytesAreDropped)
{
    // Width 5, bytes per line 6: each plane line's sixth byte is padding.
    Bytes decoded = {1, 2, 3, 4, 5, 99};
    Bytes file = MakePCX(5, 1, 1, 6, decoded);
    SQorDecodedImage image;
    ASSERT_TRUE(DecodePCX(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5}));
}

TEST(PCXDecode, MalformedFilesFail)
{
    Bytes decoded(2 * 2 * 3, 0x33);
    Bytes good = MakePCX(2, 2, 3, 2, decoded);
    // Every proper prefix fails, including a bare header with no packets.
    for (size_t n = 0; n < good.size(); ++n) {
        SQorDecodedImage image;
        EXPECT_FALSE(DecodePCX(good.data(), n, image)) << "cut at " << n;
    }
    struct SCase {
        const char* name;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"1-bit planes", 3, 1},
        {"no planes", 65, 0},
        {"five planes", 65, 5},
        {"line shorter than the width", 66, 1},
        {"Xmax below Xmin", 9, 0x80},
        {"huge height", 11, 0x7F},
    };
    for (const SCase& c : cases) {
        Bytes file = good;
        file[c.at] = c.value;
        SQorDecodedImage image;
        EXPECT_FALSE(DecodePCX(file.data(), file.size(), image)) << c.name;
    }
    // A run past the decoded size is cut there.
    Bytes runs = good;
    // Keeps only the header, then adds one run of 63 fours. The image needs 2 × 2 × 3 = 12 bytes,
    // so only 12 of the run are used.
    runs.resize(128);
    runs.insert(runs.end(), {0xFF, 4});
    SQorDecodedImage image;
    ASSERT_TRUE(DecodePCX(runs.data(), runs.size(), image));
    EXPECT_EQ(image.pixels, Bytes(12, 4));
}

TEST(PCXCodec, RoundTripPerDepth)
{
    CTestTempDir dir;
    for (int depth = 1; depth <= 4; ++depth) {
        const int w = 5, h = 3;
        unsigned char* pixels = new unsigned char[w * h * depth];
        for (int i = 0; i < w * h * depth; ++i)
            pixels[i] = uint8_t((i / 3) * 61 + depth);  // short runs and bytes above 0xC0
        CQorImage image(w, h, depth, pixels);
        std::string path = dir / ("d" + std::to_string(depth) + ".pcx");
        image.SaveFile(path);
        Bytes file = ReadAll(path);
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(file[65], depth);
        EXPECT_EQ(file[66], w);
        // Bytes 12–13 are the horizontal resolution, stored little-endian: 44 + 1 × 256 = 300.
        EXPECT_EQ(file[12], 44);  // 300
        EXPECT_EQ(file[13], 1);
        CQorImage back(path);
        ASSERT_EQ(back.GetDepth(), unsigned(depth));
        ASSERT_EQ(back.GetWidth(), unsigned(w));
        EXPECT_EQ(0, std::memcmp(back.GetData(), pixels, size_t(w) * h * depth)) << depth;
    }
}

// A missing file gives the open text. A 40-byte file, shorter than the 128-byte header, gives the
// read text. A missing folder on save gives the write text.
TEST(PCXCodec, StatusTexts)
{
    CTestTempDir dir;
    CPCXImage codec;
    EXPECT_FALSE(codec.Read(dir / "none.pcx"));
    EXPECT_EQ(codec.GetErrorText(), "Could not open file [" + dir / "none.pcx" + "]");
    std::string bad = dir.Write("bad.pcx", std::string(40, '\0'));
    EXPECT_FALSE(codec.Read(bad));
    EXPECT_EQ(codec.GetErrorText(), "Could not read file [" + bad + "]");

    unsigned char* pixels = new unsigned char[3]{1, 2, 3};
    CPCXImage writer;
    writer.SetData(1, 1, 3, pixels);
    EXPECT_FALSE(writer.Save("/nonexistent-folder/x.pcx"));
    EXPECT_EQ(writer.GetErrorText(), "Could not write file [/nonexistent-folder/x.pcx]");
}

}  // namespace
