// The options form's start values, enabling rules, the Night choice and the
// first window size.
#include "LauncherOptions.h"

#include <gtest/gtest.h>

namespace {

// A default-constructed form holds CinemaScope, Spring, camera 0, both buffers Full, eight boxes
// ticked and 16-bit colour and invert unticked; the command-line tests build on these values.
TEST(LauncherOptions, StartValuesAreTheFormsTable)
{
    const SLauncherOptions options;
    EXPECT_EQ(options.m_nAspect, SLauncherOptions::CinemaScope);
    EXPECT_EQ(options.m_nEnvironment, SLauncherOptions::Spring);
    EXPECT_EQ(options.m_nCamera, 0);
    EXPECT_EQ(options.m_nShadowBuffer1, SLauncherOptions::Full);
    EXPECT_EQ(options.m_nShadowBuffer2, SLauncherOptions::Full);
    // The eight boxes ticked at the start; each must read exactly 1, not merely non-zero.
    const int on[] = {options.m_bFog,           options.m_bLevelOfDetail, options.m_bLowWind, options.m_bSound,
                      options.m_bVertexArrays,  options.m_bDynamicShadows, options.m_bWindyBranches,
                      options.m_bAnimated};
    for (int value : on)
        EXPECT_EQ(value, 1);
    EXPECT_EQ(options.m_b16BitColor, 0);
    EXPECT_EQ(options.m_bInvertMouse, 0);
}

// Night alone turns off dynamic shadows, vertex arrays and buffer 2 and cuts buffer 1's list from
// four items to three; animation needs both a season other than Night and buffer 2 not Disabled.
TEST(LauncherOptions, EnablingFollowsEnvironmentAndSecondBuffer)
{
    struct SCase {
        int environment;
        int buffer2;
        bool others; // shadows, vertex arrays, buffer 2
        bool animated;
        int items;
    };
    const SCase cases[] = {
        {SLauncherOptions::Spring, SLauncherOptions::Full, true, true, 4},
        {SLauncherOptions::Fall, SLauncherOptions::Quarter, true, true, 4},
        {SLauncherOptions::Winter, SLauncherOptions::Disabled, true, false, 4},
        {SLauncherOptions::Loop, SLauncherOptions::Half, true, true, 4},
        {SLauncherOptions::Loop, SLauncherOptions::Disabled, true, false, 4},
        {SLauncherOptions::Night, SLauncherOptions::Full, false, false, 3},
        {SLauncherOptions::Night, SLauncherOptions::Disabled, false, false, 3},
    };
    for (const SCase& c : cases) {
        SLauncherOptions options;
        options.m_nEnvironment = c.environment;
        options.m_nShadowBuffer2 = c.buffer2;
        const SLauncherEnabling enabling = LauncherEnabling(options);
        EXPECT_EQ(enabling.m_bDynamicShadows, c.others) << c.environment << "/" << c.buffer2;
        EXPECT_EQ(enabling.m_bVertexArrays, c.others);
        EXPECT_EQ(enabling.m_bShadowBuffer2, c.others);
        EXPECT_EQ(enabling.m_bAnimated, c.animated);
        EXPECT_EQ(enabling.m_nShadowBuffer1Items, c.items);
    }
}

// LauncherApplyNight ticks shadows, unticks vertex arrays and animation and disables buffer 2;
// LauncherNormalise, run after it, then finds Night with buffer 1 Disabled and sets it to Full.
TEST(LauncherOptions, NightSetsShadowsOnAndTheRestOffAndDropsADisabledFirstBuffer)
{
    SLauncherOptions options;
    options.m_bDynamicShadows = 0;
    options.m_nShadowBuffer1 = SLauncherOptions::Disabled;
    options.m_nShadowBuffer2 = SLauncherOptions::Half;
    options.m_nEnvironment = SLauncherOptions::Night;
    LauncherApplyNight(options);
    LauncherNormalise(options);
    EXPECT_EQ(options.m_bDynamicShadows, 1);
    EXPECT_EQ(options.m_bVertexArrays, 0);
    EXPECT_EQ(options.m_bAnimated, 0);
    EXPECT_EQ(options.m_nShadowBuffer2, SLauncherOptions::Disabled);
    EXPECT_EQ(options.m_nShadowBuffer1, SLauncherOptions::Full);
    // Untouched by the rule.
    EXPECT_EQ(options.m_bFog, 1);
    EXPECT_EQ(options.m_bWindyBranches, 1);
}

// All twenty environment and size pairs are tried; Normalise changes buffer 1 only for Night with
// Disabled and leaves every other pair as it was.
TEST(LauncherOptions, OnlyNightTurnsADisabledFirstBufferToFull)
{
    for (int environment = 0; environment < 5; ++environment) {
        for (int size = 0; size < 4; ++size) {
            SLauncherOptions options;
            options.m_nEnvironment = environment;
            options.m_nShadowBuffer1 = size;
            LauncherNormalise(options);
            const bool changed = environment == SLauncherOptions::Night && size == SLauncherOptions::Disabled;
            EXPECT_EQ(options.m_nShadowBuffer1, changed ? SLauncherOptions::Full : size);
        }
    }
}

// Each exact width picks its size index; any other width, zero and negative included, falls back
// to index 2, the 1024 size.
TEST(LauncherOptions, StartWindowSizeMatchesTheScreenWidthElse1024)
{
    const int cases[][2] = {{640, 0}, {800, 1}, {1024, 2}, {1280, 3}, {1600, 4},
                            {1920, 2}, {1366, 2}, {0, 2},   {-1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(LauncherStartWindowSize(c[0]), c[1]) << c[0];
}

} // namespace
