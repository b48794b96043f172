// PNG codec (see the header). libpng reports errors by a long jump: the
// decoding pass is a plain C-style function with no C++ object alive across
// the jump; its buffers come from malloc.
#include "PNGImage.h"

#include "QorCLocale.h"

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

const double DEFAULT_DISPLAY_EXPONENT = 2.2;
double s_dDisplayExponent = DEFAULT_DISPLAY_EXPONENT;

void UpdateDisplayExponent()
{
    const char* text = std::getenv("VIEWING_GAMMA");
    if (!text)
        return;
    // Read as "%lf" reads it in the "C" locale, whatever the host's locale.
    char* end = nullptr;
    const double value = QorStrtodC(text, &end);
    if (end != text && std::isfinite(value) && value > 0.0 &&
        std::isfinite(DEFAULT_DISPLAY_EXPONENT / value))
        s_dDisplayExponent = DEFAULT_DISPLAY_EXPONENT / value;
    else
        s_dDisplayExponent = DEFAULT_DISPLAY_EXPONENT;
}

struct SMemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadCallback(png_structp png, png_bytep out, png_size_t length)
{
    SMemoryStream* stream = static_cast<SMemoryStream*>(png_get_io_ptr(png));
    if (length > stream->size - stream->pos)
        png_error(png, "read past the end of the data");
    std::memcpy(out, stream->data + stream->pos, length);
    stream->pos += length;
}

// Every chunk up to IEND must lie inside the stream: libpng sizes some of
// its buffers from a chunk's length before it reads the chunk.
bool ChunksFit(const uint8_t* data, size_t size)
{
    size_t pos = 8;
    while (size - pos >= 12) {
        uint32_t length = (uint32_t(data[pos]) << 24) | (uint32_t(data[pos + 1]) << 16) |
                          (uint32_t(data[pos + 2]) << 8) | data[pos + 3];
        if (length > size - pos - 12)
            return false;
        bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + size_t(length);
        if (end)
            return true;
    }
    return false;
}

struct SPNGResult {
    unsigned char* pixels;  // malloc, rows top first
    png_bytep* rows;        // malloc
    uint32_t width;
    uint32_t height;
    uint32_t channels;
};

bool DecodePass(SMemoryStream* stream, SPNGResult* result)
{
    result->pixels = nullptr;
    result->rows = nullptr;
    if (stream->size < 8 || png_sig_cmp(stream->data, 0, 8) != 0 || !ChunksFit(stream->data, stream->size))
        return false;
    stream->pos = 8;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        std::free(result->rows);
        std::free(result->pixels);
        result->rows = nullptr;
        result->pixels = nullptr;
        return false;
    }
    png_set_read_fn(png, stream, ReadCallback);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    UpdateDisplayExponent();
    double fileGamma = 0.45454545454545453;
    if (!png_get_gAMA(png, info, &fileGamma))
        fileGamma = 0.45454545454545453;
    png_set_gamma(png, s_dDisplayExponent, fileGamma);
    // Every sample becomes one byte and palettes become colours, so rows are
    // always width x channels bytes. A palette's transparency becomes alpha;
    // grey and RGB keep the channels of their colour type, transparent colour
    // or not.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    png_read_update_info(png, info);

    size_t rowBytes = png_get_rowbytes(png, info), channels = png_get_channels(png, info), bytes = 0;
    if (channels < 1 || channels > 4 || rowBytes != size_t(width) * channels ||
        !QorImageByteCount(width, height, channels, bytes) || bytes == 0) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    // A stream too short for its rows fails before the buffer is made: every
    // compressed byte inflates to at most 1032 bytes.
    if ((stream->size - stream->pos) < bytes / 1032) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    result->pixels = static_cast<unsigned char*>(std::malloc(bytes));
    result->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!result->pixels || !result->rows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        result->rows[y] = result->pixels + size_t(y) * rowBytes;
    png_read_image(png, result->rows);
    png_read_end(png, endInfo);
    png_destroy_read_struct(&png, &info, &endInfo);
    std::free(result->rows);
    result->rows = nullptr;
    result->width = width;
    result->height = height;
    result->channels = uint32_t(channels);
    return true;
}

}  // namespace

double QorGetPNGDisplayExponent() { return s_dDisplayExponent; }
void QorResetPNGDisplayExponent() { s_dDisplayExponent = DEFAULT_DISPLAY_EXPONENT; }

bool DecodePNG(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    SMemoryStream stream{data, size, 0};
    SPNGResult result{nullptr, nullptr, 0, 0, 0};
    if (!DecodePass(&stream, &result))
        return false;
    size_t rowBytes = size_t(result.width) * result.channels;
    out.width = result.width;
    out.height = result.height;
    out.depth = result.channels;
    out.pixels.resize(rowBytes * result.height);
    for (size_t y = 0; y < result.height; ++y)
        std::memcpy(&out.pixels[(result.height - 1 - y) * rowBytes], result.pixels + y * rowBytes, rowBytes);
    std::free(result.pixels);
    return true;
}

CPNGImage::CPNGImage()
{
    SetData(0, 0, 3, nullptr);
}

bool CPNGImage::TakeImage(const uint8_t* data, size_t size)
{
    SQorDecodedImage image;
    if (!DecodePNG(data, size, image))
        return false;
    TakeDecoded(image);
    return true;
}

bool CPNGImage::Read(std::string file)
{
    FreeData();
    m_sFilename = file;
    QorFileBytes bytes;
    if (!QorReadFileBytes(file, bytes))
        return false;
    // pxk: a PNG stream behind a 12-byte prefix.
    std::string extension = CQorFilename(file).GetExtension();
    size_t start = 0;
    if (extension.size() >= 3 && strncasecmp(extension.c_str(), "pxk", 3) == 0) {
        if (bytes.size() < 12)
            return false;
        start = 12;
    }
    return TakeImage(bytes.data() + start, bytes.size() - start);
}

bool CPNGImage::ReadBuffer(const unsigned char* bytes, unsigned long length)
{
    FreeData();
    m_sFilename = "Buffer";
    if (!bytes)
        return false;
    return TakeImage(bytes, length);
}

bool CPNGImage::Save(std::string)
{
    SetErrorText("Writing PNG files is not supported\n");
    return false;
}
