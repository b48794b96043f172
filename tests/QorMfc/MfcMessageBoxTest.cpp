// Message boxes as the X server shows them: the standard icon of each kind,
// and the box lying on the screen, centred on its owner. A watcher on its own
// X connection looks at the box while the program waits in MessageBoxA, then
// closes it through the window manager's close request. Every way a program
// shows a box gives it a title, its owner, its place and buttons of their
// own size clear of its edges.
#include "MfcBoxWatch.h"
#include "MfcServerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the watcher saw of the box: where it lay and its pixels (0xRRGGBB,
// rows top first).
struct SBoxSeen {
    bool m_bFound = false;
    bool m_bClosed = false;
    RECT m_Rect{0, 0, 0, 0};
    std::vector<uint32_t> m_Pixels;
    int Width() const { return m_Rect.right - m_Rect.left; }
    int Height() const { return m_Rect.bottom - m_Rect.top; }
};

// The icon stands at the box's left, before the text.
const int g_nIconColumns = 64;

Window FindTopLevel(Display* display, const std::string& title)
{
    CServerErrorTrap trap(display);
    const std::vector<Window> shown = QorXTopWindowsTitled(display, title, true);
    return shown.empty() ? 0 : shown.front();
}

std::vector<uint32_t> Capture(Display* display, const RECT& area)
{
    std::vector<uint32_t> pixels;
    int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFul));
    XDestroyImage(image);
    return pixels;
}

// Pixels of the icon's columns that differ from the box's background (its
// top left pixel).
size_t IconPixels(const SBoxSeen& seen)
{
    size_t count = 0;
    if (seen.m_Pixels.empty())
        return 0;
    uint32_t background = seen.m_Pixels.front();
    for (int y = 0; y < seen.Height(); ++y)
        for (int x = 0; x < std::min(g_nIconColumns, seen.Width()); ++x)
            count += seen.m_Pixels[static_cast<size_t>(y * seen.Width() + x)] != background;
    return count;
}

std::vector<uint32_t> IconColumns(const SBoxSeen& seen)
{
    std::vector<uint32_t> columns;
    for (int y = 0; y < seen.Height(); ++y)
        for (int x = 0; x < std::min(g_nIconColumns, seen.Width()); ++x)
            columns.push_back(seen.m_Pixels[static_cast<size_t>(y * seen.Width() + x)]);
    return columns;
}

void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", 0);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", 0));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, 0, NoEventMask, &event);
    XFlush(display);
}

// A 48-pixel icon covers far more than the start of a line of text.
const size_t g_nIconPixels = 500;

// Waits (bounded) for the box with the title to show its picture at rest:
// an icon's worth in the icon's columns, the same in two captures in a row
// (a loaded machine can draw the text well before the icon). Then asks it
// to close until it is gone.
SBoxSeen WatchBox(const std::string& title)
{
    SBoxSeen seen;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return seen;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
    while (std::chrono::steady_clock::now() < end) {
        if (Window box = FindTopLevel(display, title)) {
            SBoxSeen now;
            now.m_bFound = true;
            ServerPlace(display, box, now.m_Rect);
            now.m_Pixels = Capture(display, now.m_Rect);
            bool steady = IconPixels(now) > g_nIconPixels && now.m_Pixels == seen.m_Pixels;
            seen = now;
            if (steady)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    while (std::chrono::steady_clock::now() < end + std::chrono::seconds(10)) {
        Window box = FindTopLevel(display, title);
        if (!box) {
            seen.m_bClosed = true;
            break;
        }
        RequestClose(display, box);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    XCloseDisplay(display);
    return seen;
}

// Shows a box over an owner at the screen rectangle and returns what the
// watcher saw of it.
SBoxSeen ShowBox(const RECT& ownerRect, const char* caption, UINT type, RECT* ownerShown = nullptr)
{
    CWnd owner;
    if (!owner.CreateEx(0, nullptr, "box owner", WS_POPUP | WS_VISIBLE, ownerRect.left, ownerRect.top,
                        ownerRect.right - ownerRect.left, ownerRect.bottom - ownerRect.top, nullptr, nullptr))
        return SBoxSeen();
    if (ownerShown)
        owner.GetWindowRect(ownerShown);
    SBoxSeen seen;
    std::thread watcher([&] { seen = WatchBox(caption); });
    MessageBoxA(owner.m_hWnd, "The driver lacks a feature this needs.", caption, type);
    watcher.join();
    owner.DestroyWindow();
    return seen;
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QorStartToolkit()) << "gui tests run under Xvfb"; }
};

struct SIconCase {
    const char* m_pszCaption;
    UINT m_nType;
};

TEST_F(MessageBoxTest, EachKindShowsItsOwnStandardIcon)
{
    const SIconCase cases[] = {
        {"Box warning", MB_OK | MB_ICONWARNING},
        {"Box error", MB_OK | MB_ICONERROR},
        {"Box information", MB_OK | MB_ICONINFORMATION},
        {"Box question", MB_YESNO | MB_ICONQUESTION},
    };
    std::vector<std::vector<uint32_t>> icons;
    int column = 0;
    for (const SIconCase& test : cases) {
        // Each box in a place of its own, so that no box sees an earlier one's pixels.
        RECT owner{60 + 300 * column, 100, 340 + 300 * column, 300};
        ++column;
        SBoxSeen seen = ShowBox(owner, test.m_pszCaption, test.m_nType);
        ASSERT_TRUE(seen.m_bFound) << test.m_pszCaption << ": the box was shown";
        EXPECT_TRUE(seen.m_bClosed) << test.m_pszCaption;
        EXPECT_GT(IconPixels(seen), g_nIconPixels) << test.m_pszCaption << ": an icon before the text";
        icons.push_back(IconColumns(seen));
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_NE(icons[i], icons[j]) << cases[i].m_pszCaption << " and " << cases[j].m_pszCaption
                                          << " show different icons";
}

struct SBoxPlace {
    const char* m_pszCaption;
    RECT m_Owner;
    bool m_bCentredY;
};

TEST_F(MessageBoxTest, TheBoxLiesOnTheScreenCentredOnItsOwner)
{
    const SBoxPlace cases[] = {
        {"Box over its owner", {240, 300, 840, 660}, true},
        {"Box of a low owner", {240, 960, 840, 1020}, false},
    };
    for (const SBoxPlace& test : cases) {
        RECT owner{0, 0, 0, 0};
        SBoxSeen seen = ShowBox(test.m_Owner, test.m_pszCaption, MB_OK | MB_ICONINFORMATION, &owner);
        ASSERT_TRUE(seen.m_bFound) << test.m_pszCaption;
        EXPECT_GE(seen.m_Rect.left, 0) << test.m_pszCaption;
        EXPECT_GE(seen.m_Rect.top, 0) << test.m_pszCaption;
        EXPECT_LE(seen.m_Rect.right, GetSystemMetrics(SM_CXSCREEN)) << test.m_pszCaption;
        EXPECT_LE(seen.m_Rect.bottom, GetSystemMetrics(SM_CYSCREEN)) << test.m_pszCaption;
        EXPECT_NEAR((seen.m_Rect.left + seen.m_Rect.right) / 2, (owner.left + owner.right) / 2, 2)
            << test.m_pszCaption;
        if (test.m_bCentredY) {
            EXPECT_NEAR((seen.m_Rect.top + seen.m_Rect.bottom) / 2, (owner.top + owner.bottom) / 2, 2)
                << test.m_pszCaption;
        }
    }
}

// Each way of showing a box, over a frame (the main window) with a child.
struct SBoxWay {
    const char* m_pszWay;
    std::function<void(CWnd& frame, CWnd& child)> m_Show;
    std::string m_sTitle;
    bool m_bOwned; // by the frame; else by nothing, centred on the screen
    size_t m_nButtons;
};

TEST_F(MessageBoxTest, EveryWayGivesTheBoxItsTitleOwnerPlaceAndButtons)
{
    const std::string program = BoxProgramName();
    const SBoxWay ways[] = {
        {"AfxMessageBox without an application", [](CWnd&, CWnd&) { AfxMessageBox("No application names me."); },
         program, true, 1},
        {"AfxMessageBox of an application",
         [](CWnd&, CWnd&) {
             CWinApp application("Box Application");
             AfxMessageBox("The application names me.", MB_YESNO | MB_ICONQUESTION);
         },
         "Box Application", true, 2},
        {"CWnd::MessageBox of a child", [](CWnd&, CWnd& child) { child.MessageBox("Shown from a child."); }, program,
         true, 1},
        {"MessageBoxA with an owner",
         [](CWnd&, CWnd& child) {
             ::MessageBoxA(child.m_hWnd, "Owned by the child's frame.", "Box caption",
                           MB_YESNOCANCEL | MB_ICONWARNING);
         },
         "Box caption", true, 3},
        {"MessageBoxA without an owner",
         [](CWnd&, CWnd&) { ::MessageBoxA(nullptr, "No owner.", "Ownerless box", MB_OK | MB_ICONINFORMATION); },
         "Ownerless box", false, 1},
        {"MessageBoxA without a caption",
         [](CWnd& frame, CWnd&) { ::MessageBoxA(frame.m_hWnd, "No caption.", nullptr, MB_OK); }, "Error", true, 1},
    };
    const char* title = "Box frame";
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 360, 300, 560, 420, nullptr,
                               nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 60, frame.m_hWnd, nullptr));
    const HWND main = QorGetMainWindow();
    QorSetMainWindow(frame.m_hWnd);
    const unsigned long frameWindow = ServerWindowTitled(title);
    EXPECT_NE(frameWindow, 0ul) << "the frame is shown";
    for (const SBoxWay& way : ways) {
        RECT owner{};
        if (way.m_bOwned)
            frame.GetWindowRect(&owner);
        else
            owner = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const unsigned long expectedOwner = way.m_bOwned ? frameWindow : 0;
        auto centred = [&](const SBoxShown& seen) { return BoxCentredOn(seen, owner); };
        const SBoxShown seen = CBoxWatch::Watch([&] { way.m_Show(frame, child); }, [&](const SBoxShown& box) {
            return box.m_sTitle == way.m_sTitle && box.m_uOwner == expectedOwner && centred(box) &&
                   ButtonsOutOfPlace(box, way.m_nButtons).empty();
        });
        ASSERT_TRUE(seen.m_bShown) << way.m_pszWay;
        EXPECT_TRUE(seen.m_bSettled) << way.m_pszWay << ": as expected in two looks in a row; " << seen.Describe();
        EXPECT_EQ(seen.m_sTitle, way.m_sTitle) << way.m_pszWay;
        EXPECT_EQ(seen.m_uOwner, expectedOwner) << way.m_pszWay << ": " << seen.Describe();
        EXPECT_TRUE(centred(seen)) << way.m_pszWay << ": centred on (" << (owner.left + owner.right) / 2 << ", "
                                   << (owner.top + owner.bottom) / 2 << "); " << seen.Describe();
        EXPECT_EQ(ButtonsOutOfPlace(seen, way.m_nButtons), "") << way.m_pszWay << ": " << seen.Describe();
        // A box of nobody's is a window of its own, to be found in a task bar.
        if (!way.m_bOwned) {
            EXPECT_FALSE(seen.m_bSkipsTaskBar) << way.m_pszWay << ": left out of the task bar";
        }
    }
    QorSetMainWindow(main);
    frame.DestroyWindow();
}

} // namespace
