// CStatic.
#include "QorMfcStatic.h"

#include "QorMfcTemporaries.h"

// Wraps the STATIC control and registers a factory for temporary CStatic wrappers of STATIC
// windows. WM_DRAWITEM reflected back from the parent is sent to the virtual DrawItem, whose base
// version draws nothing.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {
const bool g_bTemporary = (QorRegisterTemporaryWndClass("STATIC", []() -> CWnd* { return new CStatic(); }), true);
}

BOOL CStatic::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("STATIC", text, style, rect, parent, id);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // result may be null; when it is given, it reports the message as handled.
    if (result)
        *result = TRUE;
    return TRUE;
}
