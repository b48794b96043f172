// Explosion timing and its one textured quad.
#include "Explosion.h"

#include "QorOpenGLExtensions.h"

#include <cmath>

namespace {

// One texture name for every explosion; each constructor sets it back to 0, so SetTexture has to
// follow the last construction.
unsigned g_nTexture = 0;

} // namespace

CExplosion::CExplosion()
{
    g_nTexture = 0;
    Reset();
}

void CExplosion::SetTexture(unsigned texture) { g_nTexture = texture; }
unsigned CExplosion::GetTexture() { return g_nTexture; }

CAtlasCells& CExplosion::Atlas()
{
    // Built on first use and shared by all explosions.
    static CAtlasCells s_Atlas;
    return s_Atlas;
}

void CExplosion::Reset()
{
    m_fTime = 0.0f;
    m_fAngle = 0.0f;
    m_bActive = false;
    m_fStartTime = 0.0f;
}

void CExplosion::Start()
{
    if (m_bActive)
        return;
    m_bActive = true;
    // The start is whatever time SetTime last gave, so SetTime must come before Start.
    m_fStartTime = m_fTime;
}

void CExplosion::FaceCamera(const CVec& camera)
{
    // Only x and y count because the quad turns about z alone.
    float dx = camera.x - m_vPosition.x;
    float dy = camera.y - m_vPosition.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    // 57.29578 converts radians to degrees; the +90 turns the quad, which lies along x, across the
    // line to the camera: a camera along +x gives 90 degrees.
    m_fAngle = std::atan2(dy, dx) * 57.29578f + 90.0f;
}

void CExplosion::Update()
{
    // 2 s after the start gives 60.5, frame 60; 7 s gives 210.5, clamped to 210, which ends the
    // play.
    const float frame = (m_fTime - m_fStartTime) * 30.0f + 0.5f;
    // Before the start the frame is negative and draws nothing; far out of
    // range (or no number) it stays a plain integer.
    m_nFrame = !(frame > -1.0f) ? -1 : frame >= static_cast<float>(kFrames) ? kFrames : static_cast<int>(frame);
}

void CExplosion::Draw()
{
    if (!m_bActive)
        return;
    // At the end the explosion goes inactive, and later Draws return early until Start is called
    // again.
    if (m_nFrame >= kFrames) {
        m_bActive = false;
        return;
    }
    const SAtlasCell* cell = Atlas().Cell(m_nFrame);
    // No cell for the frame means nothing is drawn.
    if (cell == nullptr)
        return;
    glColor4f(1, 1, 1, 1);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, g_nTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Push and pop leave the caller's matrix untouched.
    glPushMatrix();
    glTranslatef(m_vPosition.x, m_vPosition.y, m_vPosition.z);
    glRotatef(m_fAngle, 0, 0, 1);
    const float w = m_fWidth * 0.5f;
    glBegin(GL_QUADS);
    glTexCoord2f(cell->m_fLeft, cell->m_fBottom);
    glVertex3f(-w, 0, 0);
    glTexCoord2f(cell->m_fRight, cell->m_fBottom);
    glVertex3f(w, 0, 0);
    glTexCoord2f(cell->m_fRight, cell->m_fTop - 0.02f);
    glVertex3f(w, 0, m_fHeight);
    glTexCoord2f(cell->m_fLeft, cell->m_fTop - 0.02f);
    glVertex3f(-w, 0, m_fHeight);
    glEnd();
    glPopMatrix();
}
