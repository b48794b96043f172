// CGLControl: the OpenGL child window of the host windows. It owns the
// device context, pixel format and context (registered with CGLManager),
// forwards every event to its parent CGLInterface, and offers animation by
// timer or idle time, low-priority drawing, a no-redraw-on-expose mode,
// debug render modes and tiled rendering larger than the window.
#ifndef QOR_GL_CONTROL_H
#define QOR_GL_CONTROL_H

#include "QorMfc.h"
#include "QorWgl.h"

#include "KeyState.h"
#include "MouseState.h"

#include <string>

class CGLInterface;
class CGLManager;
struct SGLControlImpl;

class CGLControl : public CWnd {
    DECLARE_DYNAMIC(CGLControl)
public:
    enum ERenderMode {
        ERM_NORMAL = 0,
        ERM_ALPHA = 1,
        ERM_DEPTH = 2,
        ERM_RED = 3,
        ERM_GREEN = 4,
        ERM_BLUE = 5,
        ERM_LUMINANCE = 6
    };

    CGLControl();
    ~CGLControl() override;

    virtual void InitializeOpenGLWindow();
    virtual void UninitializeOpenGLWindow();
    virtual void SetupPixelFormat(HDC dc);

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    void PreSubclassWindow() override;

    void SetParent(CGLInterface* parent, unsigned id);
    CGLInterface* GetGLParent() const;
    unsigned GetId() const;
    void BeginOpenGLDrawing();
    void EndOpenGLDrawing();
    void ForceUpdate(bool now);
    void Animate(bool on);
    bool IsAnimating();
    bool Idle();
    void DoAnimate();
    int GetWidth();
    int GetHeight();
    float GetAspectRatio();
    void SetInterval(int interval);
    int GetInterval();
    void SetSoftwareMode(bool software);
    bool GetSoftwareMode();
    void SetTrackMouse(bool track);
    void SetWindowType(unsigned type);
    int GetWindowType() const;
    void SetRenderMode(ERenderMode mode);
    ERenderMode GetRenderMode() const;
    // True while a tiled render runs.
    bool IsRenderMode();
    bool WindowDepthBufferChanged();
    void CreatePopupMenu(char** items);

    // Tiled rendering and capture.
    void SetViewport(int x, int y, int width, int height);
    unsigned char* SaveBuffer(int width, int height, int depth, bool progress);
    void SaveTGA(std::string file, int width, int height, bool colour, bool alpha, bool progress);

    // Read back by hosts and tests.
    HGLRC GetRenderingContext() const;
    HDC GetDeviceContext() const;
    int GetPixelFormatIndex() const;
    bool IsInitialised() const;
    bool IsButtonHeld() const;
    bool NeedsFullRedraw() const;
    HANDLE GetBufferRegion() const;
    CMouseState& GetMouseState();
    // Gives the mouse back and forgets the held button (before modal UI).
    void ReleaseMouseCapture();

    // The process-wide descriptor the next control starts from.
    static PIXELFORMATDESCRIPTOR& GetSharedDescriptor();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT flags, CPoint point);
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
    void Draw();
    void HandleRenderMode();
    void Resize(int width, int height);
    bool ParentReady();
    void StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void ButtonDown(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void ButtonUp(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void DoublePress(CMouseState::EMouseButtonType button, UINT flags, CPoint point);
    void KeyDown(UINT key, UINT repeat, bool system);
    void EndTiles(bool keepImage);

    SGLControlImpl* m_pImpl;
};

#endif
