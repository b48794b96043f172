// The current context and the device context that stands for it.
#include "QorWgl.h"
#include "TestGLContext.h"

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
