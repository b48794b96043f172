// Drive camera steps from the drag offset, and its view transform.
#include "DriveCamera.h"

#include "QorOpenGLExtensions.h"

#include <cmath>

namespace {

const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

void CDriveCamera::ResetPose(int)
{
    m_dHeading = 0.0;
    m_dPitch = 0.0;
    m_dPressPitch = 0.0;
    m_nDragX = m_nDragY = 0;
    m_nPressX = m_nPressY = 0;
    m_vPosition = CVec(0.0f, 0.0f, 0.0f);
    m_vPressPosition = CVec(0.0f, 0.0f, 0.0f);
}

void CDriveCamera::Reset(bool keepOrientation)
{
    m_vPosition = CVec(m_vCentre.x, static_cast<float>(-2.0 * m_dSize), m_vCentre.z);
    if (!keepOrientation) {
        m_dHeading = 90.0;
        m_dPitch = -90.0;
    }
    m_nMode = None;
}

void CDriveCamera::SetSceneRegion(const CRegion& region)
{
    TakeRegion(region);
    Reset(false);
}

void CDriveCamera::SetPose(float& x, float& y, float& z, float heading, float pitch)
{
    m_vPosition = CVec(x, y, z);
    m_dHeading = heading;
    m_dPitch = pitch;
}

void CDriveCamera::Update(bool)
{
    const double t = TurnStep();
    const double s = MoveStep() * 0.3;
    const double dragX = m_nDragX, dragY = m_nDragY;
    switch (m_nMode) {
    case Slide: {
        const double a = (m_dHeading + 90.0) * kRadiansPerDegree;
        const double step = s * m_dSize * dragX * 0.075;
        m_vPosition.x -= static_cast<float>(std::cos(a) * step);
        m_vPosition.y -= static_cast<float>(std::sin(a) * step);
        break;
    }
    case Drive: {
        const double a = m_dHeading * kRadiansPerDegree;
        const double step = s * m_dSize * (-dragY * 0.075);
        m_vPosition.x -= static_cast<float>(std::cos(a) * step);
        m_vPosition.y -= static_cast<float>(std::sin(a) * step);
        m_dHeading -= t * dragX * 0.02;
        break;
    }
    case Look:
        m_dPitch -= t * dragY * 0.02;
        break;
    case Climb:
        m_vPosition.z += static_cast<float>(s * m_dSize * dragY * 0.075 * 0.5);
        m_dHeading -= t * dragX * 0.02 * 3.0;
        break;
    default:
        break;
    }
}

bool CDriveCamera::OnMouseDown(CMouseState state)
{
    m_nPressX = state.GetX();
    m_nPressY = state.GetY();
    m_dPressPitch = m_dPitch;
    m_vPressPosition = m_vPosition;
    return true;
}

bool CDriveCamera::OnMouseUp(CMouseState)
{
    m_nDragX = m_nDragY = 0;
    return false;
}

bool CDriveCamera::OnMouseMove(CMouseState state)
{
    m_nDragX = state.GetX() - m_nPressX;
    m_nDragY = state.GetY() - m_nPressY;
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
    return true;
}

void CDriveCamera::Apply()
{
    glRotated(m_dPitch, 1.0, 0.0, 0.0);
    glRotated(90.0 - m_dHeading, 0.0, 0.0, 1.0);
    glTranslatef(-m_vPosition.x, -m_vPosition.y, -m_vPosition.z);
}

void CDriveCamera::Save(std::ostream& out)
{
    out << "\t\t" << m_dHeading << "\n";
    out << "\t\t" << m_nDragX << " " << m_nDragY << "\n";
    out << "\t\t" << m_dPressPitch << "\n";
    out << "\t\t" << m_vPressPosition << "\n";
    out << "\t\t" << m_dPitch << "\n";
    out << "\t\t" << m_nPressX << " " << m_nPressY << "\n";
    out << "\t\t" << m_vPosition << "\n";
}
