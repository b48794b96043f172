// Smoke trails of the missiles: emitters of camera-facing particles. Calls
// only, yet.
#ifndef QOR_SMOKE_EMITTER_H
#define QOR_SMOKE_EMITTER_H

#include <Vec.h>

class CSmokeParticle {
public:
    static void LoadTexture(int resourceId);
};

class CSmokeEmitter {
public:
    void SetTime(float seconds) { m_fTime = seconds; }
    void Emit() {}
    void SortAndDraw() {}
    void Clear() {}

    bool m_bPaused = true;
    CVec m_vPosition;
    float m_fTime = 0.0f;
};

#endif
