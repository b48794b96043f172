// TIFF codec (see the header).
#include "TIFFImage.h"

#include <tiffio.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "QorWin32.h"

namespace {

struct SMemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t length)
{
    SMemoryFile* file = static_cast<SMemoryFile*>(handle);
    size_t n = length > 0 ? size_t(length) : 0;
    if (file->pos >= file->size)
        return 0;
    if (n > file->size - file->pos)
        n = file->size - file->pos;
    std::memcpy(buffer, file->data + file->pos, n);
    file->pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    SMemoryFile* file = static_cast<SMemoryFile*>(handle);
    uint64_t base = whence == SEEK_CUR ? file->pos : whence == SEEK_END ? file->size : 0;
    uint64_t target = base + offset;
    file->pos = target > file->size ? file->size : size_t(target);
    return target;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<SMemoryFile*>(handle)->size; }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Decodes the open image at depth 4 (rows bottom first) into the block that
// allocate(bytes) hands back (null when it cannot), which stays the
// caller's whatever the result.
template <class FAllocate>
ETIFFResult DecodeOpen(TIFF* tif, uint32_t& width, uint32_t& height, FAllocate allocate)
{
    width = 0;
    height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes))
        extraCount = 0;
    // One extra sample is taken as associated alpha.
    if (extraCount == 1) {
        uint16_t associated = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &associated);
    }
    size_t bytes = 0;
    if (width == 0 || height == 0 || !QorImageByteCount(width, height, 4, bytes))
        return ETIFFResult::TooLarge;
    uint8_t* pixels = allocate(bytes);
    if (!pixels)
        return ETIFFResult::TooLarge;
    // Each raster word holds R, G, B, A from the low byte up, and its first
    // row is the bottom row: on a little-endian machine that is already the
    // pixel layout, so libtiff decodes straight into the pixels (the blocks
    // come from new[] or a vector, aligned for words).
    uint32_t* raster = reinterpret_cast<uint32_t*>(pixels);
    // Stop at the first damaged strip or tile: a file with missing data is
    // refused rather than read with holes.
    if (TIFFReadRGBAImage(tif, width, height, raster, 1) == 0)
        return ETIFFResult::DecodeFailed;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        const uint32_t v = raster[i];
        pixels[i * 4] = uint8_t(TIFFGetR(v));
        pixels[i * 4 + 1] = uint8_t(TIFFGetG(v));
        pixels[i * 4 + 2] = uint8_t(TIFFGetB(v));
        pixels[i * 4 + 3] = uint8_t(TIFFGetA(v));
    }
#endif
    return ETIFFResult::Ok;
}

}  // namespace

ETIFFResult DecodeTIFF(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    SMemoryFile file{data, size, 0};
    TIFF* tif = TIFFClientOpen("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                               MapProc, UnmapProc);
    if (!tif)
        return ETIFFResult::OpenFailed;
    uint32_t width = 0, height = 0;
    ETIFFResult result = DecodeOpen(tif, width, height, [&out](size_t bytes) -> uint8_t* {
        out.pixels.resize(bytes);
        return out.pixels.data();
    });
    TIFFClose(tif);
    if (result != ETIFFResult::Ok) {
        out = SQorDecodedImage();
        return result;
    }
    out.width = width;
    out.height = height;
    out.depth = 4;
    return result;
}

CTIFFImage::CTIFFImage()
{
    SetData(0, 0, 3, nullptr);
}

bool CTIFFImage::Read(std::string file)
{
    FreeData();
    m_sFilename = file;
    TIFF* tif = TIFFOpen(QorResolvePath(file).c_str(), "rb");
    if (!tif) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    // The pixels are decoded in place into the block the image will own.
    std::unique_ptr<unsigned char[]> pixels;
    uint32_t width = 0, height = 0;
    ETIFFResult result = DecodeOpen(tif, width, height, [&pixels](size_t bytes) -> uint8_t* {
        try {
            pixels.reset(QorAllocPixels(bytes));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return pixels.get();
    });
    TIFFClose(tif);
    if (result == ETIFFResult::TooLarge) {
        SetErrorText("_TIFFmalloc failed");
        return false;
    }
    if (result != ETIFFResult::Ok) {
        SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
        return false;
    }
    SetData(int(width), int(height), 4, pixels.release());
    return true;
}

bool CTIFFImage::Save(std::string file)
{
    if (GetDepth() != 3) {
        SetErrorText("Only RGB saving of TIFF files supported.");
        return false;
    }
    const unsigned char* pixels = GetData(0);
    uint32_t width = GetWidth(), height = GetHeight();
    TIFF* tif = pixels ? TIFFOpen(QorResolvePath(file).c_str(), "wb") : nullptr;
    if (!tif) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_DOCUMENTNAME, "My Name");
    TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, "My Description");
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> row(rowBytes);
    for (uint32_t r = 0; r < height; ++r) {
        std::memcpy(row.data(), pixels + size_t(height - 1 - r) * rowBytes, rowBytes);
        TIFFWriteScanline(tif, row.data(), r, 0);
    }
    TIFFClose(tif);
    return true;
}
