// The five cameras, each pointed at the one collision ground.
#include "CameraManager.h"

#include "DriveCamera.h"
#include "ExamineCamera.h"
#include "FlyCamera.h"
#include "WalkCamera.h"

CCameraManager::CCameraManager()
{
    // The index order matters: 0 and 2 are the trackballs, 1 fly, 3 drive, 4 walk, and m_nCurrent
    // starts at 4.
    m_apCameras[0] = new CExamineCamera(false);
    m_apCameras[1] = new CFlyCamera();
    m_apCameras[2] = new CExamineCamera(true);
    m_apCameras[3] = new CDriveCamera();
    m_apCameras[4] = new CWalkCamera();
    for (CCamera* camera : m_apCameras)
        camera->m_pGround = &m_vGround;
    // m_nCurrent already holds its default here because member initialisers run before the
    // constructor body.
    m_pCurrent = m_apCameras[m_nCurrent];
}

CCameraManager::~CCameraManager()
{
    for (CCamera*& camera : m_apCameras) {
        delete camera;
        // Cleared after deletion so the array holds no dangling pointers.
        camera = nullptr;
    }
}

void CCameraManager::ResetAll()
{
    for (CCamera* camera : m_apCameras)
        camera->Reset(false);
}

void CCameraManager::SetSceneRegion(const CRegion& region)
{
    for (CCamera* camera : m_apCameras)
        camera->SetSceneRegion(region);
}

void CCameraManager::StopAll()
{
    for (CCamera* camera : m_apCameras)
        camera->StopInteraction();
}

void CCameraManager::OnFrame(int left, int bottom, int right, int top)
{
    for (CCamera* camera : m_apCameras)
        camera->OnFrame(left, bottom, right, top);
}

void CCameraManager::SetFrameTime(double seconds)
{
    for (CCamera* camera : m_apCameras)
        camera->m_dFrameTime = seconds;
}

void CCameraManager::AddGroundTriangle(const CVec& a, const CVec& b, const CVec& c)
{
    SGroundTriangle triangle;
    triangle.m_vCorners[0] = a;
    triangle.m_vCorners[1] = b;
    triangle.m_vCorners[2] = c;
    m_vGround.push_back(triangle);
}

void CCameraManager::ToggleFollowGround()
{
    // Each camera flips its own flag, so cameras that differed before still differ afterwards.
    for (CCamera* camera : m_apCameras)
        camera->m_bFollowGround = !camera->m_bFollowGround;
}

void CCameraManager::SetInvertY(bool invert)
{
    // Unlike ToggleInvertY, this gives every camera the same setting.
    for (CCamera* camera : m_apCameras)
        camera->m_bInvertY = invert;
}

void CCameraManager::ToggleInvertY()
{
    for (CCamera* camera : m_apCameras)
        camera->m_bInvertY = !camera->m_bInvertY;
}
