// The parts of the codecs that need the driver: DDS blocks uploaded as they
// are stored or decoded on the card, DDS files written from compressed
// textures, and the texture atlas.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "DDSFixtures.h"
#include "DDSImage.h"
#include "QorImage.h"
#include "QorMultipleTexture.h"
#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

namespace {

// Each case gets a live context and a temporary folder; SetUp stops the case early when either the
// context or texture compression is missing.
class CodecsGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_context);
        ASSERT_TRUE(QorULoadTextureCompressionExt()) << "the driver offers texture compression";
        // These cases are about blocks held compressed, also on a software renderer.
        CDDSImage::SetExpandForSoftwareRenderer(false);
    }
    // Puts the static switch back so later cases see expansion on software renderers again.
    void TearDown() override { CDDSImage::SetExpandForSoftwareRenderer(true); }
    CTestGLContext m_context;
    CTestTempDir m_dir;
};

// 8 x 8 DXT1: red, green / blue, white blocks (top row of blocks first).
Bytes FourBlocks()
{
    Bytes data;
    for (uint16_t c : {0xF800, 0x07E0, 0x001F, 0xFFFF}) {
        Bytes b = SolidDXT1(c);
        data.insert(data.end(), b.begin(), b.end());
    }
    return data;
}

TEST_F(CodecsGL, CompressedReadKeepsBlocksAndDecodesOnTheCard)
{
    SDDSHeader h;
    h.width = h.height = 8;
    std::string path = m_dir.Write("four.dds", AsString(MakeDDS(h, FourBlocks())));

    CDDSImage codec;
    ASSERT_TRUE(codec.Read(path));
    // Reading keeps the raw blocks, while the depth still reports the three colour channels of
    // DXT1.
    EXPECT_TRUE(codec.HasCompressedData());
    EXPECT_EQ(codec.GetDepth(), 3u);
    EXPECT_EQ(codec.GetGLFormat(), uint32_t(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT));
    ASSERT_NE(codec.GetData(1), nullptr);
    // GetData(1) hands back the stored blocks unchanged: four 8-byte blocks, 32 bytes.
    EXPECT_EQ(0, std::memcmp(codec.GetData(1), FourBlocks().data(), 32));

    // The card's decoding matches the CPU decoder exactly for solid blocks.
    const unsigned char* pixels = codec.GetData(0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(codec.GetGLFormat(), uint32_t(GL_RGB));
    // Forced CPU decoding gives RGBA at depth 4, so only the first three bytes of each pixel are
    // compared.
    CDDSImage::SetForceCPUDecoding(true);
    CDDSImage cpu;
    ASSERT_TRUE(cpu.Read(path));
    CDDSImage::SetForceCPUDecoding(false);
    EXPECT_FALSE(cpu.HasCompressedData());
    ASSERT_EQ(cpu.GetDepth(), 4u);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(0, std::memcmp(pixels + i * 3, cpu.GetData(0) + i * 4, 3)) << i;
    // Row 0 comes from the first stored blocks (red), as the texture's does.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    // Pixel (0, 7) lies in the third stored block, so its blue byte is 255.
    EXPECT_EQ(pixels[(7 * 8) * 3 + 2], 255);
}

TEST_F(CodecsGL, CardDecodingIgnoresTheCallersPackState)
{
    SDDSHeader h;
    h.width = h.height = 8;
    std::string path = m_dir.Write("four.dds", AsString(MakeDDS(h, FourBlocks())));
    CDDSImage::SetForceCPUDecoding(true);
    CDDSImage cpu;
    ASSERT_TRUE(cpu.Read(path));
    CDDSImage::SetForceCPUDecoding(false);

    // A caller's row length and skips would spread the read-back rows past
    // the 8 x 8 buffer; its state must also be there afterwards.
    glPixelStorei(GL_PACK_ROW_LENGTH, 64);
    glPixelStorei(GL_PACK_SKIP_ROWS, 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    CDDSImage codec;
    ASSERT_TRUE(codec.Read(path));
    const unsigned char* pixels = codec.GetData(0);
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(0, std::memcmp(pixels + i * 3, cpu.GetData(0) + i * 4, 3)) << i;
    GLint rowLength = 0, skipRows = 0, alignment = 0;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(rowLength, 64);
    EXPECT_EQ(skipRows, 3);
    EXPECT_EQ(alignment, 8);
    // Defaults go back so later cases read pixels normally.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

TEST_F(CodecsGL, MipmappedUploadReusesTheSmallestStoredLevel)
{
    SDDSHeader h;
    h.width = h.height = 256;
    h.fourCC = "DXT5";
    // The file stores one level, yet the upload with IOF_MIPMAPS must fill all nine levels from
    // 256 down to 1.
    h.mipCount = 1;
    // A DXT5 block is 8 alpha bytes (both ends 255, all indices 0) then a red colour block; 64 x
    // 64 blocks cover 256 x 256.
    Bytes block = {255, 255, 0, 0, 0, 0, 0, 0};
    Bytes colour = SolidDXT1(0xF800);
    block.insert(block.end(), colour.begin(), colour.end());
    std::string path = m_dir.Write("big.dds", AsString(MakeDDS(h, Repeat(block, 64 * 64))));
    CDDSImage codec;
    ASSERT_TRUE(codec.Read(path));
    EXPECT_EQ(codec.GetDepth(), 4u);
    GLuint texture = codec.MakeTexture(IOF_MIPMAPS, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    ASSERT_NE(texture, 0u);
    GLint width = 0, format = 0, minFilter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(format, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    // 256 * 256 * 4 bytes is 0.25 MiB, times 4 / 3 for the full chain, about 0.3333.
    EXPECT_NEAR(codec.GetUnCompressedImageSize(), 256.0 * 256 * 4 / 1048576 * 4 / 3, 1e-4);
    glDeleteTextures(1, &texture);
}

TEST_F(CodecsGL, CompressedReadKeepsOnlyTheLevelsTheFileHolds)
{
    // The header promises a full chain; the file holds level 0 and half of level 1.
    SDDSHeader h;
    h.width = h.height = 16;
    h.mipCount = 5;
    // Level 0 of 16 x 16 takes 16 blocks and level 1 takes 4, of which only 2 are given.
    Bytes data = Repeat(SolidDXT1(0x07E0), 16 + 2);
    std::string path = m_dir.Write("short.dds", AsString(MakeDDS(h, data)));
    CDDSImage codec;
    ASSERT_TRUE(codec.Read(path));
    // The level count comes from the header, even though the data runs short.
    EXPECT_EQ(codec.GetMipLevelCount(), 5);
    GLuint texture = codec.MakeTexture(IOF_MIPMAPS, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_NE(texture, 0u);
    glDeleteTextures(1, &texture);

    struct SCase {
        const char* name;
        Bytes file;
    } cases[] = {
        {"level 0 cut short", MakeDDS(h, Repeat(SolidDXT1(0), 15))},
        {"layout neither path decodes", [] {
             SDDSHeader x;
             x.fourCC = nullptr;
             x.pfFlags = 0x40;
             x.bitCount = 8;
             return MakeDDS(x, Bytes(16));
         }()},
        {"no magic", Bytes(200, 0)},
    };
    for (const SCase& c : cases) {
        std::string bad = m_dir.Write("bad.dds", AsString(c.file));
        CDDSImage refused;
        EXPECT_FALSE(refused.Read(bad)) << c.name;
        // Every refusal gives the same text naming the path, and no blocks stay behind.
        EXPECT_EQ(refused.GetErrorText(), "Could not read dds file [" + bad + "]") << c.name;
        EXPECT_FALSE(refused.HasCompressedData()) << c.name;
    }
    // On this path a file that cannot be opened is one more refusal.
    CDDSImage missing;
    EXPECT_FALSE(missing.Read(m_dir / "none.dds"));
    EXPECT_EQ(missing.GetErrorText(), "Could not read dds file [" + m_dir / "none.dds" + "]");
}

TEST_F(CodecsGL, FilesTheCompressedPathCannotHoldAreDecodedOnTheCPU)
{
    // 2 x 1 pictures, red then blue, in layouts that have no compressed
    // upload here; each must load as pixels and make an ordinary texture.
    auto layout = [](uint32_t pfFlags, uint32_t bits, uint32_t greenMask, uint32_t alphaMask) {
        SDDSHeader h;
        h.width = 2;
        h.height = 1;
        h.fourCC = nullptr;
        h.pfFlags = pfFlags;
        h.bitCount = bits;
        h.greenMask = greenMask;
        h.alphaMask = alphaMask;
        return h;
    };
    SDDSHeader dxt2;
    dxt2.width = 2;
    dxt2.height = 1;
    dxt2.fourCC = "DXT2";
    // Explicit alpha 0xF for the first texel and 0x8 for the second; colour
    // block red / blue with texel 1 on index 1.
    Bytes dxt2Block = {0x8F, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0x04, 0, 0, 0};
    struct SCase {
        const char* name;
        SDDSHeader header;
        Bytes data;
        uint32_t depth;
        Bytes pixels;  // R G B (A), both texels
    } cases[] = {
        {"A8R8G8B8", layout(0x41, 32, 0xFF00, 0xFF000000u), {0, 0, 255, 128, 255, 0, 0, 255}, 4,
         {255, 0, 0, 128, 0, 0, 255, 255}},
        {"R8G8B8", layout(0x40, 24, 0xFF00, 0), {0, 0, 255, 255, 0, 0}, 3, {255, 0, 0, 0, 0, 255}},
        {"R5G6B5", layout(0x40, 16, 0x7E0, 0), {0x00, 0xF8, 0x1F, 0x00}, 3, {255, 0, 0, 0, 0, 255}},
        {"A1R5G5B5", layout(0x41, 16, 0x3E0, 0x8000), {0x00, 0xFC, 0x1F, 0x00}, 4, {255, 0, 0, 255, 0, 0, 255, 0}},
        {"DXT2", dxt2, dxt2Block, 4, {255, 0, 0, 255, 0, 0, 255, 136}},
    };
    for (const SCase& c : cases) {
        std::string path = m_dir.Write("layout.dds", AsString(MakeDDS(c.header, c.data)));
        CDDSImage codec;
        ASSERT_TRUE(codec.Read(path)) << c.name << ": " << codec.GetErrorText();
        EXPECT_FALSE(codec.HasCompressedData()) << c.name;
        ASSERT_EQ(codec.GetWidth(), 2u) << c.name;
        ASSERT_EQ(codec.GetDepth(), c.depth) << c.name;
        ASSERT_NE(codec.GetData(0), nullptr) << c.name;
        EXPECT_EQ(Bytes(codec.GetData(0), codec.GetData(0) + c.pixels.size()), c.pixels) << c.name;

        GLuint texture = codec.MakeTexture(0, GL_LINEAR, GL_LINEAR);
        ASSERT_NE(texture, 0u) << c.name;
        GLint compressed = 1, width = 0;
        // Starting from 1 shows the query really wrote GL_FALSE.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(compressed, GL_FALSE) << c.name;
        EXPECT_EQ(width, 2) << c.name;
        Bytes back(c.pixels.size());
        // Alignment 1 keeps the 6- or 8-byte row unpadded in the read-back.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, c.depth == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back, c.pixels) << c.name;
        glDeleteTextures(1, &texture);
    }

    // Through the format choice, as a user loads it.
    std::string path = m_dir.Write("rgb.dds", AsString(MakeDDS(cases[1].header, cases[1].data)));
    CQorImage image(path);
    ASSERT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(Bytes(image.GetData(), image.GetData() + 6), cases[1].pixels);

    // A codec that held blocks reads the pixel file afresh: its pixel format
    // is that of the new pixels, not the old compressed one.
    SDDSHeader blocks;
    blocks.width = blocks.height = 8;
    CDDSImage reused;
    ASSERT_TRUE(reused.Read(m_dir.Write("four.dds", AsString(MakeDDS(blocks, FourBlocks())))));
    ASSERT_TRUE(reused.HasCompressedData());
    // Reading the pixel file into a codec that held blocks must drop them and their compressed
    // format.
    ASSERT_TRUE(reused.Read(path));
    EXPECT_FALSE(reused.HasCompressedData());
    EXPECT_EQ(reused.GetGLFormat(), uint32_t(GL_RGB));
    GLuint texture = reused.MakeTexture(0, GL_LINEAR, GL_LINEAR);
    ASSERT_NE(texture, 0u);
    // No error shows the upload used a format that matches the new pixels.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Bytes back(6);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, cases[1].pixels);
    glDeleteTextures(1, &texture);
}

TEST_F(CodecsGL, CompressedImageGivesPixelsToOtherOperations)
{
    SDDSHeader h;
    h.width = h.height = 8;
    std::string path = m_dir.Write("four.dds", AsString(MakeDDS(h, FourBlocks())));
    {
        CQorImage image(path);
        // Saving as TGA uses decoded pixels, with red first because row 0 comes from the first
        // stored block.
        image.SaveFile(m_dir / "four.tga");
        CQorImage back(m_dir / "four.tga");
        EXPECT_EQ(back.GetWidth(), 8u);
        EXPECT_EQ(back.GetDepth(), 3u);
        EXPECT_EQ(back.GetData()[0], 255);  // red first, as stored
    }
    {
        CQorImage image(path);
        std::vector<SQorMipmap> levels = image.GetMipmaps();
        // An 8 x 8 chain has levels 8, 4, 2 and 1.
        ASSERT_EQ(levels.size(), 4u);
        EXPECT_EQ(levels[0].m_nWidth, 8);
        ASSERT_NE(levels[0].m_pPixels, nullptr);
        EXPECT_EQ(levels[0].m_pPixels[0], 255);
        // The caller frees each level's pixels.
        for (SQorMipmap& level : levels)
            delete[] level.m_pPixels;
    }
    {
        // Records are uploaded in the pixel format of the image's depth, even
        // while the image still holds only blocks.
        CQorImage image(path);
        SQorMipmap record;
        record.m_nWidth = record.m_nHeight = 8;
        record.m_nDepth = 3;
        record.m_pPixels = new unsigned char[8 * 8 * 3]();
        record.m_pPixels[0] = 200;
        ASSERT_NE(image.SetMipmaps({record}), 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 8);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        Bytes back(8 * 8 * 3);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back[0], 200);
        delete[] record.m_pPixels;
    }
}

TEST_F(CodecsGL, CompressedImageDrawsItsDecodedPixels)
{
    SDDSHeader h;
    h.width = h.height = 8;
    std::string path = m_dir.Write("four.dds", AsString(MakeDDS(h, FourBlocks())));
    CQorImage image(path);
    // The orthographic projection maps window pixels one to one, so raster position (0, 0) is the
    // lower-left pixel.
    glViewport(0, 0, m_context.GetWidth(), m_context.GetHeight());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, m_context.GetWidth(), 0, m_context.GetHeight(), -1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(0, 0);
    image.DrawPixels(true);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Row 0 begins with the red block; window pixel (4, 4) lies in the white one.
    unsigned char rgba[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 0);
    // Rows are drawn from the bottom up, so window (4, 4) falls in the fourth stored block, the
    // white one.
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[2], 255);
}

TEST_F(CodecsGL, SavingCompressesWithTheDriver)
{
    // 256 x 256 RGB of red and blue 4 x 4 blocks: exact in S3TC.
    const int n = 256;
    unsigned char* pixels = new unsigned char[n * n * 3];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Each 4 x 4 block is one colour, which S3TC stores exactly.
            bool red = ((x / 4) + (y / 4)) % 2 == 0;
            unsigned char* p = pixels + (y * n + x) * 3;
            p[0] = red ? 255 : 0;
            p[1] = 0;
            p[2] = red ? 0 : 255;
        }
    Bytes original(pixels, pixels + n * n * 3);
    CQorImage image(n, n, 3, pixels);
    image.SaveFile(m_dir / "saved.dds");
    EXPECT_EQ(image.GetDepth(), 3u);
    // Saving leaves the image's depth and R G B pixels unchanged.
    EXPECT_EQ(Bytes(image.GetData(), image.GetData() + n * n * 3), original);

    Bytes file = ReadAll(m_dir / "saved.dds");
    // A 128-byte header, then eight DXT5 levels from 256 down to 2 at 16 bytes per block: 65536 +
    // 16384 + 4096 + 1024 + 256 + 64 + 16 + 16 = 87392.
    ASSERT_EQ(file.size(), 128u + 87392u);
    EXPECT_EQ(GetU32(file, 28), 8u);
    EXPECT_EQ(GetU32(file, 20), 43696u);
    EXPECT_EQ(AsString(Bytes(file.begin() + 84, file.begin() + 88)), "DXT5");
    EXPECT_EQ(GetU32(file, 8), 0xA0006u);

    CDDSImage::SetForceCPUDecoding(true);
    CQorImage back(m_dir / "saved.dds");
    CDDSImage::SetForceCPUDecoding(false);
    ASSERT_EQ(back.GetDepth(), 4u);
    // Every 97th pixel is sampled across the picture.
    for (int i = 0; i < n * n; i += 97)
        EXPECT_EQ(0, std::memcmp(back.GetData() + i * 4, original.data() + i * 3, 3)) << i;
}

TEST_F(CodecsGL, SavingIgnoresTheCallersUnpackState)
{
    // 8 x 8 RGBA of solid 4 x 4 blocks (exact in S3TC), saved while the
    // caller keeps a row length and skips that would spread the reads of
    // the pixels far past them.
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    unsigned char* pixels = new unsigned char[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::memcpy(pixels + (y * 8 + x) * 4, colours[(y / 4) * 2 + x / 4], 4);
    Bytes original(pixels, pixels + 8 * 8 * 4);
    CQorImage image(8, 8, 4, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 1024);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 64);
    image.SaveFile(m_dir / "state.dds");
    GLint rowLength = 0;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(rowLength, 1024) << "the caller's state is put back";
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);

    CDDSImage::SetForceCPUDecoding(true);
    CQorImage back(m_dir / "state.dds");
    CDDSImage::SetForceCPUDecoding(false);
    ASSERT_EQ(back.GetWidth(), 8u);
    ASSERT_EQ(back.GetDepth(), 4u);
    EXPECT_EQ(Bytes(back.GetData(), back.GetData() + original.size()), original);
}

TEST_F(CodecsGL, TextureSaveWritesTheFormatTheTextureHolds)
{
    if (!QorUCheckExtension("GL_S3_s3tc"))
        GTEST_SKIP() << "the driver does not list GL_S3_s3tc, so no texture is made compressed";
    const int n = 64;
    unsigned char* pixels = new unsigned char[n * n * 3];
    std::memset(pixels, 90, size_t(n) * n * 3);
    CQorImage image(n, n, 3, pixels);
    // High compression with mipmaps gives a DXT1 texture, which the save must keep.
    image.SetImageOptFlags(IOF_HIGH_COMPRESSION | IOF_MIPMAPS);
    ASSERT_NE(image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR), 0u);
    image.SaveFile(m_dir / "dxt1.dds");
    Bytes file = ReadAll(m_dir / "dxt1.dds");
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(AsString(Bytes(file.begin() + 84, file.begin() + 88)), "DXT1");
    // DXT1 uses 8 bytes per block: 64 gives 2048, 32 gives 512, 16 gives 128, 8 gives 32, and 4
    // and 2 take one block each.
    EXPECT_EQ(GetU32(file, 28), 6u);  // 64 down to 2
    EXPECT_EQ(file.size(), 128u + 2048 + 512 + 128 + 32 + 8 + 8);

    // An uncompressed texture is saved from the pixels instead.
    unsigned char* plain = new unsigned char[16 * 16 * 4];
    std::memset(plain, 200, 16 * 16 * 4);
    CQorImage rgba(16, 16, 4, plain);
    rgba.SetImageOptFlags(IOF_NO_COMPRESSION);
    ASSERT_NE(rgba.MakeTexture(GL_LINEAR, GL_LINEAR), 0u);
    rgba.SaveFile(m_dir / "plain.dds");
    Bytes saved = ReadAll(m_dir / "plain.dds");
    ASSERT_GE(saved.size(), 128u);
    // A texture held uncompressed is saved from the image's pixels, and that path writes DXT5.
    EXPECT_EQ(AsString(Bytes(saved.begin() + 84, saved.begin() + 88)), "DXT5");
}

TEST_F(CodecsGL, ACodecThatThrowsStillGivesBackTheBorrowedPixels)
{
    unsigned char* pixels = new unsigned char[4 * 4 * 3]();
    CQorImage image(4, 4, 3, pixels);
    // The throw must not leave the image with another buffer or size.
    EXPECT_THROW(image.SaveFile("/nonexistent-folder/x.dds"), QorFileError);
    EXPECT_EQ(image.GetData(), pixels);
    EXPECT_EQ(image.GetWidth(), 4u);
}

// ---- texture atlas ----

std::string WriteTGA(const CTestTempDir& dir, const std::string& name, int w, int h, int depth, int seed)
{
    // Fills the image with a pattern set by seed, saves it and returns the path.
    unsigned char* pixels = new unsigned char[size_t(w) * h * depth];
    for (int i = 0; i < w * h * depth; ++i)
        pixels[i] = uint8_t(i * 7 + seed);
    CQorImage image(w, h, depth, pixels);
    std::string path = dir / name;
    image.SaveFile(path);
    return path;
}

TEST_F(CodecsGL, AtlasPlacementAndCoordinates)
{
    CQorMultipleTexture atlas;
    // AddFile returns the index the file takes in the atlas.
    EXPECT_EQ(atlas.AddFile(WriteTGA(m_dir, "a.tga", 64, 64, 3, 1)), 0);
    EXPECT_EQ(atlas.AddFile(WriteTGA(m_dir, "b.tga", 32, 32, 1, 2)), 1);
    EXPECT_EQ(atlas.AddFile(WriteTGA(m_dir, "c.tga", 64, 16, 4, 3)), 2);
    std::vector<SQorTextureSetInfo> info = atlas.Build(m_dir / "atlas.tga");
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[2].m_nWidth, 64);
    EXPECT_EQ(info[2].m_nHeight, 16);
    ASSERT_NE(atlas.GetTexture(), 0u);

    glBindTexture(GL_TEXTURE_2D, atlas.GetTexture());
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // Files sit side by side at columns 0, 64 and 96, needing 160 columns, rounded up to 256; the
    // height is the tallest file, 64.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 64);

    float s = 1, t = 1;
    atlas.TexCoord(1, s, t);
    // Coordinate (1, 1) of file 1 maps to its far corner: column 64 + 32 = 96 of 256 and row 32 of
    // 64.
    EXPECT_FLOAT_EQ(s, 96.0f / 256.0f);
    EXPECT_FLOAT_EQ(t, 32.0f / 64.0f);
    s = t = 0;
    atlas.TexCoord(0, s, t);
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    s = t = 0.5f;
    // An index past the files leaves the coordinates as given.
    atlas.TexCoord(3, s, t);
    EXPECT_FLOAT_EQ(s, 0.5f);

    // Level 0 and level 1 as the driver holds them.
    std::vector<unsigned char> level0(256 * 64 * 4), level1(128 * 32 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0.data());
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
    auto at0 = [&](int x, int y) { return &level0[(size_t(y) * 256 + x) * 4]; };
    CQorImage a(m_dir / "a.tga"), b(m_dir / "b.tga"), c(m_dir / "c.tga");
    EXPECT_EQ(0, std::memcmp(at0(10, 20), a.GetData() + (20 * 64 + 10) * 3, 3));
    // An RGB file gets alpha 255, and a grey one is spread to all three colours.
    EXPECT_EQ(at0(10, 20)[3], 255);
    unsigned char grey = b.GetData()[5 * 32 + 6];
    EXPECT_EQ(at0(64 + 6, 5)[0], grey);
    EXPECT_EQ(at0(64 + 6, 5)[2], grey);
    EXPECT_EQ(at0(64 + 6, 5)[3], 255);
    EXPECT_EQ(0, std::memcmp(at0(96 + 3, 15), c.GetData() + (15 * 64 + 3) * 4, 4));
    // Pixels no file covers are zero, also right of the last file.
    const unsigned char zero[4] = {0, 0, 0, 0};
    // (100, 40) lies below file c, (200, 3) right of it, and (70, 40) below file b.
    EXPECT_EQ(0, std::memcmp(at0(100, 40), zero, 4));
    EXPECT_EQ(0, std::memcmp(at0(200, 3), zero, 4));
    EXPECT_EQ(0, std::memcmp(at0(70, 40), zero, 4));
    // Level 1: spans [0, 32), [32, 48), [48, 80) with heights 32, 16, 8.
    auto at1 = [&](int x, int y) { return &level1[(size_t(y) * 128 + x) * 4]; };
    EXPECT_EQ(at1(40, 10)[3], 255);
    // Row 20 is below file b's 16 halved rows.
    EXPECT_EQ(0, std::memcmp(at1(40, 20), zero, 4));
    EXPECT_NE(at1(60, 7)[3], 0);
    EXPECT_EQ(0, std::memcmp(at1(60, 8), zero, 4));
    EXPECT_EQ(0, std::memcmp(at1(90, 0), zero, 4));

    CQorImage saved(m_dir / "atlas.tga");
    EXPECT_EQ(saved.GetWidth(), 256u);
    EXPECT_EQ(saved.GetHeight(), 64u);

    GLuint name = atlas.GetTexture();
    glDeleteTextures(1, &name);
}

TEST_F(CodecsGL, AtlasListAndFailedBuilds)
{
    CQorMultipleTexture atlas;
    GLint bound = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    // Binding an empty atlas makes no texture and leaves binding 0.
    atlas.Bind();
    EXPECT_EQ(atlas.GetTexture(), 0u);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    std::string one = WriteTGA(m_dir, "one.tga", 1, 1, 3, 9);
    atlas.AddFile(one);
    // Bind builds the texture when there is none yet and binds it.
    atlas.Bind();
    GLuint first = atlas.GetTexture();
    ASSERT_NE(first, 0u);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), first);

    // A file that cannot be read: no texture, and the old name is not kept.
    atlas.AddFile(m_dir / "missing.tga");
    // The failed build throws, deletes the previous texture and leaves none.
    EXPECT_THROW(atlas.Build(""), QorFileError);
    EXPECT_EQ(atlas.GetTexture(), 0u);
    EXPECT_FALSE(glIsTexture(first));
    atlas.Bind();
    EXPECT_EQ(atlas.GetTexture(), 0u);

    // The list now holds the good file, the missing one and "c".
    atlas.AddFile("c");
    EXPECT_EQ(atlas.GetNumberTextures(), 3);
    atlas.Remove(1);
    EXPECT_EQ(atlas.GetNumberTextures(), 2);
    atlas.Remove(5);
    EXPECT_EQ(atlas.GetNumberTextures(), 0);

    atlas.AddFile(one);
    atlas.Bind();
    EXPECT_NE(atlas.GetTexture(), 0u);
    GLuint kept = atlas.GetTexture();
    // The copy holds the same texture name; Reset clears only the atlas's own name, so the texture
    // lives on and is deleted here.
    CQorMultipleTexture copy(atlas);
    EXPECT_EQ(copy.GetTexture(), kept);
    atlas.Reset();
    EXPECT_EQ(atlas.GetTexture(), 0u);
    EXPECT_TRUE(glIsTexture(kept));
    float s = 0.25f, t = 0.75f;
    // After Reset no placement is left, so the coordinates stay as given.
    atlas.TexCoord(0, s, t);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.75f);
    glDeleteTextures(1, &kept);
}

}  // namespace
