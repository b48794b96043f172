// Vertex memory for streamed drawing: one block, registered as the vertex
// array range when the driver offers one, handed out in sets that a subclass
// draws. Where the driver reads the range after a draw returns, each drawn set
// is fenced so it is not refilled while still in use.
#ifndef QOR_VERTEX_ARRAY_MGR_H
#define QOR_VERTEX_ARRAY_MGR_H

#include <cstddef>
#include <vector>

class CQorVertexArrayMgr {
public:
    // Sets of up to vertexCount vertices of floatsPerVertex floats each.
    CQorVertexArrayMgr(int vertexCount, int floatsPerVertex);
    virtual ~CQorVertexArrayMgr();
    CQorVertexArrayMgr(const CQorVertexArrayMgr&) = delete;
    CQorVertexArrayMgr& operator=(const CQorVertexArrayMgr&) = delete;

    // Sets up the memory and fences on the current OpenGL context.
    // True on failure (no current context, no memory); nothing is usable then.
    bool Init();
    bool IsInitialized() const { return m_bInitialized; }
    // Whether the memory is registered as the driver's vertex array range.
    bool UsesRange() const { return m_bUsesRange; }
    // Whether a drawn set's block waits for the card before it is filled
    // again: only for a range the driver reads after the draw returns, not
    // for client memory (no range, or the extension library's own range).
    bool WaitsForDrawnSets() const { return m_bDriverReadsLater; }

    // Room for one set, or null when the set does not fit (more vertices than
    // a set holds, none, another vertex size, or no successful Init). A set
    // still waiting to be drawn is drawn first.
    float* NextSet(int vertexCount, int floatsPerVertex);
    // Hands the set given by the last NextSet to DrawSet and fences it.
    void DrawPendingSet();

    // Around a run of sets: registers and enables the range (when there is
    // one); DisableVAR turns it off again.
    void EnableVAR();
    void DisableVAR();
    // Draws a forgotten set, waits until the card has read every set and
    // starts the next run at the first block.
    void Finish();

    // Gives the memory and fences back; needs the context Init ran on.
    void Release();

    int GetSetVertexCount() const { return m_nVertexCount; }
    int GetFloatsPerVertex() const { return m_nFloatsPerVertex; }
    // Sets handed to DrawSet since Init.
    long long GetDrawnSetCount() const { return m_nDrawnSets; }

    static constexpr int kBlocks = 2;

protected:
    // Draws one filled set; data holds vertexCount vertices.
    virtual void DrawSet(const float* data, int vertexCount) = 0;

private:
    void WaitForBlock(int block);

    int m_nVertexCount;
    int m_nFloatsPerVertex;
    size_t m_nBlockFloats = 0;
    std::vector<float> m_vMemory;
    unsigned int m_nFences[kBlocks] = {};
    bool m_bFenced[kBlocks] = {};
    bool m_bFences = false;
    bool m_bInitialized = false;
    bool m_bUsesRange = false;
    bool m_bDriverReadsLater = false;
    int m_nNextBlock = 0;
    int m_nPendingBlock = -1;
    int m_nPendingVertices = 0;
    long long m_nDrawnSets = 0;
};

#endif
