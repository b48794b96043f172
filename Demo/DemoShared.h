// Process-wide values of the demonstration that the window, the trees and the
// culling code share: wind, path time, the sun point, the windy-branches
// switch and the tables the program carries.
#ifndef QOR_DEMO_SHARED_H
#define QOR_DEMO_SHARED_H

#include <Transform.h>

#include <cstddef>

class CDemoWindow;

struct SDemoShared {
    float m_fWindStrength = 0.0f;
    // The gust ceiling and the season's maximum wind are this one value.
    float m_fMaxWindStrength = 0.8f;
    bool m_bWindyBranches = false;
    // Off only while the shadow-caster pass draws.
    bool m_bLodInForce = true;
    float m_fPathTime = 0.0f;
    float m_fTrackDuration = 60.0f;
    float m_fSun[3] = {0.0f, 0.0f, 0.0f};
    float m_fCamera[3] = {0.0f, 0.0f, 0.0f};
    CTransform m_Modelview;
    CDemoWindow* m_pWindow = nullptr;
};

SDemoShared& QorDemoShared();

// Tables of 32-bit floats the program carries (camera paths, machine and
// smoke tracks, gusts): the provider answers a name with the values and
// their count, or null. Installed by the program; tests install their own.
typedef const float* (*QorDemoTableProvider)(const char* name, size_t* count);
QorDemoTableProvider QorSetDemoTableProvider(QorDemoTableProvider provider);
// The table of that name, or null (count 0) when unknown.
const float* QorGetDemoTable(const char* name, size_t* count);

#endif
