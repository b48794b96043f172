// Colour keying, colour lookup, the raw image buffer and its code-text form,
// and the mipmap records an image hands out.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "ImageTestSupport.h"
#include "SGIImage.h"
#include "QorVector.h"
#include "TestTempDir.h"

namespace {

// The expected alphas follow the sum of absolute channel differences from the key, scaled by 255
// over a threshold of tolerance percent of 765 and capped at 255. The last pixel is 155 a channel
// from the key, so its distance is 465, and at tolerance 100 it gets 465 * 255 / 765 = 155. At
// tolerance 10 the threshold is 77, so pixels at 300 and 465 are past it and stay opaque.
TEST(ColourKeying, AlphaGrowsWithDistanceFromTheKey)
{
    // Pixels at distances 0, 3, 30, 300 and 765 from the key (100, 100, 100).
    const std::vector<unsigned char> rgb = {100, 100, 100, 101, 101, 101, 110, 110, 110,
                                            200, 200, 200, 255, 255, 255};
    const std::vector<unsigned char> far = {0, 0, 0};
    // Each case pairs a tolerance with the alpha expected for each of the five pixels in order.
    struct {
        int tolerance;
        std::vector<int> alphas;
    } cases[] = {
        {0, {0, 255, 255, 255, 255}},       // exact matches only
        {-5, {0, 255, 255, 255, 255}},      // clamped to 0
        {100, {0, 1, 10, 100, 155}},        // threshold 765: alpha = distance / 3
        {250, {0, 1, 10, 100, 155}},        // clamped to 100
        {10, {0, 9, 99, 255, 255}},         // threshold 77: 3*255/77 = 9, 30*255/77 = 99
    };
    for (const auto& c : cases) {
        // A fresh image is built for every case because keying turns the image into four channels
        // in place, so a second pass would start from RGBA.
        CQorImage image = MakeImage(5, 1, 3, rgb);
        image.ConvertRGBtoRGBA(100, 100, 100, c.tolerance);
        ASSERT_EQ(image.GetDepth(), 4u);
        const unsigned char* p = image.GetData();
        for (size_t i = 0; i < 5; ++i) {
            // Alpha is the fourth byte of each four-byte pixel.
            EXPECT_EQ(p[i * 4 + 3], c.alphas[i]) << "tolerance " << c.tolerance << " pixel " << i;
            // Only the red byte is compared, and it must equal the source red at stride 3.
            EXPECT_EQ(p[i * 4], rgb[i * 3]) << "colour kept";
        }
    }
    // The farthest colour from a dark key reaches full alpha at tolerance 100.
    CQorImage white = MakeImage(1, 1, 3, {255, 255, 255});
    // White against a black key is the largest possible distance, 765, which equals the threshold
    // at tolerance 100 and so gives 765 * 255 / 765 = 255.
    white.ConvertRGBtoRGBA(0, 0, 0, 100);
    EXPECT_EQ(white.GetData()[3], 255);
}

// An RGBA input keeps its depth, and its old alphas 50 and 60 are overwritten. With tolerance 0
// the exact match gets 0 and the other pixel gets 255.
TEST(ColourKeying, ReplacesAnRGBAAlphaAndResetsTheFormat)
{
    CQorImage image = MakeImage(2, 1, 4, {9, 8, 7, 50, 1, 2, 3, 60});
    image.ConvertRGBtoRGBA(9, 8, 7, 0);
    EXPECT_EQ(ImagePixels(image), (std::vector<unsigned char>{9, 8, 7, 0, 1, 2, 3, 255}));
    EXPECT_EQ(image.GetFormat(), unsigned(GL_RGBA));

    CQorImage rgb = MakeImage(1, 1, 3, {1, 2, 3});
    // The format read before keying is GL_RGB, so the check after keying shows the conversion
    // updates the stored format as well.
    EXPECT_EQ(rgb.GetFormat(), unsigned(GL_RGB)); // cached before keying
    rgb.ConvertRGBtoRGBA(0, 0, 0, 50);
    EXPECT_EQ(rgb.GetFormat(), unsigned(GL_RGBA));
}

TEST(ColourKeying, GreyImagesAreLeftAlone)
{
    // Depths 1 and 2 are refused with one stderr line each, and both depth and bytes stay as they
    // were.
    for (int depth : {1, 2}) {
        std::vector<unsigned char> pixels(size_t(depth) * 3, 42);
        CQorImage image = MakeImage(3, 1, depth, pixels);
        testing::internal::CaptureStderr();
        image.ConvertRGBtoRGBA(42, 42, 42, 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Only for RGB images or RGBA\n");
        EXPECT_EQ(image.GetDepth(), unsigned(depth));
        EXPECT_EQ(ImagePixels(image), pixels);
    }
}

// Each coordinate is clamped to [0, 1], scaled by 3 (size minus one) and rounded, with u picking
// the column and v the row. For example, (0.16, 0.84) gives 0.48 -> column 0 and 2.52 -> row 3,
// hence 30. (1.5, -2) clamps to column 3, row 0, hence 3.
TEST(GetColor, ClampsAndRoundsToTheNearestTexel)
{
    // 4 x 4 RGBA: texel (row, column) = (10 row + column, 100, 200, 255).
    std::vector<unsigned char> pixels;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pixels.insert(pixels.end(), {(unsigned char)(10 * row + column), 100, 200, 255});
    CQorImage image = MakeImage(4, 4, 4, pixels);
    struct {
        float u, v;
        int expected; // first channel
    } cases[] = {{1.5f, -2.0f, 3}, {0.0f, 0.0f, 0}, {1.0f, 1.0f, 33}, {0.5f, 0.5f, 22}, {0.16f, 0.84f, 30}};
    for (const auto& c : cases) {
        // The five-component vector is preset to 9 so the test can see that the fifth component,
        // past the image's four channels, is never written.
        CVec out(9.0f, 9.0f, 9.0f, 9.0f, 9.0f);
        image.GetColor(c.u, c.v, &out);
        // The constant is 1 / 255, so channel bytes map into [0, 1].
        EXPECT_FLOAT_EQ(out[0], c.expected * 0.003921569f) << c.u << "," << c.v;
        EXPECT_FLOAT_EQ(out[3], 1.0f);
        EXPECT_FLOAT_EQ(out[4], 9.0f);
    }
}

TEST(GetColor, ChangesOnlyTheImagesChannels)
{
    CQorImage grey = MakeImage(1, 1, 1, {51});
    CVec out(9.0f, 9.0f, 9.0f);
    // A one-channel image writes only out[0]: 51 / 255 = 0.2. The other components keep their
    // preset 9.
    grey.GetColor(0.3f, 0.3f, &out);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 9.0f);
    EXPECT_FLOAT_EQ(out[2], 9.0f);
}

// The buffer is three little-endian 32-bit words (width, height, depth) and then the pixels. 300
// is 0x012C, hence the bytes 2C 01 0 0, and the length is 12 + 1800 = 1812.
TEST(RawBuffer, LittleEndianHeaderThenPixels)
{
    std::vector<unsigned char> pixels = PatternPixels(300 * 2 * 3);
    CSGIImage codec;
    codec.SetData(300, 2, 3, CopyPixels(pixels));
    unsigned char* buffer = nullptr;
    int length = codec.SaveToBuffer(&buffer);
    ASSERT_EQ(length, 12 + 300 * 2 * 3);
    const std::vector<unsigned char> header = {0x2C, 0x01, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 12), header);
    EXPECT_EQ(std::vector<unsigned char>(buffer + 12, buffer + length), pixels);
    // SaveToBuffer allocates the buffer and the caller frees it with delete[].
    delete[] buffer;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 15 bytes (12 header + 3 pixels) become 16 elements, ending in an extra 0. In the expected text a
// line break follows element 0 and element 10.
TEST(CodeBuffer, WritesTheRawBufferAsCArrayText)
{
    CTestTempDir dir;
    CQorImage image = MakeImage(1, 1, 3, {255, 0, 10});
    testing::internal::CaptureStderr();
    image.SaveImageToCodeBuffer(dir / "one.c");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Buffer size = 15\n");
    EXPECT_EQ(ReadText(dir / "one.c"), "unsigned char pBuffer[ ] = \n{\n\t"
                                         "1, \n\t"
                                         "0, 0, 0, 1, 0, 0, 0, 3, 0, 0, \n\t"
                                         "0, 255, 0, 10, 0\n};\n");
}

TEST(CodeBuffer, TwentyBytesGiveTwentyOneElements)
{
    CTestTempDir dir;
    CQorImage image = MakeImage(2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    testing::internal::CaptureStderr();
    image.SaveImageToCodeBuffer(dir / "two.c");
    // The size line is printed even when the path cannot be opened, which is why stderr holds it
    // twice.
    image.SaveImageToCodeBuffer(dir / "missing/two.c"); // cannot be opened: nothing written
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Buffer size = 20\nBuffer size = 20\n");
    std::string text = ReadText(dir / "two.c");
    size_t open = text.find('{'), close = text.find('}');
    ASSERT_NE(close, std::string::npos);
    std::string body = text.substr(open + 1, close - open - 1);
    // The elements are counted as commas in the braces plus one: 20 bytes plus the trailing 0.
    EXPECT_EQ(std::count(body.begin(), body.end(), ',') + 1, 21);
    EXPECT_NE(text.find("\t0, 1, 2, 3, 4, 5, 6, 7, 8, 0\n};\n"), std::string::npos);
}

// With a maximum texture size of 2048, 300 x 200 becomes 256 x 128. The levels then halve each
// side until 1 x 1, and the height stops at 1 while the width goes on, which gives nine records.
TEST(MipmapRecords, ChainFromThreeHundredByTwoHundred)
{
    CImageGlobalsGuard guard;
    QorMaxTextureSize = 2048;
    CQorImage image = MakeImage(300, 200, 3, PatternPixels(300 * 200 * 3));
    std::vector<SQorMipmap> records = image.GetMipmaps();
    const int sizes[][2] = {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}};
    ASSERT_EQ(records.size(), 9u);
    for (size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(records[k].m_nWidth, sizes[k][0]);
        EXPECT_EQ(records[k].m_nHeight, sizes[k][1]);
        EXPECT_EQ(records[k].m_nDepth, 3);
    }
    // The image itself is resized to level 0.
    EXPECT_EQ(image.GetWidth(), 256u);
    EXPECT_EQ(image.GetHeight(), 128u);
    EXPECT_EQ(0, std::memcmp(records[0].m_pPixels, image.GetData(), 256 * 128 * 3));
    // Each record owns its own array, so deleting all of them below leaves the image's data
    // intact.
    EXPECT_NE(records[0].m_pPixels, image.GetData()) << "record 0 is a copy";
    for (SQorMipmap& record : records)
        delete[] record.m_pPixels;
}

TEST(MipmapRecords, EachLevelIsMadeFromThePreviousOne)
{
    // 4 x 1 luminance with the box filter. Level 2 made from level 0 would
    // read columns 0 and 1 again (20); made from level 1 it averages 20 and 60.
    CQorImage image = MakeImage(4, 1, 1, {0, 40, 80, 200});
    // The box filter is selected explicitly so the averages below are predictable.
    image.SetImageOptFlags(IOF_RESAMPLE_BOX | IOF_SCALE_DOWN);
    std::vector<SQorMipmap> records = image.GetMipmaps();
    ASSERT_EQ(records.size(), 3u);
    // Level 1: column 1 maps to 1.5 -> columns 1 and 2: (40 + 40 + 80 + 80) / 4 = 60.
    EXPECT_EQ(records[1].m_pPixels[0], 20);
    EXPECT_EQ(records[1].m_pPixels[1], 60);
    // Level 2 from level 1: (20 + 20 + 60 + 60) / 4 = 40.
    EXPECT_EQ(records[2].m_pPixels[0], 40);
    for (SQorMipmap& record : records)
        delete[] record.m_pPixels;
}

// A 1 x 1 image has no smaller level, so the only record is a copy of its pixels.
TEST(MipmapRecords, OnePixelGivesOneRecord)
{
    CQorImage image = MakeImage(1, 1, 4, {1, 2, 3, 4});
    std::vector<SQorMipmap> records = image.GetMipmaps();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::vector<unsigned char>(records[0].m_pPixels, records[0].m_pPixels + 4),
              (std::vector<unsigned char>{1, 2, 3, 4}));
    delete[] records[0].m_pPixels;
}

} // namespace
