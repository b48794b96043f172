// CGLOleControl: the control host as a plain child window.
#include "GLHosts.h"

IMPLEMENT_DYNAMIC(CGLOleControl, COleControl)

BEGIN_MESSAGE_MAP(CGLOleControl, COleControl)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGLOleControl::CGLOleControl()
{
    // The same id 1 is used for the lookup here, for SetParent and for Create.
    AddControl(1);
    m_pControl = GetControl(1);
}

CGLOleControl::~CGLOleControl()
{
    // The control's parent is cleared before the host is destroyed.
    m_pControl->SetParent(nullptr, 1);
}

BOOL CGLOleControl::PreCreateWindow(CREATESTRUCT& create)
{
    // The clip styles keep the host and its siblings from painting over the OpenGL child.
    create.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return COleControl::PreCreateWindow(create);
}

int CGLOleControl::OnCreate(LPCREATESTRUCT create)
{
    if (COleControl::OnCreate(create) == -1)
        return -1;
    // The parent is set before Create, so the redirect class, when set, gets events from the first
    // message.
    m_pControl->SetParent(m_pRedirectClass ? m_pRedirectClass : this, 1);
    RECT client{};
    GetClientRect(&client);
    return m_pControl->Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE, client, this, 1) ? 0 : -1;
}

void CGLOleControl::OnSize(UINT type, int cx, int cy)
{
    COleControl::OnSize(type, cx, cy);
    // Sizes sent before the child exists, or with a zero side, leave the child as it is.
    if (m_pControl->GetSafeHwnd() && cx != 0 && cy != 0)
        m_pControl->MoveWindow(0, 0, cx, cy);
}
