// The window base under the virtual X server: the paint cycle's order, the
// shared context of windows of one pixel format and its end, a window of
// another format with a context of its own, the depth probe under the
// pointer, and the notification to the parent.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "QorOpenGLWnd.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

// The probe records the order of the window's callbacks; m_bStencil asks for 8 stencil bits so
// that its pixel format can differ from a plain window's, and m_bCurrentInDraw records whether the
// window's own context was current while it drew.
class CProbeWnd : public CQorOpenGLWnd {
public:
    std::vector<std::string> m_Calls;
    bool m_bStencil = false;
    bool m_bCurrentInDraw = false;
    using CQorOpenGLWnd::OnMouseMove;

    BOOL Make(CWnd* parent, int x, int y, int width, int height, UINT id)
    {
        RECT rect{x, y, x + width, y + height};
        return Create("OpenGL", "probe", WS_CHILD | WS_VISIBLE, rect, parent, id);
    }

protected:
    void CustomizePixelFormat(PIXELFORMATDESCRIPTOR* descriptor) override
    {
        if (m_bStencil)
            descriptor->cStencilBits = 8;
    }
    void vWindowResized(int width, int height) override
    {
        m_Calls.push_back("resized " + std::to_string(width) + "x" + std::to_string(height));
    }
    void vWindowInitialExposure() override { m_Calls.push_back("initial"); }
    void vWindowDraw() override
    {
        m_Calls.push_back("draw");
        // Both conditions are needed: with no context at all, a null current context would
        // otherwise match a null rendering context.
        m_bCurrentInDraw = wglGetCurrentContext() == GetRenderingContext() && GetRenderingContext();
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Depth 0.25 in the top row only (z 0.5 between near -1 and far 1).
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel with y counted from the bottom, so the quad from top - 1 to top
        // covers exactly the top row of pixels.
        glOrtho(0, GetWidth(), 0, GetHeight(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        // GL_ALWAYS lets the quad write its depth whatever the buffer holds.
        glDepthFunc(GL_ALWAYS);
        glBegin(GL_QUADS);
        const float top = static_cast<float>(GetHeight());
        glVertex3f(0, top - 1, 0.5f);
        glVertex3f(static_cast<float>(GetWidth()), top - 1, 0.5f);
        glVertex3f(static_cast<float>(GetWidth()), top, 0.5f);
        glVertex3f(0, top, 0.5f);
        glEnd();
        glDisable(GL_DEPTH_TEST);
    }
    void vWindowPostSwap() override { m_Calls.push_back("swapped"); }
    void vWindowMouseMotion(CMouseState&, CPoint&) override
    {
        // Each motion records whether the depth read under the pointer differs from the previous
        // read.
        m_Calls.push_back(WindowDepthBufferChanged() ? "depth changed" : "depth same");
    }
};

class CParentWnd : public CWnd {
public:
    std::vector<UINT> m_Codes;
    std::vector<UINT_PTR> m_Ids;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // A null header is recorded as id 0 rather than read.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        m_Codes.push_back(static_cast<UINT>(wParam));
        m_Ids.push_back(header ? header->idFrom : 0);
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class COpenGLWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame is a plain popup; each test's GL windows are its children, so its
        // notifications come to this frame.
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr))
            << "a display is needed";
        PumpFor(30);
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        PumpFor(10);
    }
    CParentWnd m_Frame;
};

TEST_F(COpenGLWndTest, TheFirstPaintSizesThenShowsThenDraws)
{
    CProbeWnd window;
    ASSERT_TRUE(window.Make(&m_Frame, 0, 0, 64, 48, 5));
    // Later paints may add more calls, so only the first four are compared.
    ASSERT_TRUE(PumpUntil([&] { return window.m_Calls.size() >= 4; }));
    ASSERT_GE(window.m_Calls.size(), 4u);
    const std::vector<std::string> first(window.m_Calls.begin(), window.m_Calls.begin() + 4);
    const std::vector<std::string> expected = {"resized 64x48", "initial", "draw", "swapped"};
    EXPECT_EQ(first, expected);
    EXPECT_TRUE(window.m_bCurrentInDraw);
    // No context stays current after the cycle.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    window.m_Calls.clear();
    // A forced update on an initialised window draws and swaps only, with no resize or
    // first-exposure call.
    window.WindowForceUpdate(true);
    EXPECT_EQ(window.m_Calls, (std::vector<std::string>{"draw", "swapped"}));
    window.DestroyWindow();
}

TEST_F(COpenGLWndTest, WindowsOfOneFormatShareOneContextUntilTheLastGoes)
{
    CProbeWnd first, second, other;
    other.m_bStencil = true;
    ASSERT_TRUE(first.Make(&m_Frame, 0, 0, 40, 40, 1));
    ASSERT_TRUE(second.Make(&m_Frame, 50, 0, 40, 40, 2));
    first.BeginGL();
    second.BeginGL();
    second.EndGL();
    ASSERT_NE(first.GetRenderingContext(), nullptr);
    EXPECT_EQ(first.GetRenderingContext(), second.GetRenderingContext());
    // The two windows share one context and are counted as its two users.
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContextUsers(), 2);
    ASSERT_TRUE(other.Make(&m_Frame, 100, 0, 40, 40, 3));
    other.BeginGL();
    other.EndGL();
    // The stencil request may still end in the same format index, so the check for a separate
    // context is made only when the formats differ.
    if (other.GetPixelFormatIndex() != first.GetPixelFormatIndex()) {
        // Another format: a context of its own, the shared one untouched.
        EXPECT_NE(other.GetRenderingContext(), first.GetRenderingContext());
        EXPECT_EQ(CQorOpenGLWnd::GetSharedContextUsers(), 2);
    }
    other.DestroyWindow();
    // Destroying the window with the other format leaves the shared context unchanged.
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContext(), first.GetRenderingContext());
    first.DestroyWindow();
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContextUsers(), 1);
    EXPECT_NE(CQorOpenGLWnd::GetSharedContext(), nullptr);
    second.DestroyWindow();
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContextUsers(), 0);
    // When its last user goes, the shared context is released and the pointer cleared.
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContext(), nullptr);
    // The next window makes a new one.
    CProbeWnd next;
    ASSERT_TRUE(next.Make(&m_Frame, 0, 0, 40, 40, 4));
    next.BeginGL();
    next.EndGL();
    EXPECT_NE(next.GetRenderingContext(), nullptr);
    EXPECT_EQ(CQorOpenGLWnd::GetSharedContextUsers(), 1);
    next.DestroyWindow();
}

TEST_F(COpenGLWndTest, TheDepthProbeReadsTheRowUnderThePointer)
{
    CProbeWnd window;
    ASSERT_TRUE(window.Make(&m_Frame, 0, 0, 32, 24, 6));
    window.SetTrackMouse(true);
    // Probing waits for the first paint, and then a forced redraw fills the depth buffer before
    // any read.
    ASSERT_TRUE(PumpUntil([&] { return window.IsInitialised(); }));
    PumpFor(50);
    window.WindowForceUpdate(true);
    window.m_Calls.clear();
    // The top row (client y 0) holds depth 0.25, the rest the cleared 1.
    window.OnMouseMove(0, CPoint(5, 10)); // depth 1: first read differs from -1
    window.OnMouseMove(0, CPoint(6, 12)); // depth 1 again
    window.OnMouseMove(0, CPoint(6, 0));  // the top row: depth 0
    window.OnMouseMove(0, CPoint(6, 24)); // below the client area
    const std::vector<std::string> expected = {"depth changed", "depth same", "depth changed", "depth same"};
    EXPECT_EQ(window.m_Calls, expected);
    // The move to y 24, outside the client area, leaves the last depth at 0.25, from the read of
    // the top row.
    EXPECT_NEAR(window.GetLastDepth(), 0.25f, 1e-3f);
    window.DestroyWindow();
}

TEST_F(COpenGLWndTest, PostUpdateNotifiesTheParentWithTheCode)
{
    CProbeWnd window;
    ASSERT_TRUE(window.Make(&m_Frame, 0, 0, 20, 20, 42));
    window.SetCode(7);
    // The notification is checked with no pump in between, so PostUpdate delivers it before
    // returning, with the code set by SetCode as wParam and the control id 42 as idFrom.
    window.PostUpdate();
    ASSERT_EQ(m_Frame.m_Codes.size(), 1u);
    EXPECT_EQ(m_Frame.m_Codes[0], 7u);
    EXPECT_EQ(m_Frame.m_Ids[0], 42u);
    window.DestroyWindow();
    // A window without a window sends nothing.
    CProbeWnd orphan;
    // An object whose window was never created sends nothing.
    orphan.PostUpdate();
    EXPECT_EQ(m_Frame.m_Codes.size(), 1u);
}

} // namespace
