// The computed-tree dump. Numbers are printed with %.6g so a dump is stable
// across runs that give the same tree.
#include "TreeDump.h"

#include <QorGlobals_v3.0.h>

#include <algorithm>
#include <vector>

#include "BranchNode.h"
#include "QorTree.h"
#include "QorTreeData.h"

namespace {

// Totals for one branch depth; the minima and maxima are seeded from the first node at that depth,
// so their zero defaults never enter a comparison.
struct SLevelFigures {
    long long nodes = 0;
    long long vertices = 0;
    long long stripIndices = 0;
    long long triangles = 0;
    long long children = 0;
    long long stems = 0;
    double minLength = 0.0, maxLength = 0.0, sumLength = 0.0;
    double minRadius = 0.0, maxRadius = 0.0;
};

// Depth first from the trunk at depth 0, growing levels on demand; a null handle or a handle
// without a node ends that subtree. Recursion goes as deep as the tree.
void Walk(const SBranchHandle* handle, int depth, std::vector<SLevelFigures>& levels)
{
    if (!handle || !handle->node)
        return;
    const CBranchNode& node = *handle->node;
    if (levels.size() <= size_t(depth))
        levels.resize(size_t(depth) + 1);
    SLevelFigures& f = levels[size_t(depth)];
    if (f.nodes == 0) {
        f.minLength = f.maxLength = node.length;
        f.minRadius = f.maxRadius = node.radius;
    }
    ++f.nodes;
    // Each ring holds sides + 1 vertices: 6 sides and 4 rings give 7 * 4 = 28.
    f.vertices += (long long)(node.sides + 1) * node.ringCount;
    f.stripIndices += (long long)node.strip.size();
    // A strip of n indices makes n - 2 triangles (10 indices give 8); strips of fewer than three
    // indices count as zero, not negative.
    f.triangles += std::max<long long>(0, (long long)node.strip.size() - 2);
    f.children += (long long)node.children.size();
    f.minLength = std::min(f.minLength, double(node.length));
    f.maxLength = std::max(f.maxLength, double(node.length));
    f.sumLength += node.length;
    f.minRadius = std::min(f.minRadius, double(node.radius));
    f.maxRadius = std::max(f.maxRadius, double(node.radius));
    for (const SBranchChild& child : node.children) {
        // A stem is counted at its parent's depth, not at the child's.
        if (child.child && child.child->stem)
            ++f.stems;
        Walk(child.child.get(), depth + 1, levels);
    }
}

} // namespace

// Builds the dump line by line: header figures from the tree's records, one line per branch depth
// from Walk, then totals and leaf counts.
std::string QorDumpTree(const CQorTree& tree)
{
    const SQorTreeData& d = tree.Data();
    std::string text;
    text += FormatString("tree seed %d size %.6g variance %.6g levels %d\n", int(d.general.seed),
                         double(d.general.size), double(d.general.sizeVariance), int(d.levels.size()));
    if (d.bounds.IsEmpty()) {
        text += "bounds empty\n";
    } else {
        text += FormatString("bounds min %.6g %.6g %.6g max %.6g %.6g %.6g\n",
                             double(d.bounds.m_vMin.x), double(d.bounds.m_vMin.y),
                             double(d.bounds.m_vMin.z), double(d.bounds.m_vMax.x),
                             double(d.bounds.m_vMax.y), double(d.bounds.m_vMax.z));
    }
    text += FormatString("center %.6g %.6g %.6g\n", double(d.general.center.x),
                         double(d.general.center.y), double(d.general.center.z));
    // Nine floats per vertex, so 90 floats print as 10 vertices.
    text += FormatString("branch vertices %d floats %d\n", d.branchFloatCount / 9, d.branchFloatCount);

    std::vector<SLevelFigures> levels;
    Walk(d.trunk.get(), 0, levels);
    long long strips = 0, triangles = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const SLevelFigures& f = levels[i];
        // One strip per node, so the strip total is the node total over all depths.
        strips += f.nodes;
        triangles += f.triangles;
        // The mean is 0 for a depth that holds no nodes, which avoids a division by zero.
        text += FormatString("level %d nodes %lld vertices %lld strip indices %lld triangles %lld "
                             "children %lld leaf stems %lld length %.6g..%.6g mean %.6g "
                             "radius %.6g..%.6g\n",
                             int(i), f.nodes, f.vertices, f.stripIndices, f.triangles, f.children,
                             f.stems, f.minLength, f.maxLength,
                             f.nodes ? f.sumLength / double(f.nodes) : 0.0, f.minRadius, f.maxRadius);
    }
    text += FormatString("strips %lld triangles %lld\n", strips, triangles);
    // The first figure counts every leaf; the next four give the lists of the four levels of
    // detail.
    text += FormatString("leaves %d lod %d %d %d %d\n", int(d.leaves.size()), int(d.lodLeaves[0].size()),
                         int(d.lodLeaves[1].size()), int(d.lodLeaves[2].size()),
                         int(d.lodLeaves[3].size()));
    text += FormatString("leaf textures %d lod fraction %.6g level %d\n", int(d.leafSet.textures.size()),
                         double(d.lodFraction), d.lodLevel);
    return text;
}
