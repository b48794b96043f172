// The sampled curve: presets, lookup, range and random bands, the text form
// and what it does with text that is not a good curve.
#include <BezierSpline.h>
#include <SplineEval.h>
#include <SplinePresets.h>

#include <QorGlobals_v3.0.h>
#include <QorRandom.h>

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// Non-finite inputs, used to show that lookup still lands on the first or last sample.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// x of sample k.
float SampleX(int k)
{
    // Fifty samples span [0, 1], so sample 49 is exactly x = 1.
    return float(k) / 49.0f;
}

// tolerance 0: the same samples bit for bit.
void ExpectSameReadings(const CSplineEval& a, const CSplineEval& b, float tolerance = 0)
{
    // Compares all 50 samples and the three range fields; with the default tolerance the match
    // must be exact.
    for (int k = 0; k < 50; ++k)
        EXPECT_NEAR(a.GetPoint(SampleX(k)), b.GetPoint(SampleX(k)), tolerance) << k;
    EXPECT_EQ(a.GetMin(), b.GetMin());
    EXPECT_EQ(a.GetMax(), b.GetMax());
    EXPECT_EQ(a.GetVar(), b.GetVar());
}

TEST(SplineEval, PresetsReadTheirCurvesAtSampleX)
{
    // y at samples 0, 10, 24, 37 and 49, from an independent double-precision
    // inversion of each preset's Bezier segments. The samples interpolate 50
    // dense curve points linearly, which stays within 1e-3 on these curves.
    struct SCase {
        CSplineEval::EPreset preset;
        float y[5];
    } cases[] = {
        {CSplineEval::LinearDecay, {1.0f, 0.796879f, 0.511654f, 0.246452f, 0.000782381f}},
        {CSplineEval::LinearGrowth, {0.0f, 0.204082f, 0.489796f, 0.755102f, 1.0f}},
        {CSplineEval::Conical, {0.000894337f, 0.995821f, 0.723353f, 0.361110f, 0.000782381f}},
        {CSplineEval::Constant, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {CSplineEval::Round, {0.00138887f, 0.622395f, 0.998839f, 0.698690f, -6.24607e-8f}},
        {CSplineEval::Droop, {0.5f, 0.397554f, 0.255063f, 0.122793f, 0.0f}},
        {CSplineEval::Rise, {0.5f, 0.602002f, 0.744847f, 0.877508f, 1.0f}},
    };
    const int at[5] = {0, 10, 24, 37, 49};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.preset);
        CSplineEval eval;
        eval.SetPreset(c.preset, 0, 1, 0, 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(eval.GetPoint(SampleX(at[i])), c.y[i], 1e-3f) << at[i];
        // The ends are the control points themselves.
        EXPECT_EQ(eval.GetPoint(0), c.y[0]);
        EXPECT_EQ(eval.GetPoint(1), c.y[4]);

        const CBezierSpline& curve = CSplinePresets::GetCurve(c.preset);
        // Conical and Round are built from three control points and the others from two; a Bezier
        // with p points stores p anchors plus two handles per segment, 3p - 2 in all, so 7 or 4.
        size_t points = c.preset == CSplineEval::Conical || c.preset == CSplineEval::Round ? 3 : 2;
        EXPECT_EQ(curve.GetSplinePoints().size(), 3 * points - 2);
        EXPECT_TRUE(curve.IsFunctional(1000, 0, 0));
    }
}

TEST(SplineEval, DefaultObjectIsLinearDecayOverTheUnitRange)
{
    CSplineEval eval;
    EXPECT_EQ(eval.GetPoint(0), 1.0f);
    // The same end value as Linear Decay, since a default evaluator is that preset.
    EXPECT_EQ(eval.GetPoint(1), 0.000782381f);
    EXPECT_EQ(eval.GetMin(), 0.0f);
    EXPECT_EQ(eval.GetMax(), 1.0f);
    // Variance 0 and the range [0, 1] make Evaluate equal the raw sample and ScaledVariance zero.
    EXPECT_EQ(eval.GetVar(), 0.0f);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(eval.Evaluate(SampleX(k)), eval.GetPoint(SampleX(k))) << k;
        EXPECT_EQ(eval.ScaledVariance(SampleX(k)), 0.0f) << k;
    }
    // rfind with position 0 checks a prefix: type word, then min, max and variance separated by
    // tabs, then the opening brace on its own line.
    EXPECT_EQ(eval.Save().rfind("BezierSpline 0\t1\t0\n{\n", 0), 0u);
    EXPECT_EQ(eval.GetSplineProfile(), CSplinePresets::GetCurve(0).Save());
}

TEST(SplineEval, EvaluateScalesIntoTheRange)
{
    CSplineEval constant;
    // The flat 0.5 maps into [2, 4] as 2 + 0.5 * 2 = 3, exactly in float.
    constant.SetPreset(CSplineEval::Constant, 2, 4, 0, 1);
    for (float x : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f})
        EXPECT_EQ(constant.Evaluate(x), 3.0f) << x;

    CSplineEval growth;
    growth.SetPreset(CSplineEval::LinearGrowth, -1, 3, 0, 1);
    for (int k = 0; k < 50; ++k)
        EXPECT_NEAR(growth.Evaluate(SampleX(k)), 4 * growth.GetPoint(SampleX(k)) - 1, 1e-6f);
}

TEST(SplineEval, LookupRoundsToTheNearestSampleAndStaysInside)
{
    CSplineEval growth; // sample k holds k / 49
    growth.SetPreset(CSplineEval::LinearGrowth, 0, 1, 0, 1);
    const float first = growth.GetPoint(0);
    const float second = growth.GetPoint(SampleX(1));
    const float last = growth.GetPoint(1);
    ASSERT_NE(first, second);

    struct SCase {
        float x;
        float expected;
    } cases[] = {
        {0.0102f, first}, {0.0103f, second}, {-0.01f, first}, {-1.0f, first},
        {-1e30f, first},  {-Inf, first},     {NaN, first},    {1.0f, last},
        {1.01f, last},    {2.0f, last},      {1e30f, last},   {Inf, last},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(growth.GetPoint(c.x), c.expected) << c.x;
        EXPECT_TRUE(std::isfinite(growth.Evaluate(c.x))) << c.x;
    }
}

TEST(SplineEval, RandomBandsStayWithinTheirBoundsAndSpreadOverThem)
{
    CSplineEval round;
    // Range [2, 5] with variance 0.5; the copy with variance 0 gives the centre each draw is
    // compared against.
    round.SetPreset(CSplineEval::Round, 2, 5, 0.5f, 1);
    CSplineEval exact;
    exact.SetPreset(CSplineEval::Round, 2, 5, 0, 1);

    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        float x = float(i % 101) / 100.0f;
        float centre = exact.Evaluate(x);
        float value = round.Evaluate(x);
        // The spread never exceeds the variance, 0.5, on either side of the centre.
        ASSERT_GE(value, centre - 0.5f - 1e-5f) << x;
        ASSERT_LE(value, centre + 0.5f + 1e-5f) << x;
        // Over 2000 draws, both outer fifths of the band are expected to be reached.
        low = low || value < centre - 0.4f;
        high = high || value > centre + 0.4f;

        // The raw value scales the band.
        float band = round.GetPoint(x) * 0.5f;
        // ScaledVariance is bounded by the raw sample times the variance.
        float scaled = round.ScaledVariance(x);
        ASSERT_LE(std::fabs(scaled), std::fabs(band) + 1e-6f) << x;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);

    // Linear Growth is 0 at x = 0, so the band vanishes there; a negative
    // variance hands the generator reversed bounds, which still hold.
    CSplineEval reversed;
    // Variance -2 with Linear Growth, so the band runs from 0 at x = 0 to a magnitude of 2 at x =
    // 1.
    reversed.SetPreset(CSplineEval::LinearGrowth, 0, 1, -2, 1);
    for (int i = 0; i < 200; ++i) {
        // fabs accepts either sign of zero.
        EXPECT_EQ(std::fabs(reversed.ScaledVariance(0)), 0.0f);
        float v = reversed.ScaledVariance(1);
        EXPECT_LE(std::fabs(v), 2.0f);
    }
}

TEST(SplineEval, ResetRandomRepeatsTheDraws)
{
    CSplineEval eval;
    // Variance 1 so that every draw moves.
    eval.SetPreset(CSplineEval::Constant, 0, 1, 1, 1);
    auto draw = [&]() {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(eval.Evaluate(0.5f));
            values.push_back(eval.ScaledVariance(0.5f));
        }
        return values;
    };
    // Both random sources are reset, in the same order, before each run that is meant to repeat.
    CQorRandom::ResetProcessSequence();
    CSplineEval::ResetRandom();
    std::vector<float> first = draw();
    std::vector<float> next = draw();
    CQorRandom::ResetProcessSequence();
    CSplineEval::ResetRandom();
    EXPECT_EQ(draw(), first);
    // A second run without the resets must differ, so draws advance between calls.
    EXPECT_NE(next, first);
}

TEST(SplineEval, SaveWritesTheTextFormAndParseReadsItBack)
{
    CBezierSpline curve;
    CVec half;
    half[0] = 0.5f;
    CVec quarter;
    quarter[0] = 0.25f;
    // Each point is saved as x, y, the two tangent components and the first component of the third
    // vector.
    curve.AddControlPoint(CVec(0, 0), CVec(1, 0), half);
    curve.AddControlPoint(CVec(1, 1), CVec(1, 0), quarter);
    // Arguments are curve, min 0.5, max 2, variance 0.1, axis 0.
    CSplineEval eval(curve, 0.5f, 2, 0.1f, 0);
    EXPECT_EQ(eval.Save(),
              "BezierSpline 0.5\t2\t0.1\n{\n\n\t2\n\t0 0 1 0 0.5\n\t1 1 1 0 0.25\n\n}\n");
    // Built on axis 0, the samples read x.
    EXPECT_FLOAT_EQ(eval.GetPoint(SampleX(20)), SampleX(20));

    // The text form holds no axis, so a read-back evaluator samples y, not the x axis 0 used here.
    CSplineEval readBack(eval.Save());
    EXPECT_EQ(readBack.Save(), eval.Save());
    EXPECT_EQ(readBack.GetSplineProfile(), curve.Save());
    // The text form always reads y.
    CSplineEval onY(curve, 0.5f, 2, 0.1f, 1);
    ExpectSameReadings(readBack, onY);
    // Parsing its own text switches this evaluator from axis 0 to y.
    eval.Parse(eval.Save());
    ExpectSameReadings(eval, onY);

    // Every preset survives a round trip unchanged.
    for (int p = 0; p < CSplinePresets::PresetCount; ++p) {
        CSplineEval preset;
        // The range and variance are exact in binary and short in decimal, so the header text
        // matches after a round trip.
        preset.SetPreset(CSplineEval::EPreset(p), -0.25f, 3.5f, 0.125f, 1);
        CSplineEval copy(preset.Save());
        // The text keeps six digits of the normalized tangents.
        ExpectSameReadings(copy, preset, 1e-5f);
        EXPECT_EQ(copy.Save(), preset.Save()) << p;
    }
}

// Stored curves read the same everywhere: a host's decimal comma reaches
// neither the text written nor the numbers read back.
TEST(SplineEval, TextFormKeepsTheDecimalPointInACommaLocale)
{
    CBezierSpline curve;
    CVec half;
    half[0] = 0.5f;
    curve.AddControlPoint(CVec(0, 0), CVec(1, 0), half);
    curve.AddControlPoint(CVec(1, 1.5f), CVec(1, 0), half);
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    CSplineEval eval(curve, 0.5f, 2.25f, 0.1f, 1);
    // Every number keeps a decimal point despite the comma locale.
    EXPECT_EQ(eval.Save(), "BezierSpline 0.5\t2.25\t0.1\n{\n\n\t2\n\t0 0 1 0 0.5\n\t1 1.5 1 0 0.5\n\n}\n");
    CSplineEval readBack(eval.Save());
    EXPECT_EQ(readBack.GetMax(), 2.25f);
    EXPECT_EQ(readBack.Save(), eval.Save());
}

TEST(SplineEval, ParseAcceptsAnySpacingAndIgnoresWhatFollows)
{
    // Line breaks, a brace touching its numbers, numbers past the stated count and text after the
    // closing brace are all expected to be accepted or skipped.
    const char* text = "BezierSpline\n0.25\n  0.75\t0 {2 0 0 1 0 0.5\n\n1 1 1 0 0.25 9 9 9}"
                       " anything after";
    CSplineEval eval(text);
    EXPECT_EQ(eval.GetMin(), 0.25f);
    EXPECT_EQ(eval.GetMax(), 0.75f);
    // The profile is stored in the canonical layout, not as typed.
    EXPECT_EQ(eval.GetSplineProfile(), "\n\t2\n\t0 0 1 0 0.5\n\t1 1 1 0 0.25\n\n");
    EXPECT_EQ(eval.GetPoint(1), 1.0f);
}

TEST(SplineEval, ForeignTextChangesNothing)
{
    // Empty or blank text, a lowercase word, another word, no word at all and a bare number are
    // not recognised as this form.
    for (const char* text : {"", "   ", "bezierspline 0 1 0 { 2 0 0 1 0 0 1 1 1 0 0 }",
                             "Curve 0 1 0 { }", "{ 2 0 0 1 0 0 1 1 1 0 0 }", "42"}) {
        SCOPED_TRACE(text);
        CSplineEval eval;
        eval.SetPreset(CSplineEval::Rise, 1, 2, 0.5f, 1);
        std::string before = eval.Save();
        eval.Parse(text);
        // Parse must leave the evaluator exactly as it was.
        EXPECT_EQ(eval.Save(), before);

        // Built from such text, the evaluator reads 0 everywhere and has an empty profile.
        CSplineEval empty{std::string(text)};
        for (float x : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(empty.GetPoint(x), 0.0f);
            EXPECT_EQ(empty.Evaluate(x), 0.0f);
            EXPECT_EQ(empty.ScaledVariance(x), 0.0f);
        }
        EXPECT_EQ(empty.GetSplineProfile(), "");
    }
}

TEST(SplineEval, MalformedTextThrowsAndKeepsTheCurve)
{
    // Each of these starts with the right word but then fails, so it is expected to throw instead
    // of being ignored.
    const char* cases[] = {
        "BezierSpline",
        "BezierSpline 0 1",
        "BezierSpline 0 1 x { 2 0 0 1 0 0 1 1 1 0 0 }",
        "BezierSpline 0 1 0 2 0 0 1 0 0 1 1 1 0 0 }",        // no opening brace
        "BezierSpline 0 1 0 { 2 0 0 1 0 0 1 1 1 0 0",        // ends inside the braces
        "BezierSpline 0 1 0 { 2 0 0 1 0 0 1 1 }",            // too few numbers
        "BezierSpline 0 1 0 { }",                            // no count
        "BezierSpline 0 1 0 { { 2 0 0 1 0 0 1 1 1 0 0 } }",
        "\"BezierSpline\" 0 1 0 { 2 0 0 1 0 0 1 1 1 0 0 }", // a string, not the word
        // Numbers that are not finite, or handles so long the curve overflows.
        "BezierSpline 1e39 1 0 { 2 0 0 1 0 0 1 1 1 0 0 }",
        "BezierSpline 0 1 -1e300 { 2 0 0 1 0 0 1 1 1 0 0 }",
        "BezierSpline 0 1 0 { 2 0 0 1 0 0 1 1e39 1 0 0 }",
        "BezierSpline 0 1 0 { 2 0 0 1 0 3e38 1 1 1 0 3e38 }",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CSplineEval eval;
        eval.SetPreset(CSplineEval::Droop, 0, 1, 0, 1);
        // Copy kept so the curve can be compared after the failed parse.
        CSplineEval before(eval);
        EXPECT_THROW(eval.Parse(text), std::runtime_error);
        EXPECT_EQ(eval.GetSplineProfile(), before.GetSplineProfile());
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(eval.GetPoint(SampleX(k)), before.GetPoint(SampleX(k))) << k;
        // The constructor throws on the same text.
        EXPECT_THROW(CSplineEval{std::string(text)}, std::runtime_error);
    }
}

TEST(SplineEval, DegenerateCurvesGiveDefinedFiniteReadings)
{
    struct SCase {
        const char* body;
        bool hasSamples;
    } cases[] = {
        {"0", false},
        {"-3", false},
        {"1 0.3 0.7 1 0 0.1", true},
        {"2 0.5 0 1 0 0.1 0.5 1 1 0 0.1", true},                    // equal x
        {"3 0 0 1 0 0 0.5 0.2 1 0 0 0.5 0.9 1 0 0", true},          // a vertical step
        {"2 1 0 1 0 0 0 1 1 0 0", true},                            // backwards
        {"2 -4 0 1 0 0 7 1 1 0 0", true},                           // x outside [0, 1]
        {"2 0 0 0 0 0 1 1 0 0 0", true},                            // zero tangents
        {"2 0 0 1 0 1e30 1 1 1 0 1e30", true},                      // long but finite
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.body);
        // Each body is wrapped in a header with range [0, 1] and variance 0.5.
        CSplineEval eval(std::string("BezierSpline 0 1 0.5 { ") + c.body + " }");
        float sum = 0;
        // k from -5 to 59 also reaches x outside [0, 1] on both sides.
        for (int k = -5; k < 60; ++k) {
            float x = float(k) / 49.0f;
            ASSERT_TRUE(std::isfinite(eval.GetPoint(x))) << x;
            ASSERT_TRUE(std::isfinite(eval.Evaluate(x))) << x;
            ASSERT_TRUE(std::isfinite(eval.ScaledVariance(x))) << x;
            sum += std::fabs(eval.GetPoint(x));
        }
        // A count of 0 or below gives all-zero samples; every other body gives some nonzero
        // sample.
        EXPECT_EQ(sum > 0, c.hasSamples);
    }
    // A single point is a flat curve at its height.
    CSplineEval single("BezierSpline 0 1 0 { 1 0.3 0.7 1 0 0.1 }");
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(single.GetPoint(SampleX(k)), 0.7f);
}

TEST(SplineEval, CopiesAreIndependent)
{
    CSplineEval original;
    original.SetPreset(CSplineEval::Round, 1, 2, 0.25f, 1);
    CSplineEval copy(original);
    ExpectSameReadings(copy, original);
    // Changing the copy after the fact must leave the original alone.
    copy.SetPreset(CSplineEval::Droop, 0, 1, 0, 1);
    CSplineEval assigned;
    assigned = original;
    ExpectSameReadings(assigned, original);
    assigned.Parse("BezierSpline 5 6 0 { 1 0 0 1 0 0 }");

    CSplineEval reference;
    reference.SetPreset(CSplineEval::Round, 1, 2, 0.25f, 1);
    ExpectSameReadings(original, reference);
    EXPECT_EQ(original.Save(), reference.Save());

    // Self-assignment through an alias must leave the curve unchanged.
    CSplineEval& alias = original;
    original = alias;
    ExpectSameReadings(original, reference);
}

TEST(SplineEval, BadPresetsAndAxesAreRefused)
{
    CSplineEval eval;
    eval.SetPreset(CSplineEval::Rise, 1, 2, 0, 1);
    std::string before = eval.Save();
    // Seven presets are valid, 0 to 6, and axes 0 to 4; values outside either range throw.
    for (int preset : {-1, 7, 1000})
        EXPECT_THROW(eval.SetPreset(CSplineEval::EPreset(preset), 0, 1, 0, 1), QorBadArgumentError);
    for (int axis : {-1, 5})
        EXPECT_THROW(eval.SetPreset(CSplineEval::Round, 0, 1, 0, axis), QorBadArgumentError);
    // The refused calls must leave the earlier state untouched.
    EXPECT_EQ(eval.Save(), before);
    EXPECT_THROW(CSplinePresets::GetCurve(7), QorBadArgumentError);

    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0));
    curve.AddControlPoint(CVec(1, 1));
    EXPECT_THROW(CSplineEval(curve, 0, 1, 0, 9), QorBadArgumentError);
    // Create checks the axis just as the constructor does.
    EXPECT_THROW(eval.Create(curve, 0, 1, 0, -2), QorBadArgumentError);
    EXPECT_EQ(eval.Save(), before);
}

TEST(SplineEval, GetEvalHandsOutAnOwnedEvaluatorOfTheCurve)
{
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0, 0.2f));
    curve.AddControlPoint(CVec(1, 0.8f));
    // Arguments are min 10, max 20, variance 0, axis 1.
    std::unique_ptr<CSplineEval> eval(curve.GetEval(10, 20, 0, 1));
    EXPECT_EQ(eval->GetMin(), 10.0f);
    EXPECT_EQ(eval->GetMax(), 20.0f);
    // 0.5 * 49 = 24.5 is expected to read sample 25, whose raw y on the straight segment is 0.2 +
    // 0.6 * 25 / 49, unscaled by the range.
    EXPECT_NEAR(eval->GetPoint(0.5f), 0.2f + 0.6f * SampleX(25), 1e-6f);
    EXPECT_EQ(eval->GetSplineProfile(), curve.Save());
}

} // namespace
