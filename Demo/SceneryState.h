// What the scenery passes keep from frame to frame: the far projection the
// sun is projected with, the sun's place and glare, the occlusion queries of
// the sun and of the night lamp's glare, and the church map's fixed view.
#ifndef QOR_SCENERY_STATE_H
#define QOR_SCENERY_STATE_H

#include <Transform.h>

struct SSceneryState {
    bool m_bFarProjectionKept = false;
    double m_dFarProjection[16] = {};
    float m_fSunWindow[2] = {0.0f, 0.0f};   // viewport pixels
    float m_fSunFraction[2] = {0.0f, 0.0f}; // of the viewport
    float m_fGlare = 0.0f;
    // The sun's occlusion square: half side and full pixel count.
    unsigned m_nSunQuery = 0;
    float m_fSunHalfSide = 0.0f;
    int m_nSunFullCount = 0;
    int m_nSunVisiblePixels = 0;
    // The lamp's glare: query 1 sees the lamp shape whole, query 2 unhidden.
    unsigned m_nGlareQueries[2] = {0, 0};
    float m_fGlareAlpha = 0.0f;
    // Kept once the church map's view is first taken.
    CTransform m_ChurchView;
};

#endif
