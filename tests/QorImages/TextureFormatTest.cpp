// Internal formats chosen for textures made in one step and from mipmap records.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "QorBaseImage.h"

namespace {

// Rows go through both choosers with the same five arguments, so each row checks the one-step
// format and the mipmap-record format side by side.
TEST(InternalFormat, EveryDepthAndChoice)
{
    // The compression choice of a row: None turns into compress false, Low into compress and low,
    // and High into compress without low.
    enum { None, High, Low };
    // Each row gives a depth, a compression choice and the reduced and sixteen flags, then the
    // expected one-step and record formats. These differ only for depths 3 to 1: depth 3 records
    // are always GL_RGB8, and with compression depths 2 and 1 get compressed luminance records but
    // plain textures. Depths 0 and 5 expect 0 from both.
    struct {
        int depth, compression;
        bool reduced, sixteen;
        GLenum texture, records;
    } cases[] = {
        {4, High, false, false, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
        {4, Low, false, false, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
        {4, High, true, true, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
        {4, None, true, true, GL_RGBA4, GL_RGBA4},
        {4, None, true, false, GL_RGBA2, GL_RGBA2},
        {4, None, false, false, GL_RGBA8, GL_RGBA8},
        {3, High, false, false, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGB8},
        {3, Low, false, false, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGB8},
        {3, None, true, true, GL_RGB5, GL_RGB8},
        {3, None, true, false, GL_R3_G3_B2, GL_RGB8},
        {3, None, false, false, GL_RGB8, GL_RGB8},
        {2, High, false, false, GL_LUMINANCE_ALPHA, GL_COMPRESSED_LUMINANCE_ALPHA_ARB},
        {2, Low, true, true, GL_LUMINANCE4_ALPHA4, GL_COMPRESSED_LUMINANCE_ALPHA_ARB},
        {2, None, true, true, GL_LUMINANCE4_ALPHA4, GL_LUMINANCE4_ALPHA4},
        {2, None, true, false, GL_LUMINANCE4_ALPHA4, GL_LUMINANCE4_ALPHA4},
        {2, None, false, false, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA},
        {1, High, false, false, GL_LUMINANCE, GL_COMPRESSED_LUMINANCE_ARB},
        {1, None, true, true, GL_LUMINANCE4, GL_LUMINANCE4},
        {1, None, true, false, GL_LUMINANCE4, GL_LUMINANCE4},
        {1, None, false, false, GL_LUMINANCE, GL_LUMINANCE},
        {0, None, false, false, 0, 0},
        {5, High, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        bool compress = c.compression != None, low = c.compression == Low;
        // With depth 4, High plus reduced and sixteen still expects DXT3, so compression is chosen
        // before the reduced formats. Without compression, sixteen picks GL_RGBA4 and its absence
        // GL_RGBA2.
        EXPECT_EQ(CQorBaseImage::ChooseInternalFormat(c.depth, compress, low, c.reduced, c.sixteen), c.texture)
            << "depth " << c.depth << " compression " << c.compression << " reduced " << c.reduced;
        EXPECT_EQ(CQorBaseImage::ChooseMipmapInternalFormat(c.depth, compress, low, c.reduced, c.sixteen),
                  c.records)
            << "depth " << c.depth << " compression " << c.compression << " reduced " << c.reduced;
    }
}

} // namespace
