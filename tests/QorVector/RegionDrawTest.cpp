// The box drawn as lines: exactly its twelve edges (feedback mode) and the
// pixels they cover.
#include <QorVector.h>

#include "TestGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

using SPoint = std::array<float, 3>;
using SEdge = std::pair<SPoint, SPoint>;

SEdge Ordered(SPoint a, SPoint b)
{
    return a < b ? SEdge(a, b) : SEdge(b, a);
}

// Draws the region in feedback mode with an identity transform and returns
// its line segments in window coordinates.
std::vector<SEdge> FeedbackEdges(const CRegion& region)
{
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    region.Draw3D();
    GLint count = glRenderMode(GL_RENDER);
    std::vector<SEdge> edges;
    for (GLint i = 0; i < count;) {
        GLenum token = GLenum(buffer[size_t(i)]);
        if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const GLfloat* p = &buffer[size_t(i) + 1];
        edges.push_back(Ordered({p[0], p[1], p[2]}, {p[3], p[4], p[5]}));
        i += 7;
    }
    return edges;
}

} // namespace

TEST(RegionDraw, TwelveEdgesExactly)
{
    CTestGLContext ctx(64, 64);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Depths -0.5 and 0.5 map to window z 0.75 and 0.25 under this ortho.
    CRegion box = CRegion() ^ CVec(10, 20, -0.5f) ^ CVec(40, 50, 0.5f);
    std::vector<SEdge> edges = FeedbackEdges(box);
    std::set<SEdge> expected;
    const float xs[2] = {10, 40}, ys[2] = {20, 50}, zs[2] = {0.75f, 0.25f};
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            expected.insert(Ordered({xs[0], ys[a], zs[b]}, {xs[1], ys[a], zs[b]}));
            expected.insert(Ordered({xs[a], ys[0], zs[b]}, {xs[a], ys[1], zs[b]}));
            expected.insert(Ordered({xs[a], ys[b], zs[0]}, {xs[a], ys[b], zs[1]}));
        }
    }
    ASSERT_EQ(edges.size(), 12u);
    // Window coordinates come back through float arithmetic: compare each
    // coordinate within 1e-3 of a pixel by snapping to a grid.
    auto snap = [](SEdge e) {
        for (float* f : {&e.first[0], &e.first[1], &e.first[2], &e.second[0], &e.second[1],
                         &e.second[2]})
            *f = float(std::lround(*f * 1000.0f)) / 1000.0f;
        return Ordered(e.first, e.second);
    };
    std::set<SEdge> drawn;
    for (const SEdge& e : edges)
        drawn.insert(snap(e));
    EXPECT_EQ(drawn, expected);

    EXPECT_TRUE(FeedbackEdges(CRegion()).empty()) << "an empty region draws nothing";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(RegionDraw, EdgesLightThePixelsOnTheOutline)
{
    CTestGLContext ctx(64, 64);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);

    // Corners on pixel centres, so each edge covers whole pixels.
    CRegion box = CRegion() ^ CVec(10.5f, 20.5f, -0.5f) ^ CVec(40.5f, 50.5f, 0.5f);
    box.Draw3D();
    std::vector<unsigned char> pixels(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    auto red = [&](int x, int y) { return pixels[size_t((y * 64 + x) * 4)]; };
    // Lit: the middle of each outline side; dark: inside and outside. A
    // threshold of 128 leaves room for the rasteriser's end-point rules.
    EXPECT_GT(red(25, 20), 128);
    EXPECT_GT(red(25, 50), 128);
    EXPECT_GT(red(10, 35), 128);
    EXPECT_GT(red(40, 35), 128);
    EXPECT_LT(red(25, 35), 128);
    EXPECT_LT(red(5, 5), 128);
    EXPECT_LT(red(50, 60), 128);
}
