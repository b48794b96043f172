// Showing windows under the virtual X server as a program sees it: a plain
// PeekMessage loop paints what was invalidated, a shown dialog takes the keys
// at once, dialogs open on the screen (centred on their owner where they ask
// for it), and a multi-line edit keeps its caret when the dialog focuses it.
#include "MfcServerWindow.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <string>
#include <vector>

namespace {

enum { IDD_KEYS = 800, IDD_WIDE = 801, IDD_SMALL = 802, IDD_CENTRED = 803, IDD_TEXTS = 804, IDC_NAME = 810,
       IDC_SIZE = 811, IDC_DESCRIPTION = 812 };

// OK, Cancel and two edits: the keys a shown dialog must take at once.
const SQorDialogItem g_KeysItems[] = {
    {IDC_NAME, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 7, 7, 80, 14},
    {IDC_SIZE, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 7, 25, 80, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 95, 7, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 95, 25, 40, 14},
};
const SQorDialogTemplate g_Keys = {IDD_KEYS, "Keys at once", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 142, 46,
                                   "MS Sans Serif", 8, g_KeysItems, sizeof(g_KeysItems) / sizeof(g_KeysItems[0])};

const SQorDialogItem g_OkItems[] = {
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 7, 40, 14},
};
// The size of the texture settings dialog, and of an about box.
const SQorDialogTemplate g_Wide = {IDD_WIDE, "Wide", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 317, 164,
                                   "MS Sans Serif", 8, g_OkItems, 1};
const SQorDialogTemplate g_Small = {IDD_SMALL, "Small", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200,
                                    119, "MS Sans Serif", 8, g_OkItems, 1};
const SQorDialogTemplate g_Centred = {IDD_CENTRED, "Centred", DS_CENTER | WS_POPUP | WS_CAPTION, 0, 0, 120, 60,
                                      "MS Sans Serif", 8, g_OkItems, 1};

// A long read-only description first in the tab order, then a name.
const SQorDialogItem g_TextsItems[] = {
    {IDC_DESCRIPTION, "EDIT", "", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 7, 150, 60,
     WS_EX_CLIENTEDGE},
    {IDC_NAME, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 7, 72, 80, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 117, 72, 40, 14},
};
const SQorDialogTemplate g_Texts = {IDD_TEXTS, "Texts", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 164, 93,
                                    "MS Sans Serif", 8, g_TextsItems, sizeof(g_TextsItems) / sizeof(g_TextsItems[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_Keys, &g_Wide, &g_Small, &g_Centred, &g_Texts};

void RegisterModule()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "show-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = sizeof(g_Dialogs) / sizeof(g_Dialogs[0]);
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

RECT Screen()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::string Describe(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Where the X server shows the top-level window with the title, and the
// window manager's frame around it (the window itself without a manager);
// empty when it has none mapped.
RECT ServerRect(const std::string& title, RECT* frame = nullptr)
{
    RECT found{0, 0, 0, 0};
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return found;
    {
        CServerErrorTrap trap(display);
        for (Window window : QorXTopWindowsTitled(display, title, false)) {
            RECT place{0, 0, 0, 0};
            if (ServerPlace(display, window, place)) {
                found = place;
                if (frame)
                    ServerPlace(display, ServerFrameOf(display, window), *frame);
            }
        }
    }
    XCloseDisplay(display);
    return found;
}

// Counts its paints; a class of its own drawing.
int g_nPaints = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        ++g_nPaints;
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A shown popup of that class, once it has painted; null when it did not.
HWND ShowCountingWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.lpszClassName = "QorCountingPaints";
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    if (!RegisterClassA(&windowClass) && !GetClassInfoA(nullptr, "QorCountingPaints", &windowClass))
        return nullptr;
    const int before = g_nPaints;
    HWND window = CreateWindowExA(0, "QorCountingPaints", "Paints", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    if (window && !PumpUntil([&] { return g_nPaints > before; })) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

TEST(ShowTest, APeekMessageLoopAlonePaintsAnInvalidatedWindowInOnePass)
{
    HWND window = ShowCountingWindow();
    ASSERT_NE(window, nullptr) << "gui tests run under Xvfb; a shown window paints";
    // Rounds right after one another: the toolkit's frame clock is not due
    // for most of them, so the queue has to hand out the paint.
    for (int round = 0; round < 8; ++round) {
        int before = g_nPaints;
        InvalidateRect(window, nullptr, TRUE);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        EXPECT_GT(g_nPaints, before) << "round " << round << ": painted within one pass of the loop";
        RECT waiting;
        EXPECT_FALSE(GetUpdateRect(window, &waiting, FALSE)) << "round " << round << ": valid after the pass";
    }
    // A hidden window waits for its paint until it is shown.
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, TRUE);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    DestroyWindow(window);
}

// Two looks in a row report a paint; the toolkit then paints the window
// itself the next time it runs. GetMessage must hand out what the looks
// reported before the toolkit runs: it waited for ever when the second look
// dropped the mark, as a loop that looks twice (a test's pump) did.
TEST(ShowTest, GetMessageTakesWhatTwoLooksInARowReported)
{
    HWND window = ShowCountingWindow();
    ASSERT_NE(window, nullptr) << "gui tests run under Xvfb; a shown window paints";
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);

    // The toolkit may paint the window itself during the first look (its
    // frame clock was due): then the looks report nothing, and it is tried again.
    bool reported = false;
    for (int attempt = 0; attempt < 100 && !reported; ++attempt) {
        InvalidateRect(window, nullptr, TRUE);
        reported = PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE) &&
                   PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE);
    }
    ASSERT_TRUE(reported) << "two looks in a row never both saw the paint";
    g_timeout_add_full(
        G_PRIORITY_HIGH, 0,
        +[](gpointer data) -> gboolean {
            ValidateRect(static_cast<HWND>(data), nullptr);
            return G_SOURCE_REMOVE;
        },
        window, nullptr);
    // Were the paint lost, only this message would end the wait.
    const UINT kLate = WM_USER + 7;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread late([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!returned.wait_for(lock, std::chrono::seconds(QorTestWaitSeconds()), [&] { return done; }))
            PostMessageA(window, kLate, 0, 0);
    });
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    returned.notify_all();
    late.join();
    EXPECT_TRUE(got);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT)) << "GetMessage waited until message " << msg.message;
    DestroyWindow(window);
    PumpFor(50);
}

// A modeless dialog that hides itself on OK and Cancel, as the error log does.
class CKeysDialog : public CDialog {
public:
    CKeysDialog() : CDialog(IDD_KEYS) {}
    bool m_bFocusInInit = true;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        return m_bFocusInInit ? TRUE : FALSE;
    }
};

class ShowDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        ASSERT_TRUE(QorStartToolkit()) << "gui tests run under Xvfb";
        // The pointer away from every window: keys must reach the dialog by
        // its focus, not because the pointer is over it.
        XdoTool("mousemove 1270 1010");
    }
};

TEST_F(ShowDialogTest, EscapeHidesADialogShownAgainWithoutAClickInIt)
{
    CKeysDialog dialog;
    CServerWindow server("Keys at once");
    ASSERT_TRUE(dialog.Create(IDD_KEYS, nullptr));
    HWND size = ::GetDlgItem(dialog.m_hWnd, IDC_SIZE);
    for (int round = 0; round < 4; ++round) {
        dialog.ShowWindow(SW_SHOW);
        dialog.SetForegroundWindow();
        ASSERT_TRUE(server.WaitShown(true))
            << "round " << round << ": the server gives the shown dialog the keys; " << server.Seen();
        if (round == 1)
            ::SetFocus(size);
        EXPECT_TRUE(::GetFocus() == size || ::IsChild(dialog.m_hWnd, ::GetFocus()))
            << "round " << round << ": a control of the dialog has the keys";
        ASSERT_TRUE(XdoTool("key Escape"));
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWindowVisible(); }))
            << "round " << round << ": Escape from the server hides the dialog";
        EXPECT_EQ(::GetFocus(), nullptr) << "round " << round << ": the hidden dialog keeps no focus";
        // Else the next round could find this round's window still mapped
        // and focused, and send its key before the dialog is shown again.
        EXPECT_TRUE(server.WaitGone()) << "round " << round << ": the server hides it too; " << server.Seen();
    }
    // Shown again, the control that had the keys last has them again.
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetFocus(), size);
    dialog.DestroyWindow();
}

TEST_F(ShowDialogTest, ADialogThatFocusedNothingGivesTheKeysToItsFirstTabStopWhenActivated)
{
    CKeysDialog dialog;
    dialog.m_bFocusInInit = false;
    CServerWindow server("Keys at once");
    ASSERT_TRUE(dialog.Create(IDD_KEYS, nullptr));
    EXPECT_EQ(::GetFocus(), nullptr);
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDC_NAME));
    // Enter works at once: the default button ends the dialog.
    ASSERT_TRUE(server.WaitShown(true)) << "the server gives it the keys; " << server.Seen();
    ASSERT_TRUE(XdoTool("key Return"));
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWindowVisible(); })) << "Enter from the server ends it";
    dialog.DestroyWindow();
}

// A modeless dialog of a template, with an owner, as the programs open them.
class CPlacedDialog : public CDialog {
public:
    CPlacedDialog(UINT id, CWnd* owner) : CDialog(id, owner) {}
    CPoint m_MoveInInit{-1, -1};
    CSize m_SizeInInit{0, 0};

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_MoveInInit.x >= 0)
            SetWindowPos(nullptr, m_MoveInInit.x, m_MoveInInit.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // As a dialog that remembers its size takes it back.
        if (m_SizeInInit.cx > 0)
            SetWindowPos(nullptr, 0, 0, m_SizeInInit.cx, m_SizeInInit.cy, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
};

struct SPlacement {
    const char* m_pszName;
    RECT m_Owner;     // screen rectangle of the owner
    UINT m_nTemplate;
    POINT m_MoveInInit; // (-1, -1): the dialog does not move itself
    bool m_bCentredX, m_bCentredY; // centred on the owner along each axis
    SIZE m_SizeInInit{0, 0};       // the size it takes in its initialisation, if any
};

TEST_F(ShowDialogTest, DialogsOpenOnTheScreenAndCentredOnTheirOwner)
{
    const SPlacement cases[] = {
        {"owner low on the screen", {200, 860, 700, 960}, IDD_WIDE, {-1, -1}, true, false},
        {"owner in the middle", {300, 200, 900, 600}, IDD_SMALL, {-1, -1}, true, true},
        {"owner at the right edge", {1100, 300, 1270, 400}, IDD_WIDE, {-1, -1}, false, true},
        {"moved by its initialisation", {300, 200, 900, 600}, IDD_SMALL, {20, 30}, false, false},
        {"moved off the screen by its initialisation", {300, 200, 900, 600}, IDD_SMALL, {1200, 990}, false, false},
        {"centred by its template", {100, 100, 400, 300}, IDD_CENTRED, {-1, -1}, true, true},
        {"sized by its initialisation", {300, 200, 900, 600}, IDD_SMALL, {-1, -1}, true, true, {360, 250}},
    };
    for (const SPlacement& placement : cases) {
        const RECT& ownerRect = placement.m_Owner;
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, ownerRect.left, ownerRect.top,
                                   ownerRect.right - ownerRect.left, ownerRect.bottom - ownerRect.top, nullptr,
                                   nullptr));
        CPlacedDialog dialog(placement.m_nTemplate, &owner);
        dialog.m_MoveInInit = placement.m_MoveInInit;
        dialog.m_SizeInInit = CSize(placement.m_SizeInInit.cx, placement.m_SizeInInit.cy);
        ASSERT_TRUE(dialog.Create(placement.m_nTemplate, &owner)) << placement.m_pszName;
        dialog.ShowWindow(SW_SHOW);
        char title[64] = {};
        dialog.GetWindowText(title, sizeof(title));
        // Where the layer has it once the server shows it there (a manager's
        // frame, once known, can move it further onto the screen: one that
        // moved itself is waited for until it lies where that frame lets it).
        RECT shown{0, 0, 0, 0}, server{0, 0, 0, 0}, frame{0, 0, 0, 0};
        auto keptLeft = [&] {
            return std::min<LONG>(placement.m_MoveInInit.x,
                                  Screen().right - (frame.right - shown.right) - (shown.right - shown.left));
        };
        auto keptTop = [&] {
            return std::min<LONG>(placement.m_MoveInInit.y,
                                  Screen().bottom - (frame.bottom - shown.bottom) - (shown.bottom - shown.top));
        };
        // The layer keeps the frame on the screen with the widths it knows
        // when it shows the dialog; a manager can settle on narrower ones for
        // it after that (a 1 px edge where a sizable window has a 5 px one),
        // which leaves it short of the farthest place by less than its
        // frame's own thickness. Without a manager the place is exact.
        auto kept = [&] {
            const LONG slackX = (frame.right - frame.left) - (shown.right - shown.left);
            const LONG slackY = (frame.bottom - frame.top) - (shown.bottom - shown.top);
            return shown.left <= keptLeft() && shown.left >= keptLeft() - slackX && shown.top <= keptTop() &&
                   shown.top >= keptTop() - slackY;
        };
        EXPECT_TRUE(PumpUntil([&] {
            dialog.GetWindowRect(&shown);
            server = ServerRect(title, &frame);
            return EqualRect(&server, &shown) && (placement.m_MoveInInit.x < 0 || kept());
        })) << placement.m_pszName << ": the server shows it at " << Describe(server) << ", not " << Describe(shown)
            << ", framed at " << Describe(frame)
            << (placement.m_MoveInInit.x < 0 ? std::string()
                                             : "; the farthest place it may go to: " + std::to_string(keptLeft()) +
                                                   ", " + std::to_string(keptTop()));
        EXPECT_TRUE(Inside(shown, Screen())) << placement.m_pszName << ": " << Describe(shown);
        EXPECT_TRUE(Inside(frame, Screen())) << placement.m_pszName << ": its frame at " << Describe(frame);
        int width = shown.right - shown.left, height = shown.bottom - shown.top;
        if (placement.m_bCentredX) {
            EXPECT_NEAR(shown.left + width / 2, (ownerRect.left + ownerRect.right) / 2, 1) << placement.m_pszName;
        }
        if (placement.m_bCentredY) {
            EXPECT_NEAR(shown.top + height / 2, (ownerRect.top + ownerRect.bottom) / 2, 1) << placement.m_pszName;
        }
        dialog.DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST_F(ShowDialogTest, AMultiLineEditKeepsItsCaretWhereASingleLineOneIsSelected)
{
    CPlacedDialog dialog(IDD_TEXTS, nullptr);
    ASSERT_TRUE(dialog.Create(IDD_TEXTS, nullptr));
    HWND description = ::GetDlgItem(dialog.m_hWnd, IDC_DESCRIPTION), name = ::GetDlgItem(dialog.m_hWnd, IDC_NAME);
    ::SetWindowTextA(description, "A long description\r\nover two lines");
    ::SetWindowTextA(name, "bark");
    // A font of its own after the text, as the error log's description gets.
    CFont courier;
    courier.CreatePointFont(100, "Courier");
    ::SendMessageA(description, WM_SETFONT, reinterpret_cast<WPARAM>(courier.m_hObject), TRUE);
    // The dialog gives the keys to its first tab stop, the description.
    ::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(description), TRUE);
    dialog.ShowWindow(SW_SHOW);
    ASSERT_EQ(::GetFocus(), description);
    DWORD from = 99, to = 99;
    ::SendMessageA(description, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 0u) << "nothing selected, the caret at the start";
    // Tab goes on to the single-line edit, whose text is selected.
    ::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, 0, 0);
    ASSERT_EQ(::GetFocus(), name);
    ::SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 4u);
    dialog.DestroyWindow();
}

} // namespace
