// Binary Netpbm codec: reads pixmaps (P6) and greymaps (P5), writes RGB
// images as pixmaps.
#ifndef QOR_PPM_IMAGE_H
#define QOR_PPM_IMAGE_H

#include <cstdint>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

enum class EPPMResult { Ok, NotSupported, Malformed };

// Parses a binary Netpbm file held in memory: magic, width, height and
// maximum value as white-space separated words ('#' comments skipped), one
// white-space character, then the samples; rows bottom first in the result.
EPPMResult DecodePPM(const uint8_t* data, size_t size, SQorDecodedImage& out);

class CPPMImage : public CQorBaseImage {
public:
    CPPMImage();
    ~CPPMImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "Portable Pixmap Image"; }
};

#endif
