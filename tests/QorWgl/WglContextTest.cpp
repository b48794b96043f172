// The current context and the device context that stands for it.
#include "QorWgl.h"
#include "TestGLContext.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <climits>

TEST(WglContext, ReportsTheContextCurrentOnTheThread)
{
    CTestGLContext first;
    QOR_REQUIRE_GL_CONTEXT(first);
    HGLRC firstContext = wglGetCurrentContext();
    HDC firstDC = wglGetCurrentDC();
    ASSERT_NE(firstContext, nullptr);
    ASSERT_NE(firstDC, nullptr);
    EXPECT_EQ(wglGetCurrentDC(), firstDC) << "one device context per OpenGL context";

    CTestGLContext second;
    QOR_REQUIRE_GL_CONTEXT(second);
    EXPECT_NE(wglGetCurrentContext(), firstContext);
    EXPECT_NE(wglGetCurrentDC(), firstDC);

    ASSERT_TRUE(first.MakeCurrent());
    EXPECT_EQ(wglGetCurrentContext(), firstContext);
    EXPECT_EQ(wglGetCurrentDC(), firstDC);

    first.ReleaseCurrent();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
}

TEST(WglContext, DeviceCapsAreNinetySixDotsPerInch)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    HDC dc = wglGetCurrentDC();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, 12345), 0);
    // No device context: the font height computed from it becomes 0.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
    EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(&ctx), LOGPIXELSY), 0);
}

TEST(WglContext, MulDivRoundsAndRefusesWhatDoesNotFit)
{
    struct SCase {
        int a, b, c, expected;
    } cases[] = {
        {12, 96, 72, 16},   {3, 96, 72, 4},       {600, 96, 72, 800},   {1, 1, 2, 1},
        {-1, 1, 2, -1},     {5, 1, 3, 2},         {7, 96, 0, -1},       {INT_MAX, 2, 2, INT_MAX},
        {INT_MAX, 4, 2, -1}, {12, 0, 72, 0},      {-12, 96, 72, -16},   {12, 96, -72, -16},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// EGL lists no swap control: the host is asked by setting the interval,
// which a context without a surface refuses (and leaves no EGL error).
TEST(WglContext, EglSwapControlIsAskedOfTheCurrentSurface)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    EXPECT_TRUE(QorHostHasSwapControl()) << "the pbuffer takes any interval";
    EXPECT_TRUE(QorWglSwapIntervalEXT(0));
    EXPECT_EQ(QorWglGetSwapIntervalEXT(), 0);

    EGLDisplay display = eglGetCurrentDisplay();
    EGLContext context = eglGetCurrentContext();
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) << "surfaceless contexts";
    EXPECT_FALSE(QorHostHasSwapControl());
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
    // The software renderer still has interval 0, and only that.
    EXPECT_TRUE(QorSwapControlAvailable());
    EXPECT_TRUE(QorWglSwapIntervalEXT(0));
    EXPECT_FALSE(QorWglSwapIntervalEXT(1));
    EXPECT_EQ(QorWglGetSwapIntervalEXT(), 0);

    // The thread's interval back to its first value for the tests after.
    ASSERT_TRUE(ctx.MakeCurrent());
    EXPECT_TRUE(QorWglSwapIntervalEXT(1));
    ctx.ReleaseCurrent();
    EXPECT_FALSE(QorHostHasSwapControl()) << "no context";
    EXPECT_FALSE(QorSwapControlAvailable());
}
