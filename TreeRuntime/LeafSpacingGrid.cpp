// Uniform grid over placed leaf positions. Cells are keyed by 21 bits per
// axis; a point beyond that range widens the cells (a scan per query would
// make placement quadratic), and queries that cannot use the grid fall back
// to scanning, so the answer never depends on the grid.
#include "LeafSpacingGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates must fit 21 signed bits for the packed key.
const double kKeyLimit = 1000000.0;
// Stored points are kept this far inside the key range, so a query beyond
// it lies hundreds of thousands of cells from every one of them.
const double kStoredLimit = kKeyLimit / 2.0;
// No packed key has its top bit set.
const uint64_t kEmpty = ~0ull;

// Exact floor of a value below 2^62 in magnitude, without the library call.
int64_t Floor(double v)
{
    const int64_t t = int64_t(v);
    return double(t) > v ? t - 1 : t;
}

} // namespace

void CLeafSpacingGrid::Reset(float cell)
{
    m_vPoints.clear();
    ClearTable();
    // Cells eight times the largest reach: a query box, at most twice the
    // reach wide, mostly lies in one cell, and few cells keep the table in
    // cache. The leaves a cell gathers are few, as the spacing itself keeps
    // them apart.
    m_dCell = 8.0 * double(cell);
    m_dInverse = 1.0 / m_dCell;
    m_bUseGrid = std::isfinite(m_dCell) && m_dCell > 0.0;
}

void CLeafSpacingGrid::ClearTable()
{
    for (uint32_t slot : m_vUsed)
        m_vSlots[slot].key = kEmpty;
    m_vUsed.clear();
}

inline uint64_t CLeafSpacingGrid::Pack(int64_t x, int64_t y, int64_t z)
{
    const uint64_t mask = (1u << 21) - 1;
    return (uint64_t(x) & mask) | ((uint64_t(y) & mask) << 21) | ((uint64_t(z) & mask) << 42);
}

inline size_t CLeafSpacingGrid::Slot(uint64_t key) const
{
    // The top bits of the product: every coordinate of the key moves them
    // (lower bits leave the z coordinate out and chain whole columns).
    const size_t mask = m_vSlots.size() - 1;
    size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> m_nShift);
    while (m_vSlots[slot].key != kEmpty && m_vSlots[slot].key != key)
        slot = (slot + 1) & mask;
    return slot;
}

void CLeafSpacingGrid::Grow()
{
    std::vector<SSlot> slots;
    slots.swap(m_vSlots);
    const size_t size = slots.empty() ? 1024 : 2 * slots.size();
    m_nShift = 64;
    for (size_t bits = size; bits > 1; bits /= 2)
        --m_nShift;
    m_vSlots.assign(size, SSlot{kEmpty, -1});
    for (uint32_t& used : m_vUsed) {
        const SSlot& old = slots[used];
        const size_t slot = Slot(old.key);
        m_vSlots[slot] = old;
        used = uint32_t(slot);
    }
}

bool CLeafSpacingGrid::CellOf(const float point[3], int64_t cell[3]) const
{
    for (int i = 0; i < 3; ++i) {
        const double q = double(point[i]) / m_dCell;
        if (!(std::fabs(q) < 1e18))
            return false;
        const int64_t c = Floor(q);
        if (!(std::fabs(double(c)) < kStoredLimit))
            return false;
        cell[i] = c;
    }
    return true;
}

void CLeafSpacingGrid::Add(const float point[3])
{
    const uint32_t index = uint32_t(Count());
    m_vPoints.push_back(SPoint{{point[0], point[1], point[2]}, -1});
    if (!m_bUseGrid)
        return;
    // A point with a non-finite coordinate never satisfies the strict test
    // for a query the grid answers, so it needs no cell.
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2]))
        return;
    int64_t cell[3];
    if (!CellOf(point, cell)) {
        Widen(point);
        return;
    }
    Insert(index, cell);
}

void CLeafSpacingGrid::Widen(const float point[3])
{
    for (int i = 0; i < 3; ++i)
        while (!(std::fabs(std::floor(double(point[i]) / m_dCell)) < kStoredLimit))
            m_dCell *= 2.0;
    m_dInverse = 1.0 / m_dCell;
    ClearTable();
    for (size_t index = 0; index < Count(); ++index) {
        SPoint& q = m_vPoints[index];
        q.next = -1;
        int64_t cell[3];
        if (std::isfinite(q.p[0]) && std::isfinite(q.p[1]) && std::isfinite(q.p[2]) && CellOf(q.p, cell))
            Insert(uint32_t(index), cell);
    }
}

void CLeafSpacingGrid::Insert(uint32_t index, const int64_t cell[3])
{
    // Keep the table at most half full.
    if (2 * (m_vUsed.size() + 1) > m_vSlots.size())
        Grow();
    const uint64_t key = Pack(cell[0], cell[1], cell[2]);
    const size_t slot = Slot(key);
    SSlot& entry = m_vSlots[slot];
    if (entry.key == kEmpty) {
        entry.key = key;
        entry.head = -1;
        m_vUsed.push_back(uint32_t(slot));
    }
    m_vPoints[index].next = entry.head;
    entry.head = int32_t(index);
}

inline bool CLeafSpacingGrid::Blocks(const float* q, const float point[3], float reach)
{
    return q[0] - reach < point[0] && point[0] < q[0] + reach && q[1] - reach < point[1] &&
           point[1] < q[1] + reach && q[2] - reach < point[2] && point[2] < q[2] + reach;
}

bool CLeafSpacingGrid::AnyWithinByScan(const float point[3], float reach) const
{
    for (const SPoint& q : m_vPoints)
        if (Blocks(q.p, point, reach))
            return true;
    return false;
}

bool CLeafSpacingGrid::AnyWithin(const float point[3], float reach) const
{
    // Nothing lies strictly inside an empty or inverted box.
    if (!(reach > 0.0f))
        return false;
    if (!m_bUseGrid || !(double(reach) <= m_dCell))
        return AnyWithinByScan(point, reach);
    if (m_vUsed.empty())
        return false;
    // The float test may accept a point a few ulps beyond the exact box;
    // the margin (in cells) covers that, and the rounding of products by
    // the inverse instead of quotients, with room to spare.
    const double r = double(reach) * m_dInverse;
    const double margin = 1e-6 * 2.0 * r + 1e-6;
    int64_t lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        const double c = double(point[i]) * m_dInverse;
        const double a = std::fabs(c);
        // Every stored point lies within kStoredLimit cells of the origin;
        // one this far out is hundreds of thousands of cells (each at least
        // the reach) from all of them, far beyond any float rounding of the
        // test. A coordinate that is not finite is never inside a box.
        if (!(a + 2.0 < kKeyLimit))
            return false;
        const double m = 1e-6 * a + margin;
        lo[i] = Floor(c - r - m);
        hi[i] = Floor(c + r + m);
    }
    const SSlot* slots = m_vSlots.data();
    const SPoint* points = m_vPoints.data();
    for (int64_t z = lo[2]; z <= hi[2]; ++z)
        for (int64_t y = lo[1]; y <= hi[1]; ++y)
            for (int64_t x = lo[0]; x <= hi[0]; ++x) {
                const SSlot& slot = slots[Slot(Pack(x, y, z))];
                if (slot.key == kEmpty)
                    continue;
                for (int32_t index = slot.head; index >= 0; index = points[index].next)
                    if (Blocks(points[index].p, point, reach))
                        return true;
            }
    return false;
}
