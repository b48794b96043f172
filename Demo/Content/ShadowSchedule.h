// When the two shadow maps are redrawn: map 0 (the machine, or the
// spotlight at night) on every second frame by day and every frame at night;
// map 1 (the church) only after the combiner lists were built, or on every
// second frame while the church is animated, never at night; a map of size
// 0 never. A frame counter gives the alternation.
#ifndef QOR_SHADOW_SCHEDULE_H
#define QOR_SHADOW_SCHEDULE_H

struct SShadowRefresh {
    bool m_bMap0 = false;
    bool m_bMap1 = false;
    bool Any() const { return m_bMap0 || m_bMap1; }
};

class CShadowSchedule {
public:
    // This frame's refresh; advances the counter. texturesNotAllocated is
    // true after every list build (start-up, season change).
    SShadowRefresh Next(bool notNight, bool texturesNotAllocated, int mapSize0, int mapSize1, bool churchAnimated);

    int m_nFrame = 0;
};

#endif
