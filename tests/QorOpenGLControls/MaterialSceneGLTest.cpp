// The material preview scene on the headless context: each lights mode's
// lights read back with glGetLight, a mode outside the table touching no
// light, the pushed enable bits; the background squares, the preset grid and
// the material swatch by pixels.
#include <gtest/gtest.h>

#include "GLPopupWnd.h"
#include "MaterialControl.h"
#include "MaterialPreviewScene.h"
#include "QorMaterial.h"
#include "TestGLContext.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// A light or colour parameter as four floats. std::array gives == and printing for EXPECT_EQ.
typedef std::array<float, 4> SQuad;

// The -9 sentinels would show up in a failure if glGetLightfv wrote fewer than four values.
SQuad Light(GLenum light, GLenum name)
{
    SQuad value{-9, -9, -9, -9};
    glGetLightfv(light, name, value.data());
    return value;
}

struct SRgb {
    int r, g, b;
};

// Reads one pixel with a pack alignment of 1, so a single 4-byte read needs no row padding.
// Coordinates count from the bottom-left, as glReadPixels uses them.
SRgb Pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return SRgb{rgba[0], rgba[1], rgba[2]};
}

// Eight-bit channels round a float grey by up to one step; two allows for
// the rasteriser's own rounding.
const int kTolerance = 2;

// Converts a 0..1 grey to a byte by rounding: 0.3 gives 77, 0.5 gives 128.
void ExpectGrey(const SRgb& pixel, float level, const char* where)
{
    const int want = static_cast<int>(level * 255.0f + 0.5f);
    EXPECT_NEAR(pixel.r, want, kTolerance) << where;
    EXPECT_NEAR(pixel.g, want, kTolerance) << where;
    EXPECT_NEAR(pixel.b, want, kTolerance) << where;
}

void ClearTo(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Maps -0.5..0.5 on both axes onto the whole viewport, so a unit square centred on the origin
// covers every pixel.
void UnitSquareView(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-0.5, 0.5, -0.5, 0.5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

// The positions have w = 1, so every light is positional. The colours are the ones each mode
// should load into both diffuse and specular.
TEST(MaterialPreviewLights, EachModePlacesAndColoursItsLights)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    const SQuad left{-4.0f, 3.3f, 4.0f, 1.0f};
    const SQuad right{4.0f, 3.3f, 4.0f, 1.0f};
    const SQuad top{0.0f, 3.3f, 4.0f, 1.0f};
    const SQuad bottom{0.0f, -3.3f, 4.0f, 1.0f};
    const SQuad white{0.92f, 0.92f, 0.92f, 1.0f};
    const SQuad dim{0.3f, 0.3f, 0.3f, 1.0f};
    struct SLight {
        bool m_bOn;
        SQuad m_Position;
        SQuad m_Colour;
    };
    const struct {
        int m_nMode;
        float m_fAmbient;
        SLight m_Lights[3];
    } cases[] = {
        {QOR_LIGHTS_BRIGHT, 0.15f, {{true, left, white}, {true, right, white}, {false, {}, {}}}},
        {QOR_LIGHTS_DIM, 0.05f, {{true, left, dim}, {true, right, dim}, {false, {}, {}}}},
        {QOR_LIGHTS_COLORED,
         0.15f,
         {{true, left, {0.92f, 0, 0, 1}}, {true, right, {0, 0, 0.92f, 1}}, {true, bottom, {0, 0.92f, 0, 1}}}},
        {QOR_LIGHTS_SINGLE, 0.15f, {{true, top, white}, {false, {}, {}}, {false, {}, {}}}},
    };
    for (const auto& row : cases) {
        // Sets local viewer to 1 first, so reading 0 afterwards proves the setup call itself
        // turned it off.
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
        QorSetupMaterialPreviewLights(row.m_nMode);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint localViewer = -1;
        glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
        EXPECT_EQ(localViewer, 0) << row.m_nMode;
        const SQuad ambient{row.m_fAmbient, row.m_fAmbient, row.m_fAmbient, 1.0f};
        // Only LIGHT0 carries the mode's ambient level: 0.05 for dim, otherwise 0.15.
        EXPECT_EQ(Light(GL_LIGHT0, GL_AMBIENT), ambient) << row.m_nMode;
        for (int i = 0; i < 3; ++i) {
            const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
            const SLight& want = row.m_Lights[i];
            // Lights the mode does not use must be disabled, and their position and colour are not
            // checked.
            EXPECT_EQ(glIsEnabled(light) == GL_TRUE, want.m_bOn) << row.m_nMode << " light " << i;
            if (!want.m_bOn)
                continue;
            // The model-view is the identity when the lights are placed.
            EXPECT_EQ(Light(light, GL_POSITION), want.m_Position) << row.m_nMode << " light " << i;
            EXPECT_EQ(Light(light, GL_DIFFUSE), want.m_Colour) << row.m_nMode << " light " << i;
            EXPECT_EQ(Light(light, GL_SPECULAR), want.m_Colour) << row.m_nMode << " light " << i;
        }
        // The setup pushes attributes. Popping after each mode keeps the pushes balanced and
        // restores the state before the next mode runs.
        glPopAttrib();
    }
}

// Sets depth test, texturing, LIGHT1, a marked LIGHT0 diffuse and local viewer beforehand, so that
// the call's changes and the pop's restore can both be seen.
TEST(MaterialPreviewLights, SetUpStateIsPushedAndAnUnknownModeTouchesNoLight)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHT1);
    const SQuad sentinel{0.1f, 0.2f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sentinel.data());
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);

    // Mode 7 is outside the table of modes, yet the enable bits are still set and pushed. LIGHT0's
    // diffuse, LIGHT1 and local viewer must keep their earlier values.
    QorSetupMaterialPreviewLights(7);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(Light(GL_LIGHT0, GL_DIFFUSE), sentinel);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    GLint localViewer = -1;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    EXPECT_EQ(localViewer, 1);
    // After the pop, lighting is off again and depth test and texturing come back. This shows the
    // setup pushed its enable bits before changing them.
    glPopAttrib();

    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(MaterialPreviewBackground, EachModeByPixels)
{
    CTestGLContext context(64, 64);
    QOR_REQUIRE_GL_CONTEXT(context);
    UnitSquareView(64, 64);
    // Standard: lit from above, darkest at the bottom.
    ClearTo(1, 0, 0);
    // Starts from a red clear colour, so any pixel the background misses would fail the grey
    // checks.
    QorDrawMaterialPreviewBackground(QOR_BACKGROUND_STANDARD, 1.0f);
    ExpectGrey(Pixel(32, 3), 0.15f, "bottom");
    ExpectGrey(Pixel(3, 32), 0.3f, "left");
    ExpectGrey(Pixel(60, 32), 0.3f, "right");
    ExpectGrey(Pixel(32, 60), 0.5f, "top");
    // Drawing the standard background must leave lighting enabled afterwards.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

    const struct {
        int m_nMode;
        float m_fLevel;
    } plain[] = {{QOR_BACKGROUND_BLACK, 0.0f}, {QOR_BACKGROUND_GREY, 0.5f}, {QOR_BACKGROUND_WHITE, 1.0f}};
    // Each plain mode is sampled at a corner and inside, so the fill must cover the whole
    // viewport.
    for (const auto& row : plain) {
        ClearTo(1, 0, 0);
        QorDrawMaterialPreviewBackground(row.m_nMode, 1.0f);
        ExpectGrey(Pixel(1, 1), row.m_fLevel, "corner");
        ExpectGrey(Pixel(40, 20), row.m_fLevel, "inside");
    }

    // An unknown mode draws nothing.
    ClearTo(1, 0, 0);
    // Mode 9 matches no background, so the centre keeps the red clear colour.
    QorDrawMaterialPreviewBackground(9, 1.0f);
    const SRgb untouched = Pixel(32, 32);
    EXPECT_EQ(untouched.r, 255);
    EXPECT_EQ(untouched.g, 0);

    // The x scale narrows the square: the edges keep the clear colour.
    ClearTo(1, 0, 0);
    // With a 0.5 scale the white area stays near the centre. Pixel 4 lies at about x = -0.43,
    // outside it, and its green of 0 shows it is still red.
    QorDrawMaterialPreviewBackground(QOR_BACKGROUND_WHITE, 0.5f);
    EXPECT_EQ(Pixel(4, 32).g, 0);
    ExpectGrey(Pixel(32, 32), 1.0f, "centre");
}

namespace {

// Makes the popup's protected members public so that a test can size it, hover it and draw it
// directly.
class CGridForDrawing : public CGLPopupWnd {
public:
    using CGLPopupWnd::EnsureSphereList;
    using CGLPopupWnd::OnMouseMove;
    using CGLPopupWnd::OnSize;
    using CGLPopupWnd::vWindowDraw;
};

// A neon preset glows in its own colour whatever the light: a sphere pixel
// is far from any grey of the background.
bool Coloured(const SRgb& pixel)
{
    // Sums how far apart the channels are: a grey scores 0, and pure red scores 255 + 0 = 255.
    return std::abs(pixel.r - pixel.g) + std::abs(pixel.g - pixel.b) > 40;
}

} // namespace

TEST(PresetGridDrawing, ThirtySixSpheresTheHoveredOneLarger)
{
    // The grid is 9 columns by 4 rows of 35-pixel cells.
    CTestGLContext context(CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    QOR_REQUIRE_GL_CONTEXT(context);
    CQorMaterial built;
    CGridForDrawing grid;
    grid.OnSize(0, CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    grid.SetGroup(3);
    // No background: whatever is not the clear colour is a sphere.
    grid.SetBackgroundMode(7);
    grid.EnsureSphereList();
    ASSERT_NE(grid.GetSphereList(), 0u);
    // Hover cell 10 (column 1, row 1).
    grid.OnMouseMove(MK_LBUTTON, CPoint(35 + 17, 35 + 17));
    ASSERT_EQ(grid.GetHoveredIndex(), 10);
    glClearColor(1, 0, 1, 1);
    grid.vWindowDraw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A sphere pixel is any pixel that is not the magenta clear colour.
    auto sphere = [](const SRgb& pixel) { return !(pixel.r == 255 && pixel.g == 0 && pixel.b == 255); };
    std::vector<int> large;
    for (int cell = 0; cell < 36; ++cell) {
        // The cell's centre in bottom-up pixel coordinates, with row 0 at the top: cell 10 gives
        // (52, 87).
        const int cx = 35 * (cell % 9) + 17;
        const int cy = 105 - 35 * (cell / 9) + 17;
        EXPECT_TRUE(sphere(Pixel(cx, cy))) << "cell " << cell;
        // The cell's corner, 17 pixels out on both axes, lies outside even the larger sphere.
        EXPECT_FALSE(sphere(Pixel(cx + 17, cy + 17))) << "cell " << cell;
        // 14 pixels from the centre lies inside the larger sphere only
        // (radii 0.44 and 0.375 of 35 pixels: 15.4 and 13.1).
        if (sphere(Pixel(cx + 14, cy)))
            large.push_back(cell);
    }
    EXPECT_EQ(large, std::vector<int>{10});
}

// Group 13 is one past the last group, so the grid should draw no sphere and leave the blue clear
// colour in every cell.
TEST(PresetGridDrawing, AGroupTheLibraryLacksLeavesTheClearColour)
{
    CTestGLContext context(CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    QOR_REQUIRE_GL_CONTEXT(context);
    CQorMaterial built;
    CGridForDrawing grid;
    grid.OnSize(0, CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    grid.EnsureSphereList();
    // The sphere list is built before the group is set, so only the missing group explains the
    // empty grid.
    grid.SetGroup(13);
    glClearColor(0, 0, 1, 1);
    grid.vWindowDraw();
    for (int cell = 0; cell < 36; ++cell) {
        const SRgb pixel = Pixel(35 * (cell % 9) + 17, 105 - 35 * (cell / 9) + 17);
        EXPECT_EQ(pixel.b, 255) << cell;
        EXPECT_EQ(pixel.r, 0) << cell;
    }
}

namespace {

// Makes the swatch's sizing and drawing public so that the test can call them without a window.
class CSwatchForDrawing : public CMaterialControl {
public:
    using CMaterialControl::OnSize;
    using CMaterialControl::vWindowDraw;
};

} // namespace

TEST(MaterialSwatchDrawing, TheBackgroundSpansTheWidthAroundTheSphere)
{
    // A context twice as wide as it is tall shows the background spanning the full width while the
    // sphere stays round.
    CTestGLContext context(128, 64);
    QOR_REQUIRE_GL_CONTEXT(context);
    // Preset (4, 0) is Neon_01. Its emission makes the sphere's centre pixel coloured, unlike any
    // grey of the background.
    CQorMaterial material = CQorMaterial::GetPresetMaterial(4, 0);
    CSwatchForDrawing swatch;
    swatch.SetMaterial(material);
    swatch.OnSize(0, 128, 64);
    ClearTo(1, 0, 0);
    swatch.vWindowDraw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The samples match the standard background: 0.3 at the sides, 0.15 at the bottom, 0.5 at the
    // top.
    ExpectGrey(Pixel(2, 32), 0.3f, "left edge");
    ExpectGrey(Pixel(125, 32), 0.3f, "right edge");
    ExpectGrey(Pixel(64, 1), 0.15f, "bottom");
    ExpectGrey(Pixel(64, 62), 0.5f, "top");
    EXPECT_TRUE(Coloured(Pixel(64, 32)));
    // The sphere stays round: 0.44 of the height from the centre across.
    EXPECT_FALSE(Coloured(Pixel(64 + 31, 32)));
    // The material is what the control drew with.
    GLfloat diffuse[4] = {};
    // The array named diffuse receives the emission colour. Blue matching the preset's emissive z
    // shows that the control loaded this material.
    glGetMaterialfv(GL_FRONT, GL_EMISSION, diffuse);
    EXPECT_EQ(diffuse[2], material.GetEmissive().z);
}

// Zero width, zero height and both zero are each expected to draw nothing and raise no GL error.
TEST(MaterialSwatchDrawing, NoAreaDrawsNothing)
{
    CTestGLContext context(32, 32);
    QOR_REQUIRE_GL_CONTEXT(context);
    CSwatchForDrawing swatch;
    for (const auto& size : {std::array<int, 2>{0, 32}, std::array<int, 2>{32, 0}, std::array<int, 2>{0, 0}}) {
        swatch.OnSize(0, size[0], size[1]);
        ClearTo(1, 0, 0);
        swatch.vWindowDraw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const SRgb pixel = Pixel(16, 16);
        EXPECT_EQ(pixel.r, 255);
        EXPECT_EQ(pixel.g, 0);
    }
}
