// CQorOpenGLWnd: an MFC child window that owns an OpenGL context (its own or
// the one shared by every window of the same pixel format), runs the paint
// cycle through virtual drawing hooks, turns mouse and key messages into
// CMouseState and CKeyState callbacks and notifies its parent by WM_NOTIFY.
// The library's controls and other libraries' controls derive from it.
#ifndef QOR_OPENGL_WND_H
#define QOR_OPENGL_WND_H

#include "QorMfc.h"
#include "QorWgl.h"

#include "KeyState.h"
#include "MouseState.h"

class CDialog;
struct SOpenGLWndImpl;

class CQorOpenGLWnd : public CWnd {
    DECLARE_DYNAMIC(CQorOpenGLWnd)
public:
    CQorOpenGLWnd();
    ~CQorOpenGLWnd() override;

    void BeginOpenGLDrawing();
    void BeginGL() { BeginOpenGLDrawing(); }
    void EndOpenGLDrawing();
    void EndGL() { EndOpenGLDrawing(); }

    void WindowForceUpdate(bool now);
    void WindowGetSize(int& width, int& height);
    int GetWidth();
    int GetHeight();
    float WindowGetAspectRatio();
    float GetAspectRatio() { return WindowGetAspectRatio(); }
    void WindowStartAnimation(bool);
    void WindowStopAnimation(bool);
    void Animate(bool on);
    bool WindowIsAnimating();
    bool IsAnimating() { return WindowIsAnimating(); }
    void DoAnimate();
    void WindowSetInterval(int interval);
    void WindowSetViewport(int x, int y, int width, int height);
    // The depth under the mouse differs from the last read; the caller makes
    // the context current. False when the mouse lies outside the client area.
    bool WindowDepthBufferChanged();
    void CreatePopupMenu(char** items);
    void SetCode(unsigned code);
    void PostUpdate();
    void SetSharedContext(bool shared);
    void SetSoftwareMode(bool software);
    void SetTrackMouse(bool track);

    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    void PreSubclassWindow() override;
    BOOL DestroyWindow() override;

    // What tests and derived controls read back.
    HGLRC GetRenderingContext() const;
    int GetPixelFormatIndex() const;
    bool IsButtonHeld() const;
    bool IsInitialised() const;
    float GetLastDepth() const;
    // The process-wide shared context and its number of users.
    static HGLRC GetSharedContext();
    static int GetSharedContextUsers();

protected:
    // Callbacks, in this order in the virtual table.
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
    virtual void vWindowMenuItemSelected(unsigned item);
    virtual void InitializeOpenGLWindow();
    virtual void UninitializeOpenGLWindow();
    virtual void SetupPixelFormat(HDC dc);
    virtual void CustomizePixelFormat(PIXELFORMATDESCRIPTOR* descriptor);

    // Gives the mouse back and forgets the held button. A control calls it
    // before it opens modal UI (a dialog, a menu) from a mouse press, so the
    // modal window gets the mouse; CreatePopupMenu and DoModalReleasingCapture
    // do it themselves.
    void ReleaseMouseCapture();
    INT_PTR DoModalReleasingCapture(CDialog& dialog);

    CMouseState& GetMouseState();

    // Message handlers. Protected, so that derived controls and tests can
    // hand them a client size and input directly.
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnCaptureChanged(CWnd* window);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RegisterOpenGLWindowClass();
    void Draw();
    void ButtonDown(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void ButtonUp(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void DoublePress(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void KeyDown(UINT key, UINT repeat, bool system);
    void ReleaseContext(bool notify);

    SOpenGLWndImpl* m_pImpl;
};

// Registers the window class "OpenGL" for the current module unless it
// exists; nonzero when the class exists afterwards.
BOOL QorRegisterOpenGLWindowClass();
// Registers a window class for GL windows (own DC, double clicks, redraw on
// resize) under the name, once; TRUE when it is registered.
BOOL QorRegisterGLWindowClass(const char* name);

#endif
