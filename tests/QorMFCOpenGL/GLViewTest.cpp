// The view host under the virtual X server: its control over the client
// area following its size, Edit Copy putting the frame on the clipboard as
// a DIB, text cached as CF_TEXT, the frame window sized for a client
// area, and the window base's popup menu dismissed.
#include <gtest/gtest.h>

#include "../QorMfc/MfcToolkitWindows.h"
#include "GLHosts.h"
#include "GLManager.h"
#include "QorOpenGLWnd.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

class CGreenView : public CGLView {
protected:
    void vWindowDraw() override
    {
        int width = 0, height = 0;
        WindowGetSize(width, height);
        glViewport(0, 0, width, height);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

class CGLViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 240, 180, nullptr,
                                     nullptr))
            << "a display is needed";
        RECT rect{0, 0, 120, 90};
        // Views delete themselves when their window goes, as in MFC.
        m_pView = new CGreenView();
        ASSERT_TRUE(m_pView->Create(nullptr, "view", WS_CHILD | WS_VISIBLE, rect, &m_Frame, 0xE900));
        PumpFor(50);
    }
    void TearDown() override
    {
        // The Win32 call: the view object is gone once its window is.
        if (m_pView)
            ::DestroyWindow(m_pView->GetSafeHwnd());
        m_Frame.DestroyWindow();
        PumpFor(10);
        GetGLManager()->Reset();
    }
    CWnd m_Frame;
    CGreenView* m_pView = nullptr;
};

TEST_F(CGLViewTest, TheControlFollowsTheView)
{
    CGLControl* control = m_pView->GetGLControl();
    ASSERT_NE(control->GetSafeHwnd(), nullptr);
    EXPECT_EQ(control->GetWidth(), 120);
    EXPECT_EQ(control->GetHeight(), 90);
    m_pView->MoveWindow(0, 0, 100, 60);
    PumpFor(30);
    EXPECT_EQ(control->GetWidth(), 100);
    EXPECT_EQ(control->GetHeight(), 60);
}

TEST_F(CGLViewTest, EditCopyPutsTheFrameOnTheClipboard)
{
    m_pView->WindowForceUpdate(true);
    m_pView->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 120);
    EXPECT_EQ(header->biHeight, 90);
    EXPECT_EQ(header->biBitCount, 32);
    GlobalUnlock(block);
}

TEST_F(CGLViewTest, TextGoesOnTheDataSourceWithItsEnd)
{
    COleDataSource source;
    std::string long_text(5000, 'x');
    m_pView->TextToClipboard(&source, long_text.c_str());
    HGLOBAL block = source.GetCachedData(CF_TEXT);
    ASSERT_NE(block, nullptr);
    // Grown in steps of 4096 bytes, holding the text and its zero.
    EXPECT_EQ(GlobalSize(block), 8192u);
    const char* text = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::strlen(text), 5000u);
    GlobalUnlock(block);
}

TEST_F(CGLViewTest, MakeSizeGivesTheViewItsClientArea)
{
    m_pView->MoveWindow(0, 0, 240, 180);
    PumpFor(20);
    RECT client{};
    m_pView->GetClientRect(&client);
    RECT frameBefore{};
    m_Frame.GetWindowRect(&frameBefore);
    m_pView->WindowMakeSize(client.right + 30, client.bottom + 20);
    PumpFor(50);
    RECT frameAfter{};
    m_Frame.GetWindowRect(&frameAfter);
    EXPECT_EQ((frameAfter.right - frameAfter.left) - (frameBefore.right - frameBefore.left), 30);
    EXPECT_EQ((frameAfter.bottom - frameAfter.top) - (frameBefore.bottom - frameBefore.top), 20);
}

struct SDragSeen {
    bool m_bDib = false;
    SCODE m_Feedback = -1;
    DWORD m_Effects = 0;
};
SDragSeen g_Drag;

DROPEFFECT RecordDrag(COleDataSource* source, DWORD effects, COleDropSource* dropSource)
{
    g_Drag.m_bDib = source->GetCachedData(CF_DIB) != nullptr;
    g_Drag.m_Feedback = dropSource ? dropSource->GiveFeedback(DROPEFFECT_COPY) : -1;
    g_Drag.m_Effects = effects;
    return DROPEFFECT_COPY;
}

TEST_F(CGLViewTest, ACtrlPressDragsTheFrame)
{
    m_pView->WindowForceUpdate(true);
    QorDoDragDropHook previous = QorSetDoDragDropHook(&RecordDrag);
    g_Drag = SDragSeen();
    ASSERT_EQ(std::system("xdotool keydown ctrl >/dev/null 2>&1"), 0);
    PumpFor(30);
    m_pView->GetGLControl()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 10));
    std::system("xdotool keyup ctrl >/dev/null 2>&1");
    QorSetDoDragDropHook(previous);
    EXPECT_TRUE(g_Drag.m_bDib);
    EXPECT_EQ(g_Drag.m_Effects, DROPEFFECT_COPY);
    // The drop source keeps the standard cursors away.
    EXPECT_EQ(g_Drag.m_Feedback, S_OK);
    // The drag took the mouse: the control holds no button after it.
    EXPECT_FALSE(m_pView->GetGLControl()->IsButtonHeld());
}

class CMenuWnd : public CQorOpenGLWnd {
public:
    unsigned m_nChosen = 12345;

protected:
    void vWindowMenuItemSelected(unsigned item) override { m_nChosen = item; }
};

TEST(OpenGLWndMenu, ADismissedMenuReportsMinusOne)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 30, 30, 200, 150, nullptr, nullptr))
        << "a display is needed";
    CMenuWnd window;
    RECT rect{0, 0, 100, 80};
    ASSERT_TRUE(window.Create("OpenGL", "menu", WS_CHILD | WS_VISIBLE, rect, &frame, 3));
    PumpFor(50);
    ASSERT_EQ(std::system("xdotool mousemove 60 60 >/dev/null 2>&1"), 0);
    // Escape goes once the menu shows: sent before, it goes to the frame or
    // to a menu not yet taking keys.
    CPopupAction::Start([] { XdoTool("key Escape"); });
    char first[] = "First";
    char second[] = "Second";
    char* items[] = {first, second, nullptr};
    window.CreatePopupMenu(items);
    CPopupAction::Stop();
    ASSERT_FALSE(CPopupAction::Late()) << (CPopupAction::Done() ? "Escape did not close the menu" : "no menu showed");
    EXPECT_EQ(window.m_nChosen, static_cast<unsigned>(-1));
    window.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
