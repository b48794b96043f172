// Rings on the ground at the level-of-detail distances, shown for a second
// after a change. Calls only, yet.
#ifndef QOR_DISTANCE_RINGS_H
#define QOR_DISTANCE_RINGS_H

#include <QorWallTimer.h>

class CDistanceRings {
public:
    void Init() {}
    void Draw(float, float, float, float, float) {}

    CQorWallTimer m_Timer;
};

#endif
