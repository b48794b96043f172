// The shadow maps' refresh on alternate frames.
#include "ShadowSchedule.h"

SShadowRefresh CShadowSchedule::Next(bool notNight, bool texturesNotAllocated, int mapSize0, int mapSize1,
                                     bool churchAnimated)
{
    // Parity is read before the counter moves: an even count allows map 1 and an odd one allows
    // map 0. Wrapping to 0 at the largest int keeps the counter non-negative, so % 2 stays 0 or 1.
    const int parity = m_nFrame % 2;
    m_nFrame = m_nFrame == 0x7FFFFFFF ? 0 : m_nFrame + 1;
    SShadowRefresh refresh;
    // At night map 0 is redrawn every frame and map 1 never.
    refresh.m_bMap0 = mapSize0 > 0 && (parity == 1 || texturesNotAllocated || !notNight);
    refresh.m_bMap1 = mapSize1 > 0 && (parity == 0 || texturesNotAllocated) && notNight &&
                      (churchAnimated || texturesNotAllocated);
    return refresh;
}
