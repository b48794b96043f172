// The leaf vertex arrays of the process: 40,000 vertices of packed colour,
// s, t, x, y, z (24 bytes) per set, drawn as quads.
#ifndef FRONDEL_LEAF_VAR_H
#define FRONDEL_LEAF_VAR_H

#include <vector>

#include "QorVertexArrayMgr.h"

class CLeafVAR : public CQorVertexArrayMgr {
public:
    static constexpr int kVertices = 40000;
    static constexpr int kFloatsPerVertex = 6;

    CLeafVAR() : CQorVertexArrayMgr(kVertices, kFloatsPerVertex) {}

    // The one instance the leaf drawing streams through.
    static CLeafVAR& Instance();

    // Vertex counts of the sets drawn since the last ClearSetLog.
    const std::vector<int>& GetSetLog() const { return m_vSetLog; }
    void ClearSetLog() { m_vSetLog.clear(); }

protected:
    void DrawSet(const float* data, int vertexCount) override;

private:
    std::vector<int> m_vSetLog;
};

#endif
