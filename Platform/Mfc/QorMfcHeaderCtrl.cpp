// CHeaderCtrl.
#include "QorMfcHeaderCtrl.h"

#include "QorMfcTemporaries.h"

// Creates header controls through the header window class and reaches their image list through
// messages, returning lists as temporary wrappers.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {
// Registers a CHeaderCtrl maker under the header class name; the comma expression runs the call
// during static initialisation.
const bool g_bTemporary = (QorRegisterTemporaryWndClass(WC_HEADERA, []() -> CWnd* { return new CHeaderCtrl(); }), true);
}

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_HEADERA, "", style, rect, parent, id);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* list)
{
    // A null list sends a null handle; the result wraps the control's previous list.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessageA(
        m_hWnd, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessageA(m_hWnd, HDM_GETIMAGELIST, 0, 0)));
}
