// The OpenGL strip beside popup menus; see OpenGLBar.h.
#include "OpenGLBar.h"

#include "MouseMessage.h"

#include <GL/gl.h>

// Only left and right double clicks are mapped, so a middle double click reaches no hook.
BEGIN_MESSAGE_MAP(COpenGLBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYUP()
END_MESSAGE_MAP()

namespace {

const char kClassName[] = "OpenGL";
const UINT_PTR kTimerId = 1;
// OnTimer invalidates the window on each tick, so the draw function runs about every 5
// milliseconds while messages are pumped.
const UINT kPeriodMs = 5;

// The class "OpenGL" is shared with the OpenGL windows of the framework:
// the first registration in the process defines it.
void RegisterBarClass()
{
    // The flag is set before the lookup, so a failed registration is not retried on later
    // constructions.
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    WNDCLASSA existing;
    // A class already registered by another window of the framework is used as it is, with its own
    // styles.
    if (GetClassInfoA(AfxGetInstanceHandle(), kClassName, &existing))
        return;
    WNDCLASSA wc = {};
    // CS_DBLCLKS is needed for the double-click handlers to receive any messages.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // MFC routes the messages of windows it creates through CreateEx to the message map, so the
    // default procedure is enough here.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
}

} // namespace

// The class is registered before any Create needs it.
COpenGLBar::COpenGLBar() { RegisterBarClass(); }

COpenGLBar::~COpenGLBar()
{
    // This covers bars that go out of scope without DestroyWindow; OnDestroy then frees the
    // context.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL COpenGLBar::Create(int x, int y, int width, int height)
{
    if (!CreateEx(0, kClassName, kClassName, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, x, y, width,
                  height, nullptr, nullptr))
        return FALSE;
    SetTimer(kTimerId, kPeriodMs, nullptr);
    return TRUE;
}

// Detaches whatever context is current on this thread, not only this bar's.
void COpenGLBar::Release() { wglMakeCurrent(nullptr, nullptr); }

void COpenGLBar::MakeCurrent()
{
    // Any current context is detached before this one is bound; the device context is made anew if
    // UninitializeOpenGLWindow deleted it.
    Release();
    if (m_pDC == nullptr)
        m_pDC = new CClientDC(this);
    wglMakeCurrent(m_pDC->GetSafeHdc(), m_hRC);
}

void COpenGLBar::vWindowDraw()
{
    if (m_pDrawFunction != nullptr)
        m_pDrawFunction(m_nWidth, m_nHeight);
}

void COpenGLBar::WindowForceUpdate() { Invalidate(TRUE); }

void COpenGLBar::SetupPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cAccumBits = 32;
    pfd.cAccumRedBits = 8;
    pfd.cAccumGreenBits = 8;
    pfd.cAccumBlueBits = 8;
    pfd.cAccumAlphaBits = 8;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 0;
    pfd.cAuxBuffers = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    // Subclasses may change the request here; ChoosePixelFormat then picks the closest format the
    // device offers.
    CustomizePixelFormat(&pfd);
    int format = ChoosePixelFormat(dc, &pfd);
    SetPixelFormat(dc, format, &pfd);
}

void COpenGLBar::InitializeOpenGLWindow()
{
    m_pDC = new CClientDC(this);
    // The pixel format has to be set on the device context before wglCreateContext can make a
    // context for it.
    SetupPixelFormat(m_pDC->GetSafeHdc());
    m_hRC = wglCreateContext(m_pDC->GetSafeHdc());
}

void COpenGLBar::UninitializeOpenGLWindow()
{
    if (m_hRC != nullptr) {
        // The context is current during vWindowDestroyed so the hook can free its OpenGL objects,
        // and it is released before it is deleted.
        MakeCurrent();
        vWindowDestroyed();
        Release();
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    delete m_pDC;
    m_pDC = nullptr;
}

int COpenGLBar::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    InitializeOpenGLWindow();
    CRect client;
    GetClientRect(&client);
    // An empty client area leaves the size at 0 until OnSize sets it.
    if (!client.IsRectEmpty()) {
        m_nWidth = client.Width();
        m_nHeight = client.Height();
    }
    return 0;
}

void COpenGLBar::OnPaint()
{
    // Runs on the first paint only: the viewport, vWindowResized and vWindowInitialExposure are
    // set up once, with the size from OnCreate or OnSize.
    if (!m_bInitialized) {
        MakeCurrent();
        glViewport(0, 0, m_nWidth, m_nHeight);
        vWindowResized(m_nWidth, m_nHeight);
        vWindowInitialExposure();
        m_bInitialized = 1;
        Release();
    }
    // CPaintDC validates the update region; without it, WM_PAINT would keep arriving.
    CPaintDC paint(this);
    MakeCurrent();
    vWindowDraw();
    // glFinish on both sides of the swap waits for all drawing, so the frame is complete before
    // vWindowPostSwap runs.
    glFinish();
    SwapBuffers(m_pDC->GetSafeHdc());
    glFinish();
    vWindowPostSwap();
    Release();
}

// Returning nonzero reports the background as erased, so the class brush never paints over the
// OpenGL image.
BOOL COpenGLBar::OnEraseBkgnd(CDC*) { return TRUE; }

void COpenGLBar::OnNcPaint()
{
    MakeCurrent();
    vWindowFramePaint();
    Release();
    CWnd::OnNcPaint();
}

void COpenGLBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_nWidth = cx;
    m_nHeight = cy;
    // Before the first paint only the size is stored; OnPaint applies it.
    if (m_bInitialized) {
        MakeCurrent();
        glViewport(0, 0, cx, cy);
        vWindowResized(cx, cy);
        Release();
    }
}

void COpenGLBar::OnTimer(UINT_PTR) { WindowForceUpdate(); }

void COpenGLBar::OnDestroy()
{
    // The timer stops before the context goes, so no later tick invalidates a window that has no
    // context.
    KillTimer(kTimerId);
    UninitializeOpenGLWindow();
    CWnd::OnDestroy();
}

void COpenGLBar::UpdateMouse(UINT flags, CPoint point, CMouseState::EMouseButtonType button)
{
    // E.g. with a height of 100, client y 30 is stored as y 70.
    QorStoreMouseMessage(m_MouseState, button, flags, point, m_nHeight);
}

void COpenGLBar::ButtonDown(UINT flags, CPoint point, CMouseState::EMouseButtonType button)
{
    UpdateMouse(flags, point, button);
    m_bButtonHeld = 1;
    SetFocus();
    // Capture keeps button-up and move messages coming while the pointer is outside the bar.
    SetCapture();
    vWindowMouseButtonPress(m_MouseState);
}

void COpenGLBar::ButtonUp(UINT flags, CPoint point, CMouseState::EMouseButtonType button)
{
    UpdateMouse(flags, point, button);
    // A release with no press in this bar reaches no hook.
    if (m_bButtonHeld)
        vWindowMouseButtonRelease(m_MouseState);
    // The flags list the buttons still held after this one went up: with left and right held, a
    // left-up keeps capture until right is up too.
    if ((flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0) {
        ReleaseCapture();
        m_bButtonHeld = 0;
    }
}

void COpenGLBar::DoubleClick(UINT flags, CPoint point, CMouseState::EMouseButtonType button)
{
    // Double clicks neither take capture nor set m_bButtonHeld.
    UpdateMouse(flags, point, button);
    SetFocus();
    vWindowMouseButtonDoublePress(m_MouseState);
}

void COpenGLBar::OnLButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point, CMouseState::LEFT); }
void COpenGLBar::OnMButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point, CMouseState::MIDDLE); }
void COpenGLBar::OnRButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point, CMouseState::RIGHT); }
void COpenGLBar::OnLButtonUp(UINT flags, CPoint point) { ButtonUp(flags, point, CMouseState::LEFT); }
void COpenGLBar::OnMButtonUp(UINT flags, CPoint point) { ButtonUp(flags, point, CMouseState::MIDDLE); }
void COpenGLBar::OnRButtonUp(UINT flags, CPoint point) { ButtonUp(flags, point, CMouseState::RIGHT); }
void COpenGLBar::OnLButtonDblClk(UINT flags, CPoint point) { DoubleClick(flags, point, CMouseState::LEFT); }
void COpenGLBar::OnRButtonDblClk(UINT flags, CPoint point) { DoubleClick(flags, point, CMouseState::RIGHT); }

void COpenGLBar::OnMouseMove(UINT flags, CPoint point)
{
    // The motion is measured against the stored point before UpdateMouse replaces it, in the same
    // flipped y: previous (10, 70), height 100 and client (12, 25) give up (12, 75) and motion (2,
    // 5).
    CPoint previous = m_MouseState.GetCoords();
    CPoint up(point.x, m_nHeight - point.y);
    CPoint motion(up.x - previous.x, up.y - previous.y);
    UpdateMouse(flags, point, CMouseState::NONE);
    // Shift, Ctrl and Alt count as held too, but motion is reported only after a press in this
    // bar.
    bool anyHeld = (flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL)) != 0 ||
                   CKeyState::IsAltDown();
    if (m_bButtonHeld && anyHeld)
        vWindowMouseMotion(m_MouseState, motion);
}

BOOL COpenGLBar::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // Only the held buttons change; the event button keeps its last value.
    QorStoreMouseButtons(m_MouseState, flags);
    // The wheel's point comes in screen coordinates; y counts up from the bottom.
    ScreenToClient(&point);
    CPoint up(point.x, m_nHeight - point.y);
    m_MouseState.SetCoords(up);
    vWindowMouseWheelMotion(m_MouseState, delta);
    return CWnd::OnMouseWheel(flags, delta, point);
}

void COpenGLBar::KeyDown(UINT key)
{
    unsigned char ch = 0;
    bool fresh = m_KeyMap.KeyDown(static_cast<int>(key), ch);
    // The hook runs when the key map's KeyDown returns true or sets ch to anything other than 255;
    // otherwise the key goes no further.
    if (fresh || ch != 255) {
        CKeyState state;
        state.SetKeyAsChar(ch);
        vWindowKeyboardHandler(state);
    }
}

void COpenGLBar::OnKeyDown(UINT key, UINT, UINT) { KeyDown(key); }
// System keys, such as those pressed together with Alt, take the same route.
void COpenGLBar::OnSysKeyDown(UINT key, UINT, UINT) { KeyDown(key); }

void COpenGLBar::OnKeyUp(UINT key, UINT, UINT)
{
    unsigned char ch = 0;
    // Key-ups only update the key map; no hook is called.
    m_KeyMap.KeyUp(static_cast<int>(key), ch);
}

void COpenGLBar::OnSysKeyUp(UINT key, UINT repeat, UINT flags) { OnKeyUp(key, repeat, flags); }
