// COpenGLBar: a small borderless pop-up window with an OpenGL context of its
// own that redraws every 5 milliseconds by calling the caller's drawing
// function with its client size; the popup menu shows one beside itself
// while it is open. Window messages become calls of virtual hooks with the
// context current around each call. Internal to the library.
#ifndef QOR_OPENGL_BAR_H
#define QOR_OPENGL_BAR_H

#include "KeyMap.h"
#include "KeyState.h"
#include "MouseState.h"
#include "QorMfc.h"
#include "QorWglCalls.h"

class COpenGLBar : public CWnd {
public:
    COpenGLBar();
    ~COpenGLBar() override;

    // A visible pop-up at (x, y) of that size in screen coordinates, with
    // its 5-millisecond timer running.
    BOOL Create(int x, int y, int width, int height);
    void SetDrawFunction(void (*draw)(int width, int height)) { m_pDrawFunction = draw; }

protected:
    virtual void vWindowDestroyed() {}
    virtual void vWindowMouseButtonDoublePress(CMouseState) {}
    virtual void vWindowMouseButtonRelease(CMouseState) {}
    virtual void vWindowMouseWheelMotion(CMouseState, short) {}
    virtual void vWindowFramePaint() {}
    virtual void vWindowPostSwap() {}
    virtual void vWindowDraw();
    virtual void vWindowInitialExposure() {}
    virtual void vWindowMouseButtonPress(CMouseState) {}
    virtual void vWindowResized(int, int) {}
    // A key turned into a character; does nothing by default.
    virtual void vWindowKeyboardHandler(CKeyState) {}
    virtual void WindowForceUpdate();
    virtual void vWindowMouseMotion(CMouseState, CPoint) {}
    virtual void vWindowReserved1(int32_t) {}
    virtual void vWindowReserved2() {}
    virtual void InitializeOpenGLWindow();
    virtual void UninitializeOpenGLWindow();
    virtual void SetupPixelFormat(HDC dc);
    virtual void CustomizePixelFormat(PIXELFORMATDESCRIPTOR*) {}

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

    BYTE m_bButtonHeld = 0;
    HGLRC m_hRC = nullptr;
    CClientDC* m_pDC = nullptr;
    BYTE m_bInitialized = 0;
    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    CMouseState m_MouseState;
    CKeyMap m_KeyMap;
    void (*m_pDrawFunction)(int width, int height) = nullptr;

private:
    void MakeCurrent();
    static void Release();
    void UpdateMouse(UINT flags, CPoint point, CMouseState::EMouseButtonType button);
    void ButtonDown(UINT flags, CPoint point, CMouseState::EMouseButtonType button);
    void ButtonUp(UINT flags, CPoint point, CMouseState::EMouseButtonType button);
    void DoubleClick(UINT flags, CPoint point, CMouseState::EMouseButtonType button);
    void KeyDown(UINT key);
};

#endif
