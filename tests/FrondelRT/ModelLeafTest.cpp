// Leaf placement, billboard leaves and their corner records: quad size and
// pivot, mirroring, rocking time, colour packing, stem geometry, spacing,
// dimming and the tip-texture choice.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "BillboardLeaf.h"
#include "LeafSet.h"
#include "LeafSpacingGrid.h"
#include "LeafSpacingLayers.h"
#include "ModelTestTrees.h"
#include "QorRandom.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeMath.h"

namespace {

// Euclidean length between two 3-float points, taken as the root of the squared distance from the
// tree maths.
float Distance(const float* a, const float* b)
{
    return std::sqrt(QorSquaredDistance(a, b));
}

// One leaf set with one texture: pivot stored (0.25, 0.5), 4 wide, 2 high.
class CornerFixture : public ::testing::Test {
protected:
    // Reset first so the shared runtime tables are fresh for every corner test.
    void SetUp() override
    {
        QorResetTreeRuntime();
        SLeafTexture texture;
        texture.pivot = CVec3(0.25f, 0.5f, 0.0f);
        texture.scaledSize = CVec3(4.0f, 2.0f, 0.0f);
        m_Set.textures = {texture};
        // Tables are allocated for a single texture here, which the overrun test later relies on.
        m_Set.Allocate(1, false);
        m_Set.textureCount = 1;
    }

    // Each row has its own buffer of 20-float records, one per rock step and variant, with the
    // mirrored variant after all plain ones. A record holds 4 corners of 5 floats (s, t, x, y, z),
    // so corner positions start at offsets 2, 7, 12 and 17.
    const float* Record(int row, int variant, int rock) const
    {
        return &m_Set.cornerBuffers[row][size_t(rock + variant * m_Set.rockCount) * 20];
    }

    CLeafSet m_Set;
    SWindParams m_Wind;
    SGeneralParams m_General;
};

// Each row scales the quad by 1 + 0.5 × row. Row 2, for example, expects edges of 4 × 2 = 8 across
// and 2 × 2 = 4 up.
TEST_F(CornerFixture, QuadSizeGrowsWithTheRowAndTurnsAboutThePivot)
{
    struct SCase {
        int row;
        float scale;
    };
    for (const SCase& c : {SCase{0, 1.0f}, SCase{1, 1.5f}, SCase{2, 2.0f}, SCase{3, 2.5f}}) {
        // The camera angles passed here are arbitrary; the sizes and the pivot must hold for any
        // facing.
        m_Set.BuildCorners(c.row, m_Wind, m_General, 30.0f, 10.0f);
        for (int variant = 0; variant < 2; ++variant)
            for (int rock = 0; rock < m_Set.rockCount; ++rock) {
                SCOPED_TRACE(testing::Message() << "row " << c.row << " variant " << variant
                                                << " rock " << rock);
                const float* r = Record(c.row, variant, rock);
                const float* p0 = r + 2;
                const float* p1 = r + 7;
                const float* p2 = r + 12;
                const float* p3 = r + 17;
                // The two across-edges (p0 to p1 and p3 to p2) are checked separately, so a
                // sheared quad would fail even if one edge were right.
                EXPECT_NEAR(Distance(p0, p1), 4.0f * c.scale, 1e-4f);
                EXPECT_NEAR(Distance(p3, p2), 4.0f * c.scale, 1e-4f);
                EXPECT_NEAR(Distance(p1, p2), 2.0f * c.scale, 1e-4f);
                // The leaf position is the pivot: across fraction l from the
                // left edge, up fraction 0.5; the mirror flips l.
                const float l = variant == 0 ? 0.75f : 0.25f;
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(p2[k] + l * (p3[k] - p2[k]) + 0.5f * (p1[k] - p2[k]), 0.0f, 1e-4f);
            }
    }
}

TEST_F(CornerFixture, QuadFacesAlongTheCameraAzimuth)
{
    for (float azimuth : {0.0f, 90.0f, -135.0f}) {
        m_Set.BuildCorners(0, m_Wind, m_General, azimuth, 0.0f);
        const float* r = Record(0, 0, 1);
        // across runs p1 to p0 and up runs p2 to p1; their cross product is the quad's normal.
        const float across[3] = {r[2] - r[7], r[3] - r[8], r[4] - r[9]};
        const float up[3] = {r[7] - r[12], r[8] - r[13], r[9] - r[14]};
        float normal[3] = {across[1] * up[2] - across[2] * up[1], across[2] * up[0] - across[0] * up[2],
                           across[0] * up[1] - across[1] * up[0]};
        QorNormalize(normal);
        // Degrees to radians, so the camera direction in the ground plane is (cos a, sin a).
        const float a = azimuth * 0.017453292f;
        // The absolute value accepts either face of the quad; only the alignment with the azimuth
        // matters.
        const float facing = std::fabs(normal[0] * std::cos(a) + normal[1] * std::sin(a));
        // The fixed per-variant offsets turn a quad by at most 9 degrees per axis.
        EXPECT_GT(facing, std::cos(15.0f * 0.017453292f)) << azimuth;
    }
}

TEST_F(CornerFixture, TextureCoordinatesOfThePlainAndMirroredVariant)
{
    const float coords[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // Eight values give s, t for each of the four corners in corner order.
    m_Set.SetTexCoords(0, coords);
    m_Set.BuildCorners(0, m_Wind, m_General, 0.0f, 0.0f);
    const float plain[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // The mirrored variant swaps s between corners 0 and 1 and between corners 2 and 3, while t
    // stays the same.
    const float mirror[8] = {0.3f, 0.2f, 0.1f, 0.4f, 0.7f, 0.6f, 0.5f, 0.8f};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(Record(0, 0, 0)[5 * corner], plain[2 * corner]);
        EXPECT_FLOAT_EQ(Record(0, 0, 0)[5 * corner + 1], plain[2 * corner + 1]);
        // Rock step 2 of variant 1 is checked, showing that texture coordinates do not change with
        // the rock step.
        EXPECT_FLOAT_EQ(Record(0, 1, 2)[5 * corner], mirror[2 * corner]);
        EXPECT_FLOAT_EQ(Record(0, 1, 2)[5 * corner + 1], mirror[2 * corner + 1]);
    }
}

// Time is scaled by previousRate / rate: 10 × 2 / 4 = 5. The pending rate is then cleared, so the
// next build does not rescale again.
TEST_F(CornerFixture, RockingTimeIsRescaledOnceAfterARateChange)
{
    struct SCase {
        float previousRate, rate, time, expectedTime;
    };
    const SCase cases[] = {
        {2.0f, 4.0f, 10.0f, 5.0f},                            // rate doubled: time halved
        {SWindParams::kNoPreviousRockRate, 4.0f, 10.0f, 10.0f}, // no change pending
        {2.0f, 0.0f, 10.0f, 10.0f},                           // a zero rate cannot rescale
    };
    for (const SCase& c : cases) {
        m_Wind.windEnabled = true;
        // Only the third term, the rate, varies between cases; the two angles stay fixed.
        m_Wind.rockTerms = CVec3(-45.0f, 45.0f, c.rate);
        m_Wind.previousRockRate = c.previousRate;
        m_General.time = c.time;
        m_Set.BuildCorners(0, m_Wind, m_General, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(m_General.time, c.expectedTime);
        EXPECT_EQ(m_Wind.previousRockRate, SWindParams::kNoPreviousRockRate);
        // A zero rate must leave no infinity or NaN in the corner buffer either.
        for (float value : m_Set.cornerBuffers[0])
            ASSERT_TRUE(std::isfinite(value));
    }
}

TEST_F(CornerFixture, TablesSizedForFewerTexturesAreNotOverrun)
{
    m_Set.textures.push_back(m_Set.textures[0]);
    m_Set.textureCount = 2; // the texture list grew after the tables were made
    // The expected size equals that of a single-texture table (2 variants × 1 × rockCount records
    // of 20 floats), so the build must keep to what Allocate(1) made and not follow textureCount.
    m_Set.BuildCorners(0, m_Wind, m_General, 0.0f, 0.0f);
    EXPECT_EQ(m_Set.cornerBuffers[0].size(), size_t(2 * 1 * m_Set.rockCount * 20));
}

// Each channel is value × brightness / 255, clamped to [0, 1] and truncated to a byte. Red sits in
// the low byte, and the top byte is always 0xFF.
TEST(BillboardLeaf, ColourPackingScalesByBrightnessAndClamps)
{
    struct SCase {
        int brightness;
        float r, g, b;
        uint32_t packed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked cases: 1.2 × 255 clamps to 0xFF; 0.5 becomes 127 (0x7F); −0.1 becomes 0; NaN gives 0.
    // With brightness 51, red 1.0 gives 0x33 while green 5.0 gives 255, so the scaling happens
    // before the clamp.
    const SCase cases[] = {
        {255, 1.2f, 0.5f, -0.1f, 0xFF007FFFu},
        {0, 1.0f, 1.0f, 1.0f, 0xFF000000u},
        {255, nan, 1.0f, 0.0f, 0xFF00FF00u},
        {51, 1.0f, 5.0f, 0.0f, 0xFF00FF33u},
    };
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    for (const SCase& c : cases) {
        CBillboardLeaf leaf(origin, c.brightness, 0.0f, 0, 1.0f, 0);
        leaf.SetColor(c.r, c.g, c.b);
        EXPECT_EQ(leaf.m_nColor, c.packed) << c.brightness;
    }
    CBillboardLeaf leaf(origin, 255, 0.0f, 0, 1.0f, 0);
    leaf.SetColor(1.0f, 0.5f, 0.0f);
    float rgb[3];
    leaf.GetColor(rgb);
    // 0.5 truncates to byte 127 and GetColor divides by 255, so the read-back is 127/255, not 0.5.
    EXPECT_FLOAT_EQ(rgb[1], 127.0f / 255.0f);
}

TEST(BillboardLeaf, CloneAndAssignmentCopyEveryField)
{
    const float source[3] = {1.0f, 2.0f, 3.0f};
    // The arguments are position, brightness 200, position on parent 0.4, rock index 2, wind
    // weight 0.7 and wind index 3, matching the checks below.
    CBillboardLeaf leaf(source, 200, 0.4f, 2, 0.7f, 3);
    leaf.SetColor(0.5f, 0.25f, 1.0f);
    leaf.m_nTextureIndex = 5;
    leaf.m_fNormal[2] = 1.0f;
    const float camera[3] = {1.0f, 2.0f, 5.0f};
    // The camera is shared state; the leaf at z = 3 and the camera at z = 5 give a distance of 2.
    CQorTransparent::SetCamera(camera, camera);
    leaf.UpdateDistance();
    std::unique_ptr<CBillboardLeaf> copy(leaf.Clone());
    CBillboardLeaf assigned;
    assigned = leaf;
    for (const CBillboardLeaf* other : {copy.get(), &assigned}) {
        EXPECT_EQ(other->m_nColor, leaf.m_nColor);
        EXPECT_EQ(other->m_nBrightness, 200);
        EXPECT_EQ(other->m_nRockIndex, 2);
        EXPECT_EQ(other->m_nTextureIndex, 5);
        EXPECT_EQ(other->m_nWindIndex, 3);
        EXPECT_FLOAT_EQ(other->m_fWindWeight, 0.7f);
        EXPECT_FLOAT_EQ(other->m_fPositionOnParent, 0.4f);
        // GetDistance reports the squared distance: 2 × 2 = 4.
        EXPECT_FLOAT_EQ(other->GetDistance(), 4.0f);
        EXPECT_FLOAT_EQ(other->Position()[2], 3.0f);
        EXPECT_FLOAT_EQ(other->m_fNormal[2], 1.0f);
    }
    // The shared camera is restored so later tests do not see this one.
    CQorTransparent::ResetCamera();
}

TEST(LeafSpacingGrid, StrictBoxTestMatchesTheScan)
{
    CLeafSpacingGrid grid;
    // Points are bucketed by this cell size; queries with reach up to it can use the cells.
    grid.Reset(1.0f);
    const float q[3] = {0.0f, 0.0f, 0.0f};
    grid.Add(q);
    struct SCase {
        float p[3];
        float reach;
        bool blocked;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The test is per-axis and strict. (0.999, 0.2, −0.3) lies about 1.06 from the point, yet it
    // is blocked at reach 1 because each axis is under 1. Exactly 1 on one axis is not blocked. A
    // zero reach or a NaN coordinate never blocks.
    const SCase cases[] = {
        {{0.5f, 0.5f, 0.5f}, 1.0f, true},
        {{1.0f, 0.0f, 0.0f}, 1.0f, false}, // exactly reach away on one axis
        {{0.0f, -1.0f, 0.0f}, 1.0f, false},
        {{0.999f, 0.2f, -0.3f}, 1.0f, true},
        {{0.2f, 0.2f, 0.2f}, 0.0f, false},
        {{nan, 0.0f, 0.0f}, 1.0f, false},
        {{0.5f, 0.0f, 0.0f}, 3.0f, true}, // reach beyond the cell: scanned
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(grid.AnyWithin(c.p, c.reach), c.blocked) << c.p[0] << " " << c.reach;
        EXPECT_EQ(grid.AnyWithinByScan(c.p, c.reach), c.blocked);
    }

    // A fixed seed makes the random comparison repeatable.
    CQorRandom random(false);
    random.Reseed(7);
    // The spreads run from crowded cells (±3) to nearly empty ones (±4000) with the same 600
    // points, so both dense and sparse lookups are compared with the scan.
    for (float spread : {3.0f, 50.0f, 4000.0f}) {
        grid.Reset(0.8f);
        for (int i = 0; i < 600; ++i) {
            const float p[3] = {float(random.GetUniform(-spread, spread)),
                                float(random.GetUniform(-spread, spread)),
                                float(random.GetUniform(-spread, spread))};
            grid.Add(p);
        }
        for (int i = 0; i < 3000; ++i) {
            const float p[3] = {float(random.GetUniform(-spread, spread)),
                                float(random.GetUniform(-spread, spread)),
                                float(random.GetUniform(-spread, spread))};
            // Reaches go up to the cell size of 0.8, the range the cells are meant to cover.
            const float reach = float(random.GetUniform(0.0, 0.8));
            ASSERT_EQ(grid.AnyWithin(p, reach), grid.AnyWithinByScan(p, reach));
        }
    }

    // Leaves strung out millions of cells from the origin widen the cells as
    // they come; queries next to them, and far beyond all of them, still get
    // the scan's answer.
    grid.Reset(0.01f);
    std::vector<std::array<float, 3>> placed;
    for (int i = 0; i < 400; ++i) {
        // Distance grows as i² × 100, so the last point lies near 1.6e7 along x, far more cells
        // out than the first.
        const float along = float(i) * float(i) * 100.0f;
        placed.push_back({along, float(random.GetUniform(-1.0, 1.0)), -along * 0.5f});
        grid.Add(placed.back().data());
    }
    int blocked = 0;
    for (const std::array<float, 3>& q : placed)
        for (int k = 0; k < 4; ++k) {
            const float reach = float(random.GetUniform(0.0, 0.01));
            // Offsets up to 0.012 with reaches up to 0.01 put some queries inside the reach and
            // some outside.
            const float p[3] = {q[0] + float(random.GetUniform(-0.012, 0.012)),
                                q[1] + float(random.GetUniform(-0.012, 0.012)), q[2]};
            const bool scan = grid.AnyWithinByScan(p, reach);
            ASSERT_EQ(grid.AnyWithin(p, reach), scan) << q[0] << " " << reach;
            blocked += scan;
        }
    // At least one blocked query shows the comparison did not pass only because every answer was
    // false.
    EXPECT_GT(blocked, 0);
    // A query near the largest float, with no leaf anywhere near, must still report nothing.
    const float beyond[3] = {3.0e38f, 0.0f, 0.0f};
    EXPECT_FALSE(grid.AnyWithin(beyond, 0.01f));
}

TEST(LeafSpacingLayers, EveryReachGetsTheScansAnswer)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CLeafSpacingLayers layers;
    // Classes for three very different reaches; the others need none.
    layers.Reset({0.001f, 0.5f, 1000.0f, inf, nan, 0.0f, -1.0f});
    // A zero cell size is used here only for its scan, the reference answer for every query.
    CLeafSpacingGrid all;
    all.Reset(0.0f);
    CQorRandom random(false);
    random.Reseed(5);
    std::vector<std::array<float, 3>> placed;
    for (int i = 0; i < 2000; ++i) {
        placed.push_back({float(random.GetUniform(-1.0, 1.0)), float(random.GetUniform(-1.0, 1.0)),
                          float(random.GetUniform(-1.0, 1.0))});
        layers.Add(placed.back().data());
        all.Add(placed.back().data());
    }
    ASSERT_EQ(layers.Count(), 2000u);
    // Registered reaches, reaches between and beyond the classes, and none.
    const float reaches[] = {0.001f, 0.0007f, 0.01f, 0.5f, 0.3f, 1000.0f, 2000.0f, inf, 0.0f, nan};
    int blocked = 0;
    for (int i = 0; i < 4000; ++i) {
        const float reach = reaches[size_t(i) % (sizeof reaches / sizeof reaches[0])];
        // Every other query sits next to a placed leaf, about one reach away.
        const std::array<float, 3>& q = placed[size_t(i) % placed.size()];
        // Neighbours are spread over 1.5 × reach, so they fall both inside and outside it.
        // Infinite, NaN or zero reaches use a fixed 0.01 instead.
        const float spread = std::isfinite(reach) && reach > 0.0f ? 1.5f * reach : 0.01f;
        float p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = i % 2 ? q[size_t(k)] + float(random.GetUniform(-spread, spread))
                         : float(random.GetUniform(-1.5, 1.5));
        const bool scan = all.AnyWithinByScan(p, reach);
        ASSERT_EQ(layers.AnyWithin(p, reach), scan) << reach << " query " << i;
        blocked += scan;
    }
    // More than 400 blocked answers ensure the blocked path is well exercised, not just the empty
    // one.
    EXPECT_GT(blocked, 400);

    // A file may list textures of every size: the classes are thinned, and
    // every reach keeps the scan's answer.
    std::vector<float> many;
    // Exponents −40, −37, …, 38 give 27 reaches, from about 1.4e-12 up to about 4e11.
    for (int e = -40; e <= 40; e += 3)
        many.push_back(std::ldexp(1.5f, e));
    layers.Reset(many);
    for (const std::array<float, 3>& q : placed)
        layers.Add(q.data());
    for (size_t i = 0; i < 2000; ++i) {
        const float reach = many[i % many.size()];
        const std::array<float, 3>& q = placed[i];
        // Only x is nudged, by at most 0.01, so tiny reaches miss and large ones hit.
        const float p[3] = {q[0] + float(random.GetUniform(-0.01, 0.01)), q[1], q[2]};
        ASSERT_EQ(layers.AnyWithin(p, reach), all.AnyWithinByScan(p, reach)) << reach;
    }

    // Clear forgets the points and keeps the classes; without classes every
    // query is a scan, still with the same answer.
    layers.Clear();
    EXPECT_EQ(layers.Count(), 0u);
    // After Clear, even reach 1000 finds nothing, since no points remain.
    EXPECT_FALSE(layers.AnyWithin(placed[0].data(), 1000.0f));
    layers.Reset({});
    layers.Add(placed[0].data());
    // Placed 0.2 from the point along x: blocked at reach 0.5 but not at 0.1.
    const float near[3] = {placed[0][0] + 0.2f, placed[0][1], placed[0][2]};
    EXPECT_TRUE(layers.AnyWithin(near, 0.5f));
    EXPECT_FALSE(layers.AnyWithin(near, 0.1f));
}

// An upright trunk carrying leaf stems directly.
class LeafTree : public ::testing::Test {
protected:
    void SetUp() override { QorResetTreeRuntime(); }

    // Stems start at the trunk base (childStart 0) and have two segments of leaf length 0.04.
    void Build(float leafCount, const std::vector<SLeafTexture>& textures)
    {
        SLevelShape trunk = TrunkShape(leafCount);
        trunk.childStart = 0.0f;
        SLevelShape leaf;
        leaf.length = 0.04f;
        leaf.segments = 2;
        SetupTree(m_Tree, {trunk, leaf}, textures);
        Configure(m_Tree.LeafSet());
        ComputeTree(m_Tree);
    }

    // The hook runs before ComputeTree; the default turns spacing off so every stem keeps its
    // leaf.
    virtual void Configure(CLeafSet& set) { set.spacingMode = 0; }

    const SQorTreeData& D() const { return m_Tree.Data(); }
    CQorTree m_Tree;
};

TEST_F(LeafTree, LeavesHangAtStemTipsTiltedFromTheTrunk)
{
    std::vector<SLeafTexture> textures = {MakeLeafTexture(0.02f, 0.02f), MakeLeafTexture(0.03f, 0.01f)};
    textures[0].normalBend = 1.0f;
    textures[1].normalBend = 1.0f;
    // Spacing is off, so each of the 60 stems keeps one leaf.
    Build(60.0f, textures);
    ASSERT_EQ(D().leaves.size(), 60u);
    // Stem length = leaf length x size / segments; tilted 60 degrees off the trunk.
    const float stem = 0.04f * 50.0f / 2.0f;
    // sin 60° comes from the same table the tree uses, so the expected values match its rounding.
    const float sin60 = FastSin(60.0f, QorTableStepsPerDegree);
    for (const CBillboardLeaf* leaf : D().leaves) {
        const float* p = leaf->Position();
        // The tip lies stem × sin 60° = 1.0 × 0.866 from the trunk axis in the ground plane.
        EXPECT_NEAR(std::hypot(p[0], p[1]), stem * sin60, 1e-3f);
        // Zero tolerance: the leaf's position is exactly its source point.
        EXPECT_NEAR(Distance(p, leaf->m_fSource), 0.0f, 0.0f);
        // With normalBend 1 the normal is the stem axis.
        EXPECT_NEAR(std::sqrt(leaf->m_fNormal[0] * leaf->m_fNormal[0] + leaf->m_fNormal[1] * leaf->m_fNormal[1] +
                              leaf->m_fNormal[2] * leaf->m_fNormal[2]),
                    1.0f, 1e-5f);
        // A stem tilted 60° from the upright trunk has a z component of cos 60° = 0.5.
        EXPECT_NEAR(leaf->m_fNormal[2], FastCos(60.0f, QorTableStepsPerDegree), 1e-4f);
        EXPECT_GE(leaf->m_nTextureIndex, 0);
        // The texture index is texture × 2 + variant, so two textures give 0 to 3.
        EXPECT_LT(leaf->m_nTextureIndex, 4);
        EXPECT_GE(leaf->m_nRockIndex, 0);
        EXPECT_LT(leaf->m_nRockIndex, 3);
        EXPECT_GE(leaf->m_fPositionOnParent, 0.0f);
        EXPECT_LE(leaf->m_fPositionOnParent, 1.0f);
    }
    // The size computation sets the world sizes from the tree size.
    EXPECT_FLOAT_EQ(D().leafSet.textures[1].scaledSize.x, 0.03f * 50.0f);
    EXPECT_FLOAT_EQ(D().leafSet.textures[1].scaledSize.y, 0.01f * 50.0f);
}

TEST_F(LeafTree, DimmingFollowsThePositionOnTheChosenAncestor)
{
    struct SCase {
        int ancestorLevels;
        float amount;
    };
    // amount 1 gives g = u; amount 0.5 with u = 0.2 gives 0.2 + 0.5 × 0.8 = 0.6, which is
    // brightness 153.
    for (const SCase& c : {SCase{0, 1.0f}, SCase{1, 1.0f}, SCase{0, 0.5f}}) {
        SCOPED_TRACE(c.ancestorLevels);
        // The runtime is reset for each case so all three grow the same stems.
        QorResetTreeRuntime();
        SLevelShape trunk = TrunkShape(40.0f);
        trunk.childStart = 0.0f;
        SLevelShape leaf;
        leaf.length = 0.04f;
        SetupTree(m_Tree, {trunk, leaf}, {MakeLeafTexture(0.02f, 0.02f)});
        m_Tree.LeafSet().spacingMode = 0;
        m_Tree.LeafSet().tipAncestorLevels = c.ancestorLevels;
        m_Tree.LeafSet().tipThreshold = 2.0f;
        m_Tree.LeafSet().dimmingAmount = c.amount;
        ComputeTree(m_Tree);
        // Spacing is off, so all 40 stems keep a leaf.
        ASSERT_EQ(D().leaves.size(), 40u);
        for (const CBillboardLeaf* leafObject : D().leaves) {
            // Level 0: the stem's own position; level 1: the trunk, at 0.
            const float u = c.ancestorLevels == 0 ? leafObject->m_fPositionOnParent : 0.0f;
            const float g = u + (1.0f - c.amount) * (1.0f - u);
            EXPECT_EQ(leafObject->m_nBrightness, int(g * 255.0f));
            // Brightness 0 happens at amount 1 with the trunk as ancestor. Every channel then
            // scales to 0, leaving only the 0xFF top byte.
            if (leafObject->m_nBrightness == 0) {
                EXPECT_EQ(leafObject->m_nColor, 0xFF000000u);
            }
        }
    }
}

TEST_F(LeafTree, TipTexturesNeedTheTipTestToPass)
{
    // Only tip textures and a threshold no position exceeds: no leaf at all.
    std::vector<SLeafTexture> textures = {MakeLeafTexture(0.02f, 0.02f, true)};
    SLevelShape trunk = TrunkShape(30.0f);
    SLevelShape leaf;
    // Tip threshold 2 lies above any position in [0, 1], so no stem passes the tip test.
    SetupTree(m_Tree, {trunk, leaf}, textures);
    m_Tree.LeafSet().tipAncestorLevels = 0;
    m_Tree.LeafSet().tipThreshold = 2.0f;
    ComputeTree(m_Tree);
    EXPECT_TRUE(D().leaves.empty());
    EXPECT_TRUE(D().trunk->node->children.empty()) << "stems without a leaf are dropped";

    // Every position passes and the probability is 1: only the tip texture (index 1).
    textures = {MakeLeafTexture(0.02f, 0.02f), MakeLeafTexture(0.02f, 0.02f, true)};
    SetupTree(m_Tree, {trunk, leaf}, textures);
    m_Tree.LeafSet().spacingMode = 0;
    m_Tree.LeafSet().tipAncestorLevels = 0;
    // Threshold −1 lets every position pass, and probability 1 makes each leaf take the tip
    // texture.
    m_Tree.LeafSet().tipThreshold = -1.0f;
    m_Tree.LeafSet().tipProbability = 1.0f;
    ComputeTree(m_Tree);
    ASSERT_FALSE(D().leaves.empty());
    for (const CBillboardLeaf* l : D().leaves)
        EXPECT_EQ(l->m_nTextureIndex / 2, 1);
}

TEST_F(LeafTree, TreeSpacingKeepsLeavesOutOfEachOthersReach)
{
    struct SCase {
        int mode;
        bool spaced;
    };
    // Mode 2 must leave no crowded pair. Modes 1 and 2 must drop some of the 720 stems. Mode 0
    // must show crowding.
    for (const SCase& c : {SCase{2, true}, SCase{1, true}, SCase{0, false}}) {
        SCOPED_TRACE(c.mode);
        QorResetTreeRuntime();
        SLevelShape trunk = TrunkShape(6.0f);
        SLevelShape branch;
        branch.length = 0.3f;
        branch.childCount = 120.0f;
        SLevelShape leaf;
        leaf.length = 0.02f;
        SetupTree(m_Tree, {trunk, branch, leaf}, {MakeLeafTexture(0.04f, 0.02f)});
        m_Tree.LeafSet().spacingMode = c.mode;
        m_Tree.LeafSet().spacingFactor = 0.5f;
        ComputeTree(m_Tree);
        // reach = texture width 0.04 × size 50 × factor 0.5 = 1.0.
        const float reach = 0.04f * 50.0f * 0.5f;
        int crowded = 0, crowdedSameBranch = 0;
        for (size_t i = 0; i < D().leaves.size(); ++i)
            for (size_t j = i + 1; j < D().leaves.size(); ++j) {
                const float* a = D().leaves[i]->Position();
                const float* b = D().leaves[j]->Position();
                // Pairs count as crowded when every axis is closer than reach, the same strict box
                // test the spacing grid uses.
                if (std::fabs(a[0] - b[0]) < reach && std::fabs(a[1] - b[1]) < reach &&
                    std::fabs(a[2] - b[2]) < reach) {
                    ++crowded;
                    if (D().leaves[i]->m_nWindIndex == D().leaves[j]->m_nWindIndex &&
                        std::fabs(a[2] - b[2]) < reach)
                        ++crowdedSameBranch;
                }
            }
        if (c.mode == 2) {
            EXPECT_EQ(crowded, 0);
        } else if (c.mode == 0) {
            EXPECT_GT(crowded, 0) << "without spacing 720 stems on 6 branches crowd";
        }
        // The bound of 721 for mode 0 allows at most one leaf per stem, 6 branches × 120 = 720.
        // Spaced modes must keep fewer than that.
        EXPECT_LT(D().leaves.size(), c.spaced ? 720u : 721u);
    }
}

} // namespace
