// Base of the interactive cameras of free navigation: the scene region,
// the frame time every speed scales with, the mouse positions, and the
// virtual operations in their fixed order (the base does nothing).
#ifndef QOR_CAMERA_H
#define QOR_CAMERA_H

#include <MouseState.h>
#include <Region.h>
#include <Vec.h>

#include <ostream>
#include <vector>

// One triangle of the collision ground (three corners).
struct SGroundTriangle {
    CVec m_vCorners[3];
};

class CCamera {
public:
    enum EMode { ModeNone = 4 };

    CCamera() = default;
    virtual ~CCamera() = default;

    virtual double GetHeading() { return 0.0; }
    virtual CVec GetPosition() { return CVec(); }
    virtual void ResetPose(int) {}
    virtual void Reset(bool /*keepOrientation*/) {}
    virtual void Save(std::ostream&) {}
    virtual void StopInteraction() {}
    virtual void Update(bool /*fromMouse*/) {}
    virtual void SetPose(float& /*x*/, float& /*y*/, float& /*z*/, float /*heading*/, float /*pitch*/) {}
    virtual void SetSceneRegion(const CRegion&) {}
    virtual void OnFrame(int /*left*/, int /*bottom*/, int /*right*/, int /*top*/) {}
    virtual bool OnMouseDown(CMouseState) { return false; }
    virtual bool OnMouseUp(CMouseState) { return false; }
    virtual bool OnMouseMove(CMouseState) { return false; }
    virtual bool OnMouseZoom(CMouseState) { return false; }
    // Multiplies the current OpenGL matrix by the view transform.
    virtual void Apply() {}
    virtual void Tick() {}

    // With the left or middle button down the press point becomes the last
    // position; then OnMouseDown.
    bool MouseDown(CMouseState state);
    bool MouseUp(CMouseState state);
    // While any button is down: position, deltas from the last position, and
    // the last position move on; then OnMouseMove.
    bool MouseMove(CMouseState state);

    std::vector<SGroundTriangle>* m_pGround = nullptr;
    bool m_bFollowGround = true;
    bool m_bInvertY = false;
    CVec m_vCentre{0.0f, 0.0f, 0.0f};
    double m_dFrameTime = 1.7976931348623157e308;
    double m_dSize = 1.0;
    int m_nMouseX = 0, m_nMouseY = 0;
    int m_nDeltaX = 0, m_nDeltaY = 0;
    int m_nLastX = 0, m_nLastY = 0;

protected:
    // Centre and size (the largest extent) of a region.
    void TakeRegion(const CRegion& region);
    // The overview pose of the flying cameras: twice the size back along -y
    // from the centre, level with it; heading 90 and pitch -90 unless the
    // orientation is kept.
    void OverviewPose(CVec& position, double& heading, double& pitch, bool keepOrientation) const;
    // The flying cameras' view: pitch about x, then 90 - heading about z,
    // then the position (degrees).
    static void ApplyHeadingPitch(double heading, double pitch, const CVec& position);
    // The flying cameras' drag, in the camera's own mode numbers: both
    // buttons look, left with Shift slides, left drives, middle climbs.
    template <class TCamera>
    static int FlightMode(CMouseState& state)
    {
        const bool left = state.IsButtonDown(CMouseState::LEFT);
        const bool middle = state.IsButtonDown(CMouseState::MIDDLE);
        if (left && middle)
            return TCamera::Look;
        if (left && CMouseState::IsShiftDown())
            return TCamera::Slide;
        if (left)
            return TCamera::Drive;
        if (middle)
            return TCamera::Climb;
        return TCamera::None;
    }
    double MoveStep() const { return m_dFrameTime * 0.15; }
    double TurnStep() const { return m_dFrameTime * 4.0; }
};

#endif
