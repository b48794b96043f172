// The drawing operations on a headless context: the branch programs made
// once per process, the level-of-detail lists and their triangle counts,
// pixels against a processor projection of the geometry, branch sway through
// the vertex program, leaves with and without vertex arrays, reports, and
// the display lists' release.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BranchGenerator.h"
#include "FrondelRT.h"
#include "FrondelRTData.h"
#include "GraphicsFixtures.h"
#include "GraphicsSyntheticList.h"
#include "LeafDrawing.h"
#include "LeafVAR.h"
#include "QorOpenGLExtensions.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TestGLContext.h"
#include "TreeGraphicsState.h"

namespace {

// Builds the exact text the library writes to stderr for a failure: a banner line, the message and
// a newline. The tests compare captured stderr with it for equality, so every character counts.
std::string Report(const std::string& text)
{
    return "ERROR -------\n" + text + "\n";
}

// Counts matches that may overlap, because each search restarts one past the last hit: "aaa" holds
// "aa" twice.
int CountOf(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Dereferences without a check, so it is only called while the object's tree pointer is set. The
// failure test nulls that pointer only around calls that do not go through here.
CQorTree& TreeOf(CFrondelRT& rt)
{
    return *rt.GetData()->tree;
}

// Four distinct sways: turns about z with a little tilt.
std::vector<SWindMatrix> WindTable()
{
    std::vector<SWindMatrix> table;
    for (int i = 0; i < 4; ++i) {
        // a is 0.15, 0.30, 0.45 and 0.60 radians. Read as p·m, the way the sway test applies it,
        // the nine values give (x c − y s, x s + y c, z + 0.05 x): a turn about z plus a small
        // tilt that lifts z with x.
        const float a = 0.15f * float(i + 1), c = std::cos(a), s = std::sin(a);
        table.push_back(SWindMatrix{{c, s, 0.05f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}});
    }
    return table;
}

// Every test draws into one shared headless context, so state that one test sets is seen by the
// next unless SetUp or TearDown puts it back.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTestGLContext& ctx = SharedContext();
        QOR_REQUIRE_GL_CONTEXT(ctx);
        // Texturing, alpha test, depth, lighting and culling are off so that every fragment of
        // flat geometry lands in the framebuffer and the coverage comparisons see all of it. Tests
        // that need a texture or the alpha test turn them on themselves.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        // The streaming switch and the camera are set through static calls shared by every
        // CFrondelRT, so each test starts from the same values.
        CFrondelRT::SetUseVertexArrayRange(false);
        CFrondelRT::SetCameraPos(0.0f, -1000.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    void TearDown() override
    {
        CFrondelRT::SetUseVertexArrayRange(false);
        // The wind matrices are static too; an empty table keeps one test's sway from reaching the
        // next.
        CFrondelRT::SetWindMatrices({});
        // glGetError returns one error flag per call, so it is drained until clear. A leftover
        // error would otherwise fail a later test's GL_NO_ERROR check.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Each call writes its own file, tree0.fdl, tree1.fdl and so on, so two trees in one test
    // never share a file. The load result is checked with EXPECT because ASSERT can only be used
    // in functions returning void, and the object comes back even when the load failed.
    std::unique_ptr<CFrondelRT> Load(const char* description = kFixtureTree)
    {
        auto rt = std::make_unique<CFrondelRT>();
        const std::string path = WriteFixtureTree(m_dir, "tree" + std::to_string(m_nFiles++) + ".fdl",
                                                  description);
        EXPECT_TRUE(rt->LoadTree(path.c_str(), -1)) << path;
        return rt;
    }
    // Temporary directory that holds the fixture files for the test's lifetime.
    CTestTempDir m_dir;
    int m_nFiles = 0;
};

TEST_F(GraphicsTest, ProgramsAreMadeOnceAndTheirLoadIsReported)
{
    // Clears the process-wide graphics state so this test sees the first set-up, when the programs
    // are loaded.
    STreeGraphicsState::Reset();
    std::unique_ptr<CFrondelRT> first = Load();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(first->InitGraphics());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const STreeGraphicsState& state = STreeGraphicsState::Get();
    EXPECT_TRUE(state.graphicsSetUp);
    // A zero first name is taken as the sign that the vertex program extension is absent. With the
    // extension present, four distinct live programs and four success lines are expected.
    if (state.programs[0] != 0) {
        EXPECT_EQ(CountOf(printed, "Successfully loaded the branch vertex program\n"), 4) << printed;
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(glIsProgramNV(state.programs[k])) << "program " << k;
            for (int j = 0; j < k; ++j)
                EXPECT_NE(state.programs[k], state.programs[j]);
        }
    } else {
        // Without the extension each program's load fails the same way.
        EXPECT_FALSE(QorUCheckExtension("GL_NV_vertex_program"));
        EXPECT_EQ(CountOf(printed, "Error: glLoadProgramNV has returned an invalid operation!\n"), 4)
            << printed;
    }
    // The names are copied because state is a reference into the shared state that the second
    // set-up could change; comparing with the copy detects such a change.
    const std::array<unsigned int, 4> names = {state.programs[0], state.programs[1],
                                               state.programs[2], state.programs[3]};
    std::unique_ptr<CFrondelRT> second = Load();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(second->InitGraphics());
    // An empty stdout shows that the second object reused the programs rather than loading its
    // own.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a second set-up loaded programs";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(state.programs[k], names[k]);
    // Types -1 and 4 lie outside the four programs; binding any of these six must raise no GL
    // error.
    for (int type : {-1, 0, 1, 2, 3, 4})
        CFrondelRT::BindBranchVertexProgram(type);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GraphicsTest, EachListHoldsItsLevelsStripsAndTheirTriangleCount)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    // All expectations are taken before InitGraphics, because the set-up releases the branch
    // geometry, as the checks right after it require.
    const std::vector<int> expected = ExpectedListTriangles(TreeOf(*rt), 10);
    const std::vector<std::vector<std::vector<int>>> levels = LevelStrips(TreeOf(*rt), 10);
    const SBranchCopy branches = CopyBranches(TreeOf(*rt));
    ASSERT_GT(expected.back(), 0);
    // If the first and last counts were equal, every level would look alike and a wrong choice of
    // list could pass.
    ASSERT_NE(expected.front(), expected.back()) << "the fixture has a single level of detail";
    ASSERT_TRUE(rt->InitGraphics());
    EXPECT_EQ(rt->GetData()->branchLodTriangles, expected);
    EXPECT_EQ(TreeOf(*rt).Data().trunk, nullptr) << "branch geometry kept after the set-up";
    EXPECT_TRUE(TreeOf(*rt).Data().branchVertices.empty());

    std::vector<std::array<float, 3>> points;
    // Each branch vertex is nine floats, with its position at offsets 5 to 7. The loop stops
    // before any trailing partial vertex.
    for (size_t v = 0; v + 9 <= branches.vertices.size(); v += 9)
        points.push_back({branches.vertices[v + 5], branches.vertices[v + 6], branches.vertices[v + 7]});
    const SView view = ViewAround(points);
    // The driver may join strips with degenerate triangles inside a list, so
    // the lists are compared by what they cover, level by level.
    for (int i = 0; i < 10; ++i) {
        CCoverage expectedCover;
        for (const std::vector<int>& strip : levels[size_t(i)])
            for (size_t k = 2; k < strip.size(); ++k)
                expectedCover.AddTriangle(view, &branches.vertices[size_t(strip[k - 2]) * 9 + 5],
                                          &branches.vertices[size_t(strip[k - 1]) * 9 + 5],
                                          &branches.vertices[size_t(strip[k]) * 9 + 5]);
        // Picks the middle of list i's tenth of the range (0.05, 0.15 and so on up to 0.85), so a
        // small rounding difference cannot choose a neighbour. List 9 is reached with 1.0.
        rt->SetLodLevel(i == 9 ? 1.0f : (float(i) + 0.5f) / 10.0f);
        ClearView();
        view.Apply();
        rt->RenderBranches(-1);
        const CCoverage drawn = CCoverage::FromFramebuffer();
        int branchTriangles = -1, leafTriangles = -1;
        rt->GetTriangleCounts(branchTriangles, leafTriangles);
        EXPECT_EQ(branchTriangles, expected[size_t(i)]) << "list " << i;
        // Both must be empty or both non-empty. Beyond that, each side may miss the other by 1%,
        // and because the division truncates, fewer than 100 covered pixels allow no miss at all.
        EXPECT_EQ(drawn.Count() == 0, expectedCover.Count() == 0) << "list " << i;
        EXPECT_LE(drawn.Unmatched(expectedCover), expectedCover.Count() / 100) << "list " << i;
        EXPECT_LE(expectedCover.Unmatched(drawn), expectedCover.Count() / 100) << "list " << i;
    }

    // The cases expect list = fraction × 10 rounded down and clamped to 0..9: 0.95 gives 9, 0.1
    // gives 1, -0.5 gives 0, and 1.0 and 3.0 give 9. Only the counts are checked here, so nothing
    // is cleared or projected.
    struct SCase {
        float fraction;
        int list;
    } cases[] = {{0.95f, 9}, {0.5f, 5}, {0.0f, 0}, {-0.5f, 0}, {1.0f, 9}, {3.0f, 9}, {0.1f, 1}};
    for (const SCase& c : cases) {
        rt->SetLodLevel(c.fraction);
        rt->RenderBranches(-1);
        int branchTriangles = -1, leafTriangles = -1;
        rt->GetTriangleCounts(branchTriangles, leafTriangles);
        EXPECT_EQ(branchTriangles, expected[size_t(c.list)]) << "fraction " << c.fraction;
    }
}

TEST_F(GraphicsTest, ListsDoNotDependOnATreeGrownInBetween)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    const std::vector<int> own = ExpectedListTriangles(TreeOf(*rt), 10);
    std::unique_ptr<CFrondelRT> bigger = Load(BiggerTree().c_str());
    // maxSizeMeasure is a static of the branch generator, left at the value from the bigger tree's
    // growth.
    const float latest = CBranchGenerator::Statics().maxSizeMeasure;
    // The fixture matters only if the other tree moves the size test.
    ASSERT_NE(ExpectedListTriangles(TreeOf(*rt), 10), own);
    ASSERT_TRUE(rt->InitGraphics());
    EXPECT_EQ(rt->GetData()->branchLodTriangles, own);
    EXPECT_EQ(CBranchGenerator::Statics().maxSizeMeasure, latest);
}

TEST_F(GraphicsTest, TreeCoversThePixelsItsGeometryProjectsTo)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    const float tree[3] = {3.0f, -2.0f, 1.0f};
    rt->SetTreePos(tree[0], tree[1], tree[2]);
    // Copied before InitGraphics releases the branch geometry.
    const SBranchCopy branches = CopyBranches(TreeOf(*rt));
    ASSERT_TRUE(rt->InitGraphics());
    rt->SetLodLevel(1.0f);
    ASSERT_FALSE(branches.strips.empty());

    // Leaves first, to learn their corners for the view.
    ClearView();
    SView probe;
    probe.Apply();
    // Drawing once with a default view makes the current leaf list available to read.
    rt->RenderLeaves(false);
    const SLeafDrawList* list = TreeOf(*rt).GetCurrentLeafList();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->LeafCount(), 20u);
    std::vector<std::array<float, 3>> points;
    std::vector<std::array<std::array<float, 3>, 4>> quads;
    for (const SLeafDrawEntry& leaf : list->entries) {
        std::array<std::array<float, 3>, 4> quad;
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i < 3; ++i)
                quad[corner][i] = leaf.position[i] + tree[i] + leaf.corners[5 * corner + 2 + i];
        quads.push_back(quad);
        points.insert(points.end(), quad.begin(), quad.end());
    }
    for (size_t v = 0; v + 9 <= branches.vertices.size(); v += 9)
        points.push_back({branches.vertices[v + 5] + tree[0], branches.vertices[v + 6] + tree[1],
                          branches.vertices[v + 7] + tree[2]});
    const SView view = ViewAround(points);

    CCoverage expectedBranches;
    for (const SBranchCopy::SStrip& strip : branches.strips)
        for (size_t k = 2; k < strip.indices.size(); ++k) {
            float corner[3][3];
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    corner[j][i] = branches.vertices[size_t(strip.indices[k - 2 + j]) * 9 + 5 + i] + tree[i];
            expectedBranches.AddTriangle(view, corner[0], corner[1], corner[2]);
        }
    ClearView();
    view.Apply();
    // The branch lists are drawn in tree-local coordinates, so the tree position is added here by
    // translation. The leaves below get no translation, and their expected quads already include
    // the tree position.
    glTranslatef(tree[0], tree[1], tree[2]);
    glColor3f(1.0f, 1.0f, 1.0f);
    rt->BindBranchVertexProgram(0);
    rt->RenderBranches(-1);
    const CCoverage drawnBranches = CCoverage::FromFramebuffer();

    CCoverage expectedLeaves;
    for (const auto& quad : quads)
        expectedLeaves.AddQuad(view, quad[0].data(), quad[1].data(), quad[2].data(), quad[3].data());
    ClearView();
    view.Apply();
    rt->RenderLeaves(false);
    const CCoverage drawnLeaves = CCoverage::FromFramebuffer();

    struct SCase {
        const char* what;
        const CCoverage& drawn;
        const CCoverage& expected;
    } cases[] = {{"branches", drawnBranches, expectedBranches}, {"leaves", drawnLeaves, expectedLeaves}};
    for (const SCase& c : cases) {
        // Guards that each kind of geometry actually lands in view, so the 1% comparisons below
        // test something.
        ASSERT_GT(c.expected.Count(), 30) << c.what;
        // Both sample pixel centres; a pixel may only move across an edge.
        EXPECT_LE(c.drawn.Unmatched(c.expected), c.expected.Count() / 100) << c.what << " drawn off their geometry";
        EXPECT_LE(c.expected.Unmatched(c.drawn), c.expected.Count() / 100) << c.what << " missing";
    }
}

TEST_F(GraphicsTest, BranchesSwayThroughTheVertexProgramAsTheFormulaSays)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    const float tree[3] = {2.0f, 3.0f, -1.0f};
    rt->SetTreePos(tree[0], tree[1], tree[2]);
    const SBranchCopy branches = CopyBranches(TreeOf(*rt));
    ASSERT_TRUE(rt->InitGraphics());
    const STreeGraphicsState& state = STreeGraphicsState::Get();
    // Sway is checked only where both the programs and the parameter entry point exist, and where
    // vertex weighting puts the weights into the lists.
    if (state.programs[3] == 0 || !glProgramParameter4fNV)
        GTEST_SKIP() << "the driver offers no vertex programs";
    if (!state.vertexWeighting)
        GTEST_SKIP() << "the driver offers no vertex weights, so the lists carry no sway";
    rt->SetLodLevel(1.0f);

    const std::vector<SWindMatrix> wind = WindTable();
    for (int i = 0; i < 4; ++i) {
        const float* m = wind[size_t(i)].m;
        for (int r = 0; r < 3; ++r)
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(8 + 4 * i + r), m[3 * r], m[3 * r + 1],
                                   m[3 * r + 2], 0.0f);
        glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, GLuint(11 + 4 * i), 0.0f, 0.0f, 0.0f, 1.0f);
    }
    std::vector<std::array<float, 2>> swayed, still;
    std::vector<std::array<float, 3>> points;
    for (const SBranchCopy::SStrip& strip : branches.strips)
        for (int index : strip.indices) {
            const float* v = &branches.vertices[size_t(index) * 9];
            const float* m = wind[size_t(strip.windIndex)].m;
            const float p[3] = {v[5], v[6], v[7]};
            const float w[3] = {p[0] * m[0] + p[1] * m[3] + p[2] * m[6], p[0] * m[1] + p[1] * m[4] + p[2] * m[7],
                                p[0] * m[2] + p[1] * m[5] + p[2] * m[8]};
            std::array<float, 3> q, r;
            for (int i = 0; i < 3; ++i) {
                // v[8] is the vertex's weight: 1 keeps the point still, 0 moves it fully to Wp,
                // and 0.25 moves it three quarters of the way. The still point r is kept too, to
                // show later that the sway is large enough to matter.
                q[i] = p[i] + (1.0f - v[8]) * (w[i] - p[i]) + tree[i];
                r[i] = p[i] + tree[i];
            }
            points.push_back(q);
            // Pushed in pairs, swayed then still, so the loop below reads points k and k + 1 as
            // one vertex.
            points.push_back(r);
        }
    const SView view = ViewAround(points);
    for (size_t k = 0; k < points.size(); k += 2) {
        std::array<float, 2> a, b;
        view.ToWindow(points[k].data(), a[0], a[1]);
        view.ToWindow(points[k + 1].data(), b[0], b[1]);
        swayed.push_back(a);
        still.push_back(b);
    }

    view.Apply();
    // In GL_3D feedback each polygon takes a token, a count and three floats per vertex. Twelve
    // floats per point plus 1024 spare leave room for that.
    std::vector<GLfloat> feedback(points.size() * 12 + 1024);
    glFeedbackBuffer(GLsizei(feedback.size()), GL_3D, feedback.data());
    // Feedback mode rasterizes nothing and returns window coordinates after the vertex program.
    // Switching back to GL_RENDER returns the number of values written, which is negative if the
    // buffer overflowed, so the assert also catches an overflow.
    glRenderMode(GL_FEEDBACK);
    glEnable(GL_VERTEX_PROGRAM_NV);
    CFrondelRT::BindBranchVertexProgram(0);
    rt->RenderBranches(-1);
    glDisable(GL_VERTEX_PROGRAM_NV);
    const GLint values = glRenderMode(GL_RENDER);
    ASSERT_GT(values, 0) << "nothing came back from the program";

    // Brute-force nearest distance, quadratic in the number of vertices.
    auto nearest = [](const std::vector<std::array<float, 2>>& set, float x, float y) {
        float best = 1e30f;
        for (const std::array<float, 2>& p : set)
            best = std::min(best, std::hypot(p[0] - x, p[1] - y));
        return best;
    };
    int vertices = 0;
    float worstSwayed = 0.0f, worstStill = 0.0f;
    for (GLint at = 0; at < values;) {
        const GLint token = GLint(feedback[size_t(at++)]);
        // Branch geometry yields only polygons, so any other token means the parse has fallen out
        // of step with the buffer.
        ASSERT_EQ(token, GL_POLYGON_TOKEN) << "at " << at;
        const GLint count = GLint(feedback[size_t(at++)]);
        for (GLint k = 0; k < count; ++k, at += 3, ++vertices) {
            const float x = feedback[size_t(at)], y = feedback[size_t(at + 1)];
            worstSwayed = std::max(worstSwayed, nearest(swayed, x, y));
            worstStill = std::max(worstStill, nearest(still, x, y));
        }
    }
    EXPECT_GT(vertices, 30);
    // Window coordinates of a 128-pixel view: a hundredth of a pixel is float noise.
    EXPECT_LT(worstSwayed, 0.01f) << "a vertex lies off p + (1 - w)(Wp - p) + tree position";
    EXPECT_GT(worstStill, 0.5f) << "the fixture does not sway, so the test proves nothing";
}

// Records each vertex set instead of drawing it. Each vertex is 24 bytes: four colour bytes, then
// five floats s, t, x, y, z, as the checks below read them.
class CRecordingArrays : public CQorVertexArrayMgr {
public:
    CRecordingArrays() : CQorVertexArrayMgr(40000, 6) {}
    std::vector<std::vector<unsigned char>> m_vSets;

protected:
    void DrawSet(const float* data, int vertexCount) override
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
        // Copies the bytes, so each recorded set stays as it was when drawn.
        m_vSets.emplace_back(bytes, bytes + size_t(vertexCount) * 24);
    }
};

TEST_F(GraphicsTest, VertexArraySetsAndTheirVertices)
{
    CRecordingArrays arrays;
    // The test expects Init to return false here and goes on using the manager to record sets.
    ASSERT_FALSE(arrays.Init());
    const std::vector<SWindMatrix> wind = {SWindMatrix{{0, 1, 0, -1, 0, 0, 0, 0, 1}}};
    const float tree[3] = {1.0f, 2.0f, 3.0f};
    struct SCase {
        size_t leaves;
        std::vector<size_t> setVertices;
    } cases[] = {{10000, {40000}}, {20000, {40000, 40000}}, {25000, {40000, 40000, 20000}}, {3, {12}}};
    for (const SCase& c : cases) {
        SSyntheticList synthetic(c.leaves, 0, 0.5f, 0xC0302010u);
        arrays.m_vSets.clear();
        // Two triangles per leaf are counted whatever is streamed.
        const int triangles = CLeafDrawing::DrawVertexArrays(synthetic.list, tree, false, 72, wind, arrays);
        EXPECT_EQ(triangles, int(2 * c.leaves));
        ASSERT_EQ(arrays.m_vSets.size(), c.setVertices.size()) << c.leaves << " leaves";
        for (size_t k = 0; k < c.setVertices.size(); ++k)
            EXPECT_EQ(arrays.m_vSets[k].size(), c.setVertices[k] * 24) << c.leaves << " leaves, set " << k;
        // Leaves that carry normals are not streamed, but they count.
        synthetic.list.referencesPerLeaf = 6;
        arrays.m_vSets.clear();
        EXPECT_EQ(CLeafDrawing::DrawVertexArrays(synthetic.list, tree, false, 72, wind, arrays),
                  int(2 * c.leaves));
        EXPECT_TRUE(arrays.m_vSets.empty());
    }

    // What one leaf's vertices hold: colour with alpha ANDed, s, t, corner position.
    for (bool windy : {false, true}) {
        SSyntheticList synthetic(2, 0, 0.5f, 0xC0302010u);
        arrays.m_vSets.clear();
        CLeafDrawing::DrawVertexArrays(synthetic.list, tree, windy, 72, wind, arrays);
        ASSERT_EQ(arrays.m_vSets.size(), 1u);
        const std::vector<unsigned char>& set = arrays.m_vSets[0];
        // Leaf 1 sits at (1, 0, 0); half a quarter turn about z moves it to (0.5, 0.5, 0).
        const float centre[3] = {windy ? 1.5f : 2.0f, windy ? 2.5f : 2.0f, 3.0f};
        for (int corner = 0; corner < 4; ++corner) {
            // Leaf 0 fills vertices 0 to 3, so leaf 1's corners are vertices 4 to 7.
            const unsigned char* vertex = &set[size_t(4 + corner) * 24];
            // The colour 0xC0302010 is stored byte by byte as 0x10, 0x20, 0x30, 0xC0. The alpha
            // byte is then ANDed with the 72 passed in: 0xC0 & 0x48 is 0x40.
            EXPECT_EQ(vertex[0], 0x10);
            EXPECT_EQ(vertex[1], 0x20);
            EXPECT_EQ(vertex[2], 0x30);
            EXPECT_EQ(vertex[3], 0xC0 & 72);
            float f[5];
            std::memcpy(f, vertex + 4, sizeof f);
            const float* c = synthetic.corners + 5 * corner;
            EXPECT_EQ(f[0], c[0]);
            EXPECT_EQ(f[1], c[1]);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(f[2 + i], centre[i] + c[2 + i], 1e-5f) << (windy ? "windy" : "still")
                                                                    << " corner " << corner << " axis " << i;
        }
    }
    arrays.Release();
}

// A white texture whose alpha rises from 0 to 1 across s, so the alpha test
// cuts each leaf where the pass's threshold says.
GLuint AlphaRampTexture()
{
    // A 64 × 4 RGBA image whose alpha rounds x × 255 / 63 to nearest: column 0 is 0, column 63 is
    // 255 and column 32 is 130.
    std::vector<unsigned char> texels(64 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* t = &texels[size_t(y * 64 + x) * 4];
            t[0] = t[1] = t[2] = 255;
            t[3] = static_cast<unsigned char>((x * 255 + 31) / 63);
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nearest filtering keeps each column's alpha unblended, so a cut falls exactly on a column
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Modulate multiplies the white texels by the vertex colour. The picture therefore shows the
    // leaf colour, and the alpha test sees texture alpha times vertex alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return name;
}

TEST_F(GraphicsTest, LeavesLookTheSameWithAndWithoutVertexArrays)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    const float coords[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    // Four s, t pairs for leaf texture 0, one pair per corner.
    rt->SetLeafTexCoords(0, coords);
    ASSERT_TRUE(rt->InitGraphics());
    CFrondelRT::SetWindMatrices(WindTable());
    const GLuint texture = AlphaRampTexture();
    rt->SetLodLevel(1.0f);
    ClearView();
    SView probe;
    probe.Apply();
    rt->RenderLeaves(false);
    // Corner offsets are doubled in x and z, giving the view room beyond each leaf's own corners.
    std::vector<std::array<float, 3>> points;
    for (const SLeafDrawEntry& leaf : TreeOf(*rt).GetCurrentLeafList()->entries)
        for (int corner = 0; corner < 4; ++corner)
            points.push_back({leaf.position[0] + leaf.corners[5 * corner + 2] * 2,
                              leaf.position[1], leaf.position[2] + leaf.corners[5 * corner + 4] * 2});
    const SView view = ViewAround(points);

    struct SCase {
        const char* what;
        bool windy;
        int lodMethod, transition;
        float fraction, alphaTest;
        // The threshold immediate mode must use to match: below the host's
        // 0.1 the clamped alpha byte cannot carry the threshold any lower.
        float immediateAlphaTest;
    } cases[] = {
        {"still, one level", false, 0, 0, 1.0f, 0.35f, 0.35f},
        {"windy, one level", true, 0, 0, 1.0f, 0.35f, 0.35f},
        {"still, two levels cross-faded", false, 9, 0, 0.75f, 0.35f, 0.35f},
        {"windy, two levels, transition 1", true, 9, 1, 0.72f, 0.27f, 0.27f},
        {"threshold below 0.1 (alpha byte clamped)", false, 0, 0, 1.0f, 0.05f, 0.1f},
    };
    for (const SCase& c : cases) {
        rt->SetLodMethod(c.lodMethod);
        rt->SetLeafLodTransition(c.transition);
        rt->SetLodLevel(c.fraction);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        // Index 0 holds the immediate picture and index 1 the streamed one.
        std::vector<uint8_t> pictures[2];
        int triangles[2] = {0, 0};
        for (int streamed = 0; streamed < 2; ++streamed) {
            CFrondelRT::SetUseVertexArrayRange(streamed == 1);
            // In the streamed pass the alpha test stays at 0.1 and the vertex alpha byte carries
            // the threshold. For 0.35 the byte is 72, so a texel passes when its alpha × 72 / 255
            // exceeds 0.1, that is above about 0.354. For 0.05 the byte would be 510 and clamps to
            // 255, an effective 0.1, which is why immediate mode is given 0.1.
            rt->SetAlphaTestValue(streamed ? c.alphaTest : c.immediateAlphaTest);
            ClearView();
            view.Apply();
            // The count of drawn sets shows that the streamed pass really went through the vertex
            // arrays.
            const long long setsBefore = CLeafVAR::Instance().GetDrawnSetCount();
            if (streamed) {
                glAlphaFunc(GL_GREATER, 0.1f);
                CFrondelRT::RenderLeavesStart();
            }
            rt->RenderLeaves(c.windy);
            if (streamed) {
                CFrondelRT::RenderLeavesEnd();
                EXPECT_GT(CLeafVAR::Instance().GetDrawnSetCount(), setsBefore) << c.what << ": no set was streamed";
            }
            int unused = 0;
            rt->GetTriangleCounts(unused, triangles[streamed]);
            pictures[streamed] = ReadPixels();
        }
        EXPECT_EQ(triangles[0], triangles[1]) << c.what;
        int covered = 0, differing = 0;
        for (size_t i = 0; i < pictures[0].size(); i += 4) {
            // A pixel counts as covered if the immediate picture has any colour there, and as
            // differing if any channel moves by more than 8.
            const bool lit = (pictures[0][i] | pictures[0][i + 1] | pictures[0][i + 2]) != 0;
            covered += lit ? 1 : 0;
            int worst = 0;
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(int(pictures[0][i + k]) - int(pictures[1][i + k])));
            differing += worst > 8 ? 1 : 0;
        }
        EXPECT_GT(covered, 50) << c.what;
        // The alpha byte truncates 0.1 / threshold x 255, which moves a cut by
        // at most one column of the 64-texel ramp in each of up to two passes:
        // a few percent of a leaf's pixels.
        EXPECT_LE(differing, covered / 20) << c.what;
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDeleteTextures(1, &texture);
    rt->SetLodMethod(0);
}

TEST_F(GraphicsTest, LeafArraysAreSetUpWhenTheSwitchComesOnLater)
{
    STreeGraphicsState::Reset();
    std::unique_ptr<CFrondelRT> rt = Load();
    ASSERT_TRUE(rt->InitGraphics());
    // InitGraphics with the switch off leaves the leaf arrays uninitialised; turning the switch on
    // afterwards must set them up.
    EXPECT_FALSE(CLeafVAR::Instance().IsInitialized());
    CFrondelRT::SetUseVertexArrayRange(true);
    EXPECT_TRUE(CLeafVAR::Instance().IsInitialized());
    EXPECT_TRUE(STreeGraphicsState::Get().useVertexArrayRange);
    // The memory is registered as the range whenever the driver offers one.
    EXPECT_EQ(CLeafVAR::Instance().UsesRange(), QorUCheckExtension("GL_NV_vertex_array_range"));
    const long long setsBefore = CLeafVAR::Instance().GetDrawnSetCount();
    rt->SetLodLevel(1.0f);
    CFrondelRT::RenderLeavesStart();
    rt->RenderLeaves(false);
    CFrondelRT::RenderLeavesEnd();
    int branches = 0, leaves = 0;
    rt->GetTriangleCounts(branches, leaves);
    // The whole tree fits in one set, and its vertex count is twice the leaf triangles: four
    // vertices and two triangles per leaf.
    ASSERT_EQ(CLeafVAR::Instance().GetDrawnSetCount(), setsBefore + 1);
    EXPECT_EQ(CLeafVAR::Instance().GetLastSetVertexCount(), 2 * leaves);
}

// Plain leaves drawn without the vertex arrays: every leaf of a list longer
// than one set reaches the picture, leaves without a colour are left out,
// the caller's client arrays are as they were, and the current colour and
// texture coordinate end on the last leaf's, as quads sent one call at a time
// leave them.
TEST_F(GraphicsTest, PlainLeavesKeepTheCallersStateAndCrossSets)
{
    // Three more leaves than a set holds, so the last four leaves straddle the boundary between
    // the first and second set.
    const size_t n = size_t(CLeafDrawing::kLeavesPerSet) + 3;
    SSyntheticList synthetic(n, 0, 0.5f, 0xFF0000FFu);
    // Colours are read byte by byte as red, green, blue, alpha: 0xFF0000FF is opaque red and
    // 0xFF00FF00 is opaque green.
    synthetic.list.colors[n - 1] = 0xFF00FF00u;
    // A leaf without a colour is skipped in drawing but still counted, so the call below returns
    // 2n.
    synthetic.list.entries[n - 2].color = nullptr;
    const float tree[3] = {0.0f, 0.0f, 0.0f};
    // The caller's own vertex array stays enabled; its colour array stays off.
    const float callers[3] = {0.0f, 0.0f, 0.0f};
    // A caller-owned pointer, checked afterwards to be the one still set.
    glVertexPointer(3, GL_FLOAT, 0, callers);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);

    // Leaves n-4 .. n-1 sit at x = n-4 .. n-1, across the set boundary.
    SView view;
    view.left = float(n) - 4.5f;
    view.right = float(n) - 0.5f;
    view.bottom = -0.5f;
    view.top = 1.5f;
    ClearView();
    view.Apply();
    // Immediate drawing with an empty wind table.
    EXPECT_EQ(CLeafDrawing::DrawImmediate(synthetic.list, tree, false, {}), int(2 * n));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<uint8_t> pixels = ReadPixels();
    const CCoverage drawn = CCoverage::FromFramebuffer();
    struct SCase {
        size_t leaf;
        bool drawn;
        uint8_t red, green;
    } cases[] = {{n - 4, true, 255, 0}, {n - 3, true, 255, 0}, {n - 2, false, 0, 0}, {n - 1, true, 0, 255}};
    for (const SCase& c : cases) {
        const float centre[3] = {float(c.leaf), 0.0f, 0.5f};
        float x = 0.0f, y = 0.0f;
        view.ToWindow(centre, x, y);
        // Window coordinates truncate to the pixel that holds the leaf's centre.
        const int px = int(x), py = int(y);
        ASSERT_TRUE(px >= 0 && px < kViewSize && py >= 0 && py < kViewSize) << c.leaf;
        EXPECT_EQ(drawn.At(px, py), c.drawn) << "leaf " << c.leaf;
        const uint8_t* p = &pixels[(size_t(py) * kViewSize + size_t(px)) * 4];
        EXPECT_EQ(p[0], c.red) << "leaf " << c.leaf;
        EXPECT_EQ(p[1], c.green) << "leaf " << c.leaf;
    }

    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<const void*>(callers));
    float colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The current colour ends as the last leaf's green. The texture coordinate ends as its corner
    // 3 s and t, at offsets 15 and 16 of the five-float corners.
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[3], 1.0f);
    float st[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    EXPECT_EQ(st[0], synthetic.corners[15]);
    EXPECT_EQ(st[1], synthetic.corners[16]);
    glDisableClientState(GL_VERTEX_ARRAY);
}

TEST_F(GraphicsTest, LeavesWithNormalsDrawOnlyStillAndImmediate)
{
    std::unique_ptr<CFrondelRT> rt = Load();
    // Lighting method 1 gives the leaves normals. The cases expect a picture only from still,
    // immediate drawing, while every case counts the same triangles.
    rt->SetLeafLightingMethod(1);
    ASSERT_TRUE(rt->InitGraphics());
    CFrondelRT::SetWindMatrices(WindTable());
    rt->SetLodLevel(1.0f);
    SView view;
    view.left = view.bottom = -30.0f;
    view.right = view.top = 30.0f;
    int expectedTriangles = -1;
    struct SCase {
        bool streamed, windy, draws;
    } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const SCase& c : cases) {
        CFrondelRT::SetUseVertexArrayRange(c.streamed);
        ClearView();
        view.Apply();
        CFrondelRT::RenderLeavesStart();
        rt->RenderLeaves(c.windy);
        CFrondelRT::RenderLeavesEnd();
        int branches = 0, leaves = 0;
        rt->GetTriangleCounts(branches, leaves);
        // The first case sets the count that all later cases must match.
        if (expectedTriangles < 0)
            expectedTriangles = leaves;
        EXPECT_GT(leaves, 0);
        EXPECT_EQ(leaves, expectedTriangles) << "streamed " << c.streamed << " windy " << c.windy;
        EXPECT_EQ(CCoverage::FromFramebuffer().Count() > 0, c.draws)
            << "streamed " << c.streamed << " windy " << c.windy;
    }
}

TEST_F(GraphicsTest, FailuresAreReportedAndNothingEscapes)
{
    CTestGLContext& ctx = SharedContext();
    {
        std::unique_ptr<CFrondelRT> rt = Load();
        ::testing::internal::CaptureStderr();
        // Before InitGraphics these calls print nothing, and the branch count stays 0.
        rt->RenderBranches(-1);
        rt->LoadTextures(false, false);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "drawing before the set-up";
        int branches = -1, leaves = -1;
        rt->GetTriangleCounts(branches, leaves);
        EXPECT_EQ(branches, 0);

        // With no context current, InitGraphics must refuse and report it. The context is made
        // current again at once for the rest of the test.
        ctx.ReleaseCurrent();
        ::testing::internal::CaptureStderr();
        const bool made = rt->InitGraphics();
        const std::string report = ::testing::internal::GetCapturedStderr();
        ctx.MakeCurrent();
        EXPECT_FALSE(made);
        EXPECT_EQ(report, Report("CFrondelRT::InitGraphics - failed [no OpenGL context is current]"));
    }
    std::unique_ptr<CFrondelRT> rt = Load();
    ASSERT_TRUE(rt->InitGraphics());
    // Kept to show that a refused rebuild leaves the lists' counts alone.
    const std::vector<int> built = rt->GetData()->branchLodTriangles;
    const float coords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    struct SCase {
        const char* what;
        std::function<void()> call;
        std::string report;
    } cases[] = {
        {"a second set-up", [&] { EXPECT_FALSE(rt->InitGraphics()); },
         Report("CFrondelRT::InitGraphics - failed [the branch geometry was already released []]")},
        {"lists after the set-up", [&] { rt->BuildBranchLodDisplayLists(); },
         Report("CFrondelRT::BuildBranchLodDisplayLists - failed [the branch geometry was already released []]")},
        {"texture index past the list", [&] { rt->SetLeafTexCoords(5, coords); },
         Report("CFrondelRT::SetLeafTexCoords - failed [CLeafSet::SetTexCoords - no leaf texture 5]")},
        {"no coordinates", [&] { rt->SetLeafTexCoords(0, nullptr); },
         Report("CFrondelRT::SetLeafTexCoords - failed [no texture coordinates given]")},
        {"negative texture index", [&] { rt->SetLeafTexCoords(-1, coords); },
         Report("CFrondelRT::SetLeafTexCoords - failed [CLeafSet::SetTexCoords - no leaf texture -1]")},
    };
    for (const SCase& c : cases) {
        ::testing::internal::CaptureStderr();
        c.call();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report) << c.what;
    }
    EXPECT_EQ(rt->GetData()->branchLodTriangles, built) << "a refused rebuild changed the lists";

    // An object whose construction failed has no tree: every operation says so
    // under its own name.
    CQorTree* tree = rt->GetData()->tree;
    // Only the pointer is swapped. The tree is put back at the end so that the rest of the
    // object's life, including its destruction, sees it again.
    rt->GetData()->tree = nullptr;
    struct SNamed {
        const char* name;
        std::function<void()> call;
    } named[] = {
        {"InitGraphics", [&] { EXPECT_FALSE(rt->InitGraphics()); }},
        {"BuildBranchLodDisplayLists", [&] { rt->BuildBranchLodDisplayLists(); }},
        {"RenderBranches", [&] { rt->RenderBranches(-1); }},
        {"RenderLeaves", [&] { rt->RenderLeaves(true); }},
        {"SetLeafTexCoords", [&] { rt->SetLeafTexCoords(0, coords); }},
        {"LoadTextures", [&] { rt->LoadTextures(true, true); }},
    };
    for (const SNamed& c : named) {
        ::testing::internal::CaptureStderr();
        c.call();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  Report(std::string("CFrondelRT::") + c.name + " - failed [the tree object was not constructed []]"));
    }
    rt->GetData()->tree = tree;
}

TEST_F(GraphicsTest, DestructorDeletesTheListsOnlyWithAContext)
{
    CTestGLContext& ctx = SharedContext();
    std::unique_ptr<CFrondelRT> rt = Load();
    ASSERT_TRUE(rt->InitGraphics());
    // The ten lists are numbered from firstBranchList, so first + 9 is the last of them.
    const GLuint first = rt->GetData()->firstBranchList;
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsList(first + 9));
    rt.reset();
    // With a context current, destroying the object deletes its lists.
    EXPECT_FALSE(glIsList(first + 9)) << "the lists outlived their tree";

    rt = Load();
    ASSERT_TRUE(rt->InitGraphics());
    const GLuint kept = rt->GetData()->firstBranchList;
    // Without a context, the destructor must leave the lists in place. The test then deletes all
    // ten itself so they do not linger in the shared context.
    ctx.ReleaseCurrent();
    rt.reset(); // must not reach OpenGL
    ctx.MakeCurrent();
    EXPECT_TRUE(glIsList(kept + 9));
    glDeleteLists(kept, 10);
}

} // namespace
