// Screenshot files from a pixel buffer: the three headers byte by byte, row
// order, and the failures that must not pass as success.
#include "ScreenshotWriters.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A little-endian 16-bit value at offset at.
unsigned U16(const std::string& b, size_t at)
{
    return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8;
}

unsigned U32(const std::string& b, size_t at)
{
    // The low half comes first, which makes a little-endian 32-bit value.
    return U16(b, at) | U16(b, at + 2) << 16;
}

// 3 x 2 pixels, bottom row first as read back: each byte names its row,
// column and channel.
std::vector<unsigned char> Pixels()
{
    // Byte = row * 100 + column * 10 + channel, so row 1, column 2, channel 1 is 121; the largest,
    // 122, fits in a byte.
    std::vector<unsigned char> pixels;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            for (int channel = 0; channel < 3; ++channel)
                pixels.push_back(static_cast<unsigned char>(row * 100 + column * 10 + channel));
    return pixels;
}

// The shared writer signature: path, width, height and RGB bytes, returning 0 on success and -1 on
// failure.
typedef int (*WriterFn)(const char*, int, int, const unsigned char*);

TEST(ScreenshotWritersTest, OnePixelFilesHaveTheirHeaderSizes)
{
    CTestTempDir dir;
    const unsigned char pixel[3] = {1, 2, 3};
    const std::string ppm = dir / "a.ppm";
    struct {
        const char* what;
        WriterFn writer;
        std::string path;
        std::string header;
        size_t size;
    } cases[] = {
        {"PPM", WritePpmScreenshot, ppm, "P6\n#Screenshot " + ppm + "\n1 1\n255\n", 0},
        {"Targa", WriteTargaScreenshot, dir / "a.tga", "", 18 + 3},
        {"BMP", WriteBmpScreenshot, dir / "a.bmp", "", 54 + 3},
    };
    for (auto& c : cases) {
        ASSERT_EQ(c.writer(c.path.c_str(), 1, 1, pixel), 0) << c.what;
        const std::string bytes = ReadAll(c.path);
        // The PPM header holds the path, so its size comes from the header text and its size field
        // of 0 is not used. Targa adds 18 header bytes and BMP 54, each followed by the 3 pixel
        // bytes.
        const size_t expected = c.header.empty() ? c.size : c.header.size() + 3;
        EXPECT_EQ(bytes.size(), expected) << c.what;
        if (!c.header.empty()) {
            EXPECT_EQ(bytes.substr(0, c.header.size()), c.header);
        }
        // The pixel's bytes end each file in the order they were given.
        EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\1\2\3", 3)) << c.what;
    }
}

TEST(ScreenshotWritersTest, TargaHeaderAndRowsBottomUp)
{
    CTestTempDir dir;
    const std::vector<unsigned char> pixels = Pixels();
    const std::string path = dir / "frame_00000.tga";
    ASSERT_EQ(WriteTargaScreenshot(path.c_str(), 3, 2, pixels.data()), 0);
    const std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 18u + 18u);
    // Byte 2 = 2 marks an uncompressed true-colour Targa; width 3 and height 2 sit little-endian
    // at bytes 12 and 14, and bit depth 24 at byte 16.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
    EXPECT_EQ(bytes.substr(0, 18), std::string(reinterpret_cast<const char*>(header), 18));
    EXPECT_EQ(bytes.substr(18), std::string(pixels.begin(), pixels.end()));
}

TEST(ScreenshotWritersTest, BmpHeadersAndUnpaddedRows)
{
    CTestTempDir dir;
    const std::vector<unsigned char> pixels = Pixels();
    const std::string path = dir / "a.bmp";
    ASSERT_EQ(WriteBmpScreenshot(path.c_str(), 3, 2, pixels.data()), 0);
    const std::string b = ReadAll(path);
    // Each row is 3 x 3 = 9 bytes and is not padded to 12, so the data is 2 x 9 = 18 bytes.
    ASSERT_EQ(b.size(), 54u + 18u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    struct {
        const char* field;
        size_t at;
        unsigned value;
        bool wide;
    } fields[] = {
        {"file size", 2, 54 + 18, true}, {"reserved 1", 6, 0, false},    {"reserved 2", 8, 0, false},
        {"data offset", 10, 54, true},   {"info size", 14, 40, true},     {"width", 18, 3, true},
        {"height", 22, 2, true},         {"planes", 26, 1, false},        {"bits", 28, 24, false},
        {"compression", 30, 0, true},    {"image size", 34, 18, true},    {"x resolution", 38, 0, true},
        {"y resolution", 42, 0, true},   {"colours", 46, 0, true},        {"important", 50, 0, true},
    };
    // The wide fields are read as 32-bit, the others as 16-bit.
    for (const auto& f : fields)
        EXPECT_EQ(f.wide ? U32(b, f.at) : U16(b, f.at), f.value) << f.field;
    EXPECT_EQ(b.substr(54), std::string(pixels.begin(), pixels.end()));
}

TEST(ScreenshotWritersTest, PpmRowsFromTheTopDown)
{
    CTestTempDir dir;
    const std::vector<unsigned char> pixels = Pixels();
    const std::string path = dir / "a.ppm";
    ASSERT_EQ(WritePpmScreenshot(path.c_str(), 3, 2, pixels.data()), 0);
    const std::string b = ReadAll(path);
    const std::string header = "P6\n#Screenshot " + path + "\n3 2\n255\n";
    ASSERT_EQ(b.size(), header.size() + 18);
    const std::string top(pixels.begin() + 9, pixels.end());
    const std::string bottom(pixels.begin(), pixels.begin() + 9);
    // PPM stores the top row first, so the buffer's second row (bytes 9 to 17) comes before its
    // first.
    EXPECT_EQ(b.substr(header.size()), top + bottom);
}

TEST(ScreenshotWritersTest, UnwritablePlacesGiveMinusOneAndTheirLine)
{
    CTestTempDir dir;
    const unsigned char pixel[3] = {0, 0, 0};
    const std::string missingFolder = dir / "no-such-folder/frame_00000.tga";
    struct {
        const char* what;
        std::string path;
        std::string line;
    } cases[] = {
        {"missing folder", missingFolder, "Unable to open " + missingFolder + " for writing\n"},
        {"a folder", dir.Path(), "Unable to open " + dir.Path() + " for writing\n"},
        {"full device", "/dev/full", "Unable to write /dev/full\n"},
    };
    for (const auto& c : cases) {
        // Each writer must return -1 and print exactly the case's single line.
        for (WriterFn writer : {WritePpmScreenshot, WriteTargaScreenshot, WriteBmpScreenshot}) {
            testing::internal::CaptureStderr();
            const int result = writer(c.path.c_str(), 1, 1, pixel);
            const std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_EQ(result, -1) << c.what;
            EXPECT_EQ(errors, c.line) << c.what;
        }
    }
}

} // namespace
