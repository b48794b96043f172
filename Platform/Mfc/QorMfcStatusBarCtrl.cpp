// CStatusBarCtrl.
#include "QorMfcStatusBarCtrl.h"

#include "QorMfcTemporaries.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

namespace {
// Registering at static initialisation makes windows of the status bar class that have no object
// of their own come back from CWnd::FromHandle as CStatusBarCtrl temporaries.
const bool g_bTemporary =
    (QorRegisterTemporaryWndClass(STATUSCLASSNAMEA, []() -> CWnd* { return new CStatusBarCtrl(); }), true);
}

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(STATUSCLASSNAMEA, "", style, rect, parent, id);
}

int CStatusBarCtrl::GetTextLength(int pane, int* type) const
{
    LRESULT result = ::SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0);
    if (type)
        *type = HIWORD(result);
    return LOWORD(result);
}

CString CStatusBarCtrl::GetText(int pane, int* type) const
{
    int length = GetTextLength(pane, type);
    // The reported length excludes the terminator, so one extra zeroed byte is allocated; a pane
    // with no text yields an empty string.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    ::SendMessageA(m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data());
}
