// Fly camera steps and view transform.
#include "FlyCamera.h"

#include "QorOpenGLExtensions.h"

#include <cmath>

namespace {

const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

void CFlyCamera::ResetPose(int)
{
    m_dHeading = 0.0;
    m_dPitch = 0.0;
    m_vPosition = CVec(0.0f, 0.0f, 0.0f);
}

void CFlyCamera::Reset(bool keepOrientation)
{
    m_vPosition = CVec(m_vCentre.x, static_cast<float>(-2.0 * m_dSize), m_vCentre.z);
    if (!keepOrientation) {
        m_dHeading = 90.0;
        m_dPitch = -90.0;
    }
    m_nMode = None;
}

void CFlyCamera::SetSceneRegion(const CRegion& region)
{
    TakeRegion(region);
    Reset(false);
}

void CFlyCamera::SetPose(float& x, float& y, float& z, float heading, float pitch)
{
    m_vPosition = CVec(x, y, z);
    m_dHeading = heading;
    m_dPitch = pitch;
}

void CFlyCamera::Update(bool fromMouse)
{
    const double s = MoveStep();
    const double t = TurnStep();
    const double dx = m_nDeltaX, dy = m_nDeltaY;
    switch (m_nMode) {
    case Slide: {
        const double a = (m_dHeading + 90.0) * kRadiansPerDegree;
        m_vPosition.x -= static_cast<float>(std::cos(a) * s * dx * m_dSize);
        m_vPosition.y -= static_cast<float>(std::sin(a) * s * dx * m_dSize);
        break;
    }
    case Look:
        m_dPitch -= dy * t;
        break;
    case Drive: {
        m_dHeading -= dx * t * (fromMouse ? 1.0 : 0.2);
        const double a = m_dHeading * kRadiansPerDegree;
        m_vPosition.x -= static_cast<float>(std::cos(a) * s * -dy * m_dSize);
        m_vPosition.y -= static_cast<float>(std::sin(a) * s * -dy * m_dSize);
        break;
    }
    case Climb:
        m_vPosition.z += static_cast<float>(s * dy * m_dSize);
        m_dHeading -= dx * t;
        break;
    default:
        break;
    }
}

bool CFlyCamera::OnMouseMove(CMouseState state)
{
    const bool left = state.IsButtonDown(CMouseState::LEFT);
    const bool middle = state.IsButtonDown(CMouseState::MIDDLE);
    if (left && middle)
        m_nMode = Look;
    else if (left && CMouseState::IsShiftDown())
        m_nMode = Slide;
    else if (left)
        m_nMode = Drive;
    else if (middle)
        m_nMode = Climb;
    else
        m_nMode = None;
    Update(true);
    return false;
}

bool CFlyCamera::OnMouseZoom(CMouseState)
{
    m_nMode = Drive;
    Update(true);
    return false;
}

void CFlyCamera::Apply()
{
    glRotated(m_dPitch, 1.0, 0.0, 0.0);
    glRotated(90.0 - m_dHeading, 0.0, 0.0, 1.0);
    glTranslatef(-m_vPosition.x, -m_vPosition.y, -m_vPosition.z);
}

void CFlyCamera::Save(std::ostream& out)
{
    out << "\t\t" << m_dHeading << "\n";
    out << "\t\t" << m_dPitch << "\n";
    out << "\t\t" << m_vPosition << "\n";
}
