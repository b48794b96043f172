// PNG codec on libpng: reads PNG files, the pxk form (a PNG behind a 12-byte
// prefix) and PNG streams held in memory; PNG is not written.
#ifndef QOR_PNG_IMAGE_H
#define QOR_PNG_IMAGE_H

#include <cstdint>
#include <string>

#include "ImageFileBytes.h"
#include "QorGlobals_v3.0.h"
#include "QorBaseImage.h"

// Decodes a PNG stream held in memory: depth = channels (palettes become RGB
// or RGBA, grey below 8 bits becomes 8-bit grey, 16-bit samples become 8-bit),
// gamma corrected with the process-wide display exponent; rows bottom first.
bool DecodePNG(const uint8_t* data, size_t size, SQorDecodedImage& out);

// The display exponent every PNG read uses: 2.2 until a read finds
// VIEWING_GAMMA set to a positive number v, then 2.2 / v for the rest of
// the process (a value of 0 or one that is not a number gives 2.2).
double QorGetPNGDisplayExponent();
void QorResetPNGDisplayExponent();  // tests: back to 2.2

class CPNGImage : public CQorBaseImage {
public:
    CPNGImage();
    ~CPNGImage() override = default;

    bool Read(std::string file) override;
    // Always false: PNG files are not written.
    bool Save(std::string file) override;
    std::string GetDescription() override { return "PNG Image"; }

    // Reads a PNG stream of length bytes from memory; the file name becomes "Buffer".
    bool ReadBuffer(const unsigned char* bytes, unsigned long length);

private:
    bool TakeImage(const uint8_t* data, size_t size);
};

#endif
