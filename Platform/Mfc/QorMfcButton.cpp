// CButton.
#include "QorMfcButton.h"

#include "QorMfcTemporaries.h"

// CButton creates BUTTON windows, registers a factory that makes CButton objects for that class,
// and turns WM_DRAWITEM sent to it into a DrawItem call.
IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {
const bool g_bTemporary = (QorRegisterTemporaryWndClass("BUTTON", []() -> CWnd* { return new CButton(); }), true);
}

BOOL CButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("BUTTON", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    // Other messages go to CWnd; after DrawItem, a result of TRUE reports the draw as handled.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result)
        *result = TRUE;
    return TRUE;
}
