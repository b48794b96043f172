// Two striped rings round the viewer at the near and far level-of-detail
// distances, shown for a second after either changes.
#ifndef QOR_DISTANCE_RINGS_H
#define QOR_DISTANCE_RINGS_H

#include <QorWallTimer.h>

class CDistanceRings {
public:
    // The cylinder's display list and the stripe texture (needs a context).
    void Init();
    // At (x, y, z), turned to the view's heading.
    void Draw(float x, float y, float z, float nearDistance, float farDistance);

    unsigned m_nTexture = 0;
    CQorWallTimer m_Timer;
    unsigned m_nDisplayList = 0;
};

#endif
