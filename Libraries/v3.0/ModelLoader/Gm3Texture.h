// The first texture layer of an exported group, with the values the file
// gave it.
#ifndef QOR_GM3_TEXTURE_H
#define QOR_GM3_TEXTURE_H

#include "Gm3TextureHandle.h"
#include "QorVector.h"

class CGm3Texture {
public:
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
