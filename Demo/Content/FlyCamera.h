// The fly camera: a position with a heading and a pitch, slid, turned,
// driven forward and lifted by the mouse; the walk camera builds on it.
#ifndef QOR_FLY_CAMERA_H
#define QOR_FLY_CAMERA_H

#include "Camera.h"

class CFlyCamera : public CCamera {
public:
    enum EMode { Slide = 0, Look = 1, Drive = 2, Climb = 3, None = 4 };

    double GetHeading() override { return m_dHeading; }
    CVec GetPosition() override { return m_vPosition; }
    void ResetPose(int) override;
    // At (centre x, -2 x size, centre z), heading 90 and pitch -90 unless the
    // orientation is kept.
    void Reset(bool keepOrientation) override;
    void Save(std::ostream& out) override;
    void StopInteraction() override { m_nMode = None; }
    void Update(bool fromMouse) override;
    void SetPose(float& x, float& y, float& z, float heading, float pitch) override;
    void SetSceneRegion(const CRegion& region) override;
    bool OnMouseMove(CMouseState state) override;
    bool OnMouseZoom(CMouseState state) override;
    // Pitch about x, then 90 - heading about z, then the position.
    void Apply() override;

    double m_dHeading = 0.0;
    int m_nMode = None;
    double m_dPitch = 0.0;
    CVec m_vPosition{0.0f, 0.0f, 0.0f};
};

#endif
