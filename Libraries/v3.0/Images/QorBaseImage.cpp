// Codec base: pixel ownership, the OpenGL pixel format, texture creation with
// the library's own mipmap chain, memory figures, colour keying and the raw
// image buffer.
#include "QorBaseImage.h"

#include <GL/glext.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "QorGlobals_v3.0.h"
#include "QorOpenGLExtensions.h"

// Negative means the driver has not been asked yet. ScaleToPowerOf2 and SetMipmaps query
// GL_MAX_TEXTURE_SIZE while it is below zero and store only a positive answer. A value of 0 or
// less leaves the sides unclamped and keeps every mipmap level.
int QorMaxTextureSize = -1;

// Multiplies one factor at a time and refuses before a product could pass the limit, so the 64-bit
// count never overflows. For 65536 x 65536 x 4 it fails at the height step, because 65536 is above
// 2^30 / 65536 = 16384. A zero factor skips the check and gives 0 bytes with true.
bool QorPixelBufferBytes(int64_t width, int64_t height, int64_t depth, size_t& bytes)
{
    // Cleared first so that a refused size leaves 0 rather than the caller's old value.
    bytes = 0;
    if (width < 0 || height < 0 || depth < 0)
        return false;
    const uint64_t limit = QorMaxPixelBufferBytes;
    uint64_t count = uint64_t(width);
    for (uint64_t factor : {uint64_t(height), uint64_t(depth)}) {
        if (factor != 0 && count > limit / factor)
            return false;
        count *= factor;
    }
    if (count > limit)
        return false;
    bytes = size_t(count);
    return true;
}

namespace {

// stride is the byte count of one pixel, so width x height x stride is the buffer length and the
// loop visits the first byte of each pixel. A buffer over the pixel-buffer limit is left
// unswapped.
void SwapRedBlue(int width, int height, int stride, unsigned char* pixels)
{
    size_t bytes = 0;
    if (width <= 0 || height <= 0 || !pixels || !QorPixelBufferBytes(width, height, stride, bytes))
        return;
    for (size_t i = 0; i < bytes; i += size_t(stride)) {
        unsigned char red = pixels[i];
        pixels[i] = pixels[i + 2];
        pixels[i + 2] = red;
    }
}

} // namespace

void SwapRedBlue3(int width, int height, unsigned char* pixels)
{
    SwapRedBlue(width, height, 3, pixels);
}

void SwapRedBlue4(int width, int height, unsigned char* pixels)
{
    SwapRedBlue(width, height, 4, pixels);
}

CQorBaseImage::~CQorBaseImage()
{
    FreeData();
}

// The base ignores the level argument because it holds a single buffer.
unsigned char* CQorBaseImage::GetData(int)
{
    return m_pData;
}

GLenum CQorBaseImage::PixelFormatOfDepth(uint32_t depth)
{
    switch (depth) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        return 0;
    }
}

// Derived from the depth on first use and kept until SetData clears it or SetGLFormat replaces it.
// A depth outside 1..4 throws instead of caching 0.
uint32_t CQorBaseImage::GetGLFormat()
{
    if (m_nGLFormat == 0) {
        m_nGLFormat = PixelFormatOfDepth(m_nDepth);
        if (m_nGLFormat == 0)
            throw QorSystemError(FormatString("unknown image depth of [%d]", int(m_nDepth)));
    }
    return m_nGLFormat;
}

void CQorBaseImage::SetData(int width, int height, int depth, unsigned char* pixels)
{
    FreeData();
    AttachData(pixels, width, height, depth);
    // The cached pixel format described the old pixels; it is derived again
    // for the new ones (callers that know better set it after this).
    m_nGLFormat = 0;
}

// Releases with delete[], so m_pData must hold a new[] buffer or null here, never pixels lent
// through AttachData.
void CQorBaseImage::FreeData()
{
    delete[] m_pData;
    m_pData = nullptr;
}

// Only overwrites the four fields. The previous buffer is neither freed nor remembered, and the
// cached pixel format is kept.
void CQorBaseImage::AttachData(unsigned char* pixels, int width, int height, int depth)
{
    m_pData = pixels;
    m_nWidth = uint32_t(width);
    m_nHeight = uint32_t(height);
    m_nDepth = uint32_t(depth);
}

std::string CQorBaseImage::GetErrorText()
{
    return m_sErrorText;
}

bool CQorBaseImage::IsPaletted()
{
    return false;
}

unsigned char* CQorBaseImage::GetPalette()
{
    return nullptr;
}

CQorBaseImage& CQorBaseImage::operator=(const CQorBaseImage& source)
{
    if (this == &source)
        return *this;
    m_pData = source.m_pData;
    m_nWidth = source.m_nWidth;
    m_nHeight = source.m_nHeight;
    m_nDepth = source.m_nDepth;
    m_fUnCompressedSize = source.m_fUnCompressedSize;
    m_fCompressedSize = source.m_fCompressedSize;
    m_sErrorText = source.m_sErrorText;
    m_nGLFormat = source.m_nGLFormat;
    m_nTextureName = source.m_nTextureName;
    return *this;
}

// Depths 4 and 3 get S3TC when compression is chosen, with low compression picking DXT5 for both,
// so a 3-byte image then gets an alpha-capable format. Otherwise they get 2-, 4- or 5-bit channels
// for reduced colour, or 8-bit channels. Luminance depths are never compressed here.
GLenum CQorBaseImage::ChooseInternalFormat(int depth, bool compress, bool low, bool reduced, bool sixteen)
{
    switch (depth) {
    case 4:
        if (compress)
            return low ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        if (reduced)
            return sixteen ? GL_RGBA4 : GL_RGBA2;
        return GL_RGBA8;
    case 3:
        if (compress)
            return low ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        if (reduced)
            return sixteen ? GL_RGB5 : GL_R3_G3_B2;
        return GL_RGB8;
    case 2:
        return reduced ? GL_LUMINANCE4_ALPHA4 : GL_LUMINANCE_ALPHA;
    case 1:
        return reduced ? GL_LUMINANCE4 : GL_LUMINANCE;
    default:
        return 0;
    }
}

// Unlike ChooseInternalFormat, depth 3 is GL_RGB8 whatever the flags, and the luminance depths can
// take the generic compressed luminance formats.
GLenum CQorBaseImage::ChooseMipmapInternalFormat(int depth, bool compress, bool low, bool reduced, bool sixteen)
{
    switch (depth) {
    case 4:
        return ChooseInternalFormat(4, compress, low, reduced, sixteen);
    case 3:
        return GL_RGB8;
    case 2:
        if (compress)
            return GL_COMPRESSED_LUMINANCE_ALPHA_ARB;
        return reduced ? GL_LUMINANCE4_ALPHA4 : GL_LUMINANCE_ALPHA;
    case 1:
        if (compress)
            return GL_COMPRESSED_LUMINANCE_ARB;
        return reduced ? GL_LUMINANCE4 : GL_LUMINANCE;
    default:
        return 0;
    }
}

// Compression needs IOF_HIGH_COMPRESSION or IOF_LOW_COMPRESSION without IOF_NO_COMPRESSION. A
// low-colour display forces the 16-bit reduced formats whatever the flags say. Without GL_S3_s3tc
// both compression choices are dropped, so the upload uses the uncompressed formats.
CQorBaseImage::STextureChoice CQorBaseImage::ChooseTextureOptions(uint32_t flags)
{
    STextureChoice choice;
    choice.compress = (flags & (IOF_HIGH_COMPRESSION | IOF_LOW_COMPRESSION)) && !(flags & IOF_NO_COMPRESSION);
    choice.low = (flags & IOF_LOW_COMPRESSION) != 0;
    choice.reduced = QorLowColorDisplay || (flags & (IOF_COLOR_8BIT | IOF_COLOR_16BIT));
    choice.sixteen = QorLowColorDisplay || (flags & IOF_COLOR_16BIT);
    if (choice.compress && !QorUCheckExtension("GL_S3_s3tc"))
        choice.compress = choice.low = false;
    return choice;
}

void CQorBaseImage::UpdateMemoryFigures(bool compressed, double uncompressedChain, double compressedChain)
{
    GLint red = 0, green = 0, blue = 0, alpha = 0, luminance = 0, width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &green);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &blue);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Channel bits are rounded up to whole bytes, so a GL_RGB5 level reporting 5 + 5 + 5 = 15 bits
    // counts as 16. A 256 x 256 level at 32 bits is 262144 bytes, which is 0.25 MB, or 0.333 MB
    // with the 4/3 chain factor.
    int bits = (red + green + blue + alpha + luminance + 7) / 8 * 8;
    m_fUnCompressedSize = float(double(bits) * width * height / 8.0 / 1048576.0 * uncompressedChain);
    // A texture that is not compressed reports no compressed size, whatever an
    // earlier texture of this object was.
    m_fCompressedSize = 0.0f;
    if (compressed) {
        // bytes stays 0 when the driver stored the level uncompressed. The compressed figure is
        // then 0, and GetTextureSize falls back to the uncompressed one.
        GLint isCompressed = GL_FALSE, bytes = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &isCompressed);
        if (isCompressed)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &bytes);
        m_fCompressedSize = float(double(bytes) / 1048576.0 * compressedChain);
    }
}

bool CQorBaseImage::BeginFileRead(const std::string& file, QorFileBytes& bytes)
{
    // The old pixels are freed before the read, so a failed read leaves the image empty and
    // GetData(0) returns null.
    FreeData();
    m_sFilename = file;
    if (QorReadFileBytes(file, bytes))
        return true;
    SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
    return false;
}

void CQorBaseImage::TakeDecoded(const SQorDecodedImage& image)
{
    // The decoder's vector is copied into a buffer of the image's own, which SetData then adopts.
    unsigned char* pixels = QorAllocPixels(image.pixels.size());
    if (!image.pixels.empty())
        std::memcpy(pixels, image.pixels.data(), image.pixels.size());
    SetData(int(image.width), int(image.height), int(image.depth), pixels);
}

GLuint CQorBaseImage::MakeTexture(uint32_t flags, int magFilter, int minFilter)
{
    bool mipmaps = (flags & IOF_MIPMAPS) != 0;
    // Checked before any GL call, so a missing image leaves no texture name generated.
    if (!GetData(0)) {
        std::fputs("throw(QorSystemError(no image has been read));\n", stderr);
        throw QorSystemError("no image has been read");
    }
    // Driver generation needs both the flag and GL_SGIS_generate_mipmap, and it only matters when
    // IOF_MIPMAPS is also set.
    bool driverGeneration = (flags & IOF_MIPMAP_EXTENSION) && QorUCheckExtension("GL_SGIS_generate_mipmap");
    const STextureChoice choice = ChooseTextureOptions(flags);

    // The name is made once and reused, so a second MakeTexture replaces the images of the same
    // texture.
    if (m_nTextureName == 0)
        glGenTextures(1, &m_nTextureName);
    glBindTexture(GL_TEXTURE_2D, m_nTextureName);
    // Rows are read tightly packed, so a row whose length is not a multiple of 4 bytes, such as 5
    // pixels of 3 bytes, uploads without skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // May replace the pixels with a resampled copy, so the pixel pointer is fetched only after
    // this call.
    ScaleToPowerOf2(flags);
    unsigned char* pixels = GetData(0);

    bool generationInUse = false;
    if (mipmaps) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLfloat(minFilter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        if (driverGeneration) {
            // Earlier errors are drained so that the check below sees only the error of the
            // generate-mipmap parameter. A driver that rejects it with GL_INVALID_ENUM falls back
            // to BuildMipmaps.
            while (glGetError() != GL_NO_ERROR) {
            }
            glTexParameterf(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, 1.0f);
            generationInUse = glGetError() != GL_INVALID_ENUM;
        }
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    int depth = int(m_nDepth);
    GLenum internalFormat = ChooseInternalFormat(depth, choice.compress, choice.low, choice.reduced, choice.sixteen);
    if (internalFormat == 0) {
        std::fputs("Unknow Depth\n", stderr);
        throw QorSystemError(FormatString("unknown image depth of [%d]", depth));
    }
    // Taken from the cache, so a format set through SetGLFormat applies to the one-step upload.
    GLenum pixelFormat = GetGLFormat();
    // A paletted 1-byte image uploads its indices with the palette when the paletted-texture
    // extension loads. This branch uploads level 0 alone even when mipmaps are requested.
    if (depth == 1 && IsPaletted() && QorULoadPalettedTextureExt()) {
        glColorTableEXT(GL_TEXTURE_2D, GL_RGB, 256, GL_RGB, GL_UNSIGNED_BYTE, GetPalette());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_COLOR_INDEX8_EXT, GLsizei(m_nWidth), GLsizei(m_nHeight), 0,
                     GL_COLOR_INDEX, GL_UNSIGNED_BYTE, pixels);
    } else if (mipmaps && !generationInUse) {
        BuildMipmaps(flags, internalFormat, pixelFormat);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), GLsizei(m_nWidth), GLsizei(m_nHeight), 0,
                     pixelFormat, GL_UNSIGNED_BYTE, pixels);
    }

    // A full chain of quarter-size levels adds 1/4 + 1/16 + ... = 1/3, so it totals 4/3 of level
    // 0. Luminance images report no compressed size because they are never compressed here.
    double chain = mipmaps ? 4.0 / 3.0 : 1.0;
    UpdateMemoryFigures(choice.compress && depth >= 3, chain, chain);
    return m_nTextureName;
}

void CQorBaseImage::BuildMipmaps(uint32_t flags, GLenum internalFormat, GLenum pixelFormat)
{
    unsigned char* own = GetData(0);
    const int width = int(m_nWidth), height = int(m_nHeight), depth = int(m_nDepth);
    size_t scratchBytes = 0;
    // Level 1 is the largest level after level 0, so two buffers sized for it hold every later
    // level. For 256 x 64 x 3, each buffer is 128 x 32 x 3 = 12288 bytes.
    if (!QorPixelBufferBytes(width > 1 ? width / 2 : 1, height > 1 ? height / 2 : 1, depth, scratchBytes))
        throw QorSystemError(FormatString("image size of [%d x %d x %d] is out of range", width, height, depth));
    // Two buffers: each level is read whole while the next is written, so a
    // filter reaching back into earlier rows never sees its own output.
    std::unique_ptr<unsigned char[]> scratch[2] = {std::unique_ptr<unsigned char[]>(new unsigned char[scratchBytes]),
                                                    std::unique_ptr<unsigned char[]>(new unsigned char[scratchBytes])};
    // Levels are attached to the image one by one below; restore puts the own buffer and sides
    // back when this returns or throws.
    SRestoreOwnPixels restore{this, own, width, height, depth};

    unsigned char* current = own;
    int w = width, h = height, level = 0, next = 0;
    // Halves each side until both are 1, and a side already at 1 stays there. For 8 x 2 the loop
    // uploads 8 x 2, 4 x 1 and 2 x 1, and the line after the loop uploads 1 x 1 as level 3.
    while (w > 1 || h > 1) {
        glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), w, h, 0, pixelFormat, GL_UNSIGNED_BYTE, current);
        int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
        // ResampleInto reads the attached pixels. AttachData is used rather than SetData because
        // SetData would free the own buffer or a scratch buffer.
        AttachData(current, w, h, depth);
        ResampleInto(flags, nw, nh, scratch[next].get());
        current = scratch[next].get();
        next = 1 - next;
        w = nw;
        h = nh;
        ++level;
    }
    glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), w, h, 0, pixelFormat, GL_UNSIGNED_BYTE, current);
}

// Each pixel's alpha grows with its channel distance from (r, g, b), so colours near the key
// become partly transparent.
void CQorBaseImage::ConvertRGBtoRGBA(unsigned char r, unsigned char g, unsigned char b, int tolerance)
{
    // Depths 1 and 2 have no three colour channels, so the image is left unchanged.
    if (m_nDepth < 3) {
        std::fputs("Only for RGB images or RGBA\n", stderr);
        return;
    }
    const unsigned char* source = GetData(0);
    size_t pixelCount = 0, bytes = 0;
    if (!source || !QorPixelBufferBytes(m_nWidth, m_nHeight, 1, pixelCount) ||
        !QorPixelBufferBytes(m_nWidth, m_nHeight, 4, bytes))
        return;
    if (tolerance < 0)
        tolerance = 0;
    if (tolerance > 100)
        tolerance = 100;
    // Tolerance 100 maps to 765 = 3 x 255, the largest possible distance. Tolerance 10 gives
    // int(76.5 + 0.5) = 77, so a pixel 30 away gets alpha 30 x 255 / 77 = 99, and one 77 or more
    // away is opaque.
    const int threshold = int(tolerance * 7.65 + 0.5);
    unsigned char* keyed = new unsigned char[bytes];
    // An RGBA source is read at 4 bytes a pixel, and its old alpha is replaced.
    const size_t stride = m_nDepth;
    for (size_t i = 0; i < pixelCount; ++i) {
        const unsigned char* p = source + i * stride;
        unsigned char* q = keyed + i * 4;
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        int alpha;
        // With zero tolerance only the exact key colour becomes transparent, and the division
        // below is not reached.
        if (threshold == 0) {
            alpha = (p[0] == r && p[1] == g && p[2] == b) ? 0 : 255;
        } else {
            int distance = std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
            alpha = distance * 255 / threshold;
            if (alpha > 255)
                alpha = 255;
        }
        q[3] = (unsigned char)alpha;
    }
    // SetData frees the source only here, after its last read, and adopts the keyed buffer with
    // depth 4.
    SetData(int(m_nWidth), int(m_nHeight), 4, keyed);
    m_nGLFormat = 0;
}

// Each side is written low byte first, so a width of 300 (0x12C) becomes 2C 01 00 00. A missing
// pixel buffer is written as zeros, so the length is still 12 + width x height x depth.
int CQorBaseImage::SaveToBuffer(unsigned char** out)
{
    *out = nullptr;
    size_t pixelBytes = 0;
    if (!QorPixelBufferBytes(m_nWidth, m_nHeight, m_nDepth, pixelBytes))
        throw QorSystemError(FormatString("image size of [%u x %u x %u] is out of range", m_nWidth, m_nHeight, m_nDepth));
    const unsigned char* pixels = GetData(0);
    unsigned char* buffer = new unsigned char[12 + pixelBytes];
    const uint32_t fields[3] = {m_nWidth, m_nHeight, m_nDepth};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k)
            buffer[f * 4 + k] = (unsigned char)(fields[f] >> (8 * k));
    if (pixelBytes > 0) {
        if (pixels)
            std::memcpy(buffer + 12, pixels, pixelBytes);
        else
            std::memset(buffer + 12, 0, pixelBytes);
    }
    *out = buffer;
    return int(12 + pixelBytes);
}
