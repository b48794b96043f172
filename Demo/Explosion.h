// The explosion at the end of the third missile's flight. Calls only, yet.
#ifndef QOR_EXPLOSION_H
#define QOR_EXPLOSION_H

#include <Vec.h>

class CExplosion {
public:
    CExplosion() { Reset(); }
    static void LoadTexture(int resourceId);
    void Reset();
    void SetTime(float seconds) { m_fTime = seconds; }
    void Start();
    void FaceCamera(const CVec& camera);
    void Update();
    void Draw();

    float m_fTime = 0.0f;
    bool m_bActive = false;
};

#endif
