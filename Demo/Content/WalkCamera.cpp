// Walking on the collision ground and looking with the mouse.
#include "WalkCamera.h"

#include <QorKeyState.h>
#include <Ray.h>

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// The high bit of the key state is set while the key is down, which makes the short negative.
bool Held(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

float CWalkCamera::GroundHeight(float x, float y) const
{
    if (m_pGround == nullptr)
        return 0.0f;
    // The ray starts far above any ground and points straight down, so a hit at distance d lies at
    // height 900000 - d.
    const CRay ray(CVec(x, y, 900000.0f), CVec(0.0f, 0.0f, -1.0f));
    bool hit = false;
    // Hits below -100 leave this floor in place: a triangle at z = 50 gives 150, but one at z =
    // -300 gives 0, as if nothing were hit.
    float highest = -100.0f;
    for (const SGroundTriangle& triangle : *m_pGround) {
        float distance = 0.0f;
        if (ray.IntersectsTriangle(triangle.m_vCorners[0], triangle.m_vCorners[1], triangle.m_vCorners[2], &distance)) {
            hit = true;
            const float z = 900000.0f - distance;
            if (z > highest)
                highest = z;
        }
    }
    return hit ? highest + 100.0f : 0.0f;
}

void CWalkCamera::Update(bool)
{
    // Left Alt makes the step ten times longer.
    double step = MoveStep() * m_dSize;
    if (CMouseState::IsLeftAltDown())
        step *= 10.0;
    const double h = m_dHeading * kPi / 180.0;
    const bool forward = Held('W'), back = Held('S'), left = Held('A'), right = Held('D');
    // With no movement key held, the position stays as it is, even in flying mode.
    if (!forward && !back && !left && !right)
        return;
    // In ground mode each held key adds one step in its own direction. W and S together cancel,
    // and W with A moves about 1.41 steps diagonally.
    if (m_bFollowGround) {
        const CVec before = m_vPosition;
        double x = m_vPosition.x, y = m_vPosition.y;
        if (forward) {
            x += step * std::cos(h);
            y += step * std::sin(h);
        }
        if (back) {
            x -= step * std::cos(h);
            y -= step * std::sin(h);
        }
        if (left) {
            x += step * std::cos(h + kPi / 2);
            y += step * std::sin(h + kPi / 2);
        }
        if (right) {
            x += step * std::cos(h - kPi / 2);
            y += step * std::sin(h - kPi / 2);
        }
        m_vPosition.x = static_cast<float>(x);
        m_vPosition.y = static_cast<float>(y);
        m_vPosition.z = GroundHeight(m_vPosition.x, m_vPosition.y);
        // A tree's square stands far above any ground: the move is undone.
        if (m_vPosition.z > 99000.0f)
            m_vPosition = before;
        return;
    }
    // Pitch is shifted by 90 degrees. At pitch 0 (p = 90 degrees) W only lowers z by a step. At
    // pitch -90 (p = 0) it moves a full step horizontally.
    const double p = (m_dPitch + 90.0) * kPi / 180.0;
    double x = m_vPosition.x, y = m_vPosition.y, z = m_vPosition.z;
    const double sign = forward ? 1.0 : 0.0;
    const double backSign = back ? 1.0 : 0.0;
    x += (sign - backSign) * step * std::cos(p) * std::cos(h);
    y += (sign - backSign) * step * std::cos(p) * std::sin(h);
    z -= (sign - backSign) * step * std::sin(p);
    // Strafing is scaled by cos(p) as well, so at pitch 0 A and D do not move the camera.
    if (left) {
        x += step * std::cos(p) * std::cos(h + kPi / 2);
        y += step * std::cos(p) * std::sin(h + kPi / 2);
    }
    if (right) {
        x += step * std::cos(p) * std::cos(h - kPi / 2);
        y += step * std::cos(p) * std::sin(h - kPi / 2);
    }
    m_vPosition = CVec(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

bool CWalkCamera::OnMouseMove(CMouseState state)
{
    // The first event only records where the cursor is, so the view does not jump by the cursor's
    // distance from some arbitrary start.
    if (m_bFirstLook) {
        m_nLookX = state.GetX();
        m_nLookY = state.GetY();
        m_bFirstLook = false;
        return true;
    }
    const double t = TurnStep();
    const double dx = state.GetX() - m_nLookX;
    const double dy = state.GetY() - m_nLookY;
    // Moving the mouse right (dx > 0) lowers the heading by TurnStep per pixel.
    m_dHeading -= t * dx;
    m_dPitch += m_bInvertY ? t * dy : -t * dy;
    Update(true);
    return true;
}

void CWalkCamera::OnFrame(int left, int bottom, int right, int top)
{
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    CMouseState state;
    // The cursor is read straight from the system each frame rather than from window events.
    CPoint position(cursor.x, bottom - cursor.y - top);
    state.SetCoords(position);
    OnMouseMove(state);
    const int centreX = (left + right) / 2;
    const int centreY = (bottom + top) / 2;
    // Recentring the cursor and taking the centre as the new reference makes each frame's look
    // delta the movement since this frame.
    SetCursorPos(centreX, centreY);
    m_nLookX = centreX;
    m_nLookY = centreY;
}
