// Mouse bookkeeping shared by every camera kind.
#include "Camera.h"

#include "QorOpenGLExtensions.h"

#include <algorithm>
#include <cmath>

bool CCamera::MouseDown(CMouseState state)
{
    // Only a left or middle press resets the last position, so the first MouseMove delta is
    // measured from the press point: a press at (100, 50) and a move to (103, 48) give deltas (3,
    // -2).
    if (state.IsButtonDown(CMouseState::LEFT) || state.IsButtonDown(CMouseState::MIDDLE)) {
        m_nLastX = state.GetX();
        m_nLastY = state.GetY();
    }
    return OnMouseDown(state);
}

bool CCamera::MouseUp(CMouseState state)
{
    return OnMouseUp(state);
}

bool CCamera::MouseMove(CMouseState state)
{
    // Unless the state reports NONE as down, position and deltas are refreshed; otherwise the
    // deltas keep their earlier values, and OnMouseMove still runs with them.
    if (!state.IsButtonDown(CMouseState::NONE)) {
        m_nMouseX = state.GetX();
        m_nMouseY = state.GetY();
        m_nDeltaX = m_nMouseX - m_nLastX;
        m_nDeltaY = m_nMouseY - m_nLastY;
        m_nLastX = m_nMouseX;
        m_nLastY = m_nMouseY;
    }
    return OnMouseMove(state);
}

void CCamera::TakeRegion(const CRegion& region)
{
    // An empty region gives size 0, so every size-scaled step is 0 and the overview pose sits at
    // the origin.
    if (region.IsEmpty()) {
        m_dSize = 0.0;
        m_vCentre = CVec(0.0f, 0.0f, 0.0f);
        return;
    }
    const CVec extent = region.m_vMax - region.m_vMin;
    // The size is the largest absolute extent: an extent of (10, -4, 2) gives 10.
    m_dSize = std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
    const CVec middle = region.Midpoint();
    m_vCentre = CVec(middle.x, middle.y, middle.z);
}

void CCamera::OverviewPose(CVec& position, double& heading, double& pitch, bool keepOrientation) const
{
    // The y is an absolute -2 x size, not measured from the centre's y: centre (5, 3, 1) with size
    // 10 gives (5, -20, 1).
    position = CVec(m_vCentre.x, static_cast<float>(-2.0 * m_dSize), m_vCentre.z);
    if (!keepOrientation) {
        heading = 90.0;
        pitch = -90.0;
    }
}

void CCamera::ApplyHeadingPitch(double heading, double pitch, const CVec& position)
{
    // OpenGL multiplies each call onto the right, so vertices are translated first, then turned by
    // heading, then by pitch.
    glRotated(pitch, 1.0, 0.0, 0.0);
    glRotated(90.0 - heading, 0.0, 0.0, 1.0);
    glTranslatef(-position.x, -position.y, -position.z);
}
