// CGLWnd: the plain window host, with a red clear as its default drawing.
#include "GLHosts.h"

#include <GL/gl.h>

IMPLEMENT_DYNAMIC(CGLWnd, CWnd)

BEGIN_MESSAGE_MAP(CGLWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGLWnd::CGLWnd()
{
    // m_pControl is looked up with the same number 1 that AddControl was given, and the destructor
    // detaches it with that number too.
    AddControl(1);
    m_pControl = GetControl(1);
}

CGLWnd::~CGLWnd()
{
    m_pControl->SetParent(nullptr, 1);
}

BOOL CGLWnd::RegisterOpenGLWindowClass()
{
    WNDCLASSA windowClass{};
    HINSTANCE instance = AfxGetInstanceHandle();
    // The class is registered once per module, and a later call finds it here and reuses it.
    // Unlike the class QorRegisterGLWindowClass makes, it has no CS_OWNDC.
    if (GetClassInfoA(instance, "OpenGLWnd", &windowClass))
        return TRUE;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = "OpenGLWnd";
    return RegisterClassA(&windowClass) != 0 ? TRUE : FALSE;
}

bool CGLWnd::CreateControl(const RECT& rect)
{
    // The layer subclasses a window it creates too: the control is made once.
    if (m_pControl->GetSafeHwnd())
        return true;
    // The parent recorded for the control is m_pRedirectClass when one is set, otherwise this
    // window.
    m_pControl->SetParent(m_pRedirectClass ? m_pRedirectClass : this, 1);
    return m_pControl->Create("OpenGLWnd", "OpenGLWnd", WS_CHILD | WS_VISIBLE, rect, this, 1) != FALSE;
}

int CGLWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    RECT client{};
    GetClientRect(&client);
    return CreateControl(client) ? 0 : -1;
}

// Only the rect is used. The window must already exist, because the control is created as a child
// of m_hWnd.
BOOL CGLWnd::Create(const char*, const char*, DWORD, const RECT& rect, CWnd*, UINT, CCreateContext*)
{
    if (!m_hWnd || !CreateControl(rect)) {
        ::MessageBoxA(m_hWnd, "Failed creating CGLControl window in CGLWnd\n", nullptr, MB_OK);
        return 0;
    }
    return 1;
}

void CGLWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!CreateControl(client))
        ::MessageBoxA(m_hWnd, "Failed creating CGLControl window in CGLWnd\n", nullptr, MB_OK);
}

void CGLWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimised window reports 0 by 0; the control then keeps its last size instead of shrinking
    // to nothing.
    if (m_pControl->GetSafeHwnd() && cx != 0 && cy != 0)
        m_pControl->MoveWindow(0, 0, cx, cy);
}

void CGLWnd::vWindowDraw()
{
    int width = 0, height = 0;
    WindowGetSize(width, height);
    // The viewport follows the size that WindowGetSize reports, so each draw fills the whole
    // client area with the clear colour set in vWindowInitialExposure.
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

void CGLWnd::vWindowInitialExposure()
{
    // This is set once, on first exposure; from then on the glClear in vWindowDraw paints every
    // frame red.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
}
