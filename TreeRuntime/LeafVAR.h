// The leaf vertex arrays of the process: 40,000 vertices of packed colour,
// s, t, x, y, z (24 bytes) per set, drawn as quads.
#ifndef FRONDEL_LEAF_VAR_H
#define FRONDEL_LEAF_VAR_H

#include "QorVertexArrayMgr.h"

class CLeafVAR : public CQorVertexArrayMgr {
public:
    static constexpr int kVertices = 40000;
    static constexpr int kFloatsPerVertex = 6;

    CLeafVAR() : CQorVertexArrayMgr(kVertices, kFloatsPerVertex) {}

    // The one instance the leaf drawing streams through.
    static CLeafVAR& Instance();

    // Vertices of the last set drawn; how many sets were drawn is the
    // manager's count.
    int GetLastSetVertexCount() const { return m_nLastSetVertices; }

protected:
    void DrawSet(const float* data, int vertexCount) override;

private:
    int m_nLastSetVertices = 0;
};

#endif
