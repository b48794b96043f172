// The interactive cameras of free navigation and their manager. Calls only,
// yet: no camera moves, the view is left as it is.
#ifndef QOR_CAMERA_MANAGER_H
#define QOR_CAMERA_MANAGER_H

#include "DemoInput.h"

#include <Region.h>
#include <Vec.h>

#include <vector>

class CCamera {
public:
    virtual ~CCamera() = default;
    virtual void Update(bool) {}
    virtual void Apply() {}
};

class CCameraManager {
public:
    CCameraManager();
    ~CCameraManager();
    CCameraManager(const CCameraManager&) = delete;
    CCameraManager& operator=(const CCameraManager&) = delete;

    bool MouseDown(CMouseState) { return false; }
    bool MouseUp(CMouseState) { return false; }
    bool MouseMove(CMouseState) { return false; }
    void ApplyCurrent() { m_pCurrent->Apply(); }
    void ResetAll() {}
    void SetSceneRegion(const CRegion&) {}
    void StopAll() {}
    void OnFrame(int, int, int, int) {}
    void SetFrameTime(double seconds) { m_dFrameTime = seconds; }
    void AddGroundTriangle(const CVec&, const CVec&, const CVec&) { ++m_nGroundTriangles; }
    void ToggleFollowGround() {}
    void SetInvertY(bool) {}
    void ToggleInvertY() {}

    CCamera* m_pCurrent;
    CCamera* m_apCameras[5];
    int m_nCurrent = 4;
    double m_dFrameTime = 0.0;
    size_t m_nGroundTriangles = 0;
};

#endif
