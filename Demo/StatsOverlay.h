// The statistics bar across the top of the window (bar image, pie chart of
// drawn and culled triangles, wind gauge, frame-rate graph, numbers and
// switches), the logo in a corner, the help screen, and the benchmark
// accumulators the closing screen reads.
#ifndef QOR_STATS_OVERLAY_H
#define QOR_STATS_OVERLAY_H

#include "Overlay.h"

#include <QorBitmapText.h>

class CDemoWindow;

class CStatsOverlay {
public:
    // Screen size, help screen and the logo for the screen and aspect.
    void Init(int screenWidth, int screenHeight, float aspect);
    // Counts the frame's rate when it has a time; then the bar unless logo
    // only, and the logo.
    void Draw(CDemoWindow* window, bool logoOnly);
    void DrawHelp();
    // Every registered object: no triangles, left out until tested again.
    void ResetCounters();
    // The five counts from the registry's states.
    void CountTriangles();

    int m_nFrustumTriangles = 0;
    int m_nOccludedTriangles = 0;
    int m_nTotalTriangles = 0;
    int m_nDrawnTriangles = 0;
    int m_nTreeTriangles = 0;
    int m_nFrameCount = 0;
    float m_fRateSum = 0.0f;
    float m_fRateMax = 0.0f;
    float m_fRateMin = 3.4028235e38f;
    COverlay m_HelpScreen;
    unsigned m_nBarTexture = 0;
    CQorBitmapText m_Text;
    COverlay m_Logo;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    bool m_bInitialised = false;

private:
    void Enter2D();
    void Leave2D();
    void DrawPieChart();
    void DrawWindGauge(float wind);
    void DrawBar();
    void DrawTexts(const CDemoWindow& window);

    bool m_bBarTried = false;
    bool m_bFontSet = false;
};

#endif
