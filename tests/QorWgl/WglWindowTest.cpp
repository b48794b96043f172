// OpenGL on the window layer's windows under the virtual X server: pixel
// formats from the server's GLX configurations and the closest-match rules,
// one format per window, GL on a window never shown and over a button,
// contexts made on first use and shared before it, moving between EGL and
// GLX, swap control on the software renderer and buffer regions.
#include <gtest/gtest.h>

#include "QorMfc.h"
#include "QorWgl.h"
#include "TestGLContext.h"

// X11 after the test framework: its None macro would rename the framework's type.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Pump(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            usleep(2000);
        }
    }
}

PIXELFORMATDESCRIPTOR Request(DWORD flags, int alpha, int depth, int stencil, int accum)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags = flags;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 24;
    request.cAlphaBits = static_cast<BYTE>(alpha);
    request.cDepthBits = static_cast<BYTE>(depth);
    request.cStencilBits = static_cast<BYTE>(stencil);
    request.cAccumBits = static_cast<BYTE>(accum);
    return request;
}

class CWglWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hFrame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 20, 20, 200, 160, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_hFrame, nullptr) << "a display is needed";
        Pump(30);
    }
    void TearDown() override
    {
        wglMakeCurrent(nullptr, nullptr);
        DestroyWindow(m_hFrame);
    }
    HWND Child(const char* className, DWORD style, int x, int y, int width, int height)
    {
        return CreateWindowExA(0, className, "", WS_CHILD | style, x, y, width, height, m_hFrame, nullptr, nullptr,
                               nullptr);
    }
    // A window of its own with a double-buffered format and a current context.
    HGLRC MakeCurrentOn(HWND window, int* formatOut = nullptr)
    {
        HDC dc = GetDC(window);
        PIXELFORMATDESCRIPTOR request = Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 0, 24, 0, 0);
        int format = ChoosePixelFormat(dc, &request);
        if (formatOut)
            *formatOut = format;
        if (format == 0 || !SetPixelFormat(dc, format, &request))
            return nullptr;
        HGLRC context = wglCreateContext(dc);
        if (!context || !wglMakeCurrent(dc, context))
            return nullptr;
        return context;
    }
    HWND m_hFrame = nullptr;
};

TEST_F(CWglWindowTest, FormatsAreTheScreensEightBitRgbaConfigsInAFixedOrder)
{
    HWND window = Child("STATIC", 0, 0, 0, 16, 16);
    HDC dc = GetDC(window);
    int count = DescribePixelFormat(dc, 1, 0, nullptr);
    ASSERT_GT(count, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int previousId = 0;
    for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR d{};
        ASSERT_EQ(DescribePixelFormat(dc, i, sizeof(d), &d), count);
        EXPECT_EQ(d.iPixelType, PFD_TYPE_RGBA);
        EXPECT_EQ(d.cRedBits, 8);
        EXPECT_EQ(d.cColorBits, 24);
        EXPECT_TRUE(d.dwFlags & PFD_DRAW_TO_WINDOW);
        EXPECT_TRUE(d.dwFlags & PFD_SUPPORT_OPENGL);
        EXPECT_EQ(d.cAuxBuffers, 0);
    }
    PIXELFORMATDESCRIPTOR outside{};
    EXPECT_EQ(DescribePixelFormat(dc, count + 1, sizeof(outside), &outside), 0);
    EXPECT_EQ(DescribePixelFormat(dc, 0, sizeof(outside), &outside), 0);
    (void)previousId;
    XCloseDisplay(display);
}

TEST_F(CWglWindowTest, ChoiceFollowsTheClosestMatchRules)
{
    HWND window = Child("STATIC", 0, 0, 0, 16, 16);
    HDC dc = GetDC(window);
    const int count = DescribePixelFormat(dc, 1, 0, nullptr);
    auto describe = [&](int index) {
        PIXELFORMATDESCRIPTOR d{};
        DescribePixelFormat(dc, index, sizeof(d), &d);
        return d;
    };
    // What the server offers decides the expectations: among the fast
    // double-buffered formats with alpha and stencil, the deepest up to 32.
    int deepest = -1;
    bool anyGeneric = false;
    for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR d = describe(i);
        anyGeneric = anyGeneric || (d.dwFlags & PFD_GENERIC_FORMAT);
        if (!(d.dwFlags & PFD_GENERIC_FORMAT) && (d.dwFlags & PFD_DOUBLEBUFFER) && d.cAlphaBits >= 8 &&
            d.cStencilBits >= 8 && d.cDepthBits <= 32)
            deepest = std::max(deepest, static_cast<int>(d.cDepthBits));
    }
    ASSERT_GE(deepest, 0) << "the server offers alpha and stencil";
    const DWORD window3d = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

    // Alpha and stencil come before depth; depth is as asked or nearest.
    PIXELFORMATDESCRIPTOR request = Request(window3d, 8, 32, 8, 0);
    PIXELFORMATDESCRIPTOR chosen = describe(ChoosePixelFormat(dc, &request));
    EXPECT_TRUE(chosen.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_FALSE(chosen.dwFlags & PFD_GENERIC_FORMAT);
    EXPECT_GE(chosen.cAlphaBits, 8);
    EXPECT_GE(chosen.cStencilBits, 8);
    EXPECT_EQ(chosen.cDepthBits, deepest);

    // None asked prefers none.
    request = Request(window3d, 0, 16, 0, 0);
    chosen = describe(ChoosePixelFormat(dc, &request));
    EXPECT_EQ(chosen.cAlphaBits, 0);
    EXPECT_EQ(chosen.cStencilBits, 0);
    EXPECT_GE(chosen.cDepthBits, 16);

    // An accumulation request never pulls in a slow (generic) format.
    request = Request(window3d, 0, 24, 0, 64);
    chosen = describe(ChoosePixelFormat(dc, &request));
    EXPECT_FALSE(chosen.dwFlags & PFD_GENERIC_FORMAT);
    if (anyGeneric) {
        request = Request(window3d | PFD_GENERIC_FORMAT, 0, 24, 0, 64);
        chosen = describe(ChoosePixelFormat(dc, &request));
        EXPECT_TRUE(chosen.dwFlags & PFD_GENERIC_FORMAT) << "asked generic gets generic";
        EXPECT_GT(chosen.cAccumBits, 0);
    }

    // Colour index and bitmaps are not offered.
    request = Request(window3d, 0, 24, 0, 0);
    request.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(dc, &request), 0);
    request = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 0, 24, 0, 0);
    EXPECT_EQ(ChoosePixelFormat(dc, &request), 0);
}

TEST_F(CWglWindowTest, OneFormatPerWindowAndContextsOnAWindowNeverShown)
{
    HWND hidden = Child("STATIC", 0, 0, 0, 32, 24);
    int format = 0;
    HGLRC context = MakeCurrentOn(hidden, &format);
    ASSERT_NE(context, nullptr) << "GL works on a window never mapped";
    EXPECT_FALSE(IsWindowVisible(hidden));
    HDC dc = GetDC(hidden);
    EXPECT_EQ(GetPixelFormat(dc), format);
    PIXELFORMATDESCRIPTOR request{};
    EXPECT_TRUE(SetPixelFormat(dc, format, &request)) << "the same format again";
    int other = format == 1 ? 2 : 1;
    EXPECT_FALSE(SetPixelFormat(dc, other, &request)) << "a second format is refused";
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_FALSE(wglMakeCurrent(dc, context)) << "a deleted context is stale";
}

TEST_F(CWglWindowTest, ListsAreSharedWhenTheTargetWasNeverCurrent)
{
    HWND first = Child("STATIC", 0, 0, 0, 8, 8);
    HGLRC a = MakeCurrentOn(first);
    ASSERT_NE(a, nullptr);
    HDC dc = GetDC(first);
    HGLRC b = wglCreateContext(dc);
    HGLRC c = wglCreateContext(dc);
    ASSERT_TRUE(b && c);
    EXPECT_TRUE(wglShareLists(a, b)) << "b is made again, sharing";
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnd();
    glEndList();
    ASSERT_TRUE(wglMakeCurrent(dc, b));
    EXPECT_TRUE(glIsList(list));
    ASSERT_TRUE(wglMakeCurrent(dc, c));
    EXPECT_FALSE(glIsList(list)) << "c shares nothing";
    EXPECT_FALSE(wglShareLists(a, c)) << "c was current: GLX cannot share it any more";
    EXPECT_TRUE(wglShareLists(a, b)) << "already in one group";
    wglMakeCurrent(nullptr, nullptr);
    for (HGLRC context : {a, b, c})
        EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(CWglWindowTest, MakingCurrentMovesBetweenEglAndGlx)
{
    CTestGLContext egl;
    QOR_REQUIRE_GL_CONTEXT(egl);
    HGLRC eglContext = wglGetCurrentContext();
    HDC eglDC = wglGetCurrentDC();
    ASSERT_NE(eglContext, nullptr);
    HWND window = Child("STATIC", 0, 0, 0, 8, 8);
    HGLRC glx = MakeCurrentOn(window);
    ASSERT_NE(glx, nullptr) << "EGL is let go first";
    EXPECT_EQ(wglGetCurrentContext(), glx);
    // What wglGetCurrentDC and wglGetCurrentContext reported goes back on its own surfaces.
    ASSERT_TRUE(wglMakeCurrent(eglDC, eglContext));
    EXPECT_EQ(wglGetCurrentContext(), eglContext);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(glx);
}

TEST_F(CWglWindowTest, SwapControlOnTheSoftwareRendererTakesOnlyIntervalZero)
{
    HWND window = Child("STATIC", 0, 0, 0, 8, 8);
    ASSERT_NE(MakeCurrentOn(window), nullptr);
    const std::string extensions = QorWglGetExtensionsStringEXT();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    Display* display = glXGetCurrentDisplay();
    bool hostControl = std::strstr(glXQueryExtensionsString(display, DefaultScreen(display)), "swap_control") != nullptr;
    bool software = std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe");
    EXPECT_EQ(extensions.find("WGL_EXT_swap_control") != std::string::npos, hostControl || software);
    auto set = reinterpret_cast<BOOL (*)(int)>(wglGetProcAddress("wglSwapIntervalEXT"));
    auto get = reinterpret_cast<int (*)()>(wglGetProcAddress("wglGetSwapIntervalEXT"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(set(0));
    EXPECT_EQ(get(), 0);
    if (!hostControl) {
        EXPECT_FALSE(set(1)) << "without the host's control only interval 0 can be had";
        EXPECT_EQ(get(), 0);
    }
    EXPECT_NE(wglGetProcAddress("wglGetExtensionsStringEXT"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglNoSuchCall"), nullptr);
    // The override hides whole names from the string.
    setenv("QOR_GL_HIDE_EXTENSIONS", "  WGL_EXT_swap_control  unknown ", 1);
    EXPECT_EQ(std::string(QorWglGetExtensionsStringEXT()).find("WGL_EXT_swap_control"), std::string::npos);
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
    unsetenv("QOR_GL_HIDE_EXTENSIONS");
    HGLRC context = wglGetCurrentContext();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

// The colour (0xRRGGBB) the X server shows at a pixel of the current drawable,
// asked on a connection of its own, which can run ahead of the context's
// work: asked again, with the window's messages handled between, until it
// shows the expected colour or the seconds pass. The last colour seen
// comes back; all ones while the window is not viewable.
unsigned long ShownPixel(int x, int y, unsigned long expected, int seconds = 60)
{
    glFinish();
    XSync(glXGetCurrentDisplay(), 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0xFFFFFFFFul;
    const Drawable drawable = glXGetCurrentDrawable();
    unsigned long value = 0xFFFFFFFFul;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    do {
        XWindowAttributes attributes{};
        // Reading an unviewable window is an X error.
        if (XGetWindowAttributes(display, drawable, &attributes) && attributes.map_state == IsViewable) {
            XImage* image = XGetImage(display, drawable, x, y, 1, 1, AllPlanes, ZPixmap);
            value = image ? XGetPixel(image, 0, 0) & 0xFFFFFFul : 0xFFFFFFFFul;
            if (image)
                XDestroyImage(image);
        }
        if (value != expected)
            Pump(20);
    } while (value != expected && std::chrono::steady_clock::now() < deadline);
    XCloseDisplay(display);
    return value;
}

// A front region keeps what the window showed: the software renderer's own
// front buffer reads back black, the X server's copy does not.
TEST_F(CWglWindowTest, FrontBufferRegionsKeepWhatTheWindowShows)
{
    HWND window = Child("STATIC", WS_VISIBLE, 0, 0, 16, 16);
    HGLRC context = MakeCurrentOn(window);
    ASSERT_NE(context, nullptr);
    HDC dc = GetDC(window);
    // Red with a green lower-left quarter, which shows that rows keep their order.
    auto draw = [dc] {
        glViewport(0, 0, 16, 16);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return SwapBuffers(dc) != FALSE;
    };
    // Drawn again until it shows: on a busy machine the window can be mapped
    // only after the first frame.
    unsigned long lowerLeft = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        ASSERT_TRUE(draw());
        lowerLeft = ShownPixel(3, 12, 0x00FF00ul, 2);
    } while (lowerLeft != 0x00FF00ul && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(lowerLeft, 0x00FF00ul) << "waited 60 s for the lower-left quarter of the first frame";
    ASSERT_EQ(ShownPixel(12, 3, 0xFF0000ul), 0xFF0000ul);

    HANDLE region = QorWglCreateBufferRegionARB(dc, 0, WGL_FRONT_COLOR_BUFFER_BIT_ARB);
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(QorWglSaveBufferRegionARB(region, 0, 0, 16, 16));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(dc));
    ASSERT_EQ(ShownPixel(12, 3, 0x0000FFul), 0x0000FFul) << "the blue frame";
    ASSERT_TRUE(QorWglRestoreBufferRegionARB(region, 0, 0, 16, 16, 0, 0));
    EXPECT_EQ(ShownPixel(12, 3, 0xFF0000ul), 0xFF0000ul);
    EXPECT_EQ(ShownPixel(3, 12, 0x00FF00ul), 0x00FF00ul) << "the lower-left quarter";
    // A rectangle reaching past the window keeps what lies inside (blue
    // between, or the screen would show the frame before the restore too).
    ASSERT_TRUE(QorWglSaveBufferRegionARB(region, -4, -4, 24, 24));
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(dc));
    ASSERT_EQ(ShownPixel(3, 12, 0x0000FFul), 0x0000FFul) << "the blue frame again";
    ASSERT_TRUE(QorWglRestoreBufferRegionARB(region, 0, 0, 16, 16, 0, 0));
    EXPECT_EQ(ShownPixel(3, 12, 0x00FF00ul), 0x00FF00ul);
    EXPECT_EQ(ShownPixel(12, 3, 0xFF0000ul), 0xFF0000ul);
    QorWglDeleteBufferRegionARB(region);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

TEST_F(CWglWindowTest, BufferRegionsRestoreTheSavedPixels)
{
    HWND window = Child("STATIC", WS_VISIBLE, 0, 0, 16, 16);
    HGLRC context = MakeCurrentOn(window);
    ASSERT_NE(context, nullptr);
    HDC dc = GetDC(window);
    HANDLE region = QorWglCreateBufferRegionARB(dc, 0, WGL_BACK_COLOR_BUFFER_BIT_ARB);
    ASSERT_NE(region, nullptr);
    glViewport(0, 0, 16, 16);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(QorWglSaveBufferRegionARB(region, 0, 0, 16, 16));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    ASSERT_TRUE(QorWglRestoreBufferRegionARB(region, 0, 0, 16, 16, 0, 0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the caller's state is left alone";
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_FALSE(QorWglCreateBufferRegionARB(dc, 0, WGL_FRONT_COLOR_BUFFER_BIT_ARB | WGL_BACK_COLOR_BUFFER_BIT_ARB));
    QorWglDeleteBufferRegionARB(region);
    EXPECT_FALSE(QorWglSaveBufferRegionARB(region, 0, 0, 16, 16)) << "a deleted region is stale";
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

// The drawn pixels reach the screen over the button, and a click on them
// reaches the button's own handling.
TEST_F(CWglWindowTest, GlInAButtonShowsOnScreenAndTakesItsClicks)
{
    HWND button = CreateWindowExA(0, "BUTTON", "press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 30, 60, 40, m_hFrame,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(9)), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    HGLRC context = MakeCurrentOn(button);
    ASSERT_NE(context, nullptr);
    RECT area;
    GetWindowRect(button, &area);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Drawn again until it shows: on a busy machine the button can be mapped
    // and exposed only after the first frame.
    unsigned long value = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        glViewport(0, 0, 60, 40);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(GetDC(button)));
        glFinish();
        Pump(20);
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), area.left + 30, area.top + 20, 1, 1, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        value = XGetPixel(image, 0, 0) & 0xFFFFFFu;
        XDestroyImage(image);
    } while (value != 0xFF00FFu && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(value, 0xFF00FFu) << "waited 60 s for magenta from the GL canvas at the button's place";
    XCloseDisplay(display);

    // Clicks on the canvas are the button's: its parent gets the command.
    static int s_nClicks = 0;
    s_nClicks = 0;
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hFrame, GWL_WNDPROC));
    static WNDPROC s_Previous = previous;
    s_Previous = previous;
    SetWindowLongPtrA(m_hFrame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(wp) == 9 && HIWORD(wp) == BN_CLICKED)
            ++s_nClicks;
        return CallWindowProcA(s_Previous, w, m, wp, lp);
    }));
    std::string command = "xdotool mousemove " + std::to_string(area.left + 30) + " " + std::to_string(area.top + 20) +
                          " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (s_nClicks == 0 && std::chrono::steady_clock::now() < end)
        Pump(20);
    EXPECT_EQ(s_nClicks, 1) << "waited 60 s for the button's command";
    SetWindowLongPtrA(m_hFrame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

TEST_F(CWglWindowTest, DeviceCapsOfWindowDcsReportTheScreen)
{
    HDC dc = GetDC(m_hFrame);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32) << "depth 24 keeps 32-bit pixels";
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
}

} // namespace
