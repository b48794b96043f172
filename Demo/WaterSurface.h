// The lake: a grid of water vertices animated by a vertex program. Here the
// calls exist and draw nothing yet.
#ifndef QOR_WATER_SURFACE_H
#define QOR_WATER_SURFACE_H

#include "CulledObject.h"

class CWaterSurface : public CCulledObject {
public:
    CWaterSurface();

    void Init();
    void SetTime(float seconds) { m_fTime = seconds; }
    void Draw() override;

    float m_fTime = 0.0f;
    int m_nSeason = 0;
    bool m_bShadowProgram = true;
    bool m_bInitialised = false;
    float m_fCameraX = 0.0f;
    float m_fCameraY = 0.0f;
    float m_fCameraZ = 0.0f;
};

#endif
