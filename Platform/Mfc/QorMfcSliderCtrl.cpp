// CSliderCtrl.
#include "QorMfcSliderCtrl.h"

#include "QorMfcTemporaries.h"

// Wraps the trackbar common control. Create makes a window of that class, and a factory registered
// at static-initialisation time lets temporary CSliderCtrl wrappers be built for trackbar windows.
// The buddy calls turn the handles they get back into CWnd pointers through FromHandle.
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {
// The comma expression runs the registration during static initialisation; the bool exists only so
// the call can sit at namespace scope.
const bool g_bTemporary =
    (QorRegisterTemporaryWndClass(TRACKBAR_CLASSA, []() -> CWnd* { return new CSliderCtrl(); }), true);
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(TRACKBAR_CLASSA, "", style, rect, parent, id);
}

CWnd* CSliderCtrl::SetBuddy(CWnd* buddy, BOOL left)
{
    // TBM_SETBUDDY returns the previous buddy's handle, which FromHandle wraps. A null buddy
    // passes a null handle. left chooses which side's buddy is set.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        Send(TBM_SETBUDDY, left, reinterpret_cast<LPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}

CWnd* CSliderCtrl::GetBuddy(BOOL left) const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(Send(TBM_GETBUDDY, left, 0)));
}
