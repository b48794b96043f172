// Water surface: the grid read once into a display list (wet stretches only),
// the two vertex programs, and the wave constants of each frame.
#include "WaterSurface.h"
#include "VertexProgramLoader.h"

#include "CubeMapLoader.h"
#include "ResourceImages.h"
#include "WaterDataFile.h"
#include "WaterStrips.h"

#include <QorOpenGLExtensions.h>
#include <QorRandom.h>

#include <cstring>
#include <iostream>

// The same program as kPlainProgram, plus four DP4 lines that write o[TEX3] from the eye-space
// position and c[90] to c[93].
const char* const CWaterSurface::kShadowProgram =
    "!!VP1.0ARL A0.x,v[1].x;MUL R0, c[A0.x + 50], v[1].z;ADD R1, c[37].w, -v[1].z;MAD R2, c[37], R1, R0;"
    "ADD R6.xyz, v[OPOS],R2;MOV R6.w,v[OPOS].w;ADD R0,c[38],-R6;DP3 R0.w,R0,R0;RSQ R0.w,R0.w;MUL R0,R0,R0.w;"
    "DP3 R1.x,R0,c[A0.x + 40];ADD R1,R1,R1;MUL R1,c[A0.x + 40],R1.x;ADD o[TEX2],R0,-R1;DP4 R0.x,R6,c[0];"
    "DP4 R0.y,R6,c[1];DP4 R0.z,R6,c[2];DP4 R0.w,R6,c[3];DP4 o[TEX3].x,R0,c[90];DP4 o[TEX3].y,R0,c[91];"
    "DP4 o[TEX3].z,R0,c[92];DP4 o[TEX3].w,R0,c[93];MUL R1,R0,R0;ADD R3,R1.xxxx,R1.yyyy;ADD R4,R3,R1.zzzz;"
    "RSQ R5,R4.x;RCP R1,R5.x;MOV o[FOGC], R1.xxxx;DP4 o[HPOS].x,R0,c[4];DP4 o[HPOS].y,R0,c[5];"
    "DP4 o[HPOS].z,R0,c[6];DP4 o[HPOS].w,R0,c[7];MOV o[TEX0],v[TEX0];ADD o[TEX1],v[TEX1],c[39];"
    "MOV o[COL0],v[COL0];MOV o[COL0].w,c[A0.x + 50].w;END";

// The per-vertex wave index in v[1].x selects the displacement in c[50 + index] and the normal in
// c[40 + index], which Draw fills for each frame.
const char* const CWaterSurface::kPlainProgram =
    "!!VP1.0ARL A0.x,v[1].x;MUL R0, c[A0.x + 50], v[1].z;ADD R1, c[37].w, -v[1].z;MAD R2, c[37], R1, R0;"
    "ADD R6.xyz, v[OPOS],R2;MOV R6.w,v[OPOS].w;ADD R0,c[38],-R6;DP3 R0.w,R0,R0;RSQ R0.w,R0.w;MUL R0,R0,R0.w;"
    "DP3 R1.x,R0,c[A0.x + 40];ADD R1,R1,R1;MUL R1,c[A0.x + 40],R1.x;ADD o[TEX2],R0,-R1;DP4 R0.x,R6,c[0];"
    "DP4 R0.y,R6,c[1];DP4 R0.z,R6,c[2];DP4 R0.w,R6,c[3];"
    "MUL R1,R0,R0;ADD R3,R1.xxxx,R1.yyyy;ADD R4,R3,R1.zzzz;"
    "RSQ R5,R4.x;RCP R1,R5.x;MOV o[FOGC], R1.xxxx;DP4 o[HPOS].x,R0,c[4];DP4 o[HPOS].y,R0,c[5];"
    "DP4 o[HPOS].z,R0,c[6];DP4 o[HPOS].w,R0,c[7];MOV o[TEX0],v[TEX0];ADD o[TEX1],v[TEX1],c[39];"
    "MOV o[COL0],v[COL0];MOV o[COL0].w,c[A0.x + 50].w;END";

namespace {

CQorRandom& WaveRandom()
{
    // A single generator, made on first use, is shared by every water surface and every call.
    static CQorRandom s_Random(true);
    return s_Random;
}

void GridVertex(const CWaterDataFile& data, int row, int column)
{
    // The grid is stored row by row. With 30 columns, row 2 and column 5 give v 65, positions 130
    // and 131, and wave attributes 195 to 197.
    const size_t v = static_cast<size_t>(row) * static_cast<size_t>(data.m_nColumns) + static_cast<size_t>(column);
    const float x = data.m_vPositions[2 * v];
    const float y = data.m_vPositions[2 * v + 1];
    float s = 0.0f;
    float t = 0.0f;
    WaterMapCoords(x, y, s, t);
    // The three wave values go into attribute 1, which the programs read as v[1]: wave index, then
    // weight in z.
    glVertexAttrib3fvNV(1, &data.m_vWaveAttribs[3 * v]);
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s, t);
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, data.m_vDetailCoords[2 * v], data.m_vDetailCoords[2 * v + 1]);
    // Every attribute is set before glVertex2f, because that call emits the vertex with the values
    // current at that moment.
    glVertex2f(x, y);
}

} // namespace

CWaterSurface::CWaterSurface() : CCulledObject("")
{
    // The water is flat at z -42, and the box spans the whole lake.
    SetBounds(CVec3(-6461.0f, -600.0f, -42.0f), CVec3(9000.0f, 0.0f, -42.0f));
}

void CWaterSurface::Init()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;

    // With the default 300 rows and 30 columns, the x amplitude is 15461 × 0.025 / 300 ≈ 1.29, and
    // the y amplitude is 600 × 0.25 / 30 = 5.
    m_Waves.Init(WaveRandom(), m_fFrequencyScale);
    // From the default grid: the file is read after.
    m_Waves.m_fAmplitudeX = (m_fMax[0] - m_fMin[0]) * m_fAmplitudeXScale / static_cast<float>(m_nRows);
    m_Waves.m_fAmplitudeY = (m_fMax[1] - m_fMin[1]) * m_fAmplitudeYScale / static_cast<float>(m_nColumns);
    m_nDetailTexture = LoadResourceJpegTexture(137);

    CWaterDataFile data;
    // If the read fails, the grid size stays at its defaults.
    if (data.Read("..\\data\\water\\data.dat")) {
        m_nRows = data.m_nRows;
        m_nColumns = data.m_nColumns;
    }
    m_nWaveTexture = LoadResourceTexture(138);
    m_nMapTexture = LoadResourceTexture(136);

    // Cube-map texturing is on only while the six faces load. Season 2 takes the second set of six
    // images.
    glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    CCubeMapLoader cubeMaps;
    m_nCubeMap = m_nSeason == 2 ? cubeMaps.LoadResources(168, 169, 170, 171, 172, 173)
                                : cubeMaps.LoadResources(162, 163, 164, 165, 166, 167);
    glDisable(GL_TEXTURE_CUBE_MAP_ARB);

    const std::vector<SWaterStrip> strips = CWaterStrips::Build(data);
    // The state changes and the geometry below are compiled into the list, so each Draw replays
    // them with a single call.
    m_nDisplayList = glGenLists(1);
    glNewList(m_nDisplayList, GL_COMPILE);
    glDisable(GL_CULL_FACE);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_nMapTexture);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_nDetailTexture);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_nDetailTexture);

    // The far plane, a little below the water level.
    const float z = m_fMin[2] - 4.0f;
    // A quad under the whole lake. Its detail texture repeats 100 times along x and 10 times along
    // y.
    const float corners[4][2] = {{m_fMin[0], m_fMin[1]}, {m_fMax[0], m_fMin[1]}, {m_fMax[0], m_fMax[1]},
                                 {m_fMin[0], m_fMax[1]}};
    const float detail[4][2] = {{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 10.0f}, {0.0f, 10.0f}};
    glColor4f(0.5f, 0.5f, 0.5f, 0.75f);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        float s = 0.0f;
        float t = 0.0f;
        WaterMapCoords(corners[k][0], corners[k][1], s, t);
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s, t);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, detail[k][0], detail[k][1]);
        glVertex3f(corners[k][0], corners[k][1], z);
    }
    glEnd();

    // For the wave strips, unit 1 switches to the wave texture and unit 2 to the cube map. The
    // vertex program and alpha blending are turned on.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, m_nWaveTexture);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, m_nCubeMap);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_VERTEX_PROGRAM_NV);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const SWaterStrip& strip : strips) {
        glBegin(GL_TRIANGLE_STRIP);
        // Each pair takes one vertex from the row and one from the row below, giving 2 × pairs
        // vertices per strip.
        for (int k = 0; k < strip.m_nPairs; ++k) {
            GridVertex(data, strip.m_nRow, strip.m_nFirstColumn + k);
            GridVertex(data, strip.m_nRow + 1, strip.m_nFirstColumn + k);
        }
        glEnd();
    }
    // The list ends by undoing its own enables and returning to unit 0, so drawing after the call
    // starts from that state.
    glDisable(GL_BLEND);
    glDisable(GL_VERTEX_PROGRAM_NV);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glEndList();

    // The same count serves as the object's triangle total.
    m_nPrimitives = CWaterStrips::PrimitiveCount(strips);
    m_nTriangleCount = m_nPrimitives;

    // The programs are loaded after the list is compiled. The list binds no program, so Draw does
    // the binding.
    m_nProgramShadow = LoadProgram(kShadowProgram);
    m_nProgramPlain = LoadProgram(kPlainProgram);
}

unsigned CWaterSurface::LoadProgram(const char* text)
{
    return QorLoadDemoVertexProgram(text, "Successfully loaded the water vertex program");
}

void CWaterSurface::Draw()
{
    // The drawn count is set even when no list exists.
    m_nDrawnTriangles = m_nPrimitives;
    if (m_nDisplayList == 0)
        return;
    if (glProgramParameter4fNV != nullptr && glProgramParameter4fvNV != nullptr) {
        const GLenum target = GL_VERTEX_PROGRAM_NV;
        // c[37] holds the water level in z and 1 in w. c[38] holds the camera 200 units higher.
        // c[39] scrolls the detail coordinates: at 10 seconds, -0.075 × 10 = -0.75.
        glProgramParameter4fNV(target, 37, 0.0f, 0.0f, CWaterWaves::kLevel, 1.0f);
        glProgramParameter4fNV(target, 38, m_fCameraX, m_fCameraY, m_fCameraZ + 200.0f, 0.0f);
        glProgramParameter4fNV(target, 39, -m_fScrollSpeed * m_fTime, 0.0f, 0.0f, 0.0f);
        float displacement[CWaterWaves::kWaves][4];
        float normal[CWaterWaves::kWaves][4];
        m_Waves.Constants(m_fTime, m_fAmplitudeZ, m_fAlphaAmplitude, displacement, normal);
        for (int i = 0; i < CWaterWaves::kWaves; ++i) {
            glProgramParameter4fvNV(target, static_cast<GLuint>(50 + i), displacement[i]);
            glProgramParameter4fvNV(target, static_cast<GLuint>(40 + i), normal[i]);
        }
    }
    // The shadow or plain program is bound each frame before the list runs, because the list
    // itself only enables vertex programs.
    if (glBindProgramNV != nullptr)
        glBindProgramNV(GL_VERTEX_PROGRAM_NV, m_bShadowProgram ? m_nProgramShadow : m_nProgramPlain);
    glCallList(m_nDisplayList);
}
