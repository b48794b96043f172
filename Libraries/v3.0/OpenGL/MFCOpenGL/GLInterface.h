// CGLInterface: the mix-in of the host windows. It owns the CGLControl
// children, receives their events through virtual callbacks the application
// overrides, and drives the active control through the Window operations,
// forwarding them to an active class when one is set.
#ifndef QOR_GL_INTERFACE_H
#define QOR_GL_INTERFACE_H

#include "GLControl.h"

// The host's state lives behind m_pImpl, so this header shows only the incomplete type.
struct SGLInterfaceImpl;

class CGLInterface {
public:
    CGLInterface();
    virtual ~CGLInterface();
    // Copying is deleted, so each host keeps its own m_pImpl and is passed by pointer, as
    // SetParent and SetActiveClass do.
    CGLInterface(const CGLInterface&) = delete;
    CGLInterface& operator=(const CGLInterface&) = delete;

    // The public Window operations are virtual, so a derived host can replace any of them; the
    // ones ending in All come in pairs with single-control versions.
    virtual void WindowMakeSize(int width, int height);
    virtual void WindowForceUpdateAll(bool now);
    virtual void WindowStartAnimationAll(bool tumble);
    virtual void WindowStopAnimationAll(bool tumble);
    virtual void WindowForceUpdate(bool now);
    virtual void WindowStartAnimation(bool tumble);
    virtual void WindowStopAnimation(bool tumble);
    virtual void WindowMakeActive();
    virtual bool WindowDepthBufferChanged();
    virtual bool WindowIsAnimating();
    // The button to test is one of CMouseState's EMouseButtonType values.
    virtual bool WindowIsButtonDown(CMouseState::EMouseButtonType button);
    virtual bool WindowIsTumbleInducedAnimation();
    virtual void SetParent(CGLInterface* parent);
    virtual void WindowGetSize(int& width, int& height);
    virtual float WindowGetAspectRatio();
    virtual bool WindowIsUp();
    virtual bool WindowIsRenderMode();
    virtual void WindowSaveTGA(std::string file, int width, int height, bool colour, bool alpha, bool progress);
    virtual void WindowSetSwapInterval(int interval);
    virtual int WindowGetSwapInterval();
    virtual void WindowSetViewport(int x, int y, int width, int height);
    virtual void WindowSetSoftwareMode(bool software);
    virtual void WindowSetType(unsigned type);
    virtual void WindowUsesPopups(bool popups);

protected:
    // The vWindow callbacks are protected virtuals: a derived host overrides them to receive
    // events, and outside code cannot call them directly.
    virtual void vWindowDestroyed();
    virtual void vWindowMouseButtonDoublePress(CMouseState& mouse);
    virtual void vWindowMouseButtonRelease(CMouseState& mouse);
    virtual void vWindowMouseWheelMotion(CMouseState& mouse, short delta);
    virtual void vWindowExposure();
    virtual void vWindowPostSwap();
    virtual void vWindowMenuItemSelected(unsigned item);
    virtual void vWindowDraw();
    virtual void vWindowInitialExposure();
    virtual void vWindowMouseButtonPress(CMouseState& mouse);
    virtual void vWindowResized(int width, int height);
    virtual void vWindowKeyboardHandler(CKeyState& key);
    virtual void vWindowAnimatingOverride();
    virtual void vWindowMouseMotion(CMouseState& mouse, CPoint& delta);
    // Before the control chooses its pixel format.
    virtual void vWindowModifyPixelFormat(PIXELFORMATDESCRIPTOR& descriptor);
    // A format index of the host's own choice; negative lets the control choose.
    virtual int vWindowChoosePixelFormat(HDC dc, PIXELFORMATDESCRIPTOR& descriptor);
    // After the format was set, with its description.
    virtual void vWindowPixelFormat(PIXELFORMATDESCRIPTOR& descriptor);

public:
    virtual void CreatePopupMenu(char** items);
    virtual bool Update();
    virtual unsigned char* WindowSaveBuffer(int width, int height, int depth, bool progress);
    virtual void WindowSetTrackMouse(bool track);

    // Controls are reached two ways: by the id given to AddControl (GetControl), or by position
    // among the GetNumCtrls controls (GetCtrl, with GetCtrlID mapping a position back to its id).
    void AddControl(unsigned id);
    CGLControl* GetControl(unsigned id);
    int GetNumCtrls();
    CGLControl* GetCtrl(int index);
    unsigned GetCtrlID(int index);
    // This gives the active control's id, while the protected GetActiveControl gives its pointer.
    unsigned GetActiveCtrl();
    void SetActiveClass(CGLInterface* active);
    void SetRedirectClass(CGLInterface* redirect);
    void BeginGL();
    void EndGL();
    void Animate();
    void WindowSetRenderMode(CGLControl::ERenderMode mode);

protected:
    void SetActiveControl(unsigned id);
    CGLControl* GetActiveControl();

    // GLOleControl hands the redirect class, when one is set, to its control as parent in place of
    // itself, so that class receives the control's events.
    CGLInterface* m_pActiveClass = nullptr;
    CGLInterface* m_pRedirectClass = nullptr;

private:
    // CGLControl may call Initialize and LastActiveClass and reach m_pImpl directly.
    friend class CGLControl;
    void Initialize();
    CGLInterface* LastActiveClass();

    SGLInterfaceImpl* m_pImpl;
};

#endif
