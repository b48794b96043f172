// Reader of the water data file "..\data\water\data.dat": int32 rows R and
// columns C, then R x C position pairs, detail texture pairs and wave
// attribute triples as little-endian float32, then R x C mask bytes.
// Vertex (r, c) is element r x C + c of every array.
#ifndef QOR_WATER_DATA_FILE_H
#define QOR_WATER_DATA_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CWaterDataFile {
public:
    // The most vertices a file may hold (3 x 10^6: about 87 MB of data).
    static constexpr size_t kMostVertices = 3000000;

    // False, arrays empty, when the file cannot be opened (silently: the
    // water then has only its far plane), and after one line on standard
    // error when its counts are below 1, beyond the ceiling, or larger than
    // the file. Wave indices are clamped to 0..9 and weights to [0, 1] (the
    // programs address constants by them).
    bool Read(const std::string& file);

    int32_t m_nRows = 0;
    int32_t m_nColumns = 0;
    std::vector<float> m_vPositions;    // x, y
    std::vector<float> m_vDetailCoords; // s, t
    std::vector<float> m_vWaveAttribs;  // wave index, unused, weight
    std::vector<uint8_t> m_vMask;       // 0 dry, other values water

    bool IsWet(int row, int column) const;
    void Clear();
};

#endif
