// OpenGL on the window layer's windows on a 16-bit screen (a virtual X
// server of depth 16): the screen's own 5-6-5 formats and the server's
// 32-bit ones are offered, the closest one is chosen for the requests of the
// launcher's check and of the OpenGL windows, contexts draw in it, and a
// window drawn in a 32-bit format shows on the 16-bit desktop.
#include <gtest/gtest.h>

#include "QorMfc.h"
#include "QorWgl.h"
#include "WindowKeys.h"

// X11 after the test framework: its None macro would rename the framework's type.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <unistd.h>

namespace {

void PumpOnce()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

PIXELFORMATDESCRIPTOR Request(DWORD flags, int colour, int alpha, int depth, int stencil, int accum, int aux)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags = flags;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = static_cast<BYTE>(colour);
    request.cAlphaBits = static_cast<BYTE>(alpha);
    request.cDepthBits = static_cast<BYTE>(depth);
    request.cStencilBits = static_cast<BYTE>(stencil);
    request.cAccumBits = static_cast<BYTE>(accum);
    request.cAuxBuffers = static_cast<BYTE>(aux);
    return request;
}

const DWORD kWindow3d = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

class CWglDepth16Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "a display is needed";
        const int depth = DefaultDepth(display, DefaultScreen(display));
        XCloseDisplay(display);
        ASSERT_EQ(depth, 16) << "this test runs on a 16-bit screen";
        m_hFrame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 20, 20, 200, 160, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_hFrame, nullptr);
        PumpOnce();
    }
    void TearDown() override
    {
        wglMakeCurrent(nullptr, nullptr);
        if (m_hFrame)
            DestroyWindow(m_hFrame);
    }
    HWND Child(DWORD style, int x, int y, int width, int height)
    {
        return CreateWindowExA(0, "STATIC", "", WS_CHILD | style, x, y, width, height, m_hFrame, nullptr, nullptr,
                               nullptr);
    }
    static PIXELFORMATDESCRIPTOR Describe(HDC dc, int index)
    {
        PIXELFORMATDESCRIPTOR d{};
        DescribePixelFormat(dc, index, sizeof(d), &d);
        return d;
    }
    HWND m_hFrame = nullptr;
};

TEST_F(CWglDepth16Test, TheScreensFiveSixFiveFormatsComeFirstThenTheThirtyTwoBitOnes)
{
    HDC dc = GetDC(Child(0, 0, 0, 16, 16));
    const int count = DescribePixelFormat(dc, 1, 0, nullptr);
    ASSERT_GT(count, 0) << "a 16-bit screen offers formats";
    // Channel sizes, colour bits and shifts: the screen's own, then the 32-bit ones.
    struct SLayout {
        int m_nRed, m_nGreen, m_nBlue, m_nColour, m_nRedShift, m_nGreenShift, m_nBlueShift;
    };
    const SLayout ownLayout{5, 6, 5, 16, 11, 5, 0}, wideLayout{8, 8, 8, 24, 16, 8, 0};
    int own = 0, wide = 0;
    for (int i = 1; i <= count; ++i) {
        const PIXELFORMATDESCRIPTOR d = Describe(dc, i);
        EXPECT_EQ(d.iPixelType, PFD_TYPE_RGBA);
        EXPECT_TRUE((d.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL)) == (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL));
        const bool isOwn = d.cRedBits == 5;
        EXPECT_TRUE(!isOwn || wide == 0) << "format " << i << ": the screen's own come first";
        ++(isOwn ? own : wide);
        const SLayout& layout = isOwn ? ownLayout : wideLayout;
        const int seen[] = {d.cRedBits, d.cGreenBits, d.cBlueBits, d.cColorBits, d.cRedShift, d.cGreenShift, d.cBlueShift};
        const int expected[] = {layout.m_nRed,      layout.m_nGreen,      layout.m_nBlue,     layout.m_nColour,
                                layout.m_nRedShift, layout.m_nGreenShift, layout.m_nBlueShift};
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(seen[k], expected[k]) << "format " << i << ", field " << k;
        if (d.cAlphaBits) {
            EXPECT_EQ(d.cAlphaShift, 24) << "format " << i;
        }
    }
    EXPECT_GT(own, 0) << "the screen's 5-6-5 formats";
    EXPECT_GT(wide, 0) << "the server's 32-bit formats";
}

// Each request gets the closest format, which a context can draw in.
TEST_F(CWglDepth16Test, RequestsGetTheClosestFormatAndDrawInIt)
{
    const struct {
        const char* m_pszCase;
        PIXELFORMATDESCRIPTOR m_Request;
        int m_nRedBits;
        int m_nMinimumAlpha;
    } cases[] = {
        // The launcher's check: 32 colour bits, accumulation, 32-bit depth, 16 aux buffers.
        {"launcher check", Request(kWindow3d | PFD_GENERIC_ACCELERATED, 32, 0, 32, 0, 32, 16), 8, 0},
        // The OpenGL controls: 24 colour bits with alpha and stencil.
        {"control with alpha and stencil", Request(kWindow3d, 24, 8, 32, 8, 0, 0), 8, 8},
        {"the screen's depth", Request(kWindow3d, 16, 0, 16, 0, 0, 0), 5, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_pszCase);
        HWND window = Child(0, 0, 0, 32, 24);
        HDC dc = GetDC(window);
        const int format = ChoosePixelFormat(dc, &row.m_Request);
        ASSERT_GT(format, 0);
        const PIXELFORMATDESCRIPTOR chosen = Describe(dc, format);
        EXPECT_EQ(chosen.cRedBits, row.m_nRedBits);
        EXPECT_GE(chosen.cAlphaBits, row.m_nMinimumAlpha);
        EXPECT_TRUE(chosen.dwFlags & PFD_DOUBLEBUFFER);
        ASSERT_TRUE(SetPixelFormat(dc, format, &row.m_Request));
        HGLRC context = wglCreateContext(dc);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
        GLint red = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        EXPECT_EQ(red, row.m_nRedBits);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 255);
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_TRUE(wglDeleteContext(context));
        DestroyWindow(window);
    }
}

// A window in a 32-bit format shows its frame on the 16-bit desktop.
TEST_F(CWglDepth16Test, AThirtyTwoBitWindowShowsOnTheDesktop)
{
    HWND window = Child(WS_VISIBLE, 40, 30, 60, 40);
    HDC dc = GetDC(window);
    const PIXELFORMATDESCRIPTOR request = Request(kWindow3d, 24, 8, 24, 8, 0, 0);
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_GT(format, 0);
    ASSERT_EQ(Describe(dc, format).cRedBits, 8);
    ASSERT_TRUE(SetPixelFormat(dc, format, &request));
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    RECT area;
    GetWindowRect(window, &area);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Red in 5-6-5 at the window's middle; drawn again while waiting, as the
    // window may be mapped after the first swap.
    unsigned long value = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
    do {
        PumpOnce();
        glViewport(0, 0, 60, 40);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(dc));
        glFinish();
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), area.left + 30, area.top + 20, 1, 1, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if (value == 0xF800u)
            break;
        usleep(20000);
    } while (std::chrono::steady_clock::now() < end);
    EXPECT_EQ(value, 0xF800u) << "waited " << QorTestWaitSeconds() << " s for red at the window's place";
    XCloseDisplay(display);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

} // namespace
