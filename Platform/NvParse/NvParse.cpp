// The text compiler: reads a text, reports its errors, and issues the
// combiner or vertex program calls, which a display list being compiled
// records like any other.
#include "NvParse.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "QorOpenGLExtensions.h"
#include "QorRcParser.h"
#include "QorVertexProgramNV.h"

namespace {

// Owns copies of the last call's messages in texts, and a null-terminated array of pointers into
// them in list. list starts as a lone null, so nvparse_errors has a valid empty answer before any
// nvparse call.
struct SErrors {
    std::vector<std::string> texts;
    std::vector<const char*> list{nullptr};

    void Set(const std::vector<std::string>& errors)
    {
        // The copy is taken first and the pointers come from the stored strings, so they stay
        // valid until the next Set replaces texts.
        texts = errors;
        list.clear();
        for (const std::string& text : texts)
            list.push_back(text.c_str());
        list.push_back(nullptr);
    }
};

SErrors& Errors()
{
    // One instance for the process, built on first use; every nvparse call overwrites it.
    static SErrors errors;
    return errors;
}

bool CombinersLoaded()
{
    // The upload calls all five of these entry points unconditionally. The per-stage entry point
    // is checked on its own later, since only texts with per-stage constants need it.
    return glCombinerParameteriNV && glCombinerParameterfvNV && glCombinerInputNV && glCombinerOutputNV &&
           glFinalCombinerInputNV;
}

void SetPortion(GLenum stage, GLenum portionName, const CQorCombinerState::SPortion& portion)
{
    for (int v = 0; v < 4; ++v) {
        const CQorCombinerState::SInput& in = portion.variables[v];
        // Variables A to D are consecutive enums, so v = 2 gives GL_VARIABLE_C_NV.
        glCombinerInputNV(stage, portionName, GL_VARIABLE_A_NV + GLenum(v), in.input, in.mapping, in.usage);
    }
    glCombinerOutputNV(stage, portionName, portion.abOutput, portion.cdOutput, portion.sumOutput, portion.scale,
                       portion.bias, portion.abDot, portion.cdDot, portion.muxSum);
}

void Combiners(const char* text, std::vector<std::string>& errors)
{
    CQorRcParser parser;
    CQorRcParser::SResult result;
    if (!parser.Parse(text, result)) {
        // A parse failure issues no GL calls at all; the parser's messages replace the list.
        errors = parser.GetErrors();
        return;
    }
    if (!CombinersLoaded()) {
        errors.push_back("line 1: register combiners are not available on this context");
        return;
    }
    const CQorCombinerState& state = result.state;
    // The stage count is set before any stage is written. Only the constants the text named are
    // sent; the others keep their current GL value.
    glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, state.m_nStages);
    for (int k = 0; k < 2; ++k) {
        if (result.constantSet[k])
            glCombinerParameterfvNV(k == 0 ? GL_CONSTANT_COLOR0_NV : GL_CONSTANT_COLOR1_NV, state.m_fConstants[k]);
    }
    for (int s = 0; s < state.m_nStages; ++s) {
        GLenum stage = GL_COMBINER0_NV + GLenum(s);
        SetPortion(stage, GL_RGB, state.m_stages[s].rgb);
        SetPortion(stage, GL_ALPHA, state.m_stages[s].alpha);
    }
    if (result.perStageConstants) {
        if (!glCombinerStageParameterfvNV) {
            errors.push_back("line 1: per-stage constants are not available on this context");
            return;
        }
        for (int s = 0; s < state.m_nStages; ++s) {
            GLenum stage = GL_COMBINER0_NV + GLenum(s);
            glCombinerStageParameterfvNV(stage, GL_CONSTANT_COLOR0_NV, state.m_stages[s].constants[0]);
            glCombinerStageParameterfvNV(stage, GL_CONSTANT_COLOR1_NV, state.m_stages[s].constants[1]);
        }
        glEnable(GL_PER_STAGE_CONSTANTS_NV);
    } else if (glCombinerStageParameterfvNV) {
        // Without per-stage constants the flag is cleared, but only when the per-stage entry point
        // exists, so a context lacking it is never sent that enum.
        glDisable(GL_PER_STAGE_CONSTANTS_NV);
    }
    // The final combiner is sent only when the text gave it, as all seven variables A to G.
    if (result.finalSet) {
        for (int v = 0; v < 7; ++v) {
            const CQorCombinerState::SInput& in = state.m_final[v];
            glFinalCombinerInputNV(GL_VARIABLE_A_NV + GLenum(v), in.input, in.mapping, in.usage);
        }
    }
    glCombinerParameteriNV(GL_COLOR_SUM_CLAMP_NV, state.m_bColorSumClamp ? GL_TRUE : GL_FALSE);
}

void VertexProgram(const char* text, bool haveName, GLuint name, std::vector<std::string>& errors)
{
    CQorVertexProgramNV program;
    size_t length = std::strlen(text);
    if (!program.Parse(text, length)) {
        int line = 1;
        for (int i = 0; i < program.GetErrorPosition() && size_t(i) < length; ++i)
            line += text[i] == '\n';
        errors.push_back("line " + std::to_string(line) + ": " + program.GetError());
    }
    if (!haveName) {
        errors.push_back("line 1: a vertex program text needs the program name as its argument");
        return;
    }
    if (!glLoadProgramNV) {
        errors.push_back("line 1: vertex programs are not available on this context");
        return;
    }
    // Loaded even when refused, so the caller's glGetError sees the failure.
    glLoadProgramNV(GL_VERTEX_PROGRAM_NV, name, GLsizei(length), reinterpret_cast<const GLubyte*>(text));
}

} // namespace

void nvparse(const char* input, int argc, ...)
{
    // Each call replaces the error list, so a successful call leaves it empty.
    std::vector<std::string> errors;
    if (!input) {
        errors.push_back("line 1: no text");
    } else if (std::strncmp(input, "!!RC1.0", 7) == 0) {
        Combiners(input, errors);
    } else if (std::strncmp(input, "!!VP1.0", 7) == 0) {
        va_list args;
        va_start(args, argc);
        // The program name is read as an int from the variable arguments only when argc is above
        // zero; otherwise VertexProgram reports it missing.
        GLuint name = argc > 0 ? GLuint(va_arg(args, int)) : 0;
        va_end(args);
        VertexProgram(input, argc > 0, name, errors);
    } else {
        errors.push_back("line 1: unknown text kind (neither !!RC1.0 nor !!VP1.0)");
    }
    Errors().Set(errors);
}

const char* const* nvparse_errors()
{
    return Errors().list.data();
}
