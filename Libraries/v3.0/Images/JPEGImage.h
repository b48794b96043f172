// JPEG codec on libjpeg: reads colour and grey files into RGB rows, writes
// RGB files at quality 100.
#ifndef QOR_JPEG_IMAGE_H
#define QOR_JPEG_IMAGE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

// Decodes the JPEG stream at the file's position: depth 3, rows bottom
// first. False when libjpeg refuses it, the data ends early, the picture is
// too large or it does not decode to one or three components.
bool DecodeJPEG(FILE* file, SQorDecodedImage& out);

// Writes width x height RGB pixels (rows bottom first) as a quality-100 file.
bool EncodeJPEG(FILE* file, uint32_t width, uint32_t height, const uint8_t* rgb);

class CJPEGImage : public CQorBaseImage {
public:
    CJPEGImage() = default;
    ~CJPEGImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "JPEG Image"; }
};

#endif
