// A vertex of a Gm3 strip: indices into the group's coordinate, normal and
// four texture-coordinate tables; -2 while the file has not set one.
#ifndef QOR_GM3I_VERTEX_H
#define QOR_GM3I_VERTEX_H

class CGm3iVertex {
public:
    enum EIndex { Coord = 0, Normal = 1, Texture0 = 2, IndexCount = 6 };
    static const int Unset = -2;

    CGm3iVertex()
    {
        for (int& index : m_nIndex)
            index = Unset;
    }
    explicit CGm3iVertex(int coord) : CGm3iVertex() { m_nIndex[Coord] = coord; }

    int m_nIndex[IndexCount];
};

#endif
