// One texture layer of a Gm3 group: its image, environment, map type, edge
// modes and the carried values that only reach callers.
#ifndef QOR_GM3I_TEXTURE_H
#define QOR_GM3I_TEXTURE_H

#include "Gm3TextureHandle.h"
#include "QorVector.h"

#include <string>

class CQorParser;

class CGm3iTexture {
public:
    // "texture" "{" "file" "name" optional entries in their fixed order "}".
    void Parse(CQorParser& parser);

    // Name to number; unknown names log a warning and give the fixed value.
    static int LookupEnv(const std::string& name);
    static int LookupMap(const std::string& name);
    static int LookupEdge(const std::string& name);
    static CVec3 AxisVector(int code);

    bool HasFile() const { return !Gm3TextureFile(m_Texture).empty(); }
    // Enables 2-D texturing on the unit, binds the image and sets its
    // environment, wrap, filters and coordinate generation.
    void Setup(int unit, bool multitexture);

    bool m_bAlpha = true;
    float m_fLevel = 1.0f;
    int m_nEnv = 2;
    int m_nMap = 0;
    int m_nEdgeX = 2;
    int m_nEdgeY = 2;
    bool m_bMipmap = true;
    bool m_bReduced = false;
    float m_fRot = 0.0f;
    float m_fScale[2] = {1.0f, 1.0f};
    CGm3TextureHandle m_Texture;
    CVec3 m_vTrans;
    CVec3 m_vPlanarAxis1{1.0f, 0.0f, 0.0f};
    CVec3 m_vPlanarAxis2{0.0f, 1.0f, 0.0f};
};

#endif
