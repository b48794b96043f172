// Trackball steps and the trackball's view transform.
#include "ExamineCamera.h"

#include "QorOpenGLExtensions.h"

void CExamineCamera::Reset(bool keepOrientation)
{
    // The heading is always zeroed; the rotation is rebuilt only when orientation is not kept:
    // identity, then -90 about x.
    m_dHeading = 0.0;
    if (!keepOrientation) {
        m_mRotation.LoadIdentity();
        m_mRotation.Rotate(-90.0f, 'x');
    }
    // The viewing distance starts at twice the size; an empty region makes it 0.
    m_vPan = CVec(0.0f, 0.0f, static_cast<float>(2.0 * m_dSize));
    m_nMode = None;
}

void CExamineCamera::SetSceneRegion(const CRegion& region)
{
    // A follower ignores new regions and keeps its centre, size and pose.
    if (m_bFollower)
        return;
    TakeRegion(region);
    Reset(false);
}

void CExamineCamera::Update(bool)
{
    const double t = TurnStep();
    const double s = MoveStep();
    // These are the per-move deltas from MouseMove, and they persist after release.
    const double dx = m_nDeltaX, dy = m_nDeltaY;
    switch (m_nMode) {
    case Zoom:
        m_vPan.z += static_cast<float>(s * m_dSize * dy);
        break;
    case Rotate: {
        CTransform turn;
        turn.Rotate(static_cast<float>(dx * t), 'y');
        CTransform tilt;
        tilt.Rotate(static_cast<float>(-dy * t), 'x');
        // New turns are multiplied on the left, so they act in view space on top of the rotation
        // so far.
        m_mRotation = turn * tilt * m_mRotation;
        break;
    }
    case Pan:
        m_vPan.x -= static_cast<float>(dx * m_dSize * s);
        m_vPan.y -= static_cast<float>(dy * m_dSize * s);
        break;
    case Roll: {
        CTransform roll;
        roll.Rotate(static_cast<float>(dx * t), 'z');
        m_mRotation = roll * m_mRotation;
        break;
    }
    default:
        break;
    }
}

bool CExamineCamera::OnMouseMove(CMouseState state)
{
    const bool left = state.IsButtonDown(CMouseState::LEFT);
    const bool middle = state.IsButtonDown(CMouseState::MIDDLE);
    // Left and middle zoom, left with Ctrl rolls, left alone rotates and middle alone pans.
    if (left && middle)
        m_nMode = Zoom;
    else if (left && CMouseState::IsCntlDown())
        m_nMode = Roll;
    else if (left)
        m_nMode = Rotate;
    else if (middle)
        m_nMode = Pan;
    else
        m_nMode = None;
    // Restarting on each move makes OnMouseUp measure the time since the last move.
    m_Timer.Stop();
    m_Timer = 0.0;
    m_Timer.Start();
    Update(false);
    return false;
}

bool CExamineCamera::OnMouseUp(CMouseState)
{
    m_Timer.Stop();
    // True only when the release comes within one frame time of the last move; the mode and deltas
    // are kept, so further Updates repeat that last step.
    return m_Timer.Elapsed(CQorTimer::Seconds) < m_dFrameTime;
}

bool CExamineCamera::OnMouseZoom(CMouseState)
{
    // The wheel zooms by the stored vertical delta from the last drag.
    m_nMode = Zoom;
    Update(false);
    return false;
}

void CExamineCamera::Apply()
{
    // Vertices first move so the centre is at the origin, then rotate, then are pushed back by the
    // pan and distance.
    glTranslatef(-m_vPan.x, -m_vPan.y, -m_vPan.z);
    glMultMatrixf(m_mRotation.GetData());
    glTranslatef(-m_vCentre.x, -m_vCentre.y, -m_vCentre.z);
    // The origin, transformed by the rotation after translations by centre and pan, is kept for
    // GetPosition and Save.
    CTransform eye = m_mRotation;
    eye.Translate(m_vCentre.x, m_vCentre.y, m_vCentre.z);
    eye.Translate(m_vPan.x, m_vPan.y, m_vPan.z);
    m_vEye = eye * CVec(0.0f, 0.0f, 0.0f);
}

void CExamineCamera::Save(std::ostream& out)
{
    out << "\t\t" << m_dHeading << "\n";
    out << "\t\t" << m_vPan << "\n";
    out << "\t\t" << m_vEye << "\n";
    out << "\t\t" << m_mRotation << "\n";
    // A literal comment line goes before the follower flag, written as 0 or 1.
    out << "\t\t// Saving follower\n";
    out << "\t\t" << static_cast<unsigned>(m_bFollower) << "\n";
}
