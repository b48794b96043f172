// Builders of small SGI files for the tests, the fuzz corpus and its tool:
// verbatim or run-length, either byte order, one or two bytes a sample.
#ifndef QOR_TEST_SGI_FIXTURES_H
#define QOR_TEST_SGI_FIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

struct SSgiFixture {
    bool rle = false;
    bool littleEndian = false;
    int bytesPerChannel = 1;
    int dimension = 3;
    int xSize = 0, ySize = 0, zSize = 0;
    // Samples by channel, then row (bottom first), then column.
    std::vector<uint16_t> samples;
};

inline void SgiPut(std::string& out, size_t at, uint32_t value, int bytes, bool little)
{
    for (int k = 0; k < bytes; ++k) {
        int shift = little ? 8 * k : 8 * (bytes - 1 - k);
        out[at + size_t(k)] = char((value >> shift) & 0xFF);
    }
}

inline void SgiAppend(std::string& out, uint32_t value, int bytes, bool little)
{
    size_t at = out.size();
    out.resize(at + size_t(bytes));
    SgiPut(out, at, value, bytes, little);
}

// Each run-length row is stored as literal packets of at most 127 samples.
inline std::string MakeSgiFile(const SSgiFixture& f)
{
    const bool le = f.littleEndian;
    const int bpc = f.bytesPerChannel;
    std::string out(512, '\0');
    SgiPut(out, 0, 474, 2, le);
    if (le) {
        out[2] = char(bpc);
        out[3] = char(f.rle ? 1 : 0);
    } else {
        out[2] = char(f.rle ? 1 : 0);
        out[3] = char(bpc);
    }
    SgiPut(out, 4, uint32_t(f.dimension), 2, le);
    SgiPut(out, 6, uint32_t(f.xSize), 2, le);
    SgiPut(out, 8, uint32_t(f.ySize), 2, le);
    SgiPut(out, 10, uint32_t(f.zSize), 2, le);
    SgiPut(out, 16, bpc == 1 ? 255u : 65535u, 4, le);
    const size_t rows = size_t(f.ySize) * size_t(f.zSize);
    if (!f.rle) {
        for (uint16_t s : f.samples)
            SgiAppend(out, s, bpc, le);
        return out;
    }
    out.resize(512 + rows * 8);
    for (size_t r = 0; r < rows; ++r) {
        size_t start = out.size();
        const uint16_t* row = &f.samples[r * size_t(f.xSize)];
        for (int x = 0; x < f.xSize;) {
            int n = f.xSize - x < 127 ? f.xSize - x : 127;
            SgiAppend(out, 0x80u | uint32_t(n), bpc, le);
            for (int k = 0; k < n; ++k)
                SgiAppend(out, row[x + k], bpc, le);
            x += n;
        }
        SgiAppend(out, 0, bpc, le);
        SgiPut(out, 512 + r * 4, uint32_t(start), 4, le);
        SgiPut(out, 512 + (rows + r) * 4, uint32_t(out.size() - start), 4, le);
    }
    return out;
}

// A width x height x depth fixture whose sample (x, y, z) is distinct and
// known: (x + 3y + 50z) + offset.
inline SSgiFixture MakeSgiPattern(int width, int height, int depth, uint16_t offset = 0)
{
    SSgiFixture f;
    f.xSize = width;
    f.ySize = height;
    f.zSize = depth;
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                f.samples.push_back(uint16_t(x + 3 * y + 50 * z + offset));
    return f;
}

#endif
