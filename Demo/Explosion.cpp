// Explosion calls, doing nothing yet.
#include "Explosion.h"

void CExplosion::LoadTexture(int) {}
// The constructor also runs this: time goes back to zero and the explosion becomes inactive.
void CExplosion::Reset()
{
    m_fTime = 0.0f;
    m_bActive = false;
}
void CExplosion::Start() { m_bActive = true; }
void CExplosion::FaceCamera(const CVec&) {}
void CExplosion::Update() {}
void CExplosion::Draw() {}
