// The curve preview and the "Curve Editor" dialog without a window: the
// first curve, OK and Cancel of its dialog (run by a stand-in), the codes
// it sends, and the dialog's values, texts, tooltips and help pages.
#include <gtest/gtest.h>

#include "BezierSplineControl.h"
#include "SplineEditDialog.h"
#include "SplineEval.h"
#include "SplinePresets.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for a window: it records each code the control notifies and runs the dialog through
// m_User instead of showing it, so OK and Cancel can be played from a test.
class CTestPreview : public CBezierSplineControl {
public:
    using CBezierSplineControl::vWindowMouseButtonPress;

    // Every code passed to Notify, in the order sent; it stays empty when the dialog is cancelled.
    std::vector<unsigned> m_Codes;
    // Plays the user in the dialog and gives its result.
    std::function<INT_PTR(CSplineEditDialog&)> m_User;

    // Presses the mouse with a default CMouseState; in these tests that press opens the dialog,
    // which reaches m_User through RunDialog.
    void Click()
    {
        CMouseState mouse;
        vWindowMouseButtonPress(mouse);
    }

protected:
    void Notify(unsigned code) override { m_Codes.push_back(code); }
    // Hands the control's own dialog to m_User, whose IDOK or IDCANCEL decides whether the edited
    // curve is taken; m_User must be set before Click.
    INT_PTR RunDialog() override { return m_User(GetDialog()); }
};

// A fresh control shows 0.5 at every x, over the range 0 to 1 with no variance band, and carries
// the default title.
TEST(Preview, ANewControlShowsAFlatLineAtHalfWithoutABand)
{
    CTestPreview preview;
    const CSplineEval& shown = preview.GetShownEval();
    for (float x : {0.0f, 0.3f, 0.77f, 1.0f})
        EXPECT_FLOAT_EQ(shown.GetPoint(x), 0.5f) << x;
    EXPECT_FLOAT_EQ(shown.GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(shown.GetMax(), 1.0f);
    EXPECT_FLOAT_EQ(shown.GetVar(), 0.0f);
    EXPECT_EQ(preview.GetTitle(), "Curve Editor");
}

TEST(Preview, OkTakesTheEditedCurveAndSendsTheSegmentsCode)
{
    // first is the code sent first on OK: the segment count in the high 16 bits and 1 in the low
    // ones, so "25" gives 25 × 65536 + 1 = 1638401.
    struct SCase {
        const char* segments;
        unsigned first;
    } cases[] = {
        {"25", (25u << 16) | 1u},
        {"2", (2u << 16) | 1u},
        {"1000", (1000u << 16) | 1u},
        // Only the low 16 bits of the number go into the code.
        {"99999999999", ((static_cast<unsigned>(INT_MAX) & 0xFFFFu) << 16) | 1u},
    };
    // The last case's text saturates at INT_MAX, whose low 16 bits 0xFFFF make the code 65535 <<
    // 16 | 1.
    for (const SCase& c : cases) {
        CTestPreview preview;
        preview.SetTitle("Branch Length");
        std::string title;
        // Plays the user: notes the title the dialog shows, picks a rising preset, types the range
        // 2..4 with variance 0.5 and the segment text, then presses OK.
        preview.m_User = [&](CSplineEditDialog& dialog) {
            title = dialog.GetTitle();
            dialog.m_EditControl.SetPreset(CSplineEval::LinearGrowth);
            dialog.SetParameters(2.0f, 4.0f, 0.5f);
            dialog.m_sSegments = c.segments;
            return static_cast<INT_PTR>(IDOK);
        };
        preview.Click();
        EXPECT_EQ(title, "Branch Length");
        // OK sends two codes: the segments code first, then 2.
        EXPECT_EQ(preview.m_Codes, (std::vector<unsigned>{c.first, 2u})) << c.segments;
        const CSplineEval& shown = preview.GetShownEval();
        // The shown curve keeps its shape normalised, 0 at the left and 1 at the right, while
        // range and variance travel separately in min, max and var.
        EXPECT_NEAR(shown.GetPoint(0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(shown.GetPoint(1.0f), 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(shown.GetMin(), 2.0f);
        EXPECT_FLOAT_EQ(shown.GetMax(), 4.0f);
        EXPECT_FLOAT_EQ(shown.GetVar(), 0.5f);
    }
}

TEST(Preview, CancelKeepsTheShownCurveAndReopensWithIt)
{
    CTestPreview preview;
    // The user edits preset and range and then cancels, so every one of these edits must be thrown
    // away.
    preview.m_User = [](CSplineEditDialog& dialog) {
        dialog.m_EditControl.SetPreset(CSplineEval::Droop);
        dialog.SetParameters(5.0f, 9.0f, 1.0f);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    preview.Click();
    EXPECT_TRUE(preview.m_Codes.empty());
    EXPECT_FLOAT_EQ(preview.GetShownEval().GetPoint(1.0f), 0.5f);
    float minimum = 0, maximum = 0, variance = 0;
    // GetParameters still returns the first range 0..1 and variance 0; the dialog's text boxes, by
    // contrast, keep what SetParameters wrote, so 5.0 in percent form reads "500".
    preview.GetParameters(minimum, maximum, variance);
    EXPECT_FLOAT_EQ(minimum, 0.0f);
    EXPECT_FLOAT_EQ(maximum, 1.0f);
    EXPECT_FLOAT_EQ(variance, 0.0f);
    // The dialog's curve is the shown one again: flat at half.
    for (const CVec& p : preview.GetDialog().m_EditControl.GetPolygon())
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    // Its box texts are not reset.
    EXPECT_STREQ(static_cast<const char*>(preview.GetDialog().m_sMinimum), "500");
}

TEST(Preview, SetSplineEvalShowsItAndHandsItToTheDialog)
{
    CTestPreview preview;
    CSplineEval eval;
    // A rising preset over 1..3 with variance 0.25, which the control must both show and report
    // back through GetParameters.
    eval.SetPreset(CSplineEval::Rise, 1.0f, 3.0f, 0.25f, 1);
    preview.SetSplineEval(eval);
    EXPECT_FLOAT_EQ(preview.GetShownEval().GetPoint(1.0f), eval.GetPoint(1.0f));
    float minimum = 0, maximum = 0, variance = 0;
    preview.GetParameters(minimum, maximum, variance);
    EXPECT_FLOAT_EQ(minimum, 1.0f);
    EXPECT_FLOAT_EQ(maximum, 3.0f);
    EXPECT_FLOAT_EQ(variance, 0.25f);
    // GetSplineEval returns a new object the caller owns, hence the unique_ptr; its points agree
    // with the original to within 1e-4.
    std::unique_ptr<CSplineEval> back(preview.GetSplineEval());
    for (float x : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(back->GetPoint(x), eval.GetPoint(x), 1e-4f) << x;
}

TEST(Preview, WithoutAWindowSetParametersKeepsTheShownCurve)
{
    CTestPreview preview;
    // Without a window the parameters are stored for GetParameters, yet the shown curve keeps its
    // maximum of 1.
    preview.SetParameters(0.0f, 10.0f, 2.0f);
    EXPECT_FLOAT_EQ(preview.GetShownEval().GetMax(), 1.0f);
    float minimum = 0, maximum = 0, variance = 0;
    preview.GetParameters(minimum, maximum, variance);
    EXPECT_FLOAT_EQ(maximum, 10.0f);
}

TEST(Preview, TheCurveColourIsAlsoTheEditorsCurveColour)
{
    CTestPreview preview;
    // Setting the preview's curve colour must also recolour the dialog's edit control.
    preview.SetColor(CBezierSplineControl::CurveColor, CVec(1.0f, 0.0f, 0.0f, 1.0f));
    preview.SetColor(CBezierSplineControl::BackgroundColor, CVec(0.0f, 0.0f, 1.0f, 1.0f));
    // Index 7, set to white, must leave VarianceColor at its default grey 0.4 and the background
    // blue.
    preview.SetColor(static_cast<CBezierSplineControl::EColors>(7), CVec(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(preview.GetDialog().m_EditControl.GetColor(CBezierSplineEditControl::CurveColor),
              CVec(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(preview.GetColor(CBezierSplineControl::BackgroundColor), CVec(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(preview.GetColor(CBezierSplineControl::VarianceColor), CVec(0.4f, 0.4f, 0.4f, 1.0f));
}

TEST(DialogValues, SetParametersFormatsTheTextsByThePercentFlags)
{
    // With the percent flags on, 0.5 reads "50" and 0.1 reads "10". editVariance is the variance
    // relative to the range: 0.1 over 0..0.5 gives 0.2, and 2 over -1..3 gives 2 / 4 = 0.5.
    struct SCase {
        float minimum, maximum, variance;
        bool percent;
        const char *minText, *maxText, *varText;
        float editVariance;
    } cases[] = {
        {0.0f, 0.5f, 0.1f, true, "0", "50", "10", 0.2f},
        {0.0f, 0.5f, 0.1f, false, "0", "0.5", "0.1", 0.2f},
        {2.0f, 1.0f, 0.3f, false, "2", "2", "0.3", 1.0f}, // maximum raised; equal ends keep the variance
        {-1.0f, 3.0f, 2.0f, false, "-1", "3", "2", 0.5f},
    };
    for (const SCase& c : cases) {
        CSplineEditDialog dialog;
        // Variance 1 is put in first so that the equal-ends case shows it is kept.
        dialog.m_EditControl.SetVar(1.0f);
        for (bool& flag : dialog.m_bPercent)
            flag = c.percent;
        dialog.SetParameters(c.minimum, c.maximum, c.variance);
        EXPECT_STREQ(static_cast<const char*>(dialog.m_sMinimum), c.minText);
        EXPECT_STREQ(static_cast<const char*>(dialog.m_sMaximum), c.maxText);
        EXPECT_STREQ(static_cast<const char*>(dialog.m_sVariance), c.varText);
        EXPECT_FLOAT_EQ(dialog.m_EditControl.GetVar(), c.editVariance) << c.minimum << ".." << c.maximum;
        float minimum = 0, maximum = 0, variance = 0;
        dialog.GetParameters(minimum, maximum, variance);
        // After any input, including a maximum below the minimum, GetParameters returns a maximum
        // no smaller than the minimum.
        EXPECT_GE(maximum, minimum);
    }
}

TEST(DialogValues, SegmentsAreHeldBetween2And1000)
{
    // Pairs of requested and kept counts: anything below 2 becomes 2 and anything above 1000
    // becomes 1000, in the text box and in the edit control alike.
    const int cases[][2] = {{0, 2}, {1, 2}, {-5, 2}, {25, 25}, {1000, 1000}, {5000, 1000}};
    for (const auto& c : cases) {
        CSplineEditDialog dialog;
        dialog.SetSegments(c[0]);
        EXPECT_EQ(std::string(dialog.m_sSegments), std::to_string(c[1]));
        EXPECT_EQ(dialog.m_EditControl.GetSegments(), static_cast<unsigned>(c[1]));
    }
}

TEST(DialogValues, TheResultCarriesTheRangeAndVariance)
{
    CSplineEditDialog dialog;
    dialog.m_EditControl.SetPreset(CSplineEval::LinearDecay);
    dialog.SetParameters(10.0f, 20.0f, 1.5f);
    std::unique_ptr<CSplineEval> eval(dialog.GetSplineEval());
    EXPECT_FLOAT_EQ(eval->GetMin(), 10.0f);
    EXPECT_FLOAT_EQ(eval->GetMax(), 20.0f);
    EXPECT_FLOAT_EQ(eval->GetVar(), 1.5f);
    // LinearDecay runs from 1 at x = 0 to 0 at x = 1 in normalised form; the range 10..20 is
    // carried beside the points, not applied to them.
    EXPECT_NEAR(eval->GetPoint(0.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(eval->GetPoint(1.0f), 0.0f, 1e-3f);
}

TEST(DialogHelp, ToolTextsAndHelpPagesByControl)
{
    // Ids with an empty tip have no tool text, and their help page falls back to the topic
    // "OnHelpInfo".
    struct SCase {
        int id;
        const char* tip;
    } cases[] = {
        {1004, "Minimum"},           {1005, "Maximum"},       {1006, "Variance"},
        {1007, "Segments"},          {1008, "Select Spline Preset"},
        {1009, "Adjust Segments"},   {1011, "Show Variance"}, {1012, "Add Control Point"},
        {1014, "Segments Render Mode"}, {1015, "Delete Control Point"}, {1020, "Show Tangents"},
        {1002, ""},                  {IDOK, ""},
    };
    // The help base is process-wide, so it is saved here and restored at the end.
    std::string base = CSplineEditDialog::GetHelpBase();
    CSplineEditDialog::SetHelpBase("file:///help/");
    for (const SCase& c : cases) {
        EXPECT_STREQ(CSplineEditDialog::ToolText(c.id), c.tip) << c.id;
        std::string topic = *c.tip ? c.tip : "OnHelpInfo";
        std::string escaped;
        for (char ch : topic)
            escaped += ch == ' ' ? std::string("%20") : std::string(1, ch);
        EXPECT_EQ(CSplineEditDialog::HelpAddress(c.id), "file:///help/" + escaped) << c.id;
    }
    CSplineEditDialog::SetHelpBase(base);
}

} // namespace
