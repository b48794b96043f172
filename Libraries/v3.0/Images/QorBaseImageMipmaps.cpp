// Mipmap records: handing out an image's chain and uploading caller-made levels.
#include "QorBaseImage.h"

#include <GL/glext.h>
#include <cstdio>
#include <cstring>

#include "QorGlobals_v3.0.h"
#include "QorOpenGLExtensions.h"

// Scales to power-of-two sides first, so each level halves evenly. An empty or oversized image
// gives no records.
std::vector<SQorMipmap> CQorBaseImage::GetMipmaps(uint32_t flags)
{
    ScaleToPowerOf2(flags);
    std::vector<SQorMipmap> records;
    unsigned char* own = GetData(0);
    const int width = int(m_nWidth), height = int(m_nHeight), depth = int(m_nDepth);
    size_t bytes = 0;
    if (!own || !QorPixelBufferBytes(width, height, depth, bytes))
        return records;
    if (depth < 1 || depth > 4)
        std::fputs("Invalid Depth in GetMipmaps\n", stderr);

    // Record 0 is a copy, so the caller may free every record without touching the image's own
    // buffer.
    SQorMipmap level;
    level.m_nWidth = width;
    level.m_nHeight = height;
    level.m_nDepth = depth;
    level.m_pPixels = new unsigned char[bytes];
    std::memcpy(level.m_pPixels, own, bytes);
    records.push_back(level);

    // While the levels are made, the image shows the previous record's pixels; restore puts the
    // own buffer back on return or throw.
    SRestoreOwnPixels restore{this, own, width, height, depth};
    try {
        while (records.back().m_nWidth > 1 || records.back().m_nHeight > 1) {
            const SQorMipmap& last = records.back();
            SQorMipmap next;
            // A side at 1 stays 1, so 4 x 1 continues as 2 x 1 and then 1 x 1.
            next.m_nWidth = last.m_nWidth > 1 ? last.m_nWidth / 2 : 1;
            next.m_nHeight = last.m_nHeight > 1 ? last.m_nHeight / 2 : 1;
            next.m_nDepth = depth;
            QorPixelBufferBytes(next.m_nWidth, next.m_nHeight, depth, bytes);
            next.m_pPixels = new unsigned char[bytes];
            // Each level is made from the one before it.
            AttachData(last.m_pPixels, last.m_nWidth, last.m_nHeight, depth);
            // Pushed before resampling, so if the filter throws, its buffer is among those the
            // catch frees.
            records.push_back(next);
            ResampleInto(flags, next.m_nWidth, next.m_nHeight, next.m_pPixels);
        }
    } catch (...) {
        for (SQorMipmap& record : records)
            delete[] record.m_pPixels;
        throw;
    }
    return records;
}

GLuint CQorBaseImage::SetMipmaps(std::vector<SQorMipmap> records, uint32_t flags)
{
    // Asked only while unknown. A failed query leaves the value negative, and every level is then
    // kept.
    if (QorMaxTextureSize < 0) {
        GLint size = -1;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        if (size > 0)
            QorMaxTextureSize = size;
    }
    const STextureChoice choice = ChooseTextureOptions(flags);

    const int depth = int(m_nDepth);
    GLenum internalFormat =
        ChooseMipmapInternalFormat(depth, choice.compress, choice.low, choice.reduced, choice.sixteen);
    // Each upload reads width x height x (the image's depth) bytes of a record,
    // so a record of another depth would be over-read: refuse it up front.
    for (const SQorMipmap& record : records) {
        size_t bytes = 0;
        if (record.m_nDepth != depth || !record.m_pPixels ||
            !QorPixelBufferBytes(record.m_nWidth, record.m_nHeight, record.m_nDepth, bytes))
            throw QorSystemError(FormatString("mipmap record of [%d x %d x %d] does not match the image depth of [%d]",
                                              record.m_nWidth, record.m_nHeight, record.m_nDepth, depth));
    }

    // Oversized levels are dropped but the order is kept. With a limit of 2048, a chain that
    // starts at 4096 uploads 2048 as level 0.
    std::vector<SQorMipmap> levels;
    for (const SQorMipmap& record : records)
        if (QorMaxTextureSize <= 0 || (record.m_nWidth <= QorMaxTextureSize && record.m_nHeight <= QorMaxTextureSize))
            levels.push_back(record);

    if (m_nTextureName == 0)
        glGenTextures(1, &m_nTextureName);
    glBindTexture(GL_TEXTURE_2D, m_nTextureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLfloat(GL_LINEAR_MIPMAP_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // With two or more levels kept, the image takes a copy of the first kept level as its pixels,
    // and the records keep their buffers. With fewer, the image's pixels are not changed.
    if (levels.size() >= 2) {
        size_t bytes = 0;
        QorPixelBufferBytes(levels[0].m_nWidth, levels[0].m_nHeight, depth, bytes);
        unsigned char* copy = new unsigned char[bytes];
        std::memcpy(copy, levels[0].m_pPixels, bytes);
        SetData(levels[0].m_nWidth, levels[0].m_nHeight, depth, copy);
    }

    if (internalFormat == 0) {
        std::fputs("Unknow Depth\n", stderr);
        throw QorSystemError(FormatString("unknown image depth of [%d]", depth));
    }
    // The depth's own format: an image holding compressed blocks caches the
    // blocks' format, which no record is in.
    const GLenum pixelFormat = PixelFormatOfDepth(m_nDepth);
    for (size_t k = 0; k < levels.size(); ++k)
        glTexImage2D(GL_TEXTURE_2D, GLint(k), GLint(internalFormat), levels[k].m_nWidth, levels[k].m_nHeight, 0,
                     pixelFormat, GL_UNSIGNED_BYTE, levels[k].m_pPixels);

    // The uncompressed figure always counts the whole chain, the compressed
    // one level 0 alone.
    UpdateMemoryFigures(choice.compress, 4.0 / 3.0, 1.0);
    return m_nTextureName;
}
