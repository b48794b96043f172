// PNG, DDS, JPEG and Targa writers of the data set.
#include "DemoImageFiles.h"

#include <png.h>
#include <squish.h>

#include <cstring>
#include <stdexcept>

#include "QorImage.h"

namespace {

// libpng's write callback: appends each chunk of encoded bytes to the std::string that
// DemoPngBytes registered as the io pointer.
void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Nothing to flush, since the output is a string in memory.
void FlushPng(png_structp) {}

// Little-endian 32-bit field, as the DDS header stores them: 124 becomes the bytes 7C 00 00 00.
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

std::string SizeText(const CDemoImage& image)
{
    return std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + "x" +
           std::to_string(image.Channels());
}

} // namespace

std::string DemoPngBytes(const CDemoImage& image)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        throw std::runtime_error("libpng could not start a file");
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by a longjmp back to this setjmp; both structs are freed there before
    // the exception leaves.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to write an image");
    }
    // Indexed by channel count, 1 to 4; index 0 matches no channel count.
    static const int kTypes[5] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                  PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_write_fn(png, &bytes, AppendPng, FlushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 kTypes[image.Channels()], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // A picture's top row comes first in the file; ours is the last row held.
    for (int y = image.Height() - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(image.Pixel(0, y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string DemoDdsBytes(const CDemoImage& source, bool dxt5)
{
    const int w = source.Width();
    const int h = source.Height();
    // The bit test rejects a side with more than one bit set: 48 & 47 = 32 throws, while 64 & 63 =
    // 0 passes.
    if (w <= 0 || h <= 0 || (w & (w - 1)) != 0 || (h & (h - 1)) != 0)
        throw std::runtime_error("a DDS image needs power-of-two sides");
    // libsquish takes RGBA at four bytes per pixel, so every source is widened first; a missing
    // alpha becomes opaque.
    CDemoImage level = source.WithChannels(4);
    std::vector<CDemoImage> chain;
    chain.push_back(level);
    // Halving goes on until both sides reach 1; Half keeps a side of 1 at 1.
    while (chain.back().Width() > 1 || chain.back().Height() > 1)
        chain.push_back(chain.back().Half());

    const int flags = (dxt5 ? squish::kDxt5 : squish::kDxt1) | squish::kColourClusterFit;
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);  // caps, height, width, format, mips, linear size
    Put32(out, static_cast<uint32_t>(h));
    Put32(out, static_cast<uint32_t>(w));
    // The linear size field holds the byte count of the top level only.
    Put32(out, static_cast<uint32_t>(squish::GetStorageRequirements(w, h, flags)));
    Put32(out, 0);
    // Mip count: 8 x 2 gives the chain 8 x 2, 4 x 1, 2 x 1, 1 x 1, four levels.
    Put32(out, static_cast<uint32_t>(chain.size()));
    // Eleven reserved words, then the 32-byte pixel format carrying only the four-character code,
    // then the caps and four zero words, closing the 124-byte header.
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);   // pixel format size
    Put32(out, 0x4);  // four-character code
    out += dxt5 ? "DXT5" : "DXT1";
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    Put32(out, 0x1000 | 0x8 | 0x400000);  // texture, complex, mipmap
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (const CDemoImage& img : chain) {
        std::string blocks(static_cast<size_t>(squish::GetStorageRequirements(img.Width(), img.Height(), flags)), '\0');
        // Levels follow one another from the largest down to 1 x 1, each compressed from its rows
        // in stored order, bottom first.
        squish::CompressImage(img.Pixels().data(), img.Width(), img.Height(), &blocks[0], flags);
        out += blocks;
    }
    return out;
}

void DemoWritePng(CDemoOutput& out, const std::string& relative, const CDemoImage& image, const std::string& what)
{
    out.Write(relative, DemoPngBytes(image), what + ", PNG " + SizeText(image));
}

void DemoWriteDds(CDemoOutput& out, const std::string& relative, const CDemoImage& image, bool dxt5,
                  const std::string& what)
{
    int levels = 1;
    // Counts levels from the longer side the way the chain in DemoDdsBytes ends, so the
    // description matches the file: 8 x 2 gives 4.
    for (int s = std::max(image.Width(), image.Height()); s > 1; s /= 2)
        ++levels;
    out.Write(relative, DemoDdsBytes(image, dxt5),
              what + ", DDS " + (dxt5 ? "DXT5 " : "DXT1 ") + std::to_string(image.Width()) + "x" +
                  std::to_string(image.Height()) + ", " + std::to_string(levels) + " levels");
}

void DemoWriteCodec(CDemoOutput& out, const std::string& relative, const CDemoImage& image, const std::string& what)
{
    // Prepare yields the full path for the file; the pixels are copied into a new[] buffer that is
    // handed to CQorImage.
    const std::string path = out.Prepare(relative);
    const size_t bytes = image.Pixels().size();
    auto* pixels = new unsigned char[bytes];
    std::memcpy(pixels, image.Pixels().data(), bytes);
    // Rows bottom first, as the image library holds them.
    CQorImage picture(image.Width(), image.Height(), image.Channels(), pixels);
    picture.SaveFile(path);
    // The format named in the description follows the name alone: a name ending in ".jpg" with
    // something before it is reported as JPEG, anything else as Targa.
    const bool jpeg = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".jpg") == 0;
    out.Record(relative, what + (jpeg ? ", JPEG " : ", Targa ") + SizeText(image));
}
