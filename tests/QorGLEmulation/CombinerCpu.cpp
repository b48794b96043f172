// Processor evaluation of the combiner equations.
#include "CombinerCpu.h"

#include <algorithm>

namespace {

// Slot 15 is never written, so every register Slot does not know reads as zero.
struct SRegisters {
    SColour value[16]; // indexed by Slot()
};

// Texture units 0 to 3 map to slots 9 to 12 (GL_TEXTURE2_ARB gives 11). Slots 13 and 14 are never
// used.
int Slot(GLenum reg)
{
    switch (reg) {
    case GL_PRIMARY_COLOR_NV: return 0;
    case GL_SECONDARY_COLOR_NV: return 1;
    case GL_SPARE0_NV: return 2;
    case GL_SPARE1_NV: return 3;
    case GL_FOG: return 4;
    case GL_CONSTANT_COLOR0_NV: return 5;
    case GL_CONSTANT_COLOR1_NV: return 6;
    case GL_E_TIMES_F_NV: return 7;
    case GL_SPARE0_PLUS_SECONDARY_COLOR_NV: return 8;
    default:
        if (reg >= GL_TEXTURE0_ARB && reg < GL_TEXTURE0_ARB + 4)
            return 9 + int(reg - GL_TEXTURE0_ARB);
        return 15; // zero
    }
}

float Map(GLenum mapping, float x)
{
    switch (mapping) {
    // The unsigned mappings first clamp negative input to 0. For example, expand-normal turns 0.75
    // into 0.5 and turns -0.3 into -1.
    case GL_UNSIGNED_IDENTITY_NV: return std::max(0.0f, x);
    // Invert clamps at both ends, so 1.3 becomes 0.
    case GL_UNSIGNED_INVERT_NV: return 1.0f - std::clamp(x, 0.0f, 1.0f);
    case GL_EXPAND_NORMAL_NV: return 2.0f * std::max(0.0f, x) - 1.0f;
    case GL_EXPAND_NEGATE_NV: return -2.0f * std::max(0.0f, x) + 1.0f;
    case GL_HALF_BIAS_NORMAL_NV: return std::max(0.0f, x) - 0.5f;
    case GL_HALF_BIAS_NEGATE_NV: return -std::max(0.0f, x) + 0.5f;
    case GL_SIGNED_NEGATE_NV: return -x;
    // Signed identity and any unknown mapping pass the value through unchanged.
    default: return x;
    }
}

// The three colour components (or the one alpha, replicated) of an input.
SColour Read(const SRegisters& r, const CQorCombinerState::SInput& in)
{
    const SColour& v = r.value[Slot(in.input)];
    SColour out;
    for (int c = 0; c < 4; ++c) {
        // Alpha usage copies alpha into all four components and blue usage copies blue. Any other
        // usage keeps each component in its own place.
        float x = in.usage == GL_ALPHA ? v[3] : in.usage == GL_BLUE ? v[2] : v[c];
        out[c] = Map(in.mapping, x);
    }
    return out;
}

} // namespace

SColour EvaluateCombiners(const CQorCombinerState& state, const SCombinerInputs& inputs)
{
    SRegisters r;
    for (SColour& v : r.value)
        v = {0, 0, 0, 0};
    r.value[0] = inputs.primary;
    r.value[1] = inputs.secondary;
    // Spare0 starts with texture 0's alpha in its alpha component and zero in its colour
    // components.
    r.value[2] = {0, 0, 0, inputs.textures[0][3]};
    // The fog register carries the fog colour, with the fog factor in its alpha.
    r.value[4] = {inputs.fogColour[0], inputs.fogColour[1], inputs.fogColour[2], inputs.fogFactor};
    for (int u = 0; u < 4; ++u)
        r.value[9 + u] = inputs.textures[u];
    for (int s = 0; s < state.m_nStages; ++s) {
        const CQorCombinerState::SStage& stage = state.m_stages[s];
        for (int k = 0; k < 2; ++k) {
            // The constants are reloaded before every stage, taken from that stage when per-stage
            // constants are on and otherwise from the shared pair.
            for (int c = 0; c < 4; ++c)
                r.value[5 + k][c] = state.m_bPerStageConstants ? stage.constants[k][c] : state.m_fConstants[k][c];
        }
        // Writes go into a copy, so both portions of a stage read the registers as they stood at
        // the start of the stage. The alpha portion never sees the colour portion's outputs.
        SRegisters next = r;
        for (int p = 0; p < 2; ++p) {
            const CQorCombinerState::SPortion& portion = p == 0 ? stage.rgb : stage.alpha;
            SColour v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = Read(r, portion.variables[i]);
            SColour ab, cd, sum;
            // Dot products use only the three colour components, and the result is copied into all
            // four components of the output.
            float abDot = v[0][0] * v[1][0] + v[0][1] * v[1][1] + v[0][2] * v[1][2];
            float cdDot = v[2][0] * v[3][0] + v[2][1] * v[3][1] + v[2][2] * v[3][2];
            for (int c = 0; c < 4; ++c) {
                ab[c] = portion.abDot ? abDot : v[0][c] * v[1][c];
                cd[c] = portion.cdDot ? cdDot : v[2][c] * v[3][c];
                // Mux picks CD when spare0's alpha at the start of the stage is 0.5 or more, and
                // AB otherwise.
                sum[c] = portion.muxSum ? (r.value[2][3] >= 0.5f ? cd[c] : ab[c]) : ab[c] + cd[c];
            }
            // The bias is added before scaling. For example, bias -0.5 with scale 2 turns 0.8 into
            // (0.8 - 0.5) * 2 = 0.6, and the result is then clamped to [-1, 1].
            float scale = portion.scale == GL_SCALE_BY_TWO_NV    ? 2.0f
                          : portion.scale == GL_SCALE_BY_FOUR_NV ? 4.0f
                          : portion.scale == GL_SCALE_BY_ONE_HALF_NV ? 0.5f
                                                                     : 1.0f;
            float bias = portion.bias == GL_BIAS_BY_NEGATIVE_ONE_HALF_NV ? -0.5f : 0.0f;
            const GLenum outputs[3] = {portion.abOutput, portion.cdOutput, portion.sumOutput};
            const SColour* values[3] = {&ab, &cd, &sum};
            for (int k = 0; k < 3; ++k) {
                if (outputs[k] == GL_DISCARD_NV)
                    continue;
                SColour& dst = next.value[Slot(outputs[k])];
                // The colour portion writes only components 0 to 2, and the alpha portion writes
                // only component 3.
                for (int c = p == 0 ? 0 : 3; c < (p == 0 ? 3 : 4); ++c)
                    dst[c] = std::clamp(((*values[k])[c] + bias) * scale, -1.0f, 1.0f);
            }
        }
        r = next;
    }
    // The final stage always reads the shared constants, even when per-stage constants were in
    // use.
    for (int k = 0; k < 2; ++k) {
        for (int c = 0; c < 4; ++c)
            r.value[5 + k][c] = state.m_fConstants[k][c];
    }
    for (int c = 0; c < 4; ++c) {
        // Spare0 plus secondary goes into slot 8, clamped to [0, 1] only when colour-sum clamping
        // is on.
        float sum = r.value[2][c] + r.value[1][c];
        r.value[8][c] = state.m_bColorSumClamp ? std::clamp(sum, 0.0f, 1.0f) : sum;
    }
    // E times F is computed first and stored in slot 7, so the final variables A to D can read it.
    SColour e = Read(r, state.m_final[4]), f = Read(r, state.m_final[5]);
    for (int c = 0; c < 4; ++c)
        r.value[7][c] = e[c] * f[c];
    SColour a = Read(r, state.m_final[0]), b = Read(r, state.m_final[1]);
    SColour cc = Read(r, state.m_final[2]), d = Read(r, state.m_final[3]);
    SColour g = Read(r, state.m_final[6]);
    SColour out;
    for (int c = 0; c < 3; ++c)
        out[c] = std::clamp(a[c] * b[c] + (1.0f - a[c]) * cc[c] + d[c], 0.0f, 1.0f);
    // Alpha comes only from G's alpha, clamped to [0, 1].
    out[3] = std::clamp(g[3], 0.0f, 1.0f);
    return out;
}
