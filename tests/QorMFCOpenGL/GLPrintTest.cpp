// Frame read-back and files on the headless context: a frame of four known
// quadrant colours read at 24 and 32 bits and rescaled, BMP and Targa files
// compared byte by byte and read back by the image library, clipboard
// blocks, and the off-screen run without a context.
#include <gtest/gtest.h>

#include "GLPrint.h"
#include "QorGLToMem.h"
#include "QorImage.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <GL/gl.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

std::vector<unsigned char> FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CGLPrintTest : public ::testing::Test {
protected:
    // Quadrants, rows from the bottom: red, green below; blue, white above.
    void DrawQuadrants(int width, int height)
    {
        glViewport(0, 0, width, height);
        glEnable(GL_SCISSOR_TEST);
        const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            glScissor((i % 2) * width / 2, (i / 2) * height / 2, width / 2, height / 2);
            glClearColor(colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glFinish();
    }
    CTestGLContext m_Context{8, 6};
    CTestTempDir m_Dir;
};

TEST_F(CGLPrintTest, ReadsTheViewportAsBgrAndBgra)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawQuadrants(8, 6);
    CGLPrint print;
    CGLPrint::SImageInfo info;
    std::unique_ptr<unsigned char[]> rgb(print.ReadOpenGL_Buffer(info, -1, -1, 24));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(info.m_nWidth, 8);
    EXPECT_EQ(info.m_nHeight, 6);
    EXPECT_EQ(info.m_nBitsPerPixel, 24);
    EXPECT_EQ(info.m_nBytes, 8 * 6 * 3);
    // Bottom-left red as B, G, R; top-left blue.
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 255);
    const size_t topLeft = static_cast<size_t>(5 * 8) * 3;
    EXPECT_EQ(rgb[topLeft], 255);
    EXPECT_EQ(rgb[topLeft + 2], 0);
    std::unique_ptr<unsigned char[]> rgba(print.ReadOpenGL_Buffer(info, -1, -1, 32));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(info.m_nBytes, 8 * 6 * 4);
    // Bottom-right green with alpha 0.5 (128 within rounding of one step).
    const size_t bottomRight = 7 * 4;
    EXPECT_EQ(rgba[bottomRight + 1], 255);
    EXPECT_NEAR(rgba[bottomRight + 3], 128, 1);
    // Other depths read nothing.
    EXPECT_EQ(print.ReadOpenGL_Buffer(info, -1, -1, 16), nullptr);
}

TEST_F(CGLPrintTest, RescaledReadsKeepTheirDepth)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawQuadrants(8, 6);
    CGLPrint print;
    CGLPrint::SImageInfo info;
    // A 24-bit rescaled read: 3 bytes a pixel, every pixel from the frame.
    std::unique_ptr<unsigned char[]> rgb(print.ReadOpenGL_Buffer(info, 4, 2, 24));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(info.m_nWidth, 4);
    EXPECT_EQ(info.m_nHeight, 2);
    EXPECT_EQ(info.m_nBytes, 4 * 2 * 3);
    // The corners stay their quadrant's colour (bilinear, within 40 of pure).
    EXPECT_NEAR(rgb[2], 255, 40);      // bottom-left red
    EXPECT_NEAR(rgb[0], 0, 40);
    const size_t topRight = (1 * 4 + 3) * 3;
    EXPECT_NEAR(rgb[topRight], 255, 40); // white
    EXPECT_NEAR(rgb[topRight + 1], 255, 40);
    EXPECT_EQ(print.ReadOpenGL_Buffer(info, 40000, 2, 32), nullptr);
}

TEST_F(CGLPrintTest, AnEmptyViewportTakesNoSnapshot)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    glViewport(0, 0, 0, 0);
    CGLPrint print;
    EXPECT_FALSE(print.RecordImageToPrint());
    EXPECT_FALSE(print.PrintImageFromRecord(false, nullptr));
}

TEST_F(CGLPrintTest, BmpFilesArePaddedAndReadBack)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawQuadrants(8, 6);
    glViewport(0, 0, 3, 2); // a width of 3: 9 pixel bytes and 3 padding bytes a row
    CGLPrint print;
    ASSERT_TRUE(print.SaveBMP24(m_Dir / "frame.bmp", -1, -1));
    std::vector<unsigned char> bytes = FileBytes(m_Dir / "frame.bmp");
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2], 54 + 24);
    EXPECT_EQ(bytes[10], 54);
    EXPECT_EQ(bytes[14], 40);
    EXPECT_EQ(bytes[18], 3);
    EXPECT_EQ(bytes[22], 2);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(bytes[34], 24); // image size counts the padding
    // First pixel red as B, G, R; the row's padding zero.
    EXPECT_EQ(bytes[54], 0);
    EXPECT_EQ(bytes[56], 255);
    EXPECT_EQ(bytes[54 + 9], 0);
    EXPECT_EQ(bytes[54 + 11], 0);
    CQorImage image(m_Dir / "frame.bmp");
    // The image library widens its rows to a multiple of four pixels.
    EXPECT_EQ(image.GetWidth(), 4u);
    EXPECT_EQ(image.GetHeight(), 2u);
    ASSERT_EQ(image.GetDepth(), 3u);
    EXPECT_EQ(image.GetData()[0], 255); // red, whichever row the library keeps first
    EXPECT_EQ(image.GetData()[1], 0);
}

TEST_F(CGLPrintTest, TargaFilesHoldTheHeaderAndThePixels)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawQuadrants(8, 6);
    CGLPrint print;
    ASSERT_TRUE(print.SaveTGA32(m_Dir / "frame.tga", -1, -1));
    std::vector<unsigned char> bytes = FileBytes(m_Dir / "frame.tga");
    ASSERT_EQ(bytes.size(), 18u + 8 * 6 * 4);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[12], 8);
    EXPECT_EQ(bytes[14], 6);
    EXPECT_EQ(bytes[16], 32);
    EXPECT_EQ(bytes[18 + 2], 255); // bottom-left red
    CQorImage image(m_Dir / "frame.tga");
    EXPECT_EQ(image.GetWidth(), 8u);
    EXPECT_EQ(image.GetHeight(), 6u);
    EXPECT_FALSE(print.SaveTGA24(m_Dir / "missing-folder/x.tga", -1, -1));
    EXPECT_FALSE(print.SaveJPEG24(m_Dir / "frame.jpg", -1, -1));
    EXPECT_TRUE(FileBytes(m_Dir / "frame.jpg").empty());
}

TEST_F(CGLPrintTest, TheClipboardGetsAPackedDib)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawQuadrants(8, 6);
    glViewport(0, 0, 3, 2);
    CGLPrint print;
    ASSERT_TRUE(print.CopyGLToClipboard(nullptr, -1, -1, 24));
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 40u + 2 * 12);
    COleDataSource source;
    ASSERT_TRUE(print.CopyGLToClipboardOle(&source, -1, -1, 32));
    HGLOBAL cached = source.GetCachedData(CF_DIB);
    ASSERT_NE(cached, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(cached));
    EXPECT_EQ(header->biBitCount, 32);
    EXPECT_EQ(header->biSizeImage, 3u * 2 * 4);
    GlobalUnlock(cached);
}

TEST(GLToMem, ASaveWithoutAContextWritesNothing)
{
    CTestTempDir dir;
    CQorGLToMem run;
    EXPECT_FALSE(run.Begin(0, 10));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.SaveBMP24(dir / "none.bmp"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no file written"), std::string::npos);
    EXPECT_TRUE(FileBytes(dir / "none.bmp").empty());
    EXPECT_FALSE(CQorGLToMem::IsRunning());
}

} // namespace

namespace {

TEST(GLToMem, RendersOffScreenIntoTheFileAsked)
{
    CTestTempDir dir;
    CQorGLToMem run;
    ASSERT_TRUE(run.Begin(5, 3)) << "a memory DC with a DIB section takes a pixel format and a context";
    EXPECT_TRUE(CQorGLToMem::IsRunning());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(run.SaveBMP24(dir / "blue.bmp"));
    EXPECT_FALSE(CQorGLToMem::IsRunning());
    std::vector<unsigned char> bytes = FileBytes(dir / "blue.bmp");
    // Rows of 15 pixel bytes padded to 16; this writer leaves the image
    // size 0 and says 100 pixels a metre.
    ASSERT_EQ(bytes.size(), 54u + 3 * 16);
    EXPECT_EQ(bytes[18], 5);
    EXPECT_EQ(bytes[22], 3);
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[38], 100);
    EXPECT_EQ(bytes[42], 100);
    EXPECT_EQ(bytes[54], 255); // blue first
    EXPECT_EQ(bytes[56], 0);
    EXPECT_EQ(bytes[54 + 15], 0);

    // A run begun over an open one ends that one first.
    ASSERT_TRUE(run.Begin(4, 4));
    ASSERT_TRUE(run.Begin(2, 2));
    glClearColor(1, 0, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(run.SaveTGA32(dir / "red.tga"));
    bytes = FileBytes(dir / "red.tga");
    ASSERT_EQ(bytes.size(), 18u + 2 * 2 * 4);
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[16], 32);
    EXPECT_EQ(bytes[18 + 2], 255);
    // No alpha was asked for: the closest format has none, and alpha reads full.
    EXPECT_EQ(bytes[18 + 3], 255);
}

} // namespace
