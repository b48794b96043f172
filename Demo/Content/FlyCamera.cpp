// Fly camera steps and view transform.
#include "FlyCamera.h"

#include <cmath>

namespace {

// Converts the heading in degrees to radians for cos and sin.
const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

// The argument is ignored, and the mode stays as it was.
void CFlyCamera::ResetPose(int)
{
    m_dHeading = 0.0;
    m_dPitch = 0.0;
    m_vPosition = CVec(0.0f, 0.0f, 0.0f);
}

void CFlyCamera::Reset(bool keepOrientation)
{
    OverviewPose(m_vPosition, m_dHeading, m_dPitch, keepOrientation);
    // None makes any later Update leave the pose alone.
    m_nMode = None;
}

void CFlyCamera::SetSceneRegion(const CRegion& region)
{
    // The region comes first so that Reset places the camera from the new centre and size.
    TakeRegion(region);
    Reset(false);
}

void CFlyCamera::SetPose(float& x, float& y, float& z, float heading, float pitch)
{
    m_vPosition = CVec(x, y, z);
    m_dHeading = heading;
    m_dPitch = pitch;
}

// Steps use the per-move deltas, and moves scale with the scene size, so a 0 size moves nothing.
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
        // Calls not from the mouse turn at a fifth of the rate; the heading changes before the
        // move, so the move follows the new heading.
        m_dHeading -= dx * t * (fromMouse ? 1.0 : 0.2);
        const double a = m_dHeading * kRadiansPerDegree;
        // Dragging up moves along the heading: dy -5, s 0.003 and size 100 give 1.5, so at heading
        // 0 x falls by 1.5.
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
    // The mode is chosen anew on every move from the buttons and Shift.
    m_nMode = FlightMode<CFlyCamera>(state);
    Update(true);
    return false;
}

bool CFlyCamera::OnMouseZoom(CMouseState)
{
    // The wheel drives with the stored deltas from the last drag.
    m_nMode = Drive;
    Update(true);
    return false;
}

void CFlyCamera::Apply()
{
    ApplyHeadingPitch(m_dHeading, m_dPitch, m_vPosition);
}

void CFlyCamera::Save(std::ostream& out)
{
    out << "\t\t" << m_dHeading << "\n";
    out << "\t\t" << m_dPitch << "\n";
    out << "\t\t" << m_vPosition << "\n";
}
