// The walk camera: the keys W, S, A and D move it, on the collision ground
// at eye height (squares round the trees stop it) or flying along its view;
// the mouse looks about, the cursor held at the window centre.
#ifndef QOR_WALK_CAMERA_H
#define QOR_WALK_CAMERA_H

#include "FlyCamera.h"

class CWalkCamera : public CFlyCamera {
public:
    void ResetPose(int) override {}
    void Save(std::ostream&) override {}
    void SetPose(float&, float&, float&, float, float) override {}
    // Keyboard step (every frame and after each mouse-look).
    void Update(bool fromMouse) override;
    void OnFrame(int left, int bottom, int right, int top) override;
    bool OnMouseDown(CMouseState) override { return true; }
    bool OnMouseUp(CMouseState) override { return false; }
    bool OnMouseMove(CMouseState state) override;
    bool OnMouseZoom(CMouseState) override { return true; }

    // The highest ground under (x, y) (from -100) plus the eye height 100;
    // 0 where no ground triangle lies below.
    float GroundHeight(float x, float y) const;

    bool m_bFirstLook = true;
    int m_nLookX = 0, m_nLookY = 0;
};

#endif
