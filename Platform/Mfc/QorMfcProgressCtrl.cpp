// CProgressCtrl.
#include "QorMfcProgressCtrl.h"

#include "QorMfcTemporaries.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {
// Runs at static initialization and registers a factory for the progress-bar class name, so
// temporary wrappers for such windows are CProgressCtrl objects.
const bool g_bTemporary =
    (QorRegisterTemporaryWndClass(PROGRESS_CLASSA, []() -> CWnd* { return new CProgressCtrl(); }), true);
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(PROGRESS_CLASSA, "", style, rect, parent, id);
}

void CProgressCtrl::GetRange(int& low, int& high) const
{
    PBRANGE range{0, 0};
    ::SendMessageA(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    low = range.iLow;
    high = range.iHigh;
}
