// Under a window system the context comes from GLX (as window layers make
// it): the Wgl calls report it and build glyph lists in it.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include "QorWgl.h"
#include "TestLeakPlant.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

// The context is made current by GLX itself, never through a Wgl call. wglGetCurrentContext must
// still return the GLXContext, cast to HGLRC, and wglGetCurrentDC must return a usable DC.
TEST(WglOnGlx, ReportsAndDrawsInAContextMadeCurrentByGlx)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: gui tests run under Xvfb";
    // Asks for pbuffer-capable RGBA configs with 8 bits per color channel; the list ends with
    // None.
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    ASSERT_TRUE(configs && count > 0);
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, 64, GLX_PBUFFER_HEIGHT, 64, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], pbufferAttributes);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    // configs[0] has already been used for both the pbuffer and the context, so the two match
    // before the array is freed.
    XFree(configs);
    ASSERT_NE(context, nullptr);

    // Nothing is current yet, so the Wgl view must be empty.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    ASSERT_TRUE(glXMakeContextCurrent(display, pbuffer, pbuffer, context));
    EXPECT_EQ(wglGetCurrentContext(), reinterpret_cast<HGLRC>(context));
    HDC dc = wglGetCurrentDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);

    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                             "Arial");
    SelectObject(dc, font);
    GLuint base = glGenLists(95);
    ASSERT_NE(base, 0u);
    // Fills lists base to base + 94 for characters 32 to 126, so 'A' (65) lands at base + 33.
    EXPECT_TRUE(wglUseFontBitmapsA(dc, 32, 95, base));
    EXPECT_TRUE(glIsList(base + ('A' - 32)));
    DeleteObject(font);
    QorTestPlantLeakIfAsked();

    // Releasing the context through GLX must clear both the current context and the current DC.
    glXMakeContextCurrent(display, None, None, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    glXDestroyContext(display, context);
    glXDestroyPbuffer(display, pbuffer);
    XCloseDisplay(display);
}
