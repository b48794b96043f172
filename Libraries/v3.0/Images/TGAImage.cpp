// Truevision Targa codec (see the header).
#include "TGAImage.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "ImageFileBytes.h"
#include "QorWin32.h"

std::unique_ptr<STGARecord> ReadTGAStream(const uint8_t* data, size_t size)
{
    // 18 bytes is the fixed Targa header, and every field read below lies inside it.
    if (size < 18)
        return nullptr;
    // Header layout: id length, map type and image type at 0 to 2, map origin and map length at 3
    // and 5, map entry bits at 7, sides at 12 and 14, then pixel bits and descriptor at 16 and 17;
    // the 16-bit fields are little-endian.
    const uint8_t* h = data;
    uint8_t idLength = h[0], mapType = h[1], type = h[2];
    uint16_t mapFirst = QorGetU16LE(h + 3), mapLength = QorGetU16LE(h + 5);
    uint8_t mapBits = h[7];
    uint16_t width = QorGetU16LE(h + 12), height = QorGetU16LE(h + 14);
    uint8_t bits = h[16], descriptor = h[17];

    bool mapped = type == 1 || type == 9;
    bool truecolor = type == 2 || type == 10;
    bool grey = type == 3 || type == 11;
    // Types 9 to 11 are the run-length forms of 1 to 3; the chain below refuses every other type.
    bool rle = type >= 9;
    if (mapped) {
        // Only 8-bit indices into 24-bit entries are taken, so each stored entry is three bytes.
        if (bits != 8 || mapType != 1 || mapLength == 0 || mapBits != 24)
            return nullptr;
    } else if (truecolor) {
        if ((bits != 24 && bits != 32) || mapType != 0)
            return nullptr;
    } else if (grey) {
        if (bits != 8 || mapType != 0)
            return nullptr;
    } else {
        return nullptr;
    }
    if (width == 0 || height == 0)
        return nullptr;

    auto record = std::make_unique<STGARecord>();
    // The image id is skipped; its length is one byte, so pos is at most 273 here.
    size_t pos = 18 + size_t(idLength);
    if (pos > size)
        return nullptr;
    if (mapped) {
        // The palette covers indices 0 to mapFirst + mapLength - 1, and slots below mapFirst stay
        // zero. Only the mapLength stored entries are checked for room.
        size_t entries = size_t(mapFirst) + mapLength;
        if (size - pos < size_t(mapLength) * 3)
            return nullptr;
        record->paletteEntries = uint32_t(entries);
        record->palette.assign(entries * 3, 0);
        for (size_t i = 0; i < mapLength; ++i) {
            const uint8_t* e = data + pos + i * 3;
            uint8_t* p = &record->palette[(mapFirst + i) * 3];
            // Stored B G R becomes R G B.
            p[0] = e[2];
            p[1] = e[1];
            p[2] = e[0];
        }
        pos += size_t(mapLength) * 3;
    }

    // After the checks above, pixelSize is 1, 3 or 4; a false result from QorImageByteCount also
    // refuses the file.
    size_t pixelSize = bits / 8, count = size_t(width) * height, bytes = 0;
    if (!QorImageByteCount(width, height, pixelSize, bytes))
        return nullptr;
    // Each stored byte yields at most one pixel raw, 128 in a run packet.
    size_t left = size - pos;
    // This is a cheap floor before decoding. Each packet is a header plus at least one pixel and
    // covers at most 128 pixels, so a 1000 by 1000 RGB image needs at least 7813 packets of 4
    // bytes, which is 31252 bytes. A plain image needs all of its bytes.
    if (rle ? left / (1 + pixelSize) < (count + 127) / 128 : left < bytes)
        return nullptr;

    std::vector<uint8_t> stream;
    const uint8_t* source = data + pos;
    if (rle) {
        stream.resize(bytes);
        size_t n = 0;
        while (n < count) {
            if (pos >= size)
                return nullptr;
            uint8_t header = data[pos++];
            // The low 7 bits hold the count minus one: header 0x85 is a run of 6 copies of one
            // pixel, and 0x05 is 6 raw pixels.
            size_t run = size_t(header & 0x7F) + 1;
            if (run > count - n)
                run = count - n;  // bytes after the last pixel are ignored
            if (header & 0x80) {
                if (size - pos < pixelSize)
                    return nullptr;
                for (size_t i = 0; i < run; ++i)
                    std::memcpy(&stream[(n + i) * pixelSize], data + pos, pixelSize);
                pos += pixelSize;
            } else {
                // need uses the full stored count rather than the clipped run, so pos moves past
                // every pixel the packet stores.
                size_t need = ((header & 0x7F) + 1) * pixelSize;
                if (size - pos < need)
                    return nullptr;
                std::memcpy(&stream[n * pixelSize], data + pos, run * pixelSize);
                pos += need;
            }
            n += run;
        }
        source = stream.data();
    }

    record->width = width;
    record->height = height;
    record->depth = uint32_t(pixelSize);
    record->pixels.resize(bytes);
    size_t rowBytes = size_t(width) * pixelSize;
    // Descriptor bit 5 marks the first stored row as the top, and bit 4 marks pixels stored right
    // to left; record rows always come out bottom first, left to right.
    bool topDown = (descriptor & 0x20) != 0, rightToLeft = (descriptor & 0x10) != 0;
    for (size_t y = 0; y < height; ++y) {
        // For a top-down file of height 4, stored row 0 goes to row 3.
        size_t row = topDown ? height - 1 - y : y;
        uint8_t* dst = &record->pixels[row * rowBytes];
        std::memcpy(dst, source + y * rowBytes, rowBytes);
        if (rightToLeft)
            for (size_t i = 0; i < width / 2; ++i)
                for (size_t b = 0; b < pixelSize; ++b)
                    std::swap(dst[i * pixelSize + b], dst[(width - 1 - i) * pixelSize + b]);
    }
    return record;
}

unsigned char* CRLEHelper::RLECompress(const unsigned char* pixels, int width, int height, int depth,
                                       int& outSize)
{
    // outSize stays 0 on every path that writes no packets.
    outSize = 0;
    if (depth < 1 || depth > 4) {
        std::cerr << "Logic Error in RLECompress.  Depth out of range [1,4].\n";
        return nullptr;
    }
    // An empty image yields a one-byte block holding no packets, with outSize 0; the caller still
    // frees it with delete[].
    if (width <= 0 || height <= 0)
        return new unsigned char[1];
    struct SRun {
        const unsigned char* pixel;
        size_t count;
    };
    // The first pass builds runs of equal pixels, each pointing at its first pixel in the buffer.
    // The x > 0 test starts a fresh run at each row, and a run is capped at 127.
    std::vector<SRun> runs;
    size_t d = size_t(depth);
    for (size_t y = 0; y < size_t(height); ++y) {
        const unsigned char* row = pixels + y * size_t(width) * d;
        for (size_t x = 0; x < size_t(width); ++x) {
            const unsigned char* p = row + x * d;
            if (x > 0 && runs.back().count < 127 && std::memcmp(runs.back().pixel, p, d) == 0)
                ++runs.back().count;
            else
                runs.push_back({p, 1});
        }
    }
    // Each run costs at most one header plus one pixel, so this bounds the output.
    unsigned char* out = new unsigned char[runs.size() * (d + 1)];
    size_t n = 0;
    for (size_t i = 0; i < runs.size();) {
        // Two or more single pixels in a row go out as one raw packet of up to 128 pixels; a lone
        // single pixel or any longer run becomes a run packet.
        if (runs[i].count == 1 && i + 1 < runs.size() && runs[i + 1].count == 1) {
            size_t header = n++;
            size_t pixelsInPacket = 0;
            while (i < runs.size() && runs[i].count == 1 && pixelsInPacket < 128) {
                std::memcpy(out + n, runs[i].pixel, d);
                n += d;
                ++pixelsInPacket;
                ++i;
            }
            // A raw header holds the count minus one with the top bit clear.
            out[header] = static_cast<unsigned char>(pixelsInPacket - 1);
        } else {
            // 127 + count sets the top bit with the count minus one below it: a run of 5 writes
            // 132 (0x84).
            out[n++] = static_cast<unsigned char>(127 + runs[i].count);
            std::memcpy(out + n, runs[i].pixel, d);
            n += d;
            ++i;
        }
    }
    outSize = int(n);
    return out;
}

CTGAImage::CTGAImage()
{
    SetData(0, 0, 3, nullptr);
}

CTGAImage::~CTGAImage()
{
    delete[] m_pPalette;
}

bool CTGAImage::Read(std::string file)
{
    // The old palette goes first, so a failed read leaves the image unpaletted.
    delete[] m_pPalette;
    m_pPalette = nullptr;
    QorFileBytes bytes;
    if (!BeginFileRead(file, bytes))
        return false;
    std::unique_ptr<STGARecord> record = ReadTGAStream(bytes.data(), bytes.size());
    if (!record) {
        SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
        return false;
    }
    // Only mapped files have entries. At most 256 are copied, and the rest of the 256-entry block
    // stays zero.
    if (record->paletteEntries) {
        m_pPalette = new unsigned char[256 * 3]();
        size_t entries = record->paletteEntries < 256 ? record->paletteEntries : 256;
        std::memcpy(m_pPalette, record->palette.data(), entries * 3);
    }
    unsigned char* pixels = QorAllocPixels(record->pixels.size());
    std::memcpy(pixels, record->pixels.data(), record->pixels.size());
    // Stored B G R (A) becomes R G B (A); index and grey pixels are left as they are.
    if (record->depth == 3)
        SwapRedBlue3(int(record->width), int(record->height), pixels);
    else if (record->depth == 4)
        SwapRedBlue4(int(record->width), int(record->height), pixels);
    SetData(int(record->width), int(record->height), int(record->depth), pixels);
    return true;
}

bool CTGAImage::Save(std::string file)
{
    unsigned width = GetWidth(), height = GetHeight(), depth = GetDepth();
    const unsigned char* pixels = GetData(0);
    // Sides are 16-bit fields in the header.
    FILE* out = (pixels && width <= 0xFFFF && height <= 0xFFFF)
                    ? std::fopen(QorResolvePath(file).c_str(), "wb")
                    : nullptr;
    if (!out) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    uint8_t header[18] = {};
    // Depth 3 or 4 writes run-length true-colour (10), and other depths write run-length greyscale
    // (11). The descriptor byte stays 0, so ReadTGAStream takes the rows bottom first, the order
    // Read hands to SetData.
    header[2] = depth >= 3 ? 10 : 11;
    QorPutU16LE(header + 12, uint16_t(width));
    QorPutU16LE(header + 14, uint16_t(height));
    header[16] = uint8_t(8 * depth);
    std::fwrite(header, 1, sizeof(header), out);

    // Packets are made from a B G R (A) copy, so the image is never touched.
    std::vector<unsigned char> copy;
    const unsigned char* source = pixels;
    if (depth == 3 || depth == 4) {
        copy.assign(pixels, pixels + size_t(width) * height * depth);
        if (depth == 3)
            SwapRedBlue3(int(width), int(height), copy.data());
        else
            SwapRedBlue4(int(width), int(height), copy.data());
        source = copy.data();
    }
    CRLEHelper helper;
    int packetBytes = 0;
    // Packets follow the header directly, with no image id or colour map. A null result for a bad
    // depth leaves a file holding only the header.
    unsigned char* packets = helper.RLECompress(source, int(width), int(height), int(depth), packetBytes);
    if (packets) {
        std::fwrite(packets, 1, size_t(packetBytes), out);
        delete[] packets;
    }
    std::fclose(out);
    return true;
}
