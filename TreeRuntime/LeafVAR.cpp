// Draws one filled set of leaf vertices from the client arrays that the
// leaf run has enabled.
#include "LeafVAR.h"

#include <GL/gl.h>

CLeafVAR& CLeafVAR::Instance()
{
    static CLeafVAR arrays;
    return arrays;
}

void CLeafVAR::DrawSet(const float* data, int vertexCount)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    glColorPointer(4, GL_UNSIGNED_BYTE, 24, bytes);
    glTexCoordPointer(2, GL_FLOAT, 24, bytes + 4);
    glVertexPointer(3, GL_FLOAT, 24, bytes + 12);
    glDrawArrays(GL_QUADS, 0, vertexCount);
    m_nLastSetVertices = vertexCount;
}
