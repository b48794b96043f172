// The display-mode changer on a fake mode source: the sorted list, the mode
// choice by refresh rate, the three-step fallback, restoring, and the
// nested menu items.
#include "QorResolutionChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One mode as the fake source lists it: size, bits per pixel and refresh rate.
struct SFakeMode {
    DWORD m_uWidth, m_uHeight, m_uBits, m_uRate;
};

// Lists its modes in the given order and records every change asked of it;
// the changes whose field marks are in m_vAccept succeed.
class CFakeModeSource : public CQorModeSource {
public:
    explicit CFakeModeSource(std::vector<SFakeMode> modes) : m_vModes(std::move(modes)) {}

    // Fills all four fields and marks each of them present; an index past the end returns false,
    // which ends the listing.
    bool EnumMode(DWORD index, DEVMODEA& mode) override
    {
        if (index >= m_vModes.size())
            return false;
        const SFakeMode& m = m_vModes[index];
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        mode.dmPelsWidth = m.m_uWidth;
        mode.dmPelsHeight = m.m_uHeight;
        mode.dmBitsPerPel = m.m_uBits;
        mode.dmDisplayFrequency = m.m_uRate;
        return true;
    }

    // A null mode is a restore. Otherwise the record names only the fields marked present, in the
    // order bits, width, height, rate, and adds the flags only when they are not CDS_FULLSCREEN.
    // The change succeeds only when its marks equal one entry of m_vAccept exactly, so {kDepth}
    // accepts a change of depth alone but not one of depth and size.
    LONG ChangeMode(DEVMODEA* mode, DWORD flags) override
    {
        if (mode == nullptr) {
            m_vCalls.push_back("restore");
            return DISP_CHANGE_SUCCESSFUL;
        }
        std::string call = "fields";
        if (mode->dmFields & DM_BITSPERPEL)
            call += " bits=" + std::to_string(mode->dmBitsPerPel);
        if (mode->dmFields & DM_PELSWIDTH)
            call += " w=" + std::to_string(mode->dmPelsWidth);
        if (mode->dmFields & DM_PELSHEIGHT)
            call += " h=" + std::to_string(mode->dmPelsHeight);
        if (mode->dmFields & DM_DISPLAYFREQUENCY)
            call += " rate=" + std::to_string(mode->dmDisplayFrequency);
        if (flags != CDS_FULLSCREEN)
            call += " flags=" + std::to_string(flags);
        m_vCalls.push_back(call);
        for (DWORD fields : m_vAccept)
            if (fields == mode->dmFields)
                return DISP_CHANGE_SUCCESSFUL;
        return DISP_CHANGE_BADMODE;
    }

    std::vector<SFakeMode> m_vModes;
    std::vector<DWORD> m_vAccept;
    std::vector<std::string> m_vCalls;
};

// The mark sets the changer's steps use: a chosen mode with its rate, size and depth together,
// depth alone, size alone.
const DWORD kAll = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
const DWORD kSizeAndDepth = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
const DWORD kDepth = DM_BITSPERPEL;
const DWORD kSize = DM_PELSWIDTH | DM_PELSHEIGHT;

// Sorting is by depth, then width, then height: every 16-bit mode comes before any 32-bit one, and
// 1280x960 comes before 1280x1024.
TEST(ResolutionChanger, ListIsSortedByDepthWidthHeight)
{
    CFakeModeSource source({{1024, 768, 32, 75}, {640, 480, 16, 60}, {1280, 1024, 16, 60}, {1280, 960, 16, 60},
                            {640, 480, 32, 60}});
    CQorResolutionChanger changer(source);
    ASSERT_EQ(changer.GetNumResolutions(), 5);
    const char* expected[] = {"640x480x16-bit color (60 hertz)", "1280x960x16-bit color (60 hertz)",
                              "1280x1024x16-bit color (60 hertz)", "640x480x32-bit color (60 hertz)",
                              "1024x768x32-bit color (75 hertz)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(changer.GetResolution(i), expected[i]);
    int w = -1, h = -1, b = -1;
    // Index 4 is the sorted position of the mode listed first.
    changer.GetResolutionValues(4, w, h, b);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(b, 32);
    // Outside the list: "" and the numbers untouched.
    EXPECT_EQ(changer.GetResolution(5), "");
    EXPECT_EQ(changer.GetResolution(-1), "");
    changer.GetResolutionValues(9, w, h, b);
    EXPECT_EQ(w, 1024);
    // Building the list changes nothing.
    EXPECT_TRUE(source.m_vCalls.empty());
}

// The asked rate is taken when a mode of that size and depth has it; otherwise, as for 70 and 0,
// the highest rate among such modes is taken. The 640x480 mode at 100 and the 16-bit mode at 90
// differ in size or depth and are never chosen.
TEST(ResolutionChanger, TheAskedRateElseTheFirstOfTheHighest)
{
    struct SCase {
        int m_iRefresh;
        const char* m_szCall;
    };
    const SCase cases[] = {
        {60, "fields bits=32 w=800 h=600 rate=60"},
        {70, "fields bits=32 w=800 h=600 rate=85"},
        {0, "fields bits=32 w=800 h=600 rate=85"},
        {85, "fields bits=32 w=800 h=600 rate=85"},
    };
    for (const SCase& c : cases) {
        // The second 85-hertz mode differs in nothing the record shows; the first is taken.
        CFakeModeSource source({{640, 480, 32, 100}, {800, 600, 32, 60}, {800, 600, 16, 90}, {800, 600, 32, 85},
                                {800, 600, 32, 85}, {800, 600, 32, 72}});
        // Only a full change that carries a rate is accepted here.
        source.m_vAccept = {kAll};
        {
            CQorResolutionChanger changer(source);
            EXPECT_EQ(changer.ChangeResolution(800, 600, 32, c.m_iRefresh), 1);
        }
        // Each case ends with one change and the restore made when the changer is destroyed.
        ASSERT_EQ(source.m_vCalls.size(), 2u);
        EXPECT_EQ(source.m_vCalls[0], c.m_szCall) << c.m_iRefresh;
        EXPECT_EQ(source.m_vCalls[1], "restore");
    }
}

TEST(ResolutionChanger, MenuChoiceUsesRefreshZero)
{
    CFakeModeSource source({{800, 600, 32, 60}, {800, 600, 32, 85}});
    source.m_vAccept = {kAll};
    CQorResolutionChanger changer(source);
    // Item 0 is the 60-hertz description, yet the switch asks for no rate: 85 wins.
    changer.SetResolution(0);
    ASSERT_EQ(source.m_vCalls.size(), 1u);
    EXPECT_EQ(source.m_vCalls[0], "fields bits=32 w=800 h=600 rate=85");
    // Indexes outside the list ask for no change.
    changer.SetResolution(2);
    changer.SetResolution(-1);
    EXPECT_EQ(source.m_vCalls.size(), 1u);
}

// With no matching mode the changer first asks for size and depth together, then depth alone, then
// size alone. A refused depth ends with 0 before size is tried; a refused size after an accepted
// depth restores the display and returns 0.
TEST(ResolutionChanger, FallbackSteps)
{
    struct SCase {
        const char* m_szName;
        std::vector<DWORD> m_vAccept;
        int m_iResult;
        std::vector<std::string> m_vCalls;
    };
    const std::string together = "fields bits=16 w=1024 h=768";
    const std::string depth = "fields bits=16";
    const std::string size = "fields w=1024 h=768";
    const SCase cases[] = {
        {"together", {kSizeAndDepth}, 1, {together}},
        {"depth then size", {kDepth, kSize}, 1, {together, depth, size}},
        {"depth refused", {kSize}, 0, {together, depth}},
        {"size refused", {kDepth}, 0, {together, depth, size, "restore"}},
    };
    for (const SCase& c : cases) {
        // No 1024x768x16 mode: nothing is chosen; the fallback starts from mode 0.
        CFakeModeSource source({{640, 480, 32, 60}, {1024, 768, 32, 60}});
        source.m_vAccept = c.m_vAccept;
        CQorResolutionChanger changer(source);
        EXPECT_EQ(changer.ChangeResolution(1024, 768, 16, 60), c.m_iResult) << c.m_szName;
        EXPECT_EQ(source.m_vCalls, c.m_vCalls) << c.m_szName;
    }
}

// The 75-hertz mode is chosen for the asked 60 because no 60-hertz mode exists. Its change is
// refused, and the next try keeps its size and depth but drops the rate.
TEST(ResolutionChanger, AChosenModeThatFailsIsTheFallbacksBase)
{
    CFakeModeSource source({{640, 480, 32, 60}, {800, 600, 32, 75}});
    source.m_vAccept = {kSizeAndDepth};
    CQorResolutionChanger changer(source);
    EXPECT_EQ(changer.ChangeResolution(800, 600, 32, 60), 1);
    const std::vector<std::string> calls = {"fields bits=32 w=800 h=600 rate=75", "fields bits=32 w=800 h=600"};
    EXPECT_EQ(source.m_vCalls, calls);
}

// With no modes the change fails and the menu holds only its top item.
TEST(ResolutionChanger, NoModesAtAll)
{
    CFakeModeSource source({});
    CQorResolutionChanger changer(source);
    EXPECT_EQ(changer.GetNumResolutions(), 0);
    EXPECT_EQ(changer.ChangeResolution(640, 480, 32, 60), 0);
    const std::vector<std::string> items = {"Resolutions>"};
    EXPECT_EQ(QorResolutionMenuItems(changer), items);
}

// The destructor restores the display whether or not a change was made.
TEST(ResolutionChanger, DestructionRestoresEvenWithoutAChange)
{
    CFakeModeSource source({{640, 480, 32, 60}});
    { CQorResolutionChanger changer(source); }
    const std::vector<std::string> calls = {"restore"};
    EXPECT_EQ(source.m_vCalls, calls);
}

// A name ending in ">" opens a submenu and "<" closes one. There is a submenu for each depth,
// inside it one for each width holding every mode of that width, and then the modes themselves.
TEST(ResolutionChanger, MenuNestsDepthsAndSizes)
{
    CFakeModeSource source({{640, 480, 16, 60}, {640, 480, 32, 60}, {1024, 768, 16, 60}, {640, 480, 16, 75},
                            {1280, 960, 16, 60}, {1280, 1024, 16, 60}});
    CQorResolutionChanger changer(source);
    const std::vector<std::string> expected = {
        "Resolutions>",
        "16-Bit>",
        "640 x 480>",
        "640x480x16-bit color (60 hertz)",
        "640x480x16-bit color (75 hertz)",
        "<",
        "1024 x 768>",
        "1024x768x16-bit color (60 hertz)",
        "<",
        // One submenu for both heights of this width, named after the first.
        "1280 x 960>",
        "1280x960x16-bit color (60 hertz)",
        "1280x1024x16-bit color (60 hertz)",
        "<",
        "<",
        "32-Bit>",
        "640 x 480>",
        "640x480x32-bit color (60 hertz)",
    };
    EXPECT_EQ(QorResolutionMenuItems(changer), expected);
}

} // namespace
