// Windows bitmap codec (see the header).
#include "BMPImage.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "QorWin32.h"

namespace {

// Compression codes as stored in the info header; the trailing underscore keeps them apart from
// the Windows headers' own names.
const uint32_t BI_RGB_ = 0, BI_RLE8_ = 1, BI_RLE4_ = 2, BI_BITFIELDS_ = 3, BI_ALPHABITFIELDS_ = 6;

// Turns one packed colour field into 0 to 255: shift is the mask's lowest set bit, max the field's
// largest value. Example: mask 0x03E0 gives shift 5 and max 31, so a field of 31 becomes 31*255/31
// = 255 and a field of 16 becomes 131.
struct SChannelMask {
    uint32_t mask = 0;
    unsigned shift = 0;
    uint32_t max = 0;

    void Set(uint32_t m)
    {
        mask = m;
        shift = 0;
        max = 0;
        if (!m)
            return;
        // Ends because m is non-zero here, so some bit is set.
        while (!((m >> shift) & 1u))
            ++shift;
        max = m >> shift;
    }
    uint8_t Get(uint32_t v) const
    {
        if (!max)
            return 0;
        uint64_t x = (v & mask) >> shift;
        // Done in 64 bits, so the product cannot overflow even for a full 32-bit field.
        return uint8_t(x * 255u / max);
    }
};

struct SPaletteEntry {
    uint8_t r = 0, g = 0, b = 0;
};

// Writes one decoded pixel; rows arrive in file order.
class CRowSink {
public:
    CRowSink(SQorDecodedImage& out, uint32_t width, uint32_t height, bool topDown)
        : m_out(out), m_nWidth(width), m_nHeight(height), m_bTopDown(topDown)
    {
    }
    void Put(uint32_t fileRow, uint32_t x, uint8_t r, uint8_t g, uint8_t b)
    {
        // Positions outside the picture are dropped silently; this is how runs and deltas that
        // pass the edge get clipped.
        if (fileRow >= m_nHeight || x >= m_nWidth)
            return;
        // The output keeps the file's bottom-up order, so output row 0 is the picture's bottom; a
        // top-down file is flipped: with height 4, its file row 0 lands in output row 3.
        uint32_t row = m_bTopDown ? m_nHeight - 1 - fileRow : fileRow;
        // Rows in the output are out.width pixels long (the padded width), so the columns past the
        // picture's width stay zero.
        uint8_t* p = &m_out.pixels[(size_t(row) * m_out.width + x) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }

private:
    SQorDecodedImage& m_out;
    uint32_t m_nWidth, m_nHeight;
    bool m_bTopDown;
};

bool DecodeRLE(const uint8_t* data, size_t size, bool four, const std::vector<SPaletteEntry>& palette,
               uint32_t width, uint32_t height, CRowSink& sink)
{
    // Indices past the palette leave the pixel at its zeroed value.
    auto put = [&](uint32_t y, uint32_t x, uint8_t index) {
        if (index < palette.size())
            sink.Put(y, x, palette[index].r, palette[index].g, palette[index].b);
    };
    size_t pos = 0;
    uint32_t x = 0, y = 0;
    while (true) {
        // Bytes running out before an end marker fails the whole decode.
        if (size - pos < 2)
            return false;
        uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        // Encoded run: count pixels of one value; in 4-bit mode the byte holds two indices used in
        // turn, high nibble first. Example: count 5, value 0x12 gives 1, 2, 1, 2, 1.
        if (count) {
            for (uint32_t i = 0; i < count && x < width; ++i, ++x)
                put(y, x, four ? uint8_t((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            // Finishing the last line without an end-of-bitmap marker still counts as success.
            if (++y >= height)
                return true;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // delta
            if (size - pos < 2)
                return false;
            // Moves right and on by unsigned amounts; an x past the width is clipped by the sink.
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
            if (y >= height)
                return true;
        } else {  // absolute run, padded to a 16-bit boundary
            // Literal pixels, two per byte in 4-bit mode, padded to an even byte count. Example: 5
            // pixels in 4-bit mode take 3 bytes, padded to 4.
            size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            size_t padded = (bytes + 1) & ~size_t(1);
            if (size - pos < padded)
                return false;
            // All value pixels are walked even past the width, so only those inside are written
            // while pos still skips the whole run.
            for (uint32_t i = 0; i < value; ++i, ++x) {
                uint8_t b = data[pos + (four ? i / 2 : i)];
                if (x < width)
                    put(y, x, four ? uint8_t((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            pos += padded;
        }
    }
}

}  // namespace

EBMPResult DecodeBMP(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    // Reset first, so every failure leaves an empty image.
    out = SQorDecodedImage();
    CQorByteReader in(data, size);
    uint16_t type = 0;
    uint32_t fileSize = 0, reserved = 0, offBits = 0, headerSize = 0;
    if (!in.U16LE(type) || type != 0x4D42 || !in.U32LE(fileSize) || !in.U32LE(reserved) ||
        !in.U32LE(offBits) || !in.U32LE(headerSize))
        return EBMPResult::Malformed;

    int64_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    uint32_t compression = BI_RGB_, colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    size_t paletteEntrySize = 4;
    // The 12-byte header has 16-bit unsigned dimensions and 3-byte palette entries.
    if (headerSize == 12) {
        uint16_t w = 0, h = 0;
        if (!in.U16LE(w) || !in.U16LE(h) || !in.U16LE(planes) || !in.U16LE(bits))
            return EBMPResult::Malformed;
        width = w;
        height = h;
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        uint32_t w = 0, h = 0, sizeImage = 0, xppm = 0, yppm = 0, important = 0;
        if (!in.U32LE(w) || !in.U32LE(h) || !in.U16LE(planes) || !in.U16LE(bits) ||
            !in.U32LE(compression) || !in.U32LE(sizeImage) || !in.U32LE(xppm) || !in.U32LE(yppm) ||
            !in.U32LE(colorsUsed) || !in.U32LE(important))
            return EBMPResult::Malformed;
        // Read as signed; a negative height marks a top-down file.
        width = int32_t(w);
        height = int32_t(h);
        size_t maskCount = 0;
        // Headers of 52 and 56 bytes carry the colour masks inside themselves.
        if (headerSize >= 56)
            maskCount = 4;
        else if (headerSize >= 52)
            maskCount = 3;
        for (size_t i = 0; i < maskCount; ++i)
            if (!in.U32LE(masks[i]))
                return EBMPResult::Malformed;
        // Skips header fields not read here, so the palette or masks start at 14 plus the header
        // size.
        if (!in.Seek(14 + size_t(headerSize)))
            return EBMPResult::Malformed;
        // Masks stored after a short info header.
        if (headerSize == 40 && (compression == BI_BITFIELDS_ || compression == BI_ALPHABITFIELDS_)) {
            size_t n = compression == BI_ALPHABITFIELDS_ ? 4 : 3;
            for (size_t i = 0; i < n; ++i)
                if (!in.U32LE(masks[i]))
                    return EBMPResult::Malformed;
        }
    } else {
        return EBMPResult::Malformed;
    }

    bool topDown = height < 0;
    if (topDown)
        height = -height;
    // Height -2147483648 becomes 2147483648 once negated, which this upper bound rejects.
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return EBMPResult::Malformed;

    bool rle = compression == BI_RLE8_ || compression == BI_RLE4_;
    bool fields = compression == BI_BITFIELDS_ || compression == BI_ALPHABITFIELDS_;
    // Anything other than uncompressed, run-length or bitfields reports Unsupported, which Read
    // turns into a message.
    if (compression != BI_RGB_ && !rle && !fields)
        return EBMPResult::Unsupported;
    if ((compression == BI_RLE8_ && bits != 8) || (compression == BI_RLE4_ && bits != 4) ||
        (fields && bits != 16 && bits != 32))
        return EBMPResult::Malformed;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return EBMPResult::Malformed;

    std::vector<SPaletteEntry> palette;
    // Entries are colorsUsed (or 2 to the bits when zero), cut to what fits before offBits.
    // Example: 8 bits with colorsUsed 0 asks for 256, but if only 64 four-byte entries lie before
    // offBits, 64 are read.
    if (bits <= 8) {
        size_t maxEntries = size_t(1) << bits;
        size_t entries = colorsUsed ? colorsUsed : maxEntries;
        if (entries > maxEntries)
            entries = maxEntries;
        size_t available = in.Remaining() / paletteEntrySize;
        if (offBits >= in.Pos() && offBits <= size)
            available = (offBits - in.Pos()) / paletteEntrySize;
        if (entries > available)
            entries = available;
        // An empty palette is rejected because every index would miss it.
        if (entries == 0)
            return EBMPResult::Malformed;
        palette.resize(entries);
        for (auto& e : palette) {
            // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped.
            const uint8_t* p = in.Here();
            e.b = p[0];
            e.g = p[1];
            e.r = p[2];
            in.Skip(paletteEntrySize);
        }
    }
    // The pixel offset must lie past the smallest headers (14 + 12) and inside the data.
    if (offBits < 14 + 12 || offBits > size)
        return EBMPResult::Malformed;

    uint32_t w = uint32_t(width), h = uint32_t(height);
    // Rounded up to a multiple of 4 pixels: width 10 gives 12, and the two extra columns stay
    // zero.
    size_t outWidth = (size_t(w) + 3) & ~size_t(3);
    size_t outBytes = 0;
    if (!QorImageByteCount(outWidth, h, 3, outBytes) || outBytes == 0)
        return EBMPResult::Malformed;

    const uint8_t* pixels = data + offBits;
    size_t pixelBytes = size - offBits;
    // File rows are padded to 4 bytes: 10 pixels at 24 bits are 30 bytes, stride 32.
    size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
    if (!rle) {
        // Every row must be there; the last row's padding may be missing.
        size_t rowBytes = (size_t(w) * bits + 7) / 8;
        // Example: h 3, stride 32, rowBytes 30 needs at least 30 + 2*32 = 94 pixel bytes.
        if (h > 0 && (pixelBytes < rowBytes || (pixelBytes - rowBytes) / stride < size_t(h) - 1))
            return EBMPResult::Malformed;
    }

    out.width = uint32_t(outWidth);
    out.height = h;
    out.depth = 3;
    out.pixels.assign(outBytes, 0);
    // The sink clips to the picture's w by h, not to the padded output width.
    CRowSink sink(out, w, h, topDown);

    if (rle) {
        if (!DecodeRLE(pixels, pixelBytes, compression == BI_RLE4_, palette, w, h, sink)) {
            // A run-length failure discards the partly written image.
            out = SQorDecodedImage();
            return EBMPResult::Malformed;
        }
        return EBMPResult::Ok;
    }

    SChannelMask channel[3];
    // Without bitfields, 16-bit pixels use the five-bit-per-channel masks and 32-bit pixels eight
    // bits per channel.
    if (bits == 16 || bits == 32) {
        if (!fields) {
            if (bits == 16) {
                masks[0] = 0x7C00;
                masks[1] = 0x03E0;
                masks[2] = 0x001F;
            } else {
                masks[0] = 0x00FF0000;
                masks[1] = 0x0000FF00;
                masks[2] = 0x000000FF;
            }
        }
        for (int i = 0; i < 3; ++i)
            channel[i].Set(masks[i]);
    }

    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = pixels + size_t(y) * stride;
        for (uint32_t x = 0; x < w; ++x) {
            switch (bits) {
            case 1: case 2: case 4: case 8: {
                // Pixels are packed from the most significant bit: at 4 bits, x 3 is bit 12, so
                // byte 1 with shift 0, the low nibble.
                size_t bit = size_t(x) * bits;
                unsigned shift = unsigned(8 - bits - (bit & 7));
                uint8_t index = uint8_t((row[bit / 8] >> shift) & ((1u << bits) - 1));
                if (index < palette.size())
                    sink.Put(y, x, palette[index].r, palette[index].g, palette[index].b);
                break;
            }
            case 16: {
                uint32_t v = QorGetU16LE(row + size_t(x) * 2);
                sink.Put(y, x, channel[0].Get(v), channel[1].Get(v), channel[2].Get(v));
                break;
            }
            case 24: {
                const uint8_t* p = row + size_t(x) * 3;
                // File order is blue, green, red; the sink takes red, green, blue.
                sink.Put(y, x, p[2], p[1], p[0]);
                break;
            }
            case 32: {
                uint32_t v = QorGetU32LE(row + size_t(x) * 4);
                sink.Put(y, x, channel[0].Get(v), channel[1].Get(v), channel[2].Get(v));
                break;
            }
            }
        }
    }
    return EBMPResult::Ok;
}

bool EncodeBMP(uint32_t width, uint32_t height, uint32_t depth, const uint8_t* pixels,
               std::vector<uint8_t>& out)
{
    out.clear();
    // Depth is bytes per pixel, 1 to 4, written as 8 times depth bits.
    if (depth < 1 || depth > 4)
        return false;
    size_t rowBytes = 0, imageBytes = 0;
    if (!QorImageByteCount(width, 1, depth, rowBytes) || !QorImageByteCount(width, height, depth, imageBytes))
        return false;
    size_t padded = (rowBytes + 3) & ~size_t(3);
    // One byte per pixel is saved as 8-bit paletted with a 256-entry grey ramp, so each byte is
    // its own grey level.
    size_t paletteBytes = depth == 1 ? 256 * 4 : 0;
    // 54 is the 14-byte file header plus the 40-byte info header written below.
    size_t offset = 54 + paletteBytes;
    size_t total = offset + padded * height;
    if (total > 0xFFFFFFFFu)
        return false;
    out.assign(total, 0);
    uint8_t* p = out.data();
    QorPutU16LE(p, 0x4D42);
    QorPutU32LE(p + 2, uint32_t(total));
    QorPutU32LE(p + 10, uint32_t(offset));
    QorPutU32LE(p + 14, 40);
    QorPutU32LE(p + 18, width);
    // A positive height makes the file bottom-up, so source row 0 becomes the bottom row, matching
    // the order DecodeBMP produces.
    QorPutU32LE(p + 22, height);
    QorPutU16LE(p + 26, 1);
    QorPutU16LE(p + 28, uint16_t(8 * depth));
    QorPutU32LE(p + 38, 100);
    QorPutU32LE(p + 42, 100);
    if (depth == 1) {
        QorPutU32LE(p + 46, 256);
        for (unsigned i = 0; i < 256; ++i) {
            uint8_t* e = p + 54 + i * 4;
            e[0] = e[1] = e[2] = uint8_t(i);
        }
    }
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* src = pixels + size_t(y) * rowBytes;
        uint8_t* dst = p + offset + size_t(y) * padded;
        std::memcpy(dst, src, rowBytes);
        // For 3 and 4 byte pixels the first and third bytes are swapped into the file's blue-first
        // order; a fourth byte stays in place.
        if (depth >= 3)
            for (size_t x = 0; x < width; ++x)
                std::swap(dst[x * depth], dst[x * depth + 2]);
    }
    return true;
}

bool CBMPImage::Read(std::string file)
{
    QorFileBytes bytes;
    if (!BeginFileRead(file, bytes))
        return false;
    SQorDecodedImage image;
    EBMPResult result = DecodeBMP(bytes.data(), bytes.size(), image);
    // Only Unsupported sets error text here; other failures just return false.
    if (result == EBMPResult::Unsupported) {
        SetErrorText("Only uncompressed Images are supported");
        return false;
    }
    if (result != EBMPResult::Ok)
        return false;
    TakeDecoded(image);
    return true;
}

bool CBMPImage::Save(std::string file)
{
    std::vector<uint8_t> bytes;
    const unsigned char* pixels = GetData(0);
    // An encode failure reports the same text as a file that cannot be opened.
    if (!pixels || !EncodeBMP(GetWidth(), GetHeight(), GetDepth(), pixels, bytes)) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    FILE* out = std::fopen(QorResolvePath(file).c_str(), "wb");
    if (!out) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return true;
}

bool CBMPImage::ReadBuffer(unsigned char* buffer)
{
    FreeData();
    m_sFilename = "Buffer";
    // Buffer layout: width, height and depth as little-endian 32-bit words, then the pixel bytes
    // from offset 12.
    uint32_t width = QorGetU32LE(buffer), height = QorGetU32LE(buffer + 4), depth = QorGetU32LE(buffer + 8);
    std::cerr << "Read buffer\t" << width << " x " << height << " x " << depth << std::endl;
    size_t bytes = 0;
    if (!QorImageByteCount(width, height, depth, bytes))
        return false;
    unsigned char* pixels = QorAllocPixels(bytes);
    if (bytes)
        std::memcpy(pixels, buffer + 12, bytes);
    SetData(int(width), int(height), int(depth), pixels);
    return true;
}
