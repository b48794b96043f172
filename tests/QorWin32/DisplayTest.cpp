// The calls answered by the X server, under Xvfb: display modes on RandR
// (modes added to the server's one output), the gamma ramp, key state held
// with xdotool, the cursor and the screen metrics. Runs at depth 24 and 16.
// gtest first: X11 defines macros that clash with its names.
#include <gtest/gtest.h>

#include "QorDisplaySettings.h"
#include "QorKeyState.h"
#include "QorSystemMetrics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One mode the fixture adds to the server's output. The size and timing fields go straight into an
// XRRModeInfo, and m_iRefresh is the rate the enumeration is expected to report for it.
struct SAddedMode {
    const char* m_szName;
    unsigned m_uWidth;
    unsigned m_uHeight;
    unsigned long m_ulDotClock;
    unsigned m_uHTotal;
    unsigned m_uVTotal;
    // Example: 40000000 / (1056 x 628 = 663168) is about 60.3, reported as 60, while 49500000 /
    // (1056 x 625) is exactly 75.
    int m_iRefresh; // dot clock / (htotal x vtotal), rounded
};

// 640x480 at 59.94 rounds to 60; the two 800x600 modes differ only in rate.
const SAddedMode kAdded[] = {
    {"qor800x600_60", 800, 600, 40000000, 1056, 628, 60},
    {"qor800x600_75", 800, 600, 49500000, 1056, 625, 75},
    {"qor1024x768_60", 1024, 768, 65000000, 1344, 806, 60},
    {"qor640x480_60", 640, 480, 25175000, 800, 525, 60},
};

// Shares one X connection, the server's first output and that output's CRTC across all tests of
// the suite. Each test changes modes through the Win32 calls and then checks the CRTC directly on
// the server.
class DisplayTest : public ::testing::Test {
protected:
    // Runs once before the first test. It opens the display and records the mode the CRTC shows
    // now. It then creates and adds every kAdded mode in table order, which is the order the
    // listing test expects after the server's own mode.
    static void SetUpTestSuite()
    {
        s_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(s_pDisplay, nullptr) << "gui tests run under Xvfb";
        Window root = DefaultRootWindow(s_pDisplay);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(s_pDisplay, root);
        ASSERT_NE(res, nullptr);
        ASSERT_GE(res->noutput, 1);
        s_Output = res->outputs[0];
        XRROutputInfo* output = XRRGetOutputInfo(s_pDisplay, res, s_Output);
        // The output's CRTC is the one whose mode changes, and its starting mode is kept to
        // compare against after a restore.
        s_Crtc = output->crtc;
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(s_pDisplay, res, s_Crtc);
        s_OriginalMode = crtc->mode;
        XRRFreeCrtcInfo(crtc);
        for (const SAddedMode& added : kAdded) {
            // Zero-initialised so that the fields not set here go to the server as zero.
            XRRModeInfo info = {};
            info.width = added.m_uWidth;
            info.height = added.m_uHeight;
            info.dotClock = added.m_ulDotClock;
            info.hTotal = added.m_uHTotal;
            info.vTotal = added.m_uVTotal;
            info.name = const_cast<char*>(added.m_szName);
            // nameLength counts the name's bytes without the terminator.
            info.nameLength = static_cast<unsigned>(std::string(added.m_szName).size());
            RRMode id = XRRCreateMode(s_pDisplay, root, &info);
            XRRAddOutputMode(s_pDisplay, s_Output, id);
            // Keeps the server-assigned id under the table name, so tests can compare CrtcMode()
            // against a named mode.
            s_ModeIds[added.m_szName] = id;
        }
        // Waits until the server has handled the create and add requests, so the first test
        // already sees the new modes.
        XSync(s_pDisplay, False);
        XRRFreeOutputInfo(output);
        XRRFreeScreenResources(res);
    }

    // Changing with a null mode puts back the mode from before the first change, so every test
    // starts from the server's starting mode whatever it changed.
    void TearDown() override { ChangeDisplaySettingsA(nullptr, 0); }

    // Reads the CRTC's mode afresh from the server on each call, so it shows the effect of the
    // last ChangeDisplaySettingsA. Both fetched records are freed before returning.
    static RRMode CrtcMode()
    {
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(s_pDisplay, DefaultRootWindow(s_pDisplay));
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(s_pDisplay, res, s_Crtc);
        RRMode mode = crtc->mode;
        XRRFreeCrtcInfo(crtc);
        XRRFreeScreenResources(res);
        return mode;
    }

    // Bits per pixel the server's one depth stores in (from its pixmap formats).
    static DWORD ExpectedBits()
    {
        // Depth 24 stores in 32 bits and depth 16 in 16 bits. Any other default depth makes at()
        // throw std::out_of_range, which fails the test.
        const std::map<int, DWORD> bitsOfDepth = {{24, 32u}, {16, 16u}};
        return bitsOfDepth.at(DefaultDepth(s_pDisplay, DefaultScreen(s_pDisplay)));
    }

    // Builds a request where only the bits in fields are marked as meaningful. Values for unmarked
    // fields are still filled in, so a test can show that they are ignored.
    static DEVMODEA Ask(DWORD width, DWORD height, DWORD bits, DWORD fields, DWORD rate = 0)
    {
        DEVMODEA mode = {};
        mode.dmSize = sizeof(mode);
        mode.dmFields = fields;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        mode.dmBitsPerPel = bits;
        mode.dmDisplayFrequency = rate;
        return mode;
    }

    static Display* s_pDisplay;
    static RROutput s_Output;
    static RRCrtc s_Crtc;
    static RRMode s_OriginalMode;
    // Maps each table name to its server mode id, filled once in SetUpTestSuite.
    static std::map<std::string, RRMode> s_ModeIds;
};

Display* DisplayTest::s_pDisplay = nullptr;
RROutput DisplayTest::s_Output = 0;
RRCrtc DisplayTest::s_Crtc = 0;
RRMode DisplayTest::s_OriginalMode = 0;
std::map<std::string, RRMode> DisplayTest::s_ModeIds;

// The three fields every listed mode must mark, and also the usual mask for a size-and-depth
// change.
const DWORD kSizeAndDepth = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;

TEST_F(DisplayTest, OfferedModesAreListedWithTheServersBitsAndRoundedRates)
{
    std::vector<std::string> listed;
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    DWORD i = 0;
    // Enumeration stops at the first index that fails, so afterwards i is the number of listed
    // modes.
    for (; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        EXPECT_EQ(mode.dmBitsPerPel, ExpectedBits());
        EXPECT_EQ(mode.dmFields & kSizeAndDepth, kSizeAndDepth);
        listed.push_back(std::to_string(mode.dmPelsWidth) + "x" + std::to_string(mode.dmPelsHeight) + "@" +
                         std::to_string(mode.dmDisplayFrequency));
    }
    // The server's own mode (no timings: rate 0) first, then ours as added.
    const std::vector<std::string> expected = {"1280x1024@0", "800x600@60", "800x600@75", "1024x768@60",
                                               "640x480@60"};
    EXPECT_EQ(listed, expected);
    // An index well past the end fails too, not only the first one after it. A null record fails
    // even for a valid index.
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, i + 5, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, nullptr));

    // The current settings report the starting 1280x1024 because TearDown restored it, and the
    // bits match those the listing used.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1280u);
    EXPECT_EQ(mode.dmPelsHeight, 1024u);
    EXPECT_EQ(QorScreenBitsPerPixel(), static_cast<int>(ExpectedBits()));
}

TEST_F(DisplayTest, ChangeSetsTheCrtcModeAndScreenSizeAndNullPutsBackTheFirst)
{
    struct SCase {
        DWORD m_uFields;
        DWORD m_uRate;
        const char* m_szMode;
    };
    // Each case asks for 800x600 and names the mode the CRTC must show afterwards.
    const SCase cases[] = {
        {kSizeAndDepth | DM_DISPLAYFREQUENCY, 75, "qor800x600_75"},
        {kSizeAndDepth | DM_DISPLAYFREQUENCY, 60, "qor800x600_60"},
        // No rate asked: the current rate (0) is not offered, so the first of the size.
        {kSizeAndDepth, 0, "qor800x600_60"},
        // Depth not marked: it stays.
        {DM_PELSWIDTH | DM_PELSHEIGHT, 0, "qor800x600_60"},
    };
    for (const SCase& c : cases) {
        // The depth asked is always the server's own, so only the size and the rate select the
        // mode.
        DEVMODEA mode = Ask(800, 600, ExpectedBits(), c.m_uFields, c.m_uRate);
        ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL) << c.m_szMode;
        EXPECT_EQ(CrtcMode(), s_ModeIds[c.m_szMode]);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    }
    // A second change, then the mode before the first change is what comes back.
    DEVMODEA smaller = Ask(640, 480, ExpectedBits(), kSizeAndDepth);
    ASSERT_EQ(ChangeDisplaySettingsA(&smaller, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    DEVMODEA registry = {};
    // After two changes the registry settings still report 1280, the mode from before the first
    // change, not the 800x600 in between.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &registry));
    EXPECT_EQ(registry.dmPelsWidth, 1280u);
    // A null mode restores that same registry mode, checked both on the CRTC and in the screen
    // metrics.
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(CrtcMode(), s_OriginalMode);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

TEST_F(DisplayTest, ModesThatAreNotOfferedChangeNothing)
{
    struct SCase {
        DEVMODEA m_Mode;
        LONG m_lResult;
    };
    // Each request misses in one way: 900x700 is no offered size, 8 bits is not the server's
    // depth, and 85 Hz is not among 800x600's rates of 60 and 75.
    const SCase cases[] = {
        {Ask(900, 700, ExpectedBits(), kSizeAndDepth), DISP_CHANGE_BADMODE},
        {Ask(800, 600, 8, kSizeAndDepth), DISP_CHANGE_BADMODE},
        {Ask(800, 600, ExpectedBits(), kSizeAndDepth | DM_DISPLAYFREQUENCY, 85), DISP_CHANGE_BADMODE},
    };
    // Taken by value so that &c.m_Mode is a non-const pointer, while the table itself stays const.
    for (SCase c : cases) {
        EXPECT_EQ(ChangeDisplaySettingsA(&c.m_Mode, CDS_FULLSCREEN), c.m_lResult);
        // A refused request leaves the CRTC on the starting mode.
        EXPECT_EQ(CrtcMode(), s_OriginalMode);
    }
    // A test change answers without changing.
    DEVMODEA offered = Ask(1024, 768, ExpectedBits(), kSizeAndDepth);
    // 1024x768 is offered, so the test answers success, yet the CRTC and the screen width both
    // stay as they were.
    EXPECT_EQ(ChangeDisplaySettingsA(&offered, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(CrtcMode(), s_OriginalMode);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

TEST_F(DisplayTest, GammaRampReadsBackAsWritten)
{
    // The ramp is three tables of 256 words, red then green then blue. The starting ramp is saved
    // so it can be written back at the end.
    std::vector<WORD> original(3 * 256);
    ASSERT_TRUE(GetDeviceGammaRamp(nullptr, original.data()));
    std::vector<WORD> ramp(3 * 256);
    // Each channel gets a different curve, so a swapped or misplaced channel shows as a mismatch.
    // Red ends at 255 x 200 = 51000 and green runs from 65535 down to 0. Blue at i = 128 gives
    // 16384 x 65535 / 65025 = 16512.
    for (int i = 0; i < 256; ++i) {
        ramp[i] = static_cast<WORD>(i * 200);                   // red: dim
        ramp[256 + i] = static_cast<WORD>(65535 - i * 257);     // green: inverted
        // The product reaches 255 x 255 x 65535, beyond a 32-bit int, hence the 64-bit multiply.
        ramp[512 + i] = static_cast<WORD>((int64_t{i} * i * 65535) / (255 * 255)); // blue: curved
    }
    ASSERT_TRUE(SetDeviceGammaRamp(nullptr, ramp.data()));
    std::vector<WORD> back(3 * 256);
    ASSERT_TRUE(GetDeviceGammaRamp(nullptr, back.data()));
    // Every word must read back exactly, with no rounding and no shortening of the ramp.
    EXPECT_EQ(back, ramp);
    ASSERT_TRUE(SetDeviceGammaRamp(nullptr, original.data()));
    // Null buffers are refused both for writing and for reading.
    EXPECT_FALSE(SetDeviceGammaRamp(nullptr, nullptr));
    EXPECT_FALSE(GetDeviceGammaRamp(nullptr, nullptr));
}

class InputTest : public ::testing::Test {
protected:
    // Runs a shell command and requires exit status 0. As a fatal assertion inside a helper, a
    // failure returns only from this helper, so the test goes on to its checks.
    static void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
};

TEST_F(InputTest, KeysHeldOnTheServerAreDown)
{
    struct SCase {
        const char* m_szPress;    // xdotool arguments holding the keys
        const char* m_szRelease;
        std::vector<int> m_vDown; // virtual keys that read held
        std::vector<int> m_vUp;   // and some that must not
    };
    // xdotool holds the left modifier with a right one; letting it go leaves the right alone.
    const SCase cases[] = {
        {"keydown Shift_L", "keyup Shift_L", {VK_SHIFT, VK_LSHIFT}, {VK_RSHIFT, VK_CONTROL}},
        {"keydown Control_R keyup Control_L", "keyup Control_R", {VK_CONTROL, VK_RCONTROL}, {VK_LCONTROL, VK_SHIFT}},
        {"keydown Alt_L", "keyup Alt_L", {VK_MENU, VK_LMENU}, {VK_RMENU}},
        {"keydown Alt_R keyup Alt_L", "keyup Alt_R", {VK_MENU, VK_RMENU}, {VK_LMENU}},
        {"keydown a", "keyup a", {'A'}, {'B', VK_SHIFT}},
        {"keydown F5", "keyup F5", {VK_F5}, {VK_F6}},
        {"keydown Escape", "keyup Escape", {VK_ESCAPE}, {VK_RETURN}},
        {"keydown semicolon", "keyup semicolon", {VK_OEM_1}, {VK_OEM_7}},
        {"keydown KP_Add", "keyup KP_Add", {VK_ADD}, {VK_OEM_PLUS}},
    };
    // Each case presses, checks the held keys and the free keys, and releases. It then checks that
    // every held key reads up again, so the next case starts clean.
    for (const SCase& c : cases) {
        Run(std::string("xdotool ") + c.m_szPress);
        // GetKeyState is negative while a key is held and non-negative otherwise.
        for (int vk : c.m_vDown)
            EXPECT_LT(GetKeyState(vk), 0) << c.m_szPress << ": vk " << vk;
        for (int vk : c.m_vUp)
            EXPECT_GE(GetKeyState(vk), 0) << c.m_szPress << ": vk " << vk;
        Run(std::string("xdotool ") + c.m_szRelease);
        for (int vk : c.m_vDown)
            EXPECT_GE(GetKeyState(vk), 0) << c.m_szRelease << ": vk " << vk;
    }
}

TEST_F(InputTest, LockKeysReportTheirLockInTheLowBit)
{
    // The low bit is the lock state, and the lock must start off for the exact values below.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    Run("xdotool key Caps_Lock");
    // The value is exactly 1 after a press and release: the lock is on and the key is not held.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    Run("xdotool keydown Caps_Lock");
    // Held; the server lets go of the lock when the key comes up.
    EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
    Run("xdotool keyup Caps_Lock");
    // Both bits are clear at the end, which leaves the lock off as it was at the start.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(InputTest, CursorAndButtons)
{
    // A position set through the call reads back, and so does a move made on the server by another
    // client.
    ASSERT_TRUE(SetCursorPos(123, 45));
    POINT point = {-1, -1};
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 123);
    EXPECT_EQ(point.y, 45);
    Run("xdotool mousemove 300 400");
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 300);
    EXPECT_EQ(point.y, 400);
    EXPECT_FALSE(GetCursorPos(nullptr));

    // xdotool's button 3 reads as the right button, and the left button stays up.
    Run("xdotool mousedown 3");
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    Run("xdotool mouseup 3");
    EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
}

TEST_F(InputTest, ScreenMetricsComeFromTheServer)
{
    // These expect the starting 1280x1024, which DisplayTest's TearDown puts back after every
    // change.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    // SM_CXEDGE is a fixed 2, and a negative index such as -7 answers 0.
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(-7), 0);
}

} // namespace
