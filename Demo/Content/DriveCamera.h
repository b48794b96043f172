// The drive camera: moves and turns in proportion to how far the mouse is
// dragged from where it was pressed, every frame while the button is held.
#ifndef QOR_DRIVE_CAMERA_H
#define QOR_DRIVE_CAMERA_H

#include "Camera.h"

class CDriveCamera : public CCamera {
public:
    enum EMode { Slide = 0, Drive = 1, Look = 2, Climb = 3, None = 4 };

    double GetHeading() override { return m_dHeading; }
    CVec GetPosition() override { return m_vPosition; }
    void ResetPose(int) override;
    void Reset(bool keepOrientation) override;
    void Save(std::ostream& out) override;
    void StopInteraction() override { m_nMode = None; }
    void Update(bool fromMouse) override;
    void SetPose(float& x, float& y, float& z, float heading, float pitch) override;
    void SetSceneRegion(const CRegion& region) override;
    bool OnMouseDown(CMouseState state) override;
    bool OnMouseUp(CMouseState state) override;
    bool OnMouseMove(CMouseState state) override;
    bool OnMouseZoom(CMouseState) override { return true; }
    void Apply() override;

    double m_dHeading = 0.0;
    int m_nDragX = 0, m_nDragY = 0;
    int m_nMode = None;
    double m_dPressPitch = 0.0;
    CVec m_vPressPosition{0.0f, 0.0f, 0.0f};
    double m_dPitch = 0.0;
    int m_nPressX = 0, m_nPressY = 0;
    CVec m_vPosition{0.0f, 0.0f, 0.0f};
};

#endif
