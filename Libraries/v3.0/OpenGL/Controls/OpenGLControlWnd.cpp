// COpenGLControlWnd: the window class, the fixed pixel format, the context
// made current around each handled message, and the messages turned into
// the callbacks (mouse positions stored with y counted up from the bottom).
#include "OpenGLControlWnd.h"

#include "MouseMessage.h"
#include "QorOpenGLWnd.h"

#include <GL/gl.h>

namespace {

// Set once a registration succeeded; later constructors skip the check.
bool s_bClassRegistered = false;

} // namespace

// Registers under the name "OpenGLMat" through the shared GL window-class helper; the constructor
// keeps calling this until one call succeeds.
BOOL QorRegisterOpenGLMatClass()
{
    return QorRegisterGLWindowClass("OpenGLMat");
}

// A handler that reaches a callback makes the context current only around it and releases it
// afterwards, so between messages this window leaves no context current.
BEGIN_MESSAGE_MAP(COpenGLControlWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYUP()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

COpenGLControlWnd::COpenGLControlWnd()
{
    // A failed registration leaves the flag false, so the next window object constructed tries
    // again.
    if (!s_bClassRegistered)
        s_bClassRegistered = QorRegisterOpenGLMatClass() != FALSE;
}

COpenGLControlWnd::~COpenGLControlWnd()
{
    // An object deleted with its window still up must not keep its context.
    if (m_hRC) {
        // The context is unbound first only when it is this thread's current one, so another
        // window's current context is left untouched.
        if (wglGetCurrentContext() == m_hRC)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    // The client DC is owned here; deleting null does nothing, so an object that never initialised
    // passes through.
    delete m_pDC;
    m_pDC = nullptr;
}

BOOL COpenGLControlWnd::PreCreateWindow(CREATESTRUCT& create)
{
    // OpenGL on Windows wants a window that clips its siblings and children, so the styles are
    // added before creation; PreSubclassWindow does the same for windows made elsewhere.
    create.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(create);
}

void COpenGLControlWnd::PreSubclassWindow()
{
    // A window attached after creation may get no WM_SIZE, so its client size is taken at once.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    RecordClientSize();
    CWnd::PreSubclassWindow();
}

void COpenGLControlWnd::RecordClientSize()
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // An empty or inverted client rectangle, as a minimised window reports, keeps the last
    // recorded size.
    if (client.right <= client.left || client.bottom <= client.top)
        return;
    m_nWidth = client.right - client.left;
    m_nHeight = client.bottom - client.top;
    // Before the first paint nothing is forwarded: OnPaint sends the first viewport and
    // vWindowResized itself, using the size stored here.
    if (m_bInitialised) {
        MakeCurrent();
        glViewport(0, 0, m_nWidth, m_nHeight);
        vWindowResized(m_nWidth, m_nHeight);
        ReleaseCurrent();
    }
}

void COpenGLControlWnd::SetupPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = 40;
    descriptor.nVersion = 1;
    // Double buffering lets OnPaint draw into the back buffer and show the frame with SwapBuffers.
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    descriptor.cAlphaBits = 0;
    descriptor.cAccumBits = 32;
    descriptor.cAccumRedBits = 8;
    descriptor.cAccumGreenBits = 8;
    descriptor.cAccumBlueBits = 8;
    descriptor.cAccumAlphaBits = 8;
    descriptor.cDepthBits = 32;
    descriptor.cStencilBits = 0;
    descriptor.cAuxBuffers = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    // As built, neither result is tested: a failed choice draws nothing.
    int format = ChoosePixelFormat(dc, &descriptor);
    SetPixelFormat(dc, format, &descriptor);
}

void COpenGLControlWnd::InitializeOpenGLWindow()
{
    // A window object without its window has nothing to draw on yet.
    if (!m_hWnd)
        return;
    // One client DC is kept for the window's life, because the pixel format set on it and the
    // context made from it belong to that HDC.
    if (!m_pDC)
        m_pDC = new CClientDC(this);
    SetupPixelFormat(m_pDC->GetSafeHdc());
    // A null result leaves m_hRC empty, and the next MakeCurrent runs the whole setup again.
    m_hRC = wglCreateContext(m_pDC->GetSafeHdc());
}

void COpenGLControlWnd::UninitializeOpenGLWindow()
{
    if (m_hRC) {
        if (m_hWnd)
            ::SetFocus(m_hWnd);
        // The context is current during vWindowDestroyed so the derived class can free its GL
        // objects before the context is deleted.
        MakeCurrent();
        vWindowDestroyed();
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    delete m_pDC;
    m_pDC = nullptr;
}

void COpenGLControlWnd::MakeCurrent()
{
    // Setup is lazy: the first paint or input on a live window builds the DC and context, and a
    // window object without an HWND leaves both null and makes nothing current.
    if (!m_hRC)
        InitializeOpenGLWindow();
    // InitializeOpenGLWindow is virtual, so an override that makes no DC is covered here.
    if (!m_pDC && m_hWnd)
        m_pDC = new CClientDC(this);
    if (m_hRC && m_pDC)
        wglMakeCurrent(m_pDC->GetSafeHdc(), m_hRC);
}

void COpenGLControlWnd::ReleaseCurrent()
{
    // A window that never had a context made nothing current: whatever the
    // caller has current stays.
    if (m_hRC)
        wglMakeCurrent(nullptr, nullptr);
}

// Life and paint.

int COpenGLControlWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    return 0;
}

void COpenGLControlWnd::OnPaint()
{
    // The paint DC validates the update region when it goes out of scope; GL draws through m_pDC,
    // not through this DC.
    CPaintDC paint(this);
    // The first paint does the initial exposure: viewport and vWindowResized from the size that
    // OnSize or RecordClientSize stored, then vWindowInitialExposure. Nothing here clears the
    // flag, so this runs once per window object.
    if (!m_bInitialised) {
        MakeCurrent();
        glViewport(0, 0, m_nWidth, m_nHeight);
        vWindowResized(m_nWidth, m_nHeight);
        vWindowInitialExposure();
        m_bInitialised = 1;
        ReleaseCurrent();
    }
    MakeCurrent();
    vWindowDraw();
    // The drawing is completed before the swap, and again after it, so vWindowPostSwap runs once
    // the frame has been shown.
    glFinish();
    if (m_pDC)
        SwapBuffers(m_pDC->GetSafeHdc());
    glFinish();
    vWindowPostSwap();
    ReleaseCurrent();
}

void COpenGLControlWnd::OnNcPaint()
{
    // A non-client paint gives the derived class an exposure callback, with its context current,
    // before the base draws the frame.
    MakeCurrent();
    vWindowExposure();
    ReleaseCurrent();
    if (m_hWnd)
        CWnd::OnNcPaint();
}

BOOL COpenGLControlWnd::OnEraseBkgnd(CDC*)
{
    // Returning TRUE without erasing stops GDI from clearing the client area, which would flash
    // between frames that OpenGL redraws in full.
    return TRUE;
}

void COpenGLControlWnd::OnSize(UINT type, int cx, int cy)
{
    if (m_hWnd)
        CWnd::OnSize(type, cx, cy);
    // The size is stored even before the first paint, when the forwarding below is skipped;
    // OnPaint uses it for the first viewport.
    m_nWidth = cx;
    m_nHeight = cy;
    if (m_bInitialised) {
        MakeCurrent();
        glViewport(0, 0, cx, cy);
        vWindowResized(cx, cy);
        ReleaseCurrent();
    }
}

void COpenGLControlWnd::OnDestroy()
{
    // The GL context is torn down while the window and its DC still exist, before the base
    // destroys the window.
    UninitializeOpenGLWindow();
    CWnd::OnDestroy();
}

void COpenGLControlWnd::OnClose()
{
    CWnd::OnClose();
}

// Mouse.

void COpenGLControlWnd::StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    QorStoreMouseMessage(m_MouseState, button, flags, point, m_nHeight);
}

void COpenGLControlWnd::Press(CMouseState::EMouseButtonType button, UINT flags, CPoint point, bool capture)
{
    StoreMouse(button, flags, point);
    // Marks a press seen by this window, so a release that demands one (the right button) is
    // forwarded only after a matching press.
    m_bPressed = 1;
    if (m_hWnd) {
        if (capture)
            ::SetCapture(m_hWnd);
        ::SetFocus(m_hWnd);
    }
    MakeCurrent();
    vWindowMouseButtonPress(m_MouseState);
    ReleaseCurrent();
}

void COpenGLControlWnd::Release(CMouseState::EMouseButtonType button, UINT flags, CPoint point,
                                bool onlyWhenPressed)
{
    StoreMouse(button, flags, point);
    // Capture is released only when flags show no button still held, so letting go of left while
    // middle is down keeps the drag captured.
    if (m_hWnd && !(flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!onlyWhenPressed || m_bPressed) {
        MakeCurrent();
        vWindowMouseButtonRelease(m_MouseState);
        ReleaseCurrent();
    }
    // Cleared on every release, so the next right-button release needs a fresh press.
    m_bPressed = 0;
}

void COpenGLControlWnd::OnLButtonDown(UINT flags, CPoint point) { Press(CMouseState::LEFT, flags, point, true); }
void COpenGLControlWnd::OnMButtonDown(UINT flags, CPoint point) { Press(CMouseState::MIDDLE, flags, point, true); }
// The right button opens menus: it never takes the mouse.
void COpenGLControlWnd::OnRButtonDown(UINT flags, CPoint point) { Press(CMouseState::RIGHT, flags, point, false); }
void COpenGLControlWnd::OnLButtonUp(UINT flags, CPoint point) { Release(CMouseState::LEFT, flags, point, false); }
void COpenGLControlWnd::OnMButtonUp(UINT flags, CPoint point) { Release(CMouseState::MIDDLE, flags, point, false); }
void COpenGLControlWnd::OnRButtonUp(UINT flags, CPoint point) { Release(CMouseState::RIGHT, flags, point, true); }

void COpenGLControlWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The left button's bit is forced into the flags so the stored state shows it held during the
    // double-click.
    StoreMouse(CMouseState::LEFT, flags | MK_LBUTTON, point);
    if (m_hWnd)
        ::SetFocus(m_hWnd);
    MakeCurrent();
    vWindowMouseButtonDoublePress(m_MouseState);
    ReleaseCurrent();
}

void COpenGLControlWnd::OnRButtonDblClk(UINT flags, CPoint point)
{
    StoreMouse(CMouseState::RIGHT, flags, point);
    if (m_hWnd)
        ::SetFocus(m_hWnd);
    MakeCurrent();
    vWindowMouseButtonDoublePress(m_MouseState);
    ReleaseCurrent();
}

void COpenGLControlWnd::OnMButtonDblClk(UINT flags, CPoint point)
{
    // Only the event button is recorded; the message then goes to the base handler and reaches no
    // callback.
    m_MouseState.SetEventButton(CMouseState::MIDDLE);
    if (m_hWnd)
        CWnd::OnMButtonDblClk(flags, point);
}

void COpenGLControlWnd::OnMouseMove(UINT flags, CPoint point)
{
    CPoint before = m_MouseState.GetCoords();
    // With a client height of 200, client y 30 is stored as 170. The delta is the change from the
    // last stored point: (10,170) followed by (15,160) gives (5,-10).
    CPoint after(point.x, m_nHeight - point.y);
    CPoint delta(after.x - before.x, after.y - before.y);
    m_MouseState.SetCoords(after);
    QorStoreMouseButtons(m_MouseState, flags);
    bool held = (flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
    // Motion with no button and no modifier key is dropped, so plain hovering never reaches
    // vWindowMouseMotion.
    if (held || CMouseState::IsShiftDown() || CMouseState::IsCntlDown() || CMouseState::IsAltDown()) {
        MakeCurrent();
        vWindowMouseMotion(m_MouseState, delta);
        ReleaseCurrent();
    }
}

BOOL COpenGLControlWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The callback sees the current button state, and the base handler still gets the message
    // afterwards.
    QorStoreMouseButtons(m_MouseState, flags);
    MakeCurrent();
    vWindowMouseWheelMotion(m_MouseState, delta);
    ReleaseCurrent();
    if (m_hWnd)
        return CWnd::OnMouseWheel(flags, delta, point);
    return FALSE;
}

// Keys.

void COpenGLControlWnd::KeyDown(UINT key, UINT repeat)
{
    unsigned char code = 0;
    bool fresh = m_KeyMap.KeyDown(static_cast<int>(key), code);
    // When the key map reports the key as not fresh and leaves code at 255, the message is
    // dropped; any other result reaches the keyboard callback with its repeat count.
    if (!fresh && code == 255)
        return;
    CKeyState state;
    state.SetKeyAsChar(code);
    state.SetRepeatCount(repeat);
    MakeCurrent();
    vWindowKeyboardHandler(state);
    ReleaseCurrent();
}

void COpenGLControlWnd::OnKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat); }
// System keys, such as Alt combinations and F10, take the same path as plain keys.
void COpenGLControlWnd::OnSysKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat); }

void COpenGLControlWnd::OnKeyUp(UINT key, UINT, UINT)
{
    unsigned char code = 0;
    // A release only updates the key map; no callback follows.
    m_KeyMap.KeyUp(static_cast<int>(key), code);
}

void COpenGLControlWnd::OnSysKeyUp(UINT key, UINT, UINT)
{
    unsigned char code = 0;
    m_KeyMap.KeyUp(static_cast<int>(key), code);
}

// Default callbacks.

void COpenGLControlWnd::vWindowDestroyed() {}
// Each default does nothing, so a derived control overrides only the events it uses.
void COpenGLControlWnd::vWindowMouseButtonDoublePress(CMouseState&) {}
void COpenGLControlWnd::vWindowMouseButtonRelease(CMouseState&) {}
void COpenGLControlWnd::vWindowMouseWheelMotion(CMouseState&, short) {}
void COpenGLControlWnd::vWindowExposure() {}
void COpenGLControlWnd::vWindowPostSwap() {}
void COpenGLControlWnd::vWindowDraw() {}
void COpenGLControlWnd::vWindowInitialExposure() {}
void COpenGLControlWnd::vWindowMouseButtonPress(CMouseState&) {}
void COpenGLControlWnd::vWindowResized(int, int) {}
void COpenGLControlWnd::vWindowKeyboardHandler(CKeyState&) {}
void COpenGLControlWnd::vWindowMouseMotion(CMouseState&, CPoint&) {}
void COpenGLControlWnd::vWindowMenuItemSelected(unsigned int) {}

void COpenGLControlWnd::vWindowAnimatingOverride()
{
    // The erase asked for here is suppressed by OnEraseBkgnd, so the effect is a repaint that
    // draws the next frame.
    if (m_hWnd)
        Invalidate(TRUE);
}
