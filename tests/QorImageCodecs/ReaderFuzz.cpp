// One fuzz target per file reader: the build compiles this source once for
// each reader, naming it in QOR_FUZZ_READER. Decoded pictures are capped at
// 16 MB so that a fuzzed size field cannot make each run slow.
#include <cstdint>
#include <cstdio>

#include <tiffio.h>

#include "BMPImage.h"
#include "FuzzQuiet.h"
#include "DDSImage.h"
#include "GIFImage.h"
#include "ImageFileBytes.h"
#include "JPEGImage.h"
#include "PCXImage.h"
#include "PNGImage.h"
#include "PPMImage.h"
#include "TGAImage.h"
#include "TIFFImage.h"

#define QOR_READER_BMP 1
#define QOR_READER_GIF 2
#define QOR_READER_PCX 3
#define QOR_READER_PPM 4
#define QOR_READER_DDS 5
#define QOR_READER_TGA 6
#define QOR_READER_JPEG 7
#define QOR_READER_PNG 8
#define QOR_READER_TIFF 9

namespace {

void Silent(const char*, const char*, va_list) {}

bool Setup()
{
    QorSetImageByteLimit(size_t(16) << 20);
    TIFFSetErrorHandler(Silent);
    TIFFSetWarningHandler(Silent);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    // The image libraries print a line for each bad chunk or marker.
    CFuzzQuiet quiet;
    SQorDecodedImage image;
#if QOR_FUZZ_READER == QOR_READER_BMP
    DecodeBMP(data, size, image);
#elif QOR_FUZZ_READER == QOR_READER_GIF
    DecodeGIF(data, size, image);
#elif QOR_FUZZ_READER == QOR_READER_PCX
    DecodePCX(data, size, image);
#elif QOR_FUZZ_READER == QOR_READER_PPM
    DecodePPM(data, size, image);
#elif QOR_FUZZ_READER == QOR_READER_DDS
    SDDSStreamImage dds;
    ReadDDSStream(data, size, dds);
#elif QOR_FUZZ_READER == QOR_READER_TGA
    ReadTGAStream(data, size);
#elif QOR_FUZZ_READER == QOR_READER_JPEG
    if (size == 0)
        return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file) {
        DecodeJPEG(file, image);
        std::fclose(file);
    }
#elif QOR_FUZZ_READER == QOR_READER_PNG
    DecodePNG(data, size, image);
#elif QOR_FUZZ_READER == QOR_READER_TIFF
    DecodeTIFF(data, size, image);
#else
#error "QOR_FUZZ_READER names no reader"
#endif
    return 0;
}
