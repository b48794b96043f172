// SGI codec over the SGI file routines and the run-length writer.
#include "SGIImage.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "QorGlobals_v3.0.h"
#include "QorWin32.h"
#include "SGIImageFile.h"
#include "SGIWriter.h"

bool CSGIImage::Read(std::string file)
{
    FreeData();
    m_sFilename = file;

    // Only big-endian files are let through, though the routines take both.
    bool validMagic = false;
    // The file is opened once just for the magic bytes. A missing file therefore fails here with
    // the invalid-image message rather than the open message.
    if (FILE* stream = std::fopen(QorResolvePath(file).c_str(), "rb")) {
        unsigned char magic[2] = {0, 0};
        // 0x01 followed by 0xDA is SGI_MAGIC (474) in big-endian order.
        validMagic = std::fread(magic, 1, 2, stream) == 2 && magic[0] == 0x01 && magic[1] == 0xDA;
        std::fclose(stream);
    }
    if (!validMagic) {
        SetErrorText("File is not a valid SGI image.");
        return false;
    }

    SSGIImageFile* image = iopen(file.c_str(), "r");
    if (!image) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    const int width = image->m_nXSize, height = image->m_nYSize, depth = image->m_nZSize;
    // At most four channels are accepted because only four channel row buffers exist.
    if (depth < 1 || depth > 4) {
        iclose(image);
        SetErrorText(FormatString("Unknown image depth [%d]", depth));
        return false;
    }
    size_t bytes = 0;
    // QorPixelBufferBytes fills bytes. A false result, like a zero dimension, is reported as out
    // of range.
    if (width == 0 || height == 0 || !QorPixelBufferBytes(width, height, depth, bytes)) {
        iclose(image);
        SetErrorText(FormatString("Image size out of range [%d x %d x %d]", width, height, depth));
        return false;
    }

    unsigned char* pixels = new unsigned char[bytes];
    // There is one 16-bit row per channel, reused for every row of the image.
    std::vector<uint16_t> channel[4];
    for (int z = 0; z < depth; ++z)
        channel[z].resize(size_t(width));
    for (int y = 0; y < height; ++y) {
        // A damaged file is refused at its first unreadable row rather than
        // read on, row after failing row, into a picture of zeros.
        for (int z = 0; z < depth; ++z) {
            // getrow returns the width only on success; its -1 and 0 results both end the read
            // here.
            if (getrow(image, channel[z].data(), unsigned(y), unsigned(z)) != width) {
                iclose(image);
                delete[] pixels;
                SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
                return false;
            }
        }
        // Pixels are interleaved: row y starts at y * width * depth, and channel z of pixel x sits
        // at x * depth + z. With width 3 and depth 4, row 1 starts at byte 12.
        unsigned char* row = pixels + size_t(y) * size_t(width) * size_t(depth);
        for (int x = 0; x < width; ++x)
            for (int z = 0; z < depth; ++z)
                row[size_t(x) * size_t(depth) + size_t(z)] = (unsigned char)(channel[z][size_t(x)] & 0xFF);
    }
    iclose(image);
    // The buffer is handed to SetData and is not deleted here.
    SetData(width, height, depth, pixels);
    return true;
}

bool CSGIImage::Save(std::string file)
{
    FILE* stream = std::fopen(QorResolvePath(file).c_str(), "wb");
    if (!stream) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    const unsigned char* pixels = GetData(0);
    // Without pixel data no writer is made, and the same "could not create" message is given as
    // when Open refuses the sizes.
    std::unique_ptr<CSGIWriter> writer(
        pixels ? CSGIWriter::Open(stream, int(m_nWidth), int(m_nHeight), int(m_nDepth)) : nullptr);
    if (!writer) {
        std::fclose(stream);
        SetErrorText(FormatString("Could not create file [%s]", file.c_str()));
        return false;
    }
    const size_t width = m_nWidth, depth = m_nDepth;
    std::vector<uint16_t> samples(width);
    // Rows are written channel by channel. PutRow reuses the data of an identical row only when it
    // is the row written just before.
    for (uint32_t z = 0; z < m_nDepth; ++z) {
        for (uint32_t y = 0; y < m_nHeight; ++y) {
            const unsigned char* row = pixels + size_t(y) * width * depth;
            for (size_t x = 0; x < width; ++x)
                samples[x] = row[x * depth + z];
            writer->PutRow(samples.data(), int(y), int(z));
        }
    }
    // Close writes the row tables into the space reserved after the header and closes the stream.
    // The writer's destructor then finds nothing left to do.
    writer->Close();
    return true;
}
