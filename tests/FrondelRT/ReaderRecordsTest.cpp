// Parameter records: defaults, deep copies of branch levels with their
// curves, the wind step, and the leaf set's tables.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "LeafSet.h"
#include "SplineEval.h"
#include "TreeParams.h"

namespace {

// Float fields are compared exactly where the record copies a literal; the
// curve readings go through the curve library's sampling, hence a tolerance.
const float kCurveTolerance = 1e-5f;

TEST(ReaderRecords, GeneralDefaults)
{
    // Exact float equality is used because the record copies these literals, so any change to a
    // default has to be matched here.
    const SGeneralParams g;
    EXPECT_EQ(g.branchTextureName, "");
    EXPECT_EQ(g.lodFarDistance, 1100.0f);
    EXPECT_FALSE(g.lodEnabled);
    EXPECT_EQ(g.lodNearDistance, 100.0f);
    EXPECT_EQ(g.seed, 1200);
    EXPECT_EQ(g.size, 50.0f);
    EXPECT_EQ(g.sizeVariance, 0.0f);
    EXPECT_EQ(g.time, 0.0f);
    EXPECT_EQ(g.center.x, 0.0f);
    EXPECT_EQ(g.center.y, 0.0f);
    EXPECT_EQ(g.center.z, 0.0f);
}

TEST(ReaderRecords, BranchLevelDefaultsAndPresetCurves)
{
    const SBranchLevel level;
    EXPECT_EQ(level.sides, 6);
    EXPECT_EQ(level.segments, 3);
    EXPECT_EQ(level.childStart, 0.3f);
    EXPECT_EQ(level.childEnd, 1.0f);
    EXPECT_EQ(level.childDensity, 0.3f);
    EXPECT_EQ(level.uTexScale, 1.0f);
    EXPECT_EQ(level.vTexScale, 1.0f);
    EXPECT_TRUE(level.uTexAbsolute);
    EXPECT_FALSE(level.vTexAbsolute);

    // Every slot holds its own curve over [0, 1] without variance.
    std::vector<const CSplineEval*> seen;
    // Each id must give a non-null curve over [0, 1] with zero variance. The pointer check against
    // every earlier slot shows that no two slots share one object, so replacing or freeing one
    // slot cannot touch another.
    for (int32_t id : SBranchLevel::kCurveFieldIds) {
        const CSplineEval* curve = level.GetCurve(id);
        ASSERT_NE(curve, nullptr) << id;
        EXPECT_EQ(curve->GetMin(), 0.0f) << id;
        EXPECT_EQ(curve->GetMax(), 1.0f) << id;
        EXPECT_EQ(curve->GetVar(), 0.0f) << id;
        for (const CSplineEval* other : seen)
            EXPECT_NE(curve, other) << id;
        seen.push_back(curve);
    }

    // Droop falls from 0.5 to 0; Linear Decay (also the default curve) from 1.
    struct SCase { int32_t id; float atZero; float atOne; };
    // The value at 1 for the decaying curves is the sampled reading, 0.000782381, not an exact 0.
    // It is pinned only to kCurveTolerance.
    const SCase cases[] = {
        {6000, 1.0f, 0.000782381f}, {6003, 0.5f, 0.0f}, {6017, 0.5f, 0.0f},
        {6001, 1.0f, 0.000782381f}, {6004, 1.0f, 0.000782381f},
    };
    for (const SCase& c : cases) {
        EXPECT_NEAR(level.GetCurve(c.id)->GetPoint(0.0f), c.atZero, kCurveTolerance) << c.id;
        EXPECT_NEAR(level.GetCurve(c.id)->GetPoint(1.0f), c.atOne, kCurveTolerance) << c.id;
    }
}

TEST(ReaderRecords, LeafAndWindDefaults)
{
    const CLeafSet leaf;
    EXPECT_EQ(leaf.tipThreshold, 0.75f);
    EXPECT_EQ(leaf.tipAncestorLevels, 1);
    EXPECT_EQ(leaf.tipProbability, 0.8f);
    EXPECT_EQ(leaf.spacingFactor, 0.5f);
    EXPECT_EQ(leaf.spacingMode, 2);
    EXPECT_TRUE(leaf.dimming);
    EXPECT_EQ(leaf.dimmingAmount, 1.0f);
    EXPECT_EQ(leaf.rockCount, 3);
    EXPECT_TRUE(leaf.textures.empty());
    // HasTables stays false until Allocate builds the tables, as LeafSetTables shows.
    EXPECT_FALSE(leaf.HasTables());

    const SLeafTexture t;
    EXPECT_FALSE(t.isTipTexture);
    EXPECT_EQ(t.color.x, 0.8f);
    EXPECT_EQ(t.color.y, 0.8f);
    EXPECT_EQ(t.color.z, 0.8f);
    EXPECT_EQ(t.normalBend, 0.2f);
    EXPECT_EQ(t.fileName, "");
    EXPECT_EQ(t.pivot.x, 0.5f);
    EXPECT_EQ(t.pivot.y, 1.0f);
    EXPECT_EQ(t.size.x, 0.12f);
    EXPECT_EQ(t.size.y, 0.12f);
    EXPECT_EQ(t.scaledSize.x, 10.0f);
    EXPECT_EQ(t.scaledSize.y, 10.0f);

    const SWindParams w;
    EXPECT_EQ(w.direction.x, 1.0f);
    EXPECT_EQ(w.direction.y, 0.0f);
    EXPECT_EQ(w.swayResponse.x, 0.5f);
    EXPECT_EQ(w.swayResponse.y, 0.5f);
    EXPECT_EQ(w.rockResponse.x, 0.5f);
    EXPECT_EQ(w.rockResponse.y, 0.5f);
    // The value -999 holds until Step first runs. The first Step replaces it with the earlier rock
    // rate, 0.
    EXPECT_EQ(w.previousRockRate, -999.0f);
    EXPECT_EQ(w.strength, 0.0f);
    EXPECT_FALSE(w.windEnabled);
}

TEST(ReaderRecords, LevelCopyIsDeepAndOutlivesTheSource)
{
    std::vector<SBranchLevel> levels;
    {
        SBranchLevel source;
        source.sides = 9;
        // Id 6004 is the length slot, as the lengthCurve check below shows. The curve spans min 2
        // to max 4 with both end points at 0.5, so Evaluate(0.5) later gives 2 + 0.5 × (4 − 2) =
        // 3.
        source.SetCurve(6004, new CSplineEval("BezierSpline 2 4 0 { 2 0 0.5 1 0 0.1 1 0.5 1 0 0.1 }"));
        SBranchLevel copy(source);
        EXPECT_NE(copy.lengthCurve, source.lengthCurve);
        // Changing the copy's curve leaves the source's alone.
        copy.lengthCurve->SetPreset(CSplineEval::Constant, 7.0f, 9.0f, 0.0f, 1);
        EXPECT_EQ(source.lengthCurve->GetMin(), 2.0f);
        // The pushed element is a copy of source. Twenty more pushes make the vector reallocate,
        // and leaving the block destroys source and copy, so the checks after the block pass only
        // if levels[0] owns a curve of its own.
        levels.push_back(source);
        // Growing the list moves or copies the records it holds.
        for (int i = 0; i < 20; ++i)
            levels.push_back(SBranchLevel());
    }
    EXPECT_EQ(levels[0].sides, 9);
    EXPECT_EQ(levels[0].lengthCurve->GetMin(), 2.0f);
    EXPECT_NEAR(levels[0].lengthCurve->Evaluate(0.5f), 3.0f, kCurveTolerance);

    SBranchLevel assigned;
    assigned = levels[0];
    // An assignment that released its curves before copying would lose them here. The GetMin read
    // below shows they survive.
    assigned = assigned; // self-assignment keeps the curves
    EXPECT_EQ(assigned.lengthCurve->GetMin(), 2.0f);
    // After assignment the curves match in value but are separate objects.
    EXPECT_NE(assigned.lengthCurve, levels[0].lengthCurve);
}

TEST(ReaderRecords, SetCurveReplacesAndKeepsTheSameObject)
{
    SBranchLevel level;
    CSplineEval* curve = new CSplineEval();
    // For a curve field SetCurve returns true and stores the given pointer itself, not a copy.
    EXPECT_TRUE(level.SetCurve(6007, curve));
    EXPECT_EQ(level.angleCurve, curve);
    EXPECT_TRUE(level.SetCurve(6007, curve)); // same object: nothing freed
    // Reading GetMax after setting the same pointer again shows that the object is still alive and
    // is still the default [0, 1] curve.
    EXPECT_EQ(level.angleCurve->GetMax(), 1.0f);
    EXPECT_FALSE(level.SetCurve(6008, new CSplineEval())); // not a curve field
    // CurveSlot gives null for an id that is not a curve field, such as 6012.
    EXPECT_EQ(level.CurveSlot(6012), nullptr);
}

TEST(ReaderRecords, WindStep)
{
    struct SCase {
        float direction[3];
        float strength;
        float sway[3];
        float rock[3];
        float unit[3];
    };
    // The expectations fit sway = (1 − s/2, 1 + s/2, 4s) and rock = (−90s, 90s, 4s) for strength
    // s, so s = 0.5 gives (0.75, 1.25, 2) and (−45, 45, 2). The direction is scaled to unit
    // length: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    const SCase cases[] = {
        {{2.0f, 0.0f, 0.0f}, 0.5f, {0.75f, 1.25f, 2.0f}, {-45.0f, 45.0f, 2.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, 4.0f}, 0.25f, {0.875f, 1.125f, 1.0f}, {-22.5f, 22.5f, 1.0f}, {0.0f, 0.6f, 0.8f}},
        {{0.0f, 0.0f, -1.0f}, 0.0f, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const SCase& c : cases) {
        SWindParams w;
        // Each case uses a fresh record, so the state of one step cannot carry into the next case.
        w.Step(c.direction, c.strength);
        EXPECT_FLOAT_EQ(w.swayTerms.x, c.sway[0]);
        EXPECT_FLOAT_EQ(w.swayTerms.y, c.sway[1]);
        EXPECT_FLOAT_EQ(w.swayTerms.z, c.sway[2]);
        EXPECT_FLOAT_EQ(w.rockTerms.x, c.rock[0]);
        EXPECT_FLOAT_EQ(w.rockTerms.y, c.rock[1]);
        EXPECT_FLOAT_EQ(w.rockTerms.z, c.rock[2]);
        EXPECT_FLOAT_EQ(w.direction.x, c.unit[0]);
        EXPECT_FLOAT_EQ(w.direction.y, c.unit[1]);
        EXPECT_FLOAT_EQ(w.direction.z, c.unit[2]);
        EXPECT_EQ(w.strength, c.strength);
    }
}

TEST(ReaderRecords, WindStepKeepsThePreviousRateAndARealDirection)
{
    SWindParams w;
    const float east[3] = {1.0f, 0.0f, 0.0f};
    w.Step(east, 0.25f);
    EXPECT_EQ(w.previousRockRate, 0.0f); // the rate before the first step
    w.Step(east, 0.5f);
    // The second step records the rock rate left by the first, 4 × 0.25 = 1, before it applies its
    // own strength of 0.5.
    EXPECT_FLOAT_EQ(w.previousRockRate, 1.0f);
    // A zero or broken direction cannot be made unit length; the last one stays.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const float broken[3] = {NAN, 1.0f, 0.0f};
    for (const float* d : {zero, broken}) {
        w.Step(d, 0.5f);
        EXPECT_EQ(w.direction.x, 1.0f);
        EXPECT_EQ(w.direction.y, 0.0f);
        EXPECT_EQ(w.direction.z, 0.0f);
    }
}

TEST(ReaderRecords, LeafSetTables)
{
    CLeafSet set;
    // With two textures, each texCoords table holds 2 × 2 × 3 = 12 floats and each corner buffer
    // holds 2 × 2 × 3 × 20 = 240.
    set.Allocate(2, false);
    ASSERT_TRUE(set.HasTables());
    EXPECT_EQ(set.textureCount, 2);
    // There is one phase for each of the default rockCount of 3, and each phase must lie within
    // [0, 10000].
    ASSERT_EQ(set.rockPhases.size(), 3u);
    for (float phase : set.rockPhases) {
        EXPECT_GE(phase, 0.0f);
        EXPECT_LE(phase, 10000.0f);
    }
    for (const std::vector<float>& corners : set.cornerBuffers)
        EXPECT_EQ(corners.size(), 2u * 2u * 3u * 20u);
    for (const std::vector<float>& coords : set.texCoords)
        EXPECT_EQ(coords.size(), 2u * 2u * 3u);

    // The odd variant mirrors the even one left to right.
    const float c[8] = {0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.25f, 0.0f, 0.25f};
    // Texture 1 writes two 3-float slots in each corner's table: the even variant at index 2 × 1 ×
    // 3 = 6 and the odd one at (2 × 1 + 1) × 3 = 9. Texture 0's slot at index 0 must stay 0.
    set.SetTexCoords(1, c);
    const float even[4][2] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.25f}, {0.0f, 0.25f}};
    // The odd variant swaps the u values of corners 0 and 1 and of corners 2 and 3 and keeps v, so
    // corner 0 goes from (0, 1) to (0.5, 1).
    const float odd[4][2] = {{0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.25f}, {0.5f, 0.25f}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(set.texCoords[corner][2 * 3 + 0], even[corner][0]) << corner;
        EXPECT_EQ(set.texCoords[corner][2 * 3 + 1], even[corner][1]) << corner;
        EXPECT_EQ(set.texCoords[corner][3 * 3 + 0], odd[corner][0]) << corner;
        EXPECT_EQ(set.texCoords[corner][3 * 3 + 1], odd[corner][1]) << corner;
        EXPECT_EQ(set.texCoords[corner][0], 0.0f) << "texture 0 untouched";
    }
    // An index outside 0 to textureCount − 1 throws instead of writing.
    EXPECT_THROW(set.SetTexCoords(2, c), std::exception);
    EXPECT_THROW(set.SetTexCoords(-1, c), std::exception);
    // A texture count raised past the tables never writes outside them.
    set.textureCount = 5;
    // Index 3 is below the textureCount of 5 but past the two textures the tables were built for.
    // The bound must therefore come from the table size, not from textureCount.
    EXPECT_THROW(set.SetTexCoords(3, c), std::exception);
    set.textureCount = 2;

    // Allocate with zero textures drops the tables but keeps the outer buffer list, and its first
    // entry is now empty.
    set.Allocate(0, true);
    EXPECT_FALSE(set.HasTables());
    EXPECT_EQ(set.cornerBuffers[0].size(), 0u);
}

} // namespace
