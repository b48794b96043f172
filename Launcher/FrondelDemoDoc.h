// The launcher's document: one value that nothing uses.
#ifndef FRONDEL_DEMO_DOC_H
#define FRONDEL_DEMO_DOC_H

#include "QorMfc.h"

class CFrondelDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CFrondelDemoDoc)
public:
    CFrondelDemoDoc() = default;
    int m_nUnused = 0;
};

#endif
