// What changes with the season and the camera: lights, fog, shadow darkness,
// wind ceiling, music, leaf and sky images, and the camera cut fractions.
#ifndef QOR_DEMO_SEASONS_H
#define QOR_DEMO_SEASONS_H

#include <vector>

enum EQorSeason { QorSpring = 0, QorFall = 1, QorWinter = 2, QorNight = 3 };

struct SSeasonLook {
    bool m_bVertexArrayRange;
    float m_fModelAmbient[4];
    float m_fShadowDarkness;
    float m_fSunAmbient[4];
    float m_fSunDiffuse[4];
    float m_fSunSpecular[4];
    float m_fFogColour[4];
    int m_nWaterLook;
    float m_fMaxWind;
    float m_fFogStart;
    float m_fFogEnd;
    float m_fFogDensity;
    const char* m_pMusic[3]; // by camera 0..2
    bool m_bSun;             // sun sprite, else the moon
    unsigned m_nLeafResource;
    unsigned m_nSkyResource;
};

// The look of season 0..3; null for any other number.
const SSeasonLook* QorSeasonLook(int season);

// The cut fractions of camera 0..2 (the first camera has none); an invalid
// camera number gives the first camera's (none).
std::vector<float> QorCameraCuts(int camera);

// Names of the camera path tables: "camera_path_1" for camera 0, ...
const char* QorCameraPathTableName(int camera);

#endif
