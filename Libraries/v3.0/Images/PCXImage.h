// ZSoft PCX codec: run-length encoded files of 8-bit planes, one plane a
// channel, read and written.
#ifndef QOR_PCX_IMAGE_H
#define QOR_PCX_IMAGE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

// Decodes a PCX file held in memory into rows bottom first, one channel per
// plane. False for a short or inconsistent file.
bool DecodePCX(const uint8_t* data, size_t size, SQorDecodedImage& out);

// Run-length encodes one plane line into the stream; returns the bytes
// written, 0 when a write fails.
size_t EncodePCXLine(const uint8_t* bytes, size_t count, FILE* stream);

class CPCXImage : public CQorBaseImage {
public:
    CPCXImage() = default;
    ~CPCXImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "ZSoft PCX Image"; }
};

#endif
