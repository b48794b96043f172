// The trackball camera: rotates, pans, zooms and rolls the scene about its
// centre with the mouse, and keeps spinning when released right after a move.
// A follower keeps its pose when the scene region changes.
#ifndef QOR_EXAMINE_CAMERA_H
#define QOR_EXAMINE_CAMERA_H

#include "Camera.h"

#include <QorTimer.h>
#include <Transform.h>

class CExamineCamera : public CCamera {
public:
    enum EMode { Zoom = 0, Rotate = 1, Pan = 2, Roll = 3, None = 4 };

    explicit CExamineCamera(bool follower) : m_bFollower(follower) {}

    double GetHeading() override { return m_dHeading; }
    CVec GetPosition() override { return m_vEye; }
    void Reset(bool keepOrientation) override;
    void Save(std::ostream& out) override;
    void StopInteraction() override { m_nMode = None; }
    void Update(bool fromMouse) override;
    void SetSceneRegion(const CRegion& region) override;
    bool OnMouseUp(CMouseState state) override;
    bool OnMouseMove(CMouseState state) override;
    bool OnMouseZoom(CMouseState state) override;
    void Apply() override;

    double m_dHeading = 0.0;
    CTransform m_mRotation;
    int m_nMode = None;
    CQorTimer m_Timer;
    CVec m_vEye{0.0f, 0.0f, 0.0f};
    CVec m_vPan{0.0f, 0.0f, 0.0f}; // pan x, pan y, viewing distance
    bool m_bFollower;
};

#endif
