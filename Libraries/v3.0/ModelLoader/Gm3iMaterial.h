// The material of a Gm3 group, read from a mat block and sent to OpenGL
// without repeating what the previous group already sent.
#ifndef QOR_GM3I_MATERIAL_H
#define QOR_GM3I_MATERIAL_H

#include "Gm3Material.h"

#include <string>

class CQorParser;

// The colours and shininess are those of the exported material; the name
// is the reader's own.
class CGm3iMaterial : public CGm3Material {
public:
    // "mat" a r g b a, d ..., e ..., sp ..., sh value.
    void Parse(CQorParser& parser);
    // glMaterial for each value that differs from the last one sent.
    void Apply() const;
    // The next Apply sends everything.
    static void ResetAppliedState();

    std::string m_strName = "Unknown";
};

#endif
