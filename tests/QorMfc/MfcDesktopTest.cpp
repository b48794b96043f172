// Windows on a desktop, as the X server shows them with a window manager and
// without one (the suite runs both ways): a window gets the client area it
// asks for and keeps it through moves, sizes and being shown again; a dialog
// is typed as one and names its owner; a disabled window refuses the
// manager's close request; a window that cannot be resized says so; a modal
// dialog keeps the keyboard when its owner is clicked.
#include "MfcServerWindow.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

enum { IDD_FIXED = 900, IDD_SIZABLE = 901 };

const SQorDialogItem g_Items[] = {
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 7, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 7, 25, 50, 14},
};
// The frames of the material chooser and of the curve editor.
const SQorDialogTemplate g_Fixed = {IDD_FIXED, "Fixed dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                                    181, 145, "MS Sans Serif", 8, g_Items, 2};
const SQorDialogTemplate g_Sizable = {IDD_SIZABLE, "Sizable dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                      0, 0, 246, 156, "MS Sans Serif", 8, g_Items, 2};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Fixed, &g_Sizable};

void RegisterModule()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "desktop-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = sizeof(g_Dialogs) / sizeof(g_Dialogs[0]);
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

std::string Describe(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") " +
           std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
}

// The server's view of one top-level window, by its title, on a connection
// of its own.
class CServerLook {
public:
    explicit CServerLook(std::string title) : m_sTitle(std::move(title)), m_pDisplay(XOpenDisplay(nullptr)) {}
    ~CServerLook()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CServerLook(const CServerLook&) = delete;
    CServerLook& operator=(const CServerLook&) = delete;

    // Whether a window manager runs on the server.
    bool Managed() const
    {
        return m_pDisplay && Property(DefaultRootWindow(m_pDisplay), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != 0;
    }
    // The shown window of the title (0 when none), its place and its frame's.
    Window Shown(RECT* place = nullptr, RECT* frame = nullptr)
    {
        if (!m_pDisplay)
            return 0;
        CServerErrorTrap trap(m_pDisplay);
        RECT at{0, 0, 0, 0};
        for (Window window : QorXTopWindowsTitled(m_pDisplay, m_sTitle, false))
            if (ServerPlace(m_pDisplay, window, at)) {
                if (place)
                    *place = at;
                if (frame)
                    ServerPlace(m_pDisplay, ServerFrameOf(m_pDisplay, window), *frame);
                return window;
            }
        return 0;
    }
    // Runs messages until the server shows the window where the layer has
    // it (false past the common deadline); seen: where the server had it.
    bool WaitAt(HWND window, RECT* seen = nullptr, RECT* frame = nullptr)
    {
        RECT server{0, 0, 0, 0};
        const bool shown = PumpUntil([&] {
            ::GetWindowRect(window, &m_Layer);
            return Shown(&server, frame) && ::EqualRect(&server, &m_Layer);
        });
        if (seen)
            *seen = server;
        return shown;
    }
    // Where the layer had the window at the last wait, for a failure message.
    std::string Layer() const { return "; the layer has it at " + Describe(m_Layer); }
    // The first value of a window's property of that type (0 when unset).
    unsigned long Property(Window window, const char* name, Atom type) const
    {
        CServerErrorTrap trap(m_pDisplay);
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(m_pDisplay, window, XInternAtom(m_pDisplay, name, 0), 0, 1, 0, type, &actual, &format,
                               &count, &left, &data) == Success &&
            actual == type && format == 32 && count == 1 && data)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return value;
    }
    std::string AtomName(unsigned long atom) const
    {
        if (!atom)
            return "none";
        char* name = XGetAtomName(m_pDisplay, static_cast<Atom>(atom));
        std::string text = name ? name : "?";
        if (name)
            XFree(name);
        return text;
    }
    // Every atom of a window's atom-list property (its states).
    std::vector<std::string> AtomList(Window window, const char* name) const
    {
        CServerErrorTrap trap(m_pDisplay);
        std::vector<std::string> names;
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_pDisplay, window, XInternAtom(m_pDisplay, name, 0), 0, 64, 0, XA_ATOM, &actual,
                               &format, &count, &left, &data) == Success &&
            actual == XA_ATOM && format == 32 && data)
            for (unsigned long i = 0; i < count; ++i)
                names.push_back(AtomName(reinterpret_cast<unsigned long*>(data)[i]));
        if (data)
            XFree(data);
        return names;
    }
    // The window holding the keyboard focus, or the top-level window inside
    // which it lies when that is the given one.
    Window Focus(Window top) const
    {
        CServerErrorTrap trap(m_pDisplay);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &focus, &revert);
        return ServerWindowWithin(m_pDisplay, focus, top) ? top : focus;
    }
    // Where the server has the pointer on the screen.
    POINT Pointer() const
    {
        Window root = 0, child = 0;
        int x = -1, y = -1, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(m_pDisplay, DefaultRootWindow(m_pDisplay), &root, &child, &x, &y, &wx, &wy, &mask);
        return POINT{x, y};
    }
    Window Owner(Window window) const
    {
        CServerErrorTrap trap(m_pDisplay);
        Window owner = 0;
        return XGetTransientForHint(m_pDisplay, window, &owner) ? owner : 0;
    }
    // The sizes the window lets the user give it; false without any.
    bool Limits(Window window, SIZE& least, SIZE& most) const
    {
        CServerErrorTrap trap(m_pDisplay);
        XSizeHints hints{};
        long supplied = 0;
        if (!XGetWMNormalHints(m_pDisplay, window, &hints, &supplied))
            return false;
        least = (hints.flags & PMinSize) ? SIZE{hints.min_width, hints.min_height} : SIZE{0, 0};
        most = (hints.flags & PMaxSize) ? SIZE{hints.max_width, hints.max_height} : SIZE{0, 0};
        return true;
    }
    // What the manager's close button sends.
    void RequestClose(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_pDisplay, "WM_PROTOCOLS", 0);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", 0));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_pDisplay, window, 0, NoEventMask, &event);
        XFlush(m_pDisplay);
    }

    Window Root() const { return DefaultRootWindow(m_pDisplay); }

private:
    std::string m_sTitle;
    Display* m_pDisplay;
    RECT m_Layer{0, 0, 0, 0};
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        ASSERT_TRUE(QorStartToolkit()) << "gui tests run under Xvfb";
    }
};

struct SSizeCase {
    const char* m_pszTitle;
    DWORD m_dwStyle;
    SIZE m_Client;
};

// The gallery's frames and pop-ups; the first one is the process's first
// window, made before the manager's frame is known.
TEST_F(DesktopTest, WindowsGetAndKeepTheClientAreaTheyAskFor)
{
    const SSizeCase cases[] = {
        {"main window", WS_OVERLAPPEDWINDOW, {240, 120}},
        {"wide wheel", WS_OVERLAPPEDWINDOW, {200, 40}},
        {"fixed frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, {738, 486}},
        {"pop-up", WS_POPUP, {160, 90}},
    };
    for (const SSizeCase& test : cases) {
        CServerLook server(test.m_pszTitle);
        RECT area{0, 0, test.m_Client.cx, test.m_Client.cy};
        ASSERT_TRUE(::AdjustWindowRectEx(&area, test.m_dwStyle, FALSE, 0));
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, test.m_pszTitle, test.m_dwStyle | WS_VISIBLE, 200, 150,
                                    area.right - area.left, area.bottom - area.top, nullptr, nullptr));
        RECT seen{0, 0, 0, 0}, frame{0, 0, 0, 0};
        ASSERT_TRUE(server.WaitAt(window.m_hWnd, &seen, &frame)) << test.m_pszTitle << ": the server shows it at "
                                                                  << Describe(seen) << server.Layer();
        CRect client;
        window.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(test.m_Client.cx, test.m_Client.cy)) << test.m_pszTitle;
        EXPECT_EQ(seen.right - seen.left, test.m_Client.cx) << test.m_pszTitle << ": shown " << Describe(seen);
        EXPECT_EQ(seen.bottom - seen.top, test.m_Client.cy) << test.m_pszTitle << ": shown " << Describe(seen);
        // Where it was put: the manager's frame, if any, around it.
        EXPECT_EQ(seen.left, 200) << test.m_pszTitle;
        EXPECT_EQ(seen.top, 150) << test.m_pszTitle;
        EXPECT_TRUE(frame.left <= seen.left && frame.top <= seen.top && frame.right >= seen.right &&
                    frame.bottom >= seen.bottom)
            << test.m_pszTitle << ": framed at " << Describe(frame);

        // Moved and sized by the program, as it asks.
        window.SetWindowPos(nullptr, 260, 190, test.m_Client.cx + 50, test.m_Client.cy + 20,
                            SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(server.WaitAt(window.m_hWnd, &seen)) << test.m_pszTitle << ": shown at " << Describe(seen) << server.Layer();
        EXPECT_EQ(seen.left, 260) << test.m_pszTitle;
        EXPECT_EQ(seen.top, 190) << test.m_pszTitle;
        EXPECT_EQ(seen.right - seen.left, test.m_Client.cx + 50) << test.m_pszTitle;
        EXPECT_EQ(seen.bottom - seen.top, test.m_Client.cy + 20) << test.m_pszTitle;
        window.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(test.m_Client.cx + 50, test.m_Client.cy + 20)) << test.m_pszTitle;

        // Hidden and shown again, it comes back where it was, as large.
        window.ShowWindow(SW_HIDE);
        ASSERT_TRUE(PumpUntil([&] { return !server.Shown(); })) << test.m_pszTitle << ": hidden";
        window.ShowWindow(SW_SHOW);
        ASSERT_TRUE(server.WaitAt(window.m_hWnd, &seen)) << test.m_pszTitle << ": shown again at " << Describe(seen) << server.Layer();
        EXPECT_EQ(seen.left, 260) << test.m_pszTitle;
        EXPECT_EQ(seen.top, 190) << test.m_pszTitle;
        EXPECT_EQ(seen.right - seen.left, test.m_Client.cx + 50) << test.m_pszTitle;
        window.DestroyWindow();
    }
}

// A dialog of a template, modeless, so that the test looks at it shown.
class CTemplateDialog : public CDialog {
public:
    CTemplateDialog(UINT id, CWnd* owner) : CDialog(id, owner) {}
};

TEST_F(DesktopTest, DialogsGetTheirTemplatesClientAreaNameTheirOwnerAndAreTypedAsDialogs)
{
    CServerLook ownerLook("dialog owner");
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "dialog owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700, 600,
                               nullptr, nullptr));
    ASSERT_TRUE(ownerLook.WaitAt(owner.m_hWnd));
    const Window ownerWindow = ownerLook.Shown();
    EXPECT_EQ(ownerLook.Owner(ownerWindow), 0u) << "a main window has no owner";
    EXPECT_NE(ownerLook.AtomName(ownerLook.Property(ownerWindow, "_NET_WM_WINDOW_TYPE", XA_ATOM)),
              "_NET_WM_WINDOW_TYPE_DIALOG");
    for (const SQorDialogTemplate* dialogTemplate : g_Dialogs) {
        const char* title = dialogTemplate->m_pszCaption;
        CServerLook server(title);
        CTemplateDialog dialog(dialogTemplate->m_nId, &owner);
        ASSERT_TRUE(dialog.Create(dialogTemplate->m_nId, &owner)) << title;
        dialog.ShowWindow(SW_SHOW);
        RECT seen{0, 0, 0, 0};
        ASSERT_TRUE(server.WaitAt(dialog.m_hWnd, &seen)) << title << ": shown at " << Describe(seen) << server.Layer();
        RECT area{0, 0, dialogTemplate->m_nWidth, dialogTemplate->m_nHeight};
        QorMapTemplateRect(*dialogTemplate, &area);
        EXPECT_EQ(seen.right - seen.left, area.right) << title << ": shown " << Describe(seen);
        EXPECT_EQ(seen.bottom - seen.top, area.bottom) << title << ": shown " << Describe(seen);
        const Window window = server.Shown();
        EXPECT_EQ(server.Owner(window), ownerWindow) << title << " names its owner";
        EXPECT_EQ(server.AtomName(server.Property(window, "_NET_WM_WINDOW_TYPE", XA_ATOM)),
                  "_NET_WM_WINDOW_TYPE_DIALOG")
            << title;
        SIZE least{0, 0}, most{0, 0};
        ASSERT_TRUE(server.Limits(window, least, most)) << title;
        if (dialogTemplate->m_dwStyle & WS_THICKFRAME) {
            EXPECT_EQ(most.cx, 0) << title << " can be enlarged";
        } else {
            // Its size is fixed at the size it has, not smaller.
            EXPECT_EQ(least.cx, area.right) << title;
            EXPECT_EQ(least.cy, area.bottom) << title;
            EXPECT_EQ(most.cx, area.right) << title;
            EXPECT_EQ(most.cy, area.bottom) << title;
        }
        dialog.DestroyWindow();
    }
    owner.DestroyWindow();
}

// Counts the close requests it gets, and stays.
class CCloseCounter : public CWnd {
public:
    int m_nCloses = 0;

protected:
    afx_msg void OnClose() { ++m_nCloses; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCloseCounter, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(DesktopTest, ADisabledWindowRefusesTheManagersCloseRequest)
{
    CServerLook ownerLook("closing owner"), laterLook("closing later");
    CCloseCounter owner, later;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "closing owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr));
    ASSERT_TRUE(later.CreateEx(0, nullptr, "closing later", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 300, 200,
                               nullptr, nullptr));
    ASSERT_TRUE(ownerLook.WaitAt(owner.m_hWnd));
    ASSERT_TRUE(laterLook.WaitAt(later.m_hWnd));
    // Disabled, as a modal dialog leaves its owner: the request is refused.
    // The later window's request, sent after it, says when it was handled.
    owner.EnableWindow(FALSE);
    ownerLook.RequestClose(ownerLook.Shown());
    laterLook.RequestClose(laterLook.Shown());
    ASSERT_TRUE(PumpUntil([&] { return later.m_nCloses == 1; })) << "the later request never came";
    EXPECT_EQ(owner.m_nCloses, 0) << "the disabled window was asked to close";
    EXPECT_TRUE(::IsWindow(owner.m_hWnd));
    // Enabled again, it takes the request.
    owner.EnableWindow(TRUE);
    ownerLook.RequestClose(ownerLook.Shown());
    EXPECT_TRUE(PumpUntil([&] { return owner.m_nCloses == 1; })) << "the enabled window was not asked to close";
    later.DestroyWindow();
    owner.DestroyWindow();
}

// A modal dialog of the fixed template, run by DoModal over its owner,
// while a thread of the test acts as a user through the X server: it clicks
// the owner beside the dialog and types Escape without handing the dialog
// the keyboard itself. The dialog keeps the keyboard only when it tells the
// manager it is modal: a manager gives the owner the focus otherwise, and
// the keys typed next go nowhere.
class CModalUser {
public:
    // ownerPoint: a point of the owner beside the dialog, on the screen.
    CModalUser(const char* title, POINT ownerPoint) : m_sTitle(title), m_OwnerPoint(ownerPoint)
    {
        m_Thread = std::thread([this] { Act(); });
    }
    ~CModalUser() { Join(); }
    CModalUser(const CModalUser&) = delete;
    CModalUser& operator=(const CModalUser&) = delete;

    // The dialog's loop has returned.
    void Join()
    {
        m_bReturned = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }

    std::vector<std::string> m_States;  // the dialog's states as shown
    std::string m_sAfterClick;          // where the focus and activation were after the click
    bool m_bKeptFocus = false;          // the dialog held the focus after the click
    bool m_bStayedActive = false;       // and the manager named it the active window
    bool m_bEscaped = false;            // Escape typed then ended it
    std::string m_sFailure;             // a step that could not be made

private:
    bool Until(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
        while (!done()) {
            if (m_bReturned || std::chrono::steady_clock::now() > end)
                return false;
            usleep(20 * 1000);
        }
        return true;
    }
    void Act()
    {
        CServerLook server(m_sTitle);
        const Window dialog = Drive(server);
        // Ended by hand when it did not take the key, so that the test goes on.
        while (!m_bReturned && server.Shown()) {
            XdoTool("windowfocus " + std::to_string(dialog ? dialog : server.Shown()) + " key Escape");
            usleep(200 * 1000);
        }
    }
    // The user's steps; the dialog, once shown.
    Window Drive(CServerLook& server)
    {
        Window dialog = 0;
        if (!Until([&] { return (dialog = server.Shown()) != 0; })) {
            m_sFailure = "the dialog never showed";
            return 0;
        }
        // Without a manager nobody hands a new window the keyboard.
        const bool managed = server.Managed();
        if (!Until([&] {
                if (server.Focus(dialog) == dialog)
                    return true;
                if (!managed)
                    XdoTool("windowfocus " + std::to_string(dialog));
                return false;
            })) {
            m_sFailure = "the dialog never held the focus";
            return dialog;
        }
        m_States = server.AtomList(dialog, "_NET_WM_STATE");
        // The dialog is whole once the program waits for input.
        std::string doing;
        if (!QorTestProgramSettled(getpid(), QorTestWaitSeconds(), doing)) {
            m_sFailure = "the dialog's program never waited for input: " + doing;
            return dialog;
        }
        // A click on the owner beside the dialog. A manager holds the
        // pointer still until it has taken the press (and replayed it to
        // the owner): once a move made after it shows, the press is handled.
        const POINT at = m_OwnerPoint;
        const POINT on{at.x + 10, at.y + 10};
        if (!XdoTool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1 mousemove " +
                     std::to_string(on.x) + " " + std::to_string(on.y)) ||
            !Until([&] {
                const POINT now = server.Pointer();
                return now.x == on.x && now.y == on.y;
            })) {
            m_sFailure = "the click on the owner could not be made";
            return dialog;
        }
        const Window focus = server.Focus(dialog);
        m_bKeptFocus = focus == dialog;
        // The manager names the active window once it sees the focus where it put it.
        m_bStayedActive = !managed || Until([&] {
            return server.Property(server.Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW) == dialog;
        });
        char text[160];
        std::snprintf(text, sizeof(text), "the dialog is 0x%lx, the focus on 0x%lx, the active window 0x%lx",
                      dialog, focus, server.Property(server.Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW));
        m_sAfterClick = text;
        // Typed where the focus is now, once the click is handled.
        if (!QorTestProgramSettled(getpid(), QorTestWaitSeconds(), doing)) {
            m_sFailure = "the program never handled the click: " + doing;
            return dialog;
        }
        XdoTool("key Escape");
        m_bEscaped = Until([&] { return server.Shown() == 0; });
        return dialog;
    }

    std::string m_sTitle;
    POINT m_OwnerPoint;
    std::atomic<bool> m_bReturned{false};
    std::thread m_Thread;
};

TEST_F(DesktopTest, AModalDialogKeepsTheKeyboardWhenItsOwnerIsClicked)
{
    CServerLook ownerLook("modal owner");
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "modal owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700, 600,
                               nullptr, nullptr));
    ASSERT_TRUE(ownerLook.WaitAt(owner.m_hWnd));
    CTemplateDialog dialog(IDD_FIXED, &owner);
    // The dialog opens centred on the owner; its corner stays free.
    POINT corner{30, 30};
    owner.ClientToScreen(&corner);
    CModalUser user(g_Fixed.m_pszCaption, corner);
    const INT_PTR answer = dialog.DoModal();
    user.Join();
    ASSERT_EQ(user.m_sFailure, "");
    EXPECT_NE(std::find(user.m_States.begin(), user.m_States.end(), "_NET_WM_STATE_MODAL"), user.m_States.end())
        << "the dialog does not tell the manager it is modal";
    EXPECT_TRUE(user.m_bKeptFocus) << "after the click on its owner " << user.m_sAfterClick;
    EXPECT_TRUE(user.m_bStayedActive) << "after the click on its owner " << user.m_sAfterClick;
    EXPECT_TRUE(user.m_bEscaped) << "Escape typed after the click did not end the dialog";
    EXPECT_EQ(answer, IDCANCEL);
    owner.DestroyWindow();
}

} // namespace
