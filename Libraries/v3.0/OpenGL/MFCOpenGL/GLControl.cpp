// CGLControl: context creation with the manager, pixel format, paint with
// the no-redraw buffer region, the frame with low-priority drawing and the
// swap queue, animation and the public operations.
#include "GLControl.h"

#include "GLControlImpl.h"
#include "GLInterface.h"
#include "PixelFormatChoice.h"
#include "QorErrorLog.h"
#include "QorOpenGLExtensions.h"
#include "QorOpenGLWnd.h"
#include "QorUtilityFunctions.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// nSize 40 matches the structure's size. SetupPixelFormat overwrites the alpha and stencil bits on
// every call.
PIXELFORMATDESCRIPTOR InitialSharedDescriptor()
{
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = 40;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 24;
    d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
    d.cAlphaBits = 8;
    d.cDepthBits = 32;
    d.cStencilBits = 8;
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
}

// Names glGetError codes for the log in Draw; any code not listed prints "<Unknown>".
const char* GLErrorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "<Unknown>";
    }
}

void SleepOneMillisecond()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

IMPLEMENT_DYNAMIC(CGLControl, CWnd)

BEGIN_MESSAGE_MAP(CGLControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MBUTTONDBLCLK()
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

PIXELFORMATDESCRIPTOR& CGLControl::GetSharedDescriptor()
{
    // One descriptor serves every control, and SetupPixelFormat edits it in place, so changes made
    // for one control carry over to the next one set up.
    static PIXELFORMATDESCRIPTOR s_Descriptor = InitialSharedDescriptor();
    return s_Descriptor;
}

CGLControl::CGLControl() : m_pImpl(new SGLControlImpl())
{
    // Software mode starts as the opposite of the manager's hardware-acceleration flag.
    m_pImpl->m_bSoftwareMode = !m_pImpl->m_pManager->IsUsingHardwareAccel();
    QorRegisterOpenGLWindowClass();
}

CGLControl::~CGLControl()
{
    // A control deleted while registered hands its context back, so that
    // the manager never calls a control that is gone.
    if (m_pImpl->m_bTimer && m_hWnd)
        ::KillTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this));
    if (m_pImpl->m_bRegistered) {
        // The context stops being current before the manager deletes it, but only when it is this
        // thread's current one.
        if (wglGetCurrentContext() == m_pImpl->m_hRC && m_pImpl->m_hRC)
            wglMakeCurrent(nullptr, nullptr);
        m_pImpl->m_pManager->DeleteContext(m_pImpl->m_hRC, this);
    }
    // The manager forgets the control even when it never registered a context.
    m_pImpl->m_pManager->ForgetControl(this);
    if (m_pImpl->m_hBufferRegion && wglDeleteBufferRegionARB)
        wglDeleteBufferRegionARB(m_pImpl->m_hBufferRegion);
    delete m_pImpl->m_pDC;
    delete m_pImpl;
}

BOOL CGLControl::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context)
{
    // OpenGL setup runs only once the window exists, because it needs the window's client device
    // context.
    BOOL created = CWnd::Create(className, windowName, style, rect, parent, id, context);
    if (created)
        InitializeOpenGLWindow();
    return created;
}

BOOL CGLControl::PreCreateWindow(CREATESTRUCT& create)
{
    // Child and sibling windows are clipped out of this window's drawing area.
    create.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(create);
}

void CGLControl::PreSubclassWindow()
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Only a non-empty client area is passed on. Before initialisation, Resize just records the
    // size for the first viewport.
    if (client.right - client.left > 0 && client.bottom - client.top > 0)
        Resize(client.right - client.left, client.bottom - client.top);
    CWnd::PreSubclassWindow();
}

void CGLControl::SetParent(CGLInterface* parent, unsigned id)
{
    m_pImpl->m_pParent = parent;
    m_pImpl->m_nId = id;
}

CGLInterface* CGLControl::GetGLParent() const { return m_pImpl->m_pParent; }
unsigned CGLControl::GetId() const { return m_pImpl->m_nId; }

// Returns false without a parent. Otherwise it makes this control the parent's active one and its
// context current.
bool CGLControl::ParentReady()
{
    if (!m_pImpl->m_pParent)
        return false;
    m_pImpl->m_pParent->SetActiveControl(m_pImpl->m_nId);
    BeginOpenGLDrawing();
    return true;
}

// Context creation and release.

void CGLControl::InitializeOpenGLWindow()
{
    if (!m_hWnd)
        return;
    CGLManager* manager = m_pImpl->m_pManager;
    // When the manager cannot support keeping the frame on expose, the option is switched off, so
    // OnPaint always redraws.
    if (!manager->IsNoRedrawWindowOnExposeSupported())
        manager->SetNoRedrawWindowOnExpose(false);
    // The client DC is made once and kept for the context's life. UninitializeOpenGLWindow and the
    // destructor free it.
    if (!m_pImpl->m_pDC)
        m_pImpl->m_pDC = new CClientDC(this);
    HDC dc = m_pImpl->m_pDC->GetSafeHdc();
    SetupPixelFormat(dc);
    HGLRC context = nullptr;
    const int type = m_pImpl->m_nWindowType;
    // A window type of -1, or a type with no window yet, gets a new context. Otherwise null is
    // passed and the manager's AddContext supplies the context.
    if (type == -1 || !manager->DoesWindowExistOfType(type)) {
        context = wglCreateContext(dc);
        // If the chosen format gives no context, a plain format is set and creation retried:
        // 24-bit colour, 32-bit depth, no alpha or stencil.
        if (!context) {
            PIXELFORMATDESCRIPTOR plain{};
            plain.nSize = 40;
            plain.nVersion = 1;
            plain.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
            plain.iPixelType = PFD_TYPE_RGBA;
            plain.cColorBits = 24;
            plain.cDepthBits = 32;
            int format = ChoosePixelFormat(dc, &plain);
            SetPixelFormat(dc, format, &plain);
            context = wglCreateContext(dc);
        }
    }
    m_pImpl->m_hRC = manager->AddContext(context, this, type, m_pImpl->m_nPixelFormat);
    // Registered is set even when the manager returns null, so BeginOpenGLDrawing does not retry
    // initialisation.
    m_pImpl->m_bRegistered = true;
    if (!m_pImpl->m_hRC)
        std::fputs("m_pImpl->m_hRC = NULL\n", stderr);
    m_pImpl->m_bInitialised = true;
    wglMakeCurrent(dc, m_pImpl->m_hRC);
    // Extensions are loaded once a context is current. The fence is made only if the NV fence
    // entry point was found.
    QorULoadAllExt(false);
    if (glGenFencesNV)
        glGenFencesNV(1, &m_pImpl->m_nFence);
    glViewport(0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight);
    // The parent hears the size, then Initialize, then the back-buffer hint for typed windows,
    // then the first exposure, in that order.
    if (CGLInterface* parent = m_pImpl->m_pParent) {
        parent->vWindowResized(m_pImpl->m_nWidth, m_pImpl->m_nHeight);
        parent->Initialize();
        if (type != -1 && glWindowBackBufferHintEXT)
            glWindowBackBufferHintEXT();
        parent->vWindowInitialExposure();
    }
}

void CGLControl::UninitializeOpenGLWindow()
{
    if (m_pImpl->m_hRC || m_pImpl->m_bRegistered) {
        // The parent's vWindowDestroyed runs with this context current, before the manager deletes
        // the context.
        if (m_pImpl->m_hRC && m_pImpl->m_pParent) {
            BeginOpenGLDrawing();
            m_pImpl->m_pParent->vWindowDestroyed();
        }
        wglMakeCurrent(nullptr, nullptr);
        m_pImpl->m_pManager->DeleteContext(m_pImpl->m_hRC, this);
        m_pImpl->m_hRC = nullptr;
        m_pImpl->m_bRegistered = false;
    }
    delete m_pImpl->m_pDC;
    m_pImpl->m_pDC = nullptr;
}

void CGLControl::SetupPixelFormat(HDC dc)
{
    CGLManager* manager = m_pImpl->m_pManager;
    PIXELFORMATDESCRIPTOR& descriptor = GetSharedDescriptor();
    descriptor.cAlphaBits = manager->IsRequestingAlpha() ? 8 : 0;
    descriptor.cStencilBits = manager->IsRequestingStencil() ? 8 : 0;
    const int type = m_pImpl->m_nWindowType;
    CGLInterface* parent = m_pImpl->m_pParent;
    int format = 0;
    // A type that already has a window reuses that window's pixel format. Otherwise the parent may
    // adjust the descriptor and choose a format, and a negative choice falls back to
    // ChoosePixelFormatWithFallback.
    if (type != -1 && manager->DoesWindowExistOfType(type)) {
        format = manager->GetPixelFormat(type);
    } else if (parent) {
        parent->vWindowModifyPixelFormat(descriptor);
        format = parent->vWindowChoosePixelFormat(dc, descriptor);
        if (format < 0)
            format = ChoosePixelFormatWithFallback(dc, &descriptor, m_pImpl->m_bSoftwareMode);
    } else {
        format = ChoosePixelFormatWithFallback(dc, &descriptor, m_pImpl->m_bSoftwareMode);
    }
    m_pImpl->m_nPixelFormat = format;
    SetPixelFormat(dc, format, &descriptor);
    // The descriptor is refilled from the format actually set, so the software-mode note and
    // vWindowPixelFormat see the real format rather than the request.
    DescribePixelFormat(dc, format, sizeof(PIXELFORMATDESCRIPTOR), &descriptor);
    if (descriptor.dwFlags & PFD_GENERIC_FORMAT)
        QorReportNoteMessage(false, "OpenGL is running in software mode\nPerformance will not be optimal.");
    if (parent)
        parent->vWindowPixelFormat(descriptor);
}

void CGLControl::BeginOpenGLDrawing()
{
    // With no context and no registration yet, initialisation runs lazily. A registered control
    // whose context is null returns here, so a failed creation is not repeated.
    if (!m_pImpl->m_hRC) {
        if (!m_hWnd || m_pImpl->m_bRegistered)
            return;
        InitializeOpenGLWindow();
        if (!m_pImpl->m_hRC)
            return;
    }
    HDC dc = m_pImpl->m_pDC ? m_pImpl->m_pDC->GetSafeHdc() : nullptr;
    // wglMakeCurrent is skipped when this context is already current on this DC.
    if (wglGetCurrentContext() == m_pImpl->m_hRC && wglGetCurrentDC() == dc)
        return;
    if (!wglMakeCurrent(dc, m_pImpl->m_hRC)) {
        std::fputs("wglMakeCurrent failed in CGLControl::BeginOpenGLDrawing( )\n", stdout);
        std::fflush(stdout);
        std::fprintf(stderr, "Error = %s\tPixelFormat = %d\n", GetCurrentError().c_str(), m_pImpl->m_nPixelFormat);
    }
}

void CGLControl::EndOpenGLDrawing() {}

// Paint and frame.

BOOL CGLControl::OnEraseBkgnd(CDC*)
{
    // Returning TRUE without erasing keeps GDI from painting the background over the OpenGL frame.
    return TRUE;
}

void CGLControl::OnPaint()
{
    BeginOpenGLDrawing();
    // The window is validated first, so this paint is not requested again, including when the
    // restore path returns early.
    if (m_hWnd)
        ::ValidateRect(m_hWnd, nullptr);
    const int width = m_pImpl->m_nWidth, height = m_pImpl->m_nHeight;
    // The saved frame is used only when no full redraw is pending, the option is on, a region
    // exists and the restore entry point is loaded; any other case runs a full Draw.
    if (!m_pImpl->m_bNeedsFullRedraw && m_pImpl->m_pManager->IsNoRedrawWindowOnExposeEnabled() &&
        m_pImpl->m_hBufferRegion && wglRestoreBufferRegionARB) {
        // The saved frame goes back into the back buffer and is shown.
        wglRestoreBufferRegionARB(m_pImpl->m_hBufferRegion, 0, 0, width, height, 0, 0);
        m_pImpl->m_pManager->AddToSwapQueue(GetDeviceContext());
        return;
    }
    Draw();
}

void CGLControl::Draw()
{
    CGLInterface* parent = m_pImpl->m_pParent;
    BeginOpenGLDrawing();
    if (parent)
        parent->SetActiveControl(m_pImpl->m_nId);
    // In low-priority mode the fence is polled in 1 ms sleeps until it completes; without fences a
    // single 1 ms sleep follows the draw. GL errors are checked only in normal mode.
    if (m_pImpl->m_pManager->IsLowPriorityAnimation()) {
        if (glSetFenceNV && glTestFenceNV && m_pImpl->m_nFence) {
            glSetFenceNV(m_pImpl->m_nFence, GL_ALL_COMPLETED_NV);
            if (parent)
                parent->vWindowDraw();
            while (!glTestFenceNV(m_pImpl->m_nFence))
                SleepOneMillisecond();
        } else {
            if (parent)
                parent->vWindowDraw();
            SleepOneMillisecond();
        }
    } else {
        if (parent)
            parent->vWindowDraw();
        GLenum error = m_pImpl->m_hRC ? glGetError() : GL_NO_ERROR;
        if (error != GL_NO_ERROR)
            std::fprintf(stderr, "OpenGL error %s\n", GLErrorName(error));
    }
    m_pImpl->m_bNeedsFullRedraw = false;
    // BeginOpenGLDrawing returns at once when the context is still current, so this second call
    // costs only the check.
    BeginOpenGLDrawing();
    HandleRenderMode();
    // The finished frame is kept from the back buffer before the swap: what
    // the front buffer holds cannot be read back on every platform.
    if (m_pImpl->m_pManager->IsNoRedrawWindowOnExposeEnabled() && wglCreateBufferRegionARB &&
        wglSaveBufferRegionARB) {
        // The region is created once and saved every frame at the current size. Resize deletes it,
        // so the next Draw creates it afresh.
        if (!m_pImpl->m_hBufferRegion)
            m_pImpl->m_hBufferRegion = wglCreateBufferRegionARB(
                reinterpret_cast<QorDeviceContextHandle*>(GetDeviceContext()), 0, WGL_BACK_COLOR_BUFFER_BIT_ARB);
        if (m_pImpl->m_hBufferRegion)
            wglSaveBufferRegionARB(m_pImpl->m_hBufferRegion, 0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight);
    }
    // The swap is queued with the manager rather than done here, and vWindowPostSwap follows the
    // queueing.
    m_pImpl->m_pManager->AddToSwapQueue(GetDeviceContext());
    if (parent)
        parent->vWindowPostSwap();
}

void CGLControl::Resize(int width, int height)
{
    m_pImpl->m_nWidth = width;
    m_pImpl->m_nHeight = height;
    // Before initialisation only the size is stored; InitializeOpenGLWindow later uses it for the
    // first viewport.
    if (!m_pImpl->m_bInitialised)
        return;
    BeginOpenGLDrawing();
    // The saved frame has the old size after a resize, so the region is dropped.
    if (m_pImpl->m_pManager->IsNoRedrawWindowOnExposeEnabled() && m_pImpl->m_hBufferRegion) {
        if (wglDeleteBufferRegionARB)
            wglDeleteBufferRegionARB(m_pImpl->m_hBufferRegion);
        m_pImpl->m_hBufferRegion = nullptr;
    }
    if (m_pImpl->m_pParent) {
        glViewport(0, 0, width, height);
        m_pImpl->m_pParent->SetActiveControl(m_pImpl->m_nId);
        m_pImpl->m_pParent->vWindowResized(width, height);
    }
}

void CGLControl::OnSize(UINT type, int cx, int cy)
{
    // Set before Resize so that the next paint does a full Draw instead of restoring the old
    // frame.
    m_pImpl->m_bNeedsFullRedraw = true;
    if (m_hWnd)
        CWnd::OnSize(type, cx, cy);
    Resize(cx, cy);
}

void CGLControl::OnNcPaint()
{
    // ParentReady makes this the active control and its context current before the exposure call.
    if (ParentReady())
        m_pImpl->m_pParent->vWindowExposure();
    if (m_hWnd)
        CWnd::OnNcPaint();
}

void CGLControl::OnTimer(UINT_PTR id)
{
    // The timer id is the control's address, as set in Animate; every other timer only goes on to
    // CWnd.
    if (id == reinterpret_cast<UINT_PTR>(this) && m_pImpl->m_pParent)
        m_pImpl->m_pParent->vWindowAnimatingOverride();
    if (m_hWnd)
        CWnd::OnTimer(id);
}

// Public operations.

void CGLControl::ForceUpdate(bool now)
{
    // The flag is set even without a window, so the next paint draws in full.
    m_pImpl->m_bNeedsFullRedraw = true;
    if (!m_hWnd)
        return;
    if (now)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CGLControl::Animate(bool on)
{
    // With idle processing no timer is used and only the flag changes, leaving Idle to drive the
    // animation. Otherwise a 5 ms timer calls the parent.
    if (!m_pImpl->m_pManager->IsUsingIdleProcessing() && m_hWnd) {
        const UINT_PTR id = reinterpret_cast<UINT_PTR>(this);
        if (on) {
            ::SetTimer(m_hWnd, id, 5, nullptr);
            m_pImpl->m_bTimer = true;
        } else {
            ::KillTimer(m_hWnd, id);
            m_pImpl->m_bTimer = false;
        }
    }
    m_pImpl->m_bAnimating = on;
}

bool CGLControl::IsAnimating()
{
    // True only with a parent, the animating flag set, and the parent's Update returning true.
    return m_pImpl->m_pParent && m_pImpl->m_bAnimating && m_pImpl->m_pParent->Update();
}

bool CGLControl::Idle()
{
    if (!m_pImpl->m_bAnimating || !m_pImpl->m_pParent)
        return false;
    m_pImpl->m_pParent->vWindowAnimatingOverride();
    return true;
}

void CGLControl::DoAnimate()
{
    if (m_pImpl->m_pParent)
        m_pImpl->m_pParent->vWindowAnimatingOverride();
}

int CGLControl::GetWidth() { return m_pImpl->m_nWidth; }
int CGLControl::GetHeight() { return m_pImpl->m_nHeight; }

float CGLControl::GetAspectRatio()
{
    // A zero height gives 1 instead of dividing by zero; for example, 800 by 600 gives about
    // 1.333.
    if (m_pImpl->m_nHeight == 0)
        return 1.0f;
    return static_cast<float>(m_pImpl->m_nWidth) / static_cast<float>(m_pImpl->m_nHeight);
}

void CGLControl::SetInterval(int interval)
{
    if (!wglSwapIntervalEXT)
        return;
    BeginOpenGLDrawing();
    wglSwapIntervalEXT(interval);
}

int CGLControl::GetInterval()
{
    BeginOpenGLDrawing();
    // Returns -1 when the swap-interval extension is missing.
    return wglGetSwapIntervalEXT ? wglGetSwapIntervalEXT() : -1;
}

void CGLControl::SetSoftwareMode(bool software) { m_pImpl->m_bSoftwareMode = software; }
bool CGLControl::GetSoftwareMode() { return m_pImpl->m_bSoftwareMode; }
void CGLControl::SetTrackMouse(bool track) { m_pImpl->m_bTrackMouse = track; }
void CGLControl::SetWindowType(unsigned type) { m_pImpl->m_nWindowType = static_cast<int32_t>(type); }
int CGLControl::GetWindowType() const { return m_pImpl->m_nWindowType; }
void CGLControl::SetRenderMode(ERenderMode mode) { m_pImpl->m_eRenderMode = mode; }
CGLControl::ERenderMode CGLControl::GetRenderMode() const { return m_pImpl->m_eRenderMode; }
bool CGLControl::IsRenderMode() { return m_pImpl->m_bRenderingTiles; }

HGLRC CGLControl::GetRenderingContext() const { return m_pImpl->m_hRC; }
HDC CGLControl::GetDeviceContext() const { return m_pImpl->m_pDC ? m_pImpl->m_pDC->GetSafeHdc() : nullptr; }
int CGLControl::GetPixelFormatIndex() const { return m_pImpl->m_nPixelFormat; }
bool CGLControl::IsInitialised() const { return m_pImpl->m_bInitialised; }
bool CGLControl::IsButtonHeld() const { return m_pImpl->m_bButtonHeld; }
bool CGLControl::NeedsFullRedraw() const { return m_pImpl->m_bNeedsFullRedraw; }
HANDLE CGLControl::GetBufferRegion() const { return m_pImpl->m_hBufferRegion; }
CMouseState& CGLControl::GetMouseState() { return m_pImpl->m_MouseState; }

bool CGLControl::WindowDepthBufferChanged()
{
    // The row under the pointer is one below the stored (height - y).
    const int x = m_pImpl->m_MouseState.GetX();
    // For example, with a height of 600 and the pointer on the top pixel, the stored value is 600
    // and the row is 599, OpenGL's top row counted from the bottom.
    const int row = m_pImpl->m_MouseState.GetY() - 1;
    if (x < 0 || x >= m_pImpl->m_nWidth || row < 0 || row >= m_pImpl->m_nHeight)
        return false;
    float depth = 0.0f;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // The reading is stored each time, so a change reports true once and repeated equal readings
    // report false.
    bool changed = depth != m_pImpl->m_fLastDepth;
    m_pImpl->m_fLastDepth = depth;
    return changed;
}

void CGLControl::CreatePopupMenu(char** items)
{
    // Mouse capture is released before the menu opens. A choice of 0 or more reaches the parent
    // with this context current.
    ReleaseMouseCapture();
    m_pImpl->m_PopupMenu.Add(items);
    int chosen = m_pImpl->m_PopupMenu.Popup(m_hWnd);
    if (chosen >= 0 && m_pImpl->m_pParent) {
        BeginOpenGLDrawing();
        m_pImpl->m_pParent->vWindowMenuItemSelected(static_cast<unsigned>(chosen));
    }
}

void CGLControl::ReleaseMouseCapture()
{
    // The held flag is cleared even when this window does not hold the capture.
    m_pImpl->m_bButtonHeld = false;
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
