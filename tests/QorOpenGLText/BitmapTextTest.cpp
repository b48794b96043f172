// Bitmap text: lists built once per description and per context, placement
// by the align type against the rendered pixels, starts outside the view,
// characters without glyphs, size clamps and colour.
#include "QorBitmapText.h"
#include "QorWgl.h"
#include "TestGLContext.h"
#include "TextTestSupport.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

class CCountingBitmapText : public CQorBitmapText {
public:
    void Init() override
    {
        ++m_nInits;
        CQorBitmapText::Init();
    }
    int m_nInits = 0;
};

const int g_nWidth = 640;
const int g_nHeight = 480;

// Pixel width of a text and the ascent A (0.7 of the tallest cell) as the
// font calls measure them, independent of the text class.
void Measure(const std::string& text, int points, int& width, float& ascent)
{
    HDC dc = wglGetCurrentDC();
    HFONT font = CreateFontA(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0,
                             PROOF_QUALITY, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    width = size.cx;
    ascent = 0.7f * static_cast<float>(size.cy);
    if (old)
        SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

TEST(BitmapText, ListsAreBuiltOnFirstUseAndAgainOnlyWhenNeeded)
{
    CTestGLContext ctx(64, 64);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    PixelView(64, 64);
    CCountingBitmapText text;
    text.Draw("Hi", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(text.m_nInits, 1);
    EXPECT_TRUE(glIsList(text.GetListBase()));
    text.Draw("Other text", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(text.m_nInits, 1) << "an unchanged description keeps its lists";
    text.SetSize(20);
    text.Draw("Hi", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(text.m_nInits, 2);

    // Another context has none of the lists: they are built there.
    CTestGLContext second(64, 64);
    QOR_REQUIRE_GL_CONTEXT(second);
    PixelView(64, 64);
    EXPECT_FALSE(glIsList(text.GetListBase()));
    text.Draw("Hi", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(text.m_nInits, 3);
    EXPECT_TRUE(glIsList(text.GetListBase()));
    EXPECT_FALSE(ReadLitBox(64, 64).Empty());

    // Reset deletes the lists; the next draw builds them again.
    text.Reset();
    EXPECT_EQ(text.GetListBase(), 0u);
    text.Draw("Hi", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(text.m_nInits, 4);
}

// List names belong to a context: in another one the same numbers may be the
// application's lists, which the text must neither rebuild nor call. Each
// context keeps the text's own lists, so going back and forth takes no new ones.
TEST(BitmapText, ListsOfOneContextAreLeftAloneInAnother)
{
    CTestGLContext first(64, 64);
    QOR_REQUIRE_GL_CONTEXT(first);
    PixelView(64, 64);
    CQorBitmapText text;
    text.Draw("Hi", 5.0f, 5.0f, 0.0f);
    const GLuint firstBase = text.GetListBase();
    ASSERT_NE(firstBase, 0u);

    CTestGLContext second(64, 64);
    QOR_REQUIRE_GL_CONTEXT(second);
    // The application's own lists at the numbers the text used before.
    for (GLuint list = firstBase; list < firstBase + CQorGLTextBase::CharacterCount; ++list) {
        glNewList(list, GL_COMPILE);
        glColor3f(0.0f, 0.0f, 1.0f);
        glEndList();
    }
    const GLuint applicationList = firstBase + ('H' - CQorGLTextBase::FirstCharacter);
    auto applicationListsIntact = [&] {
        glColor3f(1.0f, 0.0f, 0.0f);
        glCallList(applicationList);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        return colour[0] == 0.0f && colour[2] == 1.0f;
    };

    struct SCase {
        const char* m_pName;
        std::function<void()> m_Draw;
    } cases[] = {
        {"Draw", [&] { text.Draw("Hi", 5.0f, 5.0f, 0.0f); }},
        {"DrawIn3D", [&] { text.DrawIn3D("Hi", 5.0, 5.0, 0.0); }},
    };
    GLuint secondBase = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        ASSERT_TRUE(first.MakeCurrent());
        text.Draw("Hi", 5.0f, 5.0f, 0.0f);
        EXPECT_EQ(text.GetListBase(), firstBase) << "back in the first context, its lists again";

        ASSERT_TRUE(second.MakeCurrent());
        PixelView(64, 64);
        c.m_Draw();
        EXPECT_FALSE(ReadLitBox(64, 64).Empty()) << "the text is drawn in the second context";
        EXPECT_TRUE(applicationListsIntact());
        EXPECT_TRUE(glIsList(text.GetListBase()));
        if (secondBase == 0)
            secondBase = text.GetListBase();
        EXPECT_EQ(text.GetListBase(), secondBase) << "the second context's lists are taken once";
    }

    // A reset deletes only the current context's lists of the text.
    text.Reset();
    EXPECT_FALSE(glIsList(secondBase));
    EXPECT_TRUE(applicationListsIntact());
    ASSERT_TRUE(first.MakeCurrent());
    EXPECT_TRUE(glIsList(firstBase));
}

// With one world unit per pixel the text must land where the align table
// puts its start: the lowest lit row of "Hi" (no descenders) is the baseline,
// and its ink lies within [start, start + W].
TEST(BitmapText, TextLandsWhereTheAlignTypePutsIt)
{
    CTestGLContext ctx(g_nWidth, g_nHeight);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    int W = 0;
    float A = 0.0f;
    Measure("Hi", 12, W, A);
    ASSERT_GT(W, 0);
    const float x = 320.0f, y = 240.0f;
    // Start offsets of the align table: columns shift by 0, W/2, W; rows by
    // -A, -A/2, 0, +0.3A. Box rows: (min, max) in units of A.
    const float columnShift[3] = {0.0f, 0.5f, 1.0f};
    const float rowShift[4] = {-1.0f, -0.5f, 0.0f, 0.3f};
    const float boxMin[4] = {-1.3f, -0.8f, -0.3f, 0.0f};
    const float boxMax[4] = {0.0f, 0.5f, 1.0f, 1.3f};
    CQorBitmapText text;
    text.SetColor(1, 1, 1, 1);
    for (int type = 0; type < 12; ++type) {
        SCOPED_TRACE("align type " + std::to_string(type));
        int column = type % 3, row = type / 3;
        float startX = x - columnShift[column] * W;
        float startY = y + rowShift[row] * A;

        PixelView(g_nWidth, g_nHeight);
        text.SetAlignType(static_cast<CQorGLTextBase::EAlignType>(type));
        text.Draw("Hi", x, y, 0.0f);
        SLitBox box = ReadLitBox(g_nWidth, g_nHeight);
        ASSERT_FALSE(box.Empty());
        // A bitmap starts at the floor of the raster position; glyph side
        // bearings of Arial at 16 pixels are under 3 pixels.
        EXPECT_GE(box.m_nMinX, std::floor(startX));
        EXPECT_LE(box.m_nMinX, std::floor(startX) + 3);
        EXPECT_LE(box.m_nMaxX, startX + W);
        EXPECT_NEAR(box.m_nMinY, std::floor(startY), 1.0);

        const CRegion extents = text.GetExtents();
        EXPECT_NEAR(extents.m_vMin.x, startX, 1e-3);
        EXPECT_NEAR(extents.m_vMax.x, startX + W, 1e-3);
        EXPECT_NEAR(extents.m_vMin.y, y + boxMin[row] * A, 1e-3);
        EXPECT_NEAR(extents.m_vMax.y, y + boxMax[row] * A, 1e-3);
        EXPECT_EQ(extents.m_vMin.z, 0.0f);

        // Measuring alone gives the same box around the origin.
        const CRegion& measured = text.GetExtents("Hi");
        EXPECT_NEAR(measured.m_vMin.x, extents.m_vMin.x - x, 1e-3);
        EXPECT_NEAR(measured.m_vMax.y, extents.m_vMax.y - y, 1e-3);
    }
}

TEST(BitmapText, ExtentsScaleWithTheProjection)
{
    CTestGLContext ctx(200, 100);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    int W = 0;
    float A = 0.0f;
    Measure("Frame 12", 12, W, A);
    // The demo's overlay: an orthographic 0-to-1 projection.
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CQorBitmapText text;
    text.SetAlignType(CQorGLTextBase::TopLeft);
    const CRegion& box = text.GetExtents("Frame 12");
    EXPECT_NEAR(box.m_vMax.x - box.m_vMin.x, W / 200.0f, 1e-5);
    EXPECT_NEAR(box.m_vMax.y - box.m_vMin.y, 1.3f * A / 100.0f, 1e-5);

    // A degenerate view measures 0 instead of dividing by zero.
    glViewport(0, 0, 0, 0);
    const CRegion& flat = text.GetExtents("Frame 12");
    EXPECT_EQ(flat.m_vMax.x - flat.m_vMin.x, 0.0f);
    EXPECT_EQ(flat.m_vMax.y - flat.m_vMin.y, 0.0f);
}

TEST(BitmapText, AStartLeftOfTheViewportIsStillDrawn)
{
    CTestGLContext ctx(160, 60);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    int W = 0;
    float A = 0.0f;
    Measure("HHHHHHHH", 12, W, A);
    PixelView(160, 60);
    CQorBitmapText text;
    text.SetColor(1, 1, 1, 1);
    text.SetAlignType(CQorGLTextBase::BaselineLeft);
    text.Draw("HHHHHHHH", -20.0f, 20.0f, 0.0f);
    SLitBox box = ReadLitBox(160, 60);
    ASSERT_FALSE(box.Empty()) << "the invalid raster position is corrected";
    EXPECT_EQ(box.m_nMinX, 0) << "clipped at the viewport edge";
    EXPECT_LE(box.m_nMaxX, -20 + W);
    EXPECT_GE(box.m_nMaxX, -20 + W - 4);
    EXPECT_NEAR(box.m_nMinY, 20, 1);
}

TEST(BitmapText, SizeIsClampedToThreeToSixHundredPoints)
{
    CTestGLContext ctx(32, 32);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    struct SCase {
        int m_nPoints;
        int m_nHeight;
    } cases[] = {{-5, -4}, {2, -4}, {3, -4}, {8, -11}, {12, -16}, {600, -800}, {1000, -800}};
    for (const SCase& c : cases) {
        CQorBitmapText text;
        text.SetSize(c.m_nPoints);
        EXPECT_EQ(text.GetLogFont().lfHeight, c.m_nHeight) << c.m_nPoints << " points";
    }
    // A size already in force does not rebuild.
    CQorBitmapText text;
    text.Draw("x", 0.0f, 0.0f, 0.0f);
    text.SetSize(12);
    EXPECT_FALSE(text.NeedsRebuild());
}

TEST(BitmapText, DrawsInItsColourAndAtAProjectedPoint)
{
    CTestGLContext ctx(128, 128);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    PixelView(128, 128);
    CQorBitmapText text;
    text.SetColor(0, 1, 0, 1);
    text.SetAlignType(CQorGLTextBase::BaselineLeft);
    text.Draw("MMMM", 10, 60);
    SLitBox box = ReadLitBox(128, 128);
    ASSERT_FALSE(box.Empty());
    unsigned char rgba[4];
    bool sawGreen = false;
    for (int x = box.m_nMinX; x <= box.m_nMaxX && !sawGreen; ++x) {
        ReadPixel(x, box.m_nMinY, rgba);
        sawGreen = rgba[0] == 0 && rgba[1] == 255 && rgba[2] == 0;
    }
    EXPECT_TRUE(sawGreen);

    // A point straight ahead in a perspective view lands at the centre; the
    // pixel alignment of type 6 puts the baseline there.
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    text.DrawIn3D("HH", 0.0, 0.0, -10.0);
    SLitBox centred = ReadLitBox(128, 128);
    ASSERT_FALSE(centred.Empty());
    EXPECT_GE(centred.m_nMinX, 64);
    EXPECT_LE(centred.m_nMinX, 67);
    EXPECT_NEAR(centred.m_nMinY, 64, 1);
    // Its extents are in pixels around the anchor.
    EXPECT_EQ(text.GetExtents().m_vMin.x, 0.0f);
    EXPECT_GT(text.GetExtents().m_vMax.x, 10.0f);
}

TEST(BitmapText, MeasuringWithoutAContextIsSafe)
{
    CQorBitmapText text;
    const CRegion& box = text.GetExtents("abc");
    EXPECT_EQ(box.m_vMax.x - box.m_vMin.x, 0.0f);
    EXPECT_EQ(&text.GetExtents(), &box);
}
