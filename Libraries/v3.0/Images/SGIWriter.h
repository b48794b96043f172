// Writer of run-length encoded SGI files with one byte a channel: rows are
// put one by one, and a row equal to the one encoded just before shares its
// stored data.
#ifndef QOR_SGI_WRITER_H
#define QOR_SGI_WRITER_H

#include <cstdint>
#include <cstdio>
#include <vector>

class CSGIWriter {
public:
    // Writes the header and room for the row tables; null when a size is not
    // positive or does not fit the format's 16-bit fields. The writer closes
    // the stream in Close.
    static CSGIWriter* Open(FILE* stream, int xSize, int ySize, int zSize);
    CSGIWriter(const CSGIWriter&) = delete;
    CSGIWriter& operator=(const CSGIWriter&) = delete;
    ~CSGIWriter();

    // Row y of channel z (x size samples, low 8 bits kept): 0, or -1 when the
    // row is out of range or was already put.
    int PutRow(const uint16_t* samples, int y, int z);
    // Writes the row tables and closes the stream (once); the close result.
    int Close();

    // The run-length packets of one row of 8-bit samples, closing 0 included.
    static void EncodeRow(const uint8_t* samples, size_t count, std::vector<uint8_t>& packets);

private:
    CSGIWriter() = default;

    FILE* m_pStream = nullptr;
    int m_nXSize = 0, m_nYSize = 0, m_nZSize = 0;
    uint32_t m_nDataEnd = 0;
    std::vector<uint32_t> m_vRowStart, m_vRowSize;
    std::vector<uint8_t> m_vLastRow; // samples of the row last encoded
    uint32_t m_nLastStart = 0, m_nLastSize = 0;
    bool m_bHaveLastRow = false;
    std::vector<uint8_t> m_vRow, m_vPackets;
};

#endif
