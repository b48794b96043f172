// Leaf placement. Positions, normals and brightness follow the tree seed
// (they come from the branch generation); texture choice, rocking variant and
// colour jitter come from the placement's own source and follow the process.
#include "LeafPlacement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "BillboardLeaf.h"
#include "BranchGenerator.h"
#include "LeafSet.h"
#include "QorRandom.h"
#include "SplineEval.h"
#include "TreeDraw.h"
#include "TreeMath.h"

namespace {

std::unique_ptr<CQorRandom>& PlacementSource()
{
    // Empty until Random first asks for it; ResetRandom empties it, so the next Random builds a
    // fresh source.
    static std::unique_ptr<CQorRandom> source;
    return source;
}

float Evaluate(const CSplineEval* curve, float x)
{
    return curve ? curve->Evaluate(x) : 0.0f;
}

float Reach(const SLeafTexture& texture, float spacingFactor)
{
    // The larger scaled side times the spacing factor, e.g. 4 by 2 with factor 1.5 reaches 6.
    return std::max(texture.scaledSize.x, texture.scaledSize.y) * spacingFactor;
}

// Walks up from the stem at most `levels` steps.
SBranchHandle* Ancestor(SBranchHandle* handle, int levels)
{
    // Stops at the root, so asking for 3 levels above a stem with one parent returns that parent.
    int steps = 0;
    while (steps < levels) {
        SBranchHandle* parent = CBranchGenerator::ParentOf(handle);
        if (!parent)
            break;
        handle = parent;
        ++steps;
    }
    return handle;
}

} // namespace

CQorRandom& CLeafPlacement::Random()
{
    std::unique_ptr<CQorRandom>& source = PlacementSource();
    if (!source)
        source.reset(new CQorRandom(false));
    return *source;
}

void CLeafPlacement::ResetRandom()
{
    PlacementSource().reset();
}

// Texture i contributes both mirror variants 2i and 2i + 1 to its list. Textures [tip, other, tip]
// give tipList {0, 1, 4, 5} and otherList {2, 3}. Both grids restart with one reach per texture.
void CLeafPlacement::RebuildTextureLists()
{
    SGenerationStatics& statics = CBranchGenerator::Statics();
    statics.tipList.clear();
    statics.otherList.clear();
    statics.branchLeaves.clear();
    std::vector<float> reaches;
    if (statics.leafSet) {
        const CLeafSet& set = *statics.leafSet;
        for (size_t i = 0; i < set.textures.size(); ++i) {
            std::vector<int>& list = set.textures[i].isTipTexture ? statics.tipList : statics.otherList;
            list.push_back(int(2 * i));
            list.push_back(int(2 * i + 1));
            reaches.push_back(Reach(set.textures[i], set.spacingFactor));
        }
    }
    statics.treeGrid.Reset(reaches);
    statics.branchGrid.Reset(reaches);
}

bool CLeafPlacement::ChooseTipList(SBranchHandle* stemHandle, float relative)
{
    // Requires the generation statics to hold a leaf set; it is not checked here.
    const CLeafSet& set = *CBranchGenerator::Statics().leafSet;
    return TipListFor(set, AncestorPosition(set, stemHandle, relative));
}

float CLeafPlacement::AncestorPosition(const CLeafSet& set, SBranchHandle* stemHandle, float relative)
{
    // With no ancestor levels set, the stem's own relative position is used.
    if (set.tipAncestorLevels <= 0)
        return relative;
    return CBranchGenerator::PositionOnParent(Ancestor(stemHandle, set.tipAncestorLevels), relative);
}

bool CLeafPlacement::TipListFor(const CLeafSet& set, float value)
{
    // Values at or below tipThreshold never pick the tip list. Above it, a draw from a source made
    // for this call is compared with tipProbability.
    if (value > set.tipThreshold) {
        CQorRandom perCall(false);
        return QorDrawBetween(perCall, 0.0, 1.0) <= double(set.tipProbability);
    }
    return false;
}

bool CLeafPlacement::HasRoom(const float position[3], const SLeafTexture& texture, bool perBranch)
{
    const SGenerationStatics& statics = CBranchGenerator::Statics();
    // With no leaf set or no textures, there is never room.
    if (!statics.leafSet || statics.leafSet->textures.empty())
        return false;
    const float reach = Reach(texture, statics.leafSet->spacingFactor);
    const CLeafSpacingLayers& grid = perBranch ? statics.branchGrid : statics.treeGrid;
    return !grid.AnyWithin(position, reach);
}

bool CLeafPlacement::PlaceLeafOnStem(SBranchHandle* stemHandle, float size, int depth,
                                     const float basePoint[3], float relative,
                                     const CRotTransform& parentFrame,
                                     const float parentDirection[3],
                                     std::vector<CBillboardLeaf*>& leaves, float weight,
                                     int windIndex)
{
    SGenerationStatics& statics = CBranchGenerator::Statics();
    SLeafStem& stem = *stemHandle->stem;
    const SBranchLevel& level = statics.levels[size_t(depth)];

    // Segment length is the level curve at relative, times size over the level's segment count. A
    // curve of 0.5, size 8 and 4 segments gives 1.0; a missing curve gives 0.
    stem.segmentLength = Evaluate(level.lengthCurve, relative) * size / float(level.segments);
    // The roll is drawn from the tree's own source, so it follows the seed.
    stem.roll = float(QorDrawBetween(*statics.random, -180.0, 180.0));
    stem.tilt = 60.0f;

    SBranchRing& ring0 = stem.rings[0];
    for (int i = 0; i < 3; ++i)
        ring0.position[i] = basePoint[i];
    ring0.t = 0.0f;
    // Every stem leans the same way from its parent's frame.
    static const CRotTransform s_StemTilt = QorTiltTwist(60.0f, 0.0f);
    QorBaseFrame(parentFrame, parentDirection, stem.roll, s_StemTilt, ring0.frame);
    // The stem's direction is the first row of its base frame; the tip lies one segment length
    // along it.
    QorFrameRow(ring0.frame, 0, ring0.direction);

    SBranchRing& ring1 = stem.rings[1];
    ring1.t = 1.0f;
    for (int i = 0; i < 3; ++i)
        ring1.position[i] = ring0.position[i] + ring0.direction[i] * stem.segmentLength;
    CBranchGenerator::RequireFinitePosition(ring1.position, "leaf");

    float stemAxis[3], outward[3];
    for (int i = 0; i < 3; ++i)
        stemAxis[i] = ring1.position[i] - ring0.position[i];
    const SBranchHandle* parent = stem.parent;
    // The leaf faces away from its parent's first ring where one exists, otherwise along the stem.
    if (parent && parent->node && !parent->node->rings.empty()) {
        for (int i = 0; i < 3; ++i)
            outward[i] = ring0.position[i] - parent->node->rings[0].position[i];
    } else {
        for (int i = 0; i < 3; ++i)
            outward[i] = stemAxis[i];
    }
    return !MakeLeaf(ring1.position, relative, stemHandle, stemAxis, outward, weight, windIndex,
                     leaves);
}

bool CLeafPlacement::MakeLeaf(const float tip[3], float relative, SBranchHandle* stemHandle,
                              float axis[3], float outward[3], float weight, int windIndex,
                              std::vector<CBillboardLeaf*>& leaves)
{
    SGenerationStatics& statics = CBranchGenerator::Statics();
    if (!statics.leafSet || !statics.leafOwner)
        return false;
    const CLeafSet& set = *statics.leafSet;
    // 1.
    if (set.textures.empty())
        return false;
    // 2. The ancestor's position also sets the brightness (4).
    const float ancestor = AncestorPosition(set, stemHandle, relative);
    const bool tipList = TipListFor(set, ancestor);
    const std::vector<int>& list = tipList ? statics.tipList : statics.otherList;
    if (list.empty())
        return false;
    // A single-variant list takes its entry without drawing, so the placement source is drawn only
    // when there is a choice. Example: four entries and a draw of 123457 pick list[1].
    int variant = list[0];
    if (list.size() > 1) {
        const double top = tipList ? 100000.0 : 1000000.0;
        const int draw = QorTruncToInt(QorDrawBetween(Random(), 0.0, top));
        variant = list[size_t(draw % int(list.size()))];
    }
    const SLeafTexture& texture = set.textures[size_t(variant / 2)];
    // 3.
    if (set.spacingMode == 1 && !HasRoom(tip, texture, true))
        return false;
    // Mode 1 tests the branch grid, mode 2 the tree grid, and other modes place without a spacing
    // test.
    if (set.spacingMode == 2 && !HasRoom(tip, texture, false))
        return false;
    // 4.
    float g = 1.0f;
    // Dimming lifts dark ancestors partway toward 1: ancestor 0.4 with amount 0.5 gives 0.7, i.e.
    // brightness 178.
    if (set.dimming)
        g = ancestor + (1.0f - set.dimmingAmount) * (1.0f - ancestor);
    // 5.
    const int brightness = std::clamp(QorTruncToInt(double(g * 255.0f)), -32768, 32767);
    // At least one rocking variant, so the modulo below never divides by zero.
    const int rockCount = std::max(1, int(set.rockCount));
    // Made on the first draw of the process, here at the latest.
    CQorRandom& random = Random();
    const int rock = QorTruncToInt(QorDrawBetween(random, 0.0, 10000.0)) % rockCount;
    std::vector<CBillboardLeaf>* pool = statics.leafPool;
    CBillboardLeaf* leaf;
    // The pool is used only while it has spare capacity, so emplace_back does not reallocate and
    // pointers already handed out stay valid.
    if (pool && pool->size() < pool->capacity()) {
        pool->emplace_back(tip, brightness, relative, rock, weight, windIndex);
        leaf = &pool->back();
    } else {
        statics.leafOwner->emplace_back(tip, brightness, relative, rock, weight, windIndex);
        leaf = &statics.leafOwner->back();
    }
    // 6.
    QorNormalize(axis);
    QorNormalize(outward);
    for (int i = 0; i < 3; ++i)
        leaf->m_fNormal[i] = outward[i] + (axis[i] - outward[i]) * texture.normalBend;
    QorNormalize(leaf->m_fNormal);
    // 7.
    leaf->m_nTextureIndex = variant;
    // 8.
    const float jitter =
        float(QorDrawBetween(random, double(-texture.normalBend), double(texture.normalBend))) * 0.25f;
    leaf->SetColor(texture.color.x + jitter, texture.color.y + jitter, texture.color.z + jitter);
    // 9.
    CBillboardLeaf* made = leaf;
    // The leaf is recorded both on its parent branch node, when there is one, and in the caller's
    // list.
    SBranchHandle* parent = stemHandle->stem->parent;
    if (parent && parent->node)
        parent->node->leaves.push_back(made);
    leaves.push_back(made);
    // The grids only answer the spacing tests of their own mode.
    if (set.spacingMode == 2)
        statics.treeGrid.Add(tip);
    if (set.spacingMode == 1) {
        statics.branchLeaves.push_back(made);
        statics.branchGrid.Add(tip);
    }
    return true;
}
