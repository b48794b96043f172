// CSpinButtonCtrl.
#include "QorMfcSpinButtonCtrl.h"

#include "QorMfcTemporaries.h"

// Wraps the up-down common control. Create makes a window of that class, and a factory registered
// at static-initialisation time builds temporary CSpinButtonCtrl wrappers for such windows. The
// buddy calls translate handles to CWnd pointers through FromHandle.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {
const bool g_bTemporary =
    (QorRegisterTemporaryWndClass(UPDOWN_CLASSA, []() -> CWnd* { return new CSpinButtonCtrl(); }), true);
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(UPDOWN_CLASSA, "", style, rect, parent, id);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    // Unlike the trackbar, UDM_SETBUDDY takes the buddy's handle in wParam. It returns the
    // previous buddy, and a null buddy sends a null handle.
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr), 0)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(Send(UDM_GETBUDDY, 0, 0)));
}
