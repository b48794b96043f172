// The drawing properties of a Gm3 group; lighting, two-sided lighting,
// culling and depth writes act on OpenGL, the others are only carried.
#ifndef QOR_GM3I_PROPERTIES_H
#define QOR_GM3I_PROPERTIES_H

#include "Gm3Properties.h"

class CQorParser;

// The seven values are those of the exported properties.
class CGm3iProperties : public CGm3Properties {
public:
    // "properties" "{" (keyword number)* "}".
    void Parse(CQorParser& parser);
    // The first call in the process sets all four states; later calls set
    // only those that differ from the baseline (lit, one-sided, culled,
    // depth writes).
    void Apply() const;
};

#endif
