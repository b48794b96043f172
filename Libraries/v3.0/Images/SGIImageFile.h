// SGI image-file reading routines over a file descriptor: open a file and
// read single rows of one channel as 16-bit samples, from verbatim or
// run-length encoded files of either byte order.
#ifndef QOR_SGI_IMAGE_FILE_H
#define QOR_SGI_IMAGE_FILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// SGI files are run-length encoded when the storage byte (high byte of type) is 1.
const uint16_t SGI_MAGIC = 474;
const uint16_t SGI_STORAGE_VERBATIM = 0x0000;
const uint16_t SGI_STORAGE_RLE = 0x0100;

// An open SGI file: header fields in machine order, then reading state.
struct SSGIImageFile {
    uint16_t m_nMagic = 0;
    uint16_t m_nType = 0; // storage x 256 + bytes per channel
    uint16_t m_nDimension = 0;
    uint16_t m_nXSize = 0;
    uint16_t m_nYSize = 0;
    uint16_t m_nZSize = 0;
    uint32_t m_nMin = 0;
    uint32_t m_nMax = 0;
    uint32_t m_nReserved = 0;
    char m_sName[80] = {};
    uint32_t m_nColorMap = 0;

    int m_nFile = -1;
    bool m_bReadable = false;
    bool m_bLittleEndianFile = false; // fields and samples stored low byte first
    int m_nLastRow = -1;
    int m_nLastChannel = -1;
    std::vector<uint8_t> m_vRowBuffer;
    uint64_t m_nOffset = 0; // file position as last known
    uint64_t m_nFileSize = 0;
    std::vector<uint32_t> m_vRowStart; // run-length files: indexed y + z x y size
    std::vector<uint32_t> m_vRowSize;
};

// Opens a file for reading (mode "r"); null after a message on failure.
SSGIImageFile* iopen(const char* file, const char* mode);
// Reads row y of channel z into buffer (x size samples): x size, or -1 when
// the row cannot be read, 0 for an unknown layout. A failed row is all zero.
int getrow(SSGIImageFile* image, uint16_t* buffer, unsigned y, unsigned z);
// Releases the record; the result of closing the descriptor.
int iclose(SSGIImageFile* image);
// Positions the file at row y of channel z; the offset or -1.
long long img_seek(SSGIImageFile* image, unsigned y, unsigned z);
// Expands run-length packets of 1 or 2 bytes per sample into out; the number
// of samples written, or -1 when a packet runs past the packets or past
// outCount samples, or for another sample size.
int rle_expand(const uint8_t* packets, size_t packetBytes, int bytesPerChannel, bool littleEndian, uint16_t* out,
               size_t outCount);

#endif
