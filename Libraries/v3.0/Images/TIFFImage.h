// TIFF codec on libtiff: reads whatever the RGBA interface decodes into RGBA
// rows, writes RGB images as LZW-compressed files with one row a strip.
#ifndef QOR_TIFF_IMAGE_H
#define QOR_TIFF_IMAGE_H

#include <cstdint>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

enum class ETIFFResult { Ok, OpenFailed, TooLarge, DecodeFailed };

// Decodes a TIFF held in memory: depth 4, rows bottom first.
ETIFFResult DecodeTIFF(const uint8_t* data, size_t size, SQorDecodedImage& out);

class CTIFFImage : public CQorBaseImage {
public:
    CTIFFImage();
    ~CTIFFImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "TIFF Image"; }
};

#endif
