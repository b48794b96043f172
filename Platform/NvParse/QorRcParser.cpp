// Register combiner texts. A portion's first product goes to the AB part of
// the stage and the second to CD; "sum()" and "mux()" name the register of
// their total. A lone operand is a product with one.
#include "QorRcParser.h"

#include "QorCLocale.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// One lexical token with the line it starts on; for numbers, value holds the parsed value and text
// the exact characters read.
struct SToken {
    std::string text;
    int line = 1;
    bool number = false;
    double value = 0.0;
};

// Splits the text after the header into identifiers, numbers and one-character punctuation,
// skipping blanks and both comment styles. It stops with one message at the first bad character or
// unclosed block comment. A minus sign is always its own token, so Number applies it.
bool Tokenize(const char* text, std::vector<SToken>& tokens, std::string& error)
{
    int line = 1;
    const char* p = text;
    while (*p) {
        if (*p == '\n') {
            ++line;
            ++p;
        } else if (std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        } else if (p[0] == '/' && p[1] == '/') {
            // The newline itself is left for the first branch, so the line count stays right.
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end) {
                error = "line " + std::to_string(line) + ": comment not closed";
                return false;
            }
            // Newlines inside a block comment are counted, so later tokens keep their true line.
            for (; p < end; ++p)
                line += *p == '\n';
            p = end + 2;
        } else if (std::isalpha(static_cast<unsigned char>(*p)) || *p == '_') {
            SToken token;
            token.line = line;
            // Digits and underscores continue an identifier, so tex0 and spare0_plus_col1 are
            // single tokens. tex0.a gives tex0, '.' and a, because that dot is not followed by a
            // digit.
            while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')
                token.text += *p++;
            tokens.push_back(token);
        } else if (std::isdigit(static_cast<unsigned char>(*p)) ||
                   (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1])))) {
            char* end = nullptr;
            SToken token;
            token.line = line;
            token.number = true;
            // end is left past the number's characters; that span becomes the token's text, and
            // scanning resumes there.
            token.value = QorStrtodC(p, &end);
            token.text.assign(p, size_t(end - p));
            p = end;
            tokens.push_back(token);
        } else if (std::strchr("=(),;{}.*+-", *p)) {
            SToken token;
            token.line = line;
            token.text = *p++;
            tokens.push_back(token);
        } else {
            error = "line " + std::to_string(line) + ": unexpected character '" + std::string(1, *p) + "'";
            return false;
        }
    }
    return true;
}

struct SRegisterName {
    const char* name;
    GLenum value;
};

// Register names in the text. The table serves both reading and writing: Input refuses discard,
// and Portion refuses zero, fog, both constants, final_product and spare0_plus_col1 as targets.
const SRegisterName kRegisters[] = {
    {"zero", GL_ZERO},           {"col0", GL_PRIMARY_COLOR_NV}, {"col1", GL_SECONDARY_COLOR_NV},
    {"tex0", GL_TEXTURE0_ARB},   {"tex1", GL_TEXTURE1_ARB},     {"tex2", GL_TEXTURE2_ARB},
    {"tex3", GL_TEXTURE3_ARB},   {"spare0", GL_SPARE0_NV},      {"spare1", GL_SPARE1_NV},
    {"fog", GL_FOG},             {"const0", GL_CONSTANT_COLOR0_NV}, {"const1", GL_CONSTANT_COLOR1_NV},
    {"discard", GL_DISCARD_NV},  {"final_product", GL_E_TIMES_F_NV},
    {"spare0_plus_col1", GL_SPARE0_PLUS_SECONDARY_COLOR_NV},
};

// Recursive-descent reader over the token list with one cursor, m_nPos. Each rule consumes its
// tokens and fills the shared result. On the first mismatch it appends one message through Fail
// and returns false, and every caller passes that false straight up, so reading stops at the first
// error.
class CReader {
public:
    CReader(std::vector<SToken>& tokens, CQorRcParser::SResult& result, std::vector<std::string>& errors)
        : m_tokens(tokens), m_result(result), m_errors(errors)
    {
    }

    // Top-level statements may come in any order. A stage copies the global constants when its
    // opening brace is read, so a const0 given after a stage does not reach that stage's own
    // constants.
    bool Program()
    {
        int stages = 0;
        while (!AtEnd()) {
            if (Is("const0") || Is("const1")) {
                int which = Peek().text == "const1" ? 1 : 0;
                Next();
                if (!Constant(m_result.state.m_fConstants[which]))
                    return false;
                m_result.constantSet[which] = true;
            } else if (Is("{")) {
                if (stages >= CQorCombinerState::MaxStages)
                    return Fail("more than 8 general combiners");
                if (!Stage(stages++))
                    return false;
            } else if (Is("final_product")) {
                Next();
                CQorCombinerState::SInput e, f;
                if (!Expect("=") || !Input(e, true, GL_RGB) || !Expect("*") || !Input(f, true, GL_RGB) ||
                    !Expect(";") || !Final(GL_VARIABLE_E_NV, e) || !Final(GL_VARIABLE_F_NV, f))
                    return false;
            } else if (Is("out")) {
                if (!Output())
                    return false;
            } else if (Is("clamp_color_sum")) {
                Next();
                if (!Expect("(") || !Expect(")") || !Expect(";"))
                    return false;
                m_result.state.m_bColorSumClamp = true;
            } else {
                return Fail("unexpected '" + Peek().text + "'");
            }
        }
        // A text without any general stage still runs one; a text holding only out.rgb, for
        // example, keeps stage 0 with its portions as the state left them.
        m_result.state.m_nStages = stages > 0 ? stages : 1;
        return true;
    }

private:
    bool AtEnd() const { return m_nPos >= m_tokens.size(); }
    const SToken& Peek() const
    {
        // Past the end, a placeholder token lets messages read "... before 'end of text'". Its
        // line is not used, since Fail works out its own.
        static const SToken end{"end of text", 0, false, 0.0};
        return AtEnd() ? end : m_tokens[m_nPos];
    }
    bool Is(const char* text) const { return !AtEnd() && m_tokens[m_nPos].text == text; }
    void Next() { ++m_nPos; }
    bool Fail(const std::string& message)
    {
        // The line is that of the current token, or of the last token at the end, or 1 for a text
        // with no tokens.
        int line = AtEnd() ? (m_tokens.empty() ? 1 : m_tokens.back().line) : m_tokens[m_nPos].line;
        m_errors.push_back("line " + std::to_string(line) + ": " + message);
        return false;
    }
    bool Expect(const char* text)
    {
        if (!Is(text))
            return Fail(std::string("'") + text + "' expected before '" + Peek().text + "'");
        Next();
        return true;
    }

    bool Number(GLfloat& value)
    {
        bool negative = false;
        // The sign is a separate token, so "- 0.5" and "-0.5" read the same.
        if (Is("-")) {
            negative = true;
            Next();
        }
        if (AtEnd() || !m_tokens[m_nPos].number)
            return Fail("a number is expected before '" + Peek().text + "'");
        value = GLfloat(negative ? -m_tokens[m_nPos].value : m_tokens[m_nPos].value);
        Next();
        return true;
    }

    bool Constant(GLfloat value[4])
    {
        if (!Expect("=") || !Expect("("))
            return false;
        for (int k = 0; k < 4; ++k) {
            if ((k > 0 && !Expect(",")) || !Number(value[k]))
                return false;
            // The range is checked after the sign is applied, so -0.1 and 1.5 both fail.
            if (value[k] < 0 || value[k] > 1)
                return Fail("constant colour components lie in 0 to 1");
        }
        return Expect(")") && Expect(";");
    }

    bool Register(GLenum& value)
    {
        // The first table entry equal to the token wins; on success the token is consumed.
        for (const SRegisterName& r : kRegisters) {
            if (Is(r.name)) {
                value = r.value;
                Next();
                return true;
            }
        }
        return Fail("unknown register '" + Peek().text + "'");
    }

    // An operand: a register with its component and mapping.
    bool Input(CQorCombinerState::SInput& in, bool final, GLenum portion)
    {
        bool negate = false;
        if (Is("-")) {
            negate = true;
            Next();
        }
        static const struct {
            const char* name;
            GLenum plain, negated;
        } kMappings[] = {
            {"unsigned", GL_UNSIGNED_IDENTITY_NV, GL_NONE},
            {"unsigned_invert", GL_UNSIGNED_INVERT_NV, GL_NONE},
            {"expand", GL_EXPAND_NORMAL_NV, GL_EXPAND_NEGATE_NV},
            {"half_bias", GL_HALF_BIAS_NORMAL_NV, GL_HALF_BIAS_NEGATE_NV},
        };
        GLenum mapping = GL_NONE;
        bool wrapped = false;
        // At most one mapping function wraps an operand, and negation picks its negated form:
        // -expand(tex0) gives GL_EXPAND_NEGATE_NV. The unsigned mappings have no negated form and
        // fail when negated.
        for (const auto& m : kMappings) {
            if (Is(m.name)) {
                mapping = negate ? m.negated : m.plain;
                if (mapping == GL_NONE)
                    return Fail(std::string("'") + m.name + "' cannot be negated");
                wrapped = true;
                Next();
                if (!Expect("("))
                    return false;
                break; // one mapping: a second name is read as the register
            }
        }
        // A bare operand reads unsigned identity in the final combiner, which accepts no negation.
        // In a general stage it reads signed identity or signed negate.
        if (!wrapped) {
            if (final && negate)
                return Fail("the final combiner takes no negated inputs");
            mapping = final ? GL_UNSIGNED_IDENTITY_NV : negate ? GL_SIGNED_NEGATE_NV : GL_SIGNED_IDENTITY_NV;
        }
        GLenum reg = GL_ZERO;
        if (!Register(reg))
            return false;
        if (reg == GL_DISCARD_NV)
            return Fail("discard cannot be read");
        // The component defaults to the portion's own: rgb in the rgb portion, alpha in the alpha
        // portion. A suffix can pick another; tex1.b in an rgb portion gives GL_BLUE, which the
        // portion check later refuses.
        GLenum usage = portion == GL_ALPHA ? GL_ALPHA : GL_RGB;
        if (Is(".")) {
            Next();
            if (Is("a") || Is("alpha"))
                usage = GL_ALPHA;
            else if (Is("b") || Is("blue"))
                usage = GL_BLUE;
            else if (Is("rgb"))
                usage = GL_RGB;
            else
                return Fail("unknown component '" + Peek().text + "'");
            Next();
        }
        // The component suffix sits inside the mapping's parentheses, as in expand(tex0.a).
        if (wrapped && !Expect(")"))
            return false;
        in = {reg, mapping, usage};
        return true;
    }

    // Reads one portion block: scale or bias lines, at most one "reg = sum();" or "reg = mux();",
    // and up to two product lines ("reg = x * y;", "reg = x . y;" for a dot product, or "reg =
    // x;"). Its four inputs are reset to zero first, so inputs the block leaves out read zero. The
    // whole portion is checked at the closing brace.
    bool Portion(int stage, GLenum portionName)
    {
        CQorCombinerState::SStage& st = m_result.state.m_stages[stage];
        CQorCombinerState::SPortion& portion = portionName == GL_RGB ? st.rgb : st.alpha;
        CQorCombinerState::SPortion fresh;
        for (CQorCombinerState::SInput& in : fresh.variables)
            in = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, portionName == GL_RGB ? GLenum(GL_RGB) : GLenum(GL_ALPHA)};
        portion = fresh;
        int products = 0;
        bool sumSet = false;
        if (!Expect("{"))
            return false;
        while (!Is("}")) {
            if (AtEnd())
                return Fail("'}' expected at the end of a portion");
            static const struct {
                const char* name;
                GLenum scale, bias;
            } kScales[] = {
                {"scale_by_two", GL_SCALE_BY_TWO_NV, GL_NONE},
                {"scale_by_four", GL_SCALE_BY_FOUR_NV, GL_NONE},
                {"scale_by_one_half", GL_SCALE_BY_ONE_HALF_NV, GL_NONE},
                {"bias_by_negative_one_half", GL_NONE, GL_BIAS_BY_NEGATIVE_ONE_HALF_NV},
                {"bias_by_negative_one_half_scale_by_two", GL_SCALE_BY_TWO_NV, GL_BIAS_BY_NEGATIVE_ONE_HALF_NV},
            };
            bool scaled = false;
            for (const auto& s : kScales) {
                if (Is(s.name)) {
                    Next();
                    if (!Expect("(") || !Expect(")") || !Expect(";"))
                        return false;
                    // A later scale line replaces an earlier one.
                    portion.scale = s.scale;
                    portion.bias = s.bias;
                    scaled = true;
                    break;
                }
            }
            if (scaled)
                continue;
            GLenum target = GL_DISCARD_NV;
            if (!Register(target))
                return false;
            if (target == GL_ZERO || target == GL_FOG || target == GL_CONSTANT_COLOR0_NV ||
                target == GL_CONSTANT_COLOR1_NV || target == GL_E_TIMES_F_NV ||
                target == GL_SPARE0_PLUS_SECONDARY_COLOR_NV) {
                // Stepping back makes Fail report, and name, the target token rather than the one
                // after it.
                --m_nPos;
                return Fail("'" + Peek().text + "' cannot be written");
            }
            if (!Expect("="))
                return false;
            if (Is("sum") || Is("mux")) {
                bool mux = Is("mux");
                Next();
                if (!Expect("(") || !Expect(")") || !Expect(";"))
                    return false;
                if (sumSet)
                    return Fail("a portion has one sum or mux");
                portion.sumOutput = target;
                portion.muxSum = mux;
                sumSet = true;
                continue;
            }
            if (products >= 2)
                return Fail("a portion has at most two products");
            // b defaults to the unsigned invert of zero, which maps to 1 - 0 = 1.
            CQorCombinerState::SInput a, b{GL_ZERO, GL_UNSIGNED_INVERT_NV, portionName == GL_RGB ? GLenum(GL_RGB) : GLenum(GL_ALPHA)};
            if (!Input(a, false, portionName))
                return false;
            bool dot = false;
            if (Is("*") || Is(".")) {
                dot = Is(".");
                Next();
                if (!Input(b, false, portionName))
                    return false;
            }
            if (!Expect(";"))
                return false;
            // The first product fills A and B and writes to abOutput; the second fills C and D and
            // writes to cdOutput. "spare0 = tex0 * col0; spare1 = tex1 . col1;" sets A=tex0,
            // B=col0, C=tex1, D=col1 with cdDot on.
            portion.variables[2 * products] = a;
            portion.variables[2 * products + 1] = b;
            (products == 0 ? portion.abOutput : portion.cdOutput) = target;
            (products == 0 ? portion.abDot : portion.cdDot) = dot;
            ++products;
        }
        Next();
        // Only now, with the portion complete, are inputs and outputs checked with the entry
        // points' rules. The message is generic because those checks return only a GL error code.
        for (int v = 0; v < 4; ++v) {
            const CQorCombinerState::SInput& in = portion.variables[v];
            GLenum error = CQorCombinerState::CheckInput(portionName, GL_VARIABLE_A_NV + GLenum(v), in.input, in.mapping,
                                                         in.usage);
            if (error != GL_NO_ERROR)
                return Fail(std::string(portionName == GL_RGB ? "rgb" : "alpha") +
                            " portion: an operand is not allowed there");
        }
        if (CQorCombinerState::CheckOutput(portionName, portion.abOutput, portion.cdOutput, portion.sumOutput,
                                           portion.scale, portion.bias, portion.abDot, portion.cdDot) != GL_NO_ERROR)
            return Fail(std::string(portionName == GL_RGB ? "rgb" : "alpha") +
                        " portion: outputs, dot products or scale are not allowed as written");
        return true;
    }

    bool Stage(int stage)
    {
        // Every stage starts from the global constants, so a stage naming only const1 still has
        // const0 as given at top level before it.
        Next(); // {
        bool rgb = false, alpha = false;
        CQorCombinerState::SStage& st = m_result.state.m_stages[stage];
        for (int k = 0; k < 2; ++k) {
            for (int c = 0; c < 4; ++c)
                st.constants[k][c] = m_result.state.m_fConstants[k][c];
        }
        // rgb and alpha may each appear once; a repeated one falls through to the error branch. A
        // portion left out keeps what the state already held.
        while (!Is("}")) {
            if (AtEnd())
                return Fail("'}' expected at the end of a general combiner");
            if (Is("const0") || Is("const1")) {
                int which = Peek().text == "const1" ? 1 : 0;
                Next();
                if (!Constant(st.constants[which]))
                    return false;
                // One stage naming a constant turns per-stage constants on for the whole text; the
                // other stages then use their copies of the global values.
                m_result.perStageConstants = true;
            } else if (Is("rgb") && !rgb) {
                Next();
                rgb = true;
                if (!Portion(stage, GL_RGB))
                    return false;
            } else if (Is("alpha") && !alpha) {
                Next();
                alpha = true;
                if (!Portion(stage, GL_ALPHA))
                    return false;
            } else {
                return Fail("unexpected '" + Peek().text + "' in a general combiner");
            }
        }
        Next();
        return true;
    }

    bool Final(GLenum variable, const CQorCombinerState::SInput& in)
    {
        CQorCombinerState::SInput use = in;
        // Variable G takes alpha or blue only, so an explicit .rgb on out.a reads alpha instead.
        if (variable == GL_VARIABLE_G_NV && use.usage == GL_RGB)
            use.usage = GL_ALPHA;
        if (CQorCombinerState::CheckFinalInput(variable, use.input, use.mapping, use.usage) != GL_NO_ERROR)
            return Fail("final combiner: an operand is not allowed there");
        // Variables are consecutive enums, so G lands at index 6.
        m_result.state.m_final[variable - GL_VARIABLE_A_NV] = use;
        m_result.finalSet = true;
        return true;
    }

    // Accepts "out.a = x;" for G. For A to D it accepts "out.rgb = lerp(a, b, c) + d;", "a * b +
    // d;" or "x + d;", with the "+ d" optional. Variables the form leaves out are set to zero:
    // "out.rgb = tex0 * col0 + fog;" gives A=tex0, B=col0, C=zero, D=fog.
    bool Output()
    {
        Next(); // out
        if (!Expect("."))
            return false;
        if (Is("a") || Is("alpha")) {
            Next();
            CQorCombinerState::SInput g;
            return Expect("=") && Input(g, true, GL_ALPHA) && Expect(";") && Final(GL_VARIABLE_G_NV, g);
        }
        if (!Is("rgb"))
            return Fail("out.rgb or out.a expected");
        Next();
        if (!Expect("="))
            return false;
        const CQorCombinerState::SInput zero{GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
        CQorCombinerState::SInput a = zero, b = zero, c = zero, d = zero;
        if (Is("lerp")) {
            Next();
            if (!Expect("(") || !Input(a, true, GL_RGB) || !Expect(",") || !Input(b, true, GL_RGB) || !Expect(",") ||
                !Input(c, true, GL_RGB) || !Expect(")"))
                return false;
        } else {
            CQorCombinerState::SInput first;
            if (!Input(first, true, GL_RGB))
                return false;
            if (Is("*")) {
                Next();
                a = first;
                if (!Input(b, true, GL_RGB))
                    return false;
            } else {
                c = first; // lerp(0, 0, x) is x
            }
        }
        if (Is("+")) {
            Next();
            if (!Input(d, true, GL_RGB))
                return false;
        }
        // All four of A to D are written, replacing earlier settings, and each is checked; the
        // first one that fails stops the rest.
        return Expect(";") && Final(GL_VARIABLE_A_NV, a) && Final(GL_VARIABLE_B_NV, b) &&
               Final(GL_VARIABLE_C_NV, c) && Final(GL_VARIABLE_D_NV, d);
    }

    std::vector<SToken>& m_tokens;
    CQorRcParser::SResult& m_result;
    std::vector<std::string>& m_errors;
    size_t m_nPos = 0;
};

} // namespace

bool CQorRcParser::Parse(const char* text, SResult& result)
{
    // Errors and result are reset on every call, so a failed parse leaves a result partly filled
    // by the statements before the error.
    m_vErrors.clear();
    result = SResult();
    // The header must be the first seven characters; a null text gets the same message.
    if (!text || std::strncmp(text, "!!RC1.0", 7) != 0) {
        m_vErrors.push_back("line 1: the text does not begin with !!RC1.0");
        return false;
    }
    std::vector<SToken> tokens;
    std::string error;
    if (!Tokenize(text + 7, tokens, error)) {
        m_vErrors.push_back(error);
        return false;
    }
    CReader reader(tokens, result, m_vErrors);
    return reader.Program();
}
