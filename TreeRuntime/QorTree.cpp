// The tree model: Compute, records, level of detail, sorted leaf lists and
// leaf lighting.
#include "QorTree.h"

#include <QorGlobals_v3.0.h>
#include <QorWin32.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "BranchGenerator.h"
#include "LeafReduction.h"
#include "QorTreeData.h"
#include "TreeMath.h"

namespace {

const float kPi = 3.14159265f;
// Leaves made straight into the packed array at most; more go to the loose store.
const size_t kPooledLeaves = 1u << 18;

// Greater distance first; NaN counts as farthest so the order stays strict.
bool Farther(const CBillboardLeaf* a, const CBillboardLeaf* b)
{
    // NaN is farther than any number, and two NaNs are not farther than each other; example: NaN
    // against 5 gives true, 5 against NaN gives false, NaN against NaN gives false, so std::sort
    // gets a strict order.
    const float da = a->GetDistance(), db = b->GetDistance();
    if (std::isnan(da))
        return !std::isnan(db);
    if (std::isnan(db))
        return false;
    return da > db;
}

// Empties the leaf list of this node and of every node below it; a null handle or a handle without
// a node ends the walk.
void ClearNodeLeaves(SBranchHandle* handle)
{
    if (!handle || !handle->node)
        return;
    CBranchNode& node = *handle->node;
    node.leaves.clear();
    // The children of a leaf-bearing node are stems.
    if (node.childrenAreLeaves)
        return;
    for (SBranchChild& child : node.children)
        ClearNodeLeaves(child.child.get());
}

} // namespace

// Gives the wind state a first step, direction +x and strength 0.25, before any SetWind call.
CQorTree::CQorTree() : m_pData(new SQorTreeData)
{
    const float direction[3] = {1.0f, 0.0f, 0.0f};
    m_pData->wind.Step(direction, 0.25f);
}

CQorTree::~CQorTree()
{
    delete m_pData;
}

void CQorTree::SetBranchWindLevel(int level) { m_pData->branchWindLevel = level; }
void CQorTree::SetSeed(int seed) { m_pData->general.seed = seed; }

void CQorTree::SetSize(float size, float variance)
{
    m_pData->general.size = size;
    m_pData->general.sizeVariance = variance;
}

void CQorTree::OverrideSize(float size, float variance)
{
    m_pData->sizeOverride = size;
    m_pData->sizeVarianceOverride = variance;
}

void CQorTree::ClearBranchLevels() { m_pData->levels.clear(); }

// Looks for the bare file name in the tree file's folder and uses that path when it exists,
// otherwise the name as given; on an exception the error is printed and the stored name stays as
// it was.
void CQorTree::ResolveBranchTexture(const std::string& name)
{
    try {
        const std::string candidate =
            m_pData->fileFolder + "/" + std::string(CQorFilename(name).GetBareName());
        const bool exists = _access(QorResolvePath(candidate).c_str(), 0) == 0;
        m_pData->general.branchTextureName = exists ? candidate : name;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

void CQorTree::SetLeafTexture(const std::vector<SLeafTexture>& textures)
{
    m_pData->leafSet.textures = textures;
}

std::string CQorTree::GetBranchTextureName() const { return m_pData->general.branchTextureName; }
std::string& CQorTree::BranchTextureName() { return m_pData->general.branchTextureName; }
std::vector<SLeafTexture> CQorTree::GetLeafTextures() const { return m_pData->leafSet.textures; }
CLeafSet& CQorTree::LeafSet() { return m_pData->leafSet; }
float CQorTree::GetTime() const { return m_pData->general.time; }
void CQorTree::SetTime(float time) { m_pData->general.time = time; }
void CQorTree::SetWind(const float direction[3], float strength) { m_pData->wind.Step(direction, strength); }
void CQorTree::SetWindEnabled(bool enabled) { m_pData->wind.windEnabled = enabled; }
void CQorTree::SetLeafLightingMethod(bool normals) { m_pData->leafNormals = normals; }
CRegion CQorTree::GetBounds() const { return m_pData->bounds; }

void CQorTree::GetBranchVertices(float*& vertices, int& floatCount)
{
    // An empty vertex buffer gives a null pointer.
    vertices = m_pData->branchVertices.empty() ? nullptr : m_pData->branchVertices.data();
    floatCount = m_pData->branchFloatCount;
}

void CQorTree::CollectBranchStrips(std::vector<SBranchStrip>& strips, float fraction) const
{
    if (m_pData->trunk)
        CBranchGenerator::CollectStrips(m_pData->trunk.get(), strips, fraction);
}

void CQorTree::ReleaseBranchGeometry()
{
    // Swapping with an empty vector frees the memory as well, which clear would keep.
    std::vector<float>().swap(m_pData->branchVertices);
    m_pData->branchFloatCount = 0;
    m_pData->trunk.reset();
    m_pData->spareNodes.clear();
    m_pData->recordArena.Reset();
}

void CQorTree::DropGeneratedParts()
{
    SQorTreeData& d = *m_pData;
    // Every leaf pointer is dropped below, so lists and sets that point into leaves, packedLeaves
    // or looseLeaves cannot outlive them, and currentList no longer points at a cleared list.
    CBranchGenerator::KeepNodes(d.trunk, d.spareNodes);
    d.recordArena.Reset();
    d.currentList = nullptr;
    for (SLeafDrawList& list : d.sortedLists)
        list.Clear();
    for (std::vector<CBillboardLeaf*>& set : d.lodLeaves)
        set.clear();
    d.leaves.clear();
    d.mergedLeaves.clear();
    d.packedLeaves.clear();
    d.looseLeaves.clear();
}

// Copies of the levels for the pass, with values that cannot be generated
// brought into range (the records themselves keep what was read).
void CQorTree::PrepareLevels()
{
    // Works on the generator's shared copy of the levels; the throw is caught in Compute, which
    // then leaves the tree with no generated part.
    SGenerationStatics& statics = CBranchGenerator::Statics();
    statics.levels.clear();
    if (m_pData->levels.size() > size_t(CBranchGenerator::kMaxLevels))
        throw std::runtime_error(FormatString("tree refused: %d branch levels, at most %d",
                                              int(m_pData->levels.size()),
                                              CBranchGenerator::kMaxLevels));
    for (size_t i = 0; i < m_pData->levels.size(); ++i) {
        statics.levels.push_back(m_pData->levels[i]);
        SBranchLevel& level = statics.levels.back();
        // A value outside the range is replaced by the nearest limit and a warning is printed; the
        // tree's own record keeps the value that was read.
        const int sides = std::clamp(int(level.sides), CBranchGenerator::kMinSides, CBranchGenerator::kMaxSides);
        if (sides != level.sides) {
            std::cerr << FormatString("CQorTree::Compute - level %d: sides %d out of [%d, %d], using %d",
                                      int(i), int(level.sides), CBranchGenerator::kMinSides,
                                      CBranchGenerator::kMaxSides, sides)
                      << std::endl;
            level.sides = sides;
        }
        const int segments = std::clamp(int(level.segments), CBranchGenerator::kMinSegments,
                                        CBranchGenerator::kMaxSegments);
        if (segments != level.segments) {
            std::cerr << FormatString(
                             "CQorTree::Compute - level %d: segments %d out of [%d, %d], using %d",
                             int(i), int(level.segments), CBranchGenerator::kMinSegments,
                             CBranchGenerator::kMaxSegments, segments)
                      << std::endl;
            level.segments = segments;
        }
        // Warned only when a deeper level exists, since only then are children placed along this
        // level.
        if (level.childStart == level.childEnd && i + 1 < m_pData->levels.size())
            std::cerr << FormatString("CQorTree::Compute - level %d: child start equals child end "
                                      "(%g); children sit at relative position 0",
                                      int(i), double(level.childStart))
                      << std::endl;
    }
}

void CQorTree::Compute(bool newSeed)
{
    SQorTreeData& d = *m_pData;
    SGenerationStatics& statics = CBranchGenerator::Statics();
    try {
        // 1, 2.
        DropGeneratedParts();
        // The arena scope lasts to the end of the try block, so every record made during
        // generation comes from this tree's arena.
        const CTreeRecordArena::CScope arena(&d.recordArena);
        statics.spareNodes = &d.spareNodes;
        d.trunk = CBranchGenerator::CreateHandle(nullptr, false);
        // 3.
        statics.branchWindLevel = d.branchWindLevel;
        statics.bounds.Initialize();
        GetPosition(statics.treePosition);
        statics.maxSizeMeasure = 0.0f;
        statics.leafSet = nullptr;
        statics.leafOwner = &d.looseLeaves;
        statics.leafCandidates = 0;
        PrepareLevels();
        // 4.
        if (newSeed)
            d.general.seed = QorTruncToInt(d.random.GetUniform(0.0, 1000000.0));
        const int seed = d.general.seed;
        // 5.
        d.random.Reseed(seed);
        const float size = float(d.random.GetUniform(double(d.general.size - d.general.sizeVariance),
                                                     double(d.general.size + d.general.sizeVariance)));
        d.random.Reseed(seed);
        if (!std::isfinite(size))
            throw std::runtime_error("tree refused: size is not finite");
        // 6.
        long long estimate = 0;
        // Counts vertices for the buffer and, as the comment below says, the stems that may hold a
        // leaf, in statics.leafCandidates.
        CBranchGenerator::EstimateVertices(d.trunk.get(), seed, size, 0, 0.0f, estimate);
        // 7.
        d.branchVertices.assign(size_t(estimate) * 9, 0.0f);
        d.branchFloatCount = int(estimate * 9);
        // 8.
        statics.leafSet = &d.leafSet;
        // The estimate counted every stem, each of which holds one leaf at most.
        d.leaves.clear();
        d.leaves.reserve(size_t(statics.leafCandidates));
        statics.leafCandidates = 0;
        d.looseLeaves.clear();
        // Leaves are made straight into the packed array while it has room;
        // the reserve is bounded, since spacing may refuse most stems.
        d.packedLeaves.clear();
        // Example: 1,000,000 candidates reserve 262,144 leaves in the array; 10 candidates reserve
        // 10.
        d.packedLeaves.reserve(std::min(d.leaves.capacity(), kPooledLeaves));
        statics.leafPool = &d.packedLeaves;
        // 9.
        if (d.general.size > 0.0f) {
            for (SLeafTexture& texture : d.leafSet.textures) {
                texture.scaledSize.x = d.general.size * texture.size.x;
                texture.scaledSize.y = d.general.size * texture.size.y;
            }
        }
        // 10.
        d.random.Reseed(seed);
        // 11.
        int actual = 0;
        float position[3];
        GetPosition(position);
        const CRotTransform identity;
        const float up[3] = {0.0f, 0.0f, 1.0f};
        // Grows from the tree position with no rotation and +z as up, starting at level 0 and
        // writing through actual.
        CBranchGenerator::GenerateBranch(d.trunk.get(), seed, size, 0, position, 0.0f, identity, up,
                                         d.branchVertices, actual, d.leaves, 1.0f, 0);
        // 12.
        if (actual / 9 != estimate) {
            for (int i = 0; i < 100; ++i)
                std::cerr << "ESTIMATE DOES NOT MATCH ACTUAL! " << actual / 9 << " vs. " << estimate
                          << "\n";
            std::cerr.flush();
        }
        if (actual > d.branchFloatCount)
            d.branchFloatCount = actual;
        d.branchVertices.resize(size_t(d.branchFloatCount));
        // 13.
        d.bounds = statics.bounds;
        // The bounds gathered by generation give the tree centre, later used as the lighting
        // centre.
        const CVec middle = d.bounds.Midpoint();
        d.general.center = CVec3(middle.x, middle.y, middle.z);
        // 14.
        PackLeaves();
        // 15.
        BuildLeafLods();
    } catch (const std::exception& e) {
        std::cerr << "CQorTree::Compute exception: [" << e.what() << "]" << std::endl;
        // A pass stopped half way leaves strips that point past the written
        // vertices; the tree goes on without any generated part instead.
        DropGeneratedParts();
        d.trunk = CBranchGenerator::CreateHandle(nullptr, false);
        std::vector<float>().swap(d.branchVertices);
        d.branchFloatCount = 0;
        d.bounds.Initialize();
        d.general.center = CVec3(0.0f, 0.0f, 0.0f);
    }
    // Cleared on both paths, so no later generator call reaches this tree's leaf set, leaf stores
    // or nodes.
    statics.leafSet = nullptr;
    statics.leafOwner = nullptr;
    statics.leafPool = nullptr;
    statics.spareNodes = nullptr;
}

void CQorTree::PackLeaves()
{
    SQorTreeData& d = *m_pData;
    // Nothing more may be built into the array while it is being repacked.
    CBranchGenerator::Statics().leafPool = nullptr;
    // Every leaf made in the array, in list order: nothing to copy.
    bool inPlace = d.looseLeaves.empty() && d.packedLeaves.size() == d.leaves.size();
    // In place only when no leaf is loose and list entry i is array element i for every i.
    for (size_t i = 0; i < d.leaves.size() && inPlace; ++i)
        inPlace = d.leaves[i] == &d.packedLeaves[i];
    if (!inPlace) {
        // The list may point into the array itself: copy into a new one.
        std::vector<CBillboardLeaf> packed;
        packed.reserve(d.leaves.size());
        for (const CBillboardLeaf* leaf : d.leaves)
            packed.push_back(*leaf);
        // The copy keeps list order, then replaces the array and frees the loose leaves.
        d.packedLeaves.swap(packed);
        d.looseLeaves.clear();
    }
    // Each leaf list entry is pointed back at the array element of the same index.
    for (size_t i = 0; i < d.packedLeaves.size(); ++i) {
        d.packedLeaves[i].RefreshPosition();
        d.leaves[i] = &d.packedLeaves[i];
    }
    // The nodes' lists pointed at the loose leaves, which are gone now.
    ClearNodeLeaves(d.trunk.get());
}

void CQorTree::BuildLeafLods()
{
    SQorTreeData& d = *m_pData;
    // Without textures the reach is 10; otherwise the largest scaled side times spacingFactor;
    // example: largest 2 and factor 1.5 give reach 3 and cell 30.
    float reach = 10.0f;
    if (!d.leafSet.textures.empty()) {
        // Starts at the lowest float so the largest side is found even when every size is
        // negative.
        float largest = -3.4028235e38f;
        for (const SLeafTexture& texture : d.leafSet.textures)
            largest = std::max(largest, std::max(texture.scaledSize.x, texture.scaledSize.y));
        reach = largest * d.leafSet.spacingFactor;
    }
    const float cell = reach * 10.0f;
    d.mergedLeaves.clear();
    // Level 0 holds every leaf; each later level is reduced from the one before it.
    d.lodLeaves[0] = d.leaves;
    for (int k = 1; k < SQorTreeData::kLodLevels; ++k) {
        CLeafReduction::Reduce(d.lodLeaves[k - 1], cell, d.lodLeaves[k], d.mergedLeaves);
        // One write per line: the error stream writes each insertion at once.
        std::cerr << FormatString("LOD:  sent in %zu, got out: %zu\n", d.lodLeaves[k - 1].size(),
                                  d.lodLeaves[k].size())
                  << std::flush;
    }
}

void CQorTree::ComputeLod()
{
    SQorTreeData& d = *m_pData;
    if (!d.general.lodEnabled) {
        d.lodFraction = 1.0f;
        d.lodLevel = 0;
        return;
    }
    float camera[3], position[3];
    GetCameraPosition(camera);
    GetPosition(position);
    // Real distance, not squared, so it compares with the near and far limits.
    const float distance = FastSqrt(QorSquaredDistance(position, camera));
    const float nearDistance = d.general.lodNearDistance, farDistance = d.general.lodFarDistance;
    float fraction;
    // Equal limits leave no range to interpolate over: a step at the near distance.
    if (farDistance - nearDistance == 0.0f)
        fraction = distance <= nearDistance ? 1.0f : 0.0f;
    else
        fraction = 1.0f - (distance - nearDistance) / (farDistance - nearDistance);
    // Written so a NaN fraction also becomes 0.
    if (!(fraction > 0.0f))
        fraction = 0.0f;
    if (fraction > 1.0f)
        fraction = 1.0f;
    d.lodFraction = fraction;
    // Example: near 10, far 50, distance 30 give fraction 0.5 and level 2; distance 60 gives
    // fraction 0 and level 4 capped at 3.
    d.lodLevel = std::min(3, QorTruncToInt(double((1.0f - fraction) * 4.0f)));
}

void CQorTree::SetLodLimits(float nearDistance, float farDistance)
{
    m_pData->general.lodNearDistance = nearDistance;
    m_pData->general.lodFarDistance = farDistance;
}

void CQorTree::SetLodEnabled(bool enabled)
{
    m_pData->general.lodEnabled = enabled;
    if (!enabled)
        m_pData->lodFraction = 1.0f;
}

void CQorTree::SetLodFraction(float fraction)
{
    m_pData->lodFraction = fraction;
    // The fraction is kept as given and only the level is clamped; example: 1.2 gives -0.8,
    // truncated to 0.
    m_pData->lodLevel = std::clamp(QorTruncToInt(double((1.0f - fraction) * 4.0f)), 0, 3);
}

float CQorTree::GetLodFraction() const { return m_pData->lodFraction; }
int CQorTree::GetLodLevel() const { return m_pData->lodLevel; }

void CQorTree::SortLeaves(std::vector<CBillboardLeaf*>& leaves)
{
    if (leaves.size() < 2)
        return;
    // Distances are taken to the shared camera now, so the order depends on where SetCamera last
    // put it.
    for (CBillboardLeaf* leaf : leaves)
        leaf->UpdateDistance();
    std::sort(leaves.begin(), leaves.end(), Farther);
}

void CQorTree::UpdateLeafGeometry(int row)
{
    SQorTreeData& d = *m_pData;
    // -1 selects the current level-of-detail level.
    if (row < 0)
        row = d.lodLevel;
    // The texture count is refreshed before the corners are built, since textures may have changed
    // since the last call.
    d.leafSet.textureCount = int32_t(d.leafSet.textures.size());
    float direction[3];
    GetCameraDirection(direction);
    const float azimuth = std::atan2(direction[1], direction[0]) * 57.29578f;
    const float elevation = -(std::sin(direction[2]) * 57.29578f);
    d.leafSet.BuildCorners(row, d.wind, d.general, azimuth, elevation);
}

void CQorTree::BuildSortedLeafLists()
{
    SQorTreeData& d = *m_pData;
    float savedPosition[3], savedDirection[3], tree[3];
    GetCameraPosition(savedPosition);
    GetCameraDirection(savedDirection);
    GetPosition(tree);
    const float noDirection[3] = {0.0f, 0.0f, 0.0f};
    d.currentList = nullptr;
    // Builds one list for each level and each of three sectors, each sorted for a camera 100000
    // units from the tree at angle pi/3 + sector * 2pi/3 (60, 180 and 300 degrees) at tree height.
    for (int level = 0; level < SQorTreeData::kLodLevels; ++level) {
        UpdateLeafGeometry(level);
        const std::vector<float>& corners = d.leafSet.cornerBuffers[level];
        for (int sector = 0; sector < SQorTreeData::kSectors; ++sector) {
            const float angle = kPi / 3.0f + float(sector) * 2.0f * kPi / 3.0f;
            const float camera[3] = {tree[0] + std::cos(angle) * 100000.0f,
                                     tree[1] + std::sin(angle) * 100000.0f, tree[2]};
            SetCamera(camera, noDirection);
            SLeafDrawList& list = d.sortedLists[sector * SQorTreeData::kLodLevels + level];
            list.Clear();
            std::vector<CBillboardLeaf*>& set = d.lodLeaves[level];
            // Sorting reorders the level set itself, so after the loop each set is in the order of
            // the last sector.
            SortLeaves(set);
            list.referencesPerLeaf = d.leafNormals ? 6 : 5;
            // The arrays are sized before the entries take pointers into them; resizing later
            // could move them.
            list.colors.resize(set.size());
            list.positions.resize(3 * set.size());
            list.entries.resize(set.size());
            // At least 1, so texture index times rock count still separates textures.
            const size_t rockCount = size_t(std::max(1, int(d.leafSet.rockCount)));
            for (size_t k = 0; k < set.size(); ++k) {
                CBillboardLeaf* leaf = set[k];
                list.colors[k] = leaf->m_nColor;
                leaf->GetPosition(&list.positions[3 * k]);
                SLeafDrawEntry& entry = list.entries[k];
                entry.windIndex = &leaf->m_nWindIndex;
                entry.normal = d.leafNormals ? leaf->m_fNormal : nullptr;
                entry.color = &list.colors[k];
                entry.position = &list.positions[3 * k];
                entry.windWeight = &leaf->m_fWindWeight;
                // Example: rock count 4, texture 2 and rock 1 give record 9, which starts at 9 *
                // kCornerRecordFloats; a negative or out-of-range record gets null corners.
                const long long record =
                    (long long)leaf->m_nRockIndex + (long long)leaf->m_nTextureIndex * (long long)rockCount;
                const bool fits = record >= 0 && size_t(record + 1) * CLeafSet::kCornerRecordFloats <= corners.size();
                entry.corners = fits ? corners.data() + size_t(record) * CLeafSet::kCornerRecordFloats : nullptr;
            }
        }
    }
    // The caller's camera comes back once every list is built.
    SetCamera(savedPosition, savedDirection);
}

void CQorTree::SelectLeafList(int level)
{
    SQorTreeData& d = *m_pData;
    float camera[3], tree[3];
    GetCameraPosition(camera);
    GetPosition(tree);
    const float angle = std::atan2(camera[1] - tree[1], camera[0] - tree[0]);
    // The angle around the tree, in [-pi, pi], is cut into three equal ranges; example: angle pi
    // gives 3.0, clamped to sector 2.
    const int sector = std::clamp(QorTruncToInt(double((angle + kPi) / (2.0f * kPi) * 3.0f)), 0, 2);
    if (level < 0)
        level = d.lodLevel;
    // Levels outside the range are clamped, so a list is always selected.
    level = std::clamp(level, 0, SQorTreeData::kLodLevels - 1);
    d.currentList = &d.sortedLists[sector * SQorTreeData::kLodLevels + level];
}

const SLeafDrawList* CQorTree::GetCurrentLeafList() const { return m_pData->currentList; }

void CQorTree::ComputeLeafLighting(float lightX, float lightY, float lightZ, float ambient)
{
    SQorTreeData& d = *m_pData;
    const float centre[3] = {d.general.center.x, d.general.center.y, d.general.center.z};
    const float light[3] = {lightX, lightY, lightZ};
    // Every level set is lit from the same centre, the tree centre found by Compute.
    for (std::vector<CBillboardLeaf*>& set : d.lodLeaves)
        for (CBillboardLeaf* leaf : set)
            leaf->LightStep(centre, light, ambient);
}
