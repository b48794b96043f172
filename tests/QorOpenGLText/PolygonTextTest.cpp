// Polygon text: scaling by the three constraints, the align table, depth of
// two-sided plates, measuring up to a control character, colour, and the
// drawn geometry against its box.
#include "QorPolygonText.h"
#include "QorWgl.h"
#include "TestGLContext.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float Width(const CRegion& r)
{
    return r.m_vMax.x - r.m_vMin.x;
}
float Height(const CRegion& r)
{
    return r.m_vMax.y - r.m_vMin.y;
}
float Depth(const CRegion& r)
{
    return r.m_vMax.z - r.m_vMin.z;
}

class PolygonText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError(); }
    CTestGLContext m_Context{128, 128};
};

} // namespace

TEST_F(PolygonText, DefaultSizeMakesTheLineHeightTen)
{
    CQorPolygonText text;
    const CRegion& box = text.GetExtents("A");
    // Align type 9: the box runs from the baseline up 1.3 x the text height.
    EXPECT_NEAR(Height(box), 10.0f, 1e-4f);
    EXPECT_NEAR(box.m_vMin.y, 0.0f, 1e-6f);
    float H = text.GetGlyphMetrics('A').gmfBlackBoxY;
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), H);
    EXPECT_NEAR(Width(box), text.GetGlyphMetrics('A').gmfCellIncX * 10.0f / (1.3f * H), 1e-4f);
    EXPECT_EQ(Depth(box), 0.0f);
}

TEST_F(PolygonText, ConstraintsScaleToWidthOrLineHeight)
{
    CQorPolygonText text;
    text.SetConstraintType(CQorPolygonText::ConstrainWidth, 100.0f);
    for (const char* s : {"A", "Hello", "W W", "iiiiiiiiiiii"})
        EXPECT_NEAR(Width(text.GetExtents(s)), 100.0f, 1e-3f) << s;

    text.SetConstraintType(CQorPolygonText::ConstrainLineHeight, 4.0f);
    for (const char* s : {"A", "xyz", "Tall Text"})
        EXPECT_NEAR(Height(text.GetExtents(s)), 4.0f, 1e-4f) << s;

    // Any other type scales by the size.
    text.SetConstraintType(static_cast<CQorPolygonText::EConstraintType>(7), 4.0f);
    text.SetSize(3.0f);
    EXPECT_NEAR(Height(text.GetExtents("Hello")), 3.0f, 1e-4f);
}

TEST_F(PolygonText, BoxFollowsTheAlignTable)
{
    CQorPolygonText text;
    text.SetConstraintType(CQorPolygonText::ConstrainWidth, 50.0f);
    text.GetExtents("Box");
    const float w = 50.0f;
    const float h = text.GetMeasuredHeight() * (50.0f / text.GetMeasuredWidth());
    // Box rows of the table in units of h, (min, max); columns shift by 0, w/2, w.
    const float rowMin[4] = {-1.3f, -0.8f, -0.3f, 0.0f};
    const float rowMax[4] = {0.0f, 0.5f, 1.0f, 1.3f};
    for (int type = 0; type < 12; ++type) {
        text.SetAlignType(static_cast<CQorGLTextBase::EAlignType>(type));
        const CRegion& box = text.GetExtents("Box");
        float shift = (type % 3) * w / 2;
        EXPECT_NEAR(box.m_vMin.x, -shift, 1e-3f) << type;
        EXPECT_NEAR(box.m_vMax.x, w - shift, 1e-3f) << type;
        EXPECT_NEAR(box.m_vMin.y, rowMin[type / 3] * h, 1e-3f) << type;
        EXPECT_NEAR(box.m_vMax.y, rowMax[type / 3] * h, 1e-3f) << type;
    }
}

TEST_F(PolygonText, TwoSidedPlateGetsATenthOfTheTextHeightInDepth)
{
    CQorPolygonText text;
    text.SetTwoSided(true);
    text.SetDrawingPolygon(true);
    const CRegion& box = text.GetExtents("Plate");
    float H = text.GetMeasuredHeight();
    // Unscaled: 0.1 H, centred on the anchor.
    EXPECT_NEAR(box.m_vMin.z, -0.05f * H, 1e-6f);
    EXPECT_NEAR(box.m_vMax.z, 0.05f * H, 1e-6f);

    text.SetDrawingPolygon(false);
    EXPECT_EQ(Depth(text.GetExtents("Plate")), 0.0f);
}

TEST_F(PolygonText, ModeSwitchesExcludeEachOther)
{
    CQorPolygonText text;
    text.SetFontDepth(2.0f);
    text.SetTwoSided(true);
    EXPECT_TRUE(text.IsTwoSided());
    EXPECT_EQ(text.GetFontDepth(), 0.0f);
    EXPECT_FALSE(text.IsOutlineMode());

    text.SetOutlineMode(true);
    EXPECT_TRUE(text.IsOutlineMode());
    EXPECT_FALSE(text.IsTwoSided());

    text.SetTwoSided(true);
    EXPECT_FALSE(text.IsOutlineMode());

    // Which setters call for new lists.
    text.GetExtents("x");
    ASSERT_FALSE(text.NeedsRebuild());
    text.SetConstraintType(CQorPolygonText::ConstrainWidth, 3.0f);
    text.SetSize(4.0f);
    text.SetDrawBoundingBox(true);
    text.SetHighRes();
    EXPECT_FALSE(text.NeedsRebuild());
    text.SetLowRes();
    EXPECT_TRUE(text.NeedsRebuild());
}

TEST_F(PolygonText, MeasuringStopsAtTheFirstControlCharacter)
{
    CQorPolygonText text;
    text.GetExtents("AB");
    float widthAB = text.GetMeasuredWidth();
    text.GetExtents("AB\nCDEFG");
    EXPECT_FLOAT_EQ(text.GetMeasuredWidth(), widthAB);

    // The raise to the capital's height is skipped too.
    text.GetExtents("x");
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), text.GetGlyphMetrics('A').gmfBlackBoxY);
    text.GetExtents("x\tA");
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), text.GetGlyphMetrics('x').gmfBlackBoxY);

    // Nothing measured leaves the text unscaled rather than dividing by zero.
    text.SetConstraintType(CQorPolygonText::ConstrainWidth, 10.0f);
    const CRegion& none = text.GetExtents("\x01");
    EXPECT_TRUE(std::isfinite(none.m_vMin.x) && std::isfinite(none.m_vMax.y));
    EXPECT_EQ(Width(none), 0.0f);
    EXPECT_TRUE(std::isfinite(Height(text.GetExtents(""))));
}

TEST_F(PolygonText, GlyphsTakeTheCurrentColourUnlessGivenOne)
{
    PixelView(128, 128);
    CQorPolygonText text;
    text.SetAlignType(CQorGLTextBase::MiddleCenter);
    text.SetConstraintType(CQorPolygonText::ConstrainWidth, 100.0f);
    glColor3f(0, 1, 0);
    text.Draw("III", 64, 64, 0);
    SLitBox box = ReadLitBox(128, 128);
    ASSERT_FALSE(box.Empty());
    unsigned char rgba[4];
    ReadPixel((box.m_nMinX + box.m_nMaxX) / 2, (box.m_nMinY + box.m_nMaxY) / 2, rgba);
    // The middle of the middle I, full green.
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);

    PixelView(128, 128);
    text.SetColor(0, 0, 1, 1);
    text.Draw("III", 64, 64, 0);
    ReadPixel((box.m_nMinX + box.m_nMaxX) / 2, (box.m_nMinY + box.m_nMaxY) / 2, rgba);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 255);
}

// Drawn geometry (read back through feedback) lies inside the extents moved
// to the anchor, and an extruded text reaches both faces of its box.
TEST_F(PolygonText, DrawnTextFitsItsBoxAndExtrudes)
{
    const float range = 50.0f;
    glViewport(0, 0, 128, 128);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-range, range, -range, range, -range, range);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f); // walls then have an area
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    struct SCase {
        int m_nAlign;
        float m_fDepth;
    } cases[] = {{9, 0.5f}, {4, 0.5f}, {0, 0.0f}, {11, 1.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE("align " + std::to_string(c.m_nAlign) + " depth " + std::to_string(c.m_fDepth));
        CQorPolygonText text;
        text.SetAlignType(static_cast<CQorGLTextBase::EAlignType>(c.m_nAlign));
        text.SetFontDepth(c.m_fDepth);
        const float ax = 3.0f, ay = -4.0f, az = 2.0f;
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        text.Draw("Hog", ax, ay, az);
        GLint used = glRenderMode(GL_RENDER);
        ASSERT_GT(used, 0);
        CRegion box = text.GetExtents();

        // Back from window to eye space, then undo the rotation (its transpose).
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (GLint i = 0; i < used;) {
            GLint token = static_cast<GLint>(buffer[i++]);
            ASSERT_EQ(token, GL_POLYGON_TOKEN);
            GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint k = 0; k < n; ++k, i += 3) {
                float e[3] = {buffer[i] / 128.0f * 2 * range - range, buffer[i + 1] / 128.0f * 2 * range - range,
                              range * (1.0f - 2.0f * buffer[i + 2])};
                for (int r = 0; r < 3; ++r) {
                    float o = modelview[4 * r] * e[0] + modelview[4 * r + 1] * e[1] + modelview[4 * r + 2] * e[2];
                    lo[r] = std::min(lo[r], o);
                    hi[r] = std::max(hi[r], o);
                }
            }
        }
        // Window coordinates carry 1/128 of the 100-unit view per pixel in
        // float; 0.05 units covers their rounding.
        const float tolerance = 0.05f;
        EXPECT_GE(lo[0], ax + box.m_vMin.x - tolerance);
        EXPECT_LE(hi[0], ax + box.m_vMax.x + tolerance);
        EXPECT_GE(lo[1], ay + box.m_vMin.y - tolerance);
        EXPECT_LE(hi[1], ay + box.m_vMax.y + tolerance);
        EXPECT_NEAR(lo[2], az + box.m_vMin.z, tolerance);
        EXPECT_NEAR(hi[2], az + box.m_vMax.z, tolerance);
        if (c.m_fDepth > 0.0f) {
            EXPECT_GT(Depth(box), 0.0f);
        }
        // The ink spans most of the box's width.
        EXPECT_GT(hi[0] - lo[0], 0.9f * Width(box));
    }
}
