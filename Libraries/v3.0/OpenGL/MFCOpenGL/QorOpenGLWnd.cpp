// CQorOpenGLWnd: context creation and release, the shared context, the
// paint cycle, notifications and the public operations.
#include "QorOpenGLWnd.h"

#include "PixelFormatChoice.h"
#include "QorOpenGLExtensions.h"
#include "QorOpenGLWndImpl.h"
#include "QorUtilityFunctions.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// One shared context per process, for the windows of its pixel format.
HGLRC s_hSharedRC = nullptr;
// The pixel format the shared context was made on; a window with another format gets a context of
// its own.
int s_nSharedPixelFormat = 0;
// Counts the windows now holding the shared context; when the last one releases it, the count
// reaches 0 and the context is deleted.
int s_nSharedUsers = 0;

} // namespace

IMPLEMENT_DYNAMIC(CQorOpenGLWnd, CWnd)

BEGIN_MESSAGE_MAP(CQorOpenGLWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CQorOpenGLWnd::CQorOpenGLWnd() : m_pImpl(new SOpenGLWndImpl())
{
    // Every construction makes sure the class exists, but only the first one registers it.
    RegisterOpenGLWindowClass();
}

CQorOpenGLWnd::~CQorOpenGLWnd()
{
    // Normally the destroy message has released the context; an object
    // deleted with its window still up must not leave the shared count behind.
    ReleaseContext(false);
    // The impl is owned here and freed after ReleaseContext has used it.
    delete m_pImpl;
}

BOOL CQorOpenGLWnd::RegisterOpenGLWindowClass()
{
    return QorRegisterOpenGLWindowClass();
}

BOOL QorRegisterOpenGLWindowClass()
{
    return QorRegisterGLWindowClass("OpenGL");
}

BOOL QorRegisterGLWindowClass(const char* name)
{
    WNDCLASSA windowClass{};
    HINSTANCE instance = AfxGetInstanceHandle();
    if (GetClassInfoA(instance, name, &windowClass))
        return TRUE;
    // CS_OWNDC gives each window a private DC, which the stored CClientDC and the context keep
    // using across paints. CS_HREDRAW and CS_VREDRAW repaint the whole window on resize.
    windowClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0 ? TRUE : FALSE;
}

BOOL CQorOpenGLWnd::PreCreateWindow(CREATESTRUCT& create)
{
    // Children and siblings are clipped out, so GL drawing does not cover them.
    create.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(create);
}

void CQorOpenGLWnd::PreSubclassWindow()
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // A window subclassed after creation already has its size. The size is stored only if it is
    // nonzero, and the viewport and resize callback run now only if the first paint has already
    // initialised GL.
    if (client.right - client.left > 0 && client.bottom - client.top > 0) {
        m_pImpl->m_nWidth = client.right - client.left;
        m_pImpl->m_nHeight = client.bottom - client.top;
        if (m_pImpl->m_bInitialised) {
            BeginOpenGLDrawing();
            glViewport(0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight);
            vWindowResized(m_pImpl->m_nWidth, m_pImpl->m_nHeight);
            EndOpenGLDrawing();
        }
    }
    CWnd::PreSubclassWindow();
}

BOOL CQorOpenGLWnd::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

HGLRC CQorOpenGLWnd::GetRenderingContext() const { return m_pImpl->m_hRC; }
int CQorOpenGLWnd::GetPixelFormatIndex() const { return m_pImpl->m_nPixelFormat; }
bool CQorOpenGLWnd::IsButtonHeld() const { return m_pImpl->m_bButtonHeld; }
bool CQorOpenGLWnd::IsInitialised() const { return m_pImpl->m_bInitialised; }
float CQorOpenGLWnd::GetLastDepth() const { return m_pImpl->m_fLastDepth; }
HGLRC CQorOpenGLWnd::GetSharedContext() { return s_hSharedRC; }
int CQorOpenGLWnd::GetSharedContextUsers() { return s_nSharedUsers; }
CMouseState& CQorOpenGLWnd::GetMouseState() { return m_pImpl->m_MouseState; }

// Context creation and release.

void CQorOpenGLWnd::InitializeOpenGLWindow()
{
    // A window object without its window has nothing to draw on yet.
    if (!m_hWnd)
        return;
    // The client DC is kept until ReleaseContext, so the same DC serves every make-current and
    // swap.
    if (!m_pImpl->m_pDC)
        m_pImpl->m_pDC = new CClientDC(this);
    HDC dc = m_pImpl->m_pDC->GetSafeHdc();
    SetupPixelFormat(dc);
    // Shared use needs the switch on and either no shared context yet or the same pixel format.
    // For example, window A with format 7 makes the shared context (users 1), and window B with
    // format 7 joins it (users 2). Window C with format 9 falls through to a context of its own.
    if (m_pImpl->m_bSharedContext && (!s_hSharedRC || m_pImpl->m_nPixelFormat == s_nSharedPixelFormat)) {
        if (s_nSharedUsers == 0 || !s_hSharedRC) {
            HGLRC made = wglCreateContext(dc);
            // If creation fails, nothing is counted and m_hRC stays null, so the next
            // BeginOpenGLDrawing tries again.
            if (!made)
                return;
            s_hSharedRC = made;
            s_nSharedPixelFormat = m_pImpl->m_nPixelFormat;
        }
        m_pImpl->m_hRC = s_hSharedRC;
        m_pImpl->m_bUsesShared = true;
        wglMakeCurrent(dc, m_pImpl->m_hRC);
        // Extension entry points are loaded while the context is current.
        QorULoadAllExt(false);
        ++s_nSharedUsers;
        return;
    }
    m_pImpl->m_hRC = wglCreateContext(dc);
    m_pImpl->m_bUsesShared = false;
    if (!m_pImpl->m_hRC)
        return;
    wglMakeCurrent(dc, m_pImpl->m_hRC);
    QorULoadAllExt(false);
}

void CQorOpenGLWnd::ReleaseContext(bool notify)
{
    // Nothing is released when no context was made; the DC is freed either way.
    if (m_pImpl->m_hRC) {
        if (notify)
            vWindowDestroyed();
        // The context is unbound from this thread before any delete.
        wglMakeCurrent(nullptr, nullptr);
        if (m_pImpl->m_bUsesShared) {
            // The count never goes below 0. The shared context is deleted only when its last user
            // leaves, and its format is cleared so the next window can start one with any format.
            if (s_nSharedUsers > 0)
                --s_nSharedUsers;
            if (s_nSharedUsers == 0 && s_hSharedRC) {
                wglDeleteContext(s_hSharedRC);
                s_hSharedRC = nullptr;
                s_nSharedPixelFormat = 0;
            }
        } else {
            wglDeleteContext(m_pImpl->m_hRC);
        }
        m_pImpl->m_hRC = nullptr;
        m_pImpl->m_bUsesShared = false;
    }
    delete m_pImpl->m_pDC;
    m_pImpl->m_pDC = nullptr;
}

void CQorOpenGLWnd::UninitializeOpenGLWindow()
{
    ReleaseContext(true);
}

void CQorOpenGLWnd::SetupPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR descriptor = QorDefaultWindowPixelFormat();
    // Derived classes adjust the default descriptor here, before the choice is made.
    CustomizePixelFormat(&descriptor);
    m_pImpl->m_nPixelFormat = 0;
    // m_bSoftwareMode is read only here, so changing it later affects only a context made
    // afterwards.
    m_pImpl->m_nPixelFormat = ChoosePixelFormatWithFallback(dc, &descriptor, m_pImpl->m_bSoftwareMode);
    SetPixelFormat(dc, m_pImpl->m_nPixelFormat, &descriptor);
}

void CQorOpenGLWnd::BeginOpenGLDrawing()
{
    // The context is made lazily, on first drawing. A failed creation leaves nothing to bind, and
    // the method returns.
    if (!m_pImpl->m_hRC)
        InitializeOpenGLWindow();
    if (!m_pImpl->m_hRC || !m_pImpl->m_pDC)
        return;
    HDC dc = m_pImpl->m_pDC->GetSafeHdc();
    // If the context is already current on this DC there is nothing to do, so nested calls, as in
    // OnPaint followed by Draw, cost nothing.
    if (wglGetCurrentContext() == m_pImpl->m_hRC && wglGetCurrentDC() == dc)
        return;
    // The current binding is dropped before this window's context is bound. Up to 100 more tries
    // follow, then one last try with the error cleared; a failure is only reported.
    wglMakeCurrent(nullptr, nullptr);
    if (wglMakeCurrent(dc, m_pImpl->m_hRC))
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (wglMakeCurrent(dc, m_pImpl->m_hRC)) {
            std::fprintf(stderr, "wglMakeCurrent succeeded on %d try\n", attempt);
            return;
        }
    }
    SetLastError(0);
    wglMakeCurrent(nullptr, nullptr);
    if (wglMakeCurrent(dc, m_pImpl->m_hRC))
        return;
    std::fputs("AFTER 100 TRIES > wglMakeCurrent failed in CQorOpenGLWnd::BeginOpenGLDrawing( )\n", stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "Error = %s\tPixelFormat = %d\t hdc = %p\tthis = %p\n", GetCurrentError().c_str(),
                 m_pImpl->m_nPixelFormat, static_cast<void*>(dc), static_cast<void*>(this));
}

void CQorOpenGLWnd::EndOpenGLDrawing()
{
    // The context is unbound after every drawing, so each window that shares it binds it afresh.
    wglMakeCurrent(nullptr, nullptr);
}

// Messages of the window's life and paint.

int CQorOpenGLWnd::OnCreate(LPCREATESTRUCT create)
{
    return CWnd::OnCreate(create);
}

void CQorOpenGLWnd::OnDestroy()
{
    // Both close and destroy release the context; the second call finds no context and only frees
    // a null DC.
    UninitializeOpenGLWindow();
    CWnd::OnDestroy();
}

void CQorOpenGLWnd::OnClose()
{
    UninitializeOpenGLWindow();
    CWnd::OnClose();
}

void CQorOpenGLWnd::OnSize(UINT type, int cx, int cy)
{
    // Without a window, as when a test calls the handler directly, only the size is stored.
    if (m_hWnd)
        CWnd::OnSize(type, cx, cy);
    m_pImpl->m_nWidth = cx;
    m_pImpl->m_nHeight = cy;
    // Before the first paint only the size is kept; OnPaint later sets the viewport from it.
    if (m_pImpl->m_bInitialised) {
        BeginOpenGLDrawing();
        glViewport(0, 0, cx, cy);
        vWindowResized(cx, cy);
        EndOpenGLDrawing();
    }
}

BOOL CQorOpenGLWnd::OnEraseBkgnd(CDC*)
{
    // Returning TRUE stops the background brush from painting over the GL frame between swaps.
    return TRUE;
}

void CQorOpenGLWnd::OnPaint()
{
    // CPaintDC validates the update region, so Windows stops sending WM_PAINT. The GL drawing
    // itself goes through the stored client DC.
    CPaintDC paint(this);
    BeginOpenGLDrawing();
    // The first paint does the one-time setup in this order: viewport, resize callback, initial
    // exposure.
    if (!m_pImpl->m_bInitialised) {
        glViewport(0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight);
        vWindowResized(m_pImpl->m_nWidth, m_pImpl->m_nHeight);
        vWindowInitialExposure();
        m_pImpl->m_bInitialised = true;
    }
    Draw();
}

void CQorOpenGLWnd::Draw()
{
    BeginOpenGLDrawing();
    vWindowDraw();
    // With no DC the swap fails and is only logged; vWindowPostSwap still runs.
    HDC dc = m_pImpl->m_pDC ? m_pImpl->m_pDC->GetSafeHdc() : nullptr;
    if (!SwapBuffers(dc)) {
        std::printf("SwapBuffers failed:  %s\n", GetCurrentError().c_str());
        std::fflush(stdout);
    }
    vWindowPostSwap();
    EndOpenGLDrawing();
}

void CQorOpenGLWnd::OnNcPaint()
{
    BeginOpenGLDrawing();
    // vWindowExposure runs with the context current, before the default non-client painting.
    vWindowExposure();
    EndOpenGLDrawing();
    if (m_hWnd)
        CWnd::OnNcPaint();
}

// Public operations.

void CQorOpenGLWnd::WindowForceUpdate(bool now)
{
    // Ignored until both a context and a window exist.
    if (!m_pImpl->m_hRC || !m_hWnd)
        return;
    // With now set, the window repaints at once; otherwise the area is invalidated and painted on
    // the next WM_PAINT.
    if (now)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQorOpenGLWnd::WindowGetSize(int& width, int& height)
{
    width = m_pImpl->m_nWidth;
    height = m_pImpl->m_nHeight;
}

int CQorOpenGLWnd::GetWidth() { return m_pImpl->m_nWidth; }
int CQorOpenGLWnd::GetHeight() { return m_pImpl->m_nHeight; }

float CQorOpenGLWnd::WindowGetAspectRatio()
{
    // A window without height yet has no shape: square.
    if (m_pImpl->m_nHeight == 0)
        return 1.0f;
    // For example, a 640 × 480 window gives 1.333.
    return static_cast<float>(m_pImpl->m_nWidth) / static_cast<float>(m_pImpl->m_nHeight);
}

void CQorOpenGLWnd::WindowStartAnimation(bool) { m_pImpl->m_bAnimating = true; }
void CQorOpenGLWnd::WindowStopAnimation(bool) { m_pImpl->m_bAnimating = false; }
void CQorOpenGLWnd::Animate(bool on) { m_pImpl->m_bAnimating = on; }
bool CQorOpenGLWnd::WindowIsAnimating() { return m_pImpl->m_bAnimating; }
void CQorOpenGLWnd::DoAnimate() { vWindowAnimatingOverride(); }

void CQorOpenGLWnd::WindowSetInterval(int interval)
{
    // Does nothing while the extension function pointer is null.
    if (wglSwapIntervalEXT)
        wglSwapIntervalEXT(interval);
}

void CQorOpenGLWnd::WindowSetViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

bool CQorOpenGLWnd::WindowDepthBufferChanged()
{
    // The stored y counts from the bottom and is the height itself at the
    // top row's upper edge, so the pixel row under the pointer is one lower.
    const int x = m_pImpl->m_MouseState.GetX();
    // For example, with a height of 480, a stored y of 480 reads row 479.
    const int row = m_pImpl->m_MouseState.GetY() - 1;
    if (x < 0 || x >= m_pImpl->m_nWidth || row < 0 || row >= m_pImpl->m_nHeight)
        return false;
    float depth = 0.0f;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // Each call stores the depth it read, so a second call at the same point returns false unless
    // the frame changed there.
    bool changed = depth != m_pImpl->m_fLastDepth;
    m_pImpl->m_fLastDepth = depth;
    return changed;
}

void CQorOpenGLWnd::CreatePopupMenu(char** items)
{
    // The capture is given back first, so the menu receives the mouse.
    ReleaseMouseCapture();
    m_pImpl->m_PopupMenu.Add(items);
    int chosen = m_pImpl->m_PopupMenu.Popup(m_hWnd);
    // Whatever Popup returns is passed to the callback as unsigned.
    vWindowMenuItemSelected(static_cast<unsigned>(chosen));
}

void CQorOpenGLWnd::SetCode(unsigned code) { m_pImpl->m_nCode = code; }

void CQorOpenGLWnd::PostUpdate()
{
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    // Without a parent no notice is sent.
    if (!parent)
        return;
    NMHDR header{};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    header.code = m_pImpl->m_nCode;
    ::SendMessageA(parent, WM_NOTIFY, m_pImpl->m_nCode, reinterpret_cast<LPARAM>(&header));
}

// SetSharedContext and SetSoftwareMode are read only when the context is made, so they take effect
// only for a context created after the call.
void CQorOpenGLWnd::SetSharedContext(bool shared) { m_pImpl->m_bSharedContext = shared; }
void CQorOpenGLWnd::SetSoftwareMode(bool software) { m_pImpl->m_bSoftwareMode = software; }
void CQorOpenGLWnd::SetTrackMouse(bool track) { m_pImpl->m_bTrackMouse = track; }

void CQorOpenGLWnd::ReleaseMouseCapture()
{
    m_pImpl->m_bButtonHeld = false;
    // Capture is released only if this window holds it; the held flag is cleared in any case.
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

INT_PTR CQorOpenGLWnd::DoModalReleasingCapture(CDialog& dialog)
{
    ReleaseMouseCapture();
    return dialog.DoModal();
}

// Default callbacks.

void CQorOpenGLWnd::vWindowDestroyed() {}
void CQorOpenGLWnd::vWindowMouseButtonDoublePress(CMouseState&) {}
void CQorOpenGLWnd::vWindowMouseButtonRelease(CMouseState&) {}
void CQorOpenGLWnd::vWindowMouseWheelMotion(CMouseState&, short) {}
void CQorOpenGLWnd::vWindowExposure() {}
void CQorOpenGLWnd::vWindowPostSwap() {}
void CQorOpenGLWnd::vWindowDraw() {}
void CQorOpenGLWnd::vWindowInitialExposure() {}
void CQorOpenGLWnd::vWindowMouseButtonPress(CMouseState&) {}
void CQorOpenGLWnd::vWindowResized(int, int) {}
void CQorOpenGLWnd::vWindowKeyboardHandler(CKeyState&) {}
void CQorOpenGLWnd::vWindowMouseMotion(CMouseState&, CPoint&) {}
void CQorOpenGLWnd::vWindowMenuItemSelected(unsigned) {}
void CQorOpenGLWnd::CustomizePixelFormat(PIXELFORMATDESCRIPTOR*) {}

void CQorOpenGLWnd::vWindowAnimatingOverride()
{
    // The default animation step asks for a repaint, and only once a context and a window exist.
    if (m_pImpl->m_hRC && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
