// Vendor vertex programs on the headless context: every system text loads,
// bad texts raise the error the callers check, and the translated programs
// give what the processor evaluation of the same program gives.
#include "QorOpenGLExtensions.h"

#include <cmath>
#include <gtest/gtest.h>

#include "EmuTestSupport.h"
#include "TestGLContext.h"
#include "VertexProgramCpu.h"

namespace {

class VertexProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        QOR_REQUIRE_GL_CONTEXT(m_ctx);
        QorULoadAllExt(false);
        ASSERT_NE(glLoadProgramNV, nullptr);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    GLuint Load(const std::string& text)
    {
        GLuint id = 0;
        glGenProgramsNV(1, &id);
        glBindProgramNV(GL_VERTEX_PROGRAM_NV, id);
        glLoadProgramNV(GL_VERTEX_PROGRAM_NV, id, GLsizei(text.size()), reinterpret_cast<const GLubyte*>(text.c_str()));
        return id;
    }

    // Loads a text with the modelview rows tracked in c[0..3] and the
    // projection rows in c[4..7], as the system's programs expect.
    GLuint LoadTracked(const std::string& text)
    {
        GLuint id = Load(text);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
        return id;
    }

    CTestGLContext m_ctx{64, 64};
};

TEST_F(VertexProgramTest, EverySystemTextLoadsWithoutError)
{
    for (const std::string& name : ListEmuData("vp")) {
        GLuint id = Load(ReadEmuData(name));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name << " with tracked matrices";
        EXPECT_TRUE(glIsProgramNV(id)) << name;
    }
}

TEST_F(VertexProgramTest, BadTextReportsInvalidOperationAfterEarlierDriverErrors)
{
    glEnable(0x7FFF); // the driver's own error comes first
    Load("!!VP1.0MOV R0,v[0];END");
    glMatrixMode(0x7FFF);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VertexProgramTest, CallErrorsFollowTheVendorRules)
{
    GLuint id = Load("!!VP1.0MOV o[HPOS],v[0];END");
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    struct {
        const char* what;
        void (*call)(GLuint);
        GLenum error;
    } cases[] = {
        {"bind to another target", [](GLuint p) { glBindProgramNV(GL_FRAGMENT_PROGRAM_ARB, p); }, GL_INVALID_ENUM},
        {"load into name 0",
         [](GLuint) { glLoadProgramNV(GL_VERTEX_PROGRAM_NV, 0, 5, reinterpret_cast<const GLubyte*>("!!VP1")); },
         GL_INVALID_OPERATION},
        {"track at an address not a multiple of 4",
         [](GLuint) { glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 6, GL_MODELVIEW, GL_IDENTITY_NV); }, GL_INVALID_VALUE},
        {"track an unknown matrix",
         [](GLuint) { glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 8, GL_COLOR, GL_IDENTITY_NV); }, GL_INVALID_ENUM},
        {"constant 96", [](GLuint) { glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 96, 0, 0, 0, 0); },
         GL_INVALID_VALUE},
        {"attribute 16", [](GLuint) { glVertexAttrib4fNV(16, 0, 0, 0, 1); }, GL_INVALID_VALUE},
        {"vertex state program", [](GLuint) { glExecuteProgramNV(GL_VERTEX_STATE_PROGRAM_NV, 1, nullptr); },
         GL_INVALID_OPERATION},
    };
    for (const auto& c : cases) {
        c.call(id);
        EXPECT_EQ(glGetError(), c.error) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
    // A run of constants that would wrap past the last index is refused
    // whole; none of it lands at the start of the bank.
    const GLfloat floats[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    const GLdouble doubles[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    for (int variant = 0; variant < 2; ++variant) {
        glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 0, 1, 1, 1, 1);
        if (variant == 0)
            glProgramParameters4fvNV(GL_VERTEX_PROGRAM_NV, 0xFFFFFFFFu, 2, floats);
        else
            glProgramParameters4dvNV(GL_VERTEX_PROGRAM_NV, 0xFFFFFFFFu, 2, doubles);
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE)) << "variant " << variant;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "variant " << variant;
        GLfloat kept[4] = {};
        glGetProgramParameterfvNV(GL_VERTEX_PROGRAM_NV, 0, GL_PROGRAM_PARAMETER_NV, kept);
        EXPECT_EQ(kept[0], 1.0f) << "variant " << variant;
    }
    // A refused constant query leaves the caller's values alone.
    GLdouble untouched[4] = {7, 7, 7, 7};
    glGetProgramParameterdvNV(GL_VERTEX_PROGRAM_NV, 96, GL_PROGRAM_PARAMETER_NV, untouched);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(untouched[0], 7.0);
    // Attribute runs likewise: wrapping around would reach the position,
    // the generic attribute 1, the normal and the colour.
    const GLfloat attributeFloats[32] = {};
    const GLubyte bytes[32] = {};
    for (int variant = 0; variant < 2; ++variant) {
        glColor4f(0.25f, 0.5f, 0.75f, 1);
        if (variant == 0)
            glVertexAttribs4fvNV(0xFFFFFFFCu, 8, attributeFloats);
        else
            glVertexAttribs4ubvNV(0xFFFFFFFCu, 8, bytes);
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE)) << "variant " << variant;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "variant " << variant;
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.25f) << "variant " << variant;
    }
    // A tracked constant belongs to the matrix.
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 5, 1, 2, 3, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    GLint matrix = 0;
    glGetTrackMatrixivNV(GL_VERTEX_PROGRAM_NV, 4, GL_TRACK_MATRIX_NV, &matrix);
    EXPECT_EQ(matrix, GL_PROJECTION);
}

// Attributes set through the vendor calls read back through them, whichever
// conventional or generic attribute holds them.
TEST_F(VertexProgramTest, AttributesReadBackThroughTheirAliases)
{
    const GLuint indices[] = {1, 2, 3, 4, 5, 6, 9, 15};
    for (GLuint index : indices) {
        const GLfloat value[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        glVertexAttrib4fvNV(index, value);
        GLfloat got[4] = {-1, -1, -1, -1};
        glGetVertexAttribfvNV(index, GL_CURRENT_ATTRIB_NV, got);
        int compared = index == 2 || index == 4 ? 3 : index == 5 ? 1 : 4; // normal, secondary colour, fog coordinate
        for (int k = 0; k < compared; ++k)
            EXPECT_FLOAT_EQ(got[k], value[k]) << "attribute " << index << " component " << k;
    }
    GLfloat weights[8] = {};
    glVertexAttribPointerNV(1, 2, GL_FLOAT, 8, weights);
    GLint size = 0, stride = 0;
    glGetVertexAttribivNV(1, GL_ATTRIB_ARRAY_SIZE_NV, &size);
    glGetVertexAttribivNV(1, GL_ATTRIB_ARRAY_STRIDE_NV, &stride);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(stride, 8);
    void* pointer = nullptr;
    glGetVertexAttribPointervNV(1, GL_ATTRIB_ARRAY_POINTER_NV, &pointer);
    EXPECT_EQ(pointer, weights);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLfloat unused[4];
    glGetVertexAttribfvNV(0, GL_CURRENT_ATTRIB_NV, unused);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    glGetVertexAttribfvNV(16, GL_CURRENT_ATTRIB_NV, unused);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
}

// ---- comparison with the processor evaluation --------------------------------

struct SScene {
    SVertexProgramIO base;          // constants and the attributes shared by all vertices
    std::vector<SVertexProgramIO> vertices;
};

SVec4 Row(const float* m, int r)
{
    return {m[r], m[4 + r], m[8 + r], m[12 + r]};
}

// What tracking puts in the constants: the modelview rows in c[0..3] and the
// projection rows in c[4..7].
void CopyTrackedRows(SVertexProgramIO& io)
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int r = 0; r < 4; ++r)
        io.constants[r] = Row(m, r);
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    for (int r = 0; r < 4; ++r)
        io.constants[4 + r] = Row(m, r);
}

// A program text, the fragment value that carries one of its outputs, and
// that output.
struct SOutputCase {
    const char* file;
    const char* value;
    int output;
};

// A program output read back through a float target against the processor's
// (one component for the fog coordinate). Float target and interpolation of
// one point: a relative 1e-4 covers the reordered arithmetic of the card.
void ExpectOutputNear(const std::array<float, 4>& got, const SVertexProgramIO& io, int output,
                      const std::string& what)
{
    int components = output == CQorVertexProgramNV::FOGC ? 1 : 4;
    for (int k = 0; k < components; ++k)
        EXPECT_NEAR(got[k], io.outputs[output][k], 1e-4 * (1 + std::fabs(io.outputs[output][k])))
            << what << " component " << k;
}

// Matrices, wind matrices, the shadow matrix and a few branch vertices.
SScene BranchScene()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.5f, -0.3f, -20.0f);
    glRotatef(30.0f, 0.3f, 1.0f, 0.2f);
    SScene scene;
    CopyTrackedRows(scene.base);
    for (int i = 0; i < 3; ++i) {
        float a = 0.2f * float(i + 1), c = std::cos(a), s = std::sin(a);
        float wind[9] = {c, -s, 0.1f * float(i), s, c, 0, 0, 0, 1};
        for (int r = 0; r < 3; ++r)
            scene.base.constants[8 + 4 * i + r] = {wind[3 * r], wind[3 * r + 1], wind[3 * r + 2], 0};
        scene.base.constants[11 + 4 * i] = {0, 0, 0, 1};
    }
    for (int r = 0; r < 4; ++r)
        scene.base.constants[90 + r] = {0.1f * float(r + 1), -0.2f, 0.05f * float(r), 0.5f};
    const float positions[][4] = {{0, 0, 0, 1}, {1.5f, 2, -1, 1}, {-2, 3.5f, 0.5f, 1}, {0.3f, -1, 2, 1}};
    const float winds[][2] = {{0, 1}, {4, 0.25f}, {8, 0}, {4, 0.6f}};
    for (int k = 0; k < 4; ++k) {
        SVertexProgramIO v = scene.base;
        v.attributes[0] = {positions[k][0], positions[k][1], positions[k][2], positions[k][3]};
        v.attributes[1] = {winds[k][0], winds[k][1], 0, 1};
        v.attributes[3] = {0.25f * float(k), 0.5f, 0.75f, 1};
        v.attributes[8] = {0.1f * float(k), 0.9f, 0, 1};
        v.attributes[15] = {3, 1, -2, 1};
        scene.vertices.push_back(v);
    }
    return scene;
}

void SendConstants(const SScene& scene)
{
    for (int i = 8; i < 96; ++i) {
        const SVec4& c = scene.base.constants[i];
        glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(i), c[0], c[1], c[2], c[3]);
    }
}

void SendVertex(const SVertexProgramIO& v)
{
    glVertexAttrib4fNV(15, v.attributes[15][0], v.attributes[15][1], v.attributes[15][2], v.attributes[15][3]);
    glVertexAttrib2fNV(1, v.attributes[1][0], v.attributes[1][1]);
    glTexCoord2f(v.attributes[8][0], v.attributes[8][1]);
    glColor4f(v.attributes[3][0], v.attributes[3][1], v.attributes[3][2], v.attributes[3][3]);
    glVertex3f(v.attributes[0][0], v.attributes[0][1], v.attributes[0][2]);
}

TEST_F(VertexProgramTest, BranchProgramsPlaceVerticesWhereTheProcessorDoes)
{
    SScene scene = BranchScene();
    for (int p = 0; p < 4; ++p) {
        std::string name = "vp/branch" + std::to_string(p) + ".vp";
        std::string text = ReadEmuData(name);
        CQorVertexProgramNV reference;
        ASSERT_TRUE(reference.Parse(text.c_str(), text.size()));
        LoadTracked(text);
        SendConstants(scene);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;

        std::vector<GLfloat> feedback(4096);
        glFeedbackBuffer(GLsizei(feedback.size()), GL_4D_COLOR_TEXTURE, feedback.data());
        glRenderMode(GL_FEEDBACK);
        glEnable(GL_VERTEX_PROGRAM_NV);
        glBegin(GL_POINTS);
        for (const SVertexProgramIO& v : scene.vertices)
            SendVertex(v);
        glEnd();
        glDisable(GL_VERTEX_PROGRAM_NV);
        GLint count = glRenderMode(GL_RENDER);
        ASSERT_EQ(count, GLint(scene.vertices.size() * 13)) << name;
        for (size_t k = 0; k < scene.vertices.size(); ++k) {
            SVertexProgramIO io = scene.vertices[k];
            RunVertexProgram(reference, io);
            const SVec4& clip = io.outputs[CQorVertexProgramNV::HPOS];
            const GLfloat* got = &feedback[k * 13 + 1];
            float x = (clip[0] / clip[3] + 1) * 0.5f * float(m_ctx.GetWidth());
            float y = (clip[1] / clip[3] + 1) * 0.5f * float(m_ctx.GetHeight());
            float z = (clip[2] / clip[3] + 1) * 0.5f;
            // Both sides compute in single precision: a thousandth of a pixel
            // and of the depth range leaves room for a different operation order.
            EXPECT_NEAR(got[0], x, 1e-3) << name << " vertex " << k;
            EXPECT_NEAR(got[1], y, 1e-3) << name << " vertex " << k;
            EXPECT_NEAR(got[2], z, 1e-5) << name << " vertex " << k;
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(got[4 + c], io.outputs[CQorVertexProgramNV::COL0][c], 1e-6) << name << " colour " << k;
                EXPECT_NEAR(got[8 + c], io.outputs[CQorVertexProgramNV::TEX0][c], 1e-6) << name << " coord " << k;
            }
        }
    }
}

// The swayed position blends the unswayed one and the wind-matrix one: a
// hand-worked vertex with weight 0.5 and a quarter turn about z.
TEST_F(VertexProgramTest, BranchProgramBlendsTheWindMatrixByWeight)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    LoadTracked(ReadEmuData("vp/branch3.vp"));
    // Wind matrix 1: (x, y, z) -> (-y, x, z).
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 12, 0, -1, 0, 0);
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 13, 1, 0, 0, 0);
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 14, 0, 0, 1, 0);
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 15, 0, 0, 0, 1);
    GLfloat out[32];
    glFeedbackBuffer(32, GL_3D, out);
    glRenderMode(GL_FEEDBACK);
    glEnable(GL_VERTEX_PROGRAM_NV);
    glBegin(GL_POINTS);
    glVertexAttrib4fNV(15, 1, 1, 0, 1); // tree at (1, 1, 0)
    glVertexAttrib2fNV(1, 4, 0.5f);     // matrix 1, half sway
    glVertex3f(4, 0, 0);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_NV);
    ASSERT_EQ(glRenderMode(GL_RENDER), 4);
    // Unswayed eye position: tree + vertex = (5, 1, 0). Swayed: the rows
    // multiplied by the wind matrix turn the offset (4, 0) to (0, -4) about
    // the tree: (1, -3, 0). Halfway: (3, -1, 0).
    EXPECT_NEAR(out[1], (3.0f / 10 + 1) * 32, 1e-3);
    EXPECT_NEAR(out[2], (-1.0f / 10 + 1) * 32, 1e-3);
}

void DrawScenePoints(void* data)
{
    const SScene& scene = *static_cast<const SScene*>(data);
    glEnable(GL_VERTEX_PROGRAM_NV);
    glBegin(GL_POINTS);
    SendVertex(scene.vertices[0]);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_NV);
}

TEST_F(VertexProgramTest, ShadowCoordinatesAndFogMatchTheProcessor)
{
    SScene scene = BranchScene();
    // Only the first vertex is drawn; it must fall inside the one-pixel view.
    const SOutputCase cases[] = {
        {"vp/branch0.vp", "fragment.texcoord[3]", CQorVertexProgramNV::TEX0 + 3},
        {"vp/branch2.vp", "fragment.texcoord[3]", CQorVertexProgramNV::TEX0 + 3},
        {"vp/branch0.vp", "fragment.fogcoord", CQorVertexProgramNV::FOGC},
        {"vp/branch1.vp", "fragment.fogcoord", CQorVertexProgramNV::FOGC},
    };
    for (const auto& c : cases) {
        std::string text = ReadEmuData(c.file);
        CQorVertexProgramNV reference;
        ASSERT_TRUE(reference.Parse(text.c_str(), text.size()));
        LoadTracked(text);
        SendConstants(scene);
        SVertexProgramIO io = scene.vertices[0];
        RunVertexProgram(reference, io);
        std::array<float, 4> got = ReadFragmentValue(c.value, DrawScenePoints, &scene);
        ExpectOutputNear(got, io, c.output, std::string(c.file) + " " + c.value);
    }
}

// The water programs: waves from relative addressing, the reflection vector,
// scrolled coordinates and the wave alpha.
struct SWaterScene {
    SVertexProgramIO vertex;
};

void DrawWaterPoint(void* data)
{
    const SVertexProgramIO& v = static_cast<SWaterScene*>(data)->vertex;
    glEnable(GL_VERTEX_PROGRAM_NV);
    glBegin(GL_POINTS);
    glVertexAttrib3fNV(1, v.attributes[1][0], v.attributes[1][1], v.attributes[1][2]);
    glMultiTexCoord2fARB(GL_TEXTURE0, v.attributes[8][0], v.attributes[8][1]);
    glMultiTexCoord2fARB(GL_TEXTURE1, v.attributes[9][0], v.attributes[9][1]);
    glColor4f(v.attributes[3][0], v.attributes[3][1], v.attributes[3][2], v.attributes[3][3]);
    glVertex3f(v.attributes[0][0], v.attributes[0][1], v.attributes[0][2]);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_NV);
}

TEST_F(VertexProgramTest, WaterProgramsMatchTheProcessor)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-10, -20, -100);
    SWaterScene scene;
    SVertexProgramIO& v = scene.vertex;
    CopyTrackedRows(v);
    v.constants[37] = {0, 0, 2, 1};
    v.constants[38] = {5, -3, 250, 0};
    v.constants[39] = {-0.125f, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        float n[3] = {0.05f * std::sin(float(i)), 0.05f * std::cos(float(i)), 1};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        v.constants[40 + i] = {n[0] / len, n[1] / len, n[2] / len, 0};
        v.constants[50 + i] = {0.3f * float(i), -0.2f * float(i), 0.5f - 42, 0.85f + 0.01f * float(i)};
    }
    for (int r = 0; r < 4; ++r)
        v.constants[90 + r] = {0.02f * float(r + 1), 0.01f, -0.03f, 0.25f * float(r)};
    v.attributes[0] = {7, 11, 0, 1};
    v.attributes[1] = {6, 0, 0.7f, 1};
    v.attributes[3] = {0.2f, 0.4f, 0.6f, 1};
    v.attributes[8] = {0.3f, 0.7f, 0, 1};
    v.attributes[9] = {0.5f, 0.25f, 0, 1};
    const SOutputCase cases[] = {
        {"vp/water_shadow.vp", "fragment.texcoord[1]", CQorVertexProgramNV::TEX0 + 1},
        {"vp/water_shadow.vp", "fragment.texcoord[2]", CQorVertexProgramNV::TEX0 + 2},
        {"vp/water_shadow.vp", "fragment.texcoord[3]", CQorVertexProgramNV::TEX0 + 3},
        {"vp/water_shadow.vp", "fragment.fogcoord", CQorVertexProgramNV::FOGC},
        {"vp/water_shadow.vp", "fragment.color", CQorVertexProgramNV::COL0},
        {"vp/water_plain.vp", "fragment.texcoord[2]", CQorVertexProgramNV::TEX0 + 2},
        {"vp/scene_fog.vp", "fragment.texcoord[2]", CQorVertexProgramNV::TEX0 + 2},
        {"vp/scene_fog.vp", "fragment.fogcoord", CQorVertexProgramNV::FOGC},
    };
    for (const auto& c : cases) {
        std::string text = ReadEmuData(c.file);
        CQorVertexProgramNV reference;
        ASSERT_TRUE(reference.Parse(text.c_str(), text.size()));
        LoadTracked(text);
        for (int i = 8; i < 96; ++i)
            glProgramParameter4fvNV(GL_VERTEX_PROGRAM_NV, GLuint(i), v.constants[i].data());
        SVertexProgramIO io = v;
        RunVertexProgram(reference, io);
        std::array<float, 4> got = ReadFragmentValue(c.value, DrawWaterPoint, &scene);
        // The position, through feedback in the full view.
        GLfloat feedback[8] = {};
        glFeedbackBuffer(8, GL_3D, feedback);
        glRenderMode(GL_FEEDBACK);
        DrawWaterPoint(&scene);
        ASSERT_EQ(glRenderMode(GL_RENDER), 4) << c.file;
        const SVec4& clip = io.outputs[CQorVertexProgramNV::HPOS];
        EXPECT_NEAR(feedback[1], (clip[0] / clip[3] + 1) * 32, 1e-3) << c.file;
        EXPECT_NEAR(feedback[2], (clip[1] / clip[3] + 1) * 32, 1e-3) << c.file;
        EXPECT_NEAR(feedback[3], (clip[2] / clip[3] + 1) * 0.5f, 1e-5) << c.file;
        ExpectOutputNear(got, io, c.output, std::string(c.file) + " " + c.value);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The window x of the point (0, 0) drawn through the bound vertex program in
// feedback mode; -1 when nothing was drawn.
float DrawnX()
{
    GLfloat out[16];
    glFeedbackBuffer(16, GL_2D, out);
    glRenderMode(GL_FEEDBACK);
    glEnable(GL_VERTEX_PROGRAM_NV);
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_NV);
    return glRenderMode(GL_RENDER) == 3 ? out[1] : -1.0f;
}

// Tracked matrices follow later matrix changes, and a program bound inside a
// display list is bound again when the list runs.
TEST_F(VertexProgramTest, TrackingFollowsTheMatrixAndBindingReplaysFromLists)
{
    GLuint moved = Load("!!VP1.0DP4 o[HPOS].x,v[OPOS],c[0];DP4 o[HPOS].y,v[OPOS],c[1];"
                        "DP4 o[HPOS].z,v[OPOS],c[2];DP4 o[HPOS].w,v[OPOS],c[3];END");
    glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW_PROJECTION_NV, GL_IDENTITY_NV);
    GLuint fixed = Load("!!VP1.0MOV o[HPOS],v[OPOS];END");
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, moved);
    glEndList();
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, fixed);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.5f, 0, 0);
    glCallList(list);
    EXPECT_NEAR(DrawnX(), 0.75f * 64, 1e-3); // moved by the translation set after tracking began
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Loading a text while a display list is compiled takes effect at once and
// leaves no program binding behind in the list.
TEST_F(VertexProgramTest, LoadingWhileAListIsCompiledTakesEffect)
{
    GLuint id = Load("!!VP1.0MOV o[HPOS],v[OPOS];END");
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    std::string moved = "!!VP1.0ADD o[HPOS],v[OPOS],c[20];END";
    glLoadProgramNV(GL_VERTEX_PROGRAM_NV, id, GLsizei(moved.size()), reinterpret_cast<const GLubyte*>(moved.c_str()));
    glEndList();
    glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, 20, 0.5f, 0, 0, 0);
    EXPECT_NEAR(DrawnX(), 0.75f * 64, 1e-3);
    glCallList(list);
    EXPECT_NEAR(DrawnX(), 0.75f * 64, 1e-3);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
