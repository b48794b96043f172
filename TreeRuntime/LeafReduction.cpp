// Pairing by a grid of cells over the leaf positions, or a k-d tree where
// the grid does not fit. Each query asks for the nearest leaf within an
// index window (after leaf i, before the first taken leaf), comparing the
// same approximate roots as the plain scan and breaking ties by the lower
// index, so every path gives identical pairs.
#include "LeafReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "BillboardLeaf.h"
#include "QorRandom.h"
#include "TreeDraw.h"
#include "TreeMath.h"

namespace {

std::unique_ptr<CQorRandom>& ReductionSource()
{
    static std::unique_ptr<CQorRandom> source;
    return source;
}

// Below this many candidates the window is scanned directly: without the
// grid, and with it.
const int kScanWindow = 256;
const int kShortWindow = 24;
const int kBucket = 8;

float Key(const float* a, const float* b)
{
    return FastSqrt(QorSquaredDistance(a, b));
}

class CKdTree {
public:
    explicit CKdTree(const std::vector<float>& points) : m_Points(points)
    {
        const int n = int(points.size() / 3);
        m_Order.resize(size_t(n));
        std::iota(m_Order.begin(), m_Order.end(), 0);
        m_Nodes.reserve(size_t(2 * (n / kBucket + 1)));
        if (n > 0)
            Build(0, n);
    }

    // Nearest index j in (first, last) with key < cell; ties to the lower index.
    void Nearest(int i, int first, int last, float cell, float& bestKey, int& best) const
    {
        if (!m_Nodes.empty())
            Visit(0, i, first, last, cell, bestKey, best);
    }

private:
    struct SNode {
        float minimum[3], maximum[3];
        int minIndex, maxIndex; // of the points below
        int begin, end;         // range in m_Order
        int left = -1, right = -1;
    };

    const float* P(int index) const { return &m_Points[3 * size_t(index)]; }

    // Splits on x, y, z in turn; boxes and index ranges are gathered from
    // the children, so each point is looked at once per level at most.
    int Build(int begin, int end, int depth = 0)
    {
        const int self = int(m_Nodes.size());
        m_Nodes.push_back(SNode());
        m_Nodes[size_t(self)].begin = begin;
        m_Nodes[size_t(self)].end = end;
        if (end - begin <= kBucket) {
            SNode& node = m_Nodes[size_t(self)];
            node.minIndex = node.maxIndex = m_Order[size_t(begin)];
            for (int k = 0; k < 3; ++k)
                node.minimum[k] = node.maximum[k] = P(m_Order[size_t(begin)])[k];
            for (int at = begin + 1; at < end; ++at) {
                const int index = m_Order[size_t(at)];
                node.minIndex = std::min(node.minIndex, index);
                node.maxIndex = std::max(node.maxIndex, index);
                for (int k = 0; k < 3; ++k) {
                    node.minimum[k] = std::min(node.minimum[k], P(index)[k]);
                    node.maximum[k] = std::max(node.maximum[k], P(index)[k]);
                }
            }
            return self;
        }
        const int axis = depth % 3;
        const int middle = begin + (end - begin) / 2;
        const float* points = m_Points.data();
        std::nth_element(m_Order.begin() + begin, m_Order.begin() + middle, m_Order.begin() + end,
                         [points, axis](int a, int b) { return points[3 * a + axis] < points[3 * b + axis]; });
        const int left = Build(begin, middle, depth + 1);
        const int right = Build(middle, end, depth + 1);
        SNode& node = m_Nodes[size_t(self)];
        const SNode& l = m_Nodes[size_t(left)];
        const SNode& r = m_Nodes[size_t(right)];
        node.left = left;
        node.right = right;
        node.minIndex = std::min(l.minIndex, r.minIndex);
        node.maxIndex = std::max(l.maxIndex, r.maxIndex);
        for (int k = 0; k < 3; ++k) {
            node.minimum[k] = std::min(l.minimum[k], r.minimum[k]);
            node.maximum[k] = std::max(l.maximum[k], r.maximum[k]);
        }
        return self;
    }

    // A lower bound of the key of any point in the node's box.
    float LowerKey(const SNode& node, const float* p) const
    {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            double d = 0.0;
            if (p[k] < node.minimum[k])
                d = double(node.minimum[k]) - double(p[k]);
            else if (p[k] > node.maximum[k])
                d = double(p[k]) - double(node.maximum[k]);
            sum += d * d;
        }
        // Float rounding of the scan's own sum stays far inside this margin;
        // the approximate root never decreases with its argument.
        return FastSqrt(float(sum * (1.0 - 1e-5)));
    }

    void Visit(int at, int i, int first, int last, float cell, float& bestKey, int& best) const
    {
        const SNode& node = m_Nodes[size_t(at)];
        if (node.maxIndex <= first || node.minIndex >= last)
            return;
        const float* p = P(i);
        const float lower = LowerKey(node, p);
        if (!(lower < cell))
            return;
        if (best >= 0 && (lower > bestKey || (lower == bestKey && node.minIndex > best)))
            return;
        if (node.left < 0) {
            for (int k = node.begin; k < node.end; ++k) {
                const int j = m_Order[size_t(k)];
                if (j <= first || j >= last)
                    continue;
                const float key = Key(p, P(j));
                if (key < cell && (best < 0 || key < bestKey || (key == bestKey && j < best))) {
                    bestKey = key;
                    best = j;
                }
            }
            return;
        }
        // Nearer child first, so the best shrinks early.
        const float leftKey = LowerKey(m_Nodes[size_t(node.left)], p);
        const float rightKey = LowerKey(m_Nodes[size_t(node.right)], p);
        if (leftKey <= rightKey) {
            Visit(node.left, i, first, last, cell, bestKey, best);
            Visit(node.right, i, first, last, cell, bestKey, best);
        } else {
            Visit(node.right, i, first, last, cell, bestKey, best);
            Visit(node.left, i, first, last, cell, bestKey, best);
        }
    }

    const std::vector<float>& m_Points;
    std::vector<int> m_Order;
    std::vector<SNode> m_Nodes;
};

// Leaves bucketed into cubes twice the pairing distance wide over the box
// of the leaves, each cube's leaves in list order. A key below the cell means
// a distance below the cell (the approximate root is never more than 1e-7
// below the true one), so every partner lies in the 2 x 2 x 2 cubes around a
// box a little wider than the cell.
class CPairGrid {
public:
    // False when the grid cannot answer exactly or cheaply: distances that
    // could overflow, too many cubes for the leaves, or crowded cubes.
    // low and high: the box of the points.
    bool Build(const std::vector<float>& points, float cell, const double low[3], const double high[3])
    {
        const double c = double(cell);
        if (!(c >= 1e-15 && c <= 1e30) || points.empty())
            return false;
        const size_t n = points.size() / 3;
        m_dReach = c * (1.0 + 1e-5);
        // Cubes at least two cells wide; wider where the leaves are few for
        // their box (the coarser sets of detail), so that the cubes to set
        // up stay in proportion to the leaves.
        m_dSize = 2.0 * c;
        const double room = 2.0 * double(n) + 4096.0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            double cubes = 1.0;
            for (int k = 0; k < 3; ++k) {
                if (!(std::fabs(low[k]) <= 1e18 && std::fabs(high[k]) <= 1e18) ||
                    !(std::fabs(low[k]) / m_dSize < 1e15 && std::fabs(high[k]) / m_dSize < 1e15))
                    return false;
                m_nOrigin[k] = Floor((low[k] - m_dReach) / m_dSize);
                m_nSize[k] = Floor((high[k] + m_dReach) / m_dSize) - m_nOrigin[k] + 1;
                cubes *= double(m_nSize[k]);
            }
            if (cubes <= room || attempt == 1) {
                if (cubes > 16.0 * double(n) + 65536.0)
                    return false;
                break;
            }
            m_dSize *= std::cbrt(cubes / room) * 1.01;
        }
        const size_t count = size_t(m_nSize[0] * m_nSize[1] * m_nSize[2]);
        m_vStart.assign(count + 1, 0);
        m_vCubeOf.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const float* p = &points[3 * i];
            const size_t at = Index(Floor(double(p[0]) / m_dSize), Floor(double(p[1]) / m_dSize),
                                    Floor(double(p[2]) / m_dSize));
            if (++m_vStart[at + 1] > kCrowded)
                return false;
            m_vCubeOf[i] = int32_t(at);
        }
        for (size_t at = 0; at < count; ++at)
            m_vStart[at + 1] += m_vStart[at];
        m_vCubes.resize(count);
        for (size_t at = 0; at < count; ++at)
            m_vCubes[at] = SCube{m_vStart[at], m_vStart[at]};
        m_vOrder.resize(n);
        m_vSorted.resize(3 * n);
        for (size_t i = 0; i < n; ++i) {
            const int32_t at = m_vCubes[size_t(m_vCubeOf[i])].end++;
            m_vOrder[size_t(at)] = int32_t(i);
            std::copy(&points[3 * i], &points[3 * i] + 3, &m_vSorted[3 * size_t(at)]);
        }
        return true;
    }

    // Leaf i leaves its cube: queries come with i rising and look only after
    // it. Each cube lists its leaves in list order, so i is the cube's first.
    void Pass(int i) { ++m_vCubes[size_t(m_vCubeOf[size_t(i)])].first; }

    // Nearest index j in (i, last) with key < cell; ties to the lower index.
    // Every leaf up to i must have been passed.
    void Nearest(const float* p, int last, float cell, float& bestKey, int& best) const
    {
        int64_t lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = Floor((double(p[k]) - m_dReach) / m_dSize);
            hi[k] = Floor((double(p[k]) + m_dReach) / m_dSize);
        }
        for (int64_t z = lo[2]; z <= hi[2]; ++z)
            for (int64_t y = lo[1]; y <= hi[1]; ++y)
                for (int64_t x = lo[0]; x <= hi[0]; ++x) {
                    const SCube& cube = m_vCubes[Index(x, y, z)];
                    for (int32_t at = cube.first; at < cube.end && m_vOrder[size_t(at)] < last; ++at) {
                        const int j = m_vOrder[size_t(at)];
                        const float key = Key(p, &m_vSorted[3 * size_t(at)]);
                        if (key < cell && (key < bestKey || (key == bestKey && j < best))) {
                            bestKey = key;
                            best = j;
                        }
                    }
                }
    }

private:
    static constexpr int32_t kCrowded = 256;

    struct SCube {
        int32_t first; // first leaf not yet passed
        int32_t end;
    };

    // Exact floor of a value below 2^62 in magnitude, without the library call.
    static int64_t Floor(double v)
    {
        const int64_t t = int64_t(v);
        return double(t) > v ? t - 1 : t;
    }

    size_t Index(int64_t x, int64_t y, int64_t z) const
    {
        return size_t(x - m_nOrigin[0]) +
               size_t(m_nSize[0]) * (size_t(y - m_nOrigin[1]) + size_t(m_nSize[1]) * size_t(z - m_nOrigin[2]));
    }

    double m_dSize = 0.0, m_dReach = 0.0;
    int64_t m_nOrigin[3] = {0, 0, 0};
    int64_t m_nSize[3] = {0, 0, 0};
    std::vector<int32_t> m_vStart;  // first leaf of each cube, while building
    std::vector<SCube> m_vCubes;    // x fastest, then y, then z
    std::vector<int32_t> m_vCubeOf; // per leaf
    std::vector<int32_t> m_vOrder;  // leaf indices, cube by cube
    std::vector<float> m_vSorted;   // their positions in the same order
};

// The leaves' positions, their box, and whether every coordinate is finite.
bool Positions(const std::vector<CBillboardLeaf*>& list, std::vector<float>& points, double low[3],
               double high[3])
{
    points.resize(3 * list.size());
    float* out = points.data();
    float lo[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float hi[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    // v - v is 0 for a finite v and NaN otherwise; NaN stays in the sum.
    float check = 0.0f;
    for (const CBillboardLeaf* leaf : list) {
        const float* p = leaf->Position();
        for (int k = 0; k < 3; ++k) {
            const float v = p[k];
            out[k] = v;
            check += v - v;
            lo[k] = v < lo[k] ? v : lo[k];
            hi[k] = v > hi[k] ? v : hi[k];
        }
        out += 3;
    }
    for (int k = 0; k < 3; ++k) {
        low[k] = double(lo[k]);
        high[k] = double(hi[k]);
    }
    return check == 0.0f;
}

// The leaves taken as partners, one bit each. The first taken leaf after i
// is kept and looked for again only once i reaches it, so the search reads
// few words: partners lie after the leaf that takes them.
class CTakenLeaves {
public:
    void Reset(int count)
    {
        m_nCount = count;
        m_vWords.assign((size_t(count) + 63) / 64, 0);
        m_nNext = count;
    }
    void Take(int j)
    {
        m_vWords[size_t(j) >> 6] |= uint64_t(1) << (j & 63);
        m_nNext = std::min(m_nNext, j);
    }
    // The first taken leaf after i, or the count when there is none; i rises
    // from call to call.
    int After(int i)
    {
        if (m_nNext > i)
            return m_nNext;
        const int from = i + 1;
        m_nNext = m_nCount;
        size_t word = size_t(from) >> 6;
        uint64_t bits = word < m_vWords.size() ? m_vWords[word] & (~uint64_t(0) << (from & 63)) : 0;
        while (bits == 0 && ++word < m_vWords.size())
            bits = m_vWords[word];
        if (bits != 0)
            m_nNext = int(word * 64 + size_t(__builtin_ctzll(bits)));
        return m_nNext;
    }

private:
    int m_nCount = 0;
    int m_nNext = 0;
    std::vector<uint64_t> m_vWords;
};

// Working storage of the pairing, kept from call to call (and so from pass
// to pass) instead of being allocated and cleared again each time.
struct SPairScratch {
    std::vector<float> points;
    CTakenLeaves taken;
    CPairGrid grid;
};

SPairScratch& PairScratch()
{
    static thread_local SPairScratch scratch;
    return scratch;
}

} // namespace

CQorRandom& CLeafReduction::Random()
{
    std::unique_ptr<CQorRandom>& source = ReductionSource();
    if (!source)
        source.reset(new CQorRandom(false));
    return *source;
}

void CLeafReduction::ResetRandom()
{
    ReductionSource().reset();
}

void CLeafReduction::PairLeavesByScan(const std::vector<CBillboardLeaf*>& list, float cell,
                                      std::vector<int>& partner)
{
    const int n = int(list.size());
    std::vector<float> points;
    double low[3], high[3];
    Positions(list, points, low, high);
    std::vector<char> taken(size_t(n), 0);
    partner.assign(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        float best = 3.4028235e38f;
        int found = -1;
        for (int j = i + 1; j < n && !taken[size_t(j)]; ++j) {
            const float key = Key(&points[3 * size_t(i)], &points[3 * size_t(j)]);
            if (key < cell && key < best) {
                best = key;
                found = j;
            }
        }
        if (found >= 0) {
            taken[size_t(found)] = 1;
            partner[size_t(i)] = found;
        }
    }
}

void CLeafReduction::PairLeaves(const std::vector<CBillboardLeaf*>& list, float cell,
                                std::vector<int>& partner)
{
    const int n = int(list.size());
    partner.assign(size_t(n), -1);
    // Keys are never below zero, so a cell that is not above zero (or NaN)
    // pairs nothing; scanning for it would take quadratic time.
    if (!(cell > 0.0f))
        return;
    SPairScratch& scratch = PairScratch();
    std::vector<float>& points = scratch.points;
    double low[3], high[3];
    // Non-finite positions make the box bounds meaningless; the scan handles
    // them as they come. An infinite cell is fine: every finite key is below it.
    if (!Positions(list, points, low, high)) {
        PairLeavesByScan(list, cell, partner);
        return;
    }
    // The first taken leaf after i ends its window; taken leaves at or
    // before i no longer matter.
    CTakenLeaves& taken = scratch.taken;
    taken.Reset(n);
    auto windowEnd = [&](int i) { return taken.After(i); };
    auto take = [&](int j) { taken.Take(j); };
    auto scan = [&](int i, int last, float& bestKey, int& best) {
        for (int j = i + 1; j < last; ++j) {
            const float key = Key(&points[3 * size_t(i)], &points[3 * size_t(j)]);
            if (key < cell && key < bestKey) {
                bestKey = key;
                best = j;
            }
        }
    };
    CPairGrid& grid = scratch.grid;
    if (grid.Build(points, cell, low, high)) {
        for (int i = 0; i < n; ++i) {
            const int last = windowEnd(i);
            float bestKey = 3.4028235e38f;
            int best = -1;
            grid.Pass(i);
            // Most windows end within a few leaves, where reading them all is cheapest.
            if (last - i - 1 <= kShortWindow)
                scan(i, last, bestKey, best);
            else
                grid.Nearest(&points[3 * size_t(i)], last, cell, bestKey, best);
            if (best >= 0) {
                take(best);
                partner[size_t(i)] = best;
            }
        }
        return;
    }
    // Built on the first window too wide to scan.
    std::unique_ptr<CKdTree> tree;
    for (int i = 0; i < n; ++i) {
        const int last = windowEnd(i);
        float bestKey = 3.4028235e38f;
        int best = -1;
        if (last - i - 1 <= kScanWindow) {
            scan(i, last, bestKey, best);
        } else {
            if (!tree)
                tree.reset(new CKdTree(points));
            tree->Nearest(i, i, last, cell, bestKey, best);
        }
        if (best >= 0) {
            take(best);
            partner[size_t(i)] = best;
        }
    }
}

namespace {

// One reduction step; make copies a leaf into storage of the caller's choice.
template <class FMake>
void ReduceInto(const std::vector<CBillboardLeaf*>& list, float cell, std::vector<CBillboardLeaf*>& out,
                FMake make)
{
    out.clear();
    std::vector<int> partner;
    CLeafReduction::PairLeaves(list, cell, partner);
    for (size_t i = 0; i < list.size(); ++i) {
        if (partner[i] < 0)
            continue;
        if (!(QorDrawBetween(CLeafReduction::Random(), 0.0, 10000.0) > 3000.0))
            continue;
        const CBillboardLeaf* a = list[i];
        const CBillboardLeaf* b = list[size_t(partner[i])];
        CBillboardLeaf* merged = make(*a);
        float middle[3];
        for (int k = 0; k < 3; ++k)
            middle[k] = (a->Position()[k] + b->Position()[k]) * 0.5f;
        merged->SetPosition(middle);
        out.push_back(merged);
    }
}

} // namespace

void CLeafReduction::Reduce(const std::vector<CBillboardLeaf*>& list, float cell,
                            std::vector<CBillboardLeaf*>& out,
                            std::vector<std::unique_ptr<CBillboardLeaf>>& owner)
{
    ReduceInto(list, cell, out, [&owner](const CBillboardLeaf& leaf) {
        owner.emplace_back(leaf.Clone());
        return owner.back().get();
    });
}

void CLeafReduction::Reduce(const std::vector<CBillboardLeaf*>& list, float cell,
                            std::vector<CBillboardLeaf*>& out, std::deque<CBillboardLeaf>& pool)
{
    ReduceInto(list, cell, out, [&pool](const CBillboardLeaf& leaf) {
        pool.push_back(leaf);
        return &pool.back();
    });
}
