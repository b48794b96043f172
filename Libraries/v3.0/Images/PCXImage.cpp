// ZSoft PCX codec (see the header).
#include "PCXImage.h"

#include <cstring>
#include <vector>

#include "QorWin32.h"

bool DecodePCX(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    // The 128-byte header must be present before any of its fields are read; the encoded data
    // starts right after it.
    if (size < 128)
        return false;
    // The four window corners are signed little-endian 16-bit values at offsets 4, 6, 8 and 10.
    int16_t xmin = int16_t(QorGetU16LE(data + 4)), ymin = int16_t(QorGetU16LE(data + 6));
    int16_t xmax = int16_t(QorGetU16LE(data + 8)), ymax = int16_t(QorGetU16LE(data + 10));
    uint8_t bits = data[3], planes = data[65];
    uint16_t bytesPerLine = QorGetU16LE(data + 66);
    // The sides are computed in long so that corners such as -32768 and 32767 give 65536 without
    // wrapping; xmin 0 and xmax 9 give a width of 10.
    long width = long(xmax) - xmin + 1, height = long(ymax) - ymin + 1;
    // Only 8-bit planes are laid out as the codec expects; other files would
    // decode into noise.
    if (bits != 8 || planes < 1 || planes > 4 || width < 1 || height < 1 || bytesPerLine < width)
        return false;
    // Each scan line holds one run of bytesPerLine bytes per plane; bytes past width in each plane
    // are padding that is decoded and then dropped. For example, width 10, bytesPerLine 12 and 3
    // planes give 36-byte lines.
    size_t lineBytes = size_t(bytesPerLine) * planes, decodedBytes = 0, imageBytes = 0;
    if (!QorImageByteCount(lineBytes, size_t(height), 1, decodedBytes) ||
        !QorImageByteCount(size_t(width), size_t(height), planes, imageBytes))
        return false;
    // Every encoded byte yields at most 63 decoded ones.
    if ((size - 128) < decodedBytes / 63)
        return false;

    std::vector<uint8_t> decoded(decodedBytes);
    size_t pos = 128, n = 0;
    while (n < decodedBytes) {
        if (pos >= size)
            return false;
        uint8_t b = data[pos++];
        size_t run = 1;
        // A byte with both top bits set is a count in its low six bits followed by the value to
        // repeat. A count of 0 writes nothing, and n does not move.
        if ((b & 0xC0) == 0xC0) {
            run = b & 0x3F;
            if (pos >= size)
                return false;
            b = data[pos++];
        }
        // A run that goes past the decoded size is cut there.
        if (run > decodedBytes - n)
            run = decodedBytes - n;
        std::memset(&decoded[n], b, run);
        n += run;
    }

    out.width = uint32_t(width);
    out.height = uint32_t(height);
    out.depth = planes;
    out.pixels.assign(imageBytes, 0);
    // Converts planar lines into interleaved pixels and flips the order: file line y goes to row
    // height-1-y, so the first line in the file becomes the last row.
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t* line = &decoded[y * lineBytes];
        uint8_t* row = &out.pixels[(size_t(height) - 1 - y) * size_t(width) * planes];
        for (size_t c = 0; c < planes; ++c)
            for (size_t x = 0; x < size_t(width); ++x)
                row[x * planes + c] = line[c * bytesPerLine + x];
    }
    return true;
}

// Runs are capped at 63 because the count has only six bits. A lone byte of 0xC0 or more is still
// written as a pair, so the reader cannot mistake it for a count. For example, 5,5,5,0xC3 is
// written as C3 05 C1 C3, 4 bytes.
size_t EncodePCXLine(const uint8_t* bytes, size_t count, FILE* stream)
{
    size_t written = 0;
    auto flush = [&](uint8_t value, size_t run) -> bool {
        if (run == 0)
            return true;
        if (run > 1 || value >= 0xC0) {
            uint8_t pair[2] = {uint8_t(0xC0 | run), value};
            if (std::fwrite(pair, 1, 2, stream) != 2)
                return false;
            written += 2;
        } else {
            if (std::fputc(value, stream) == EOF)
                return false;
            written += 1;
        }
        return true;
    };
    size_t run = 0;
    uint8_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        // A change of value closes the pending run before the new byte starts one.
        if (run > 0 && bytes[i] != value) {
            if (!flush(value, run))
                return 0;
            run = 0;
        }
        value = bytes[i];
        if (++run == 63) {
            if (!flush(value, run))
                return 0;
            run = 0;
        }
    }
    if (!flush(value, run))
        return 0;
    return written;
}

bool CPCXImage::Read(std::string file)
{
    QorFileBytes bytes;
    if (!BeginFileRead(file, bytes))
        return false;
    SQorDecodedImage image;
    // A decode failure gets a file-named error. A failing BeginFileRead returns false with no text
    // set here.
    if (!DecodePCX(bytes.data(), bytes.size(), image)) {
        SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
        return false;
    }
    TakeDecoded(image);
    return true;
}

bool CPCXImage::Save(std::string file)
{
    unsigned width = GetWidth(), height = GetHeight(), depth = GetDepth();
    const unsigned char* pixels = GetData(0);
    // The header holds the sides in 16-bit fields.
    if (!pixels || width < 1 || height < 1 || width > 32767 || height > 32767 || depth < 1 || depth > 4) {
        SetErrorText(FormatString("Could not write file [%s]", file.c_str()));
        return false;
    }
    FILE* out = std::fopen(QorResolvePath(file).c_str(), "wb");
    if (!out) {
        SetErrorText(FormatString("Could not write file [%s]", file.c_str()));
        return false;
    }
    // Bytes 0 to 3 are the manufacturer, version, RLE encoding and 8 bits per plane. xmin and ymin
    // stay 0, so xmax is width-1. The resolution is 300 by 300, and the palette-info word is 1.
    uint8_t header[128] = {};
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    QorPutU16LE(header + 8, uint16_t(width - 1));
    QorPutU16LE(header + 10, uint16_t(height - 1));
    QorPutU16LE(header + 12, 300);
    QorPutU16LE(header + 14, 300);
    header[65] = uint8_t(depth);
    // bytesPerLine equals width, so no padding follows each plane.
    QorPutU16LE(header + 66, uint16_t(width));
    QorPutU16LE(header + 68, 1);
    std::fwrite(header, 1, sizeof(header), out);
    std::vector<uint8_t> line(width);
    // y counts down from height-1, so the top row, which is stored last, is written first.
    for (size_t y = height; y-- > 0;) {
        const unsigned char* row = pixels + y * width * depth;
        for (size_t c = 0; c < depth; ++c) {
            for (size_t x = 0; x < width; ++x)
                line[x] = row[x * depth + c];
            // Each plane line is encoded on its own, so no run spans two planes or two lines.
            EncodePCXLine(line.data(), width, out);
        }
    }
    std::fclose(out);
    return true;
}
