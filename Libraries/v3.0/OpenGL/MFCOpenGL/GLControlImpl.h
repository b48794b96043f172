// The private state of CGLControl, shared by its source files.
#ifndef QOR_GL_CONTROL_IMPL_H
#define QOR_GL_CONTROL_IMPL_H

#include "GLControl.h"
#include "GLManager.h"

#include "KeyMap.h"
#include "PopupMenu.h"

struct SGLControlImpl {
    bool m_bButtonHeld = false;
    bool m_bRenderingTiles = false;
    bool m_bNeedsFullRedraw = true;
    CKeyMap m_KeyMap;
    CGLManager* m_pManager = GetGLManager();
    HGLRC m_hRC = nullptr;
    CClientDC* m_pDC = nullptr;
    float m_fLastDepth = -1.0f;
    bool m_bAnimating = false;
    bool m_bInitialised = false;
    bool m_bSoftwareMode = false;
    bool m_bTrackMouse = false;
    CWinUPopupMenu m_PopupMenu;
    CGLInterface* m_pParent = nullptr;
    uint32_t m_nId = 1;
    CMouseState m_MouseState;
    int32_t m_nHeight = 512;
    int32_t m_nWidth = 512;
    int32_t m_nWindowType = -1;
    uint32_t m_nFence = 0;
    int32_t m_nPixelFormat = 0;
    HANDLE m_hBufferRegion = nullptr;
    CGLControl::ERenderMode m_eRenderMode = CGLControl::ERM_NORMAL;
    // The context went to the manager (so it must be handed back once).
    bool m_bRegistered = false;
    bool m_bTimer = false;
};

#endif
