// Register combiner state: argument checks and the equivalent fragment
// program. Registers hold values in [-1, 1] between stages; every input is
// mapped, multiplied or dotted, summed or muxed, scaled, biased and clamped
// as the combiner equations say.
#include "QorCombinerState.h"

#include "QorGlobals_v3.0.h"

#include <cstring>

namespace {

bool IsRegister(GLenum input)
{
    // Registers a general stage may read. Of the texture registers, only the first TextureUnits
    // units pass.
    return input == GL_ZERO || input == GL_CONSTANT_COLOR0_NV || input == GL_CONSTANT_COLOR1_NV ||
           input == GL_PRIMARY_COLOR_NV || input == GL_SECONDARY_COLOR_NV || input == GL_SPARE0_NV ||
           input == GL_SPARE1_NV || input == GL_FOG ||
           (input >= GL_TEXTURE0_ARB && input < GL_TEXTURE0_ARB + CQorCombinerState::TextureUnits);
}

bool IsWritable(GLenum output)
{
    // Registers a stage may write: discard, both colours, both spares and the texture registers.
    // Zero, fog and the constants are read-only.
    return output == GL_DISCARD_NV || output == GL_PRIMARY_COLOR_NV || output == GL_SECONDARY_COLOR_NV ||
           output == GL_SPARE0_NV || output == GL_SPARE1_NV ||
           (output >= GL_TEXTURE0_ARB && output < GL_TEXTURE0_ARB + CQorCombinerState::TextureUnits);
}

bool IsMapping(GLenum mapping)
{
    // Treats the mapping enums as one consecutive range, from unsigned identity to signed negate.
    return mapping >= GL_UNSIGNED_IDENTITY_NV && mapping <= GL_SIGNED_NEGATE_NV;
}

std::string Float4(const GLfloat v[4])
{
    // Nine significant digits are enough for a float to read back as the same value.
    return FormatString("{%.9g, %.9g, %.9g, %.9g}", double(v[0]), double(v[1]), double(v[2]), double(v[3]));
}

// The fragment program name of a register as read in a given stage (-1: the
// final combiner).
std::string Register(GLenum input, int stage, bool perStage)
{
    // Constants read in a stage use the per-stage copy only when per-stage constants are on. The
    // final combiner, stage -1, always reads k0 and k1. Zero and any unlisted value read qz, the
    // zero parameter.
    switch (input) {
    case GL_CONSTANT_COLOR0_NV: return perStage && stage >= 0 ? "k0s" + std::to_string(stage) : "k0";
    case GL_CONSTANT_COLOR1_NV: return perStage && stage >= 0 ? "k1s" + std::to_string(stage) : "k1";
    case GL_PRIMARY_COLOR_NV: return "rc0";
    case GL_SECONDARY_COLOR_NV: return "rc1";
    case GL_SPARE0_NV: return "rs0";
    case GL_SPARE1_NV: return "rs1";
    case GL_FOG: return "rf";
    case GL_E_TIMES_F_NV: return "ref";
    case GL_SPARE0_PLUS_SECONDARY_COLOR_NV: return "rsp";
    default:
        if (input >= GL_TEXTURE0_ARB && input < GL_TEXTURE0_ARB + CQorCombinerState::TextureUnits)
            return "rt" + std::to_string(input - GL_TEXTURE0_ARB);
        return "qz";
    }
}

// One mapped input into `into`.
void MapInput(std::string& out, const CQorCombinerState::SInput& in, int stage, bool perStage, const char* into)
{
    // An alpha or blue usage spreads that one component over all four; rgb takes the register as
    // is, and only the written components matter later.
    const char* select = in.usage == GL_ALPHA ? ".wwww" : in.usage == GL_BLUE ? ".zzzz" : "";
    std::string t = std::string("MOV t, ") + Register(in.input, stage, perStage) + select + ";\n";
    std::string v = into;
    // The mappings as written: unsigned identity is max(x, 0); unsigned invert is 1 - clamp(x, 0,
    // 1); expand is 2·max(x, 0) - 1, so 0.75 gives 0.5; half bias is max(x, 0) - 0.5. The negate
    // forms flip the sign, and signed identity, the default branch, copies x.
    switch (in.mapping) {
    case GL_UNSIGNED_IDENTITY_NV: out += t + "MAX " + v + ", t, qz;\n"; break;
    case GL_UNSIGNED_INVERT_NV: out += t + "MOV_SAT t, t;\nSUB " + v + ", qone, t;\n"; break;
    case GL_EXPAND_NORMAL_NV: out += t + "MAX t, t, qz;\nMAD " + v + ", t, qtwo, -qone;\n"; break;
    case GL_EXPAND_NEGATE_NV: out += t + "MAX t, t, qz;\nMAD " + v + ", t, -qtwo, qone;\n"; break;
    case GL_HALF_BIAS_NORMAL_NV: out += t + "MAX t, t, qz;\nSUB " + v + ", t, qhalf;\n"; break;
    case GL_HALF_BIAS_NEGATE_NV: out += t + "MAX t, t, qz;\nSUB " + v + ", qhalf, t;\n"; break;
    case GL_SIGNED_NEGATE_NV: out += t + "MOV " + v + ", -t;\n"; break;
    default: out += t + "MOV " + v + ", t;\n"; break;
    }
}

const char* TextureTarget(CQorCombinerState::ETarget target)
{
    switch (target) {
    case CQorCombinerState::Texture1D: return "1D";
    case CQorCombinerState::Texture2D: return "2D";
    case CQorCombinerState::Shadow2D: return "SHADOW2D";
    case CQorCombinerState::Texture3D: return "3D";
    case CQorCombinerState::TextureCube: return "CUBE";
    case CQorCombinerState::TextureRectangle: return "RECT";
    // Any other target yields null, and the unit is then read as zero.
    default: return nullptr;
    }
}

} // namespace

CQorCombinerState::CQorCombinerState()
{
    // Alpha-portion inputs get alpha usage; the rgb ones keep SInput's default.
    for (SStage& stage : m_stages) {
        for (SInput& in : stage.alpha.variables)
            in.usage = GL_ALPHA;
    }
    // The final combiner starts as fog over spare0 plus the secondary colour.
    m_final[0] = {GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA};
    m_final[1] = {GL_SPARE0_PLUS_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    m_final[2] = {GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    // G, the output alpha, starts as spare0's alpha.
    m_final[6] = {GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA};
}

GLenum CQorCombinerState::CheckInput(GLenum portion, GLenum variable, GLenum input, GLenum mapping, GLenum usage)
{
    // Unknown enums are reported before misused ones, since the checks run in this order.
    if ((portion != GL_RGB && portion != GL_ALPHA) || variable < GL_VARIABLE_A_NV || variable > GL_VARIABLE_D_NV ||
        !IsRegister(input) || !IsMapping(mapping) || (usage != GL_RGB && usage != GL_ALPHA && usage != GL_BLUE))
        return GL_INVALID_ENUM;
    // The alpha portion may not read rgb, and the rgb portion may not read blue.
    if ((portion == GL_ALPHA && usage == GL_RGB) || (portion == GL_RGB && usage == GL_BLUE))
        return GL_INVALID_OPERATION;
    // The fog factor is only for the final combiner.
    if (input == GL_FOG && usage == GL_ALPHA)
        return GL_INVALID_OPERATION;
    return GL_NO_ERROR;
}

GLenum CQorCombinerState::CheckOutput(GLenum portion, GLenum ab, GLenum cd, GLenum sum, GLenum scale, GLenum bias,
                                      bool abDot, bool cdDot)
{
    // Each output must be writable. Discard is writable, so a portion can drop any of its three
    // results.
    if ((portion != GL_RGB && portion != GL_ALPHA) || !IsWritable(ab) || !IsWritable(cd) || !IsWritable(sum))
        return GL_INVALID_ENUM;
    if (scale != GL_NONE && scale != GL_SCALE_BY_TWO_NV && scale != GL_SCALE_BY_FOUR_NV &&
        scale != GL_SCALE_BY_ONE_HALF_NV)
        return GL_INVALID_ENUM;
    if (bias != GL_NONE && bias != GL_BIAS_BY_NEGATIVE_ONE_HALF_NV)
        return GL_INVALID_ENUM;
    // Dot products are only for the rgb portion.
    if (portion == GL_ALPHA && (abDot || cdDot))
        return GL_INVALID_VALUE;
    // A bias combines only with no scale or with scale by two.
    if (bias != GL_NONE && (scale == GL_SCALE_BY_FOUR_NV || scale == GL_SCALE_BY_ONE_HALF_NV))
        return GL_INVALID_OPERATION;
    // Two results may not go to one register (ab and cd both spare0 fails), but any number of
    // results may be discarded.
    if ((ab != GL_DISCARD_NV && (ab == cd || ab == sum)) || (cd != GL_DISCARD_NV && cd == sum))
        return GL_INVALID_OPERATION;
    return GL_NO_ERROR;
}

GLenum CQorCombinerState::CheckFinalInput(GLenum variable, GLenum input, GLenum mapping, GLenum usage)
{
    // E times F and spare0 plus secondary colour are readable only by A to D, and there only as
    // rgb.
    bool special = input == GL_E_TIMES_F_NV || input == GL_SPARE0_PLUS_SECONDARY_COLOR_NV;
    // The final combiner accepts only the two unsigned mappings.
    if (variable < GL_VARIABLE_A_NV || variable > GL_VARIABLE_G_NV || (!IsRegister(input) && !special) ||
        (mapping != GL_UNSIGNED_IDENTITY_NV && mapping != GL_UNSIGNED_INVERT_NV) ||
        (usage != GL_RGB && usage != GL_ALPHA && usage != GL_BLUE))
        return GL_INVALID_ENUM;
    bool g = variable == GL_VARIABLE_G_NV;
    // G takes alpha or blue; A to F take rgb or alpha.
    if ((g && usage == GL_RGB) || (!g && usage == GL_BLUE))
        return GL_INVALID_OPERATION;
    if (special && (variable > GL_VARIABLE_D_NV || usage == GL_ALPHA))
        return GL_INVALID_OPERATION;
    return GL_NO_ERROR;
}

namespace {

// Fields written one after another into a buffer that holds a whole key
// (under 1,500 bytes with every stage in use).
struct SKeyWriter {
    char bytes[2048];
    size_t size = 0;
    // Copies each field's raw bytes in host order with no padding, so equal fields give equal
    // bytes.
    template <class T> void Put(T value)
    {
        static_assert(sizeof(T) <= 4, "key fields are at most 4 bytes");
        std::memcpy(bytes + size, &value, sizeof(T));
        size += sizeof(T);
    }
    void Put(const CQorCombinerState::SInput& in)
    {
        Put(in.input);
        Put(in.mapping);
        Put(in.usage);
    }
    void Put(const CQorCombinerState::SPortion& portion)
    {
        for (const CQorCombinerState::SInput& in : portion.variables)
            Put(in);
        Put(portion.abOutput);
        Put(portion.cdOutput);
        Put(portion.sumOutput);
        Put(portion.scale);
        Put(portion.bias);
        // The three flags share one byte: abDot is bit 0, cdDot bit 1 and muxSum bit 2, so cdDot
        // with mux gives 6.
        Put(uint8_t(uint8_t(portion.abDot) | uint8_t(portion.cdDot) << 1 | uint8_t(portion.muxSum) << 2));
    }
};

} // namespace

// Packs every field ToFragmentProgram reads for this use: targets, fog mode, flags, stage count,
// constants, the used stages and the final combiner. Two states with equal keys therefore produce
// the same program text. The enabled flag is packed as well.
std::string CQorCombinerState::ProgramKey(const SUse& use) const
{
    // The stages past the count are not read by the program text.
    int stages = m_nStages < 1 ? 1 : m_nStages > MaxStages ? MaxStages : m_nStages;
    SKeyWriter key;
    for (ETarget target : use.targets)
        key.Put(uint8_t(target));
    key.Put(use.fogMode);
    key.Put(uint8_t(uint8_t(m_bEnabled) | uint8_t(m_bPerStageConstants) << 1 | uint8_t(m_bColorSumClamp) << 2));
    key.Put(stages);
    for (const auto& constant : m_fConstants)
        for (GLfloat v : constant)
            key.Put(v);
    for (int s = 0; s < stages; ++s) {
        key.Put(m_stages[s].rgb);
        key.Put(m_stages[s].alpha);
        for (const auto& constant : m_stages[s].constants)
            for (GLfloat v : constant)
                key.Put(v);
    }
    for (const SInput& in : m_final)
        key.Put(in);
    return std::string(key.bytes, key.size);
}

std::string CQorCombinerState::ToFragmentProgram(const SUse& use) const
{
    // Writes an ARB fragment program for the combiners. It declares fixed parameters and
    // constants, loads colours, textures and fog into the register temporaries, runs each used
    // stage in order, then computes the final combiner into result.color.
    std::string out = "!!ARBfp1.0\n";
    bool shadow = false;
    for (ETarget target : use.targets)
        shadow = shadow || target == Shadow2D;
    // The shadow option is needed only when some unit samples a shadow target.
    if (shadow)
        out += "OPTION ARB_fragment_program_shadow;\n";
    out += "PARAM qz = {0, 0, 0, 0};\nPARAM qone = {1, 1, 1, 1};\nPARAM qhalf = {0.5, 0.5, 0.5, 0.5};\n"
           "PARAM qtwo = {2, 2, 2, 2};\nPARAM qlog = {-1.44269504, 0, 0, 0};\n";
    out += "PARAM k0 = " + Float4(m_fConstants[0]) + ";\nPARAM k1 = " + Float4(m_fConstants[1]) + ";\n";
    // The stage count is clamped as in ProgramKey, so a count of 0 runs one stage.
    int stages = m_nStages < 1 ? 1 : m_nStages > MaxStages ? MaxStages : m_nStages;
    if (m_bPerStageConstants) {
        for (int s = 0; s < stages; ++s) {
            out += "PARAM k0s" + std::to_string(s) + " = " + Float4(m_stages[s].constants[0]) + ";\n";
            out += "PARAM k1s" + std::to_string(s) + " = " + Float4(m_stages[s].constants[1]) + ";\n";
        }
    }
    out += "TEMP rc0, rc1, rt0, rt1, rt2, rt3, rs0, rs1, rf, ref, rsp, t, va, vb, vc, vd, ab, cd, sm, fin;\n"
           "TEMP o0, o1, o2, o3, o4, o5;\n";
    out += "MOV rc0, fragment.color.primary;\nMOV rc1, fragment.color.secondary;\n";
    for (int u = 0; u < TextureUnits; ++u) {
        std::string unit = std::to_string(u);
        if (const char* target = TextureTarget(use.targets[u])) {
            // Cube maps sample without the projective divide that TXP applies to the other
            // targets.
            const char* op = use.targets[u] == TextureCube ? "TEX" : "TXP";
            out += std::string(op) + " rt" + unit + ", fragment.texcoord[" + unit + "], texture[" + unit + "], " +
                   target + ";\n";
        } else {
            out += "MOV rt" + unit + ", qz;\n";
        }
    }
    out += "MOV rf, state.fog.color;\n";
    // The fog factor goes in rf.w, clamped to 0..1, computed from the fog parameters and the
    // fragment's fog coordinate for the current mode; for any other mode it is 1.
    switch (use.fogMode) {
    // Linear fog: (end - c) / (end - start), taken from params z and w.
    case GL_LINEAR:
        out += "SUB t, state.fog.params.z, fragment.fogcoord.x;\nMUL_SAT rf.w, t.x, state.fog.params.w;\n";
        break;
    case GL_EXP:
        out += "MUL t.x, state.fog.params.x, fragment.fogcoord.x;\nMUL t.x, t.x, qlog.x;\nEX2_SAT rf.w, t.x;\n";
        break;
    case GL_EXP2:
        out += "MUL t.x, state.fog.params.x, fragment.fogcoord.x;\nMUL t.x, t.x, t.x;\nMUL t.x, t.x, qlog.x;\n"
               "EX2_SAT rf.w, t.x;\n";
        break;
    default: out += "MOV rf.w, qone.w;\n"; break;
    }
    // Spare 0 starts with the alpha of texture 0.
    out += "MOV rs0, qz;\nMOV rs0.w, rt0.w;\nMOV rs1, qz;\n";

    for (int s = 0; s < stages; ++s) {
        const SStage& stage = m_stages[s];
        std::string writes;
        int slot = 0;
        for (int p = 0; p < 2; ++p) {
            const SPortion& portion = p == 0 ? stage.rgb : stage.alpha;
            // A portion that writes nowhere is skipped, so its inputs are not even mapped.
            if (portion.abOutput == GL_DISCARD_NV && portion.cdOutput == GL_DISCARD_NV &&
                portion.sumOutput == GL_DISCARD_NV)
                continue;
            const char* names[4] = {"va", "vb", "vc", "vd"};
            for (int v = 0; v < 4; ++v)
                MapInput(out, portion.variables[v], s, m_bPerStageConstants, names[v]);
            out += std::string(portion.abDot ? "DP3" : "MUL") + " ab, va, vb;\n";
            out += std::string(portion.cdDot ? "DP3" : "MUL") + " cd, vc, vd;\n";
            // CMP picks ab where spare0's alpha is below 0.5 and cd otherwise; alpha 0.4 gives t =
            // -0.1 and selects ab.
            if (portion.muxSum)
                out += "SUB t, rs0.wwww, qhalf;\nCMP sm, t, ab, cd;\n";
            else
                out += "ADD sm, ab, cd;\n";
            const char* scale = portion.scale == GL_SCALE_BY_TWO_NV    ? "2"
                                : portion.scale == GL_SCALE_BY_FOUR_NV ? "4"
                                : portion.scale == GL_SCALE_BY_ONE_HALF_NV ? "0.5"
                                                                           : "1";
            const char* bias = portion.bias == GL_BIAS_BY_NEGATIVE_ONE_HALF_NV ? "-0.5" : "0";
            const GLenum outputs[3] = {portion.abOutput, portion.cdOutput, portion.sumOutput};
            const char* values[3] = {"ab", "cd", "sm"};
            for (int k = 0; k < 3; ++k) {
                if (outputs[k] == GL_DISCARD_NV)
                    continue;
                // Each kept result gets its own temporary, o0 to o5, since each portion has at
                // most three results.
                std::string o = "o" + std::to_string(slot++);
                // Each result is biased, then scaled, then clamped to [-1, 1]. With bias -0.5 and
                // scale two, 0.9 gives (0.9 - 0.5)·2 = 0.8, and 0.2 gives -0.6.
                out += "ADD " + o + ", " + values[k] + ", {" + bias + ", " + bias + ", " + bias + ", " + bias + "};\n";
                out += "MUL " + o + ", " + o + ", {" + scale + ", " + scale + ", " + scale + ", " + scale + "};\n";
                out += "MAX " + o + ", " + o + ", -qone;\nMIN " + o + ", " + o + ", qone;\n";
                // The rgb portion writes only xyz and the alpha portion only w, so the two halves
                // of one register do not clash.
                writes += "MOV " + Register(outputs[k], s, false) + (p == 0 ? ".xyz, " : ".w, ") + o + ";\n";
            }
        }
        // Both portions read the registers as they were before the stage.
        out += writes;
    }

    // The final combiner.
    auto finalInput = [&](int variable, const char* into) {
        SInput in = m_final[variable];
        MapInput(out, in, -1, m_bPerStageConstants, into);
    };
    // spare0 plus secondary colour is computed before any final input is mapped, since A to D may
    // read it.
    out += "ADD rsp, rs0, rc1;\n";
    if (m_bColorSumClamp)
        out += "MOV_SAT rsp, rsp;\n";
    // E and F are mapped and multiplied first, so that A to D can read their product.
    finalInput(4, "va");
    finalInput(5, "vb");
    out += "MUL ref, va, vb;\n";
    finalInput(0, "va");
    finalInput(1, "vb");
    finalInput(2, "vc");
    finalInput(3, "vd");
    // LRP gives A·B + (1 - A)·C, and then D is added.
    out += "LRP fin, va, vb, vc;\nADD fin, fin, vd;\n";
    finalInput(6, "va");
    // Alpha comes from G alone, and the colour is clamped to 0..1 on output.
    out += "MOV fin.w, va.w;\nMOV_SAT result.color, fin;\nEND\n";
    return out;
}
