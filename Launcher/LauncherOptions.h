// The options form's values, their start values and the rules that tie them
// together: which controls are enabled, what the Night choice sets, and the
// first window size. Plain values, no window needed.
#ifndef LAUNCHER_OPTIONS_H
#define LAUNCHER_OPTIONS_H

struct SLauncherOptions {
    enum EAspect { Standard, Widescreen, CinemaWide, CinemaScope };
    enum EEnvironment { Spring, Fall, Winter, Night, Loop };
    enum EWindowSize { Size640, Size800, Size1024, Size1280, Size1600 };
    enum EShadowSize { Full, Half, Quarter, Disabled };
    enum ECamera { DaylightPaths, NightPaths, SinglePath };

    // In the order the form exchanges them.
    int m_nAspect = CinemaScope;
    int m_bFog = 1;
    int m_bLevelOfDetail = 1;
    int m_bLowWind = 1;
    int m_bSound = 1;
    int m_bVertexArrays = 1;
    int m_nEnvironment = Spring;
    int m_b16BitColor = 0;
    int m_nWindowSize = Size1024;
    int m_bInvertMouse = 0;
    int m_bDynamicShadows = 1;
    int m_bWindyBranches = 1;
    int m_nShadowBuffer1 = Full;
    int m_nShadowBuffer2 = Full;
    int m_bAnimated = 1;
    int m_nCamera = DaylightPaths;
};

// Which controls the values leave enabled, and how many sizes list 1 offers.
struct SLauncherEnabling {
    bool m_bDynamicShadows;
    bool m_bVertexArrays;
    bool m_bShadowBuffer2;
    bool m_bAnimated;
    int m_nShadowBuffer1Items; // "Disabled" is not offered at Night
};

SLauncherEnabling LauncherEnabling(const SLauncherOptions& options);

// After each exchange: at Night a shadow buffer 1 of Disabled becomes Full.
void LauncherNormalise(SLauncherOptions& options);

// The Night choice: shadows on, vertex arrays and animation off, buffer 2 Disabled.
void LauncherApplyNight(SLauncherOptions& options);

// The window size whose width is the screen's, else 1024 x 768.
int LauncherStartWindowSize(int screenWidth);

#endif
