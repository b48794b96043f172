// One smoke particle: born at the smoke time of its emission, it drifts,
// grows to seven times its size and plays the 53 cells of the smoke atlas
// over its lifetime, drawn as a camera-facing quad turned by a random
// number of quarter turns.
#ifndef QOR_SMOKE_PARTICLE_H
#define QOR_SMOKE_PARTICLE_H

#include "AtlasCells.h"

#include <Transform.h>
#include <Vec.h>

class CQorRandom;

class CSmokeParticle {
public:
    static constexpr int kLastFrame = 52;

    // Birth time = the current smoke time; quarter turns drawn at random.
    CSmokeParticle(const CVec& position, float halfWidth, float halfHeight, float lifetime);
    virtual ~CSmokeParticle() = default;

    // Age e = (smoke time - birth) x (60 / path duration); frame = e /
    // lifetime x 54 + 0.5, truncated; half-size x (1 + 6 e / lifetime);
    // position = start + drift x factor x e^2.
    void Update();
    // Past the last atlas cell, or with no life to live: a lifetime not above
    // 0, or born after the smoke time (the path ran back without a Clear).
    bool IsDead() const;
    void ComputeDistance();
    // Inside BeginBatch / EndBatch.
    void Draw() const;
    // Vertex j of the quad takes cell corner (j - quarter turns) mod 4 of
    // (left, bottom), (right, bottom), (right, top), (left, top).
    static int CornerOf(int vertex, int quarterTurns);

    // Process-wide smoke state.
    static CQorRandom& Random();
    static void SetTexture(unsigned texture);
    static CAtlasCells& Atlas();
    static void SetCameraPosition(const CVec& camera);
    // Maps the sprite's x and y to the view plane; null for identity.
    static void SetCameraRotation(const CTransform* rotation);
    static void SetDrift(const CVec& direction, float factor);
    static void SetSmokeTime(float seconds);
    static float GetSmokeTime();
    static void SetPathDuration(float seconds);
    // 60 / path duration: ages are measured on a 60-second path.
    static float PathScale();
    static void BeginBatch();
    static void EndBatch();

    int m_nFrame = 0;
    float m_fBaseWidth, m_fBaseHeight;
    CVec m_vStart;
    CVec m_vPosition;
    float m_fLifetime;
    float m_fBirthTime;
    int m_nOrientation;
    float m_fWidth, m_fHeight;
    float m_fDistance = 0.0f;

private:
    bool m_bSpent = false;
};

#endif
