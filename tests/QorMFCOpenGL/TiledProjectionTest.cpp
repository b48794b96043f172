// The projection calls during a tiled render: each tile gets its part of
// the frustum or box, the viewport query answers the render's viewport, and
// outside a render they are the plain calls.
#include <gtest/gtest.h>

#include "TestGLContext.h"
#include "TiledRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Reads the current projection matrix, in OpenGL's column-major order, from whichever context is
// current, so each test makes its context first.
void Projection(double out[16])
{
    glGetDoublev(GL_PROJECTION_MATRIX, out);
}

TEST(TiledProjection, EachTileTakesItsPartOfTheBox)
{
    CTestGLContext context(16, 16);
    QOR_REQUIRE_GL_CONTEXT(context);
    // A 200 x 100 image cut into 100 x 50 tiles is two columns by two rows, and column 1, row 0 is
    // the tile the box is cut for below.
    STileState state;
    state.m_nTileWidth = 100;
    state.m_nTileHeight = 50;
    state.m_nImageWidth = 200;
    state.m_nImageHeight = 100;
    state.m_nViewportWidth = 200;
    state.m_nViewportHeight = 100;
    state.m_nColumn = 1;
    state.m_nRow = 0;
    QorBeginTileState(state);
    ASSERT_TRUE(QorIsRendering());
    int width = 0, height = 0;
    // The render size gives the whole image, not the 16 x 16 context.
    QorGetRenderSize(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    QorOrtho(-1, 1, -1, 1, -1, 1);
    double tiled[16];
    Projection(tiled);
    // The right half horizontally, the bottom half vertically.
    glLoadIdentity();
    glOrtho(0, 1, -1, 0, -1, 1);
    double expected[16];
    Projection(expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(tiled[i], expected[i], 1e-9) << i;
    glLoadIdentity();
    // A 90 degree field at near 1 gives top 1, and aspect 2 gives right 2, so the whole frustum
    // spans x -2..2 and y -1..1 and this tile's quarter is x 0..2, y -1..0.
    QorPerspective(90.0, 2.0, 1.0, 10.0);
    Projection(tiled);
    glLoadIdentity();
    glFrustum(0, 2, -1, 0, 1, 10);
    Projection(expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(tiled[i], expected[i], 1e-9) << i;
    // Started at -1 so that a query which writes nothing fails.
    int x = -1, y = -1, w = -1, h = -1;
    QorGetViewport(x, y, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    QorEndTileState();
    EXPECT_FALSE(QorIsRendering());
}

TEST(TiledProjection, OutsideARenderThePlainCalls)
{
    CTestGLContext context(16, 16);
    QOR_REQUIRE_GL_CONTEXT(context);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    QorPerspective(60.0, 1.5, 0.5, 100.0);
    double ours[16];
    Projection(ours);
    glLoadIdentity();
    gluPerspective(60.0, 1.5, 0.5, 100.0);
    double plain[16];
    Projection(plain);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ours[i], plain[i], 1e-9) << i;
    // With no render running, the query returns what glViewport set.
    glViewport(1, 2, 9, 7);
    int x = 0, y = 0, w = 0, h = 0;
    QorGetViewport(x, y, w, h);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
}

} // namespace
