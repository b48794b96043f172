// The combiner text reader on its own: the system's fourteen texts, what one
// of them sets, and malformed texts.
#include "QorRcParser.h"

#include <cstdio>
#include <gtest/gtest.h>

#include "CommaLocale.h"
#include "EmuTestSupport.h"

namespace {

// Each of the 14 files in the rc folder must parse once const0 is filled in with 0.25.
TEST(CombinerText, AcceptsEverySystemText)
{
    std::vector<std::string> names = ListEmuData("rc");
    ASSERT_EQ(names.size(), 14u);
    for (const std::string& name : names) {
        std::string text = FormatCombinerText(ReadEmuData(name), 0.25f);
        CQorRcParser parser;
        CQorRcParser::SResult result;
        // A failing file is reported with its name and the parser's first error; the empty() check
        // keeps a failure that left no errors from indexing an empty vector.
        EXPECT_TRUE(parser.Parse(text.c_str(), result)) << name << ": "
                                                         << (parser.GetErrors().empty() ? "" : parser.GetErrors()[0]);
    }
}

TEST(CombinerText, ShadowListSetsTheStagesItDescribes)
{
    std::string text = FormatCombinerText(ReadEmuData("rc/list00.rc"), 0.25f);
    CQorRcParser parser;
    CQorRcParser::SResult r;
    ASSERT_TRUE(parser.Parse(text.c_str(), r));
    const CQorCombinerState& s = r.state;
    // const0 comes from FormatCombinerText, hence 0.25 with alpha 1; const1 is declared by the
    // file itself and has alpha 0.
    EXPECT_EQ(s.m_nStages, 2);
    EXPECT_TRUE(r.constantSet[0] && r.constantSet[1]);
    EXPECT_FLOAT_EQ(s.m_fConstants[0][0], 0.25f);
    EXPECT_FLOAT_EQ(s.m_fConstants[0][3], 1.0f);
    EXPECT_FLOAT_EQ(s.m_fConstants[1][3], 0.0f);
    // variables[0..3] are the portion's inputs A, B, C and D, so stage 0 rgb computes spare0 =
    // tex0 * tex3 + const0 * 1 with both products discarded.
    const CQorCombinerState::SPortion& p0 = s.m_stages[0].rgb;
    EXPECT_EQ(p0.variables[0].input, GLenum(GL_TEXTURE0_ARB));
    EXPECT_EQ(p0.variables[1].input, GLenum(GL_TEXTURE3_ARB));
    EXPECT_EQ(p0.variables[2].input, GLenum(GL_CONSTANT_COLOR0_NV));
    // A lone operand is a product with one.
    EXPECT_EQ(p0.variables[3].input, GLenum(GL_ZERO));
    EXPECT_EQ(p0.variables[3].mapping, GLenum(GL_UNSIGNED_INVERT_NV));
    EXPECT_EQ(p0.abOutput, GLenum(GL_DISCARD_NV));
    EXPECT_EQ(p0.cdOutput, GLenum(GL_DISCARD_NV));
    EXPECT_EQ(p0.sumOutput, GLenum(GL_SPARE0_NV));
    EXPECT_FALSE(p0.muxSum);
    EXPECT_EQ(s.m_stages[0].alpha.sumOutput, GLenum(GL_DISCARD_NV));
    EXPECT_EQ(s.m_stages[1].rgb.abOutput, GLenum(GL_SPARE1_NV));
    // final_product = tex1 * spare1; out.rgb = lerp(fog.a, final_product, fog); out.a = tex0.a
    EXPECT_EQ(s.m_final[4].input, GLenum(GL_TEXTURE1_ARB));
    EXPECT_EQ(s.m_final[5].input, GLenum(GL_SPARE1_NV));
    EXPECT_EQ(s.m_final[0].input, GLenum(GL_FOG));
    EXPECT_EQ(s.m_final[0].usage, GLenum(GL_ALPHA));
    EXPECT_EQ(s.m_final[1].input, GLenum(GL_E_TIMES_F_NV));
    EXPECT_EQ(s.m_final[2].input, GLenum(GL_FOG));
    EXPECT_EQ(s.m_final[2].usage, GLenum(GL_RGB));
    EXPECT_EQ(s.m_final[3].input, GLenum(GL_ZERO));
    EXPECT_EQ(s.m_final[6].input, GLenum(GL_TEXTURE0_ARB));
    EXPECT_EQ(s.m_final[6].usage, GLenum(GL_ALPHA));
}

TEST(CombinerText, ReadsMappingsComponentsScalesAndStageConstants)
{
    const char* text = "!!RC1.0 // comment\n{ const1 = (0, 0.5, 1, 1);\n"
                       "rgb { spare0 = expand(tex0) . -half_bias(col0.a); spare1 = -tex1.a * unsigned(const1); "
                       "col1 = mux(); scale_by_two(); }\n"
                       "alpha { discard = unsigned_invert(tex2.b); spare0 = sum(); bias_by_negative_one_half(); } }\n"
                       "/* final */ out.rgb = col1 * spare0 + spare1; out.a = unsigned_invert(zero);";
    CQorRcParser parser;
    CQorRcParser::SResult r;
    ASSERT_TRUE(parser.Parse(text, r)) << parser.GetErrors()[0];
    const CQorCombinerState::SPortion& rgb = r.state.m_stages[0].rgb;
    // "A . B" sets abDot; expand() maps to EXPAND_NORMAL, "-half_bias" to HALF_BIAS_NEGATE,
    // "-tex1.a" to SIGNED_NEGATE, unsigned() to UNSIGNED_IDENTITY, and a ".a" suffix sets usage
    // ALPHA.
    EXPECT_EQ(rgb.variables[0].mapping, GLenum(GL_EXPAND_NORMAL_NV));
    EXPECT_EQ(rgb.variables[1].mapping, GLenum(GL_HALF_BIAS_NEGATE_NV));
    EXPECT_EQ(rgb.variables[1].usage, GLenum(GL_ALPHA));
    EXPECT_TRUE(rgb.abDot);
    EXPECT_EQ(rgb.variables[2].mapping, GLenum(GL_SIGNED_NEGATE_NV));
    EXPECT_EQ(rgb.variables[2].usage, GLenum(GL_ALPHA));
    EXPECT_EQ(rgb.variables[3].mapping, GLenum(GL_UNSIGNED_IDENTITY_NV));
    // "col1 = mux()" sends the sum portion to GL_SECONDARY_COLOR_NV and marks it as a mux rather
    // than an add.
    EXPECT_EQ(rgb.sumOutput, GLenum(GL_SECONDARY_COLOR_NV));
    EXPECT_TRUE(rgb.muxSum);
    EXPECT_EQ(rgb.scale, GLenum(GL_SCALE_BY_TWO_NV));
    const CQorCombinerState::SPortion& alpha = r.state.m_stages[0].alpha;
    // In the alpha portion "tex2.b" selects usage BLUE, the only colour component allowed there.
    EXPECT_EQ(alpha.variables[0].usage, GLenum(GL_BLUE));
    EXPECT_EQ(alpha.bias, GLenum(GL_BIAS_BY_NEGATIVE_ONE_HALF_NV));
    // const1 is declared inside the stage braces, so it lands in that stage's own constants and
    // sets perStageConstants; its green, 0.5, is constants[1][1].
    EXPECT_TRUE(r.perStageConstants);
    EXPECT_FLOAT_EQ(r.state.m_stages[0].constants[1][1], 0.5f);
}

// A host's decimal comma changes neither how the text's constants are read
// nor how the fragment program writes them.
TEST(CombinerText, ConstantsKeepTheDecimalPointInACommaLocale)
{
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    std::string text = ReadEmuData("rc/list00.rc");
    // The declaration is given as a literal with decimal points, so the text holds "0.5" while the
    // comma locale is active. list00.rc must contain "%s", because replace at npos throws
    // std::out_of_range.
    text.replace(text.find("%s"), 2, "const0 = (0.5, 0.25, 0.125, 1.0);");
    CQorRcParser parser;
    CQorRcParser::SResult r;
    ASSERT_TRUE(parser.Parse(text.c_str(), r)) << (parser.GetErrors().empty() ? "" : parser.GetErrors()[0]);
    EXPECT_FLOAT_EQ(r.state.m_fConstants[0][0], 0.5f);
    EXPECT_FLOAT_EQ(r.state.m_fConstants[0][1], 0.25f);
    EXPECT_FLOAT_EQ(r.state.m_fConstants[0][2], 0.125f);
    CQorCombinerState::SUse use;
    // Units 0, 1 and 3 are the textures list00.rc reads: tex0 and tex3 in stage 0, and tex1 in the
    // final combiner.
    use.targets[0] = use.targets[1] = use.targets[3] = CQorCombinerState::Texture2D;
    const std::string program = r.state.ToFragmentProgram(use);
    // The expected line needs points in every fraction and the alpha of 1.0 written as "1".
    EXPECT_NE(program.find("PARAM k0 = {0.5, 0.25, 0.125, 1};"), std::string::npos) << program;
}

TEST(CombinerText, RefusesMalformedTexts)
{
    // Every text must be refused with at least one error that begins with "line ", including the
    // empty text and the text whose comment never closes.
    struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"!!RC2.0 out.rgb = tex0;", "wrong header"},
        {"!!RC1.0 { rgb { spare0 = tex9; } }", "unknown register"},
        {"!!RC1.0 { rgb { spare0 = tex0; spare1 = tex1; col0 = tex2; } }", "three products"},
        {"!!RC1.0 { rgb { spare0 = sum(); spare1 = mux(); } }", "two sums"},
        {"!!RC1.0 { rgb { const0 = tex0; } }", "constant written"},
        {"!!RC1.0 { rgb { spare0 = discard; } }", "discard read"},
        {"!!RC1.0 { alpha { spare0 = tex0 . tex1; } }", "dot product in alpha"},
        {"!!RC1.0 { rgb { spare0 = tex0.b; } }", "blue in rgb"},
        {"!!RC1.0 { alpha { spare0 = tex0.rgb; } }", "rgb in alpha"},
        {"!!RC1.0 { rgb { spare0 = fog.a; } }", "fog alpha in a general combiner"},
        {"!!RC1.0 { rgb { spare0 = tex0; spare0 = tex1; } }", "one register written twice"},
        {"!!RC1.0 { rgb { spare0 = tex0; }", "stage not closed"},
        {"!!RC1.0 { rgb { spare0 = tex0 } }", "semicolon missing"},
        {"!!RC1.0 {}{}{}{}{}{}{}{}{}", "nine stages"},
        {"!!RC1.0 const0 = (0.5, 0.5, 0.5);", "three components"},
        {"!!RC1.0 const0 = (0.5, 0.5, 1.5, 1);", "component above 1"},
        {"!!RC1.0 const0 = (0.5, x, 0.5, 1);", "not a number"},
        {"!!RC1.0 { rgb { spare0 = -unsigned(tex0); } }", "negated unsigned"},
        {"!!RC1.0 { rgb { spare0 = unsigned(expand(tex0); } }", "two mappings, one closed"},
        {"!!RC1.0 out.rgb = -tex0;", "negated final input"},
        {"!!RC1.0 out.rgb = expand(tex0);", "signed mapping in the final combiner"},
        {"!!RC1.0 out.x = tex0;", "unknown output"},
        {"!!RC1.0 final_product = final_product * tex0;", "product of itself"},
        {"!!RC1.0 out.a = spare0_plus_col1;", "colour sum as alpha"},
        {"!!RC1.0 out.rgb = tex0; @", "stray character"},
        {"!!RC1.0 /* never closed", "open comment"},
    };
    // Each case gets a new parser and result, so errors from one case cannot carry into the next.
    for (const auto& c : cases) {
        CQorRcParser parser;
        CQorRcParser::SResult r;
        EXPECT_FALSE(parser.Parse(c.text, r)) << c.why;
        // ASSERT ends the test at the first case that left no error, before GetErrors()[0] is read
        // from an empty vector.
        ASSERT_FALSE(parser.GetErrors().empty()) << c.why;
        // rfind("line ", 0) can only match at position 0, so a result of 0 means the first error
        // starts with "line ".
        EXPECT_EQ(parser.GetErrors()[0].rfind("line ", 0), 0u) << c.why;
    }
}

} // namespace
