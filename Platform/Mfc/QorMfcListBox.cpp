// CListBox and CScrollBar.
#include "QorMfcListBox.h"

#include "QorMfcTemporaries.h"

// Creates list boxes through the LISTBOX class and reads an item's text into a CString sized from
// that item's length.
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {
// Registers a CListBox maker for LISTBOX during static initialisation.
const bool g_bTemporary = (QorRegisterTemporaryWndClass("LISTBOX", []() -> CWnd* { return new CListBox(); }), true);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const
{
    int length = GetTextLen(index);
    // A negative length is the list box's error for a bad index.
    if (length < 0) {
        text.Empty();
        return;
    }
    GetText(index, text.GetBufferSetLength(length));
    text.ReleaseBuffer();
}
