// SGI image-file reading routines. Every count and offset taken from the
// file is checked against the file size and the row buffer before use.
#include "SGIImageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QorWin32.h"

namespace {

// The header is 108 bytes: the colour map field begins at byte 104 and is four bytes long.
const size_t SGI_HEADER_BYTES = 108; // the fields up to the colour map identifier
// Row tables and verbatim data both begin at byte 512.
const uint64_t SGI_DATA_START = 512;

uint16_t Get16(const uint8_t* p, bool little)
{
    return little ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
}

uint32_t Get32(const uint8_t* p, bool little)
{
    return little ? uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)
                  : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Reads exactly bytes at the current position; false on a short read.
bool ReadFully(SSGIImageFile* image, void* into, size_t bytes)
{
    // The loop continues because read may return fewer bytes than asked. A zero result means end
    // of file, and it fails.
    uint8_t* p = static_cast<uint8_t*>(into);
    size_t done = 0;
    while (done < bytes) {
        ssize_t n = read(image->m_nFile, p + done, bytes - done);
        if (n <= 0) {
            // An unknown offset never equals a real one, so the next SeekTo always calls lseek.
            image->m_nOffset = uint64_t(-1); // position no longer known
            return false;
        }
        done += size_t(n);
    }
    // The offset advances only after a full read.
    image->m_nOffset += bytes;
    return true;
}

bool SeekTo(SSGIImageFile* image, uint64_t offset)
{
    // lseek is skipped when the tracked offset already matches. This depends on every failure
    // resetting the offset to unknown.
    if (offset == image->m_nOffset)
        return true;
    if (lseek(image->m_nFile, off_t(offset), SEEK_SET) != off_t(offset)) {
        image->m_nOffset = uint64_t(-1);
        return false;
    }
    image->m_nOffset = offset;
    return true;
}

bool ReadTable(SSGIImageFile* image, std::vector<uint32_t>& table, size_t entries)
{
    // Each table entry is a 32-bit value in the file's byte order.
    std::vector<uint8_t> bytes(entries * 4);
    if (!ReadFully(image, bytes.data(), bytes.size()))
        return false;
    table.resize(entries);
    for (size_t i = 0; i < entries; ++i)
        table[i] = Get32(&bytes[i * 4], image->m_bLittleEndianFile);
    return true;
}

// Fail closes the descriptor if one was opened and frees the record. It returns null so callers
// can return its result directly.
SSGIImageFile* Fail(SSGIImageFile* image, const char* message)
{
    if (message)
        std::fputs(message, stderr);
    if (image->m_nFile >= 0)
        close(image->m_nFile);
    delete image;
    return nullptr;
}

// Dimension 1 has a single row, dimension 2 has one row per y, and otherwise channels follow one
// another. With a y size of 100, y = 5 and z = 2 give index 205.
size_t RowIndex(const SSGIImageFile* image, unsigned y, unsigned z)
{
    switch (image->m_nDimension) {
    case 1:
        return 0;
    case 2:
        return y;
    default:
        return size_t(y) + size_t(z) * image->m_nYSize;
    }
}

} // namespace

SSGIImageFile* iopen(const char* file, const char* mode)
{
    if (!file || !mode)
        return nullptr;
    // Any mode with '+' second is refused, and checking mode[0] keeps an empty mode from being
    // read past its end. Every other mode opens read-only.
    if (mode[0] && mode[1] == '+') {
        std::fputs("iopen: read/write mode not supported\n", stderr);
        return nullptr;
    }
    SSGIImageFile* image = new SSGIImageFile;
    image->m_nFile = open(QorResolvePath(file).c_str(), O_RDONLY);
    if (image->m_nFile < 0)
        return Fail(image, nullptr);
    struct stat info;
    // Only regular files pass, so st_size gives a real size for the bounds checks.
    if (fstat(image->m_nFile, &info) != 0 || !S_ISREG(info.st_mode))
        return Fail(image, "iopen: error on read of image header\n");
    image->m_nFileSize = uint64_t(info.st_size);
    image->m_nOffset = 0;

    uint8_t header[SGI_HEADER_BYTES];
    if (!ReadFully(image, header, sizeof(header)))
        return Fail(image, "iopen: error on read of image header\n");
    // Either byte order is accepted; the magic tells which one the file uses.
    bool little = Get16(header, false) != SGI_MAGIC && Get16(header, true) == SGI_MAGIC;
    image->m_bLittleEndianFile = little;
    // If neither byte order matches, the big-endian reading is kept and the magic check below
    // fails.
    image->m_nMagic = Get16(header, little);
    image->m_nType = Get16(header + 2, little);
    image->m_nDimension = Get16(header + 4, little);
    image->m_nXSize = Get16(header + 6, little);
    image->m_nYSize = Get16(header + 8, little);
    image->m_nZSize = Get16(header + 10, little);
    image->m_nMin = Get32(header + 12, little);
    image->m_nMax = Get32(header + 16, little);
    image->m_nReserved = Get32(header + 20, little);
    std::memcpy(image->m_sName, header + 24, sizeof(image->m_sName));
    image->m_nColorMap = Get32(header + 104, little);
    if (image->m_nMagic != SGI_MAGIC)
        return Fail(image, "iopen: bad magic in image file\n");
    // Rows of any other storage cannot be read, so nothing is sized on its header.
    const uint16_t storage = image->m_nType & 0xFF00;
    if (storage != SGI_STORAGE_RLE && storage != SGI_STORAGE_VERBATIM)
        return Fail(image, "iopen: weird image type\n");
    // If a table read fails after this point, the record is freed anyway.
    image->m_bReadable = true;

    const uint64_t x = image->m_nXSize, y = image->m_nYSize, z = image->m_nZSize;
    // The low byte can hold any value here. getrow and rle_expand accept only 1 or 2.
    const uint64_t bytesPerChannel = image->m_nType & 0xFF;
    if (storage == SGI_STORAGE_RLE) {
        // Each size is at most 65535, so y * z cannot overflow 64 bits.
        const uint64_t entries = y * z;
        // Both tables must lie inside the file before anything is allocated.
        if (SGI_DATA_START + entries * 8 > image->m_nFileSize)
            return Fail(image, "iopen: error on read of rowstart\n");
        if (!SeekTo(image, SGI_DATA_START))
            return Fail(image, "iopen: error on read of rowstart\n");
        // The row-start table comes first and the row-size table follows it directly.
        if (!ReadTable(image, image->m_vRowStart, size_t(entries)))
            return Fail(image, "iopen: error on read of rowstart\n");
        if (!ReadTable(image, image->m_vRowSize, size_t(entries)))
            return Fail(image, "iopen: error on read of rowsize\n");
    } else {
        // The rows the header declares must be in the file.
        uint64_t rows = image->m_nDimension <= 1 ? 1 : (image->m_nDimension == 2 ? y : y * z);
        if (SGI_DATA_START + rows * x * bytesPerChannel > image->m_nFileSize)
            return Fail(image, "iopen: image data runs past the end of the file\n");
    }
    // A stored row of 2-byte samples can exceed four bytes a sample by a few
    // header bytes for very short rows; the margin keeps such rows readable.
    image->m_vRowBuffer.resize(size_t((x + x / 64) * 4 + 8));
    // Seeking back to byte 512 leaves a known position after the table reads.
    if (!SeekTo(image, SGI_DATA_START))
        return Fail(image, "iopen: error on read of image header\n");
    return image;
}

long long img_seek(SSGIImageFile* image, unsigned y, unsigned z)
{
    // The range is checked against the header sizes. A y size or z size of 0 refuses every row.
    if (y >= image->m_nYSize || z >= image->m_nZSize) {
        std::fputs("img_seek: row number out of range\n", stderr);
        return -1;
    }
    image->m_nLastRow = int(y);
    image->m_nLastChannel = int(z);
    uint64_t offset;
    const uint64_t rowBytes = uint64_t(image->m_nType & 0xFF) * image->m_nXSize;
    switch (image->m_nType & 0xFF00) {
    case SGI_STORAGE_VERBATIM:
        switch (image->m_nDimension) {
        case 1:
            offset = SGI_DATA_START;
            break;
        case 2:
            offset = SGI_DATA_START + rowBytes * y;
            break;
        case 3:
            // Rows of channel z follow all rows of earlier channels: with 100 rows, 64 samples and
            // 1 byte each, y = 5 and z = 2 give 512 + 205 * 64 = 13632.
            offset = SGI_DATA_START + (uint64_t(y) + uint64_t(z) * image->m_nYSize) * rowBytes;
            break;
        default:
            std::fputs("img_seek: weird dim\n", stderr);
            return -1;
        }
        break;
    case SGI_STORAGE_RLE:
        if (image->m_nDimension < 1 || image->m_nDimension > 3) {
            std::fputs("img_seek: weird dim\n", stderr);
            return -1;
        }
        // The table start is not checked against the file size here; getrow checks start plus
        // length before reading.
        offset = image->m_vRowStart[RowIndex(image, y, z)];
        break;
    default:
        std::fputs("img_seek: weird image type\n", stderr);
        return -1;
    }
    if (!SeekTo(image, offset))
        return -1;
    return (long long)offset;
}

int rle_expand(const uint8_t* packets, size_t packetBytes, int bytesPerChannel, bool littleEndian, uint16_t* out,
               size_t outCount)
{
    if (bytesPerChannel != 1 && bytesPerChannel != 2) {
        std::fputs("rle_expand: bad bpp:\n", stderr);
        return -1;
    }
    const size_t step = size_t(bytesPerChannel);
    auto value = [&](size_t at) {
        return step == 1 ? uint16_t(packets[at]) : Get16(packets + at, littleEndian);
    };
    size_t in = 0, written = 0;
    // A row without its closing packet ends with its bytes.
    while (in + step <= packetBytes) {
        // Each packet header is one sample wide, so it is 2 bytes in 16-bit files.
        uint16_t header = value(in);
        in += step;
        // The low seven bits give the count, and a zero count is the closing packet.
        size_t count = header & 0x7F;
        if (count == 0)
            break;
        // A run longer than the room left in out rejects the whole row.
        if (count > outCount - written)
            return -1;
        // With the high bit set, count literal samples follow, so 0x83 is followed by three
        // samples. Without it, one sample is repeated, so 0x05 followed by 9 gives five 9s.
        if (header & 0x80) {
            if (count * step > packetBytes - in)
                return -1;
            for (size_t k = 0; k < count; ++k, in += step)
                out[written++] = value(in);
        } else {
            if (step > packetBytes - in)
                return -1;
            uint16_t sample = value(in);
            in += step;
            std::fill(out + written, out + written + count, sample);
            written += count;
        }
    }
    // Fewer samples than outCount may be written. The rest of getrow's buffer stays zero.
    return int(written);
}

int getrow(SSGIImageFile* image, uint16_t* buffer, unsigned y, unsigned z)
{
    if (!image || !image->m_bReadable)
        return -1;
    // For lower dimensions y and z are forced to 0 before img_seek validates them.
    if (image->m_nDimension < 2)
        y = 0;
    if (image->m_nDimension < 3)
        z = 0;
    const size_t x = image->m_nXSize;
    // The buffer is zeroed first, so short run-length rows and failures leave zeros.
    std::fill(buffer, buffer + x, uint16_t(0));
    if (img_seek(image, y, z) < 0)
        return -1;
    const int bytesPerChannel = image->m_nType & 0xFF;
    uint8_t* stored = image->m_vRowBuffer.data();
    switch (image->m_nType & 0xFF00) {
    case SGI_STORAGE_VERBATIM:
        if (bytesPerChannel != 1 && bytesPerChannel != 2) {
            std::fputs("getrow: weird bpp\n", stderr);
            return 0;
        }
        // The read starts at the position img_seek just set. The row buffer holds at least 2 * x
        // bytes.
        if (!ReadFully(image, stored, x * size_t(bytesPerChannel))) {
            std::fputs("getrow: error on read of row\n", stderr);
            return -1;
        }
        for (size_t i = 0; i < x; ++i)
            buffer[i] = bytesPerChannel == 1 ? stored[i] : Get16(stored + 2 * i, image->m_bLittleEndianFile);
        break;
    case SGI_STORAGE_RLE: {
        // start is used only for the bounds check, because img_seek has already positioned the
        // file at this same offset.
        const uint64_t start = image->m_vRowStart[RowIndex(image, y, z)];
        const uint64_t length = image->m_vRowSize[RowIndex(image, y, z)];
        // The stored length must fit the row buffer and lie inside the file before it is read and
        // expanded.
        if (length > image->m_vRowBuffer.size() || start + length > image->m_nFileSize ||
            !ReadFully(image, stored, size_t(length)) ||
            rle_expand(stored, size_t(length), bytesPerChannel, image->m_bLittleEndianFile, buffer, x) < 0) {
            std::fputs("getrow: error on read of row\n", stderr);
            // The buffer is zeroed again because rle_expand may have written part of the row
            // before failing.
            std::fill(buffer, buffer + x, uint16_t(0));
            return -1;
        }
        break;
    }
    default:
        std::fputs("getrow: weird image type\n", stderr);
        return 0;
    }
    // The x size is returned even when the run-length data yielded fewer samples.
    return int(x);
}

int iclose(SSGIImageFile* image)
{
    if (!image)
        return -1;
    // The record is freed whatever close returns.
    int result = close(image->m_nFile);
    if (result != 0)
        std::fputs("iclose: error on close of file\n", stderr);
    delete image;
    return result;
}
