// GIF codec: reads the first picture of a GIF file into 24-bit RGB rows the
// way the system picture loader delivers it; GIF files are not written.
#ifndef QOR_GIF_IMAGE_H
#define QOR_GIF_IMAGE_H

#include <cstdint>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

// Decodes the first picture of a GIF held in memory onto its logical screen:
// depth 3, R G B, rows bottom first, the width rounded up to a multiple of 4
// with the added columns black. False for a file giflib refuses or a short one.
bool DecodeGIF(const uint8_t* data, size_t size, SQorDecodedImage& out);

class CGIFImage : public CQorBaseImage {
public:
    CGIFImage() = default;
    ~CGIFImage() override = default;

    bool Read(std::string file) override;
    // GIF files are not written.
    bool Save(std::string file) override;
    std::string GetDescription() override { return "GIF Image"; }
};

#endif
