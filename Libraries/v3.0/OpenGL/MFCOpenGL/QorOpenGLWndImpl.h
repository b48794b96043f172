// The private state of CQorOpenGLWnd, shared by its two source files.
#ifndef QOR_OPENGL_WND_IMPL_H
#define QOR_OPENGL_WND_IMPL_H

#include "QorOpenGLWnd.h"

#include "KeyMap.h"
#include "PopupMenu.h"

struct SOpenGLWndImpl {
    HGLRC m_hRC = nullptr;
    CClientDC* m_pDC = nullptr;
    float m_fLastDepth = -1.0f;
    bool m_bAnimating = false;
    bool m_bInitialised = false;
    bool m_bSharedContext = true;
    bool m_bSoftwareMode = false;
    uint32_t m_nCode = 0;
    CWinUPopupMenu m_PopupMenu;
    CMouseState m_MouseState;
    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    CKeyMap m_KeyMap;
    bool m_bButtonHeld = false;
    bool m_bTrackMouse = false;
    int32_t m_nPixelFormat = 0;
    // Whether m_hRC is the process-wide shared context.
    bool m_bUsesShared = false;
};

#endif
