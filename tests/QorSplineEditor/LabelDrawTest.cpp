// The edit control's mouse label on the headless context: white at 0.75
// right of and below the mouse position. A binary of its own: its font
// set-up shares no process with the other drawing tests.
#include <gtest/gtest.h>

#include "EditControlFixture.h"
#include "TestGLContext.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

TEST(EditLabelDraw, TheLabelIsWrittenBesideTheMouse)
{
    const int width = 400, height = 200;
    CTestGLContext context(width, height);
    QOR_REQUIRE_GL_CONTEXT(context);
    CTestEditControl control(width, height);
    control.vWindowInitialExposure();
    control.Press(0.3f, 0.3f);
    control.UpdateMousePosition("   0.3, 0.3");
    // The press ended with no context current, as every callback does.
    context.MakeCurrent();
    control.vWindowDraw();
    float view[4];
    control.GetViewRange(view);
    int px = 2 + static_cast<int>((0.3f - view[0]) / (view[1] - view[0]) * (width - 4));
    int py = 2 + static_cast<int>((0.3f - view[2]) / (view[3] - view[2]) * (height - 4));
    // Grey-white glyph pixels over the dark square and its grey grid.
    bool written = false;
    for (int y = py - 14; y <= py && !written; ++y)
        for (int x = px; x < px + 60 && !written; ++x) {
            unsigned char p[4] = {0, 0, 0, 0};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            written = p[0] > 120 && p[1] > 120 && p[2] > 120 && std::abs(p[0] - p[2]) < 20;
        }
    EXPECT_TRUE(written);
}

} // namespace
