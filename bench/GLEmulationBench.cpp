// Cost of the vertex program emulation: 100,000 branch vertices drawn
// through the translated wind program against the same arrays drawn with
// fixed-function transformation, on the headless software context.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"

namespace {

// The draws pass kVertices - kVertices % 3, which is 99,999 vertices, so GL_TRIANGLES gets 33,333
// whole triangles.
const int kVertices = 100000;

// The branch program of the tree runtime without its fog and shadow tails.
const char* const kProgram =
    "!!VP1.0ARL A0.x,v[1].x;MOV R0,c[0];MOV R1,c[1];MOV R2,c[2];DP4 R0.w,v[15],c[0];DP4 R1.w,v[15],c[1];"
    "DP4 R2.w,v[15],c[2];DP4 R3.x,R0,c[A0.x + 8];DP4 R3.y,R0,c[A0.x + 9];DP4 R3.z,R0,c[A0.x + 10];"
    "DP4 R3.w,R0,c[A0.x + 11];DP4 R4.x,R1,c[A0.x + 8];DP4 R4.y,R1,c[A0.x + 9];DP4 R4.z,R1,c[A0.x + 10];"
    "DP4 R4.w,R1,c[A0.x + 11];DP4 R5.x,R2,c[A0.x + 8];DP4 R5.y,R2,c[A0.x + 9];DP4 R5.z,R2,c[A0.x + 10];"
    "DP4 R5.w,R2,c[A0.x + 11];DP4 R6.x,v[OPOS],R0;DP4 R6.y,v[OPOS],R1;DP4 R6.z,v[OPOS],R2;DP4 R7.x,v[OPOS],R3;"
    "DP4 R7.y,v[OPOS],R4;DP4 R7.z,v[OPOS],R5;ADD R7, R7, -R6;MAD R6, R7, v[1].y, R6;MOV R6.w, v[OPOS].w;"
    "DP4 o[HPOS].x,R6,c[4];DP4 o[HPOS].y,R6,c[5];DP4 o[HPOS].z,R6,c[6];DP4 o[HPOS].w,R6,c[7];"
    "MOV o[TEX0],v[TEX0];MOV o[COL0],v[COL0];END";

// Built once by Scene() and shared by both benchmarks, so the fixed-function and program draws use
// identical arrays and state.
struct SScene {
    // Declared first so the context exists before the constructor body makes its GL calls, since
    // members are initialised before the body runs.
    CTestGLContext context{64, 64};
    std::vector<float> positions, winds, coords;
    std::vector<unsigned char> colours;
    // Stays 0 when the entry points are missing; BM_TranslatedVertexProgram skips on 0.
    GLuint program = 0;

    SScene()
    {
        // Entry points must be loaded before glGenProgramsNV is tested; if it is still null, the
        // constructor returns early with program left at 0.
        QorULoadAllExt(false);
        // Per vertex: 3 position floats, 2 wind floats, 2 texture coordinates and 4 colour bytes;
        // for i = 5 the wind is {4, 0.5} and the coordinate is {1, 1.0}.
        for (int i = 0; i < kVertices; ++i) {
            float a = float(i) * 0.001f;
            positions.insert(positions.end(), {std::sin(a) * 0.5f, std::cos(a * 1.3f) * 0.5f, -float(i % 7) * 0.1f});
            winds.insert(winds.end(), {float(4 * (i % 4)), float(i % 10) / 10.0f});
            coords.insert(coords.end(), {float(i % 2), float(i % 3) / 2.0f});
            colours.insert(colours.end(), {200, 180, 150, 255});
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (!glGenProgramsNV)
            return;
        glGenProgramsNV(1, &program);
        glBindProgramNV(GL_VERTEX_PROGRAM_NV, program);
        glLoadProgramNV(GL_VERTEX_PROGRAM_NV, program, GLsizei(std::string(kProgram).size()),
                        reinterpret_cast<const GLubyte*>(kProgram));
        // The program reads the tracked modelview rows at c[0] to c[2] and the projection at c[4]
        // to c[7].
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
        // Four matrices start at c[8], each a rotation about z by 0.1 * m radians. The wind x
        // value 4 * (i % 4) makes c[A0.x + 8] land on matrix i % 4, and wind y is the MAD weight
        // between the plain and rotated positions.
        for (int m = 0; m < 4; ++m) {
            float c = std::cos(0.1f * float(m)), s = std::sin(0.1f * float(m));
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(8 + 4 * m), c, -s, 0, 0);
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(9 + 4 * m), s, c, 0, 0);
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(10 + 4 * m), 0, 0, 1, 0);
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(11 + 4 * m), 0, 0, 0, 1);
        }
    }

    // The pointers refer to the vectors' storage, so the vectors must not grow after this call.
    void SetArrays()
    {
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
};

SScene& Scene()
{
    static SScene scene;
    return scene;
}

void BM_FixedFunction(benchmark::State& state)
{
    SScene& scene = Scene();
    if (!scene.context.IsValid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    scene.SetArrays();
    for (auto _ : state) {
        // The push and pop keep the translation from piling up across iterations.
        glPushMatrix();
        glTranslatef(0.1f, 0.2f, 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, kVertices - kVertices % 3);
        glPopMatrix();
        // glFinish puts the completed rendering, not just command submission, inside the timed
        // loop.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_TranslatedVertexProgram(benchmark::State& state)
{
    SScene& scene = Scene();
    if (!scene.context.IsValid() || !scene.program) {
        state.SkipWithError("no emulated vertex programs");
        return;
    }
    scene.SetArrays();
    // Wind pairs feed attribute 1, which the program reads as v[1].
    glVertexAttribPointerNV(1, 2, GL_FLOAT, 0, scene.winds.data());
    glEnableClientState(GL_VERTEX_ATTRIB_ARRAY1_NV);
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, scene.program);
    // With an identity modelview, v[15] makes R0.w 0.1 and R1.w 0.2. That is the same offset the
    // fixed-function case applies with glTranslatef.
    glVertexAttrib4fNV(15, 0.1f, 0.2f, 0.0f, 1.0f);
    glEnable(GL_VERTEX_PROGRAM_NV);
    for (auto _ : state) {
        glDrawArrays(GL_TRIANGLES, 0, kVertices - kVertices % 3);
        glFinish();
    }
    // Emulation and attribute 1 are turned off again so a later fixed-function run is not
    // affected.
    glDisable(GL_VERTEX_PROGRAM_NV);
    glDisableClientState(GL_VERTEX_ATTRIB_ARRAY1_NV);
    state.SetItemsProcessed(state.iterations() * kVertices);
}

BENCHMARK(BM_FixedFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslatedVertexProgram)->Unit(benchmark::kMillisecond);

} // namespace
