// Water grid arrays read whole after the counts are checked against the
// file's size.
#include "WaterDataFile.h"

#include "OpenFileSize.h"
#include "QorWin32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct SFileCloser {
    // The unique_ptr calls this only for a non-null file, so a failed open never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int32_t LittleInt(const unsigned char* b)
{
    // Bytes are combined by shifting, so the file is read as little-endian on any host.
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

bool ReadFloats(std::FILE* file, std::vector<float>& values, size_t count)
{
    // All of the array's bytes are read in one call. A short read fails the whole array.
    std::vector<unsigned char> bytes(count * 4);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    values.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* b = &bytes[i * 4];
        const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        // Each value keeps the exact bit pattern of its four bytes, copied without type punning
        // through a pointer.
        std::memcpy(&values[i], &bits, 4);
    }
    return true;
}

float Clamp(float value, float low, float high)
{
    // Written as a negated test, so NaN becomes the low bound.
    return !(value >= low) ? low : value > high ? high : value;
}

} // namespace

void CWaterDataFile::Clear()
{
    m_vPositions.clear();
    m_vDetailCoords.clear();
    m_vWaveAttribs.clear();
    m_vMask.clear();
}

bool CWaterDataFile::IsWet(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_nRows || column >= m_nColumns)
        return false;
    // The index is computed in size_t, since the vertex count can exceed what int holds
    // comfortably.
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column);
    // Clear leaves m_nRows and m_nColumns untouched. After a failed Read the mask is empty, and
    // this size check keeps every vertex dry.
    return at < m_vMask.size() && m_vMask[at] != 0;
}

bool CWaterDataFile::Read(const std::string& file)
{
    Clear();
    std::unique_ptr<std::FILE, SFileCloser> in(std::fopen(QorResolvePath(file).c_str(), "rb"));
    if (!in)
        return false;
    unsigned char header[8];
    const size_t size = DemoOpenFileSize(in.get());
    // A file shorter than the two counts fails here, before any header bytes are used.
    if (size < 8 || std::fread(header, 1, 8, in.get()) != 8) {
        std::fprintf(stderr, "Water data %s: no grid size\n", file.c_str());
        return false;
    }
    const int32_t rows = LittleInt(header);
    const int32_t columns = LittleInt(header + 4);
    // A count below 1 in either header field gives 0 vertices, so negative sizes fall into the
    // rejection below.
    const size_t vertices = rows >= 1 && columns >= 1 ? static_cast<size_t>(rows) * static_cast<size_t>(columns) : 0;
    if (vertices == 0 || vertices > kMostVertices) {
        std::fprintf(stderr, "Water data %s: a grid of %d x %d vertices is not allowed\n", file.c_str(), rows, columns);
        return false;
    }
    // Each vertex needs 2 + 2 + 3 floats of 4 bytes plus 1 mask byte, 29 bytes in all. A 300 x 30
    // grid needs 261000 bytes after the header.
    if (size - 8 < 29 * vertices) {
        std::fprintf(stderr, "Water data %s: %zu bytes hold no grid of %d x %d vertices\n", file.c_str(), size, rows,
                     columns);
        return false;
    }
    m_vMask.resize(vertices);
    if (!ReadFloats(in.get(), m_vPositions, 2 * vertices) || !ReadFloats(in.get(), m_vDetailCoords, 2 * vertices) ||
        !ReadFloats(in.get(), m_vWaveAttribs, 3 * vertices) ||
        std::fread(m_vMask.data(), 1, vertices, in.get()) != vertices) {
        std::fprintf(stderr, "Water data %s: read error\n", file.c_str());
        // Arrays filled before the failing read are emptied again, so a failed Read never leaves a
        // partial grid.
        Clear();
        return false;
    }
    for (size_t v = 0; v < vertices; ++v) {
        float& wave = m_vWaveAttribs[3 * v];
        // A wave index of 3.7 becomes 3, and -2 or NaN becomes 0.
        wave = std::floor(Clamp(wave, 0.0f, 9.0f));
        m_vWaveAttribs[3 * v + 2] = Clamp(m_vWaveAttribs[3 * v + 2], 0.0f, 1.0f);
    }
    // The counts change only after every array has been read and clamped.
    m_nRows = rows;
    m_nColumns = columns;
    return true;
}
