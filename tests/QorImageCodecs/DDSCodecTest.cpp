// DDS on the CPU: DXT palettes and alpha, the uncompressed layouts, cube
// faces side by side, and refused files.
#include <gtest/gtest.h>

#include <cstring>

#include "DDSFixtures.h"
#include "DDSImage.h"
#include "ImageFileBytes.h"
#include "QorImage.h"
#include "TestTempDir.h"

namespace {

TEST(DXTDecode, ColourPalettes)
{
    uint8_t colors[4][4];
    // 0xF800 sets all five red bits of the 5:6:5 word, so each endpoint is full red.
    const Bytes red = SolidDXT1(0xF800);
    // DXT1 with c0 == c1: colour 2 is their mean, colour 3 transparent black.
    DecodeDXTColorBlock(red.data(), true, colors);
    // Palette entries come out as B, G, R, A, so red sits in byte 2.
    const uint8_t redBGRA[4] = {0, 0, 255, 255}, clear[4] = {0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(colors[0], redBGRA, 4));
    EXPECT_EQ(0, std::memcmp(colors[2], redBGRA, 4));
    EXPECT_EQ(0, std::memcmp(colors[3], clear, 4));
    // The four-colour mode of DXT3 and DXT5: four opaque reds.
    DecodeDXTColorBlock(red.data(), false, colors);
    // With the flag false the same block stays in four-colour mode, and blends of two equal
    // endpoints are red again, with opaque alpha.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(colors[i], redBGRA, 4)) << i;

    // c0 = white > c1 = black: thirds, rounded.
    const Bytes ramp = {0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0};
    // Here c0 (0xFFFF) is greater than c1 (0), so even the DXT1 flag gives four opaque colours:
    // entry 3 is a blend, not transparent black.
    DecodeDXTColorBlock(ramp.data(), true, colors);
    EXPECT_EQ(colors[2][0], 170);  // (2*255 + 0 + 1) / 3
    EXPECT_EQ(colors[3][0], 85);   // (255 + 0 + 1) / 3
    EXPECT_EQ(colors[3][3], 255);

    // Bit replication of five and six bits: 0x0842 is r 1, g 2, b 2.
    const Bytes odd = {0x42, 0x08, 0x42, 0x08, 0, 0, 0, 0};
    // Both endpoints are 0x0842 here; only entry 0 is checked, so the blends play no part.
    DecodeDXTColorBlock(odd.data(), true, colors);
    EXPECT_EQ(colors[0][2], 8);   // 1 << 3 | 1 >> 2
    EXPECT_EQ(colors[0][1], 8);   // 2 << 2 | 2 >> 4
    EXPECT_EQ(colors[0][0], 16);  // 2 << 3 | 2 >> 2
}

TEST(DXTDecode, AlphaTables)
{
    // DXT5: the first eight texels take alpha indices 0..7.
    auto dxt5Alphas = [](uint8_t a0, uint8_t a1) {
        Bytes block = {a0, a1};
        uint64_t bits = 0;
        // Texel i gets the 3-bit index i at bits 3i..3i+2; the 48-bit index field leaves texels 8
        // to 15 at index 0.
        for (uint64_t i = 0; i < 8; ++i)
            bits |= i << (3 * i);
        // The six index bytes go low byte first after a0 and a1, making the 8-byte alpha half that
        // precedes the colour half.
        for (int b = 0; b < 6; ++b)
            block.push_back(uint8_t(bits >> (8 * b)));
        Bytes colour = SolidDXT1(0xFFFF);
        block.insert(block.end(), colour.begin(), colour.end());
        uint8_t texels[16][4];
        DecodeDXTBlock(EDXTFormat::DXT5, block.data(), texels);
        std::vector<int> alphas;
        for (int i = 0; i < 8; ++i)
            alphas.push_back(texels[i][3]);
        return alphas;
    };
    // With a0 > a1 there are six interpolated steps in sevenths, rounded: index 2 is 6*255/7 ≈
    // 218.6, so 219.
    EXPECT_EQ(dxt5Alphas(255, 0), (std::vector<int>{255, 0, 219, 182, 146, 109, 73, 36}));
    // With a0 <= a1 only four steps in fifths are interpolated (255/5 = 51), and indices 6 and 7
    // are fixed at 0 and 255.
    EXPECT_EQ(dxt5Alphas(0, 255), (std::vector<int>{0, 255, 51, 102, 153, 204, 0, 255}));

    // DXT3: four bits a texel, times 17.
    Bytes block = {0x1F, 0, 0, 0, 0, 0, 0, 0xF0};
    Bytes colour = SolidDXT1(0);
    block.insert(block.end(), colour.begin(), colour.end());
    uint8_t texels[16][4];
    // Byte 0x1F gives texel 0 its low nibble 15 (255) and texel 1 its high nibble 1 (17); the last
    // alpha byte 0xF0 gives texel 15 nibble 15.
    DecodeDXTBlock(EDXTFormat::DXT3, block.data(), texels);
    EXPECT_EQ(texels[0][3], 255);
    EXPECT_EQ(texels[1][3], 17);
    EXPECT_EQ(texels[2][3], 0);
    EXPECT_EQ(texels[15][3], 255);
}

TEST(DXTDecode, IndicesRunRowByRowFromTheLowBits)
{
    // Black and white, index byte per row: row 0 texel 0 uses index 1.
    Bytes block = {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0xC0};
    uint8_t texels[16][4];
    DecodeDXTBlock(EDXTFormat::DXT1, block.data(), texels);
    EXPECT_EQ(texels[0][0], 0);     // index 1: black
    EXPECT_EQ(texels[1][0], 255);   // index 0: white
    // The top two bits of the last index byte 0xC0 are index 3, a third of the way from black to
    // white in four-colour mode.
    EXPECT_EQ(texels[15][0], 85);   // index 3 in the last texel
}

// Writes the bytes to a temporary .dds file, reads it with CPU decoding forced on, and turns the
// force off again. Only on success does it copy level 0 as width * height * depth bytes; depth
// serves as the byte count per pixel (3 or 4 in these tests).
SQorDecodedImage ReadWithCodec(const Bytes& file, bool& ok, std::string* status = nullptr)
{
    CTestTempDir dir;
    std::string path = dir.Write("t.dds", AsString(file));
    CDDSImage::SetForceCPUDecoding(true);
    CDDSImage codec;
    ok = codec.Read(path);
    CDDSImage::SetForceCPUDecoding(false);
    // The error text is fetched whether or not the read succeeded.
    if (status)
        *status = codec.GetErrorText();
    SQorDecodedImage out;
    if (ok) {
        out.width = codec.GetWidth();
        out.height = codec.GetHeight();
        out.depth = codec.GetDepth();
        const unsigned char* p = codec.GetData(0);
        out.pixels.assign(p, p + size_t(out.width) * out.height * out.depth);
    }
    return out;
}

// The output is R, G, B (and A) in memory, unlike the B, G, R, A palette entries above. The 24-
// and 32-bit texels {1, 2, 3(, 4)} come out as {3, 2, 1(, 4)}. Flag 0x41 adds the alpha-pixels bit
// to the RGB bit 0x40 and yields depth 4 instead of 3.
TEST(DDSRead, UncompressedLayouts)
{
    struct SCase {
        const char* name;
        uint32_t pfFlags, bits, greenMask, alphaMask;
        Bytes texel;
        uint32_t depth;
        Bytes rgba;  // R G B (A) in memory
    } cases[] = {
        {"R5G6B5 white", 0x40, 16, 0x7E0, 0, {0xFF, 0xFF}, 3, {255, 255, 255}},
        {"R5G6B5 odd fields", 0x40, 16, 0x7E0, 0, {0x42, 0x08}, 3, {15, 8, 16}},
        {"X1R5G5B5", 0x40, 16, 0x3E0, 0, {0x1F, 0x00}, 3, {0, 0, 255}},
        {"A1R5G5B5 opaque", 0x41, 16, 0x3E0, 0x8000, {0x00, 0xFC}, 4, {255, 0, 0, 255}},
        {"A1R5G5B5 clear", 0x41, 16, 0x3E0, 0x8000, {0xE0, 0x03}, 4, {0, 255, 0, 0}},
        {"A4R4G4B4", 0x41, 16, 0xF0, 0xF000, {0x21, 0xF0}, 4, {0, 32, 31, 255}},
        {"R8G8B8", 0x40, 24, 0xFF00, 0, {1, 2, 3}, 3, {3, 2, 1}},
        {"A8R8G8B8", 0x41, 32, 0xFF00, 0xFF000000u, {1, 2, 3, 4}, 4, {3, 2, 1, 4}},
    };
    for (const SCase& c : cases) {
        SDDSHeader h;
        h.width = h.height = 1;
        // No four-character code, so the pixel-format flags, bit count and masks decide the
        // layout; only the green and alpha masks differ between cases.
        h.fourCC = nullptr;
        h.pfFlags = c.pfFlags;
        h.bitCount = c.bits;
        h.greenMask = c.greenMask;
        h.alphaMask = c.alphaMask;
        bool ok = false;
        SQorDecodedImage image = ReadWithCodec(MakeDDS(h, c.texel), ok);
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(image.depth, c.depth) << c.name;
        EXPECT_EQ(image.pixels, c.rgba) << c.name;
    }
}

TEST(DDSRead, DXT1OnTheCPUHasAlphaAndKeepsTheStoredRowOrder)
{
    // 4 x 8: first stored block red, second using index 3 of c0 <= c1 (clear).
    SDDSHeader h;
    h.width = 4;
    h.height = 8;
    Bytes data = SolidDXT1(0xF800);
    // The second block has c0 = 0 <= c1 = 0x001F and every index byte 0xFF, so all 16 texels take
    // index 3, transparent black.
    data.insert(data.end(), {0x00, 0x00, 0x1F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    bool ok = false;
    SQorDecodedImage image = ReadWithCodec(MakeDDS(h, data), ok);
    ASSERT_TRUE(ok);
    // DXT1 decoded on the CPU always carries an alpha byte.
    EXPECT_EQ(image.depth, 4u);
    const uint8_t clear[4] = {0, 0, 0, 0}, red[4] = {255, 0, 0, 255};
    // The first stored row is row 0, as on the compressed upload.
    EXPECT_EQ(0, std::memcmp(&image.pixels[0], red, 4));
    // Rows are 4 texels * 4 bytes = 16 bytes wide, so offset 7 * 16 is row 7, the last row of the
    // second stored block.
    EXPECT_EQ(0, std::memcmp(&image.pixels[7 * 16], clear, 4));
}

TEST(DDSRead, CubeFacesSideBySideAndPartialBlocks)
{
    SDDSHeader h;
    h.width = h.height = 64;
    // 0xFE00 is the cube-map bit 0x200 plus the six face bits 0x400 to 0x8000.
    h.caps2 = 0xFE00;
    h.mipCount = 1;
    const uint16_t faces[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0xFFE0, 0x0000};
    Bytes data;
    for (uint16_t f : faces) {
        // 64 / 4 = 16 blocks a side, so 256 blocks make one face.
        Bytes level = Repeat(SolidDXT1(f), 16 * 16);
        data.insert(data.end(), level.begin(), level.end());
    }
    bool ok = false;
    SQorDecodedImage image = ReadWithCodec(MakeDDS(h, data), ok);
    ASSERT_TRUE(ok);
    // The six faces sit left to right in one row: 6 * 64 = 384 wide.
    EXPECT_EQ(image.width, 384u);
    EXPECT_EQ(image.height, 64u);
    for (int f = 0; f < 6; ++f) {
        // Texel 10 of row 0 in face f, at four bytes a texel.
        const uint8_t* p = &image.pixels[size_t(f * 64 + 10) * 4];
        // Red is expected full when any of the top five bits are set, blue when any of the low
        // five are; yellow 0xFFE0 thus gives red 255, blue 0.
        uint8_t r = (faces[f] >> 11) ? 255 : 0, b = (faces[f] & 0x1F) ? 255 : 0;
        EXPECT_EQ(p[0], r) << "face " << f;
        EXPECT_EQ(p[2], b) << "face " << f;
    }

    // 5 x 3 needs 2 x 1 blocks; texels past the edges are dropped.
    SDDSHeader small;
    small.width = 5;
    small.height = 3;
    Bytes two = SolidDXT1(0xF800);
    Bytes blue = SolidDXT1(0x001F);
    two.insert(two.end(), blue.begin(), blue.end());
    SQorDecodedImage partial = ReadWithCodec(MakeDDS(small, two), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(partial.width, 5u);
    // Byte offset 4 * 4 is texel (4, 0); its byte 2, blue, is 255 from the blue block.
    EXPECT_EQ(partial.pixels[4 * 4 + 2], 255);  // column 4 comes from the second block
}

TEST(DDSRead, RefusedFiles)
{
    SDDSHeader h;
    Bytes good = MakeDDS(h, SolidDXT1(0xF800));
    bool ok = false;
    ReadWithCodec(good, ok);
    ASSERT_TRUE(ok);
    // Every strict prefix of a valid file, the empty one included, must be refused by the stream
    // reader.
    for (size_t n = 0; n < good.size(); ++n) {
        SDDSStreamImage image;
        EXPECT_FALSE(ReadDDSStream(good.data(), n, image)) << "cut at " << n;
    }
    struct SCase {
        const char* name;
        SDDSHeader header;
        Bytes data;
    } cases[] = {
        {"unknown four-character code", [] { SDDSHeader x; x.fourCC = "ATI2"; return x; }(), SolidDXT1(0)},
        {"unknown layout", [] { SDDSHeader x; x.fourCC = nullptr; x.pfFlags = 0x40; x.bitCount = 8; return x; }(), Bytes(16)},
        {"huge sides", [] { SDDSHeader x; x.width = x.height = 40000; return x; }(), SolidDXT1(0)},
        {"zero width", [] { SDDSHeader x; x.width = 0; return x; }(), SolidDXT1(0)},
        {"volume of no slices", [] { SDDSHeader x; x.flags = 0x800000; return x; }(), SolidDXT1(0)},
        {"volume of many slices", [] { SDDSHeader x; x.flags = 0x800000; x.volumeDepth = 0x7FFFFFFF; return x; }(), SolidDXT1(0)},
        {"second cube face missing", [] { SDDSHeader x; x.caps2 = 0xFE00; return x; }(), SolidDXT1(0)},
    };
    for (const SCase& c : cases) {
        std::string status;
        ReadWithCodec(MakeDDS(c.header, c.data), ok, &status);
        EXPECT_FALSE(ok) << c.name;
        // The rfind at position 0 checks that the status starts with the read-error prefix.
        EXPECT_EQ(status.rfind("Could not read dds file [", 0), 0u) << c.name << ": " << status;
    }
    Bytes bad = good;
    // A bad first magic byte must also fail; only the result is checked, not the message.
    bad[0] = 'X';
    std::string status;
    ReadWithCodec(bad, ok, &status);
    EXPECT_FALSE(ok);

    CDDSImage::SetForceCPUDecoding(true);
    CDDSImage codec;
    EXPECT_FALSE(codec.Read("/nonexistent-folder/none.dds"));
    // A file that cannot be opened gets the open-error text, not the read-error prefix.
    EXPECT_EQ(codec.GetErrorText(), "Could not open file [/nonexistent-folder/none.dds]");
    CDDSImage::SetForceCPUDecoding(false);
}

TEST(DDSCodec, WithoutAContextPixelsAreMadeOnTheCPUAndSavingWritesNothing)
{
    CTestTempDir dir;
    SDDSHeader h;
    std::string path = dir.Write("t.dds", AsString(MakeDDS(h, SolidDXT1(0x07E0))));
    CQorImage image(path);
    // A DXT1 file read through CQorImage yields four bytes a pixel, and 0x07E0 gives full green in
    // byte 1.
    EXPECT_EQ(image.GetDepth(), 4u);
    EXPECT_EQ(image.GetData()[1], 255);
    image.SaveFile(dir / "copy.dds");
    // Saving leaves copy.dds with no bytes.
    EXPECT_TRUE(ReadAll(dir / "copy.dds").empty());

    CDDSImage grey;
    // A one-channel 1 x 1 image, which Save must refuse with the channel-count message.
    grey.SetData(1, 1, 1, new unsigned char[1]{0});
    EXPECT_FALSE(grey.Save(dir / "grey.dds"));
    EXPECT_EQ(grey.GetErrorText(), "Saving DDS files is only supported for 3 and 4 channel images.");
}

}  // namespace
