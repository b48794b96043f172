// Fixtures made with the format libraries themselves: GIF through giflib,
// PNG through libpng, JPEG through libjpeg, TIFF through libtiff.
#ifndef QOR_LIBRARY_FIXTURES_H
#define QOR_LIBRARY_FIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

#include "CodecTestUtil.h"

// indices: width x height palette indices, top row first.
struct SGifDesc {
    int screenWidth = 0, screenHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    int background = 0;
    Bytes palette;   // R G B triples, 2^n of them
    Bytes indices;
};
Bytes MakeGIF(const SGifDesc& desc);

// rows top first; colorType as libpng's PNG_COLOR_TYPE_*; bitDepth 1..16
// with samples given one per byte (16-bit: two bytes, big-endian).
struct SPngDesc {
    int width = 0, height = 0, colorType = 0, bitDepth = 8;
    Bytes samples;   // rows top first, packed as libpng wants them
    Bytes palette;   // R G B triples for palette images
    Bytes trns;      // alpha per palette entry
    double gamma = 0.0;  // 0: no gAMA chunk
};
Bytes MakePNG(const SPngDesc& desc);
// With a tRNS chunk naming one transparent colour of a grey (one value) or
// RGB (three values) image, in the image's bit depth.
Bytes MakePNG(const SPngDesc& desc, const std::vector<uint16_t>& transparentColour);

// rows top first, components 1 or 3.
Bytes MakeJPEG(int width, int height, int components, const Bytes& samples, int quality);

// rows top first; samplesPerPixel 3 or 4 (4 with an unassociated alpha).
bool WriteTIFF(const std::string& path, int width, int height, int samplesPerPixel, const Bytes& samples,
               int orientation);

#endif
