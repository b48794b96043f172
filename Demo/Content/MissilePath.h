// One missile and its smoke trail: a track over a smoke-path table, the
// part of the camera path in which the missile flies (start to end
// fraction) and in which it smokes (emission start to end), and the emitter.
#ifndef QOR_MISSILE_PATH_H
#define QOR_MISSILE_PATH_H

#include "SmokeEmitter.h"

#include "TransformTrack.h"

class CMissilePath {
public:
    // The emitter is set up as the scene uses it: half-size 16 x 11, size
    // spread 4, lifetime 0.75 s, lifetime spread 3 and the given rate.
    CMissilePath(float startFraction, float emitStartFraction, float endFraction, float rate);

    // The five missiles of the scene in order, their tracks still empty.
    static const float kFractions[5][2];
    static float RateOf(int index) { return index == 1 ? 400.0f : 125.0f; }

    // The missile is drawn strictly between its start and end fractions.
    bool Flies(float pathFraction) const;
    // The emitter runs strictly between its emission start and end fractions.
    bool Smokes(float pathFraction) const;

    // Per frame: pause outside the smoke window, follow the track at the
    // path time, then time, emission and ageing (drawing is separate).
    void UpdateSmoke(float pathTime, float pathFraction);

    CTransformTrack m_Track{30.0f};
    float m_fStartFraction;
    float m_fEmitStartFraction;
    float m_fEndFraction;
    CSmokeEmitter m_Emitter;
};

#endif
