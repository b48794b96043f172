// Missile flight and smoke windows along the camera path.
#include "MissilePath.h"

// Each row is one missile's pair of path fractions, in the scene's order.
const float CMissilePath::kFractions[5][2] = {
    {0.5577778f, 0.5973333f}, {0.616f, 0.64f}, {0.844f, 0.8857778f}, {0.9177778f, 0.96f}, {0.9555556f, 1.0f}};

CMissilePath::CMissilePath(float startFraction, float emitStartFraction, float endFraction, float rate)
    : m_fStartFraction(startFraction), m_fEmitStartFraction(emitStartFraction), m_fEndFraction(endFraction)
{
    // Fixed emitter settings; only the rate varies, and RateOf gives 400 for missile 1 and 125 for
    // the others.
    m_Emitter.m_fWidth = 16.0f;
    m_Emitter.m_fHeight = 11.0f;
    m_Emitter.m_fSizeSpread = 4.0f;
    m_Emitter.m_fLifetime = 0.75f;
    m_Emitter.m_fLifetimeSpread = 3.0f;
    m_Emitter.m_fRate = rate;
}

bool CMissilePath::Flies(float pathFraction) const
{
    // Both bounds are strict: at exactly the start or end fraction the missile is not drawn.
    return m_fStartFraction < pathFraction && pathFraction < m_fEndFraction;
}

bool CMissilePath::Smokes(float pathFraction) const
{
    return m_fEmitStartFraction < pathFraction && pathFraction < m_fEndFraction;
}

void CMissilePath::UpdateSmoke(float pathTime, float pathFraction)
{
    // The pause flag is set every frame before Emit, so the emitter still gets its position and
    // time while paused.
    m_Emitter.m_bPaused = !Smokes(pathFraction);
    m_Emitter.m_vPosition = m_Track.PositionAt(pathTime);
    m_Emitter.SetTime(pathTime);
    m_Emitter.Emit();
}
