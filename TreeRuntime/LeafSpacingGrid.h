// Answers the leaf spacing question "does any placed leaf lie strictly within
// reach of this point on all three axes?" through a uniform grid, with the
// same answer as testing every placed leaf in turn.
#ifndef FRONDEL_LEAF_SPACING_GRID_H
#define FRONDEL_LEAF_SPACING_GRID_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CLeafSpacingGrid {
public:
    // cell: the largest reach any query will use; a cell that is not a
    // positive finite number makes every query a plain scan. The grid widens
    // its cells when a point lies too many cells from the origin to key.
    void Reset(float cell);
    void Add(const float point[3]);
    bool AnyWithin(const float point[3], float reach) const;
    // The plain scan over every point; the reference answer.
    bool AnyWithinByScan(const float point[3], float reach) const;
    size_t Count() const { return m_vPoints.size(); }

private:
    // A point and the one added to the same cell before it (-1: none).
    struct SPoint {
        float p[3];
        int32_t next;
    };
    // A cell's key and the last point added to it; key and head share a
    // cache line, so a probe reads one.
    struct SSlot {
        uint64_t key;
        int32_t head;
    };

    static bool Blocks(const float* q, const float point[3], float reach);
    bool CellOf(const float point[3], int64_t cell[3]) const;
    static uint64_t Pack(int64_t x, int64_t y, int64_t z);
    // Slot of a cell key in the open-addressed table (linear probing).
    size_t Slot(uint64_t key) const;
    void Grow();
    // Doubles the cell until point can be keyed, and keys every point again.
    void Widen(const float point[3]);
    // cell: the point's cell by CellOf.
    void Insert(uint32_t index, const int64_t cell[3]);
    // Empties the used slots of the table.
    void ClearTable();

    double m_dCell = 0.0;
    double m_dInverse = 0.0;        // 1 / m_dCell
    bool m_bUseGrid = false;
    std::vector<SPoint> m_vPoints;
    std::vector<SSlot> m_vSlots;    // kEmpty keys mark free slots
    std::vector<uint32_t> m_vUsed;  // slots holding a key
    int m_nShift = 54;              // 64 - log2 of the table size
};

#endif
