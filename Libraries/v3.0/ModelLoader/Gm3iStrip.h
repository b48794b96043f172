// A triangle strip of a Gm3 group: its vertices in order.
#ifndef QOR_GM3I_STRIP_H
#define QOR_GM3I_STRIP_H

#include "Gm3iVertex.h"

#include <vector>

class CGm3iStrip {
public:
    // Positions i from 2 to n-1 whose coordinate differs from that of i-2.
    int CountTriangles() const;

    std::vector<CGm3iVertex> m_vVertices;
};

#endif
