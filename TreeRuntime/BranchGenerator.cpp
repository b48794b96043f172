// Branch generation: nodes, rings, vertices, strips, children and bounds.
// The order of draws from the generation source and of curve readings is
// part of what makes a seed repeat its tree; keep it as it is.
#include "BranchGenerator.h"

#include <QorGlobals_v3.0.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "BillboardLeaf.h"
#include "LeafPlacement.h"
#include "SplineEval.h"
#include "TreeDraw.h"
#include "TreeMath.h"
#include "TreeRecordArena.h"

SBranchHandle::SBranchHandle() = default;
SBranchHandle::~SBranchHandle() = default;

// The arena's blocks are aligned to 8.
static_assert(alignof(SBranchHandle) <= 8 && alignof(SLeafStem) <= 8, "records outgrow the arena's alignment");

// Records come from the tree arena. The sized delete below hands back the same size, which
// CTreeRecordArena::Delete is given with each block.
void* SBranchHandle::operator new(std::size_t size)
{
    return CTreeRecordArena::New(size);
}

void SBranchHandle::operator delete(void* block, std::size_t size)
{
    CTreeRecordArena::Delete(block, size);
}

void* SLeafStem::operator new(std::size_t size)
{
    return CTreeRecordArena::New(size);
}

void SLeafStem::operator delete(void* block, std::size_t size)
{
    CTreeRecordArena::Delete(block, size);
}

namespace {

// The direction gravity pulls in, used by DroopBend.
const float kDown[3] = {0.0f, 0.0f, -1.0f};
const float kTwoPi = 6.2831855f;

float Evaluate(const CSplineEval* curve, float x)
{
    return curve ? curve->Evaluate(x) : 0.0f;
}

float ScaledVariance(const CSplineEval* curve, float x)
{
    return curve ? curve->ScaledVariance(x) : 0.0f;
}

// seed + 3 * (i + 1) with wrap-around instead of overflow.
int ChildSeed(int seed, int i)
{
    // Example: seed 10 gives 13 for i = 0 and 19 for i = 2. The sum is done in uint32_t so it
    // wraps modulo 2^32 and is then cast back.
    return int(uint32_t(seed) + 3u * (uint32_t(i) + 1u));
}

// Number of children of a node: density per length at full size.
int ChildCount(const SBranchLevel& level, float size, float length)
{
    // Length is itself a curve reading times size, so size cancels out. For example, density 4,
    // size 2 and length 5.5 give 11 children.
    return QorTruncToInt(double(level.childDensity / size * length));
}

float DrawChildPosition(CQorRandom& random, const SBranchLevel& level, bool firstBranchChild)
{
    const float start = level.childStart, end = level.childEnd;
    // The first branch child sits near the far end: with start 0.2 and end 1.0 it is drawn from
    // [0.88, 0.96].
    if (firstBranchChild)
        return float(QorDrawBetween(random, start + 0.85f * (end - start), start + 0.95f * (end - start)));
    return float(QorDrawBetween(random, start, end));
}

// A child start equal to its end leaves no range: such children sit at 0.
float RelativePosition(const SBranchLevel& level, float position)
{
    const float range = level.childEnd - level.childStart;
    if (range == 0.0f)
        return 0.0f;
    // Example: start 0.2, end 1.0 and position 0.6 give 0.5.
    return (position - level.childStart) / range;
}

void RequireVertices(long long vertices)
{
    // Counts vertices, not floats, against the limit, and throws std::runtime_error once they
    // exceed it.
    if (vertices > CBranchGenerator::kMaxBranchVertices)
        throw std::runtime_error(FormatString(
            "tree refused: more than %lld branch vertices", CBranchGenerator::kMaxBranchVertices));
}

void RequireLeafCandidates(long long candidates)
{
    if (candidates > CBranchGenerator::kMaxLeafCandidates)
        throw std::runtime_error(FormatString(
            "tree refused: more than %lld leaf positions", CBranchGenerator::kMaxLeafCandidates));
}


void Widen(CRegion& region, const float p[3])
{
    // Grows the box one axis at a time. It stays a true bound only if the region started with min
    // above max or already held a point.
    for (int i = 0; i < 3; ++i) {
        if (p[i] < region.m_vMin[i])
            region.m_vMin[i] = p[i];
        if (p[i] > region.m_vMax[i])
            region.m_vMax[i] = p[i];
    }
}

// Each vertex is 9 floats: u, v, the normal, the position and the wind weight. Below the wind
// level the weight is 1. At the wind level it is 1 - t * flex, so t 0.5 and flex 0.4 give 0.8.
// Deeper levels inherit the weight.
void WriteRingVertices(const CBranchNode& node, const SBranchRing& ring, int depth,
                       float inheritedWeight, std::vector<float>& buffer, int& floatCounter)
{
    const SGenerationStatics& statics = CBranchGenerator::Statics();
    float weight;
    if (depth > statics.branchWindLevel)
        weight = inheritedWeight;
    else if (depth == statics.branchWindLevel)
        weight = 1.0f - ring.t * ring.flex;
    else
        weight = 1.0f;

    // sides + 1 vertices per ring: the last one repeats the first angle at u = 1, so the texture
    // seam gets its own vertex.
    const int count = node.sides + 1;
    RequireVertices((long long)(floatCounter / 9) + count);
    const size_t needed = size_t(floatCounter) + size_t(9 * count);
    // The estimate can fall short when curves vary; grow instead of overrunning.
    if (buffer.size() < needed)
        buffer.resize(std::max(needed, buffer.size() + buffer.size() / 2));

    float row1[3], row2[3];
    QorFrameRow(ring.frame, 1, row1);
    QorFrameRow(ring.frame, 2, row2);
    const float step = 1.0f / float(node.sides);
    float along = 0.0f;
    float* out = buffer.data() + floatCounter;
    for (int j = 0; j < count; ++j) {
        float normal[3];
        for (int i = 0; i < 3; ++i)
            normal[i] = node.sinTable[j] * row2[i] + node.cosTable[j] * row1[i];
        out[0] = along * node.uRepeat;
        out[1] = node.vRepeat * ring.t;
        out[2] = normal[0];
        out[3] = normal[1];
        out[4] = normal[2];
        for (int i = 0; i < 3; ++i)
            out[5 + i] = ring.position[i] + ring.radius * normal[i];
        out[8] = weight;
        out += 9;
        along += step;
    }
    floatCounter += 9 * count;
}

// Builds a triangle strip from firstFloat / 9, the node's first vertex index. Each pair of rings
// alternates a vertex of the upper ring with one of the lower ring. The upper ring's first vertex
// is then repeated twice, so degenerate triangles join on to the next pair. With sides 3, two
// rings and base 0: 4,0,5,1,6,2,7,3,4,4, which is (2 * 2 - 2) * (3 + 2) = 10 indices, matching
// stripCount.
void FillStrip(CBranchNode& node)
{
    const int base = node.firstFloat / 9;
    const int perRing = node.sides + 1;
    node.strip.clear();
    node.strip.reserve(size_t(node.stripCount));
    for (int r = 0; r + 1 < node.ringCount; ++r) {
        for (int j = 0; j < perRing; ++j) {
            const int v = r * perRing + j;
            node.strip.push_back(base + v + perRing);
            node.strip.push_back(base + v);
        }
        node.strip.push_back(base + (r + 1) * perRing);
        node.strip.push_back(base + (r + 1) * perRing);
    }
}

// Where along the node a child at position (0..1 of its length) sits.
// segments[k - 1]: the approximate length from ring k - 1 to ring k.
void LocateBase(const CBranchNode& node, const float* segments, float position, int& lower, int& upper,
                float& fraction)
{
    // s is a distance along the measured segments, while node.length is the nominal length, so s
    // can run past their sum. Example: segments 2, 3, 3, length 8 and position 0.5 give s = 4, so
    // lower 1, upper 2 and fraction (4 - 2) / 3.
    const float s = position * node.length;
    // Covers a position at or below zero or NaN, and a node with a single ring.
    if (!(s > 0.0f) || node.ringCount < 2) {
        lower = 0;
        upper = node.ringCount > 1 ? 1 : 0;
        fraction = 0.0f;
        return;
    }
    float sum = 0.0f;
    for (int k = 1; k < node.ringCount; ++k) {
        const float segment = segments[k - 1];
        if (sum + segment >= s) {
            lower = k - 1;
            upper = k;
            fraction = (s - sum) / segment;
            return;
        }
        sum += segment;
    }
    // Past the end of the branch: the last ring.
    lower = node.ringCount - 2;
    upper = node.ringCount - 1;
    fraction = 1.0f;
}

} // namespace

std::atomic<SGenerationStatics*> CBranchGenerator::s_pStatics{nullptr};

SGenerationStatics& CBranchGenerator::MakeStatics()
{
    // Built once on the first call; the random source is created only if it is still missing.
    static SGenerationStatics statics;
    if (!statics.random)
        statics.random.reset(new CQorRandom(true));
    // The release store pairs with an acquiring load, so a reader that sees the pointer also sees
    // the built statics.
    s_pStatics.store(&statics, std::memory_order_release);
    return statics;
}

void CBranchGenerator::ResetStatics()
{
    // Prepares for a new tree: a fresh random source, the wind counter back to 0, no size measure
    // and empty bounds. The levels and leafCandidates are left as they are.
    SGenerationStatics& statics = Statics();
    statics.random.reset(new CQorRandom(true));
    statics.windIndexCounter = 0;
    statics.maxSizeMeasure = 0.0f;
    statics.bounds.Initialize();
}

// A leaf stem gets an SLeafStem. A branch takes the last spare node when a spare list is installed
// and not empty, so a reused node brings its list storage along.
std::unique_ptr<SBranchHandle> CBranchGenerator::CreateHandle(SBranchHandle* parent, bool asLeafStem)
{
    std::unique_ptr<SBranchHandle> handle(new SBranchHandle);
    if (asLeafStem) {
        handle->stem.reset(new SLeafStem);
        handle->stem->parent = parent;
    } else {
        std::vector<std::unique_ptr<CBranchNode>>* spare = Statics().spareNodes;
        if (spare && !spare->empty()) {
            handle->node = std::move(spare->back());
            spare->pop_back();
        } else {
            handle->node.reset(new CBranchNode);
        }
        handle->node->parent = parent;
    }
    return handle;
}

namespace {

// A node as new, its lists emptied but keeping their storage.
void EmptyNode(CBranchNode& node)
{
    // Each list is swapped out so that the reset through node = CBranchNode() does not free its
    // storage. Each is then cleared and swapped back, leaving it empty with its capacity kept.
    std::vector<SBranchRing> rings;
    std::vector<SBranchChild> children;
    std::vector<CBillboardLeaf*> leaves;
    std::vector<int> strip;
    std::vector<float> sinTable, cosTable, bendFactor;
    rings.swap(node.rings);
    children.swap(node.children);
    leaves.swap(node.leaves);
    strip.swap(node.strip);
    sinTable.swap(node.sinTable);
    cosTable.swap(node.cosTable);
    bendFactor.swap(node.bendFactor);
    children.clear(); // deletes the child handles, whose nodes are taken
    node = CBranchNode();
    rings.clear();
    leaves.clear();
    strip.clear();
    sinTable.clear();
    cosTable.clear();
    bendFactor.clear();
    node.rings.swap(rings);
    node.children.swap(children);
    node.leaves.swap(leaves);
    node.strip.swap(strip);
    node.sinTable.swap(sinTable);
    node.cosTable.swap(cosTable);
    node.bendFactor.swap(bendFactor);
}

// Pre-order, as the generation makes them.
void TakeNodes(SBranchHandle* handle, std::vector<std::unique_ptr<CBranchNode>>& taken)
{
    // The node is moved into taken before recursing, so the node reference stays valid. The
    // children are visited before EmptyNode deletes their handles.
    if (!handle || !handle->node)
        return;
    CBranchNode& node = *handle->node;
    taken.push_back(std::move(handle->node));
    for (SBranchChild& child : node.children)
        TakeNodes(child.child.get(), taken);
    EmptyNode(node);
}

} // namespace

void CBranchGenerator::KeepNodes(std::unique_ptr<SBranchHandle>& handle,
                                 std::vector<std::unique_ptr<CBranchNode>>& spare)
{
    // Everything under the handle is detached first, so handle.reset() frees only the handles and
    // stems. CreateHandle's pop_back then hands the nodes out in the order they were first made.
    std::vector<std::unique_ptr<CBranchNode>> taken;
    TakeNodes(handle.get(), taken);
    handle.reset();
    // Taken from the back: the first node made comes last.
    spare.insert(spare.end(), std::make_move_iterator(taken.rbegin()), std::make_move_iterator(taken.rend()));
}

// Walks the same shape GenerateBranch will build without building it, adding (sides + 1) *
// (segments + 1) vertices per branch. Seeds chain as seed + 3, seed + 6, …, which equals
// ChildSeed(seed, i) for i = 0, 1, …, so each estimated child draws its position from the same
// seed as the real one.
void CBranchGenerator::EstimateVertices(SBranchHandle* trunk, int seed, float size, int depth,
                                        float t, long long& vertexCounter)
{
    SGenerationStatics& statics = Statics();
    const int levelCount = int(statics.levels.size());
    if (depth >= levelCount)
        return;
    const SBranchLevel& level = statics.levels[size_t(depth)];
    const float length = Evaluate(level.lengthCurve, t) * size;
    const int ringCount = level.segments + 1;
    vertexCounter += (long long)(level.sides + 1) * ringCount;
    RequireVertices(vertexCounter);

    const int n = ChildCount(level, size, length);
    if (depth + 1 < levelCount - 1) {
        for (int i = 0; i < n; ++i) {
            seed = ChildSeed(seed, 0);
            statics.random->Reseed(seed);
            const float position = DrawChildPosition(*statics.random, level, i == 0);
            EstimateVertices(trunk, seed, size, depth + 1, RelativePosition(level, position),
                             vertexCounter);
        }
    } else if (depth + 1 == levelCount - 1 && n > 0) {
        // At the level before the leaves, only the leaf stems are counted against the candidate
        // limit.
        statics.leafCandidates += n;
        RequireLeafCandidates(statics.leafCandidates);
    }
}

// Ring centres or leaf tips that overflowed cannot be drawn, and every
// spacing and pairing question about them falls back to a scan over all
// leaves; such a tree is refused instead.
void CBranchGenerator::RefuseNotFinite(const char* what)
{
    throw std::runtime_error(FormatString("tree refused: %s positions are not finite", what));
}

void CBranchGenerator::DroopBend(CBranchNode& node, SBranchRing& ring, int ringIndex,
                                 const SBranchLevel& level)
{
    const float* d = ring.direction;
    float cosine = d[0] * kDown[0] + d[1] * kDown[1] + d[2] * kDown[2];
    if (cosine > 1.0f)
        cosine = 1.0f;
    if (cosine < -1.0f)
        cosine = -1.0f;
    // Angle from straight down in degrees. horizontal is 1 at 90° and 0 at 0° or 180°; 45° gives
    // 0.5.
    const float fromDown = std::acos(cosine) * 57.29578f;
    const float horizontal = 1.0f - std::fabs(90.0f - fromDown) * 0.011111111f;
    float axis[3] = {d[1] * kDown[2] - d[2] * kDown[1], d[2] * kDown[0] - d[0] * kDown[2],
                     d[0] * kDown[1] - d[1] * kDown[0]};
    // Maps a profile reading in [0, 1] onto [1, -1], so 0.25 gives 0.5. It is stored before the
    // vertical check, so unbent rings still record it.
    const float bend = (Evaluate(level.bendProfileCurve, ring.t) - 0.5f) * 2.0f * -1.0f;
    node.bendFactor[size_t(ringIndex)] = bend;
    // The bend grows with gravity, the ring's tilt from vertical and how far it already points
    // away from down, and is converted to radians.
    const float angle = bend * node.gravity * horizontal * fromDown * 0.017453292f;
    const float axisLength = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // A vertical ring has no bend axis: it is left unbent.
    if (!(axisLength > 0.0f) || !std::isfinite(axisLength))
        return;
    for (float& component : axis)
        component /= axisLength;
    // The rotation about direction × down multiplies on the right, after the frame.
    ring.frame = ring.frame * QorAxisRotation(axis, std::cos(angle), std::sin(angle));
}

// The numbered steps keep the draw and curve order that makes a seed repeat. The buffer,
// floatCounter and leaves are shared across the whole recursion.
void CBranchGenerator::GenerateBranch(SBranchHandle* handle, int seed, float size, int depth,
                                      const float basePosition[3], float t,
                                      const CRotTransform& parentFrame,
                                      const float parentDirection[3], std::vector<float>& buffer,
                                      int& floatCounter, std::vector<CBillboardLeaf*>& leaves,
                                      float weight, int windIndex)
{
    SGenerationStatics& statics = Statics();
    const int levelCount = int(statics.levels.size());
    if (!handle || !handle->node || depth >= levelCount)
        return;
    CBranchNode& node = *handle->node;
    const SBranchLevel& level = statics.levels[size_t(depth)];
    CQorRandom& random = *statics.random;

    // 1. Wind index.
    if (depth == statics.branchWindLevel) {
        // Branches at the wind level cycle through indices 0..3. Deeper nodes inherit their
        // parent's index, and the counter wraps through uint32_t rather than overflowing.
        node.windIndex = statics.windIndexCounter % 4;
        statics.windIndexCounter = int(uint32_t(statics.windIndexCounter) + 1u);
    } else {
        node.windIndex = windIndex;
    }
    // 2. Texture lists at the start of a tree.
    if (depth == 0)
        CLeafPlacement::RebuildTextureLists();
    // 3.
    node.vertexBuffer = &buffer;
    // Where this node's vertices begin. FillStrip derives its base vertex index from it.
    node.firstFloat = floatCounter;
    node.t = t;
    // 4.
    node.length = Evaluate(level.lengthCurve, t) * size;
    node.segmentLength = node.length / float(level.segments);
    // 5.
    node.roll = float(QorDrawBetween(random, -180.0, 180.0));
    // 6. Curve readings in exactly this order.
    node.angle = Evaluate(level.angleCurve, t);
    node.gravity = Evaluate(level.gravityCurve, t);
    node.radius = Evaluate(level.radiusCurve, t) * size;
    node.flex = Evaluate(level.flexCurve, t);
    node.sides = level.sides;
    // 7.
    // Sized once: growing by push_back reallocated both tables a few times per node.
    node.sinTable.resize(size_t(node.sides) + 1);
    node.cosTable.resize(size_t(node.sides) + 1);
    for (int j = 0; j <= node.sides; ++j) {
        const float a = float(j) * kTwoPi / float(node.sides);
        node.sinTable[size_t(j)] = std::sin(a);
        node.cosTable[size_t(j)] = std::cos(a);
    }
    // 8.
    node.uRepeat = level.uTexAbsolute ? level.uTexScale : node.radius * level.uTexScale * kTwoPi;
    // Absolute scales repeat a fixed number of times. Otherwise u follows the circumference and v
    // follows length relative to size.
    node.vRepeat = level.vTexAbsolute ? level.vTexScale : node.length / size * level.vTexScale;
    // 9.
    node.phase = float(QorDrawBetween(random, 0.0, 2000.0));
    // 10.
    node.ringCount = level.segments + 1;
    node.rings.assign(size_t(node.ringCount), SBranchRing());
    node.bendFactor.assign(size_t(node.ringCount), 0.0f);
    // Two rows per ring pair, each of sides + 2 indices; for example 5 rings and 6 sides give 8 *
    // 8 = 64.
    node.stripCount = (2 * node.ringCount - 2) * (node.sides + 2);
    FillStrip(node);
    // True when the children belong to the last level, the leaf stems, or lie beyond it.
    node.childrenAreLeaves = depth + 1 >= levelCount - 1;

    // 11. Ring 0.
    {
        SBranchRing& ring = node.rings[0];
        for (int i = 0; i < 3; ++i)
            ring.position[i] = basePosition[i];
        ring.t = 0.0f;
        ring.twist = ScaledVariance(level.jitterCurve, 0.0f);
        ring.tilt = ScaledVariance(level.jitterCurve, 0.0f);
        // The base frame combines the parent's frame and direction with this node's roll, angle
        // plus tilt, and twist.
        ring.frame = QorBaseFrame(parentFrame, parentDirection, node.roll, node.angle + ring.tilt,
                                  ring.twist);
        QorFrameRow(ring.frame, 0, ring.direction);
        ring.radius = Evaluate(level.taperCurve, 0.0f) * node.radius;
        ring.flex = Evaluate(level.flexProfileCurve, 0.0f) * node.flex;
        DroopBend(node, ring, 0, level);
        // DroopBend may have rotated the frame, so the direction is read again.
        QorFrameRow(ring.frame, 0, ring.direction);
        RequireFinitePosition(ring.position, "branch");
        Widen(node.bounds, ring.position);
        Widen(statics.bounds, ring.position);
        WriteRingVertices(node, ring, depth, weight, buffer, floatCounter);
    }
    // 12. Rings 1 and on, each from the one before.
    for (int r = 1; r < node.ringCount; ++r) {
        const SBranchRing& previous = node.rings[size_t(r - 1)];
        SBranchRing& ring = node.rings[size_t(r)];
        // Rings are evenly spaced in t; 4 rings give 0, 1/3, 2/3 and 1.
        ring.t = float(r) / float(node.ringCount - 1);
        ring.radius = Evaluate(level.taperCurve, ring.t) * node.radius;
        ring.flex = Evaluate(level.flexProfileCurve, ring.t) * node.flex;
        ring.frame = previous.frame;
        QorFrameRow(ring.frame, 0, ring.direction);
        DroopBend(node, ring, r, level);
        ring.twist = ScaledVariance(level.jitterCurve, ring.t);
        ring.tilt = ScaledVariance(level.jitterCurve, ring.t);
        // Jitter multiplies on the left, while the droop was applied on the right of the inherited
        // frame.
        ring.frame = QorTiltTwist(ring.tilt, ring.twist) * ring.frame;
        QorFrameRow(ring.frame, 0, ring.direction);
        for (int i = 0; i < 3; ++i)
            ring.position[i] = previous.position[i] + node.segmentLength * previous.direction[i];
        RequireFinitePosition(ring.position, "branch");
        Widen(node.bounds, ring.position);
        Widen(statics.bounds, ring.position);
        WriteRingVertices(node, ring, depth, weight, buffer, floatCounter);
    }

    // 13. Children.
    if (depth + 1 < levelCount) {
        const int n = ChildCount(level, size, node.length);
        const bool leafChildren = node.childrenAreLeaves;
        if (leafChildren && n > 0) {
            statics.leafCandidates += n;
            RequireLeafCandidates(statics.leafCandidates);
            // Within the candidate limit: room for every stem at once.
            node.children.reserve(size_t(n));
            node.leaves.reserve(size_t(n));
        }
        // Segment lengths for locating every child, measured once per node.
        float segments[kMaxSegments];
        // The segment array holds ringCount - 1 entries, so level.segments must not exceed
        // kMaxSegments. It is filled only when there are children to locate.
        for (int k = 1; k < node.ringCount && n > 0; ++k)
            segments[k - 1] = FastSqrt(QorSquaredDistance(node.rings[size_t(k)].position,
                                                          node.rings[size_t(k - 1)].position));
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<SBranchHandle> child = CreateHandle(handle, leafChildren);
            const int childSeed = ChildSeed(seed, i);
            // Branch children each start from their own seed; leaf stems keep drawing from the
            // continuing stream.
            if (!leafChildren)
                random.Reseed(childSeed);
            const float position = DrawChildPosition(random, level, !leafChildren && i == 0);
            const float relative = RelativePosition(level, position);
            int lower, upper;
            float fraction;
            LocateBase(node, segments, position, lower, upper, fraction);
            float childWeight = weight;
            if (depth == statics.branchWindLevel)
                childWeight = 1.0f - position * (Evaluate(level.flexProfileCurve, position) * node.flex);
            if (!leafChildren) {
                // Reseeding again and spending one draw sets where the child's own draws, starting
                // with its roll, begin in the stream.
                random.Reseed(childSeed);
                random.GetNext(); // a draw whose value is not used
            }
            const SBranchRing& low = node.rings[size_t(lower)];
            const SBranchRing& high = node.rings[size_t(upper)];
            float base[3];
            for (int k = 0; k < 3; ++k)
                base[k] = low.position[k] + (high.position[k] - low.position[k]) * fraction;
            if (leafChildren) {
                const bool discard = CLeafPlacement::PlaceLeafOnStem(
                    child.get(), size, depth + 1, base, relative, low.frame, low.direction, leaves,
                    childWeight, node.windIndex);
                // A discarded stem is freed when child goes out of scope and leaves no entry.
                if (discard)
                    continue;
            } else {
                // The child hangs from the lower ring's frame and direction.
                GenerateBranch(child.get(), childSeed, size, depth + 1, base, relative, low.frame,
                               low.direction, buffer, floatCounter, leaves, childWeight,
                               node.windIndex);
            }
            SBranchChild entry;
            entry.lower = lower;
            entry.upper = upper;
            entry.child = std::move(child);
            entry.fraction = fraction;
            node.children.push_back(std::move(entry));
        }
    }
    // 14.
    if (node.childrenAreLeaves) {
        // The per-branch leaf scratch is cleared once all of this branch's stems are placed.
        statics.branchLeaves.clear();
        statics.branchGrid.Clear();
    }
    // 15.
    node.sizeMeasure = 0.0f;
    for (int r = 0; r + 1 < node.ringCount; ++r) {
        const SBranchRing& a = node.rings[size_t(r)];
        const SBranchRing& b = node.rings[size_t(r + 1)];
        // Sums (ra + rb) times the segment length, twice the area of each trapezoid side section;
        // radii 1 and 1 over a distance of 2 add 4.
        node.sizeMeasure += (a.radius + b.radius) * FastSqrt(QorSquaredDistance(a.position, b.position));
    }
    if (node.sizeMeasure > statics.maxSizeMeasure)
        statics.maxSizeMeasure = node.sizeMeasure;
}

// At fraction 1 every strip is listed, pointing into the node's own indices. Otherwise a copy is
// listed only for branches whose size measure, as a percentage of the largest, exceeds (1 -
// fraction) / 3 * 100. Fraction 0.4 sets a 20% cutoff, so a measure of 30 against a maximum of 100
// is kept.
void CBranchGenerator::CollectStrips(const SBranchHandle* handle, std::vector<SBranchStrip>& strips,
                                     float fraction, int depth)
{
    if (!handle || !handle->node)
        return;
    const CBranchNode& node = *handle->node;
    SBranchStrip record;
    record.depth = depth;
    record.childCount = int(node.children.size());
    record.indexCount = int(node.strip.size());
    record.windIndex = node.windIndex;
    if (fraction == 1.0f) {
        record.indices = node.strip.data();
        strips.push_back(record);
    } else {
        const float maximum = Statics().maxSizeMeasure;
        if (node.sizeMeasure / maximum * 100.0f > (1.0f - fraction) * 0.33333334f * 100.0f) {
            // The shared copy keeps the indices alive for as long as any copy of the record
            // exists.
            record.copy = std::make_shared<std::vector<int>>(node.strip);
            record.indices = record.copy->data();
            strips.push_back(record);
        }
    }
    // Children of a leaf-bearing node are stems without nodes, so there is nothing below to
    // collect.
    if (node.childrenAreLeaves)
        return;
    for (const SBranchChild& child : node.children)
        CollectStrips(child.child.get(), strips, fraction, depth + 1);
}
