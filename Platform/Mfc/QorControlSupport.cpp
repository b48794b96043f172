// The drawn controls' shared pieces.
#include "QorControlSupport.h"

#include "QorGdi.h"
#include "QorWindowLayer.h"

// Sends notifications to a control's parent and resolves the font and colours drawn controls use.
// The NMHDR overload fills the header, and the plain overload wraps a zeroed one.
LRESULT QorSendNotify(HWND control, UINT code, NMHDR* header)
{
    SQorWindow* record = QorWindow(control);
    // An unknown control or a null header sends nothing and returns 0.
    if (!record || !header)
        return 0;
    HWND parent = record->m_hParent;
    if (!parent)
        return 0;
    header->hwndFrom = control;
    header->idFrom = record->m_nId;
    header->code = code;
    // wParam repeats the control id that is already in the header.
    return QorSendMessage(parent, WM_NOTIFY, record->m_nId, reinterpret_cast<LPARAM>(header));
}

LRESULT QorSendNotify(HWND control, UINT code)
{
    NMHDR header{};
    return QorSendNotify(control, code, &header);
}

HFONT QorControlFont(const SQorWindow& window)
{
    return window.m_hFont ? window.m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF QorResolveColour(COLORREF colour, int systemIndex)
{
    // CLR_NONE resolves to the system colour exactly as CLR_DEFAULT does.
    return colour == CLR_DEFAULT || colour == CLR_NONE ? GetSysColor(systemIndex) : colour;
}
