// The exported strip vertex.
#include "Gm3Vertex.h"

// Default construction and destruction set all ten indices to Unset; the copy constructor works
// through assignment, which copies each index.
CGm3Vertex::CGm3Vertex()
{
    for (int& index : m_nIndex)
        index = Unset;
}

CGm3Vertex::CGm3Vertex(const CGm3Vertex& other) { *this = other; }

CGm3Vertex& CGm3Vertex::operator=(const CGm3Vertex& other)
{
    for (int i = 0; i < IndexCount; ++i)
        m_nIndex[i] = other.m_nIndex[i];
    return *this;
}

CGm3Vertex::~CGm3Vertex()
{
    for (int& index : m_nIndex)
        index = Unset;
}
