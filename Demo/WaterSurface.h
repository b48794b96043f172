// The lake: a fixed grid of water vertices baked into one display list and
// animated on the graphics side by a vertex program with ten travelling
// waves, a cube-map reflection and a scrolling detail texture; one of its two
// programs also projects the shadow map.
#ifndef QOR_WATER_SURFACE_H
#define QOR_WATER_SURFACE_H

#include "CulledObject.h"
#include "WaterWaves.h"

class CWaterSurface : public CCulledObject {
public:
    static const char* const kShadowProgram;
    static const char* const kPlainProgram;

    CWaterSurface();

    // Textures, cube map (by the season), display list and programs, once: a
    // second call does nothing. Needs a current context.
    void Init();
    void SetTime(float seconds) { m_fTime = seconds; }
    // The program constants for the time, then the list.
    void Draw() override;

    int m_nRows = 300;
    int m_nColumns = 30;
    float m_fTime = 0.0f;
    float m_fScrollSpeed = 0.075f;
    float m_fFrequencyScale = 0.05f;
    float m_fAmplitudeXScale = 0.025f;
    float m_fAmplitudeYScale = 0.25f;
    float m_fAmplitudeZ = 3.5f;
    float m_fAlphaAmplitude = 0.15f;
    unsigned m_nDisplayList = 0;
    int m_nSeason = 0;
    CWaterWaves m_Waves;
    bool m_bShadowProgram = true;
    unsigned m_nMapTexture = 0;
    unsigned m_nWaveTexture = 0;
    unsigned m_nDetailTexture = 0;
    unsigned m_nCubeMap = 0;
    unsigned m_nProgramShadow = 0;
    unsigned m_nProgramPlain = 0;
    float m_fCameraX = 0.0f;
    float m_fCameraY = 0.0f;
    float m_fCameraZ = 0.0f;
    int m_nPrimitives = 0;
    bool m_bInitialised = false;

private:
    unsigned LoadProgram(const char* text);
};

#endif
