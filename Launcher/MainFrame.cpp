// The launcher's frame window.
#include "MainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    if (CMenu* menu = GetMenu()) {
        SetMenu(nullptr);
        menu->DestroyMenu();
    }
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create)
{
    if (!CFrameWnd::PreCreateWindow(create))
        return FALSE;
    // No sizing border, no minimize or maximize box; the title is the application's alone.
    create.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    return TRUE;
}
