// The statistics overlay and the help screen; it also keeps the benchmark
// accumulators the closing screen reads. Calls only, yet, but the
// accumulators count.
#ifndef QOR_STATS_OVERLAY_H
#define QOR_STATS_OVERLAY_H

class CDemoWindow;

class CStatsOverlay {
public:
    void Init(int screenWidth, int screenHeight, float aspect);
    void Draw(CDemoWindow* window, bool logoOnly);
    void DrawHelp() {}
    void ResetCounters() {}

    int m_nFrameCount = 0;
    float m_fRateSum = 0.0f;
    float m_fRateMax = 0.0f;
    float m_fRateMin = 3.4028235e38f;
    bool m_bInitialised = false;
};

#endif
