// The frame-rate graph's values: the swap history (seconds a frame) turned
// into rates, their largest value and the grid's tick spacing. Values that
// are no finite positive time are left out, and a graph whose largest rate
// is not above 0 (or that has fewer than two rates) has no grid or line.
#ifndef QOR_RATE_GRAPH_H
#define QOR_RATE_GRAPH_H

#include "TickSpacing.h"

#include <vector>

class CRateGraph {
public:
    explicit CRateGraph(const std::vector<double>& swapHistory);

    bool HasLine() const { return m_vRates.size() >= 2 && m_dLargest > 0.0; }
    const std::vector<double>& GetRates() const { return m_vRates; }
    double GetLargest() const { return m_dLargest; }
    // The rates of the grid lines, 0 up to the largest rate.
    std::vector<double> GridRates() const;

private:
    std::vector<double> m_vRates;
    double m_dLargest = 0.0;
};

#endif
