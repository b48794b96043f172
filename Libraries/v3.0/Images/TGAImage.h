// Truevision Targa codec: reads colour-mapped, true-colour and greyscale
// files, plain or run-length encoded (types 1, 2, 3, 9, 10, 11); writes
// run-length types 10 and 11 through the packet maker CRLEHelper.
#ifndef QOR_TGA_IMAGE_H
#define QOR_TGA_IMAGE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QorBaseImage.h"
#include "QorGlobals_v3.0.h"

// What the parser found: rows bottom first, B G R (A) order as stored.
struct STGARecord {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t paletteEntries = 0;      // first index + length, 0 without a colour map
    std::vector<uint8_t> palette;     // paletteEntries R G B triples
    std::vector<uint8_t> pixels;
};

// Parses a Targa file held in memory; null when the file is refused.
std::unique_ptr<STGARecord> ReadTGAStream(const uint8_t* data, size_t size);

class CRLEHelper {
public:
    virtual ~CRLEHelper() = default;
    // Targa packets of the whole buffer, rows in memory order; null (after a
    // message) for a depth outside 1 to 4. The caller frees with delete[].
    unsigned char* RLECompress(const unsigned char* pixels, int width, int height, int depth,
                               int& outSize);
};

class CTGAImage : public CQorBaseImage {
public:
    CTGAImage();
    ~CTGAImage() override;
    CTGAImage(const CTGAImage&) = delete;
    CTGAImage& operator=(const CTGAImage&) = delete;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "TGA Image"; }
    bool IsPaletted() override { return m_pPalette != nullptr; }
    unsigned char* GetPalette() override { return m_pPalette; }

private:
    unsigned char* m_pPalette = nullptr;  // 256 R G B entries
};

#endif
