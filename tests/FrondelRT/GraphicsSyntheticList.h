// A pre-sorted leaf list made by hand: n leaves sharing one corner record,
// leaf k at (k, 0, 0), for tests of the leaf drawing paths.
#ifndef GRAPHICS_SYNTHETIC_LIST_H
#define GRAPHICS_SYNTHETIC_LIST_H

#include <cstdint>
#include <vector>

#include "LeafDrawList.h"

struct SSyntheticList {
    std::vector<int> windIndex;
    std::vector<float> windWeight;
    float corners[20];
    SLeafDrawList list;

    SSyntheticList(size_t n, int index, float weight, uint32_t colour)
    {
        windIndex.assign(n, index);
        windWeight.assign(n, weight);
        for (int corner = 0; corner < 4; ++corner) {
            float* c = corners + 5 * corner;
            c[0] = float(corner);        // s
            c[1] = float(corner) + 0.5f; // t
            c[2] = corner == 1 || corner == 2 ? -0.5f : 0.5f;
            c[3] = 0.0f;
            c[4] = corner < 2 ? 1.0f : 0.0f;
        }
        list.colors.assign(n, colour);
        list.positions.resize(3 * n);
        list.entries.resize(n);
        for (size_t k = 0; k < n; ++k) {
            list.positions[3 * k] = float(k);
            SLeafDrawEntry& e = list.entries[k];
            e.windIndex = &windIndex[k];
            e.color = &list.colors[k];
            e.position = &list.positions[3 * k];
            e.windWeight = &windWeight[k];
            e.corners = corners;
        }
    }
};

#endif
