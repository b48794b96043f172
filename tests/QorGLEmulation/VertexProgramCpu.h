// Reference evaluation of a vendor vertex program on the processor, from the
// language's rules: what the translated program on the card must match.
#ifndef QOR_TEST_VERTEX_PROGRAM_CPU_H
#define QOR_TEST_VERTEX_PROGRAM_CPU_H

#include "QorVertexProgramNV.h"

#include <array>

typedef std::array<float, 4> SVec4;

struct SVertexProgramIO {
    SVec4 attributes[16];  // v[0..15]
    SVec4 constants[96];   // c[0..95]
    SVec4 outputs[15];     // o[HPOS] .. o[TEX7]
    SVertexProgramIO();
};

// Runs the parsed program on io.attributes and io.constants into io.outputs.
void RunVertexProgram(const CQorVertexProgramNV& program, SVertexProgramIO& io);

#endif
