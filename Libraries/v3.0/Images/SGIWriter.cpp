// Run-length SGI writer: header, row tables and packets, all big-endian.
#include "SGIWriter.h"

#include <algorithm>
#include <cstring>

#include "SGIImageFile.h"

namespace {

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// A packet count must fit in the seven low bits.
const size_t SGI_MAX_PACKET = 126;

} // namespace

CSGIWriter* CSGIWriter::Open(FILE* stream, int xSize, int ySize, int zSize)
{
    // Every size must fit the 16-bit header fields.
    if (!stream || xSize <= 0 || ySize <= 0 || zSize <= 0 || xSize > 0xFFFF || ySize > 0xFFFF || zSize > 0xFFFF)
        return nullptr;
    uint8_t header[512] = {};
    Put16(header, SGI_MAGIC);
    // The type bytes form 0x0101, and the dimension is always 3, even for one channel.
    header[2] = 1; // run-length encoded
    header[3] = 1; // one byte a channel
    Put16(header + 4, 3);
    Put16(header + 6, uint16_t(xSize));
    Put16(header + 8, uint16_t(ySize));
    Put16(header + 10, uint16_t(zSize));
    Put32(header + 12, 0);
    Put32(header + 16, 255);
    if (std::fwrite(header, 1, sizeof(header), stream) != sizeof(header))
        return nullptr;
    const size_t entries = size_t(ySize) * size_t(zSize);
    // This zeroed space holds both 32-bit tables until Close fills it.
    std::vector<uint8_t> room(entries * 8, 0);
    if (std::fwrite(room.data(), 1, room.size(), stream) != room.size())
        return nullptr;

    CSGIWriter* writer = new CSGIWriter;
    writer->m_pStream = stream;
    writer->m_nXSize = xSize;
    writer->m_nYSize = ySize;
    writer->m_nZSize = zSize;
    // Packets are appended after the tables: 64 rows and 4 channels give 256 entries and a data
    // end of 2560.
    writer->m_nDataEnd = uint32_t(512 + entries * 8);
    writer->m_vRowStart.assign(entries, 0);
    writer->m_vRowSize.assign(entries, 0);
    return writer;
}

CSGIWriter::~CSGIWriter()
{
    // The destructor's call writes the tables even when Close was never called, and does nothing
    // after Close.
    Close();
}

void CSGIWriter::EncodeRow(const uint8_t* samples, size_t count, std::vector<uint8_t>& packets)
{
    packets.clear();
    size_t position = 0;
    while (position < count) {
        // The literal stretch runs up to the first three equal samples in a
        // row, or to two samples before the end when there are none.
        size_t end = position;
        // For the samples 1 2 3 3 3 4, end stops at index 2, so this stretch becomes 0x82 1 2. It
        // is followed by 0x03 3, then 0x01 4 and the closing 0.
        while (end + 2 < count && !(samples[end] == samples[end + 1] && samples[end + 1] == samples[end + 2]))
            ++end;
        // When no three equal samples occur, the last two samples are left to repeat packets.
        if (end + 2 >= count)
            end = std::max(position, count >= 2 ? count - 2 : size_t(0));
        while (position < end) {
            size_t n = std::min(end - position, SGI_MAX_PACKET);
            packets.push_back(uint8_t(0x80 | n));
            packets.insert(packets.end(), samples + position, samples + position + n);
            position += n;
        }
        if (position >= count)
            break;
        // The repeat stretch: this sample and every equal one right after it.
        size_t run = position + 1;
        while (run < count && samples[run] == samples[position])
            ++run;
        size_t remaining = run - position;
        while (remaining > 0) {
            size_t n = std::min(remaining, SGI_MAX_PACKET);
            packets.push_back(uint8_t(n));
            packets.push_back(samples[position]);
            remaining -= n;
        }
        position = run;
    }
    // The zero packet closes the row, and rle_expand stops at it.
    packets.push_back(0);
}

int CSGIWriter::PutRow(const uint16_t* samples, int y, int z)
{
    if (!m_pStream || y < 0 || y >= m_nYSize || z < 0 || z >= m_nZSize)
        return -1;
    // The index matches the reader's layout for dimension 3.
    const size_t index = size_t(y) + size_t(z) * size_t(m_nYSize);
    // A row may be written only once. Written rows always start past the tables, so their start is
    // never zero.
    if (m_vRowStart[index] != 0)
        return -1;
    m_vRow.resize(size_t(m_nXSize));
    for (size_t i = 0; i < m_vRow.size(); ++i)
        m_vRow[i] = uint8_t(samples[i]);
    // A row identical to the one written just before shares its packets, and nothing is written
    // for it.
    if (m_bHaveLastRow && m_vRow == m_vLastRow) {
        m_vRowStart[index] = m_nLastStart;
        m_vRowSize[index] = m_nLastSize;
        return 0;
    }
    EncodeRow(m_vRow.data(), m_vRow.size(), m_vPackets);
    // The seek goes to the data end first, so the packets are appended after everything already
    // written.
    if (std::fseek(m_pStream, long(m_nDataEnd), SEEK_SET) != 0 ||
        std::fwrite(m_vPackets.data(), 1, m_vPackets.size(), m_pStream) != m_vPackets.size())
        return -1;
    m_nLastStart = m_nDataEnd;
    m_nLastSize = uint32_t(m_vPackets.size());
    m_nDataEnd += m_nLastSize;
    m_vRowStart[index] = m_nLastStart;
    m_vRowSize[index] = m_nLastSize;
    m_vLastRow = m_vRow;
    m_bHaveLastRow = true;
    return 0;
}

int CSGIWriter::Close()
{
    if (!m_pStream)
        return 0;
    // Row starts go from byte 512, and row sizes directly follow the starts.
    std::vector<uint8_t> tables(m_vRowStart.size() * 8);
    for (size_t i = 0; i < m_vRowStart.size(); ++i) {
        Put32(&tables[i * 4], m_vRowStart[i]);
        Put32(&tables[(m_vRowStart.size() + i) * 4], m_vRowSize[i]);
    }
    bool written = std::fseek(m_pStream, 512, SEEK_SET) == 0 &&
                   std::fwrite(tables.data(), 1, tables.size(), m_pStream) == tables.size();
    // The stream is closed even if the table write failed; the result is then -1.
    int result = std::fclose(m_pStream);
    // Clearing the stream makes later Close and PutRow calls return at once.
    m_pStream = nullptr;
    return written ? result : -1;
}
