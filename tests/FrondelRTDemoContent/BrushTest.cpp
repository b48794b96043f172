// Underbrush: the eight kinds, their sway, brush colours, the 20 x 20 grid
// and the cells' culling boxes.
#include "BrushGrid.h"
#include "BrushTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Builds a zero-filled brush at the given place; the tests read only its position.
SBrush At(float x, float y, float z = 0.0f)
{
    SBrush brush = {};
    brush.m_fX = x;
    brush.m_fY = y;
    brush.m_fZ = z;
    return brush;
}

TEST(BrushTypesTest, EightKindsInOrder)
{
    std::vector<SBrushType> types;
    BuildBrushTypes(types);
    ASSERT_EQ(types.size(), 8u);
    // Kinds 4 to 7 repeat kinds 0 to 3 on the other half of the texture, s 0.5 to 1; sizes are 155
    // x 55 scaled by 1, 1.5, 1.25 and 0.85, so kind 1 is 232.5 x 82.5.
    struct {
        float w, h, s0, s1, phase, frequency;
    } table[8] = {
        {155, 55, 0, 0.5f, 60, 1.0f},       {232.5f, 82.5f, 0, 0.5f, 61, 1.25f},
        {193.75f, 68.75f, 0, 0.5f, 62, 0.85f}, {131.75f, 46.75f, 0, 0.5f, 63, 0.75f},
        {155, 55, 0.5f, 1, 60, 1.0f},       {232.5f, 82.5f, 0.5f, 1, 61, 1.25f},
        {193.75f, 68.75f, 0.5f, 1, 62, 0.85f}, {131.75f, 46.75f, 0.5f, 1, 63, 0.75f},
    };
    for (int i = 0; i < 8; ++i) {
        const SBrushType& t = types[size_t(i)];
        const auto& e = table[i];
        // Each quad stands in the x = 0 plane centred on the brush: corners 0 and 1 form the
        // bottom edge at z 0, corners 2 and 3 the top at the kind's height; kind 3, for example,
        // spans y from -65.875 to 65.875.
        const float corners[4][3] = {{0, -e.w / 2, 0}, {0, e.w / 2, 0}, {0, e.w / 2, e.h}, {0, -e.w / 2, e.h}};
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(t.m_fCorners[k][c], corners[k][c], 1e-4f) << "kind " << i << " corner " << k;
        EXPECT_EQ(t.m_fS0, e.s0);
        EXPECT_EQ(t.m_fS1, e.s1);
        EXPECT_EQ(t.m_fT0, 0.0f);
        EXPECT_EQ(t.m_fT1, 0.98f);
        EXPECT_EQ(t.m_fSwayPhase, e.phase);
        EXPECT_EQ(t.m_fSwayFrequency, e.frequency);
    }
    // Building for another field appends the same eight again.
    BuildBrushTypes(types);
    EXPECT_EQ(types.size(), 16u);
    EXPECT_EQ(types[9].m_fCorners[2][2], types[1].m_fCorners[2][2]);
}

TEST(BrushTypesTest, TopEdgeSwaysBottomStays)
{
    std::vector<SBrushType> types;
    BuildBrushTypes(types);
    struct {
        bool lowWind;
        float time;
    } cases[] = {{false, 0.0f}, {false, 3.7f}, {true, 12.25f}};
    for (const auto& c : cases) {
        const SBrushSway sway = SBrushSway::ForLowWind(c.lowWind);
        EXPECT_EQ(sway.m_fSpeed, c.lowWind ? 1.25f : 1.5f);
        EXPECT_EQ(sway.m_fAmplitude, c.lowWind ? 0.1f : 0.2f);
        SwayBrushTypes(types, 0.0f, c.time, sway);
        for (const SBrushType& t : types) {
            // The sway angle mixes time, the wind's speed and the kind's own frequency and phase;
            // the offset radius is amplitude x 155 for every kind, 31 units in high wind.
            const float a = c.time * sway.m_fSpeed * t.m_fSwayFrequency + t.m_fSwayPhase;
            const float dx = sway.m_fAmplitude * 155 * std::cos(a), dy = sway.m_fAmplitude * 155 * std::sin(a);
            for (int k = 0; k < 4; ++k) {
                // Only the top corners (k 2 and 3) move; the bottom edge stays rooted and no
                // corner's height changes.
                const float ex = t.m_fCorners[k][0] + (k >= 2 ? dx : 0);
                const float ey = t.m_fCorners[k][1] + (k >= 2 ? dy : 0);
                EXPECT_NEAR(t.m_fTurned[k][0], ex, 1e-3f);
                EXPECT_NEAR(t.m_fTurned[k][1], ey, 1e-3f);
                EXPECT_EQ(t.m_fTurned[k][2], t.m_fCorners[k][2]);
            }
        }
    }
    // A heading of 90 degrees turns the bottom edge onto the x axis.
    SwayBrushTypes(types, 90.0f, 0.0f, SBrushSway());
    // Corner 0 of kind 0, (0, -77.5, 0), turned 90 degrees counter-clockwise about z, lands at
    // (77.5, 0).
    EXPECT_NEAR(types[0].m_fTurned[0][0], 77.5f, 1e-3f);
    EXPECT_NEAR(types[0].m_fTurned[0][1], 0.0f, 1e-3f);
}

TEST(BrushTypesTest, ColoursAndColourMapCoordinates)
{
    SBrush brush = {};
    SetBrushColour(brush, 1.0f, 0.5f, 0.0f);
    // Each channel is scaled by 255 and truncated, so 0.5 gives 127, not 128; alpha is 255.
    EXPECT_EQ(brush.m_Packed[0], 255);
    EXPECT_EQ(brush.m_Packed[1], 127); // the integer part of 127.5
    EXPECT_EQ(brush.m_Packed[2], 0);
    EXPECT_EQ(brush.m_Packed[3], 255);
    // Out-of-range and NaN channels are expected to be clamped: 1.5 to 255, and -0.2 and NaN to 0.
    SetBrushColour(brush, 1.5f, -0.2f, std::nanf(""));
    EXPECT_EQ(brush.m_Packed[0], 255);
    EXPECT_EQ(brush.m_Packed[1], 0);
    EXPECT_EQ(brush.m_Packed[2], 0);

    float u = -1, v = -1;
    // The corner (-9000, -23863.342) maps to (0, 0), and a point 18000 further in x and 36293
    // further in y maps to (1, 1); v's looser tolerance allows for float rounding near 12430.
    BrushColourMapCoords(-9000.0f, -23863.342f, u, v);
    EXPECT_NEAR(u, 0.0f, 1e-6f);
    EXPECT_NEAR(v, 0.0f, 1e-6f);
    BrushColourMapCoords(9000.0f, -23863.342f + 36293.0f, u, v);
    EXPECT_NEAR(u, 1.0f, 1e-5f);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
}

TEST(BrushGridTest, BrushesGoToTheirCells)
{
    // Brushes over x 0..2000 and y 0..400: cells 100 wide and 20 deep.
    std::vector<SBrush> brushes = {At(0, 0), At(2000, 400), At(150, 30), At(1999, 0), At(100, 20), At(99.9f, 19.9f)};
    // The box is x 0..2000, y 0..400; a cell index is the x column times 20 plus the y row, so
    // (1999, 0) is column 19, row 0, index 380.
    CBrushGrid grid(brushes);
    struct {
        float x, y;
        int cell;
    } cases[] = {
        {0, 0, 0},
        {2000, 400, 19 * 20 + 19}, // the far edge stays in the last row and column
        {150, 30, 1 * 20 + 1},
        {1999, 0, 19 * 20},
        {100, 20, 1 * 20 + 1},
        {99.9f, 19.9f, 0},
        {-500, 1e9f, 19},          // outside the brushes' box: clamped
    };
    // A point on a cell boundary goes to the higher cell, so (100, 20) goes to 21, while (99.9,
    // 19.9) stays in 0.
    for (const auto& c : cases)
        EXPECT_EQ(grid.CellOf(c.x, c.y), c.cell) << c.x << ", " << c.y;
    const auto cells = grid.Split(brushes);
    ASSERT_EQ(cells.size(), 400u);
    // Cell 0 holds (0, 0) and (99.9, 19.9); cell 21 holds (150, 30) and (100, 20).
    EXPECT_EQ(cells[0].size(), 2u);
    EXPECT_EQ(cells[21].size(), 2u);
    EXPECT_EQ(cells[399].size(), 1u);
    EXPECT_EQ(cells[380].size(), 1u);
}

TEST(BrushGridTest, ZeroExtentsUseTheFirstRowOrColumn)
{
    struct {
        const char* what;
        std::vector<SBrush> brushes;
        int cellOfLast;
    } cases[] = {
        {"all on one x", {At(5, 0), At(5, 100), At(5, 200)}, 19},
        {"all on one y", {At(0, 5), At(100, 5), At(200, 5)}, 19 * 20},
        {"one brush", {At(7, 7)}, 0},
    };
    for (const auto& c : cases) {
        CBrushGrid grid(c.brushes);
        // With one x for all brushes the column is 0, and the last brush's y of 200 is row 19,
        // giving 19; in the one-y case the last x gives column 19, so 19 x 20 = 380.
        EXPECT_EQ(grid.CellOf(c.brushes.back().m_fX, c.brushes.back().m_fY), c.cellOfLast) << c.what;
        size_t total = 0;
        for (const auto& cell : grid.Split(c.brushes))
            total += cell.size();
        // The cell sizes add up to the brush count, so even a degenerate box drops no brush.
        EXPECT_EQ(total, c.brushes.size()) << c.what;
    }
    // No brushes at all: a grid of empty cells.
    CBrushGrid empty({});
    EXPECT_EQ(empty.CellOf(3, 4), 0);
}

TEST(BrushGridTest, CellBoxesHoldEveryTurnedAndSwayingQuad)
{
    std::vector<SBrush> brushes = {At(100, 200, 10), At(300, 250, 30)};
    float min[3], max[3];
    ASSERT_TRUE(CBrushGrid::CellBounds(brushes, min, max));
    std::vector<SBrushType> types;
    BuildBrushTypes(types);
    // Every heading and sway phase of every kind at every brush stays inside.
    for (float heading = 0; heading < 360; heading += 15) {
        // Headings in steps of 15 degrees and times in steps of 0.37 sample many turns and sway
        // phases.
        for (float time = 0; time < 5; time += 0.37f) {
            SwayBrushTypes(types, heading, time, SBrushSway());
            for (const SBrushType& t : types)
                for (const SBrush& b : brushes)
                    for (int k = 0; k < 4; ++k) {
                        // World corner = brush position + the kind's turned and swayed offset.
                        const float p[3] = {b.m_fX + t.m_fTurned[k][0], b.m_fY + t.m_fTurned[k][1],
                                            b.m_fZ + t.m_fTurned[k][2]};
                        for (int i = 0; i < 3; ++i) {
                            ASSERT_GE(p[i], min[i]) << "axis " << i;
                            ASSERT_LE(p[i], max[i]) << "axis " << i;
                        }
                    }
        }
    }
    // The box still grows by a twentieth of the extent first.
    EXPECT_LE(min[0], 100 - 0.05f * 200);
    // An empty brush list has no box and returns false.
    EXPECT_FALSE(CBrushGrid::CellBounds({}, min, max));
}

} // namespace
