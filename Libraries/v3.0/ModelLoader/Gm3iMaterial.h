// The material of a Gm3 group, read from a mat block and sent to OpenGL
// without repeating what the previous group already sent.
#ifndef QOR_GM3I_MATERIAL_H
#define QOR_GM3I_MATERIAL_H

#include "QorVector.h"

#include <string>

class CQorParser;

class CGm3iMaterial {
public:
    CGm3iMaterial();

    // "mat" a r g b a, d ..., e ..., sp ..., sh value.
    void Parse(CQorParser& parser);
    // glMaterial for each value that differs from the last one sent.
    void Apply() const;
    // The next Apply sends everything.
    static void ResetAppliedState();

    CVec m_vAmbient;
    CVec m_vDiffuse;
    CVec m_vEmission;
    float m_fShininess;
    CVec m_vSpecular;
    std::string m_strName;
};

#endif
