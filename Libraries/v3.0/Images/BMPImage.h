// Windows bitmap codec: reads 1, 2, 4, 8, 16, 24 and 32-bit bitmaps (RLE4,
// RLE8, bit fields, top-down) into 24-bit RGB rows, writes uncompressed
// bitmaps; also holds images handed over as a raw image buffer.
#ifndef QOR_BMP_IMAGE_H
#define QOR_BMP_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

enum class EBMPResult { Ok, Malformed, Unsupported };

// Decodes a bitmap file held in memory the way the system loader delivers
// it to the codec: depth 3, R G B, rows bottom first, the width rounded up
// to a multiple of 4 with the added columns black.
EBMPResult DecodeBMP(const uint8_t* data, size_t size, SQorDecodedImage& out);

// The file the codec writes (40-byte info header, rows padded to 4 bytes;
// depth 1 gets a grey colour table so other readers take it as grey).
bool EncodeBMP(uint32_t width, uint32_t height, uint32_t depth, const uint8_t* pixels,
               std::vector<uint8_t>& out);

class CBMPImage : public CQorBaseImage {
public:
    CBMPImage() = default;
    ~CBMPImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "BMP Image"; }

    // Copies a raw image buffer (width, height, depth as 32-bit little-endian
    // integers, then the pixels); the file name becomes "Buffer".
    bool ReadBuffer(unsigned char* buffer);
};

#endif
