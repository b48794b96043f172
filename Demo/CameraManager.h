// The interactive cameras of free navigation and their manager: two
// trackballs (one a follower that keeps its pose), a fly, a drive and a walk
// camera that follows the collision ground; the walk camera is the current one.
#ifndef QOR_CAMERA_MANAGER_H
#define QOR_CAMERA_MANAGER_H

#include "Camera.h"
#include "DemoInput.h"

#include <Region.h>
#include <Vec.h>

#include <vector>

class CCameraManager {
public:
    static const int kCameras = 5;

    CCameraManager();
    ~CCameraManager();
    CCameraManager(const CCameraManager&) = delete;
    CCameraManager& operator=(const CCameraManager&) = delete;

    // Forwarded to the current camera; true asks for its per-frame Update.
    bool MouseDown(CMouseState state) { return m_pCurrent->MouseDown(state); }
    bool MouseUp(CMouseState state) { return m_pCurrent->MouseUp(state); }
    bool MouseMove(CMouseState state) { return m_pCurrent->MouseMove(state); }
    void ApplyCurrent() { m_pCurrent->Apply(); }
    void ResetAll();
    void SetSceneRegion(const CRegion& region);
    void StopAll();
    void OnFrame(int left, int bottom, int right, int top);
    void SetFrameTime(double seconds);
    void AddGroundTriangle(const CVec& a, const CVec& b, const CVec& c);
    void ToggleFollowGround();
    void SetInvertY(bool invert);
    void ToggleInvertY();

    CCamera* m_pCurrent;
    CCamera* m_apCameras[kCameras];
    int m_nCurrent = 4;
    std::vector<SGroundTriangle> m_vGround;
};

#endif
