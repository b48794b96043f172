// The curve edit control without a window: the new curve, the text form and
// its bad input, presets, curves from evaluators, and edits through the
// window base's handlers with a client size.
#include <gtest/gtest.h>

#include "EditControlFixture.h"

#include "BezierSpline.h"
#include "ErrorManager.h"
#include "SplineEval.h"
#include "SplinePresets.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Curve positions come from whole pixels of a 1000-pixel view.
const float kPixel = 0.0015f;

// One point as the text form writes it: position x and y, the tangent direction tx and ty, then
// the handle length, read in that order from each point's five numbers.
struct SPointText {
    float x, y, tx, ty, length;
};

// The points of a text form, as its lines give them.
std::vector<SPointText> ReadText(const std::string& text)
{
    // The text is read as whitespace-separated tokens, so the opening brace must stand apart from
    // the count: "{\n\t5\n" gives brace "{" and count 5, and the first point's numbers follow.
    std::istringstream stream(text);
    std::string brace;
    int count = 0;
    stream >> brace >> count;
    std::vector<SPointText> points;
    // Exactly count groups of five are read; p{} starts each field at zero, so a text cut short
    // leaves zeros and the closing-brace check below fails.
    for (int i = 0; i < count; ++i) {
        SPointText p{};
        stream >> p.x >> p.y >> p.tx >> p.ty >> p.length;
        points.push_back(p);
    }
    // Only the next token is taken as the closing brace, so words after it, as in the third
    // round-trip text, are never read here.
    stream >> brace;
    EXPECT_EQ(brace, "}");
    return points;
}

// The newest message held by the error manager, or an empty string when it holds none; the refusal
// tests read it after a press.
std::string LastNote()
{
    const auto& entries = CErrorManager::GetManager().GetEntries();
    return entries.empty() ? std::string() : entries.back().m_strMessage;
}

// A new control has five points, so four segments of three entries plus the last point give 13
// entries, with point k at entry 3k and x = 0.25k.
TEST(EditControlNew, StartsFlatAtHalfThroughFivePointsWithTenSegmentPoints)
{
    CTestEditControl control;
    const std::vector<CVec>& polygon = control.GetPolygon();
    ASSERT_EQ(polygon.size(), 13u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(polygon[static_cast<size_t>(3 * k)].x, 0.25f * k);
        EXPECT_FLOAT_EQ(polygon[static_cast<size_t>(3 * k)].y, 0.5f);
    }
    // The curve is sampled 1000 times; on the flat curve every sample stays at y = 0.5.
    ASSERT_EQ(control.GetCurveSamples().size(), 1000u);
    for (const CVec& s : control.GetCurveSamples())
        EXPECT_NEAR(s.y, 0.5f, 1e-6f);
    const std::vector<CVec>& segments = control.GetSegmentPoints();
    // Ten segment points, the i-th near x = 0.1i within 0.001.
    ASSERT_EQ(segments.size(), 10u);
    for (size_t i = 0; i < segments.size(); ++i)
        EXPECT_NEAR(segments[i].x, 0.1f * i, 0.001f) << i;
    // A new control selects nothing, is in neither mode and puts the mouse at the middle of the
    // unit square.
    EXPECT_EQ(control.GetSelected(), -1);
    EXPECT_FALSE(control.IsAddMode());
    EXPECT_FALSE(control.IsDeleteMode());
    float x = 0, y = 0;
    control.GetMousePos(x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

// The written form opens with a brace line, then the count on its own tab-indented line, and ends
// with a closing brace line.
TEST(EditControlText, ANewControlWritesItsFivePointsAlongX)
{
    CTestEditControl control;
    std::string text = control.GetSplineData();
    EXPECT_EQ(text.substr(0, 5), "{\n\t5\n");
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    std::vector<SPointText> points = ReadText(text);
    ASSERT_EQ(points.size(), 5u);
    // Worked: each chord is 0.25 long, so an out-handle lies 0.333 × 0.25 = 0.08325 from its
    // point, and the last point's in-handle lies (1 − 0.6666) × 0.25 = 0.08335 from it.
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 0.25f * i, 1e-6f);
        EXPECT_NEAR(points[i].y, 0.5f, 1e-6f);
        EXPECT_NEAR(points[i].tx, 1.0f, 1e-6f);
        EXPECT_NEAR(points[i].ty, 0.0f, 1e-6f);
        // Out-handles sit at 0.333 of the chord; the last point has only its
        // in-handle, at 0.6666 of the chord before it.
        EXPECT_NEAR(points[i].length, i == 4 ? 0.08335f : 0.08325f, 1e-6f) << i;
    }
}

// The three texts differ only in layout: all on one line, one point per line, and extra words
// after the closing brace.
TEST(EditControlText, SymmetricHandlesReadBackAsWritten)
{
    const char* const texts[] = {
        "{ 2 0 1 0.714831 -0.699297 0.079604 1 0.000782381 0.699609 -0.714526 0.107006 }",
        "{\n3\n0 0 1 0 0.1\n0.4 0.8 0.6 0.8 0.2\n1 0.2 1 0 0.05\n}",
        "{ 4 0 0.5 1 0 0.1 0.3 0.9 1 0 0.1 0.6 0.1 1 0 0.1 1 0.5 1 0 0.1 } trailing words are free",
    };
    // Each text gets a fresh control, so no curve from the text before can be read back by
    // mistake.
    for (const char* source : texts) {
        std::string text = source;
        CTestEditControl control;
        control.SetSplineData(text);
        std::vector<SPointText> written = ReadText(control.GetSplineData());
        std::vector<SPointText> given = ReadText(text);
        ASSERT_EQ(written.size(), given.size()) << source;
        for (size_t i = 0; i < given.size(); ++i) {
            // The control writes the tangent as a unit direction, so it is compared with the given
            // tangent divided by its norm; (0.6, 0.8) already has norm 1, while (0.000782381,
            // 0.699609) does not, yet its handle length must come back unchanged.
            float norm = std::sqrt(given[i].tx * given[i].tx + given[i].ty * given[i].ty);
            EXPECT_NEAR(written[i].x, given[i].x, 1e-5f) << source << " point " << i;
            EXPECT_NEAR(written[i].y, given[i].y, 1e-5f) << source << " point " << i;
            EXPECT_NEAR(written[i].tx, given[i].tx / norm, 1e-4f) << source << " point " << i;
            EXPECT_NEAR(written[i].ty, given[i].ty / norm, 1e-4f) << source << " point " << i;
            EXPECT_NEAR(written[i].length, given[i].length, 1e-5f) << source << " point " << i;
        }
        // Written once, the text is a fixed point of reading and writing.
        std::string again = control.GetSplineData();
        // Reading the written text and writing it again must give the same characters, not just
        // close numbers.
        control.SetSplineData(again);
        EXPECT_EQ(control.GetSplineData(), again) << source;
    }
}

// Every bad text must leave the polygon, the samples and the segment points exactly as they were,
// and must write one error message to standard error.
TEST(EditControlText, ABadTextLeavesTheCurveAndSaysWhy)
{
    const char* const texts[] = {
        "",
        "{",
        "{ 2 0 0 1 0 0.1 1 1",                                   // truncated
        "2 0 0 1 0 0.1 1 1 1 0 0.1",                              // no braces
        "{ 2 0 0 1 0 0.1 1 1 1 0 0.1",                            // no closing brace
        "{ two 0 0 1 0 0.1 1 1 1 0 0.1 }",                        // words
        "{ 2 0 zero 1 0 0.1 1 1 1 0 0.1 }",
        "{ 2147483647 0 0 1 0 0.1 1 1 1 0 0.1 }",                 // huge count
        "{ 99999999999999999999 0 0 1 0 0.1 }",
        "{ -3 }",                                                 // negative count
        "{ 0 }",
        "{ 1 0.5 0.5 1 0 0.1 }",                                  // one point
        "{ 2 0 nan 1 0 0.1 1 1 1 0 0.1 }",                        // not finite
        "{ 2 0 0 1 0 inf 1 1 1 0 0.1 }",
        "{ 2 0 0 1 0 1e39 1 1 1 0 0.1 }",
        "{ 2 3e38 0 1 0 3e38 1 1 1 0 0.1 }",                      // handle overflows
        "BezierSpline 0 1 0 { 2 0 0 1 0 0.1 1 1 1 0 0.1 }",       // the sampled curve's form
    };
    for (const char* source : texts) {
        std::string text = source;
        CTestEditControl control;
        // The Round preset is loaded first so the comparison is made against a curve other than
        // the flat one a new control starts with.
        control.SetPreset(CSplineEval::Round);
        std::vector<CVec> polygon = control.GetPolygon();
        std::vector<CVec> samples = control.GetCurveSamples();
        std::vector<CVec> segments = control.GetSegmentPoints();
        // Standard error is captured around the one call whose message is checked.
        testing::internal::CaptureStderr();
        control.SetSplineData(text);
        std::string error = testing::internal::GetCapturedStderr();
        // rfind with position 0 matches only at the start, so the message must begin with "Error =
        // ".
        EXPECT_EQ(error.rfind("Error = ", 0), 0u) << "'" << source << "' wrote: " << error;
        // "Error = " is 8 characters and the newline one more, so a length above 9 needs at least
        // one character of reason.
        EXPECT_GT(error.size(), 9u) << source;
        EXPECT_EQ(error.back(), '\n') << source;
        EXPECT_EQ(control.GetPolygon(), polygon) << source;
        EXPECT_EQ(control.GetCurveSamples(), samples) << source;
        EXPECT_EQ(control.GetSegmentPoints(), segments) << source;
    }
}

// A press on the last point of the new control selects entry 12; the two-point curve then read has
// only entries 0 to 3, so the selection must be dropped.
TEST(EditControlText, ANewCurveDropsASelectionPastItsEnd)
{
    CTestEditControl control;
    control.Press(1.0f, 0.5f);
    ASSERT_EQ(control.GetSelected(), 12);
    std::string text = "{ 2 0 0 1 0 0.1 1 1 1 0 0.1 }";
    control.SetSplineData(text);
    EXPECT_EQ(control.GetSelected(), -1);
    // A drag now moves nothing and reads nothing past the polygon.
    control.DragTo(0.9f, 0.9f);
    // After the drag the new curve still has its four entries.
    EXPECT_EQ(control.GetPolygon().size(), 4u);
}

// Preset indices 0 to 7 cover every index below PresetCount and some beyond it; an index at or
// past PresetCount, or -1, must leave the polygon unchanged.
TEST(EditControlPresets, EachPresetIsTakenWholeAndOthersChangeNothing)
{
    for (int p = 0; p < 8; ++p) {
        CTestEditControl control;
        std::vector<CVec> before = control.GetPolygon();
        control.SetPreset(p);
        if (p < CSplinePresets::PresetCount) {
            const CBezierSpline& preset = CSplinePresets::GetCurve(p);
            EXPECT_EQ(control.GetPolygon(), preset.GetSplinePoints()) << p;
            // The samples must equal, entry for entry, the preset's own 1000 evenly spaced points.
            std::vector<CVec> samples = preset.ComputeEvenlySpaced2DPoints(1000);
            EXPECT_EQ(control.GetCurveSamples(), samples) << p;
            EXPECT_EQ(control.GetSegmentPoints().size(), 10u);
        } else {
            EXPECT_EQ(control.GetPolygon(), before) << p;
        }
    }
    CTestEditControl control;
    std::vector<CVec> before = control.GetPolygon();
    control.SetPreset(-1);
    EXPECT_EQ(control.GetPolygon(), before);
}

// The evaluator's curve reaches the control through its profile text, so positions are compared
// within 1e-5, not exactly.
TEST(EditControlEval, TakesTheEvaluatorsCurveAndKeepsItsVariance)
{
    for (int p = 0; p < CSplinePresets::PresetCount; ++p) {
        CSplineEval eval;
        eval.SetPreset(static_cast<CSplineEval::EPreset>(p), 2.0f, 5.0f, 0.5f, 1);
        CTestEditControl control;
        // The variance is set before the evaluator is taken, so the check below shows that taking
        // the evaluator keeps it at 0.25.
        control.SetVar(0.25f);
        control.SetSplineEval(eval);
        const std::vector<CVec>& expected = CSplinePresets::GetCurve(p).GetSplinePoints();
        ASSERT_EQ(control.GetPolygon().size(), expected.size()) << p;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Through the profile text's six significant digits.
            EXPECT_NEAR(control.GetPolygon()[i].x, expected[i].x, 1e-5f) << p << " entry " << i;
            EXPECT_NEAR(control.GetPolygon()[i].y, expected[i].y, 1e-5f) << p << " entry " << i;
        }
        EXPECT_FLOAT_EQ(control.GetVar(), 0.25f);
    }
}

// Each evaluator here has no curve the control can use: taking it must write an error and leave
// the new control's 13 entries.
TEST(EditControlEval, AnEvaluatorWithoutAUsableCurveLeavesTheCurve)
{
    // A foreign text gives an empty profile, a one-point text a polygon of one.
    const char* const texts[] = {"not a curve", "BezierSpline 0 1 0 { 1 0.5 0.5 1 0 0.1 }",
                                 "BezierSpline 0 1 0 { 0 }"};
    for (const char* source : texts) {
        CSplineEval eval{std::string(source)};
        CTestEditControl control;
        std::vector<CVec> before = control.GetPolygon();
        testing::internal::CaptureStderr();
        control.SetSplineEval(eval);
        std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.rfind("Error = ", 0), 0u) << source << ": " << error;
        EXPECT_EQ(control.GetPolygon(), before) << source;
        // The test takes ownership of the curve GetSpline returns and checks it has the same 13
        // entries.
        std::unique_ptr<CBezierSpline> curve(control.GetSpline());
        EXPECT_EQ(curve->GetSplinePoints().size(), 13u);
    }
}

// Three points, each with its own handle length, and a middle tangent of (0.6, 0.8).
TEST(EditControlCurve, GetSplineRebuildsTheHandlesOfThePolygon)
{
    std::string text = "{ 3 0 0 1 0 0.1 0.5 0.5 0.6 0.8 0.2 1 1 1 0 0.3 }";
    CTestEditControl control;
    control.SetSplineData(text);
    std::unique_ptr<CBezierSpline> curve(control.GetSpline());
    const std::vector<CVec>& rebuilt = curve->GetSplinePoints();
    // The curve GetSpline builds must repeat the control's polygon entry for entry.
    ASSERT_EQ(rebuilt.size(), control.GetPolygon().size());
    for (size_t i = 0; i < rebuilt.size(); ++i) {
        EXPECT_NEAR(rebuilt[i].x, control.GetPolygon()[i].x, 1e-6f) << i;
        EXPECT_NEAR(rebuilt[i].y, control.GetPolygon()[i].y, 1e-6f) << i;
    }
    // Handle lengths come back as the x of GetControlPointTanLength, one per point: 0.1, 0.2 and
    // 0.3 as the text gave them.
    const float lengths[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(curve->GetControlPointTanLength(i).x, lengths[i], 1e-6f) << i;
    EXPECT_NEAR(curve->GetControlPointTan(1).x, 0.6f, 1e-6f);
    EXPECT_NEAR(curve->GetControlPointTan(1).y, 0.8f, 1e-6f);
}

// In a 200 by 100 client, pixel (50, 25) gives x = 50 / 200 = 0.25 and, since client y grows
// downward, y = 1 − 25 / 100 = 0.75.
TEST(EditControlMouse, PositionsTurnIntoCurveCoordinatesOfTheView)
{
    CTestEditControl control(200, 100);
    control.OnLButtonDown(MK_LBUTTON, CPoint(50, 25));
    float x = 0, y = 0;
    control.GetMousePos(x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
}

// Each size has a zero width or height; add mode is entered first so that a press that was not
// ignored would change the polygon or record a code.
TEST(EditControlMouse, AClientAreaWithoutSizeIgnoresInput)
{
    const int sizes[][2] = {{0, 100}, {100, 0}, {0, 0}};
    for (const auto& size : sizes) {
        CTestEditControl control(size[0], size[1]);
        control.AddControlPoint();
        std::vector<CVec> before = control.GetPolygon();
        control.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
        control.OnMouseMove(MK_LBUTTON, CPoint(20, 20));
        control.OnMouseMove(0, CPoint(30, 30));
        float x = 0, y = 0;
        control.GetMousePos(x, y);
        EXPECT_FLOAT_EQ(x, 0.5f);
        EXPECT_FLOAT_EQ(y, 0.5f);
        EXPECT_EQ(control.GetPolygon(), before);
        EXPECT_TRUE(control.m_Codes.empty());
    }
}

// All cases share one control, each one a press and a release.
TEST(EditControlSelect, APressPicksTheNearestEntryWithinATenth)
{
    CTestEditControl control;
    struct SCase {
        float x, y;
        bool tangents;
        int selected;
    } cases[] = {
        {0.25f, 0.52f, true, 3},  // a control point
        {0.34f, 0.5f, true, 4},   // its out-handle (0.333 along the chord)
        {0.34f, 0.5f, false, 3},  // handles hidden: only points
        {0.5f, 0.65f, true, -1},  // farther than 0.1 from everything
        {0.0f, 0.5f, true, 0},
    };
    for (const SCase& c : cases) {
        // The handle flag comes from the case, so hiding handles leaves only the control points to
        // pick from.
        control.ShowTangents(c.tangents, false);
        control.Press(c.x, c.y);
        control.Release(c.x, c.y);
        EXPECT_EQ(control.GetSelected(), c.selected) << c.x << ", " << c.y;
    }
}

// Each end point is dragged both sideways and up; only its y may follow, and the handle beside it
// keeps its x and takes the same y.
TEST(EditControlDrag, EndPointsMoveOnlyVerticallyWithTheirHandle)
{
    for (float endX : {0.0f, 1.0f}) {
        CTestEditControl control;
        // On the five-point polygon the ends are entries 0 and 12 and their only handles are
        // entries 1 and 11.
        size_t point = endX == 0.0f ? 0u : 12u;
        size_t handle = endX == 0.0f ? 1u : 11u;
        CVec handleBefore = control.GetPolygon()[handle];
        control.Press(endX, 0.5f);
        control.DragTo(endX == 0.0f ? 0.05f : 0.95f, 0.6f);
        // The release is at a different x than the drag, and the checks show it moves nothing
        // further.
        control.Release(0.5f, 0.6f);
        const std::vector<CVec>& polygon = control.GetPolygon();
        EXPECT_FLOAT_EQ(polygon[point].x, endX);
        EXPECT_NEAR(polygon[point].y, 0.6f, kPixel);
        EXPECT_FLOAT_EQ(polygon[handle].x, handleBefore.x);
        EXPECT_NEAR(polygon[handle].y, 0.6f, kPixel);
        // Motion with a held button reports 3, then the drag step 4.
        EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{3, 4}));
    }
}

// Entries 5 and 7 are the in- and out-handles of the middle point at entry 6, which must stay
// where it is.
TEST(EditControlDrag, AHandleMirrorsIntoTheOtherHandleOfItsPoint)
{
    CTestEditControl control;
    std::vector<CVec> before = control.GetPolygon();
    // In-handle of the middle point (index 5) up; its out-handle (7) goes down.
    control.Press(before[5].x, before[5].y);
    ASSERT_EQ(control.GetSelected(), 5);
    control.DragTo(before[5].x, before[5].y + 0.05f);
    const std::vector<CVec>& after = control.GetPolygon();
    EXPECT_NEAR(after[5].y - before[5].y, 0.05f, kPixel);
    EXPECT_NEAR(after[7].y - before[7].y, -0.05f, kPixel);
    EXPECT_FLOAT_EQ(after[6].y, before[6].y);
    EXPECT_EQ(control.GetSelected(), 5);
}

// Entry 4 is the out-handle of the point at 0.25; dragging it to x 0.9 passes the point at 0.5, so
// the whole step is dropped while the selection stays.
TEST(EditControlDrag, AStepThatFoldsTheCurveBackIsUndone)
{
    CTestEditControl control;
    std::vector<CVec> before = control.GetPolygon();
    // The out-handle of the point at 0.25 dragged past the point at 0.5.
    control.Press(before[4].x, before[4].y);
    ASSERT_EQ(control.GetSelected(), 4);
    control.DragTo(0.9f, 0.5f);
    EXPECT_EQ(control.GetPolygon(), before);
    EXPECT_EQ(control.GetSelected(), 4);
    // A small step of a new drag is still taken.
    control.Release(0.9f, 0.5f);
    // A second press and a step of 0.01 across and 0.02 up show that the earlier refusal does not
    // block later drags.
    control.Press(before[4].x, before[4].y);
    control.DragTo(before[4].x + 0.01f, before[4].y + 0.02f);
    EXPECT_NEAR(control.GetPolygon()[4].y - before[4].y, 0.02f, kPixel);
}

// Entering add mode alone records nothing; the switch to delete mode and the switch back record 2
// and then 1.
TEST(EditControlModes, AddAndDeleteModesNeverStayOnTogether)
{
    CTestEditControl control;
    control.AddControlPoint();
    EXPECT_TRUE(control.IsAddMode());
    EXPECT_TRUE(control.m_Codes.empty());
    control.DeleteControlPoint();
    EXPECT_TRUE(control.IsDeleteMode());
    EXPECT_FALSE(control.IsAddMode());
    control.AddControlPoint();
    EXPECT_TRUE(control.IsAddMode());
    EXPECT_FALSE(control.IsDeleteMode());
    EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{2, 1}));
    // A second call in add mode turns add mode off.
    control.AddControlPoint();
    EXPECT_FALSE(control.IsAddMode());
}

// Both ways of ending add mode record the same codes, 1 then 2; the right press is made at y 0.95,
// away from the curve.
TEST(EditControlModes, RightPressAndEscapeEndBothModes)
{
    for (bool escape : {false, true}) {
        CTestEditControl control;
        control.AddControlPoint();
        if (escape)
            control.OnKeyDown(VK_ESCAPE, 1, 0);
        else
            control.RightPress(0.5f, 0.95f);
        EXPECT_FALSE(control.IsAddMode());
        EXPECT_FALSE(control.IsDeleteMode());
        EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{1, 2})) << (escape ? "Escape" : "right press");
    }
}

// On the flat curve a press at x 0.6 adds one point with two handles, so 13 entries become 16.
TEST(EditControlAdd, APressOnTheCurveAddsAPointThere)
{
    CTestEditControl control;
    control.AddControlPoint();
    control.Press(0.6f, 0.5f);
    const std::vector<CVec>& polygon = control.GetPolygon();
    ASSERT_EQ(polygon.size(), 16u);
    // Between the points at 0.5 and 0.75: entries 8, 9 and 10 are new.
    EXPECT_NEAR(polygon[9].x, 0.6f, 0.002f);
    EXPECT_NEAR(polygon[9].y, 0.5f, 1e-5f);
    EXPECT_LT(polygon[8].x, polygon[9].x);
    EXPECT_GT(polygon[10].x, polygon[9].x);
    // A quarter of the distance to the nearer neighbour (the point at 0.5).
    EXPECT_NEAR(polygon[10].x - polygon[9].x, 0.25f * (polygon[9].x - 0.5f), 1e-4f);
    // Add mode stays on after the addition, and the new point is selected.
    EXPECT_TRUE(control.IsAddMode());
    EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{2}));
    EXPECT_EQ(control.GetSelected(), 9);
}

// Client x of -30 and 1030 lie outside the 1000-pixel width.
TEST(EditControlAdd, APressLeftOrRightOfTheUnitSquareAddsNothing)
{
    for (int pixel : {-30, 1030}) {
        CTestEditControl control;
        std::vector<CVec> before = control.GetPolygon();
        size_t notes = CErrorManager::GetManager().GetEntries().size();
        control.AddControlPoint();
        control.OnLButtonDown(MK_LBUTTON, CPoint(pixel, 500));
        EXPECT_EQ(control.GetPolygon(), before) << pixel;
        EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{2})) << pixel;
        // The press adds nothing, records only the 2 of entering add mode and adds no error note.
        EXPECT_EQ(CErrorManager::GetManager().GetEntries().size(), notes) << pixel;
    }
}

// A curve that starts left of x = 0 is never accepted as a function of x, so
// every addition and deletion on it is refused.
const char* const kRefusingCurve = "{ 3 -0.5 0 1 0 0.1 0.25 0.5 1 0 0.1 1 1 1 0 0.1 }";

// The press would add a point in a place the shown curve lets it test, but the curve itself is
// refused, so the addition is dropped.
TEST(EditControlAdd, ARefusedAdditionIsNotedAndUndone)
{
    std::string text = kRefusingCurve;
    CTestEditControl control;
    control.SetSplineData(text);
    std::vector<CVec> before = control.GetPolygon();
    control.AddControlPoint();
    testing::internal::CaptureStderr();
    control.Press(0.6f, 0.7f);
    // The captured error output is dropped; only the note is checked.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(control.GetPolygon(), before);
    EXPECT_EQ(LastNote(), "A control point cannont be added there");
    EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{2}));
}

// Hovering near the middle point in delete mode selects entry 6, and the press then removes it
// with its two handles.
TEST(EditControlDelete, AHoveredInteriorPointIsDeletedOnce)
{
    CTestEditControl control;
    control.DeleteControlPoint();
    control.Hover(0.5f, 0.52f);
    EXPECT_EQ(control.GetSelected(), 6);
    control.Press(0.5f, 0.52f);
    const std::vector<CVec>& polygon = control.GetPolygon();
    // Thirteen entries become ten, and the points at 0.25 and 0.75 sit at entries 3 and 6.
    ASSERT_EQ(polygon.size(), 10u);
    EXPECT_FLOAT_EQ(polygon[3].x, 0.25f);
    EXPECT_FLOAT_EQ(polygon[6].x, 0.75f);
    // Delete mode ends after one deletion, recording 1.
    EXPECT_FALSE(control.IsDeleteMode());
    EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{1}));
}

// The expected indices are those the code gives: 2 and 10 on the 13-entry polygon, held at 2 when
// nothing is near, and 1 on the Constant curve.
TEST(EditControlDelete, HoverInDeleteModeNeverSelectsAnEndPoint)
{
    struct SCase {
        int preset; // -1: the new control's five points
        float x, y;
        int selected;
    } cases[] = {
        {-1, 0.0f, 0.5f, 2},
        {-1, 1.0f, 0.5f, 10},
        {-1, 0.5f, 0.95f, 2}, // nothing near: held at 2
        {CSplineEval::Constant, 0.0f, 0.5f, 1},
    };
    for (const SCase& c : cases) {
        CTestEditControl control;
        if (c.preset >= 0)
            control.SetPreset(c.preset);
        control.DeleteControlPoint();
        control.Hover(c.x, c.y);
        EXPECT_EQ(control.GetSelected(), c.selected) << c.preset << " at " << c.x;
    }
}

// The Constant curve has only its two end points, so a press in delete mode removes nothing yet
// still ends the mode.
TEST(EditControlDelete, TwoPointsLoseNothing)
{
    CTestEditControl control;
    control.SetPreset(CSplineEval::Constant);
    std::vector<CVec> before = control.GetPolygon();
    control.DeleteControlPoint();
    control.Hover(0.0f, 0.5f);
    control.Press(0.0f, 0.5f);
    EXPECT_EQ(control.GetPolygon(), before);
    EXPECT_FALSE(control.IsDeleteMode());
    EXPECT_EQ(control.m_Codes, (std::vector<unsigned>{1}));
}

// A press and a release select the point at 0.75, entry 9; the Delete key removes it and its
// handles, leaving 10 entries.
TEST(EditControlDelete, TheDeleteKeyDeletesWithoutANotification)
{
    CTestEditControl control;
    control.Press(0.75f, 0.5f);
    control.Release(0.75f, 0.5f);
    ASSERT_EQ(control.GetSelected(), 9);
    control.OnKeyDown(VK_DELETE, 1, 0);
    EXPECT_EQ(control.GetPolygon().size(), 10u);
    EXPECT_TRUE(control.m_Codes.empty());
}

// The hover and the press reach the point at 0.25, but on the refused curve the deletion is
// dropped and noted.
TEST(EditControlDelete, ARefusedDeletionIsNotedAndUndone)
{
    std::string text = kRefusingCurve;
    CTestEditControl control;
    control.SetSplineData(text);
    std::vector<CVec> before = control.GetPolygon();
    control.DeleteControlPoint();
    testing::internal::CaptureStderr();
    control.Hover(0.25f, 0.5f);
    control.Press(0.25f, 0.5f);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(control.GetPolygon(), before);
    EXPECT_EQ(LastNote(), "The control point cannont deleted");
}

// Worked for 7 segments: the targets are 0, 1/7 ≈ 0.143, 2/7 ≈ 0.286 and so on, and each point
// must be within 0.0006 of its target on the LinearGrowth curve.
TEST(EditControlSegments, SegmentPointsSitAtTheSamplesNearestToEachStep)
{
    const unsigned counts[] = {2, 4, 7};
    for (unsigned count : counts) {
        CTestEditControl control;
        control.SetPreset(CSplineEval::LinearGrowth);
        control.SetSegments(count);
        const std::vector<CVec>& points = control.GetSegmentPoints();
        ASSERT_EQ(points.size(), count);
        for (unsigned i = 0; i < count; ++i) {
            float target = static_cast<float>(i) / static_cast<float>(count);
            EXPECT_NEAR(points[i].x, target, 0.0006f) << count << " point " << i;
            // Each is a curve sample itself.
            bool found = false;
            for (const CVec& s : control.GetCurveSamples())
                found = found || s == points[i];
            EXPECT_TRUE(found);
        }
    }
}

// The render type starts dashed, and three advances pass through hidden and strokes back to
// dashed.
TEST(EditControlSegments, RenderTypesCycleDashedHiddenStrokes)
{
    CTestEditControl control;
    EXPECT_EQ(control.GetSegmentRenderType(), CBezierSplineEditControl::SegmentsDashed);
    const CBezierSplineEditControl::ESegmentRenderType order[] = {
        CBezierSplineEditControl::SegmentsHidden, CBezierSplineEditControl::SegmentsStrokes,
        CBezierSplineEditControl::SegmentsDashed};
    for (auto expected : order) {
        control.AdvanceSegmentRenderType();
        EXPECT_EQ(control.GetSegmentRenderType(), expected);
    }
}

// The label keeps the text given to it exactly, leading spaces included, until a press and release
// clear it.
TEST(EditControlLabel, AReleaseClearsTheLabel)
{
    CTestEditControl control;
    control.UpdateMousePosition("   0.5, 0.5");
    EXPECT_EQ(control.GetLabel(), "   0.5, 0.5");
    control.Press(0.5f, 0.5f);
    control.Release(0.5f, 0.5f);
    EXPECT_EQ(control.GetLabel(), "");
}

} // namespace
