// Wet stretches of the water grid's row pairs.
#include "WaterStrips.h"

namespace {

// A strip may end at a dry column only after this many pairs.
const int kLeastPairs = 5;

} // namespace

std::vector<SWaterStrip> CWaterStrips::Build(const CWaterDataFile& data)
{
    std::vector<SWaterStrip> strips;
    const int columns = data.m_nColumns;
    for (int r = 0; r + 1 < data.m_nRows; ++r) {
        SWaterStrip strip = {r, 0, 0};
        int start = -1;
        for (int c = 0; c < columns; ++c) {
            if (data.IsWet(r, c) && data.IsWet(r + 1, c)) {
                start = c;
                break;
            }
        }
        if (start >= 0) {
            // Starting one column early includes the dry edge column before the water in the
            // strip.
            const int lag = start > 0 ? 1 : 0;
            strip.m_nFirstColumn = start - lag;
            // With 10 columns and water from column 3, the strip starts at column 2. Scanning c =
            // 3..9 with no dry stop gives 7 pairs, covering columns 2..8.
            for (int c = start; c - lag <= columns - 2; ++c) {
                ++strip.m_nPairs;
                const bool dry = !data.IsWet(r, c) && !data.IsWet(r + 1, c);
                if (strip.m_nPairs >= kLeastPairs && dry)
                    break;
            }
        }
        // Row pairs without water still get a strip of 0 pairs, so strip i always belongs to row
        // pair i.
        strips.push_back(strip);
    }
    return strips;
}

int CWaterStrips::PrimitiveCount(const std::vector<SWaterStrip>& strips)
{
    // Strips of 7 and 0 pairs give 2 + 12 = 14. A single pair adds nothing.
    int count = 2;
    for (const SWaterStrip& strip : strips)
        if (strip.m_nPairs >= 1)
            count += 2 * (strip.m_nPairs - 1);
    return count;
}
