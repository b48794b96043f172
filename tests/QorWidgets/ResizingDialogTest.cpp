// The resizable dialog under the virtual X server: anchored controls, the
// created size as the smallest (for the window manager too), the grip
// corner, and the size kept in the profile under the template id in hex.
#include "MfcServerWindow.h"
#include "QorProfile.h"
#include "ResizingDialog.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 26000 is 0x6590, the profile section the size is stored under.
enum { IDD_RESIZE = 26000, IDC_LIST = 26001, IDC_DESC = 26005, IDC_HALF = 26006 };

// Positions and sizes are in dialog units.
const SQorDialogItem g_Items[] = {
    {IDC_LIST, "EDIT", "", WS_BORDER, 7, 7, 100, 40},
    {IDC_DESC, "EDIT", "", WS_BORDER, 7, 52, 100, 14},
    {IDC_HALF, "BUTTON", "Half", BS_PUSHBUTTON, 40, 70, 30, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON, 120, 7, 40, 14},
};
// WS_THICKFRAME gives the dialog its resizable frame.
const SQorDialogTemplate g_Resize = {IDD_RESIZE, "Resize", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 0, 0,
                                     170, 90, "MS Sans Serif", 8, g_Items, 4};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Resize};

void RegisterModule()
{
    // Registered once per process, although SetUp calls this for each test.
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "resizing-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

class CTestDialog : public CResizingDialog {
public:
    CTestDialog() : CResizingDialog(IDD_RESIZE)
    {
        // Per the flags: 1 moves right, 2 moves down, 4 stretches right, 8 stretches down, and
        // 0x20 moves across by half the width change.
        SetControlInfo(IDC_LIST, 4 | 8);   // stretch right and down
        SetControlInfo(IDC_DESC, 2 | 4);   // move down, stretch right
        SetControlInfo(IDC_HALF, 0x20 | 2); // half the width change across, all of it down
        SetControlInfo(IDOK, 1);           // move right
    }
    // A control's rectangle in the dialog's client coordinates, the frame the anchors work in.
    CRect Item(int id)
    {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
};

// The size limits the server holds for the shown window of a title (its
// WM_NORMAL_HINTS), and its client size; false while none is shown.
bool ServerLimits(const char* title, SIZE& shown, SIZE& least, SIZE& most)
{
    // Opens a separate display connection, so the server itself answers, not the toolkit's cached
    // view.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    {
        // The trap catches server errors while the loop queries windows that may vanish or change
        // meanwhile.
        CServerErrorTrap trap(display);
        RECT place{0, 0, 0, 0};
        // If several windows have the title, the last one that answers wins.
        for (Window window : QorXTopWindowsTitled(display, title, false)) {
            XSizeHints hints{};
            long supplied = 0;
            if (!ServerPlace(display, window, place) || !XGetWMNormalHints(display, window, &hints, &supplied))
                continue;
            shown = SIZE{place.right - place.left, place.bottom - place.top};
            // When a hint flag is absent its size is reported as 0, meaning no limit.
            least = (hints.flags & PMinSize) ? SIZE{hints.min_width, hints.min_height} : SIZE{0, 0};
            most = (hints.flags & PMaxSize) ? SIZE{hints.max_width, hints.max_height} : SIZE{0, 0};
            found = true;
        }
    }
    XCloseDisplay(display);
    return found;
}

class ResizingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        ::setenv("XDG_CONFIG_HOME", m_Dir.Path().c_str(), 1);
        QorSetProfileApplication(nullptr, "ResizingTest");
    }

    // Waits until the size the server shows equals the dialog's client size, so later measurements
    // do not catch an interim size.
    CTestDialog* Open()
    {
        // Measured once the server shows it at the size it has: under a
        // window manager its frame is measured on the way there, and the
        // toolkit passes through other sizes meanwhile.
        CServerWindow server("Resize");
        CTestDialog* dialog = new CTestDialog;
        EXPECT_TRUE(dialog->Create(IDD_RESIZE)) << "gui tests run under Xvfb";
        EXPECT_TRUE(server.WaitShown()) << server.Seen();
        SIZE shown{0, 0}, least{0, 0}, most{0, 0};
        CRect client;
        EXPECT_TRUE(PumpUntil([&] {
            dialog->GetClientRect(&client);
            return ServerLimits("Resize", shown, least, most) && shown.cx == client.Width() &&
                   shown.cy == client.Height();
        })) << "the server shows it " << shown.cx << " x " << shown.cy << ", the dialog has " << client.Width()
            << " x " << client.Height();
        return dialog;
    }

    // The window rectangle grows by dx and dy. The frame stays the same, so the client should
    // change by the same amounts. The wait's result is not checked; a timeout shows up in the
    // callers' own checks.
    CTestDialog* Resized(CTestDialog* dialog, int dx, int dy)
    {
        CRect window;
        dialog->GetWindowRect(&window);
        CRect client;
        dialog->GetClientRect(&client);
        CSize want(client.Width() + dx, client.Height() + dy);
        dialog->SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        PumpUntil([&] {
            CRect now;
            dialog->GetClientRect(&now);
            return now.Size() == want;
        });
        return dialog;
    }

    // Destroying before delete lets the window's close-time handling run while the object is still
    // alive. That includes storing the size in the profile, which the later tests read.
    CTestDialog* Close(CTestDialog* dialog)
    {
        dialog->DestroyWindow();
        delete dialog;
        return nullptr;
    }

    CTestTempDir m_Dir;
};

TEST_F(ResizingDialogTest, ControlsFollowTheirAnchors)
{
    CTestDialog* dialog = Open();
    ASSERT_NE(dialog->m_hWnd, nullptr);
    CRect list = dialog->Item(IDC_LIST), desc = dialog->Item(IDC_DESC), half = dialog->Item(IDC_HALF),
          ok = dialog->Item(IDOK);
    // A change of 60 across and 31 down gives: the list stretches both ways, the description moves
    // down and stretches right, Half moves 30 across (half of 60) and 31 down, and OK moves 60
    // right.
    Resized(dialog, 60, 31);
    EXPECT_EQ(dialog->Item(IDC_LIST), CRect(list.left, list.top, list.right + 60, list.bottom + 31));
    EXPECT_EQ(dialog->Item(IDC_DESC), CRect(desc.left, desc.top + 31, desc.right + 60, desc.bottom + 31));
    EXPECT_EQ(dialog->Item(IDC_HALF), half + CPoint(30, 31));
    EXPECT_EQ(dialog->Item(IDOK), ok + CPoint(60, 0));
    // Back to the created size: every control at its created place.
    Resized(dialog, -60, -31);
    EXPECT_EQ(dialog->Item(IDC_LIST), list);
    EXPECT_EQ(dialog->Item(IDC_HALF), half);
    Close(dialog);
}

TEST_F(ResizingDialogTest, CreatedSizeIsTheSmallestAndTheGripIsTheCorner)
{
    CTestDialog* dialog = Open();
    ASSERT_NE(dialog->m_hWnd, nullptr);
    CRect window;
    dialog->GetWindowRect(&window);
    MINMAXINFO info = {};
    dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The smallest tracking size is the window size at creation.
    EXPECT_EQ(info.ptMinTrackSize.x, window.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height());
    CRect client;
    dialog->GetClientRect(&client);
    // A point 2 pixels inside the bottom-right client corner lies on the grip. The centre, far
    // from it, must give another hit-test code.
    CPoint corner(client.right - 2, client.bottom - 2), middle(client.Width() / 2, client.Height() / 2);
    dialog->ClientToScreen(&corner);
    dialog->ClientToScreen(&middle);
    EXPECT_EQ(dialog->SendMessage(WM_NCHITTEST, 0, MAKELONG(corner.x, corner.y)), 17);
    EXPECT_NE(dialog->SendMessage(WM_NCHITTEST, 0, MAKELONG(middle.x, middle.y)), 17);
    Close(dialog);
}

TEST_F(ResizingDialogTest, LastSizeIsKeptUnderTheTemplateIdInHex)
{
    CTestDialog* dialog = Open();
    ASSERT_NE(dialog->m_hWnd, nullptr);
    CRect created, createdClient;
    dialog->GetWindowRect(&created);
    dialog->GetClientRect(&createdClient);
    // The gap from OK's right edge to the client edge stays the same for any width, because OK
    // only moves right.
    int okGap = createdClient.right - dialog->Item(IDOK).right;
    Resized(dialog, 40, 20);
    CRect grown;
    dialog->GetWindowRect(&grown);
    Close(dialog);
    // The stored size is the window size, frame included, under the hex section for 26000.
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("6590", "CX", -1)), grown.Width());
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("6590", "CY", -1)), grown.Height());

    CTestDialog* again = Open();
    CRect restored;
    // Reopening restores the size, possibly a little after Open returns, so the test waits for the
    // width.
    PumpUntil([&] {
        again->GetWindowRect(&restored);
        return restored.Width() == grown.Width();
    });
    EXPECT_EQ(restored.Size(), grown.Size());
    // Its controls stand where that size puts them: OK keeps its gap to the right edge.
    CRect client;
    again->GetClientRect(&client);
    EXPECT_EQ(client.right - again->Item(IDOK).right, okGap);
    Close(again);

    // A stored size below the smallest is not taken.
    QorWriteProfileInt("6590", "CX", 10);
    QorWriteProfileInt("6590", "CY", 10);
    CTestDialog* small = Open();
    CRect now;
    small->GetWindowRect(&now);
    EXPECT_EQ(now.Size(), created.Size());
    Close(small);
}

TEST_F(ResizingDialogTest, TheManagerKeepsItFromBeingMadeSmallerAndItOpensAgainAsLarge)
{
    CTestDialog* dialog = Open();
    ASSERT_NE(dialog->m_hWnd, nullptr);
    // Mapping the template's dialog units gives the created client size in pixels. With left and
    // top at 0, right and bottom are the width and height.
    RECT area{0, 0, g_Resize.m_nWidth, g_Resize.m_nHeight};
    QorMapTemplateRect(g_Resize, &area);
    const SIZE created{area.right, area.bottom};
    SIZE shown{0, 0}, least{0, 0}, most{0, 0};
    ASSERT_TRUE(PumpUntil([&] {
        return ServerLimits("Resize", shown, least, most) && shown.cx == created.cx && shown.cy == created.cy;
    })) << "the server shows it " << shown.cx << " x " << shown.cy << ", not " << created.cx << " x " << created.cy;
    // The server's minimum size is the created size, so the window manager will not let the user
    // shrink the dialog below it.
    EXPECT_EQ(least.cx, created.cx) << "the smallest width the user can give it";
    EXPECT_EQ(least.cy, created.cy) << "the smallest height the user can give it";
    // A largest size of 0 means the hints give no maximum.
    EXPECT_EQ(most.cx, 0) << "no largest size";
    Close(dialog);
    // Closing at the created size stores that size. The values are compared with the client-based
    // size, so the server's frame adds nothing to them here.
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("6590", "CX", -1)), created.cx);
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("6590", "CY", -1)), created.cy);

    // Opened again and again, it keeps the size it had.
    for (int round = 1; round <= 2; ++round) {
        dialog = Open();
        ASSERT_TRUE(PumpUntil([&] {
            return ServerLimits("Resize", shown, least, most) && shown.cx == created.cx && shown.cy == created.cy;
        })) << "round " << round << ": the server shows it " << shown.cx << " x " << shown.cy;
        CRect client;
        dialog->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(created.cx, created.cy)) << "round " << round;
        Close(dialog);
    }
}

} // namespace
