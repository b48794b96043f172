// DirectDraw Surface codec (see the header).
#include "DDSImage.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "ImageFileBytes.h"
#include "QorOpenGLExtensions.h"
#include "QorWin32.h"

namespace {

// Shared by every CDDSImage through SetForceCPUDecoding. While true, Read never tries the
// compressed path and always decodes to pixels on the CPU, even when a context and the compression
// extension are available.
bool s_bForceCPU = false;
// Shared by every CDDSImage through SetExpandForSoftwareRenderer. MakeTexture consults it together
// with SoftwareRenderer() on each call, so a change affects only textures made afterwards.
bool s_bExpandForSoftware = true;

// The 4-byte "DDS " magic plus the 124-byte header. Pixel data of level 0 starts right after it,
// and WriteFile writes exactly this many header bytes.
const uint32_t DDS_HEADER_BYTES = 128;

// Packs four characters little-endian, first character in the low byte. The result compares
// directly with the 32-bit value QorGetU32LE reads from header offset 84.
uint32_t FourCC(const char* s)
{
    return uint32_t(uint8_t(s[0])) | (uint32_t(uint8_t(s[1])) << 8) | (uint32_t(uint8_t(s[2])) << 16) |
           (uint32_t(uint8_t(s[3])) << 24);
}

// Gives 8 bytes per 4x4 block for the DXT1 format that ReadCompressed records, and 16 for any
// other format, which covers the DXT3 and DXT5 ones.
size_t BlockBytes(uint32_t format) { return format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16; }

// Partial blocks count as whole ones: a 5x3 DXT1 level needs 2 x 1 blocks, so 16 bytes; a 1x1
// level still needs one full block.
size_t LevelBlockBytes(uint32_t width, uint32_t height, size_t blockBytes)
{
    return ((size_t(width) + 3) / 4) * ((size_t(height) + 3) / 4) * blockBytes;
}

// True when an OpenGL context is current on this thread.
bool HaveContext() { return glGetString(GL_VERSION) != nullptr; }

// The renderer of the current context rasterises on the CPU.
bool SoftwareRenderer()
{
    // Any renderer string containing one of these names counts as software. A null string, as when
    // no context is current, gives false.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                        std::strstr(renderer, "swrast"));
}

// 5-bit (or 4-, 6-bit) widening of the uncompressed layouts: shift up and
// fill the low bits with ones when the value is odd.
uint8_t Widen(uint32_t x, unsigned bits)
{
    // Worked values for 5 bits: 31 becomes 248 | 7 = 255, 16 becomes 128 with nothing filled, and
    // 1 becomes 8 | 7 = 15.
    uint32_t v = x << (8 - bits);
    if (x & 1)
        v |= (1u << (8 - bits)) - 1;
    return uint8_t(v);
}

// DXT2 and DXT4 files are mapped onto DXT3 and DXT5 by ReadDDSStream. The remaining values name
// the uncompressed layouts it recognises by their header masks.
enum class ELayout { DXT1, DXT3, DXT5, A8R8G8B8, A1R5G5B5, A4R4G4B4, R8G8B8, X1R5G5B5, R5G6B5 };

// Writes one texel as B, G, R, A bytes. Only the uncompressed layouts are handled; a DXT layout
// falls to default and leaves bgra untouched, so block data goes through DecodeDXTImage instead.
void DecodeTexel(ELayout layout, const uint8_t* p, uint8_t* bgra)
{
    switch (layout) {
    // In little-endian memory an A8R8G8B8 texel is already stored as B, G, R, A, so it is copied
    // as is.
    case ELayout::A8R8G8B8:
        std::memcpy(bgra, p, 4);
        break;
    case ELayout::R8G8B8:
        bgra[0] = p[0];
        bgra[1] = p[1];
        bgra[2] = p[2];
        bgra[3] = 255;
        break;
    case ELayout::R5G6B5: {
        uint32_t v = QorGetU16LE(p);
        bgra[0] = Widen(v & 0x1F, 5);
        bgra[1] = Widen((v >> 5) & 0x3F, 6);
        bgra[2] = Widen((v >> 11) & 0x1F, 5);
        bgra[3] = 255;
        break;
    }
    // Both 1-5-5-5 layouts share the bit split. The top bit becomes alpha 255 only for A1R5G5B5;
    // X1R5G5B5 always gets alpha 0.
    case ELayout::X1R5G5B5:
    case ELayout::A1R5G5B5: {
        uint32_t v = QorGetU16LE(p);
        bgra[0] = Widen(v & 0x1F, 5);
        bgra[1] = Widen((v >> 5) & 0x1F, 5);
        bgra[2] = Widen((v >> 10) & 0x1F, 5);
        bgra[3] = (layout == ELayout::A1R5G5B5 && (v & 0x8000)) ? 255 : 0;
        break;
    }
    case ELayout::A4R4G4B4: {
        uint32_t v = QorGetU16LE(p);
        bgra[0] = Widen(v & 0xF, 4);
        bgra[1] = Widen((v >> 4) & 0xF, 4);
        bgra[2] = Widen((v >> 8) & 0xF, 4);
        bgra[3] = Widen((v >> 12) & 0xF, 4);
        break;
    }
    default:
        break;
    }
}

// Gives the byte size of one level. For example, DXT5 at 64x64 is 16 x 16 blocks x 16 = 4096
// bytes, and R8G8B8 at 64x64 is 12288. The default case covers the three 16-bit layouts at 2 bytes
// per texel.
size_t LayoutLevelBytes(ELayout layout, uint32_t w, uint32_t h)
{
    switch (layout) {
    case ELayout::DXT1:
        return LevelBlockBytes(w, h, 8);
    case ELayout::DXT3:
    case ELayout::DXT5:
        return LevelBlockBytes(w, h, 16);
    case ELayout::R8G8B8:
        return size_t(w) * h * 3;
    case ELayout::A8R8G8B8:
        return size_t(w) * h * 4;
    default:
        return size_t(w) * h * 2;
    }
}

// Counts levels by halving the longer side down to 1. For example, 256x64 halves 256 eight times,
// giving 9 levels, and 1x1 gives 1.
uint32_t FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t side = width > height ? width : height, levels = 1;
    while (side > 1) {
        side >>= 1;
        ++levels;
    }
    return levels;
}

}  // namespace

// The first four bytes hold two 5-6-5 endpoints. The four palette entries come out in B, G, R, A
// order, each 5- or 6-bit channel widened by repeating its top bits, so 31 becomes 255 and 63
// becomes 255.
void DecodeDXTColorBlock(const uint8_t* block, bool dxt1, uint8_t colors[4][4])
{
    uint16_t c0 = QorGetU16LE(block), c1 = QorGetU16LE(block + 2);
    auto widen = [](uint16_t c, uint8_t* out) {
        uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
        out[0] = uint8_t((b << 3) | (b >> 2));
        out[1] = uint8_t((g << 2) | (g >> 4));
        out[2] = uint8_t((r << 3) | (r >> 2));
        out[3] = 255;
    };
    widen(c0, colors[0]);
    widen(c1, colors[1]);
    // In DXT1, c0 <= c1 selects three-colour mode: entry 2 is the midpoint and entry 3 is
    // transparent black. Every other case uses four opaque colours.
    if (dxt1 && c0 <= c1) {
        for (int k = 0; k < 3; ++k)
            colors[2][k] = uint8_t((colors[0][k] + colors[1][k]) / 2);
        colors[2][3] = 255;
        colors[3][0] = colors[3][1] = colors[3][2] = colors[3][3] = 0;
    } else {
        for (int k = 0; k < 3; ++k) {
            // These are the one-third points with rounding. For endpoints 255 and 0, entry 2 is
            // (510 + 1) / 3 = 170 and entry 3 is (255 + 1) / 3 = 85.
            colors[2][k] = uint8_t((2 * colors[0][k] + colors[1][k] + 1) / 3);
            colors[3][k] = uint8_t((colors[0][k] + 2 * colors[1][k] + 1) / 3);
        }
        colors[2][3] = colors[3][3] = 255;
    }
}

void DecodeDXTBlock(EDXTFormat format, const uint8_t* block, uint8_t texels[16][4])
{
    // DXT3 and DXT5 blocks carry 8 alpha bytes before the colour half. DXT1 blocks are the colour
    // half alone.
    const uint8_t* colorBlock = format == EDXTFormat::DXT1 ? block : block + 8;
    uint8_t colors[4][4];
    DecodeDXTColorBlock(colorBlock, format == EDXTFormat::DXT1, colors);
    for (int i = 0; i < 16; ++i) {
        // Bytes 4 to 7 of the colour half hold one row each, with 2 bits per texel and the
        // leftmost texel in the lowest bits.
        int index = (colorBlock[4 + i / 4] >> (2 * (i % 4))) & 3;
        std::memcpy(texels[i], colors[index], 4);
    }
    if (format == EDXTFormat::DXT3) {
        for (int i = 0; i < 16; ++i) {
            uint16_t row = QorGetU16LE(block + 2 * (i / 4));
            // DXT3 stores explicit 4-bit alpha in one 16-bit word per row. Multiplying by 17 maps
            // 0..15 onto 0..255, so 15 becomes 255.
            texels[i][3] = uint8_t(((row >> (4 * (i % 4))) & 0xF) * 17);
        }
    } else if (format == EDXTFormat::DXT5) {
        uint32_t a[8];
        a[0] = block[0];
        a[1] = block[1];
        // With a0 > a1 there are six interpolated steps, for example a0 = 255, a1 = 0, k = 1 gives
        // (1530 + 3) / 7 = 218. Otherwise there are four steps, plus fixed 0 and 255 at indices 6
        // and 7.
        if (a[0] > a[1]) {
            for (uint32_t k = 1; k <= 6; ++k)
                a[k + 1] = ((7 - k) * a[0] + k * a[1] + 3) / 7;
        } else {
            for (uint32_t k = 1; k <= 4; ++k)
                a[k + 1] = ((5 - k) * a[0] + k * a[1] + 2) / 5;
            a[6] = 0;
            a[7] = 255;
        }
        // The six bytes after the two endpoints form 48 bits of 3-bit indices, texel 0 in the
        // lowest bits.
        uint64_t bits = 0;
        for (int b = 0; b < 6; ++b)
            bits |= uint64_t(block[2 + b]) << (8 * b);
        for (int i = 0; i < 16; ++i)
            texels[i][3] = uint8_t(a[(bits >> (3 * i)) & 7]);
    }
}

// Blocks are stored row-major, blocksWide per row. The output is BGRA with width * 4 bytes per
// row. Texels of partial edge blocks that fall past width or height are dropped: at width 5 there
// are two blocks per row, and only column 0 of the second is written.
void DecodeDXTImage(EDXTFormat format, const uint8_t* blocks, uint32_t width, uint32_t height, uint8_t* bgra)
{
    size_t blockBytes = format == EDXTFormat::DXT1 ? 8 : 16;
    size_t blocksWide = (size_t(width) + 3) / 4, blocksHigh = (size_t(height) + 3) / 4;
    uint8_t texels[16][4];
    for (size_t by = 0; by < blocksHigh; ++by) {
        for (size_t bx = 0; bx < blocksWide; ++bx) {
            DecodeDXTBlock(format, blocks + (by * blocksWide + bx) * blockBytes, texels);
            for (size_t ty = 0; ty < 4; ++ty) {
                size_t y = by * 4 + ty;
                if (y >= height)
                    break;
                for (size_t tx = 0; tx < 4; ++tx) {
                    size_t x = bx * 4 + tx;
                    if (x >= width)
                        break;
                    std::memcpy(bgra + (y * width + x) * 4, texels[ty * 4 + tx], 4);
                }
            }
        }
    }
}

bool ReadDDSStream(const uint8_t* data, size_t size, SDDSStreamImage& out)
{
    // Resetting first means every false return leaves an empty image behind.
    out = SDDSStreamImage();
    if (size < DDS_HEADER_BYTES || std::memcmp(data, "DDS ", 4) != 0)
        return false;
    // These fields are read at fixed offsets into the 128-byte header, whose size was checked just
    // above.
    uint32_t flags = QorGetU32LE(data + 8), height = QorGetU32LE(data + 12), width = QorGetU32LE(data + 16);
    uint32_t volumeDepth = QorGetU32LE(data + 24), mipCount = QorGetU32LE(data + 28);
    uint32_t pfFlags = QorGetU32LE(data + 80), fourCC = QorGetU32LE(data + 84);
    uint32_t bitCount = QorGetU32LE(data + 88), greenMask = QorGetU32LE(data + 96);
    uint32_t alphaMask = QorGetU32LE(data + 104), caps2 = QorGetU32LE(data + 112);
    // Sides are held as 16-bit signed values.
    if (width < 1 || height < 1 || width > 32767 || height > 32767)
        return false;

    // A stored count of 1 means one level; a count of 0 also means one.
    uint32_t levels = 1;
    // A nonzero stored count is capped at the full chain length, so an oversized count cannot walk
    // past the levels the sides allow.
    if (mipCount != 0) {
        levels = FullChainLength(width, height);
        if (mipCount < levels)
            levels = mipCount;
    }
    // A set volume flag makes the stored depth the slice count. Otherwise any of the caps2 bits in
    // 0xFE00 makes six slices. Slices are laid side by side, so a 64x64 cube map decodes to a
    // 384x64 image.
    uint32_t slices = 1;
    if (flags & 0x800000)
        slices = volumeDepth;
    else if (caps2 & 0xFE00)
        slices = 6;

    ELayout layout;
    if (fourCC == FourCC("DXT1"))
        layout = ELayout::DXT1;
    else if (fourCC == FourCC("DXT2") || fourCC == FourCC("DXT3"))
        layout = ELayout::DXT3;
    else if (fourCC == FourCC("DXT4") || fourCC == FourCC("DXT5"))
        layout = ELayout::DXT5;
    else if (pfFlags == 0x41 && bitCount == 32 && alphaMask == 0xFF000000u)
        layout = ELayout::A8R8G8B8;
    else if (pfFlags == 0x41 && bitCount == 16 && alphaMask == 0x8000)
        layout = ELayout::A1R5G5B5;
    else if (pfFlags == 0x41 && bitCount == 16 && alphaMask == 0xF000)
        layout = ELayout::A4R4G4B4;
    else if (pfFlags == 0x40 && bitCount == 24)
        layout = ELayout::R8G8B8;
    else if (pfFlags == 0x40 && bitCount == 16 && greenMask == 0x3E0)
        layout = ELayout::X1R5G5B5;
    else if (pfFlags == 0x40 && bitCount == 16 && greenMask == 0x7E0)
        layout = ELayout::R5G6B5;
    else
        return false;
    // Layouts without an alpha channel decode to 3 bytes per pixel; the others, including every
    // DXT, decode to 4.
    uint32_t depth = (layout == ELayout::R8G8B8 || layout == ELayout::X1R5G5B5 || layout == ELayout::R5G6B5) ? 3 : 4;

    size_t outBytes = 0;
    // A volume depth of 0 yields no slices and fails here. QorImageByteCount must also accept the
    // side-by-side width.
    if (slices == 0 || !QorImageByteCount(size_t(width) * slices, height, depth, outBytes))
        return false;
    // Level 0 of every slice must be in the file before anything is made.
    size_t level0 = LayoutLevelBytes(layout, width, height);
    // Dividing avoids multiplying level0 by slices; level0 is never 0 because both sides are at
    // least 1. For example, six 4096-byte slices need 24576 bytes after the header.
    if ((size - DDS_HEADER_BYTES) / level0 < slices)
        return false;

    size_t outWidth = size_t(width) * slices;
    out.width = uint32_t(outWidth);
    out.height = height;
    out.depth = depth;
    out.pixels.assign(outBytes, 0);
    // One BGRA scratch buffer of a single slice's size is reused for every slice.
    std::vector<uint8_t> bgra(size_t(width) * height * 4);
    size_t pos = DDS_HEADER_BYTES;
    for (uint32_t slice = 0; slice < slices; ++slice) {
        // A later slice whose level 0 is incomplete discards everything already decoded and fails
        // the whole read.
        if (size - pos < level0) {
            out = SDDSStreamImage();
            return false;
        }
        const uint8_t* p = data + pos;
        switch (layout) {
        case ELayout::DXT1:
            DecodeDXTImage(EDXTFormat::DXT1, p, width, height, bgra.data());
            break;
        case ELayout::DXT3:
            DecodeDXTImage(EDXTFormat::DXT3, p, width, height, bgra.data());
            break;
        case ELayout::DXT5:
            DecodeDXTImage(EDXTFormat::DXT5, p, width, height, bgra.data());
            break;
        default: {
            // The texel size matches LayoutLevelBytes: 3 bytes for R8G8B8, 4 for A8R8G8B8, and 2
            // for the 16-bit layouts.
            size_t texel = layout == ELayout::R8G8B8 ? 3 : layout == ELayout::A8R8G8B8 ? 4 : 2;
            for (size_t i = 0; i < size_t(width) * height; ++i)
                DecodeTexel(layout, p + i * texel, &bgra[i * 4]);
            break;
        }
        }
        // Each slice fills its own band of columns, starting at slice * width. When depth is 3,
        // only the first three BGRA bytes are copied, so alpha is dropped.
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x)
                std::memcpy(&out.pixels[(y * outWidth + size_t(slice) * width + x) * depth],
                            &bgra[(y * width + x) * 4], depth);
        // Step past the whole chain of this slice; missing later levels only
        // matter when another slice follows.
        uint32_t w = width, h = height;
        for (uint32_t level = 0; level < levels; ++level) {
            size_t bytes = LayoutLevelBytes(layout, w, h);
            // pos is clamped to size instead of running past it. A following slice then meets the
            // check at the top of the loop and fails.
            pos = bytes > size - pos ? size : pos + bytes;
            // Sides halve rounding up: 5 becomes 3, then 2, then 1. This sizes the skipped levels.
            w = (w + 1) >> 1;
            h = (h + 1) >> 1;
        }
    }
    return true;
}

// Affects every CDDSImage that reads afterwards.
void CDDSImage::SetForceCPUDecoding(bool force) { s_bForceCPU = force; }

// Affects every CDDSImage that makes textures afterwards.
void CDDSImage::SetExpandForSoftwareRenderer(bool expand) { s_bExpandForSoftware = expand; }

CDDSImage::~CDDSImage() { FreeCompressed(); }

// The pointer is cleared after the delete, so a later call, or the destructor after Read, deletes
// nothing twice.
void CDDSImage::FreeCompressed()
{
    delete m_pCompressed;
    m_pCompressed = nullptr;
}

// A nonzero compressed argument returns the stored blocks of all kept levels, or null when there
// are none. A zero argument returns pixels, decoding level 0 of the blocks through OpenGL the
// first time they are asked for.
unsigned char* CDDSImage::GetData(int compressed)
{
    if (compressed)
        return m_pCompressed && !m_pCompressed->blocks.empty() ? m_pCompressed->blocks.data() : nullptr;
    unsigned char* pixels = CQorBaseImage::GetData(0);
    // Pixels already decoded, or an image read on the CPU path, return straight away. Only a
    // compressed read without pixels goes on to decode.
    if (pixels || !m_pCompressed)
        return pixels;
    if (!HaveContext() || !QorULoadTextureCompressionExt()) {
        std::cerr << "Cannot decompress dds data\n";
        return nullptr;
    }
    const SCompressed& c = *m_pCompressed;
    size_t bytes = 0;
    if (!QorImageByteCount(c.width, c.height, c.components, bytes) || bytes == 0)
        return nullptr;
    // The caller's 2D binding is saved here and restored after the temporary texture is deleted.
    GLuint texture = 0;
    GLint current = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 goes up, because only its pixels are read back.
    glCompressedTexImage2DARB(GL_TEXTURE_2D, 0, c.format, GLsizei(c.width), GLsizei(c.height), 0,
                              GLsizei(LevelBlockBytes(c.width, c.height, BlockBytes(c.format))),
                              c.blocks.data());
    // DXT1 records 3 components, so it comes back as RGB and loses its transparent texels. DXT3
    // and DXT5 come back as RGBA.
    GLenum format = c.components == 4 ? GL_RGBA : GL_RGB;
    unsigned char* result = QorAllocPixels(bytes);
    // The read-back fills exactly width x height pixels, tightly packed,
    // whatever pack state the caller keeps (a row length or skips would
    // write past the buffer); the caller's state comes back afterwards.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum mode : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES,
                        GL_PACK_LSB_FIRST, GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_IMAGES})
        glPixelStorei(mode, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, result);
    glPopClientAttrib();
    glDeleteTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, GLuint(current));
    // SetData keeps the read-back buffer, so the next call returns it from the base class without
    // touching OpenGL.
    SetData(int(c.width), int(c.height), int(c.components), result);
    SetGLFormat(format);
    return result;
}

// All earlier pixels, blocks and mip count are cleared first, so a failed read leaves an empty
// image with an error text.
bool CDDSImage::Read(std::string file)
{
    FreeData();
    FreeCompressed();
    m_nMipLevels = 0;
    m_sFilename = file;
    QorFileBytes bytes;
    bool opened = QorReadFileBytes(file, bytes);
    // The choice of path is made before the file is opened and also picks which error text an open
    // failure reports.
    bool compressedPath = !s_bForceCPU && HaveContext() && QorULoadTextureCompressionExt();
    if (!opened) {
        SetErrorText(FormatString(compressedPath ? "Could not read dds file [%s]" : "Could not open file [%s]",
                                  file.c_str()));
        return false;
    }
    // Only DXT1, DXT3 and DXT5 blocks go up as they are stored; every other
    // layout (uncompressed, DXT2, DXT4) is decoded here instead.
    if (compressedPath && ReadCompressed(bytes))
        return true;
    // The CPU decode is also the fallback when a compressed read was attempted but rejected the
    // file.
    if (!ReadCPU(bytes)) {
        SetErrorText(FormatString("Could not read dds file [%s]", file.c_str()));
        return false;
    }
    return true;
}

// DXT2, DXT4 and uncompressed layouts fail here, which sends Read on to ReadCPU.
bool CDDSImage::ReadCompressed(const QorFileBytes& bytes)
{
    if (bytes.size() < DDS_HEADER_BYTES || std::memcmp(bytes.data(), "DDS ", 4) != 0)
        return false;
    const uint8_t* h = bytes.data();
    uint32_t height = QorGetU32LE(h + 12), width = QorGetU32LE(h + 16), mipCount = QorGetU32LE(h + 28);
    uint32_t fourCC = QorGetU32LE(h + 84);
    auto record = std::make_unique<SCompressed>();
    if (fourCC == FourCC("DXT1")) {
        record->format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        record->components = 3;
    } else if (fourCC == FourCC("DXT3")) {
        record->format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        record->components = 4;
    } else if (fourCC == FourCC("DXT5")) {
        record->format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        record->components = 4;
    } else {
        return false;
    }
    if (width < 1 || height < 1 || width > 32767 || height > 32767)
        return false;
    // Keep the levels the header promises that the file really holds; level
    // 0 must be complete.
    size_t blockBytes = BlockBytes(record->format), available = bytes.size() - DDS_HEADER_BYTES, total = 0;
    // A count of 0 promises one level. The promise is capped at the full chain length.
    uint32_t promised = mipCount < 1 ? 1 : mipCount, levels = FullChainLength(width, height);
    if (promised < levels)
        levels = promised;
    // This walks level by level and stops at the first level not wholly in the file. Sides halve
    // rounding down and never drop below 1. For example, a 64x64 DXT5 file promising 7 levels but
    // holding 4096 + 1024 bytes keeps 2 levels.
    uint32_t stored = 0, w = width, h2 = height;
    for (uint32_t level = 0; level < levels; ++level) {
        size_t n = LevelBlockBytes(w, h2, blockBytes);
        // Comparing against the remaining bytes avoids adding n to total before the check.
        if (n > available - total)
            break;
        total += n;
        ++stored;
        w = w > 1 ? w / 2 : 1;
        h2 = h2 > 1 ? h2 / 2 : 1;
    }
    if (stored == 0)
        return false;
    record->width = width;
    record->height = height;
    record->storedLevels = stored;
    // Only the complete levels are copied; trailing bytes after them are not kept.
    record->blocks.assign(bytes.begin() + DDS_HEADER_BYTES, bytes.begin() + DDS_HEADER_BYTES + long(total));
    // The sides and depth are recorded with no pixels. GetData(0) produces the pixels on demand
    // from the blocks.
    SetData(int(width), int(height), int(record->components), nullptr);
    SetGLFormat(record->format);
    // This is the header's count, not the number of levels actually stored, which lives in
    // storedLevels.
    m_nMipLevels = int(mipCount);
    m_pCompressed = record.release();
    return true;
}

bool CDDSImage::ReadCPU(const QorFileBytes& bytes)
{
    SDDSStreamImage image;
    if (!ReadDDSStream(bytes.data(), bytes.size(), image))
        return false;
    // The same header field that ReadDDSStream caps, kept here uncapped.
    m_nMipLevels = int(QorGetU32LE(bytes.data() + 28));
    unsigned char* pixels = QorAllocPixels(image.pixels.size());
    std::memcpy(pixels, image.pixels.data(), image.pixels.size());
    // ReadDDSStream produces B, G, R(, A); the swap turns the pixels into RGB or RGBA order.
    if (image.depth == 3)
        SwapRedBlue3(int(image.width), int(image.height), pixels);
    else
        SwapRedBlue4(int(image.width), int(image.height), pixels);
    SetData(int(image.width), int(image.height), int(image.depth), pixels);
    return true;
}

GLuint CDDSImage::MakeTexture(uint32_t flags, int magFilter, int minFilter)
{
    // Blocks go up compressed only when a compressed read left them.
    if (!m_pCompressed || !QorULoadTextureCompressionExt()) {
        // GetData(0) also decodes blocks to pixels when a context allows, so a compressed read can
        // still end in an uncompressed texture here.
        if (GetData(0))
            return CQorBaseImage::MakeTexture(flags, magFilter, minFilter);
        SetErrorText("Cannont make compressed texture without compression support.");
        return 0;
    }
    const SCompressed& c = *m_pCompressed;
    // Bit 0 of flags requests a mipmap chain; without it only level 0 is uploaded.
    bool mipmaps = (flags & 0x1) != 0;
    bool expand = s_bExpandForSoftware && SoftwareRenderer();
    GLuint scratch = 0;
    if (expand) {
        // Tightly packed rows whatever row length or skips the caller keeps.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        for (GLenum mode : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SWAP_BYTES,
                            GL_UNPACK_LSB_FIRST, GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_IMAGES, GL_PACK_ROW_LENGTH,
                            GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST,
                            GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_IMAGES})
            glPixelStorei(mode, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGenTextures(1, &scratch);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without mipmaps the texture has one level. GL_LINEAR keeps it complete, since a mipmapping
    // min filter would need the missing levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mipmaps ? magFilter : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? minFilter : GL_LINEAR);
    size_t blockBytes = BlockBytes(c.format), offset = 0;
    std::vector<uint8_t> bgra;
    uint32_t w = c.width, h = c.height;
    // The loop runs until both sides reach 0, clamping either side to 1 meanwhile. For 8x2 it
    // uploads 8x2, 4x1, 2x1 and 1x1, the same 4 levels as FullChainLength.
    for (uint32_t level = 0; w || h; ++level) {
        if (!w)
            w = 1;
        if (!h)
            h = 1;
        size_t n = LevelBlockBytes(w, h, blockBytes);
        if (expand) {
            // The driver decodes the level alone in a texture of its own, so
            // the texels are exactly those it samples from the blocks.
            bgra.resize(size_t(w) * h * 4);
            glBindTexture(GL_TEXTURE_2D, scratch);
            glCompressedTexImage2DARB(GL_TEXTURE_2D, 0, c.format, GLsizei(w), GLsizei(h), 0, GLsizei(n),
                                      c.blocks.data() + offset);
            // The read-back is BGRA, which matches the upload format given to glTexImage2D just
            // below.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
            glBindTexture(GL_TEXTURE_2D, texture);
            // DXT1 keeps its transparent texels: RGBA whatever the format.
            glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, bgra.data());
        } else {
            glCompressedTexImage2DARB(GL_TEXTURE_2D, GLint(level), c.format, GLsizei(w), GLsizei(h), 0,
                                      GLsizei(n), c.blocks.data() + offset);
        }
        // Without mipmaps the loop ends after level 0.
        if (!mipmaps)
            break;
        // Levels below the smallest stored one reuse its blocks, which are
        // never fewer than a smaller level needs.
        if (level + 1 < c.storedLevels)
            offset += n;
        w >>= 1;
        h >>= 1;
    }
    // A full chain adds 1/4 + 1/16 + ... of level 0, which totals 4/3 of it. A single level counts
    // once.
    float factor = mipmaps ? 4.0f / 3.0f : 1.0f;
    if (expand) {
        glDeleteTextures(1, &scratch);
        glPopClientAttrib();
        // The figures are those of the texture as held: plain RGBA, nothing compressed.
        UpdateMemoryFigures(false, factor, factor);
        return texture;
    }
    GLint compressedBytes = 0;
    // The driver's byte size for level 0 is converted to megabytes and scaled for the chain.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &compressedBytes);
    m_fCompressedSize = float(compressedBytes) / 1048576.0f * factor;
    // This estimates the same texture uncompressed as width x height x components bytes. For
    // example, 1024x1024 RGBA gives 4 MB, or about 5.33 MB with mipmaps.
    m_fUnCompressedSize = float(double(c.width) * c.height * c.components / 1048576.0) * factor;
    return texture;
}

bool CDDSImage::Save(std::string file)
{
    // Only a texture already made, with a context current, can be read back from the driver.
    // Otherwise the pixels are compressed anew.
    if (m_nTextureName != 0 && HaveContext()) {
        GLint current = 0, compressed = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
        glBindTexture(GL_TEXTURE_2D, m_nTextureName);
        // The caller's binding is restored before the branch, so neither path depends on it.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
        glBindTexture(GL_TEXTURE_2D, GLuint(current));
        // A texture held uncompressed is written from the pixels instead.
        if (compressed)
            return SaveTextureToDDS(file);
    }
    return SavePixels(file);
}

namespace {

// Both DXT1 formats map to the same FourCC. Any uncompressed or other format gives null, which
// makes the callers fail.
const char* FourCCOfFormat(GLint format)
{
    switch (format) {
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
        return "DXT1";
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
        return "DXT3";
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
        return "DXT5";
    default:
        return nullptr;
    }
}

// Reads the bound texture's levels down to the first one of 1 x 1 or less
// (not stored). Returns the FourCC of the format held, null when it is not
// a block format this codec writes.
const char* FetchLevels(std::vector<uint32_t>& levelBytes, std::vector<uint8_t>& data, uint32_t& width,
                        uint32_t& height)
{
    // The FourCC is chosen from level 0's internal format. A texture that is not in one of the
    // three block formats stops here with nothing read.
    GLint internal = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    const char* fourCC = FourCCOfFormat(internal);
    if (!fourCC)
        return nullptr;
    GLint w0 = 0, h0 = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h0);
    width = uint32_t(w0);
    height = uint32_t(h0);
    size_t total = 0;
    // This collects level sizes until a level reports both sides of 1 or less, or no compressed
    // size, with at most 32 levels.
    for (GLint level = 0; level < 32; ++level) {
        GLint w = 0, h = 0, bytes = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 1 && h <= 1)
            break;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &bytes);
        if (bytes <= 0)
            break;
        levelBytes.push_back(uint32_t(bytes));
        total += size_t(bytes);
    }
    // The buffer is sized once to the sum, and each level is read into its own offset in order.
    data.assign(total, 0);
    size_t offset = 0;
    for (size_t level = 0; level < levelBytes.size(); ++level) {
        glGetCompressedTexImageARB(GL_TEXTURE_2D, GLint(level), data.data() + offset);
        offset += levelBytes[level];
    }
    return fourCC;
}

}  // namespace

bool CDDSImage::SaveTextureToDDS(std::string file)
{
    // The extension loader runs only while the read-back entry point is still null. A second null
    // check then gives up.
    if (!glGetCompressedTexImageARB)
        QorULoadTextureCompressionExt();
    if (!glGetCompressedTexImageARB)
        return false;
    std::cerr << "SaveTextureToDDS\t\t" << m_nTextureName << "\t" << file << std::endl;
    std::cout << "SaveTextureToDDS\n";
    GLint current = 0;
    // The caller's 2D binding is restored right after the levels are fetched, before the result is
    // checked.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
    glBindTexture(GL_TEXTURE_2D, m_nTextureName);
    std::vector<uint32_t> levelBytes;
    std::vector<uint8_t> data;
    uint32_t width = 0, height = 0;
    const char* fourCC = FetchLevels(levelBytes, data, width, height);
    glBindTexture(GL_TEXTURE_2D, GLuint(current));
    if (!fourCC)
        return false;
    return WriteFile(file, width, height, fourCC, levelBytes, data);
}

bool CDDSImage::SavePixels(std::string file)
{
    // Only 3- and 4-byte pixels can be turned into RGBA input.
    unsigned depth = GetDepth(), width = GetWidth(), height = GetHeight();
    if (depth != 3 && depth != 4) {
        SetErrorText("Saving DDS files is only supported for 3 and 4 channel images.");
        return false;
    }
    const unsigned char* pixels = GetData(0);
    // Pixels may come from a lazy decode, and compressing needs a current context.
    if (!pixels || !HaveContext())
        return false;
    if (!glGetCompressedTexImageARB)
        QorULoadTextureCompressionExt();
    if (!glGetCompressedTexImageARB)
        return false;
    std::vector<uint8_t> rgba;
    // RGB input is widened to RGBA with opaque alpha, so the compressor always gets 4 bytes per
    // pixel.
    if (depth == 3) {
        rgba.resize(size_t(width) * height * 4);
        for (size_t i = 0; i < size_t(width) * height; ++i) {
            std::memcpy(&rgba[i * 4], pixels + i * 3, 3);
            rgba[i * 4 + 3] = 255;
        }
        pixels = rgba.data();
    }
    std::cerr << "Savedds : " << width << "\t" << height << std::endl;
    GLint current = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
    // GLU reads the pixels with the caller's unpack state: they are tightly
    // packed here, whatever row length or skips the caller keeps.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum mode : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SWAP_BYTES,
                        GL_UNPACK_LSB_FIRST, GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_IMAGES})
        glPixelStorei(mode, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GLU builds the whole chain and hands each level to the driver with a DXT5 internal format,
    // so the driver does the compressing.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GLint(width), GLint(height), GL_RGBA,
                      GL_UNSIGNED_BYTE, pixels);
    std::vector<uint32_t> levelBytes;
    std::vector<uint8_t> data;
    // The header takes the sides of the texture, which the driver may have
    // rescaled to powers of two.
    uint32_t texWidth = 0, texHeight = 0;
    // Levels are read from the temporary texture while it is still bound. It is deleted, and the
    // caller's binding and pixel state restored, whether or not the fetch succeeds.
    const char* fourCC = FetchLevels(levelBytes, data, texWidth, texHeight);
    glDeleteTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, GLuint(current));
    glPopClientAttrib();
    if (!fourCC)
        return false;
    return WriteFile(file, texWidth, texHeight, fourCC, levelBytes, data);
}

// An open failure throws instead of returning false. Every other path here returns true.
bool CDDSImage::WriteFile(const std::string& file, uint32_t width, uint32_t height, const char* fourCC,
                          const std::vector<uint32_t>& levelBytes, const std::vector<uint8_t>& data)
{
    FILE* out = std::fopen(QorResolvePath(file).c_str(), "wb");
    if (!out)
        throw QorFileError(FormatString("Could not open file [%s]", file.c_str()));
    // Header bytes not set below stay zero.
    uint8_t header[DDS_HEADER_BYTES] = {};
    std::memcpy(header, "DDS ", 4);
    // This is the header size after the magic, matching DDS_HEADER_BYTES minus 4.
    QorPutU32LE(header + 4, 124);
    QorPutU32LE(header + 8, 0xA0006);
    QorPutU32LE(header + 12, height);
    QorPutU32LE(header + 16, width);
    QorPutU32LE(header + 20, uint32_t(data.size() / 2));
    // The level count goes to offset 28, where both readers take their mip count from.
    QorPutU32LE(header + 28, uint32_t(levelBytes.size()));
    // The FourCC goes to offset 84, the field both readers test first when choosing a block
    // layout.
    std::memcpy(header + 84, fourCC, 4);
    std::fwrite(header, 1, sizeof(header), out);
    // The levels follow the header back to back, largest first, in the order FetchLevels gathered
    // them.
    if (!data.empty())
        std::fwrite(data.data(), 1, data.size(), out);
    std::fclose(out);
    return true;
}
