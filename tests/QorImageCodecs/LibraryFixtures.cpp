// Fixtures made with the format libraries (see the header).
#include "LibraryFixtures.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// giflib calls this for each chunk of encoded output. UserData holds the Bytes given to EGifOpen,
// so the GIF builds up in memory. Returning the full length tells giflib that every byte was
// written.
int WriteGif(GifFileType* gif, const GifByteType* data, int length)
{
    Bytes* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// libpng write callback. The io pointer is the Bytes set by png_set_write_fn, and each chunk of
// the PNG is appended to it.
void WritePng(png_structp png, png_bytep data, png_size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output lives only in the vector, so there is nothing to flush.
void FlushPng(png_structp) {}

}  // namespace

// Writes a one-frame GIF89 whose global colour map is the palette. The frame passes a null local
// map, so it uses the global one. desc.indices must hold at least width × height entries, or the
// row copies read past its end.
Bytes MakeGIF(const SGifDesc& desc)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteGif, &error);
    // Three bytes make one colour: a 12-byte palette gives 4 colours.
    int colours = int(desc.palette.size() / 3);
    ColorMapObject* map = GifMakeMapObject(colours, reinterpret_cast<const GifColorType*>(desc.palette.data()));
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, desc.screenWidth, desc.screenHeight, 8, desc.background, map);
    EGifPutImageDesc(gif, desc.left, desc.top, desc.width, desc.height, desc.interlace, nullptr);
    // Splits the flat index list into rows of width entries each. For width 4, row 2 is indices
    // 8..11.
    std::vector<std::vector<GifPixelType>> rows(size_t(desc.height));
    for (int y = 0; y < desc.height; ++y)
        rows[size_t(y)].assign(desc.indices.begin() + y * desc.width, desc.indices.begin() + (y + 1) * desc.width);
    if (desc.interlace) {
        // These are GIF's four interlace passes. They emit rows 0, 8, 16…, then 4, 12…, then 2, 6,
        // 10…, then the odd rows. For height 5 the order is 0, 4, 2, 1, 3.
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < desc.height; y += step[pass])
                EGifPutLine(gif, rows[size_t(y)].data(), desc.width);
    } else {
        for (int y = 0; y < desc.height; ++y)
            EGifPutLine(gif, rows[size_t(y)].data(), desc.width);
    }
    // Closing the file writes the trailer through WriteGif. The colour map is freed only after
    // that.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

Bytes MakePNG(const SPngDesc& desc) { return MakePNG(desc, {}); }

// Writes a non-interlaced PNG through WritePng. desc.samples must hold height rows of
// png_get_rowbytes bytes each.
Bytes MakePNG(const SPngDesc& desc, const std::vector<uint16_t>& transparentColour)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WritePng, FlushPng);
    png_set_IHDR(png, info, png_uint_32(desc.width), png_uint_32(desc.height), desc.bitDepth, desc.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!desc.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(desc.palette.data()), int(desc.palette.size() / 3));
    if (!desc.trns.empty())
        png_set_tRNS(png, info, desc.trns.data(), int(desc.trns.size()), nullptr);
    // One value sets the grey key and three set the RGB key. Any other count leaves the key all
    // zero.
    if (!transparentColour.empty()) {
        png_color_16 colour = {};
        if (transparentColour.size() == 1)
            colour.gray = transparentColour[0];
        else if (transparentColour.size() == 3) {
            colour.red = transparentColour[0];
            colour.green = transparentColour[1];
            colour.blue = transparentColour[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // A gamma of zero or below skips the gAMA chunk.
    if (desc.gamma > 0.0)
        png_set_gAMA(png, info, desc.gamma);
    png_write_info(png, info);
    // Row size comes from the IHDR fields. Width 3, RGB, 8-bit gives 9 bytes; width 10, grey,
    // 1-bit gives 2.
    size_t rowBytes = png_get_rowbytes(png, info);
    for (int y = 0; y < desc.height; ++y)
        png_write_row(png, desc.samples.data() + size_t(y) * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Compresses to a buffer that libjpeg allocates through jpeg_mem_dest. The buffer and its size are
// valid only after jpeg_finish_compress.
Bytes MakeJPEG(int width, int height, int components, const Bytes& samples, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // One component is grey; any other count is treated as RGB.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out, then the libjpeg buffer is released with free.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Writes an 8-bit, one-row-per-strip RGB TIFF file. It returns false only when the file cannot be
// opened; write errors later on are not reported.
bool WriteTIFF(const std::string& path, int width, int height, int samplesPerPixel, const Bytes& samples,
               int orientation)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    // A fourth sample is declared as unassociated alpha, so readers do not take it as colour.
    if (samplesPerPixel == 4) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tif, const_cast<uint8_t*>(samples.data() + size_t(y) * width * samplesPerPixel),
                          uint32_t(y), 0);
    TIFFClose(tif);
    return true;
}
