// The material of an exported group: four colours and the shininess.
#ifndef QOR_GM3_MATERIAL_H
#define QOR_GM3_MATERIAL_H

#include "QorVector.h"

class CGm3Material {
public:
    CVec m_vAmbient{0.2f, 0.2f, 0.2f, 1.0f};
    CVec m_vDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
    CVec m_vEmission{0.0f, 0.0f, 0.0f, 1.0f};
    float m_fShininess = 25.6f;
    CVec m_vSpecular{0.0f, 0.0f, 0.0f, 1.0f};
};

#endif
