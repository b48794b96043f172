// GIF, JPEG, PNG and TIFF: layouts, row order, conversions, status texts and
// malformed files, with fixtures made by the format libraries.
#include <gtest/gtest.h>

#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CommaLocale.h"
#include "GIFImage.h"
#include "JPEGImage.h"
#include "LibraryFixtures.h"
#include "PNGImage.h"
#include "QorImage.h"
#include "TIFFImage.h"
#include "TestTempDir.h"

namespace {

// ---- GIF ----

SGifDesc TenBySeven()
{
    // Screen and picture are both 10 x 7, and the palette has four entries. Each index is (x + 2y)
    // mod 4, so each row is shifted by two entries from the last, which exposes rows placed in the
    // wrong order, as interlacing could cause.
    SGifDesc s;
    s.screenWidth = s.width = 10;
    s.screenHeight = s.height = 7;
    s.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            s.indices.push_back(uint8_t((x + 2 * y) % 4));
    return s;
}

void ExpectGifPicture(const SQorDecodedImage& image, const SGifDesc& s)
{
    // The decoded rows are 12 pixels wide for this 10-pixel picture, and the two extra columns
    // must be black, the zeroed want value below.
    ASSERT_EQ(image.width, 12u);
    ASSERT_EQ(image.height, 7u);
    ASSERT_EQ(image.depth, 3u);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x) {
            // Rows are stored bottom first, so file row y sits at buffer row 6 - y, and the file's
            // row 0 is the last buffer row.
            const uint8_t* p = &image.pixels[(size_t(6 - y) * 12 + x) * 3];  // top row last
            uint8_t want[3] = {0, 0, 0};
            if (x < 10)
                std::memcpy(want, &s.palette[s.indices[size_t(y) * 10 + x] * 3], 3);
            EXPECT_EQ(0, std::memcmp(p, want, 3)) << x << "," << y;
        }
}

TEST(GIFDecode, PlainAndInterlacedPictures)
{
    SGifDesc s = TenBySeven();
    // The interlaced file stores its rows in passes, yet it must decode to exactly the same buffer
    // as the plain one.
    for (bool interlace : {false, true}) {
        s.interlace = interlace;
        Bytes file = MakeGIF(s);
        SQorDecodedImage image;
        ASSERT_TRUE(DecodeGIF(file.data(), file.size(), image)) << interlace;
        ExpectGifPicture(image, s);
    }
}

TEST(GIFDecode, PictureOnALargerScreenOverBackground)
{
    SGifDesc s;
    s.screenWidth = 4;
    s.screenHeight = 3;
    s.left = 1;
    s.top = 1;
    s.width = s.height = 1;
    // Background index 2 is blue (0, 0, 255) in this palette; the picture's only pixel uses index
    // 1, red.
    s.background = 2;
    s.palette = {0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0};
    s.indices = {1};
    Bytes file = MakeGIF(s);
    SQorDecodedImage image;
    ASSERT_TRUE(DecodeGIF(file.data(), file.size(), image));
    ASSERT_EQ(image.width, 4u);
    // With 3 rows, buffer row 1 is the middle row whether rows are counted from the top or the
    // bottom, and column 1 is where left = 1 places the picture.
    EXPECT_EQ(image.pixels[(1 * 4 + 1) * 3], 255);      // the picture, middle row
    // Pixel (0, 0) lies outside the 1 x 1 picture, so it shows the background colour.
    EXPECT_EQ(image.pixels[(0 * 4 + 0) * 3 + 2], 255);  // background blue
}

TEST(GIFDecode, MalformedFiles)
{
    Bytes good = MakeGIF(TenBySeven());
    SQorDecodedImage full;
    ASSERT_TRUE(DecodeGIF(good.data(), good.size(), full));
    // Every prefix of the file either fails or yields the full picture, so a cut file never gives
    // a partly filled buffer.
    for (size_t n = 0; n < good.size(); ++n) {
        SQorDecodedImage image;
        if (DecodeGIF(good.data(), n, image)) {
            EXPECT_EQ(image.pixels, full.pixels) << "cut at " << n;
        }
    }
    Bytes magic = good;
    magic[0] = 'J';
    Bytes huge = good;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // 65535 x 65535 screen
    for (const Bytes* f : {&magic, &huge}) {
        SQorDecodedImage image;
        // A wrong first signature byte and a 65535 x 65535 screen are both refused.
        EXPECT_FALSE(DecodeGIF(f->data(), f->size(), image));
    }

    CTestTempDir dir;
    std::string path = dir.Write("bad.gif", AsString(magic));
    CGIFImage codec;
    // Through the file interface the bad signature fails while the status stays "No error", no
    // level-0 data is kept, and GIF saving is refused.
    EXPECT_FALSE(codec.Read(path));
    EXPECT_EQ(codec.GetErrorText(), "No error");
    EXPECT_EQ(codec.GetData(0), nullptr);
    EXPECT_FALSE(codec.Save(dir / "x.gif"));
}

// ---- JPEG ----

// 16 x 16: top half red, bottom half blue (rows top first).
Bytes RedOverBlue()
{
    Bytes rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool top = y < 8;
            rgb.insert(rgb.end(), {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255)});
        }
    return rgb;
}

TEST(JPEGCodec, OrientationGreyAndRoundTrip)
{
    CTestTempDir dir;
    std::string colour = dir.Write("c.jpg", AsString(MakeJPEG(16, 16, 3, RedOverBlue(), 95)));
    CQorImage image(colour);
    ASSERT_EQ(image.GetDepth(), 3u);
    const unsigned char* p = image.GetData();
    // Blue at the first pixel of the buffer, red at the first pixel of the
    // last row; 8 levels allow for the lossy colour conversion.
    EXPECT_NEAR(p[2], 255, 8);
    EXPECT_NEAR(p[0], 0, 8);
    // 15 * 16 * 3 is the start of buffer row 15, the last one, which holds the file's top row,
    // red.
    EXPECT_NEAR(p[15 * 16 * 3], 255, 8);
    EXPECT_NEAR(p[15 * 16 * 3 + 2], 0, 8);

    // Saving and reading back must keep the orientation: blue still first, red still in the last
    // row.
    image.SaveFile(dir / "again.jpg");
    CQorImage back(dir / "again.jpg");
    EXPECT_NEAR(back.GetData()[2], 255, 8);
    EXPECT_NEAR(back.GetData()[15 * 16 * 3], 255, 8);

    Bytes grey(8 * 8);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i * 4);
    CQorImage g(dir.Write("g.jpg", AsString(MakeJPEG(8, 8, 1, grey, 100))));
    // A one-channel JPEG comes back as three equal channels, so GetDepth is 3.
    ASSERT_EQ(g.GetDepth(), 3u);
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(g.GetData()[i * 3], g.GetData()[i * 3 + 1]);
        EXPECT_EQ(g.GetData()[i * 3], g.GetData()[i * 3 + 2]);
    }
}

TEST(JPEGCodec, FailuresAndStatusTexts)
{
    CTestTempDir dir;
    CJPEGImage codec;
    EXPECT_FALSE(codec.Read(dir / "none.jpg"));
    // A missing file gives a status that names the full path in brackets.
    EXPECT_EQ(codec.GetErrorText(), "Could not read file [" + dir / "none.jpg" + "]");

    Bytes good = MakeJPEG(16, 16, 3, RedOverBlue(), 90);
    std::string notJpeg = dir.Write("text.jpg", "this is not a picture");
    EXPECT_FALSE(codec.Read(notJpeg));
    // Data that ends early is an unreadable file, wherever it is cut.
    for (size_t n = 0; n + 2 < good.size(); n += 7) {
        std::string path = dir.Write("cut.jpg", std::string(good.begin(), good.begin() + long(n)));
        EXPECT_FALSE(codec.Read(path)) << "cut at " << n;
        EXPECT_EQ(codec.GetData(0), nullptr);
    }

    // A frame header claiming 65000 x 65000 is refused before any buffer is made.
    Bytes huge = good;
    // This finds the first baseline frame marker FF C0. After it come two length bytes and one
    // precision byte, so i + 5..6 is the height and i + 7..8 the width, both set to 0xFDE8, which
    // is 65000.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 0xFD;
            huge[i + 6] = huge[i + 8] = 0xE8;
            break;
        }
    EXPECT_FALSE(codec.Read(dir.Write("huge.jpg", AsString(huge))));

    CJPEGImage writer;
    writer.SetData(1, 1, 3, new unsigned char[3]{1, 2, 3});
    // A folder that does not exist makes Save fail, with a status that names the path.
    EXPECT_FALSE(writer.Save("/nonexistent-folder/x.jpg"));
    EXPECT_EQ(writer.GetErrorText(), "Could not write file [/nonexistent-folder/x.jpg]");

    // Grey and RGBA images are written as RGB.
    for (int depth : {1, 2, 4}) {
        CJPEGImage other;
        unsigned char* pixels = new unsigned char[4 * 4 * depth];
        std::memset(pixels, 200, size_t(16 * depth));
        other.SetData(4, 4, depth, pixels);
        std::string path = dir / ("d" + std::to_string(depth) + ".jpg");
        ASSERT_TRUE(other.Save(path)) << depth;
        CQorImage back(path);
        EXPECT_NEAR(back.GetData()[0], 200, 3) << depth;
    }
}

// ---- PNG ----

struct SPngCase {
    const char* name;
    SPngDesc desc;
    // The channel count that DecodePNG must report after expansion.
    uint32_t depth;
    Bytes memory;  // rows bottom first
};

TEST(PNGDecode, ColourTypesAndDepths)
{
    // Each case gives the expected buffer. The 2 x 2 RGBA rows are swapped because memory is
    // bottom first, palette indices 1, 0 become 40 50 60 and 10 20 30, 16-bit samples keep only
    // their high bytes (0x12 of 0x1234), and 1-bit grey 0xA0, bits 10100000, scales to 255, 0,
    // 255, 0, 0, 0, 0, 0.
    SPngCase cases[] = {
        {"RGBA 2 x 2", {2, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}, 0},
         4, {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 9}, {}, {}, 0}, 1, {7, 9}},
        {"grey and alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 9}, {}, {}, 0}, 2, {7, 9}},
        {"RGB", {1, 1, PNG_COLOR_TYPE_RGB, 8, {7, 8, 9}, {}, {}, 0}, 3, {7, 8, 9}},
        {"palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {10, 20, 30, 40, 50, 60}, {}, 0}, 3,
         {40, 50, 60, 10, 20, 30}},
        {"palette with transparency", {1, 1, PNG_COLOR_TYPE_PALETTE, 8, {0}, {10, 20, 30}, {77}, 0}, 4,
         {10, 20, 30, 77}},
        {"16-bit RGB", {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, {}, {}, 0}, 3,
         {0x12, 0x56, 0x9A}},
        {"1-bit grey", {8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}, 0}, 1, {255, 0, 255, 0, 0, 0, 0, 0}},
    };
    // This clears the exponent kept from an earlier decode and removes VIEWING_GAMMA. These
    // descriptions end in 0, meaning no gAMA chunk, so samples pass through unchanged.
    QorResetPNGDisplayExponent();
    unsetenv("VIEWING_GAMMA");
    for (const SPngCase& c : cases) {
        Bytes file = MakePNG(c.desc);
        SQorDecodedImage image;
        ASSERT_TRUE(DecodePNG(file.data(), file.size(), image)) << c.name;
        EXPECT_EQ(image.width, uint32_t(c.desc.width)) << c.name;
        EXPECT_EQ(image.depth, c.depth) << c.name;
        EXPECT_EQ(image.pixels, c.memory) << c.name;
    }
}

// A transparent colour (tRNS) of a grey or RGB image adds no channel: the
// depth stays that of the colour type, at every bit depth. (A palette's
// transparency becomes alpha: the palette cases above.)
TEST(PNGDecode, TransparentColourKeepsTheChannelsOfGreyAndRGB)
{
    // Low bit depths are scaled to 0..255. 2-bit 0x1B holds 0, 1, 2, 3, and times 85 gives 0, 85,
    // 170, 255; 4-bit 0x3F holds 3 and 15, and times 17 gives 51 and 255. Transparent values are
    // given at the file's bit depth, e.g. 0x1234 for 16-bit.
    struct SCase {
        const char* name;
        SPngDesc desc;
        std::vector<uint16_t> transparent;
        uint32_t depth;
        Bytes memory;  // rows bottom first
    } cases[] = {
        {"grey, black transparent", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 9}, {}, {}, 0}, {0}, 1, {0, 9}},
        {"RGB, black transparent", {2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 7, 8, 9}, {}, {}, 0}, {0, 0, 0}, 3,
         {0, 0, 0, 7, 8, 9}},
        {"16-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0, 0}, {}, {}, 0}, {0}, 1, {0x12, 0}},
        {"16-bit RGB", {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, {}, {}, 0},
         {0x1234, 0x5678, 0x9ABC}, 3, {0x12, 0x56, 0x9A}},
        {"1-bit grey", {8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}, 0}, {0}, 1, {255, 0, 255, 0, 0, 0, 0, 0}},
        {"2-bit grey", {4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}, {}, {}, 0}, {3}, 1, {0, 85, 170, 255}},
        {"4-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x3F}, {}, {}, 0}, {15}, 1, {51, 255}},
    };
    QorResetPNGDisplayExponent();
    unsetenv("VIEWING_GAMMA");
    for (const SCase& c : cases) {
        // MakePNG's second argument writes the tRNS colour; the buffer must match what the same
        // samples give without it.
        Bytes file = MakePNG(c.desc, c.transparent);
        SQorDecodedImage image;
        ASSERT_TRUE(DecodePNG(file.data(), file.size(), image)) << c.name;
        EXPECT_EQ(image.depth, c.depth) << c.name;
        EXPECT_EQ(image.pixels, c.memory) << c.name;
    }
}

TEST(PNGDecode, ViewingGamma)
{
    // Gamma 1.0 marks the file as linear, so the display exponent is applied to its samples.
    SPngDesc linear = {1, 1, PNG_COLOR_TYPE_GRAY, 8, {64}, {}, {}, 1.0};
    struct SCase {
        const char* value;  // null: unset
        double exponent;
    } cases[] = {{nullptr, 2.2}, {"1.1", 2.0}, {"2.2", 1.0}, {"0", 2.2}, {"abc", 2.2}, {"-3", 2.2}};
    for (const SCase& c : cases) {
        // Reset each time so the next decode reads the variable anew instead of keeping the last
        // exponent.
        QorResetPNGDisplayExponent();
        if (c.value)
            setenv("VIEWING_GAMMA", c.value, 1);
        else
            unsetenv("VIEWING_GAMMA");
        Bytes file = MakePNG(linear);
        SQorDecodedImage image;
        ASSERT_TRUE(DecodePNG(file.data(), file.size(), image));
        EXPECT_NEAR(QorGetPNGDisplayExponent(), c.exponent, 1e-9) << (c.value ? c.value : "unset");
        // A linear file shown with the exponent: 255 * (64/255)^(1/exponent), one level for rounding.
        double want = 255.0 * std::pow(64.0 / 255.0, 1.0 / c.exponent);
        EXPECT_NEAR(image.pixels[0], want, 1.0) << (c.value ? c.value : "unset");
    }
    // Restores the defaults so later tests start without the variable or a kept exponent.
    unsetenv("VIEWING_GAMMA");
    QorResetPNGDisplayExponent();

    // Without a gAMA chunk the correction is the identity.
    SPngDesc plain = {3, 1, PNG_COLOR_TYPE_GRAY, 8, {1, 64, 200}, {}, {}, 0};
    Bytes file = MakePNG(plain);
    SQorDecodedImage image;
    ASSERT_TRUE(DecodePNG(file.data(), file.size(), image));
    EXPECT_EQ(image.pixels, (Bytes{1, 64, 200}));
}

// The variable is read as "%lf" reads it in the "C" locale: a host's decimal
// comma neither breaks "1.1" nor makes "1,1" more than 1.
TEST(PNGDecode, ViewingGammaKeepsTheDecimalPointInACommaLocale)
{
    SPngDesc linear = {1, 1, PNG_COLOR_TYPE_GRAY, 8, {64}, {}, {}, 1.0};
    CCommaLocale comma;
    // Skips the test when no locale with a decimal comma can be set.
    QOR_REQUIRE_COMMA_LOCALE(comma);
    struct SCase {
        const char* value;
        double exponent;
    } cases[] = {{"1.1", 2.0}, {" 0.5e1", 0.44}, {"1,1", 2.2}};
    for (const SCase& c : cases) {
        QorResetPNGDisplayExponent();
        setenv("VIEWING_GAMMA", c.value, 1);
        Bytes file = MakePNG(linear);
        SQorDecodedImage image;
        ASSERT_TRUE(DecodePNG(file.data(), file.size(), image));
        EXPECT_NEAR(QorGetPNGDisplayExponent(), c.exponent, 1e-9) << c.value;
    }
    unsetenv("VIEWING_GAMMA");
    QorResetPNGDisplayExponent();
}

TEST(PNGCodec, PxkPrefixByName)
{
    CTestTempDir dir;
    // A directory named dir.pxk shows that only the file's own name counts: the file inside it
    // holds plain PNG.
    dir.MakeDir("dir.pxk");
    Bytes png = MakePNG({1, 1, PNG_COLOR_TYPE_GRAY, 8, {42}, {}, {}, 0});
    // Twelve arbitrary bytes come before the PNG signature; the codec skips them only for a pxk
    // ending, in either case.
    std::string prefixed = std::string(12, 'x') + AsString(png);
    struct SCase {
        const char* name;
        bool prefixed;
    } cases[] = {{"tree.PXK", true}, {"tree.pxk", true}, {"tree.png", false}, {"dir.pxk/tree", false}};
    for (const SCase& c : cases) {
        std::string path = dir.Write(c.name, c.prefixed ? prefixed : AsString(png));
        CPNGImage codec;
        ASSERT_TRUE(codec.Read(path)) << c.name;
        EXPECT_EQ(codec.GetData(0)[0], 42) << c.name;
        // The other form fails.
        dir.Write(c.name, c.prefixed ? AsString(png) : prefixed);
        EXPECT_FALSE(codec.Read(path)) << c.name;
    }
}

TEST(PNGCodec, FailuresBuffersAndSaving)
{
    CTestTempDir dir;
    Bytes png = MakePNG({2, 2, PNG_COLOR_TYPE_RGB, 8, Bytes(12, 5), {}, {}, 0});
    CPNGImage codec;
    // Data with a JPEG start fails while the status stays "No error"; a missing file fails too.
    EXPECT_FALSE(codec.Read(dir.Write("j.png", "\xFF\xD8\xFF\xE0 not a png")));
    EXPECT_EQ(codec.GetErrorText(), "No error");
    EXPECT_FALSE(codec.Read(dir / "missing.png"));
    // Unlike the GIF reader, every cut of the PNG fails, down to zero bytes.
    for (size_t n = 0; n < png.size(); ++n) {
        SQorDecodedImage image;
        EXPECT_FALSE(DecodePNG(png.data(), n, image)) << "cut at " << n;
    }
    // Sides of 100000 with a correct header checksum are refused.
    Bytes huge = png;
    // IHDR's width and height sit at offsets 16 and 20, after 8 signature bytes, 4 length bytes
    // and 4 type bytes. 100000 is 0x000186A0, so bytes 1..3 of each field are written and byte 0
    // stays zero.
    huge[16 + 1] = huge[20 + 1] = 0x01;
    huge[16 + 2] = huge[20 + 2] = 0x86;
    huge[16 + 3] = huge[20 + 3] = 0xA0;
    // The CRC covers the chunk type and 13 data bytes, offsets 12 to 28, and is stored big-endian
    // at 29..32, so the checksum passes and only the size limit can refuse the file.
    uint32_t crc = uint32_t(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = uint8_t(crc >> (24 - 8 * i));
    SQorDecodedImage large;
    EXPECT_FALSE(DecodePNG(huge.data(), huge.size(), large));

    // This codec does not write PNG, and its status ends in a newline.
    EXPECT_FALSE(codec.Save(dir / "x.png"));
    EXPECT_EQ(codec.GetErrorText(), "Writing PNG files is not supported\n");

    CQorImage image;
    // ReadPNGBuffer names the image "Buffer".
    image.ReadPNGBuffer(png.data(), png.size());
    EXPECT_EQ(image.GetFilename(), "Buffer");
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(image.GetDepth(), 3u);
    // Only 20 bytes fail to decode and leave no picture, so GetWidth throws.
    image.ReadPNGBuffer(png.data(), 20);
    EXPECT_THROW(image.GetWidth(), QorSystemError);
}

// ---- TIFF ----

TEST(TIFFCodec, ReadsAsRGBABottomRowFirst)
{
    CTestTempDir dir;
    // 2 x 2, rows top first: (1,2,3) (4,5,6) / (7,8,9) (10,11,12).
    Bytes rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string path = dir / "rgb.tif";
    // Written top row first with ORIENTATION_TOPLEFT, the file is read back as RGBA with the
    // bottom row first and alpha 255.
    ASSERT_TRUE(WriteTIFF(path, 2, 2, 3, rgb, ORIENTATION_TOPLEFT));
    CQorImage image(path);
    ASSERT_EQ(image.GetDepth(), 4u);
    Bytes want = {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255};
    EXPECT_EQ(Bytes(image.GetData(), image.GetData() + 16), want);

    // One extra sample is taken as associated alpha: colours are not scaled by it.
    Bytes rgba = {200, 100, 50, 128};
    ASSERT_TRUE(WriteTIFF(dir / "a.tif", 1, 1, 4, rgba, ORIENTATION_TOPLEFT));
    CQorImage alpha(dir / "a.tif");
    EXPECT_EQ(Bytes(alpha.GetData(), alpha.GetData() + 4), rgba);
}

TEST(TIFFCodec, RoundTripAndStatusTexts)
{
    CTestTempDir dir;
    unsigned char* pixels = new unsigned char[18];
    for (int i = 0; i < 18; ++i)
        pixels[i] = uint8_t(i * 11);
    // A 3 x 2 RGB image, saved and read again, comes back as RGBA with the same colours and alpha
    // 255.
    CQorImage image(3, 2, 3, pixels);
    image.SaveFile(dir / "out.tif");
    CQorImage back(dir / "out.tif");
    ASSERT_EQ(back.GetDepth(), 4u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0, std::memcmp(back.GetData() + i * 4, pixels + i * 3, 3)) << i;
        EXPECT_EQ(back.GetData()[i * 4 + 3], 255);
    }

    CTIFFImage rgba;
    rgba.SetData(1, 1, 4, new unsigned char[4]{1, 2, 3, 4});
    // Four channels are refused with a status text, and no file bytes are left.
    EXPECT_FALSE(rgba.Save(dir / "four.tif"));
    EXPECT_EQ(rgba.GetErrorText(), "Only RGB saving of TIFF files supported.");
    EXPECT_TRUE(ReadAll(dir / "four.tif").empty());

    CTIFFImage reader;
    EXPECT_FALSE(reader.Read(dir / "none.tif"));
    EXPECT_EQ(reader.GetErrorText(), "Could not open file [" + dir / "none.tif" + "]");

    // A file claiming 60000 x 60000 pixels with one row stored.
    TIFF* tif = TIFFOpen((dir / "huge.tif").c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 60000);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 60000);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<uint8_t> row(60000, 9);
    TIFFWriteScanline(tif, row.data(), 0, 0);
    TIFFClose(tif);
    EXPECT_FALSE(reader.Read(dir / "huge.tif"));
    EXPECT_EQ(reader.GetErrorText(), "_TIFFmalloc failed");

    // A cut file fails, unless only text tags after the pixels were lost.
    Bytes file = ReadAll(dir / "out.tif");
    SQorDecodedImage full;
    ASSERT_EQ(DecodeTIFF(file.data(), file.size(), full), ETIFFResult::Ok);
    // Cuts every 3 bytes; any cut that still decodes Ok must give the same pixels as the whole
    // file.
    for (size_t n = 0; n < file.size(); n += 3) {
        SQorDecodedImage decoded;
        if (DecodeTIFF(file.data(), n, decoded) == ETIFFResult::Ok) {
            EXPECT_EQ(decoded.pixels, full.pixels) << "cut at " << n;
        }
    }
}

}  // namespace
