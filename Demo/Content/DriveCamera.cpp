// Drive camera steps from the drag offset, and its view transform.
#include "DriveCamera.h"

#include <cmath>

namespace {

// Converts the heading in degrees to radians for cos and sin.
const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

// The argument is ignored; pose and press state go to zero, but the mode stays as it was.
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
    OverviewPose(m_vPosition, m_dHeading, m_dPitch, keepOrientation);
    // None makes any later Update leave the pose alone until the next drag.
    m_nMode = None;
}

void CDriveCamera::SetSceneRegion(const CRegion& region)
{
    // The region comes first so that Reset places the camera from the new centre and size.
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
    // These are offsets from the press point, not per-move deltas, so a held drag keeps moving the
    // camera on every Update, and farther drags move faster.
    const double dragX = m_nDragX, dragY = m_nDragY;
    switch (m_nMode) {
    case Slide: {
        // Sliding is sideways, at heading + 90 degrees.
        const double a = (m_dHeading + 90.0) * kRadiansPerDegree;
        const double step = s * m_dSize * dragX * 0.075;
        m_vPosition.x -= static_cast<float>(std::cos(a) * step);
        m_vPosition.y -= static_cast<float>(std::sin(a) * step);
        break;
    }
    case Drive: {
        const double a = m_dHeading * kRadiansPerDegree;
        // Dragging up (negative dragY) gives a positive step along the heading: frame time 0.02
        // gives s = 0.0009, and with size 100 and dragY -40 the step is 0.27, so at heading 0 x
        // falls by 0.27.
        const double step = s * m_dSize * (-dragY * 0.075);
        m_vPosition.x -= static_cast<float>(std::cos(a) * step);
        m_vPosition.y -= static_cast<float>(std::sin(a) * step);
        // The turn comes after the move, so this Update moves along the old heading; frame time
        // 0.02 and dragX 10 turn it by 0.016 degrees.
        m_dHeading -= t * dragX * 0.02;
        break;
    }
    case Look:
        m_dPitch -= t * dragY * 0.02;
        break;
    case Climb:
        // Climbing uses half the drive rate for height and three times its turn rate.
        m_vPosition.z += static_cast<float>(s * m_dSize * dragY * 0.075 * 0.5);
        m_dHeading -= t * dragX * 0.02 * 3.0;
        break;
    default:
        break;
    }
}

bool CDriveCamera::OnMouseDown(CMouseState state)
{
    // The press point is the origin of every drag offset; the pitch and position at the press are
    // kept for Save.
    m_nPressX = state.GetX();
    m_nPressY = state.GetY();
    m_dPressPitch = m_dPitch;
    m_vPressPosition = m_vPosition;
    return true;
}

bool CDriveCamera::OnMouseUp(CMouseState)
{
    // With both offsets at 0, an Update after release moves nothing, though the mode is kept.
    m_nDragX = m_nDragY = 0;
    return false;
}

bool CDriveCamera::OnMouseMove(CMouseState state)
{
    m_nDragX = state.GetX() - m_nPressX;
    m_nDragY = state.GetY() - m_nPressY;
    // The mode is chosen anew on every move from the buttons and Shift held now.
    m_nMode = FlightMode<CDriveCamera>(state);
    Update(true);
    return true;
}

void CDriveCamera::Apply()
{
    ApplyHeadingPitch(m_dHeading, m_dPitch, m_vPosition);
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
