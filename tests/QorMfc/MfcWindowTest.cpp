// Windows and messages of the MFC layer under the virtual X server: handles
// are never used again, message maps unpack arguments, input reaches the
// queue, commands reflect to their controls, and the thread queue answers
// GetMessage, PeekMessage and PostQuitMessage.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A child window recording what its map received.
class CProbeWnd : public CWnd {
public:
    // The log keeps the order in which the map's handlers ran. The tests check that "create" comes
    // first and that "destroy" then "ncdestroy" come last.
    std::vector<std::string> m_Log;
    // OnSize sets this from the size message's cx and cy. A child created on CRect(10, 20, 110,
    // 70) reports CSize(100, 50).
    CSize m_Size;
    CPoint m_Click;
    UINT m_nClickFlags = 0;
    UINT_PTR m_nTimer = 0;
    int m_nCustom = 0;
    UINT m_nKey = 0;
    UINT m_nChar = 0;

    // The null class name takes the default class. The id 77 is the one GetDlgCtrlID later
    // returns.
    BOOL CreateChild(CWnd* parent, const RECT& rect)
    {
        return CWnd::Create(nullptr, "probe", WS_CHILD | WS_VISIBLE, rect, parent, 77);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create)
    {
        m_Log.push_back("create");
        return CWnd::OnCreate(create);
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        m_Size = CSize(cx, cy);
        m_Log.push_back("size");
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint point)
    {
        m_nClickFlags = flags;
        m_Click = point;
        m_Log.push_back("lbuttondown");
    }
    afx_msg void OnTimer(UINT_PTR id)
    {
        m_nTimer = id;
        // The timer is killed on its first tick, so it fires once. The id it carried is recorded
        // for the test to wait on.
        KillTimer(id);
    }
    afx_msg void OnKeyDown(UINT key, UINT, UINT) { m_nKey = key; }
    afx_msg void OnChar(UINT key, UINT, UINT) { m_nChar = key; }
    afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam)
    {
        // Both arguments are summed. WM_PROBE sent with wParam 40 and lParam 2 stores 42, and the
        // 42 returned here is the value SendMessage gives back.
        m_nCustom = static_cast<int>(wParam + static_cast<WPARAM>(lParam));
        return 42;
    }
    afx_msg void OnDestroy()
    {
        m_Log.push_back("destroy");
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy()
    {
        m_Log.push_back("ncdestroy");
        CWnd::OnNcDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// WM_PROBE lies in the application range above WM_USER. It reaches OnCustom only through the
// ON_MESSAGE entry below.
#define WM_PROBE (WM_USER + 17)

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_PROBE, OnCustom)
END_MESSAGE_MAP()

// A top-level frame for the children of a test.
class CWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame sits at (50, 50) with size 400 by 300. Without a display the assertion fails
        // and the test stops here. PumpFor(50) lets the frame's first messages be handled before
        // the test body runs.
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                     nullptr))
            << "a display is needed";
        PumpFor(50);
    }
    void TearDown() override
    {
        // The guard on m_hWnd skips destroying a frame whose creation failed.
        if (m_Frame.m_hWnd)
            m_Frame.DestroyWindow();
    }
    CWnd m_Frame;
};

TEST_F(CWindowTest, HandlesAreNeverUsedAgainAndStaleOnesFail)
{
    // The first window is destroyed before the second is made, so the second could reuse its slot.
    // The test requires a new handle anyway.
    HWND first = CreateWindowExA(0, "STATIC", "a", WS_CHILD, 0, 0, 10, 10, m_Frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(DestroyWindow(first));
    HWND second = CreateWindowExA(0, "STATIC", "b", WS_CHILD, 0, 0, 10, 10, m_Frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    // Every call on the stale handle must fail. Sending returns 0, while posting, setting text and
    // destroying return FALSE, and no object maps to it.
    EXPECT_EQ(SendMessageA(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_FALSE(PostMessageA(first, WM_NULL, 0, 0));
    EXPECT_FALSE(SetWindowTextA(first, "x"));
    EXPECT_FALSE(DestroyWindow(first)) << "a second destroy of the same handle fails";
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
}

TEST_F(CWindowTest, MessageMapsUnpackArgumentsAndFallBackToDefaultHandling)
{
    CProbeWnd probe;
    ASSERT_TRUE(probe.CreateChild(&m_Frame, CRect(10, 20, 110, 70)));
    // Creation must have logged at least "create" and "size".
    ASSERT_GE(probe.m_Log.size(), 2u);
    EXPECT_EQ(probe.m_Log[0], "create");
    EXPECT_EQ(probe.m_Size, CSize(100, 50)) << "creation reports the client size";
    EXPECT_EQ(probe.SendMessage(WM_PROBE, 40, 2), 42);
    EXPECT_EQ(probe.m_nCustom, 42);
    // Unhandled messages reach the class's procedure: text is kept there.
    probe.SetWindowText("renamed");
    CString text;
    probe.GetWindowText(text);
    EXPECT_STREQ(text, "renamed");
    EXPECT_EQ(probe.GetDlgCtrlID(), 77);
    EXPECT_EQ(CWnd::FromHandle(probe.m_hWnd), &probe) << "the object stays attached";
    HWND handle = probe.m_hWnd;
    // DestroyWindow clears m_hWnd and runs WM_DESTROY before WM_NCDESTROY. The last two log
    // entries show that order.
    probe.DestroyWindow();
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(handle));
    ASSERT_GE(probe.m_Log.size(), 2u);
    EXPECT_EQ(probe.m_Log[probe.m_Log.size() - 2], "destroy");
    EXPECT_EQ(probe.m_Log.back(), "ncdestroy");
}

// A heap object that deletes itself once its window is gone, as views and
// frames do.
class CSelfDeletingWnd : public CWnd {
public:
    explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}

protected:
    void PostNcDestroy() override
    {
        *m_pDeleted = true;
        delete this;
    }

private:
    bool* m_pDeleted;
};

TEST_F(CWindowTest, DestroyWindowLeavesASelfDeletedObjectAloneAndDetachesTheRest)
{
    // Under the address checker, any read of the deleted object fails here.
    bool deleted = false;
    // The object is on the heap because PostNcDestroy deletes it. After DestroyWindow the test
    // uses only the handle copied beforehand.
    auto* self = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(self->Create(nullptr, "self", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_Frame, 5));
    HWND selfHandle = self->m_hWnd;
    EXPECT_TRUE(self->DestroyWindow());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(selfHandle));
    EXPECT_EQ(CWnd::FromHandlePermanent(selfHandle), nullptr);

    // Attached without subclassing: WM_NCDESTROY never reaches the object,
    // which must still let go of the handle.
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_Frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    CWnd attached;
    // Attach binds the object to a window that was not created through it.
    ASSERT_TRUE(attached.Attach(plain));
    EXPECT_TRUE(attached.DestroyWindow());
    EXPECT_EQ(attached.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);

    // A temporary object lets go too.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_Frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // With no permanent object for the handle, FromHandle hands back a temporary one.
    CWnd* temporary = CWnd::FromHandle(other);
    ASSERT_NE(temporary, nullptr);
    EXPECT_TRUE(temporary->DestroyWindow());
    EXPECT_EQ(temporary->m_hWnd, nullptr);
    // Its m_hWnd is already null, so a second destroy returns FALSE.
    EXPECT_FALSE(temporary->DestroyWindow()) << "no window left to destroy";
}

TEST_F(CWindowTest, PostedInputAndTimersReachTheMapThroughTheQueue)
{
    CProbeWnd probe;
    ASSERT_TRUE(probe.CreateChild(&m_Frame, CRect(0, 0, 100, 100)));
    // MAKELPARAM puts x = 7 in the low word and y = 9 in the high word. ON_WM_LBUTTONDOWN unpacks
    // them into CPoint(7, 9) and passes the flags as they were posted.
    probe.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 9));
    MSG peeked;
    // PM_NOREMOVE leaves the message queued. The filter limits the match to this window and
    // WM_LBUTTONDOWN.
    ASSERT_TRUE(PeekMessageA(&peeked, probe.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    EXPECT_EQ(peeked.hwnd, probe.m_hWnd);
    EXPECT_TRUE(probe.m_Click == CPoint(0, 0)) << "peeking does not dispatch";
    ASSERT_TRUE(PumpUntil([&] { return probe.m_nClickFlags != 0; }));
    EXPECT_EQ(probe.m_Click, CPoint(7, 9));
    EXPECT_EQ(probe.m_nClickFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));

    // Timer id 5 fires every 10 ms. A zero return means the timer was not set.
    ASSERT_NE(probe.SetTimer(5, 10, nullptr), 0u);
    ASSERT_TRUE(PumpUntil([&] { return probe.m_nTimer == 5; }));
}

TEST_F(CWindowTest, KeyDownTranslatesIntoACharacterMessage)
{
    CProbeWnd probe;
    ASSERT_TRUE(probe.CreateChild(&m_Frame, CRect(0, 0, 100, 100)));
    // The MSG is built by hand. The character the test expects is 'a' from lPrivate, while the key
    // code in wParam is 'A'.
    MSG key{};
    key.hwnd = probe.m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    key.lParam = 1;
    key.lPrivate = 'a';
    ASSERT_TRUE(TranslateMessage(&key));
    // Dispatching delivers WM_KEYDOWN at once. The WM_CHAR made by TranslateMessage arrives only
    // through the queue, hence the pump.
    DispatchMessageA(&key);
    EXPECT_EQ(probe.m_nKey, static_cast<UINT>('A'));
    ASSERT_TRUE(PumpUntil([&] { return probe.m_nChar != 0; }));
    EXPECT_EQ(probe.m_nChar, static_cast<UINT>('a'));
}

TEST_F(CWindowTest, QuitEndsGetMessageWithItsExitCode)
{
    // This thread message has no window. It is posted before the quit and must be read first.
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 3, 11, 0);
    PostQuitMessage(7);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 3) << "posted messages come before the quit";
    EXPECT_EQ(msg.hwnd, nullptr);
    // GetMessage returns FALSE on WM_QUIT and puts the exit code 7 in wParam.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(CWindowTest, GeometryQueriesFollowMovesAndParents)
{
    // The child is created at (30, 40) with an outer size of 60 by 50 and a client edge.
    HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | SS_BLACKFRAME | WS_VISIBLE, 30, 40, 60, 50,
                                 m_Frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    RECT client;
    GetClientRect(child, &client);
    // Worked: a width of 60 minus 2 pixels on each side gives 56, and a height of 50 minus 4 gives
    // 46.
    EXPECT_EQ(client.right, 56) << "the client edge takes two pixels each side";
    EXPECT_EQ(client.bottom, 46);
    RECT window;
    GetWindowRect(child, &window);
    POINT corner{window.left, window.top};
    // Converted into frame client coordinates, the window's corner equals the creation position
    // (30, 40).
    ScreenToClient(m_Frame.m_hWnd, &corner);
    EXPECT_EQ(corner.x, 30);
    EXPECT_EQ(corner.y, 40);
    // MoveWindow sets the outer size to 20 by 10, which GetWindowRect then reports.
    MoveWindow(child, 5, 6, 20, 10, TRUE);
    GetWindowRect(child, &window);
    EXPECT_EQ(window.right - window.left, 20);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    // The client origin lies two pixels right of the window's left edge, the width of the client
    // edge.
    EXPECT_EQ(origin.x, window.left + 2);
    EXPECT_EQ(GetParent(child), m_Frame.m_hWnd);
    EXPECT_TRUE(IsChild(m_Frame.m_hWnd, child));
    EXPECT_EQ(GetWindow(m_Frame.m_hWnd, GW_CHILD), child);
    DestroyWindow(child);
}

} // namespace
