// Bitmap reading and writing: every layout a user meets decodes to the same
// 24-bit picture; malformed files fail cleanly; the writer round-trips.
#include <gtest/gtest.h>

#include <cstring>

#include "BMPImage.h"
#include "CodecTestUtil.h"
#include "QorImage.h"
#include "TestTempDir.h"

namespace {

// Five columns leave every depth needing row padding: at 24 bits a row is 15 bytes padded to 16,
// at 8 bits 5 bytes padded to 8.
const int W = 5, H = 3;
// Palette indices, bottom row first.
const uint8_t kIndex[H][W] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 1, 1, 0, 0}};
// Colours are R G B here; bitmap palettes and pixels store them B G R.
const uint8_t kColour[5][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// The 1-bit layout takes each index mod 2, so its pixels alternate between the two entries.
uint8_t IndexAt(int bits, int x, int y) { return bits == 1 ? kIndex[y][x] % 2 : kIndex[y][x]; }

// Gives the R G B colour pixel (x, y) must decode to at the given bit depth.
const uint8_t* ColourAt(int bits, int x, int y)
{
    static const uint8_t mono[2][3] = {{0, 0, 0}, {255, 255, 255}};
    return bits == 1 ? mono[IndexAt(bits, x, y)] : kColour[IndexAt(bits, x, y)];
}

struct SVariant {
    const char* name;
    int bits;
    // 0 is no compression, 1 RLE8, 2 RLE4 and 3 bit fields, as MakeBMP branches on them.
    uint32_t compression;
    bool topDown;
    uint32_t headerSize;  // 12 core header, 40 info header, 108 with masks inside
    uint32_t masks[3];
};

// Row 0 is an absolute run of indices 0 to 4 padded to an even count, then end of line; row 1 is
// five one-pixel runs of 4, 3, 2, 1, 0; row 2 is three of index 1, two of 0, then end of bitmap,
// matching kIndex.
Bytes Rle8Stream()
{
    return {0, 5, 0, 1, 2, 3, 4, 0, 0, 0,            // absolute run of five, padded
            1, 4, 1, 3, 1, 2, 1, 1, 1, 0, 0, 0,      // five runs of one
            3, 1, 2, 0, 0, 1};                       // runs, end of bitmap
}

// The same rows with two pixels per byte: an absolute run of five nibbles in three bytes plus a
// pad byte, then runs whose byte holds the two alternating indices, such as 2, 0x43 for 4 then 3.
Bytes Rle4Stream()
{
    return {0, 5, 0x01, 0x23, 0x40, 0, 0, 0,
            2, 0x43, 2, 0x21, 1, 0x00, 0, 0,
            3, 0x11, 2, 0x00, 0, 1};
}

// A bitmap file of the reference picture in the given layout.
Bytes MakeBMP(const SVariant& v)
{
    Bytes pixels;
    if (v.compression == 1) {
        pixels = Rle8Stream();
    } else if (v.compression == 2) {
        pixels = Rle4Stream();
    } else {
        // Rows are padded to whole 32-bit words: at 4 bits, 5 pixels take 20 bits, (20 + 31) / 32
        // = 1 word, 4 bytes.
        size_t stride = ((size_t(W) * v.bits + 31) / 32) * 4;
        for (int i = 0; i < H; ++i) {
            // Rows are stored bottom first unless the layout is top-down, in which case file row i
            // holds picture row H - 1 - i.
            int y = v.topDown ? H - 1 - i : i;
            Bytes row(stride, 0);
            for (int x = 0; x < W; ++x) {
                const uint8_t* c = ColourAt(v.bits, x, y);
                switch (v.bits) {
                case 1: case 4: case 8: {
                    size_t bit = size_t(x) * v.bits;
                    // Pixels fill each byte from its high bits: at 4 bits pixel 0 shifts by 4 and
                    // pixel 1 by 0.
                    row[bit / 8] |= uint8_t(IndexAt(v.bits, x, y) << (8 - v.bits - bit % 8));
                    break;
                }
                case 16: {
                    uint32_t value = 0;
                    // The bit-field layout uses 5-6-5 with red at the top; the plain one uses
                    // 5-5-5 with bit 15 clear.
                    if (v.compression == 3)  // 5-6-5
                        value = (uint32_t(c[0] >> 3) << 11) | (uint32_t(c[1] >> 2) << 5) | (c[2] >> 3);
                    else
                        value = (uint32_t(c[0] >> 3) << 10) | (uint32_t(c[1] >> 3) << 5) | (c[2] >> 3);
                    row[x * 2] = uint8_t(value);
                    row[x * 2 + 1] = uint8_t(value >> 8);
                    break;
                }
                case 24:
                    row[x * 3] = c[2];
                    row[x * 3 + 1] = c[1];
                    row[x * 3 + 2] = c[0];
                    break;
                case 32: {
                    uint32_t value = 0;
                    // The low byte 0x7F lies outside every mask, and the plain layout sets its top
                    // byte, so the decoder must drop the unused bits in both.
                    if (v.compression == 3)  // R G B in the three high bytes
                        value = (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | 0x7F;
                    else
                        value = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2] | 0x80000000u;
                    for (int b = 0; b < 4; ++b)
                        row[x * 4 + b] = uint8_t(value >> (8 * b));
                    break;
                }
                }
            }
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
    }

    Bytes header;
    // The core header holds 16-bit sizes and no compression or colour-count fields.
    if (v.headerSize == 12) {
        PutU32(header, 12);
        PutU16(header, W);
        PutU16(header, H);
        PutU16(header, 1);
        PutU16(header, uint32_t(v.bits));
    } else {
        PutU32(header, v.headerSize);
        PutU32(header, W);
        // A negative height marks a top-down file.
        PutU32(header, v.topDown ? uint32_t(-H) : uint32_t(H));
        PutU16(header, 1);
        PutU16(header, uint32_t(v.bits));
        PutU32(header, v.compression);
        // The image-size field carries the pixel byte count, which for RLE is the stream length.
        PutU32(header, uint32_t(pixels.size()));
        PutU32(header, 2835);
        PutU32(header, 2835);
        // The colour-count fields start at zero; the palette code below writes the used count at
        // offset 32.
        PutU32(header, 0);
        PutU32(header, 0);
        // A long header holds the masks inside itself and is zero-padded to its size; a 40-byte
        // header with bit fields has them just after it.
        if (v.headerSize > 40) {
            for (uint32_t m : v.masks)
                PutU32(header, m);
            header.resize(v.headerSize, 0);
        } else if (v.compression == 3) {
            for (uint32_t m : v.masks)
                PutU32(header, m);
        }
    }
    Bytes palette;
    if (v.bits <= 8) {
        for (int i = 0; i < (v.bits == 1 ? 2 : 5); ++i) {
            const uint8_t* c = v.bits == 1 ? (i ? kColour[4] : kColour[0]) : kColour[i];
            palette.push_back(c[2]);
            palette.push_back(c[1]);
            palette.push_back(c[0]);
            // Info-header palettes use four bytes per entry, the core header three.
            if (v.headerSize != 12)
                palette.push_back(0);
        }
        // A core header has no colour count: the table always has 2^bits entries.
        if (v.headerSize == 12)
            palette.resize(size_t(3) << v.bits, 0);
        else
            SetU32(header, 32, uint32_t(palette.size() / 4));
    }
    Bytes file = {'B', 'M'};
    // Pixels start after the 14-byte file header, the info header and the palette.
    uint32_t offset = uint32_t(14 + header.size() + palette.size());
    PutU32(file, uint32_t(offset + pixels.size()));
    PutU32(file, 0);
    PutU32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

const SVariant kVariants[] = {
    {"1-bit", 1, 0, false, 40, {0, 0, 0}},
    {"4-bit", 4, 0, false, 40, {0, 0, 0}},
    {"8-bit", 8, 0, false, 40, {0, 0, 0}},
    {"8-bit core header", 8, 0, false, 12, {0, 0, 0}},
    {"8-bit top-down", 8, 0, true, 40, {0, 0, 0}},
    {"RLE8", 8, 1, false, 40, {0, 0, 0}},
    {"RLE4", 4, 2, false, 40, {0, 0, 0}},
    {"16-bit 5-5-5", 16, 0, false, 40, {0, 0, 0}},
    {"16-bit fields 5-6-5", 16, 3, false, 40, {0xF800, 0x07E0, 0x001F}},
    {"24-bit", 24, 0, false, 40, {0, 0, 0}},
    {"24-bit top-down", 24, 0, true, 40, {0, 0, 0}},
    {"32-bit", 32, 0, false, 40, {0, 0, 0}},
    {"32-bit fields", 32, 3, false, 40, {0xFF000000u, 0x00FF0000u, 0x0000FF00u}},
    {"32-bit fields in a long header", 32, 3, true, 108, {0xFF000000u, 0x00FF0000u, 0x0000FF00u}},
};

void ExpectReference(const SQorDecodedImage& image, int bits, const char* name)
{
    // Width is rounded up to 8 and the extra columns must be black.
    ASSERT_EQ(image.width, 8u) << name;  // rounded up to a multiple of 4
    ASSERT_EQ(image.height, uint32_t(H)) << name;
    ASSERT_EQ(image.depth, 3u) << name;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < 8; ++x) {
            // Decoded row y is picture row y, bottom row first, as in kIndex.
            const uint8_t* p = &image.pixels[(size_t(y) * 8 + x) * 3];
            static const uint8_t black[3] = {0, 0, 0};
            const uint8_t* want = x < W ? ColourAt(bits, x, y) : black;
            EXPECT_EQ(0, std::memcmp(p, want, 3)) << name << " pixel " << x << "," << y << " = "
                                                  << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        }
}

TEST(BMPDecode, EveryLayoutGivesTheSamePicture)
{
    for (const SVariant& v : kVariants) {
        Bytes file = MakeBMP(v);
        SQorDecodedImage image;
        ASSERT_EQ(DecodeBMP(file.data(), file.size(), image), EBMPResult::Ok) << v.name;
        ExpectReference(image, v.bits, v.name);
    }
}

TEST(BMPDecode, SixteenBitFieldsScaleToFullRange)
{
    // One pixel of 5-6-5 with green 32 of 63 and red 16 of 31.
    SVariant v = {"565", 16, 3, false, 40, {0xF800, 0x07E0, 0x001F}};
    Bytes file = MakeBMP(v);
    // The pixel-data offset field sits at byte 10 of the file.
    size_t offset = GetU32(file, 10);
    // Green 32 at bits 5 to 10 and red 16 at bits 11 to 15 give 0x8400, so the low byte is 0 and
    // the high byte 0x84.
    file[offset] = uint8_t((32 << 5) & 0xFF);
    file[offset + 1] = uint8_t(((16 << 11) | (32 << 5)) >> 8);
    SQorDecodedImage image;
    ASSERT_EQ(DecodeBMP(file.data(), file.size(), image), EBMPResult::Ok);
    // Each channel is scaled by 255 over its maximum with the fraction dropped: 16 * 255 / 31 =
    // 131.6 gives 131, 32 * 255 / 63 = 129.5 gives 129.
    EXPECT_EQ(image.pixels[0], 131);  // 16 * 255 / 31
    EXPECT_EQ(image.pixels[1], 129);  // 32 * 255 / 63
    EXPECT_EQ(image.pixels[2], 0);
}

TEST(BMPDecode, RleDeltaLeavesSkippedPixelsBlack)
{
    SVariant v = {"RLE8", 8, 1, false, 40, {0, 0, 0}};
    Bytes file = MakeBMP(v);
    size_t offset = GetU32(file, 10);
    // Only the pixel stream is replaced; the header and palette stay.
    file.resize(offset);
    // Two pixels of index 1, a delta of two right and one up, one pixel of 4, end.
    Bytes stream = {2, 1, 0, 2, 2, 1, 1, 4, 0, 1};
    file.insert(file.end(), stream.begin(), stream.end());
    SQorDecodedImage image;
    ASSERT_EQ(DecodeBMP(file.data(), file.size(), image), EBMPResult::Ok);
    auto pixel = [&](int x, int y) { return &image.pixels[(size_t(y) * 8 + x) * 3]; };
    // Index 1 is red.
    EXPECT_EQ(pixel(1, 0)[0], 255);
    EXPECT_EQ(pixel(2, 0)[0], 0);
    EXPECT_EQ(pixel(4, 1)[1], 255);  // white at column 4 of the row above
    EXPECT_EQ(pixel(3, 1)[1], 0);
}

TEST(BMPDecode, MalformedFilesFailCleanly)
{
    // Every prefix of every layout either fails or (when only the last row's
    // padding is missing) decodes the full picture.
    for (const SVariant& v : kVariants) {
        Bytes file = MakeBMP(v);
        SQorDecodedImage full;
        ASSERT_EQ(DecodeBMP(file.data(), file.size(), full), EBMPResult::Ok);
        // A prefix may only be accepted if its picture equals the full one.
        for (size_t n = 0; n < file.size(); ++n) {
            Bytes cut(file.begin(), file.begin() + long(n));
            SQorDecodedImage image;
            EBMPResult r = DecodeBMP(cut.data(), cut.size(), image);
            if (r == EBMPResult::Ok) {
                EXPECT_EQ(image.pixels, full.pixels) << v.name << " cut at " << n;
            }
        }
    }

    SVariant v24 = {"24", 24, 0, false, 40, {0, 0, 0}};
    struct SCase {
        const char* name;
        size_t at;
        uint32_t value;
        EBMPResult want;
    } cases[] = {
        {"bad magic", 0, 0x00004D43, EBMPResult::Malformed},
        {"huge width", 18, 0x7FFFFFF0, EBMPResult::Malformed},
        {"huge height", 22, 0x7FFFFFF0, EBMPResult::Malformed},
        {"zero width", 18, 0, EBMPResult::Malformed},
        {"pixel offset past the end", 10, 0x7FFFFFF0, EBMPResult::Malformed},
        {"unknown header size", 14, 20, EBMPResult::Malformed},
        {"jpeg compression", 30, 4, EBMPResult::Unsupported},
        {"bit count 7", 28, 0x00010007, EBMPResult::Malformed},
    };
    for (const SCase& c : cases) {
        Bytes file = MakeBMP(v24);
        // The magic and the bit count are single-byte edits; the other cases overwrite a 32-bit
        // field at offsets 10, 14, 18, 22 or 30.
        if (c.at == 0) {
            file[0] = 'C';
        } else if (c.at == 28) {
            file[28] = 7;
        } else {
            SetU32(file, c.at, c.value);
        }
        SQorDecodedImage image;
        EXPECT_EQ(DecodeBMP(file.data(), file.size(), image), c.want) << c.name;
        // A refused file leaves the output pixels empty.
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

TEST(BMPDecode, BadRunLengthDataFails)
{
    SVariant v = {"RLE8", 8, 1, false, 40, {0, 0, 0}};
    Bytes base = MakeBMP(v);
    size_t offset = GetU32(base, 10);
    const Bytes streams[] = {
        {0, 200, 1, 2},     // absolute run longer than the data
        {3, 1},             // no end of line or bitmap before the data ends
        {0, 2, 1},          // delta cut short
    };
    for (const Bytes& s : streams) {
        Bytes file(base.begin(), base.begin() + long(offset));
        file.insert(file.end(), s.begin(), s.end());
        SQorDecodedImage image;
        EXPECT_EQ(DecodeBMP(file.data(), file.size(), image), EBMPResult::Malformed);
    }
    // A huge RLE picture of a few bytes is refused before its buffer is made.
    Bytes file(base.begin(), base.begin() + long(offset));
    // 30000 x 30000 with two bytes of stream must be refused before a buffer of that size is made.
    SetU32(file, 18, 30000);
    SetU32(file, 22, 30000);
    // 0, 1 ends the bitmap at once.
    file.insert(file.end(), {0, 1});
    SQorDecodedImage image;
    EXPECT_EQ(DecodeBMP(file.data(), file.size(), image), EBMPResult::Malformed);
}

TEST(BMPCodec, ReadsThroughTheImageClass)
{
    CTestTempDir dir;
    SVariant v = {"8-bit", 8, 0, false, 40, {0, 0, 0}};
    std::string path = dir.Write("pic.bmp", AsString(MakeBMP(v)));
    CQorImage image(path);
    EXPECT_EQ(image.GetWidth(), 8u);
    EXPECT_EQ(image.GetHeight(), 3u);
    EXPECT_EQ(image.GetDepth(), 3u);
    // Row 0, column 1 has index 1, so the image gives red in R G B order at byte 3.
    EXPECT_EQ(0, std::memcmp(image.GetData() + 3, kColour[1], 3));
}

TEST(BMPCodec, StatusTexts)
{
    CTestTempDir dir;
    struct SCase {
        const char* name;
        std::string bytes;
        std::string status;
    } cases[] = {
        {"missing.bmp", "", "Could not open file [" + dir / "missing.bmp" + "]"},
        {"jpeg.bmp", "", "Only uncompressed Images are supported"},
        {"short.bmp", "BM\x10", "No error"},
    };
    SVariant v = {"24", 24, 0, false, 40, {0, 0, 0}};
    Bytes jpeg = MakeBMP(v);
    SetU32(jpeg, 30, 4);
    cases[1].bytes = AsString(jpeg);
    for (SCase& c : cases) {
        std::string path = dir / c.name;
        if (!c.bytes.empty())
            dir.Write(c.name, c.bytes);
        CBMPImage codec;
        EXPECT_FALSE(codec.Read(path)) << c.name;
        EXPECT_EQ(codec.GetErrorText(), c.status) << c.name;
        EXPECT_EQ(codec.GetData(0), nullptr) << c.name;
    }
}

TEST(BMPCodec, WriterLayoutAndRoundTrip)
{
    CTestTempDir dir;
    // 5 x 2 RGB: rows of 15 bytes and one padding byte.
    unsigned char* pixels = new unsigned char[30];
    for (int i = 0; i < 30; ++i)
        pixels[i] = uint8_t(i * 7 + 1);
    CQorImage image(5, 2, 3, pixels);
    image.SaveFile(dir / "out.bmp");
    Bytes file = ReadAll(dir / "out.bmp");
    // 54 header bytes plus two rows of 15 pixel bytes padded to 16: 54 + 32 = 86.
    ASSERT_EQ(file.size(), 86u);
    EXPECT_EQ(GetU32(file, 2), 86u);
    EXPECT_EQ(GetU32(file, 10), 54u);
    EXPECT_EQ(GetU32(file, 38), 100u);
    EXPECT_EQ(file[28], 24);
    // The first pixel's B byte is written first; the second row starts 16 bytes in, with its B
    // byte, pixels[15 + 2].
    EXPECT_EQ(file[54], pixels[2]);  // B G R on disk
    EXPECT_EQ(file[56], pixels[0]);
    EXPECT_EQ(file[54 + 15], 0);     // padding
    EXPECT_EQ(file[54 + 16], pixels[17]);
    // After saving, the image's own buffer is still R G B.
    EXPECT_EQ(pixels[0], 1);  // the image keeps R G B order

    CQorImage back(dir / "out.bmp");
    // Reading pads the width to 8, so each 24-byte row is compared on its first 15 bytes.
    ASSERT_EQ(back.GetWidth(), 8u);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(0, std::memcmp(back.GetData() + y * 24, pixels + y * 15, 15)) << y;
}

TEST(BMPCodec, RoundTripPerDepth)
{
    CTestTempDir dir;
    struct SCase {
        int depth;
        int readDepth;
    } cases[] = {{1, 3}, {3, 3}, {4, 3}};
    for (const SCase& c : cases) {
        const int w = 4, h = 3;
        unsigned char* pixels = new unsigned char[w * h * c.depth];
        for (int i = 0; i < w * h * c.depth; ++i)
            pixels[i] = uint8_t(i * 13 + 5);
        CQorImage image(w, h, c.depth, pixels);
        std::string path = dir / ("depth" + std::to_string(c.depth) + ".bmp");
        image.SaveFile(path);
        CQorImage back(path);
        ASSERT_EQ(back.GetDepth(), unsigned(c.readDepth)) << c.depth;
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < 3; ++k) {
                // A grey image reads back with three equal channels.
                int want = c.depth == 1 ? pixels[i] : pixels[i * c.depth + k];
                EXPECT_EQ(back.GetData()[i * 3 + k], want) << "depth " << c.depth << " pixel " << i;
            }
    }
}

TEST(BMPCodec, FailedSaveKeepsChannelOrder)
{
    unsigned char* pixels = new unsigned char[3]{10, 20, 30};
    CQorImage image(1, 1, 3, pixels);
    // The save into a missing folder does not throw here, and the buffer keeps R G B order
    // afterwards.
    image.SaveFile("/nonexistent-folder/x.bmp");
    EXPECT_EQ(image.GetData()[0], 10);
    EXPECT_EQ(image.GetData()[2], 30);
}

TEST(RawBuffer, ReadBufferCopiesThePixels)
{
    // Width 2, height 1 and depth 3 as little-endian 32-bit words, then six pixel bytes at offset
    // 12.
    unsigned char buffer[18] = {2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    CQorImage image;
    image.ReadBuffer(buffer);
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(image.GetHeight(), 1u);
    EXPECT_EQ(image.GetDepth(), 3u);
    EXPECT_EQ(image.GetFilename(), "Buffer");
    EXPECT_EQ(0, std::memcmp(image.GetData(), buffer + 12, 6));
}

}  // namespace
