// The drawing properties of a Gm3 group; lighting, two-sided lighting,
// culling and depth writes act on OpenGL, the others are only carried.
#ifndef QOR_GM3I_PROPERTIES_H
#define QOR_GM3I_PROPERTIES_H

class CQorParser;

class CGm3iProperties {
public:
    // "properties" "{" (keyword number)* "}".
    void Parse(CQorParser& parser);
    // The first call in the process sets all four states; later calls set
    // only those that differ from the baseline (lit, one-sided, culled,
    // depth writes).
    void Apply() const;

    bool m_bLit = true;
    bool m_bTwosided = false;
    bool m_bBackfaced = true;
    bool m_bZbufwrites = true;
    bool m_bCastsShadows = true;
    bool m_bIncludedInOutput = true;
    bool m_bReceivesShadows = true;
};

#endif
