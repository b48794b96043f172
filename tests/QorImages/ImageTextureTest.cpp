// Texture creation, mipmap uploads, level clamps and anchored drawing under
// the headless software context; every result is read back from OpenGL.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "QorGlobals_v3.0.h"
#include "QorMipLevelClamps.h"
#include "SGIImage.h"
#include "TestGLContext.h"

namespace {

// Queries a per-level parameter of the texture bound to GL_TEXTURE_2D; value starts at 0, so a
// query that writes nothing reads as 0.
GLint LevelValue(GLint level, GLenum what)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &value);
    return value;
}

// Same as LevelValue for a parameter of the whole bound texture.
GLint TextureValue(GLenum what)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
    return value;
}

// The 256 x 256 window as viewport with identity model-view and projection;
// the projection is left current.
void WholeWindowIdentityTransforms()
{
    // Identity transforms over a 256 x 256 viewport map x to (x + 1) * 128 window pixels, e.g.
    // 0.5625 gives 200.
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

// Counts levels of the bound texture from 0 until one reports width 0, so a gap in the chain ends
// the count; 32 bounds the loop.
int LevelCount()
{
    int levels = 0;
    while (levels < 32 && LevelValue(levels, GL_TEXTURE_WIDTH) > 0)
        ++levels;
    return levels;
}

// Each test gets its own 256 x 256 context, and the guard restores the library's process-wide
// values afterwards.
class ImageTextureTest : public testing::Test {
protected:
    CTestGLContext m_context{256, 256};
    CImageGlobalsGuard m_guard;
};

TEST_F(ImageTextureTest, InternalFormatFollowsFlagsAndDisplay)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // Cases built on these flags expect uncompressed formats chosen by the colour-depth bits
    // alone.
    const uint32_t plain = IOF_SCALE_DOWN | IOF_RESAMPLE_BOX;
    struct {
        int depth;
        uint32_t flags;
        bool lowColorDisplay;
        GLenum expected;
    } cases[] = {
        {3, 0x00410013, false, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT}, // the demonstration's default
        {3, 0x00410033, false, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}, // low wins over high
        {3, 0x00410053, false, GL_RGB8},                           // no compression wins
        {4, 0x00410013, false, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
        {4, 0x00410023, false, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
        {3, plain | IOF_COLOR_8BIT, false, GL_R3_G3_B2},
        {4, plain | IOF_COLOR_8BIT, false, GL_RGBA2},
        {3, plain | IOF_COLOR_8BIT | IOF_COLOR_16BIT, false, GL_RGB5},
        {4, plain | IOF_COLOR_8BIT | IOF_COLOR_16BIT, false, GL_RGBA4},
        {4, plain | IOF_COLOR_32BIT, true, GL_RGBA4}, // a 16-bit desktop overrides the flag
        {3, plain, true, GL_RGB5},
        {4, plain | IOF_COLOR_32BIT, false, GL_RGBA8},
        {1, 0x00410013, false, GL_LUMINANCE}, // compression ignored below three channels
        {2, 0x00410013, false, GL_LUMINANCE_ALPHA},
        {1, plain | IOF_COLOR_16BIT, false, GL_LUMINANCE4},
        {2, plain | IOF_COLOR_8BIT, false, GL_LUMINANCE4_ALPHA4},
    };
    for (const auto& c : cases) {
        // Set per case because MakeTexture's choice depends on it; the fixture's guard restores
        // it.
        QorLowColorDisplay = c.lowColorDisplay;
        CQorImage image = MakeImage(8, 8, c.depth, PatternPixels(size_t(8 * 8 * c.depth)));
        image.SetImageOptFlags(c.flags);
        // MakeTexture is expected to leave the new texture bound, which the next lines check
        // before reading level 0.
        GLuint name = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        ASSERT_NE(name, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), name);
        EXPECT_EQ(LevelValue(0, GL_TEXTURE_INTERNAL_FORMAT), GLint(c.expected))
            << "depth " << c.depth << " flags " << std::hex << c.flags;
        // Deleted so every case starts with a new texture name.
        glDeleteTextures(1, &name);
    }
}

TEST_F(ImageTextureTest, CompressionReallyCompresses)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    struct {
        int depth;
        uint32_t flags;
        int bytesPerTexelTimesTwo; // DXT1 half a byte a texel, DXT3 and DXT5 one
    } cases[] = {{3, IOF_HIGH_COMPRESSION, 1}, {4, IOF_HIGH_COMPRESSION, 2}, {4, IOF_LOW_COMPRESSION, 2}};
    for (const auto& c : cases) {
        CQorImage image = MakeImage(64, 64, c.depth, PatternPixels(size_t(64 * 64 * c.depth)));
        // Mipmaps are on, so the expected size below includes the 4/3 chain factor.
        image.SetImageOptFlags(c.flags | IOF_MIPMAPS);
        image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(LevelValue(0, GL_TEXTURE_COMPRESSED_ARB), GL_TRUE);
        GLint bytes = LevelValue(0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB);
        // 64 x 64 texels: 2048 bytes for DXT1 and 4096 bytes for DXT3 or DXT5.
        EXPECT_EQ(bytes, 64 * 64 * c.bytesPerTexelTimesTwo / 2);
        // Level 0 bytes in MiB times 4/3, e.g. 4096 bytes give 0.00390625 * 4/3 = 0.0052083.
        EXPECT_FLOAT_EQ(image.GetCompressedImageSize(), float(bytes / 1048576.0 * 4.0 / 3.0));
        EXPECT_FLOAT_EQ(image.GetTextureSize(), image.GetCompressedImageSize());
        EXPECT_GT(image.GetUnCompressedImageSize(), image.GetCompressedImageSize());
    }
}

TEST_F(ImageTextureTest, MemoryFiguresOfAnUncompressedTexture)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // 512 x 512 x 4 bytes is exactly 1 MiB, which makes the figures below round.
    CQorImage image = MakeImage(512, 512, 4, PatternPixels(512 * 512 * 4));
    image.SetImageOptFlags(IOF_COLOR_32BIT | IOF_NO_COMPRESSION | IOF_MIPMAP_EXTENSION);
    // SetImageOptFlags fills absent groups from the default, so mipmaps are switched off
    // separately here.
    image.ModifyImageOptFlags(0, IOF_MIPMAPS);
    image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_FLOAT_EQ(image.GetUnCompressedImageSize(), 1.0f);
    EXPECT_FLOAT_EQ(image.GetCompressedImageSize(), 0.0f);
    image.ModifyImageOptFlags(IOF_MIPMAPS, 0);
    image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    // With mipmaps on, the same 1 MiB is counted with the chain: 4/3 MiB.
    EXPECT_NEAR(image.GetUnCompressedImageSize(), 1.3333f, 1e-4f);

    // A compressed texture followed by an uncompressed one of the same image
    // reports no compressed size any more.
    image.SetImageOptFlags(IOF_HIGH_COMPRESSION | IOF_MIPMAPS);
    image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_GT(image.GetCompressedImageSize(), 0.0f);
    image.SetImageOptFlags(IOF_NO_COMPRESSION | IOF_MIPMAPS);
    // Rebuilding the same image uncompressed resets the compressed figure, and the texture size
    // then follows the uncompressed one.
    image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_FLOAT_EQ(image.GetCompressedImageSize(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetTextureSize(), image.GetUnCompressedImageSize());
}

TEST_F(ImageTextureTest, LevelsFromTheLibraryAndFromTheDriver)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // Each side halves until it reaches 1; the height stops at 1 while the width goes on halving,
    // giving nine levels down to 1 x 1.
    const int sizes[][2] = {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}};
    // With 0 the library uploads every level itself; with IOF_MIPMAP_EXTENSION the driver is asked
    // to generate them, as the GL_GENERATE_MIPMAP_SGIS check shows.
    for (uint32_t generation : {0u, uint32_t(IOF_MIPMAP_EXTENSION)}) {
        CQorImage image = MakeImage(256, 128, 4, PatternPixels(256 * 128 * 4));
        image.SetImageOptFlags(IOF_MIPMAPS | generation | IOF_SCALE_DOWN | IOF_RESAMPLE_BOX);
        image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        ASSERT_EQ(LevelCount(), 9) << "generation " << generation;
        for (int level = 0; level < 9; ++level) {
            EXPECT_EQ(LevelValue(level, GL_TEXTURE_WIDTH), sizes[level][0]);
            EXPECT_EQ(LevelValue(level, GL_TEXTURE_HEIGHT), sizes[level][1]);
        }
        EXPECT_EQ(TextureValue(GL_GENERATE_MIPMAP_SGIS), generation ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(image.GetWidth(), 256u) << "the image gets its own pixels back";
    }
}

TEST_F(ImageTextureTest, OwnChainMakesEachLevelFromTheLevelBefore)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // The bicubic filter reaches back one row and one column; a chain
    // resampled into the buffer it reads from sees pixels it has already
    // overwritten, which shows on a high-contrast picture from level 2 on.
    testing::internal::CaptureStderr();
    const uint32_t flags = IOF_MIPMAPS | IOF_SCALE_DOWN | IOF_RESAMPLE_BICUBIC;
    const int size = 8;
    // A dark 2 x 2 corner on a bright picture stays sharp down to 4 x 4.
    std::vector<unsigned char> pixels;
    // 8 x 8 RGBA pixels: rows and columns 0 and 1 hold 10 * c in channel c, every other pixel
    // holds 255 - 20 * c.
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            for (int c = 0; c < 4; ++c)
                pixels.push_back(row < 2 && column < 2 ? (unsigned char)(10 * c) : (unsigned char)(255 - 20 * c));
    CQorImage image = MakeImage(size, size, 4, pixels);
    // Reference level 0 is the picture itself; each further level is resampled from the previous
    // one into a separate image.
    std::vector<std::vector<unsigned char>> reference{ImagePixels(image)};
    // level shares image's record; reassigning it to *next keeps next's record alive after the
    // delete.
    CQorImage level = image;
    // Sides 4, 2 and 1, so the reference holds four levels in all.
    for (int side = size / 2; side >= 1; side /= 2) {
        CQorImage* next = level.CreateSizedImage(side, side, flags);
        reference.push_back(ImagePixels(*next));
        level = *next;
        delete next;
    }
    image.SetImageOptFlags(flags);
    image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    // Ends the capture that swallows the bicubic filter's trace lines on stderr.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(LevelCount(), int(reference.size()));
    // Read back with tight rows to match ImagePixels' layout.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (size_t k = 0; k < reference.size(); ++k) {
        std::vector<unsigned char> back(reference[k].size());
        glGetTexImage(GL_TEXTURE_2D, GLint(k), GL_RGBA, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back, reference[k]) << "level " << k;
    }
}

TEST_F(ImageTextureTest, OnePixelFiltersAndNameReuse)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    CQorImage dot = MakeImage(1, 1, 3, {5, 6, 7});
    dot.SetImageOptFlags(IOF_MIPMAPS | IOF_SCALE_DOWN);
    // A 1 x 1 image gives a single level even with mipmaps requested.
    GLuint first = dot.MakeTexture(GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(LevelCount(), 1);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    unsigned char back[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(back[2], 7);

    // Without mipmaps the caller's filters give way to GL_LINEAR.
    dot.ModifyImageOptFlags(0, IOF_MIPMAPS);
    // Rebuilding the texture reuses the name from the first call.
    EXPECT_EQ(dot.MakeTexture(GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST), first);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(ImageTextureTest, DriverMaximumIsQueriedOnFirstNeed)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // -1 means the driver limit has not been queried yet; MakeTexture is expected to fill it in
    // from GL_MAX_TEXTURE_SIZE.
    QorMaxTextureSize = -1;
    CQorImage image = MakeImage(2, 2, 1, {1, 2, 3, 4});
    image.MakeTexture(GL_LINEAR, GL_LINEAR);
    GLint driver = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driver);
    EXPECT_EQ(QorMaxTextureSize, driver);
}

TEST_F(ImageTextureTest, CodecWithoutPixelsRefusesBeforeOpenGL)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    CSGIImage codec;
    testing::internal::CaptureStderr();
    try {
        // The codec's MakeTexture takes the option flags first, then the filters.
        codec.MakeTexture(IOF_MIPMAPS, GL_LINEAR, GL_LINEAR);
        ADD_FAILURE() << "no pixels";
    } catch (const QorSystemError& e) {
        EXPECT_STREQ(e.what(), "no image has been read []");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "throw(QorSystemError(no image has been read));\n");
    // Still 0 from the fresh context, so the refusal happened before any texture was bound.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    CSGIImage odd;
    // 20 zeroed bytes fit 2 x 2 pixels of depth 5, which the codec refuses with a message on
    // stderr.
    odd.SetData(2, 2, 5, new unsigned char[20]());
    testing::internal::CaptureStderr();
    EXPECT_THROW(odd.MakeTexture(0, GL_LINEAR, GL_LINEAR), QorSystemError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknow Depth\n");
}

// A texture with every level from width x height down to 1 x 1, or level 0 only.
GLuint MakeChain(int width, int height, bool fullChain)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // One buffer sized for level 0 serves every smaller level; every texel is 128.
    std::vector<unsigned char> pixels(size_t(width) * height, 128);
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     pixels.data());
        // Stops after level 0 when only one level is wanted, otherwise at 1 x 1.
        if (!fullChain || (width == 1 && height == 1))
            break;
        // Sides halve without going below 1: 1024 x 512 runs down to 2 x 1 and then 1 x 1, eleven
        // levels.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return name;
}

TEST_F(ImageTextureTest, LevelClamps)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Example: for 1024 x 512 under ConstrainDimensions256, level 2 (256 x 128) is the first whose
    // sides fit 256, so the base is 2, and the disable variant also sets the maximum level to 2.
    struct {
        const char* what;
        int width, height;
        bool fullChain;
        void (*clamp)();
        GLint base, max;
    } cases[] = {
        {"constrain 256", 1024, 512, true, ConstrainDimensions256, 2, 16},
        {"disable 256", 1024, 512, true, DisableMipmaps256, 2, 2},
        {"constrain 1024", 1024, 512, true, ConstrainDimensions1024, 0, 16},
        {"disable 128", 512, 512, true, DisableMipmaps128, 2, 2},
        {"constrain 512", 1024, 1024, true, ConstrainDimensions512, 1, 16},
        // A single level keeps its only level rather than pointing past it.
        {"constrain 128, one level", 1024, 1024, false, ConstrainDimensions128, 0, 16},
        {"disable 128, one level", 1024, 1024, false, DisableMipmaps128, 0, 0},
    };
    for (const auto& c : cases) {
        GLuint name = MakeChain(c.width, c.height, c.fullChain);
        // The clamp acts on the texture MakeChain has just bound.
        c.clamp();
        EXPECT_EQ(TextureValue(GL_TEXTURE_BASE_LEVEL), c.base) << c.what;
        EXPECT_EQ(TextureValue(GL_TEXTURE_MAX_LEVEL), c.max) << c.what;
        glDeleteTextures(1, &name);
    }
}

TEST_F(ImageTextureTest, ClampedSingleLevelTextureStillDraws)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A single 256 x 256 level; with a GL_LINEAR minification filter that one level is enough for
    // a complete texture.
    GLuint name = MakeChain(256, 256, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // With only one level this is expected to keep base level 0, as in LevelClamps; a base past
    // level 0 would leave the texture incomplete.
    ConstrainDimensions128();
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    unsigned char pixel[4] = {};
    // The quad from -1 to 1 covers the window, and the default texture environment scales the
    // white vertex colour by the luminance 128, giving about 128 in red at the centre.
    glReadPixels(128, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // An incomplete texture would disable texturing and leave the white vertex colour.
    EXPECT_NEAR(pixel[0], 128, 1);
    glDeleteTextures(1, &name);
}

// Square records from largest down to 1 x 1, every byte equal to the side cut to 8 bits, so 2048,
// 1024 and 256 give 0 and 128 gives 128; the caller frees them with FreeRecords.
std::vector<SQorMipmap> MakeRecords(int largest, int depth)
{
    std::vector<SQorMipmap> records;
    for (int size = largest; size >= 1; size /= 2) {
        SQorMipmap record;
        record.m_nWidth = size;
        record.m_nHeight = size;
        record.m_nDepth = depth;
        record.m_pPixels = CopyPixels(std::vector<unsigned char>(size_t(size) * size * depth, (unsigned char)size));
        records.push_back(record);
    }
    return records;
}

// Frees each record's pixels; the records keep their now dangling pointers, so the vector must not
// be used afterwards.
void FreeRecords(std::vector<SQorMipmap>& records)
{
    for (SQorMipmap& record : records)
        delete[] record.m_pPixels;
}

TEST_F(ImageTextureTest, RecordsAboveTheDriverLimitAreDropped)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    QorMaxTextureSize = 1024;
    CQorImage image(4, 4, 1);
    // Twelve records, from 2048 down to 1.
    std::vector<SQorMipmap> records = MakeRecords(2048, 1);
    GLuint name = image.SetMipmaps(records);
    ASSERT_NE(name, 0u);
    // The 2048 record exceeds the limit of 1024, leaving eleven levels from 1024 down to 1.
    EXPECT_EQ(LevelCount(), 11);
    EXPECT_EQ(LevelValue(0, GL_TEXTURE_WIDTH), 1024);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(image.GetWidth(), 1024u) << "the image takes the first uploaded record";
    EXPECT_EQ(image.GetData()[0], 0) << "1024 mod 256";
    EXPECT_NE(image.GetData(), records[1].m_pPixels) << "a copy, not the record";
    // The uncompressed figure always counts the chain: 8 bits, 1024 x 1024.
    EXPECT_NEAR(image.GetUnCompressedImageSize(), 4.0f / 3.0f, 1e-4f);
    FreeRecords(records);
}

TEST_F(ImageTextureTest, RecordFormatsAndEdgeCases)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // The driver may store a generic compressed format as a specific one, so
    // luminance is checked for being compressed at all.
    struct {
        int depth;
        GLenum expected; // 0: any compressed format
        GLint compressed;
    } cases[] = {{3, GL_RGB8, GL_FALSE}, {4, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_TRUE}, {1, 0, GL_TRUE}};
    for (const auto& c : cases) {
        CQorImage image(8, 8, c.depth);
        // High compression is requested, yet depth 3 is expected to stay GL_RGB8 while depth 4
        // becomes DXT3 and depth 1 some compressed format.
        image.SetImageOptFlags(IOF_HIGH_COMPRESSION);
        std::vector<SQorMipmap> records = MakeRecords(8, c.depth);
        image.SetMipmaps(records);
        // Levels 0 to 3 are the 8, 4, 2 and 1 sided records.
        for (int level = 0; level < 4; ++level) {
            if (c.expected) {
                EXPECT_EQ(LevelValue(level, GL_TEXTURE_INTERNAL_FORMAT), GLint(c.expected)) << c.depth;
            }
            EXPECT_EQ(LevelValue(level, GL_TEXTURE_COMPRESSED_ARB), c.compressed) << c.depth;
        }
        // Memory figures: the compressed one is level 0 alone (no chain
        // factor) and 0 for a level the driver did not compress.
        double level0 = c.compressed ? LevelValue(0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB) / 1048576.0 : 0.0;
        EXPECT_FLOAT_EQ(image.GetCompressedImageSize(), float(level0)) << c.depth;
        FreeRecords(records);
    }

    CQorImage image(2, 2, 3);
    // An empty record list still yields a texture name but no levels; a second call returns the
    // same name.
    GLuint name = image.SetMipmaps({});
    EXPECT_NE(name, 0u);
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_EQ(image.SetMipmaps({}), name);
    EXPECT_EQ(image.GetWidth(), 2u);

    // One record: uploaded, but the image keeps its own pixels.
    std::vector<SQorMipmap> one = MakeRecords(1, 3);
    const unsigned char* own = image.GetData();
    image.SetMipmaps(one);
    EXPECT_EQ(image.GetData(), own);
    FreeRecords(one);
}

TEST_F(ImageTextureTest, RecordOfAnotherDepthIsRefusedBeforeUpload)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    CQorImage image(4, 4, 4);
    std::vector<SQorMipmap> records = MakeRecords(4, 4);
    records[1].m_nDepth = 1; // its buffer holds 2 x 2 x 1 bytes only
    delete[] records[1].m_pPixels;
    // Replaced with 4 bytes so the buffer matches the depth-1 record and nothing overruns if it
    // were uploaded.
    records[1].m_pPixels = new unsigned char[4]();
    // Refused before anything is bound, so the binding stays 0.
    EXPECT_THROW(image.SetMipmaps(records), QorSystemError);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    FreeRecords(records);
}

TEST_F(ImageTextureTest, GLUFilterIgnoresTheCallersPixelStore)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    // Rows of 3 RGB pixels are 9 bytes: with the default 4-byte alignment GLU
    // would skip bytes and read past the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Pack alignment is set to 4 as well, so GLU sees a non-default caller state on both sides.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    CQorImage image = MakeImage(3, 3, 3, std::vector<unsigned char>(27, 77));
    // 3 x 3 to 5 x 2 through GLU: a uniform 77 stays 77 in all 30 bytes.
    CQorImage* sized = image.CreateSizedImage(5, 2, IOF_RESAMPLE_GLU);
    EXPECT_EQ(ImagePixels(*sized), std::vector<unsigned char>(30, 77));
    delete sized;
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the caller's state is put back";
}

TEST_F(ImageTextureTest, AnchoredRasterPositions)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    WholeWindowIdentityTransforms();
    // (0.5625, 0.5625) projects to window (200, 200).
    const float x = 0.5625f, y = 0.5625f;
    // 64 x 32 pixels; the anchor moves the raster position by the scaled size: at scale 2 the
    // image covers 128 x 64, so right and top give 200 - 128 = 72 and 200 - 64 = 136, and centre
    // gives 136 and 168.
    CQorImage image(64, 32, 4);
    using P = CQorImage::EPosition;
    struct {
        float scale;
        P horizontal, vertical;
        int rasterX, rasterY;
    } cases[] = {
        {0.0f, CQorImage::EP_RIGHT, CQorImage::EP_TOP, 200, 200}, // scales start at 0
        {2.0f, CQorImage::EP_RIGHT, CQorImage::EP_TOP, 72, 136},
        {2.0f, CQorImage::EP_CENTER, CQorImage::EP_CENTER, 136, 168},
        {2.0f, CQorImage::EP_LEFT, CQorImage::EP_BOTTOM, 200, 200},
        {1.0f, CQorImage::EP_TOP, CQorImage::EP_LEFT, 168, 184}, // other values centre
    };
    for (const auto& c : cases) {
        image.SetScale(c.scale);
        image.DrawPixels(x, y, c.horizontal, c.vertical);
        GLfloat raster[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        EXPECT_FLOAT_EQ(raster[0], float(c.rasterX)) << c.scale << " " << c.horizontal << " " << c.vertical;
        EXPECT_FLOAT_EQ(raster[1], float(c.rasterY)) << c.scale << " " << c.horizontal << " " << c.vertical;
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // DrawPixels leaves the projection matrix current and restores it to identity, as the next
    // checks show.
    EXPECT_EQ(mode, GL_PROJECTION);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_DOUBLE_EQ(projection[0], 1.0) << "the projection is popped";
    // Separate x and y scales: width 64 * 3 = 192 gives 200 - 192 = 8, height 32 * 1 gives 200 -
    // 32 = 168.
    image.SetScale(3.0f, 1.0f);
    image.DrawPixels(x, y, CQorImage::EP_RIGHT, CQorImage::EP_TOP);
    GLfloat raster[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_FLOAT_EQ(raster[0], 8.0f);
    EXPECT_FLOAT_EQ(raster[1], 168.0f);
}

TEST_F(ImageTextureTest, DrawnPixelsReachTheFrameBuffer)
{
    QOR_REQUIRE_GL_CONTEXT(m_context);
    WholeWindowIdentityTransforms();
    // Dithering off so the frame buffer keeps each channel value exactly.
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // 3 x 2 RGB (odd row length), rows bottom first, anchored at window (128, 128).
    const std::vector<unsigned char> pixels = {10, 20, 30, 40, 50, 60, 70, 80, 90,
                                               15, 25, 35, 45, 55, 65, 75, 85, 95};
    CQorImage image = MakeImage(3, 2, 3, pixels);
    // Anchor (0, 0) lies at window (128, 128) under WholeWindowIdentityTransforms, and left-bottom
    // puts the image's first pixel there.
    image.DrawPixels(0.0f, 0.0f, CQorImage::EP_LEFT, CQorImage::EP_BOTTOM);
    std::vector<unsigned char> back(3 * 2 * 3);
    // Read back as 9-byte rows with no padding, the same layout as pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(128, 128, 3, 2, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    // Exact: an RGBA8 frame buffer takes 8-bit channels unchanged without dithering.
    EXPECT_EQ(back, pixels);
}

} // namespace
