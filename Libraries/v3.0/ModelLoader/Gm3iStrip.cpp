// Triangle counting of a Gm3 strip.
#include "Gm3iStrip.h"

#include <cstddef>

// Only equality with position i-2 drops a triangle; for example, coordinates 0,1,0,2 give 1.
int CGm3iStrip::CountTriangles() const
{
    int count = 0;
    for (std::size_t i = 2; i < m_vVertices.size(); ++i)
        if (m_vVertices[i].m_nIndex[CGm3iVertex::Coord] != m_vVertices[i - 2].m_nIndex[CGm3iVertex::Coord])
            ++count;
    return count;
}
