// The underbrush field drawn on the headless context: the F6 key is asked
// once for the whole field (each question is a round trip to the X server),
// and while it is held the quads' lower edges still show translucent.
#include "BrushCell.h"
#include "BrushField.h"

#include "TestGLContext.h"

#include <QorKeyState.h>
#include <QorOpenGLExtensions.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kSize = 128;

CTestGLContext& Context()
{
    static CTestGLContext s_Context(kSize, kSize);
    static bool s_bLoaded = false;
    s_Context.MakeCurrent();
    if (!s_bLoaded && s_Context.IsValid()) {
        QorULoadAllExt(false);
        s_bLoaded = true;
    }
    return s_Context;
}

int g_nF6Questions = 0;
bool g_bF6Held = false;

SHORT FakeKeys(int key)
{
    if (key != VK_F6)
        return 0;
    ++g_nF6Questions;
    return g_bF6Held ? static_cast<SHORT>(0x8000) : 0;
}

class UnderbrushDrawGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = QorSetKeyStateSource(FakeKeys);
        CBrushField::Types().clear();
    }
    void TearDown() override
    {
        QorSetKeyStateSource(m_pPrevious);
        CBrushField::Types().clear();
    }

    QorKeyStateSource m_pPrevious = nullptr;
};

// Grey of the pixel at (x, y), 0 to 255.
int Grey(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return (rgb[0] + rgb[1] + rgb[2]) / 3;
}

TEST_F(UnderbrushDrawGLTest, F6IsAskedOnceAFieldAndShowsTheLowerEdgesTranslucent)
{
    QOR_REQUIRE_GL_CONTEXT(Context());
    CBrushField field;
    field.BuildBrushTypes();
    // Every kind as a 100 x 100 square in the picture plane; corners 0 and 1
    // are its lower edge.
    const float square[4][3] = {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
    for (SBrushType& type : CBrushField::Types())
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k)
                type.m_fTurned[c][k] = square[c][k];
    // Four brushes, one in each corner cell of the grid.
    const float places[4][2] = {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}};
    for (const auto& p : places)
        field.AddBrush(p[0], p[1], 0.0f);
    field.BuildCells();
    field.SetCullingEnabled(false);
    SetBrushCameraPosition(500.0f, 500.0f, 0.0f);
    field.UpdateDistances();

    glViewport(0, 0, kSize, kSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100.0, 1100.0, -100.0, 1100.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Pixels near the lower and upper edges of the first square (x, y -50..50).
    const int x = 15;
    const int low = 7;
    const int high = 15;
    for (bool held : {false, true}) {
        g_bF6Held = held;
        g_nF6Questions = 0;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        field.Draw();
        int drawn = 0;
        for (const CBrushCell* cell : field.m_vCells)
            drawn += cell->m_nState == CCulledObject::Drawn && !cell->m_vBrushes.empty() ? 1 : 0;
        EXPECT_EQ(4, drawn);
        EXPECT_EQ(1, g_nF6Questions) << "held " << held;
        // White quads: opaque at the top; with F6 the alpha runs from 0.55
        // at the lower edge, so the lower pixel is darker (blended on black).
        EXPECT_GT(Grey(x, high), 240) << "held " << held;
        if (held)
            EXPECT_LT(Grey(x, low), Grey(x, high) - 40);
        else
            EXPECT_GT(Grey(x, low), 240);
    }
    glDisable(GL_BLEND);
}

} // namespace
