// COpenGLControlWnd: the controls library's own small OpenGL window of class
// "OpenGLMat": one fixed pixel format, a rendering context of its own made
// current only around each message it handles, and the input and paint
// callbacks in the order of the framework's window base.
#ifndef QOR_OPENGL_CONTROL_WND_H
#define QOR_OPENGL_CONTROL_WND_H

#include "QorMfc.h"
#include "QorWgl.h"

#include "KeyMap.h"
#include "KeyState.h"
#include "MouseState.h"

class COpenGLControlWnd : public CWnd {
public:
    COpenGLControlWnd();
    ~COpenGLControlWnd() override;

    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    void PreSubclassWindow() override;

    // Makes the window's context current on its client device context,
    // creating both when needed.
    void MakeCurrent();
    // The fixed format (double-buffered RGBA, 32 colour, 32 depth and 32
    // accumulation bits) chosen and set on any device context.
    static void SetupPixelFormat(HDC dc);

    HGLRC GetRenderingContext() const { return m_hRC; }
    bool IsInitialised() const { return m_bInitialised != 0; }
    bool IsPressed() const { return m_bPressed != 0; }
    int GetClientWidth() const { return m_nWidth; }
    int GetClientHeight() const { return m_nHeight; }
    CMouseState& GetMouseState() { return m_MouseState; }

protected:
    // Callbacks, in the order of the framework's window base.
    virtual void vWindowDestroyed();
    virtual void vWindowMouseButtonDoublePress(CMouseState& mouse);
    virtual void vWindowMouseButtonRelease(CMouseState& mouse);
    virtual void vWindowMouseWheelMotion(CMouseState& mouse, short delta);
    virtual void vWindowExposure();
    virtual void vWindowPostSwap();
    virtual void vWindowDraw();
    virtual void vWindowInitialExposure();
    virtual void vWindowMouseButtonPress(CMouseState& mouse);
    virtual void vWindowResized(int width, int height);
    virtual void vWindowKeyboardHandler(CKeyState& key);
    virtual void vWindowAnimatingOverride();
    virtual void vWindowMouseMotion(CMouseState& mouse, CPoint& delta);
    virtual void vWindowMenuItemSelected(unsigned int item);
    virtual void InitializeOpenGLWindow();
    virtual void UninitializeOpenGLWindow();

    // Message handlers; protected so that derived controls and tests can
    // hand them a client size and input without a window.
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    // Makes no context current.
    void ReleaseCurrent();

private:
    void StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void Press(CMouseState::EMouseButtonType button, UINT flags, CPoint point, bool capture);
    void Release(CMouseState::EMouseButtonType button, UINT flags, CPoint point, bool onlyWhenPressed);
    void KeyDown(UINT key, UINT repeat);
    void RecordClientSize();

    unsigned char m_bPressed = 0;
    HGLRC m_hRC = nullptr;
    CClientDC* m_pDC = nullptr;
    unsigned char m_bInitialised = 0;
    CMouseState m_MouseState;
    int m_nHeight = 0;
    int m_nWidth = 0;
    CKeyMap m_KeyMap;
};

// Registers "OpenGLMat" for the current module unless it exists; nonzero
// when the class exists afterwards.
BOOL QorRegisterOpenGLMatClass();

#endif
