// Answers the leaf spacing question "does any placed leaf lie strictly within
// reach of this point on all three axes?" through a uniform grid, with the
// same answer as testing every placed leaf in turn.
#ifndef FRONDEL_LEAF_SPACING_GRID_H
#define FRONDEL_LEAF_SPACING_GRID_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CLeafSpacingGrid {
public:
    // cell: the largest reach any query will use; a cell that is not a
    // positive finite number makes every query a plain scan.
    void Reset(float cell);
    void Add(const float point[3]);
    bool AnyWithin(const float point[3], float reach) const;
    // The plain scan over every point; the reference answer.
    bool AnyWithinByScan(const float point[3], float reach) const;
    size_t Count() const { return m_vPoints.size() / 3; }
    float Cell() const { return float(m_dCell); }

private:
    struct SKeyHash {
        size_t operator()(const uint64_t& key) const { return size_t(key * 0x9E3779B97F4A7C15ull >> 17); }
    };
    static bool Blocks(const float* q, const float point[3], float reach);
    bool CellOf(const float point[3], int64_t cell[3]) const;
    static uint64_t Pack(int64_t x, int64_t y, int64_t z);

    double m_dCell = 0.0;
    bool m_bUseGrid = false;
    std::vector<float> m_vPoints;                            // x, y, z of every point
    std::unordered_map<uint64_t, std::vector<uint32_t>, SKeyHash> m_Cells;
    std::vector<uint32_t> m_vFar;                            // finite points too far out for a key
};

#endif
