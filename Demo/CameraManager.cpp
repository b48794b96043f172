// Camera manager: five cameras that do nothing yet.
#include "CameraManager.h"

CCameraManager::CCameraManager()
{
    for (CCamera*& camera : m_apCameras)
        camera = new CCamera();
    m_pCurrent = m_apCameras[4];
}

CCameraManager::~CCameraManager()
{
    for (CCamera* camera : m_apCameras)
        delete camera;
}
