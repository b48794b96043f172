// An exported strip vertex: ten attribute indices, -2 while unset.
#ifndef QOR_GM3_VERTEX_H
#define QOR_GM3_VERTEX_H

class CGm3Vertex {
public:
    static const int IndexCount = 10;
    static const int Unset = -2;

    CGm3Vertex();
    CGm3Vertex(const CGm3Vertex& other);
    CGm3Vertex& operator=(const CGm3Vertex& other);
    // Leaves the indices unset again, so a stale copy is never mistaken for data.
    ~CGm3Vertex();

    int m_nIndex[IndexCount];
};

#endif
