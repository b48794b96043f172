// Rates from frame times, and the grid under them.
#include "RateGraph.h"

#include <cmath>

// A frame time of 0.25 s gives rate 4. Zero, NaN or infinite times are skipped, and so is a tiny
// time whose reciprocal overflows to infinity.
CRateGraph::CRateGraph(const std::vector<double>& swapHistory)
{
    for (double seconds : swapHistory) {
        if (seconds == 0.0 || !std::isfinite(seconds))
            continue;
        const double rate = 1.0 / seconds;
        if (!std::isfinite(rate))
            continue;
        m_vRates.push_back(rate);
        if (rate > m_dLargest)
            m_dLargest = rate;
    }
}

std::vector<double> CRateGraph::GridRates() const
{
    std::vector<double> lines;
    STickSpacing ticks;
    if (!HasLine() || !ComputeTickSpacing(0.0, m_dLargest, ticks))
        return lines;
    // Steps from the spacing's first value by its spacing up to the largest rate. The 1000 cap
    // bounds the list when the spacing is very small.
    for (double rate = ticks.m_dFirst; rate <= m_dLargest && lines.size() < 1000; rate += ticks.m_dSpacing)
        lines.push_back(rate);
    return lines;
}
