// Vertex memory handed out in sets: two blocks used in turn, so one can be
// filled while the card still reads the other; a fence per block says when
// the card is done with it, where the card reads it after the draw.
#include "QorVertexArrayMgr.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <exception>

#include "QorOpenGLExtensions.h"

namespace {

// Streamed sets are a few megabytes; a request far beyond that is a mistake.
const size_t kMaxBlockFloats = size_t(64) * 1024 * 1024;

bool ContextIsCurrent()
{
    return glGetString(GL_VERSION) != nullptr;
}

// Whether the extension library provides the range itself: it stays client
// memory, which the driver has read by the time a draw returns.
bool RangeIsClientMemory()
{
    const char* name = "GL_NV_vertex_array_range";
    const size_t length = std::strlen(name);
    for (const char* p = QorUProvidedExtensionString(); (p = std::strstr(p, name)) != nullptr; p += length) {
        const char end = p[length];
        if (end == ' ' || end == '\0')
            return true;
    }
    return false;
}

} // namespace

CQorVertexArrayMgr::CQorVertexArrayMgr(int vertexCount, int floatsPerVertex)
    : m_nVertexCount(vertexCount), m_nFloatsPerVertex(floatsPerVertex)
{
}

CQorVertexArrayMgr::~CQorVertexArrayMgr()
{
    // The context may be gone by now: only the memory is ours to free here.
}

bool CQorVertexArrayMgr::Init()
{
    if (m_bInitialized)
        return false;
    if (m_nVertexCount <= 0 || m_nFloatsPerVertex <= 0 || !ContextIsCurrent())
        return true;
    const size_t vertices = static_cast<size_t>(m_nVertexCount);
    const size_t perVertex = static_cast<size_t>(m_nFloatsPerVertex);
    if (vertices > kMaxBlockFloats / perVertex)
        return true;
    m_nBlockFloats = vertices * perVertex;
    try {
        m_vMemory.assign(m_nBlockFloats * kBlocks, 0.0f);
    } catch (const std::exception&) {
        m_nBlockFloats = 0;
        return true;
    }
    m_bUsesRange = QorULoadNVVertexArrayRange() && glVertexArrayRangeNV != nullptr;
    // Waiting for every other set stalls a software renderer on each one;
    // client memory needs none of it.
    m_bDriverReadsLater = m_bUsesRange && !RangeIsClientMemory();
    m_bFences = m_bDriverReadsLater && QorULoadNVFence() && glGenFencesNV != nullptr &&
                glSetFenceNV != nullptr && glFinishFenceNV != nullptr && glDeleteFencesNV != nullptr;
    if (m_bFences)
        glGenFencesNV(kBlocks, m_nFences);
    for (bool& fenced : m_bFenced)
        fenced = false;
    m_nNextBlock = 0;
    m_nPendingBlock = -1;
    m_nPendingVertices = 0;
    m_nDrawnSets = 0;
    m_bInitialized = true;
    return false;
}

void CQorVertexArrayMgr::WaitForBlock(int block)
{
    if (!m_bFenced[block])
        return;
    if (m_bFences)
        glFinishFenceNV(m_nFences[block]);
    else if (m_bDriverReadsLater)
        glFinish();
    m_bFenced[block] = false;
}

float* CQorVertexArrayMgr::NextSet(int vertexCount, int floatsPerVertex)
{
    if (!m_bInitialized || vertexCount <= 0 || vertexCount > m_nVertexCount ||
        floatsPerVertex != m_nFloatsPerVertex)
        return nullptr;
    DrawPendingSet();
    const int block = m_nNextBlock;
    m_nNextBlock = (m_nNextBlock + 1) % kBlocks;
    WaitForBlock(block);
    m_nPendingBlock = block;
    m_nPendingVertices = vertexCount;
    return m_vMemory.data() + static_cast<size_t>(block) * m_nBlockFloats;
}

void CQorVertexArrayMgr::DrawPendingSet()
{
    if (m_nPendingBlock < 0)
        return;
    const int block = m_nPendingBlock;
    m_nPendingBlock = -1;
    DrawSet(m_vMemory.data() + static_cast<size_t>(block) * m_nBlockFloats, m_nPendingVertices);
    ++m_nDrawnSets;
    if (m_bFences)
        glSetFenceNV(m_nFences[block], GL_ALL_COMPLETED_NV);
    m_bFenced[block] = m_bDriverReadsLater;
}

void CQorVertexArrayMgr::EnableVAR()
{
    if (!m_bInitialized || !m_bUsesRange)
        return;
    glVertexArrayRangeNV(static_cast<GLsizei>(m_vMemory.size() * sizeof(float)), m_vMemory.data());
    glEnableClientState(GL_VERTEX_ARRAY_RANGE_NV);
}

void CQorVertexArrayMgr::DisableVAR()
{
    if (!m_bInitialized || !m_bUsesRange)
        return;
    glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
}

void CQorVertexArrayMgr::Finish()
{
    if (!m_bInitialized)
        return;
    DrawPendingSet();
    for (int block = 0; block < kBlocks; ++block)
        WaitForBlock(block);
    m_nNextBlock = 0;
}

void CQorVertexArrayMgr::Release()
{
    if (!m_bInitialized)
        return;
    m_nPendingBlock = -1;
    if (ContextIsCurrent()) {
        if (m_bFences)
            glDeleteFencesNV(kBlocks, m_nFences);
        if (m_bUsesRange)
            glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    }
    for (int block = 0; block < kBlocks; ++block) {
        m_nFences[block] = 0;
        m_bFenced[block] = false;
    }
    std::vector<float>().swap(m_vMemory);
    m_nBlockFloats = 0;
    m_bInitialized = false;
    m_bUsesRange = false;
    m_bDriverReadsLater = false;
    m_bFences = false;
}
