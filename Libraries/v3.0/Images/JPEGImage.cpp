// JPEG codec (see the header). libjpeg reports fatal errors by a long jump:
// the passes that call it are plain C-style functions with no C++ object
// alive across the jump; their buffers come from malloc.
#include "JPEGImage.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "QorWin32.h"

namespace {

// pub is the first member, so the jpeg_error_mgr pointer that libjpeg passes back can be cast to
// the whole struct. jump is the target of ErrorExit, and truncated is set by EmitMessage.
struct SErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    bool truncated;
};

// Prints libjpeg's message, then jumps to the setjmp of the pass in progress; it never returns to
// libjpeg.
void ErrorExit(j_common_ptr info)
{
    SErrorManager* manager = reinterpret_cast<SErrorManager*>(info->err);
    (*info->err->output_message)(info);
    longjmp(manager->jump, 1);
}

// Warnings pass as libjpeg prints them, except data that ends early: that
// file is counted as unreadable.
void EmitMessage(j_common_ptr info, int level)
{
    // A negative level is a warning; num_warnings counts the warnings so only the first is
    // printed.
    SErrorManager* manager = reinterpret_cast<SErrorManager*>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        manager->truncated = true;
    if (level < 0 && info->err->num_warnings++ == 0)
        (*info->err->output_message)(info);
}

struct SDecodeResult {
    unsigned char* pixels;  // malloc, rows top first, 3 bytes a pixel
    uint32_t width;
    uint32_t height;
};

// Returns false on any failure; result->pixels is then null.
bool DecodePass(FILE* file, SDecodeResult* result)
{
    jpeg_decompress_struct info;
    SErrorManager errors;
    result->pixels = nullptr;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.emit_message = EmitMessage;
    errors.truncated = false;
    // setjmp returns nonzero when ErrorExit jumps back. pixels was set to null before it, so the
    // free does nothing if the buffer was not made yet.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(result->pixels);
        result->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    size_t bytes = 0;
    // Only grey or RGB output is accepted, and the size is checked against the limit before
    // decompression starts; an image with no pixels is refused too.
    if ((info.out_color_components != 1 && info.out_color_components != 3) ||
        !QorImageByteCount(info.output_width, info.output_height, 3, bytes) || bytes == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    result->width = info.output_width;
    result->height = info.output_height;
    result->pixels = static_cast<unsigned char*>(std::malloc(bytes));
    if (!result->pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // One row buffer from libjpeg's image pool, released by jpeg_destroy_decompress.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) {
        // The row index is taken before the read, because the read advances output_scanline.
        JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
        // Rows are stored top first at 3 bytes a pixel, and a grey value of 90 becomes 90, 90, 90.
        unsigned char* dst = result->pixels + size_t(y) * info.output_width * 3;
        if (info.output_components == 3) {
            std::memcpy(dst, row[0], size_t(info.output_width) * 3);
        } else {
            for (JDIMENSION x = 0; x < info.output_width; ++x)
                dst[x * 3] = dst[x * 3 + 1] = dst[x * 3 + 2] = row[0][x];
        }
        // The early-end warning sets the flag, and the loop stops at the first row read after it
        // instead of keeping rows the data never held.
        if (errors.truncated)
            break;
    }
    // Finish is called only for a whole image, because finishing a partial one would make libjpeg
    // raise an error; destroy runs in both cases.
    bool complete = info.output_scanline == info.output_height && !errors.truncated;
    if (complete)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!complete || errors.truncated) {
        std::free(result->pixels);
        result->pixels = nullptr;
        return false;
    }
    return true;
}

// Writes rows top first at quality 100, with baseline-compatible quantisation tables forced by the
// TRUE argument.
bool EncodePass(FILE* file, uint32_t width, uint32_t height, const unsigned char* topFirst)
{
    jpeg_compress_struct info;
    SErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.truncated = false;
    // A libjpeg error jumps here, and whatever was already written stays in the file.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is non-const, but compression only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(topFirst + size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

// The decoded rows are copied in reverse so that row 0 of the output is the bottom row: decoded
// row y goes to height - 1 - y.
bool DecodeJPEG(FILE* file, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    SDecodeResult result{nullptr, 0, 0};
    if (!DecodePass(file, &result))
        return false;
    size_t rowBytes = size_t(result.width) * 3;
    out.width = result.width;
    out.height = result.height;
    out.depth = 3;
    out.pixels.resize(rowBytes * result.height);
    for (size_t y = 0; y < result.height; ++y)
        std::memcpy(&out.pixels[(result.height - 1 - y) * rowBytes], result.pixels + y * rowBytes, rowBytes);
    std::free(result.pixels);
    return true;
}

// Sizes over JPEG_MAX_DIMENSION are refused before libjpeg would raise an error. The bottom-first
// input is copied into a top-first buffer for EncodePass.
bool EncodeJPEG(FILE* file, uint32_t width, uint32_t height, const uint8_t* rgb)
{
    if (!rgb || width == 0 || height == 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        return false;
    size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> topFirst(rowBytes * height);
    for (size_t y = 0; y < height; ++y)
        std::memcpy(&topFirst[y * rowBytes], rgb + (height - 1 - y) * rowBytes, rowBytes);
    return EncodePass(file, width, height, topFirst.data());
}

// The file is closed whether or not decoding succeeds, and on failure the error text names the
// file.
bool CJPEGImage::Read(std::string file)
{
    FreeData();
    m_sFilename = file;
    FILE* in = std::fopen(QorResolvePath(file).c_str(), "rb");
    SQorDecodedImage image;
    bool ok = in && DecodeJPEG(in, image);
    if (in)
        std::fclose(in);
    if (!ok) {
        SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
        return false;
    }
    TakeDecoded(image);
    return true;
}

bool CJPEGImage::Save(std::string file)
{
    unsigned width = GetWidth(), height = GetHeight(), depth = GetDepth();
    const unsigned char* pixels = GetData(0);
    bool ok = false;
    // A missing buffer, a zero size or a depth outside 1 to 4 fails without opening the file.
    if (pixels && width && height && depth >= 1 && depth <= 4) {
        // Grey is written as equal channels; alpha is dropped.
        std::vector<uint8_t> rgb;
        const uint8_t* source = pixels;
        if (depth != 3) {
            rgb.resize(size_t(width) * height * 3);
            for (size_t i = 0; i < size_t(width) * height; ++i) {
                const uint8_t* p = pixels + i * depth;
                // Depth 1 and 2 take the first byte as grey; depth 4 copies the first three bytes,
                // so 10, 20, 30, 255 becomes 10, 20, 30.
                if (depth <= 2)
                    rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = p[0];
                else
                    std::memcpy(&rgb[i * 3], p, 3);
            }
            source = rgb.data();
        }
        FILE* out = std::fopen(QorResolvePath(file).c_str(), "wb");
        if (out) {
            ok = EncodeJPEG(out, width, height, source);
            std::fclose(out);
        }
    }
    if (!ok) {
        SetErrorText(FormatString("Could not write file [%s]", file.c_str()));
        return false;
    }
    return true;
}
