// CComboBox.
#include "QorMfcComboBox.h"

#include "QorMfcTemporaries.h"

// Implements the combo box wrapper's out-of-line members: creation over the COMBOBOX class,
// reading an item's text into a CString, and turning the owner-draw messages given to
// OnChildNotify into calls to the virtual item hooks.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
// The comma expression runs the registration during static initialization; the bool exists only to
// give that call a place to run.
const bool g_bTemporary = (QorRegisterTemporaryWndClass("COMBOBOX", []() -> CWnd* { return new CComboBox(); }), true);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    int length = GetLBTextLen(index);
    // A negative length, as returned for an invalid index, leaves the string empty.
    if (length < 0) {
        text.Empty();
        return;
    }
    GetLBText(index, text.GetBufferSetLength(length));
    text.ReleaseBuffer();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        // CompareItem's value is itself the result, unlike the other item messages, which report
        // TRUE.
        if (result)
            *result = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    if (result)
        *result = TRUE;
    return TRUE;
}
