// The water grid's triangle strips: one stretch of each pair of rows, cut
// to where the rows hold water, and the object's primitive count.
#ifndef QOR_WATER_STRIPS_H
#define QOR_WATER_STRIPS_H

#include "WaterDataFile.h"

#include <vector>

struct SWaterStrip {
    int m_nRow;         // the strip runs between rows r and r + 1
    int m_nFirstColumn; // first emitted column
    int m_nPairs;       // vertex pairs (columns) emitted; 0 for an empty strip
};

class CWaterStrips {
public:
    // One strip per row pair 0..R - 2. Scanning columns from 0, a stretch
    // starts at the first column where both rows hold water, one column
    // earlier when that column is not 0; from then on the emitted column
    // trails the scanned one by that column, and the stretch ends, after at
    // least five pairs, once the scanned column is dry in both rows, or with
    // column C - 2.
    static std::vector<SWaterStrip> Build(const CWaterDataFile& data);
    // 2 for the far plane plus 2 x (k - 1) for each strip of k >= 1 pairs.
    static int PrimitiveCount(const std::vector<SWaterStrip>& strips);
};

// Unit-0 coordinates of the map texture at a world position.
inline void WaterMapCoords(float x, float y, float& s, float& t)
{
    s = x * 0.00005882353f + 0.475f;
    t = ((y + 23863.342f) * 0.00002755368f - 0.25f) * 4.0f;
}

#endif
