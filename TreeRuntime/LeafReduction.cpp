// Pairing by a k-d tree over the leaf positions. Each query asks for the
// nearest leaf within an index window (after leaf i, before the first taken
// leaf), comparing the same approximate roots as the plain scan and breaking
// ties by the lower index, so both give identical pairs.
#include "LeafReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>

#include "BillboardLeaf.h"
#include "QorRandom.h"
#include "TreeMath.h"

namespace {

std::unique_ptr<CQorRandom>& ReductionSource()
{
    static std::unique_ptr<CQorRandom> source;
    return source;
}

// Below this many candidates the window is scanned directly.
const int kScanWindow = 256;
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

void Positions(const std::vector<CBillboardLeaf*>& list, std::vector<float>& points)
{
    points.resize(3 * list.size());
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->GetPosition(&points[3 * i]);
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
    Positions(list, points);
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
    std::vector<float> points;
    Positions(list, points);
    partner.assign(size_t(n), -1);
    // Keys are never below zero, so a cell that is not above zero (or NaN)
    // pairs nothing; scanning for it would take quadratic time.
    if (!(cell > 0.0f))
        return;
    // Non-finite positions make the box bounds meaningless; the scan handles
    // them as they come. An infinite cell is fine: every finite key is below it.
    bool finite = true;
    for (size_t k = 0; k < points.size() && finite; ++k)
        finite = std::isfinite(points[k]);
    if (!finite) {
        PairLeavesByScan(list, cell, partner);
        return;
    }
    // Built on the first window too wide to scan.
    std::unique_ptr<CKdTree> tree;
    std::set<int> taken;
    for (int i = 0; i < n; ++i) {
        auto next = taken.upper_bound(i);
        const int last = next == taken.end() ? n : *next;
        float bestKey = 3.4028235e38f;
        int best = -1;
        if (last - i - 1 <= kScanWindow) {
            for (int j = i + 1; j < last; ++j) {
                const float key = Key(&points[3 * size_t(i)], &points[3 * size_t(j)]);
                if (key < cell && key < bestKey) {
                    bestKey = key;
                    best = j;
                }
            }
        } else {
            if (!tree)
                tree.reset(new CKdTree(points));
            tree->Nearest(i, i, last, cell, bestKey, best);
        }
        if (best >= 0) {
            taken.insert(best);
            partner[size_t(i)] = best;
        }
    }
}

void CLeafReduction::Reduce(const std::vector<CBillboardLeaf*>& list, float cell,
                            std::vector<CBillboardLeaf*>& out,
                            std::vector<std::unique_ptr<CBillboardLeaf>>& owner)
{
    out.clear();
    std::vector<int> partner;
    PairLeaves(list, cell, partner);
    for (size_t i = 0; i < list.size(); ++i) {
        if (partner[i] < 0)
            continue;
        if (!(Random().GetUniform(0.0, 10000.0) > 3000.0))
            continue;
        const CBillboardLeaf* a = list[i];
        const CBillboardLeaf* b = list[size_t(partner[i])];
        std::unique_ptr<CBillboardLeaf> merged(a->Clone());
        float middle[3];
        for (int k = 0; k < 3; ++k)
            middle[k] = (a->Position()[k] + b->Position()[k]) * 0.5f;
        merged->SetPosition(middle);
        out.push_back(merged.get());
        owner.push_back(std::move(merged));
    }
}
