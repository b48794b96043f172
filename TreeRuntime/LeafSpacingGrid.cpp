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
    m_vNext.clear();
    if (m_nUsed > 0) {
        std::fill(m_vKeys.begin(), m_vKeys.end(), kEmpty);
        m_nUsed = 0;
    }
    // Cells twice the largest reach: a query box spans two cells per axis
    // (rarely three), and the table stays small enough to stay in cache.
    m_dCell = 2.0 * double(cell);
    m_dInverse = 1.0 / m_dCell;
    m_bUseGrid = std::isfinite(m_dCell) && m_dCell > 0.0;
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
    const size_t mask = m_vKeys.size() - 1;
    size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> m_nShift);
    while (m_vKeys[slot] != kEmpty && m_vKeys[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void CLeafSpacingGrid::Grow()
{
    std::vector<uint64_t> keys;
    std::vector<int32_t> heads;
    keys.swap(m_vKeys);
    heads.swap(m_vHeads);
    const size_t size = keys.empty() ? 1024 : 2 * keys.size();
    m_nShift = 64;
    for (size_t bits = size; bits > 1; bits /= 2)
        --m_nShift;
    m_vKeys.assign(size, kEmpty);
    m_vHeads.assign(size, -1);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == kEmpty)
            continue;
        const size_t slot = Slot(keys[i]);
        m_vKeys[slot] = keys[i];
        m_vHeads[slot] = heads[i];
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
    m_vPoints.push_back(point[0]);
    m_vPoints.push_back(point[1]);
    m_vPoints.push_back(point[2]);
    m_vNext.push_back(-1);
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
    if (m_nUsed > 0) {
        std::fill(m_vKeys.begin(), m_vKeys.end(), kEmpty);
        m_nUsed = 0;
    }
    for (size_t index = 0; index < Count(); ++index) {
        const float* q = &m_vPoints[3 * index];
        m_vNext[index] = -1;
        int64_t cell[3];
        if (std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && CellOf(q, cell))
            Insert(uint32_t(index), cell);
    }
}

void CLeafSpacingGrid::Insert(uint32_t index, const int64_t cell[3])
{
    // Keep the table at most half full.
    if (2 * (m_nUsed + 1) > m_vKeys.size())
        Grow();
    const uint64_t key = Pack(cell[0], cell[1], cell[2]);
    const size_t slot = Slot(key);
    if (m_vKeys[slot] == kEmpty) {
        m_vKeys[slot] = key;
        m_vHeads[slot] = -1;
        ++m_nUsed;
    }
    m_vNext[index] = m_vHeads[slot];
    m_vHeads[slot] = int32_t(index);
}

bool CLeafSpacingGrid::Blocks(const float* q, const float point[3], float reach)
{
    return q[0] - reach < point[0] && point[0] < q[0] + reach && q[1] - reach < point[1] &&
           point[1] < q[1] + reach && q[2] - reach < point[2] && point[2] < q[2] + reach;
}

bool CLeafSpacingGrid::AnyWithinByScan(const float point[3], float reach) const
{
    for (size_t i = 0; i < m_vPoints.size(); i += 3)
        if (Blocks(&m_vPoints[i], point, reach))
            return true;
    return false;
}

bool CLeafSpacingGrid::AnyWithin(const float point[3], float reach) const
{
    // Nothing lies strictly inside an empty or inverted box.
    if (!(reach > 0.0f))
        return false;
    bool gridUsable = m_bUseGrid && std::isfinite(reach) && double(reach) <= m_dCell;
    for (int i = 0; i < 3 && gridUsable; ++i)
        gridUsable = std::isfinite(point[i]);
    if (!gridUsable)
        return AnyWithinByScan(point, reach);
    // Every stored point lies within kStoredLimit cells of the origin; one
    // this far out is hundreds of thousands of cells (each at least the
    // reach) from all of them, far beyond any float rounding of the test.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(double(point[i]) * m_dInverse) + 2.0 < kKeyLimit))
            return false;

    // The float test may accept a point a few ulps beyond the exact box;
    // the margin (in cells) covers that, and the rounding of a product by
    // the inverse instead of a quotient, with room to spare.
    int64_t lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        const double p = double(point[i]);
        const double margin = 1e-6 * (std::fabs(p) + 2.0 * double(reach)) * m_dInverse + 1e-6;
        lo[i] = Floor((p - double(reach)) * m_dInverse - margin);
        hi[i] = Floor((p + double(reach)) * m_dInverse + margin);
    }
    for (int64_t x = lo[0]; x <= hi[0]; ++x)
        for (int64_t y = lo[1]; y <= hi[1]; ++y)
            for (int64_t z = lo[2]; z <= hi[2]; ++z) {
                if (m_nUsed == 0)
                    continue;
                const size_t slot = Slot(Pack(x, y, z));
                if (m_vKeys[slot] == kEmpty)
                    continue;
                for (int32_t index = m_vHeads[slot]; index >= 0; index = m_vNext[size_t(index)])
                    if (Blocks(&m_vPoints[3 * size_t(index)], point, reach))
                        return true;
            }
    return false;
}
