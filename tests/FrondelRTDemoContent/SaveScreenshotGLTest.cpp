// Screenshots read back from a headless frame buffer: odd widths come back
// exactly whatever pack state the caller left, which is given back; bad
// sizes and formats write nothing.
#include "SaveScreenshot.h"

#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Reads the whole file as raw bytes, so header and pixel bytes compare exactly; a missing file
// gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when stat succeeds, so a file counts as written even if it is empty.
bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class SaveScreenshotGLTest : public testing::Test {
protected:
    // Skips the test without a context, then draws a known picture into the frame buffer for each
    // test to read back.
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        // Every pixel its own colour: red from x, green from y, blue fixed.
        std::vector<unsigned char> picture;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Channels stay below 256 for kSize 16: red reaches 106 and green 167, so no value
                // wraps. For example, pixel (2, 3) is red 15, green 35, blue 200.
                picture.push_back(static_cast<unsigned char>(x * 7 + 1));
                picture.push_back(static_cast<unsigned char>(y * 11 + 2));
                picture.push_back(200);
            }
        // The vector's rows have no padding, and unpack alignment 1 matches that.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // This projection with the raster position at 0, 0 puts the vector's first row at window
        // row 0, so window y equals picture y.
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRasterPos2i(0, 0);
        glDrawPixels(kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
        // Waits for the drawing to finish before any test reads pixels back.
        glFinish();
    }

    // BGR rows bottom up of the rectangle, as a Targa file holds them.
    static std::string Expected(int x0, int y0, int width, int height)
    {
        // Blue, green, red per pixel, from row y0 upward, like the expected Targa body.
        std::string bytes;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) {
                bytes += static_cast<char>(200);
                bytes += static_cast<char>(y * 11 + 2);
                bytes += static_cast<char>(x * 7 + 1);
            }
        return bytes;
    }

    static const int kSize = 16;
    CTestGLContext m_ctx{kSize, kSize};
    CTestTempDir m_Dir;
};

TEST_F(SaveScreenshotGLTest, OddWidthsReadBackExactlyAndThePackStateIsKept)
{
    // A caller's pack state that would pad, offset and stride the rows.
    const GLenum names[4] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS};
    // Alignment 8, rows of 40 pixels and skips of 3 pixels and 2 rows would shift and pad every
    // row if SaveScreenshot read with them.
    const GLint callers[4] = {8, 40, 3, 2};
    struct {
        int x, y, width, height;
    } cases[] = {{0, 0, 1, 1}, {0, 0, 5, 3}, {2, 3, 7, 5}, {1, 1, 13, 9}, {0, 0, kSize, kSize}};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            glPixelStorei(names[i], callers[i]);
        const std::string path = m_Dir / ("shot_" + std::to_string(c.width) + ".tga");
        ASSERT_EQ(SaveScreenshot(c.x, c.y, c.width, c.height, path.c_str(), 1), 0) << c.width;
        const std::string bytes = ReadAll(path);
        // An 18-byte header plus 3 bytes a pixel: 7 x 5 gives 18 + 105 = 123.
        ASSERT_EQ(bytes.size(), 18u + size_t(c.width) * size_t(c.height) * 3u) << c.width;
        // Width and height are little-endian 16-bit values at offsets 12 and 14.
        EXPECT_EQ(uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8, c.width);
        EXPECT_EQ(uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8, c.height);
        EXPECT_EQ(bytes.substr(18), Expected(c.x, c.y, c.width, c.height)) << c.width << " x " << c.height;
        // The caller's four pack values must be back after every save.
        for (int i = 0; i < 4; ++i) {
            GLint value = -1;
            glGetIntegerv(names[i], &value);
            EXPECT_EQ(value, callers[i]) << "pack state " << i;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SaveScreenshotGLTest, PpmHoldsRgbFromTheTop)
{
    const std::string path = m_Dir / "a.ppm";
    ASSERT_EQ(SaveScreenshot(0, 0, 3, 2, path.c_str(), 0), 0);
    const std::string bytes = ReadAll(path);
    // Format 0 writes a header with a comment line that holds the path.
    const std::string header = "P6\n#Screenshot " + path + "\n3 2\n255\n";
    ASSERT_EQ(bytes.size(), header.size() + 18);
    // Top row (y 1) first, red first.
    EXPECT_EQ(uint8_t(bytes[header.size()]), 1);
    EXPECT_EQ(uint8_t(bytes[header.size() + 1]), 13);
    EXPECT_EQ(uint8_t(bytes[header.size() + 2]), 200);
}

TEST_F(SaveScreenshotGLTest, BadSizesAndFormatsWriteNothing)
{
    const std::string path = m_Dir / "never.tga";
    struct {
        const char* what;
        int width, height, format;
        const char* line;
    } cases[] = {
        {"zero width", 0, 4, 1, "Unable to allocate image buffer\n"},
        {"negative height", 4, -2, 1, "Unable to allocate image buffer\n"},
        {"wider than a Targa holds", 70000, 1, 1, "Unable to allocate image buffer\n"},
        {"oversized count", 65535, 65535, 1, "Unable to allocate image buffer\n"},
        {"format 3", 2, 2, 3, "Invalid format 3\n"},
        {"format -1", 2, 2, -1, "Invalid format -1\n"},
    };
    for (const auto& c : cases) {
        // Each failure must print exactly one line to stderr and return -1.
        testing::internal::CaptureStderr();
        const int result = SaveScreenshot(0, 0, c.width, c.height, path.c_str(), c.format);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
        EXPECT_EQ(result, -1) << c.what;
        // Every case uses the same path, so this also shows that no earlier case left the file.
        EXPECT_FALSE(Exists(path)) << c.what;
    }
}

} // namespace
