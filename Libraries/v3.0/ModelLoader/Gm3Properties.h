// The seven properties of an exported group.
#ifndef QOR_GM3_PROPERTIES_H
#define QOR_GM3_PROPERTIES_H

class CGm3Properties {
public:
    bool m_bLit = true;
    bool m_bTwosided = false;
    bool m_bBackfaced = true;
    bool m_bZbufwrites = true;
    bool m_bCastsShadows = true;
    bool m_bIncludedInOutput = true;
    bool m_bReceivesShadows = true;
};

#endif
