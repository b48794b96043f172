// Statistics overlay: nothing drawn yet; each drawn frame adds its rate to
// the benchmark accumulators.
#include "StatsOverlay.h"

#include "DemoWindow.h"

void CStatsOverlay::Init(int, int, float) { m_bInitialised = true; }

void CStatsOverlay::Draw(CDemoWindow* window, bool)
{
    if (window == nullptr || !(window->m_dFrameTime > 0.0))
        return;
    const float rate = static_cast<float>(1.0 / window->m_dFrameTime);
    ++m_nFrameCount;
    m_fRateSum += rate;
    if (rate > m_fRateMax)
        m_fRateMax = rate;
    if (rate < m_fRateMin)
        m_fRateMin = rate;
}
