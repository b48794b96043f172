// Compressed DDS textures on a software renderer: the blocks are decoded on
// upload, and the texture must hold what the driver's own decoding of the
// same blocks gives, on every level, whatever the caller's unpack state.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DDSFixtures.h"
#include "DDSImage.h"
#include "QorImageOptFlags.h"
#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

namespace {

class DDSSoftwareUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_context);
        ASSERT_TRUE(QorULoadTextureCompressionExt());
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer || !std::strstr(renderer, "llvmpipe"))
            GTEST_SKIP() << "needs the software renderer";
    }
    void TearDown() override { CDDSImage::SetExpandForSoftwareRenderer(true); }

    struct SUpload {
        std::vector<Bytes> levels;  // RGBA, level by level
        GLint internal = 0;
        GLint minFilter = 0;
        float compressedSize = 0.0f;
        float uncompressedSize = 0.0f;
    };

    // Uploads the file's blocks, decoded once or compressed for the driver,
    // and reads every level back as RGBA.
    SUpload Upload(const std::string& path, bool expand, uint32_t flags)
    {
        SUpload made;
        CDDSImage::SetExpandForSoftwareRenderer(expand);
        CDDSImage codec;
        EXPECT_TRUE(codec.Read(path));
        EXPECT_TRUE(codec.HasCompressedData());
        GLuint texture = codec.MakeTexture(flags, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_NE(texture, 0u);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &made.internal);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &made.minFilter);
        made.compressedSize = codec.GetCompressedImageSize();
        made.uncompressedSize = codec.GetUnCompressedImageSize();
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (GLint level = 0;; ++level) {
            GLint w = 0, h = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
            if (w == 0 || h == 0)
                break;
            Bytes rgba(size_t(w) * size_t(h) * 4);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            made.levels.push_back(rgba);
        }
        glPopClientAttrib();
        glDeleteTextures(1, &texture);
        return made;
    }

    CTestGLContext m_context;
    CTestTempDir m_dir;
};

// Blocks of every colour and alpha mode from a fixed sequence.
Bytes Blocks(size_t count, size_t blockBytes, uint32_t seed)
{
    Bytes data(count * blockBytes);
    for (uint8_t& b : data) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return data;
}

// DXT1 blocks whose first colour is never above the second: three colours
// and transparent black in every block.
Bytes WithAlphaDXT1(Bytes data)
{
    for (size_t i = 0; i + 8 <= data.size(); i += 8) {
        uint16_t c0 = uint16_t(data[i] | (data[i + 1] << 8)), c1 = uint16_t(data[i + 2] | (data[i + 3] << 8));
        if (c0 > c1) {
            std::swap(data[i], data[i + 2]);
            std::swap(data[i + 1], data[i + 3]);
        }
    }
    return data;
}

TEST_F(DDSSoftwareUpload, DecodedLevelsMatchTheDriversDecoding)
{
    struct SCase {
        const char* name;
        const char* fourCC;
        size_t blockBytes;
        bool punchThrough;
        uint32_t storedLevels;  // the rest reuse the smallest stored level's blocks
    };
    const SCase cases[] = {
        {"DXT1", "DXT1", 8, false, 5},
        {"DXT1 with alpha", "DXT1", 8, true, 5},
        {"DXT3", "DXT3", 16, false, 5},
        {"DXT5", "DXT5", 16, false, 5},
        {"DXT5, two levels stored", "DXT5", 16, false, 2},
    };
    // 20 x 12 has partial blocks from level 2 on; the full chain is 5 levels.
    const uint32_t width = 20, height = 12;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDDSHeader h;
        h.width = width;
        h.height = height;
        h.fourCC = c.fourCC;
        h.mipCount = c.storedLevels;
        size_t blocks = 0;
        for (uint32_t level = 0, w = width, ht = height; level < c.storedLevels; ++level, w /= 2, ht /= 2)
            blocks += ((size_t(w) + 3) / 4) * ((size_t(ht) + 3) / 4);
        Bytes data = Blocks(blocks, c.blockBytes, 7u + uint32_t(c.blockBytes) + c.storedLevels);
        if (c.punchThrough)
            data = WithAlphaDXT1(data);
        std::string path = m_dir.Write("blocks.dds", AsString(MakeDDS(h, data)));

        SUpload driver = Upload(path, false, IOF_MIPMAPS);
        // A caller's unpack and pack row lengths and skips must not spread
        // the reads or writes of the levels, and stay as they were.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 64);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
        glPixelStorei(GL_PACK_ROW_LENGTH, 64);
        SUpload ours = Upload(path, true, IOF_MIPMAPS);
        GLint unpackRow = 0, unpackSkip = 0, packRow = 0;
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRow);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &unpackSkip);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &packRow);
        EXPECT_EQ(unpackRow, 64);
        EXPECT_EQ(unpackSkip, 3);
        EXPECT_EQ(packRow, 64);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);

        EXPECT_NE(driver.internal, GL_RGBA8);
        EXPECT_EQ(ours.internal, GL_RGBA8);
        ASSERT_EQ(driver.levels.size(), 5u);
        ASSERT_EQ(ours.levels.size(), driver.levels.size());
        size_t transparent = 0;
        for (size_t level = 0; level < ours.levels.size(); ++level) {
            ASSERT_EQ(ours.levels[level].size(), driver.levels[level].size()) << level;
            for (size_t i = 0; i < ours.levels[level].size(); ++i) {
                ASSERT_EQ(ours.levels[level][i], driver.levels[level][i]) << "level " << level << " byte " << i;
                transparent += (i % 4 == 3 && ours.levels[level][i] == 0) ? 1 : 0;
            }
        }
        if (c.punchThrough) {
            EXPECT_GT(transparent, 0u);
        }
        // Held as plain RGBA: nothing compressed, four bytes a texel over the chain.
        EXPECT_GT(driver.compressedSize, 0.0f);
        EXPECT_EQ(ours.compressedSize, 0.0f);
        EXPECT_NEAR(ours.uncompressedSize, width * height * 4 / 1048576.0 * 4 / 3, 1e-6);
    }
}

TEST_F(DDSSoftwareUpload, WithoutMipmapsOnlyLevelZeroIsMade)
{
    SDDSHeader h;
    h.width = 8;
    h.height = 4;
    h.fourCC = "DXT5";
    h.mipCount = 4;
    std::string path = m_dir.Write("plain.dds", AsString(MakeDDS(h, Blocks(2 + 1 + 1 + 1, 16, 3))));
    SUpload driver = Upload(path, false, 0);
    SUpload ours = Upload(path, true, 0);
    ASSERT_EQ(ours.levels.size(), 1u);
    EXPECT_EQ(ours.levels, driver.levels);
    EXPECT_EQ(ours.minFilter, GL_LINEAR);
    EXPECT_NEAR(ours.uncompressedSize, 8 * 4 * 4 / 1048576.0, 1e-9);
}

}  // namespace
