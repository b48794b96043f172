// Rules of the options form; see LauncherOptions.h.
#include "LauncherOptions.h"

// Night disables all four controls and shortens list 1 to 3 items. Outside Night, only Animated
// depends on buffer 2: with Spring and buffer 2 Disabled, every control is enabled except
// Animated.
SLauncherEnabling LauncherEnabling(const SLauncherOptions& options)
{
    const bool night = options.m_nEnvironment == SLauncherOptions::Night;
    SLauncherEnabling enabling;
    enabling.m_bDynamicShadows = !night;
    enabling.m_bVertexArrays = !night;
    enabling.m_bShadowBuffer2 = !night;
    enabling.m_bAnimated = !night && options.m_nShadowBuffer2 != SLauncherOptions::Disabled;
    enabling.m_nShadowBuffer1Items = night ? 3 : 4;
    return enabling;
}

void LauncherNormalise(SLauncherOptions& options)
{
    // Needed because list 1 at Night has no Disabled entry to select.
    if (options.m_nEnvironment == SLauncherOptions::Night && options.m_nShadowBuffer1 == SLauncherOptions::Disabled)
        options.m_nShadowBuffer1 = SLauncherOptions::Full;
}

void LauncherApplyNight(SLauncherOptions& options)
{
    options.m_bDynamicShadows = 1;
    options.m_bVertexArrays = 0;
    options.m_bAnimated = 0;
    options.m_nShadowBuffer2 = SLauncherOptions::Disabled;
}

// Only an exact width match counts: a 1366-pixel-wide screen gives Size1024.
int LauncherStartWindowSize(int screenWidth)
{
    const int widths[] = {640, 800, 1024, 1280, 1600};
    for (int size = 0; size < 5; ++size)
        if (widths[size] == screenWidth)
            return size;
    return SLauncherOptions::Size1024;
}
