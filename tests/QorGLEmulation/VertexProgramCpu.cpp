// Processor evaluation of vendor vertex programs for the comparisons.
#include "VertexProgramCpu.h"

#include <algorithm>
#include <cmath>

// Attributes and outputs start as (0, 0, 0, 1) and constants as zero, so any component a caller or
// the program leaves unset keeps that value.
SVertexProgramIO::SVertexProgramIO()
{
    for (SVec4& v : attributes)
        v = {0, 0, 0, 1};
    for (SVec4& v : constants)
        v = {0, 0, 0, 0};
    for (SVec4& v : outputs)
        v = {0, 0, 0, 1};
}

void RunVertexProgram(const CQorVertexProgramNV& program, SVertexProgramIO& io)
{
    typedef CQorVertexProgramNV P;
    // The twelve temporaries are zeroed on every call, so nothing carries over from one vertex to
    // the next.
    SVec4 temps[12];
    for (SVec4& t : temps)
        t = {0, 0, 0, 0};
    // The address register that ARL sets and relative constant reads add to; it starts at 0 for
    // each vertex.
    int a0 = 0;
    for (const P::SInstruction& in : program.GetInstructions()) {
        SVec4 s[3];
        for (int k = 0; k < in.sourceCount; ++k) {
            const P::SSource& src = in.sources[k];
            SVec4 raw = {0, 0, 0, 0};
            if (src.file == P::Temporary)
                raw = temps[src.index];
            else if (src.file == P::Attribute)
                raw = io.attributes[src.index];
            else {
                int index = src.relative ? a0 + src.index : src.index;
                // A relative read outside c[0..95] yields the zero vector: with a0 = 95 and index
                // 3, 98 is refused and raw stays zero.
                if (index >= 0 && index < 96)
                    raw = io.constants[index];
            }
            // The swizzle picks a raw component for each lane, then negation applies to all four.
            for (int c = 0; c < 4; ++c)
                s[k][c] = (src.negate ? -1.0f : 1.0f) * raw[src.swizzle[c]];
        }
        auto all = [](float v) { return SVec4{v, v, v, v}; };
        SVec4 r = {0, 0, 0, 0};
        switch (in.opcode) {
        // ARL floors its input, so -0.5 gives -1; continue skips the destination write.
        case P::ARL: a0 = int(std::floor(s[0][0])); continue;
        case P::MOV: r = s[0]; break;
        case P::MUL: for (int c = 0; c < 4; ++c) r[c] = s[0][c] * s[1][c]; break;
        case P::ADD: for (int c = 0; c < 4; ++c) r[c] = s[0][c] + s[1][c]; break;
        case P::MAD: for (int c = 0; c < 4; ++c) r[c] = s[0][c] * s[1][c] + s[2][c]; break;
        case P::MIN: for (int c = 0; c < 4; ++c) r[c] = std::min(s[0][c], s[1][c]); break;
        case P::MAX: for (int c = 0; c < 4; ++c) r[c] = std::max(s[0][c], s[1][c]); break;
        case P::SLT: for (int c = 0; c < 4; ++c) r[c] = s[0][c] < s[1][c] ? 1.0f : 0.0f; break;
        case P::SGE: for (int c = 0; c < 4; ++c) r[c] = s[0][c] >= s[1][c] ? 1.0f : 0.0f; break;
        case P::DP3: r = all(s[0][0] * s[1][0] + s[0][1] * s[1][1] + s[0][2] * s[1][2]); break;
        case P::DP4: r = all(s[0][0] * s[1][0] + s[0][1] * s[1][1] + s[0][2] * s[1][2] + s[0][3] * s[1][3]); break;
        case P::RCP: r = all(1.0f / s[0][0]); break;
        case P::RSQ: r = all(1.0f / std::sqrt(std::fabs(s[0][0]))); break;
        // For x = 2.5: f = 2, giving (4, 0.5, about 5.657, 1).
        case P::EXP: {
            float f = std::floor(s[0][0]);
            r = {std::exp2(f), s[0][0] - f, std::exp2(s[0][0]), 1.0f};
            break;
        }
        case P::LOG: {
            float x = std::fabs(s[0][0]);
            // For x = 8: e = 3, giving (3, 1, 3, 1).
            float e = std::floor(std::log2(x));
            r = {e, x / std::exp2(e), std::log2(x), 1.0f};
            break;
        }
        case P::LIT: {
            float x = std::max(s[0][0], 0.0f), y = std::max(s[0][1], 0.0f);
            // The exponent is clamped to ±128, and the z lane is nonzero only when x is positive.
            float w = std::clamp(s[0][3], -128.0f, 128.0f);
            r = {1.0f, x, x > 0 ? std::pow(y, w) : 0.0f, 1.0f};
            break;
        }
        case P::DST: r = {1.0f, s[0][1] * s[1][1], s[0][2], s[1][3]}; break;
        }
        SVec4& dst = in.destination.file == P::Output ? io.outputs[in.destination.index] : temps[in.destination.index];
        for (int c = 0; c < 4; ++c) {
            // Bit c of the mask enables component c, with bit 0 for x; unmasked components keep
            // their old value.
            if (in.destination.mask & (1 << c))
                dst[c] = r[c];
        }
    }
}
