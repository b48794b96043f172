// The gallery frame and its message loop.
#include "GalleryFrame.h"

BEGIN_MESSAGE_MAP(CGalleryFrame, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CGalleryFrame::Make(const char* title, int clientWidth, int clientHeight)
{
    RECT area{0, 0, clientWidth, clientHeight};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    ::AdjustWindowRectEx(&area, style, FALSE, 0);
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), title, style, 40, 40, area.right - area.left,
                  area.bottom - area.top, nullptr, nullptr))
        return FALSE;
    // The application's main window, as an application's frame is: the
    // controls' dialogs, made without a parent, are owned by it and keep it
    // from input while they run.
    QorSetMainWindow(m_hWnd);
    return TRUE;
}

BOOL CGalleryFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && m_OnNotify && m_pChild && header->hwndFrom == m_pChild->m_hWnd)
        m_OnNotify(*header);
    return CWnd::OnNotify(wParam, lParam, result);
}

void CGalleryFrame::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_pChild && m_pChild->m_hWnd)
        m_pChild->MoveWindow(0, 0, cx, cy, TRUE);
}

void CGalleryFrame::OnDestroy()
{
    CWnd::OnDestroy();
    ::PostQuitMessage(0);
}

int QorGalleryMessageLoop()
{
    while (QorMfcPumpMessage()) {
    }
    // The quit message is the last one taken.
    return 0;
}
