// DirectDraw Surface codec: DXT1, DXT3 and DXT5 files kept as blocks for
// compressed upload when the driver offers texture compression (held as
// RGBA, decoded once at upload, on a software renderer); without it,
// and for every other layout (DXT2, DXT4, the common uncompressed ones),
// decoded on the CPU. Images are saved as driver-compressed S3TC with their
// mip chain.
#ifndef QOR_DDS_IMAGE_H
#define QOR_DDS_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ImageFileBytes.h"
#include "QorBaseImage.h"
#include "QorGlobals_v3.0.h"

// Builds the four colours of an 8-byte DXT colour block, each B G R A.
// dxt1 selects the three-colour-and-transparent mode when c0 <= c1.
void DecodeDXTColorBlock(const uint8_t* block, bool dxt1, uint8_t colors[4][4]);

enum class EDXTFormat { DXT1, DXT3, DXT5 };

// Decodes one 4 x 4 block (8 bytes for DXT1, 16 otherwise) into 16 texels
// B G R A, row by row from the top.
void DecodeDXTBlock(EDXTFormat format, const uint8_t* block, uint8_t texels[16][4]);

// Decodes width x height texels of blocks (rows from the top) into B G R A
// texels; texels of partial blocks past the edges are dropped. The blocks
// must hold ((width + 3) / 4) x ((height + 3) / 4) blocks.
void DecodeDXTImage(EDXTFormat format, const uint8_t* blocks, uint32_t width, uint32_t height,
                    uint8_t* bgra);

// CPU reading: level 0 of every slice (six cube faces, volume slices) side
// by side, B G R (A), rows in the order they are stored. The first stored
// row is image row 0 on every path (compressed upload, decoding on the card
// or here) and the writer stores row 0 first, so files round-trip. False
// when the file is refused.
struct SDDSStreamImage {
    uint32_t width = 0;   // all slices
    uint32_t height = 0;
    uint32_t depth = 0;   // 3 or 4
    std::vector<uint8_t> pixels;
};
bool ReadDDSStream(const uint8_t* data, size_t size, SDDSStreamImage& out);

class CDDSImage : public CQorBaseImage {
public:
    CDDSImage() = default;
    ~CDDSImage() override;
    CDDSImage(const CDDSImage&) = delete;
    CDDSImage& operator=(const CDDSImage&) = delete;

    unsigned char* GetData(int compressed) override;
    bool Read(std::string file) override;
    bool Save(std::string file) override;
    GLuint MakeTexture(uint32_t flags, int magFilter, int minFilter) override;
    std::string GetDescription() override { return "DDS Image"; }

    // The texture path of Save: stores the levels of the image's texture.
    bool SaveTextureToDDS(std::string file);

    // Tests: take the CPU path even where the driver offers compression.
    static void SetForceCPUDecoding(bool force);
    // On a software renderer (the default) compressed levels are decoded
    // once at upload and held as RGBA; off, they stay compressed everywhere.
    static void SetExpandForSoftwareRenderer(bool expand);

    int GetMipLevelCount() const { return m_nMipLevels; }
    bool HasCompressedData() const { return m_pCompressed != nullptr; }

private:
    struct SCompressed {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t components = 0;
        uint32_t format = 0;
        uint32_t storedLevels = 0;  // complete levels in blocks
        std::vector<uint8_t> blocks;
    };

    bool ReadCompressed(const QorFileBytes& bytes);
    bool ReadCPU(const QorFileBytes& bytes);
    bool SavePixels(std::string file);
    bool WriteFile(const std::string& file, uint32_t width, uint32_t height, const char* fourCC,
                   const std::vector<uint32_t>& levelBytes, const std::vector<uint8_t>& data);
    void FreeCompressed();

    int m_nMipLevels = 0;
    SCompressed* m_pCompressed = nullptr;
};

#endif
