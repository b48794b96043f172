// A smoke source: emits particles along the path its source moved since the
// last emission, at most 20 a call and 10000 held, ages them, and draws them
// farthest first in one batch.
#ifndef QOR_SMOKE_EMITTER_H
#define QOR_SMOKE_EMITTER_H

#include "SmokeParticle.h"

#include <Vec.h>

#include <vector>

class CSmokeEmitter {
public:
    static constexpr int kMostPerCall = 20;
    static constexpr size_t kMostHeld = 10000;

    CSmokeEmitter() = default;
    virtual ~CSmokeEmitter();
    CSmokeEmitter(const CSmokeEmitter&) = delete;
    CSmokeEmitter& operator=(const CSmokeEmitter&) = delete;

    // Also the process-wide smoke time.
    void SetTime(float seconds);
    // Emission (unless paused), then every particle ages; the dead go.
    void Emit();
    void SortAndDraw();
    // No particles; the next Emit starts afresh.
    void Clear();

    const std::vector<CSmokeParticle*>& GetParticles() const { return m_vParticles; }

    float m_fWidth = 18.0f;
    float m_fHeight = 15.0f;
    float m_fLifetimeSpread = 3.0f;
    float m_fLifetime = 1.5f;
    CVec m_vPosition{0.0f, 0.0f, 0.0f};
    float m_fRate = 150.0f;
    float m_fTime = 0.0f;
    float m_fLastEmit = -1.0f;
    float m_fSizeSpread = 4.5f;
    CVec m_vLastPosition{0.0f, 0.0f, 0.0f};
    bool m_bPaused = false;

private:
    void Add(const CVec& position, float halfWidth, float halfHeight, float lifetime);

    std::vector<CSmokeParticle*> m_vParticles;
};

#endif
