// The statistics overlay's choices by screen: text sizes by viewport
// height, the logo file by screen width and its placement by aspect ratio,
// the pie chart's sectors of drawn, frustum-culled and occluded triangles.
#ifndef QOR_STATS_LAYOUT_H
#define QOR_STATS_LAYOUT_H

#include <string>
#include <vector>

// Statistics bar text: 480 -> 8, 600 -> 10, 768 -> 12, 1024 -> 14, 1200 ->
// 18, any other height 16.
int StatsTextSize(int viewportHeight);
// Frame-rate counter text: 480 -> 6, 600 -> 7, 1024 -> 9, 1200 -> 10, any
// other height 8.
int RateTextSize(int viewportHeight);
// "..\data\FrondelLogo_<width>.png" for 640, 800, 1024 and 1280, else the
// 1600 one.
std::string LogoFile(int screenWidth);

struct SLogoPlacement {
    int m_nHorizontal, m_nVertical;
    float m_fX, m_fY;
};
// Aspect ratios compared exactly: 2.35, 1.77 and 1.83 centre the logo with
// its top edge at 0.21, 0.12, 0.13; any other puts its lower right corner at
// (0.98, 0.02).
SLogoPlacement LogoPlacement(float aspect);

struct SPieSector {
    float m_fColour[3];
    float m_fStart, m_fAngle; // radians
    int m_nSegments;          // triangle-strip steps
    bool m_bClosesDisc;       // its last rim point is angle 0
};
// Nothing for a total of 0. Segments = angle / (2 pi / 30), truncated; the
// drawn sector has at least one, a frustum sector without one is left out
// (the next sector starts where the drawn one ends), and the occluded sector
// closes the disc (a sliver with none).
std::vector<SPieSector> PieSectors(int drawn, int frustum, int occluded);

#endif
