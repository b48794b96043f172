// Netpbm: header lines, comments, grey and colour samples, the writer, and
// malformed files.
#include <gtest/gtest.h>

#include <cstring>

#include "CodecTestUtil.h"
#include "PPMImage.h"
#include "QorImage.h"
#include "TestTempDir.h"

namespace {

// Copies a string's bytes, embedded NULs included, into a Bytes buffer.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Only binary P5 and P6 with a maximum of 255 decode. Header fields may be split by any
// whitespace, and a comment runs from # to the end of its line, even between fields. A single
// whitespace byte after 255 ends the header. Greymap rows come back bottom first: "abcd" at width
// 2 gives "cd" then "ab".
TEST(PPMDecode, HeaderForms)
{
    struct SCase {
        const char* name;
        std::string file;
        EPPMResult want;
        uint32_t width, height, depth;
        Bytes pixels;
    } cases[] = {
        {"pixmap with a comment", std::string("P6\n# made by hand\n2 1\n255\n") + "\x01\x02\x03\x04\x05\x06",
         EPPMResult::Ok, 2, 1, 3, {1, 2, 3, 4, 5, 6}},
        {"greymap rows reversed", std::string("P5\n2 2\n255\nabcd"), EPPMResult::Ok, 2, 2, 1, B("cdab")},
        {"text pixmap", "P3\n1 1\n255\n1 2 3\n", EPPMResult::NotSupported, 0, 0, 0, {}},
        {"not netpbm", "GIF89a", EPPMResult::NotSupported, 0, 0, 0, {}},
        {"sixteen-bit samples", "P6\n1 1\n65535\n123456", EPPMResult::NotSupported, 0, 0, 0, {}},
        {"one header line", "P6 1 1 255\n\x01\x02\x03", EPPMResult::Ok, 1, 1, 3, {1, 2, 3}},
        {"the writer's form", "P6\n1\n1\n255\n\x01\x02\x03", EPPMResult::Ok, 1, 1, 3, {1, 2, 3}},
        {"comment inside the header", "P5 #x\n1 # y\n1\n255 z", EPPMResult::Ok, 1, 1, 1, {'z'}},
        {"short samples", "P6\n2 2\n255\n\x01\x02\x03", EPPMResult::Malformed, 0, 0, 0, {}},
        {"negative size", "P6\n-2 2\n255\n", EPPMResult::Malformed, 0, 0, 0, {}},
        {"huge size", "P6\n2000000000 2000000000\n255\n", EPPMResult::Malformed, 0, 0, 0, {}},
        {"no size", "P6\n", EPPMResult::Malformed, 0, 0, 0, {}},
        {"size not a number", "P6\n1x 1\n255\n\x01\x02\x03", EPPMResult::Malformed, 0, 0, 0, {}},
    };
    // On any result other than Ok, the test expects width, height and depth to stay 0 and pixels
    // to stay empty.
    for (const SCase& c : cases) {
        Bytes file = B(c.file);
        SQorDecodedImage image;
        ASSERT_EQ(DecodePPM(file.data(), file.size(), image), c.want) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        EXPECT_EQ(image.depth, c.depth) << c.name;
        EXPECT_EQ(image.pixels, c.pixels) << c.name;
    }
}

// Every prefix fails, including those that cut only the last sample.
TEST(PPMDecode, EveryTruncationFails)
{
    Bytes file = B(std::string("P6\n2 1\n255\n") + "\x01\x02\x03\x04\x05\x06");
    for (size_t n = 0; n < file.size(); ++n) {
        SQorDecodedImage image;
        EXPECT_NE(DecodePPM(file.data(), n, image), EPPMResult::Ok) << n;
    }
}

TEST(PPMCodec, WriterAndStatusTexts)
{
    CTestTempDir dir;
    unsigned char* pixels = new unsigned char[6]{1, 2, 3, 4, 5, 6};
    CQorImage image(2, 1, 3, pixels);
    image.SaveFile(dir / "out.ppm");
    // The writer puts P6, width, height and 255 each on its own line.
    EXPECT_EQ(AsString(ReadAll(dir / "out.ppm")), std::string("P6\n2\n1\n255\n") + "\x01\x02\x03\x04\x05\x06");

    // Rows go top first and come back bottom first.
    unsigned char* tall = new unsigned char[6]{1, 2, 3, 4, 5, 6};
    CQorImage column(1, 2, 3, tall);
    column.SaveFile(dir / "tall.ppm");
    // The header "P6\n1\n2\n255\n" is 11 bytes long, so byte 11 is the top file row. That row is
    // 4, which is the second row in memory, because memory keeps the bottom row first.
    EXPECT_EQ(ReadAll(dir / "tall.ppm").at(11), 4);
    CQorImage back(dir / "tall.ppm");
    EXPECT_EQ(0, std::memcmp(back.GetData(), tall, 6));

    CPPMImage grey;
    grey.SetData(1, 1, 1, new unsigned char[1]{7});
    // Saving accepts only three-channel data.
    EXPECT_FALSE(grey.Save(dir / "grey.ppm"));
    EXPECT_EQ(grey.GetErrorText(), "PPM saving only supported for RGB files.");

    CPPMImage reader;
    EXPECT_FALSE(reader.Read(dir / "none.ppm"));
    EXPECT_EQ(reader.GetErrorText(), "Could not open file [" + dir / "none.ppm" + "]");
    std::string p3 = dir.Write("p3.ppm", "P3\n1 1\n255\n1 2 3\n");
    EXPECT_FALSE(reader.Read(p3));
    EXPECT_EQ(reader.GetErrorText(), "Format not supported.");
    // The header is complete, but 4 × 4 × 3 samples are needed and only 3 follow. That gives the
    // read text rather than the format text.
    std::string cut = dir.Write("cut.ppm", "P6\n4 4\n255\nabc");
    EXPECT_FALSE(reader.Read(cut));
    EXPECT_EQ(reader.GetErrorText(), "Could not read file [" + cut + "]");
    EXPECT_EQ(reader.GetData(0), nullptr);
}

}  // namespace
